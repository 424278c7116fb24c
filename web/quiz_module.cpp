// «Проверь себя» in the web edition's module: the round of web/quiz_round.h behind exported
// functions, beside the trainer's (trainer_module.cpp). Texts are left in the module's memory
// as UTF-8 ending in a zero byte, each valid until the next text is asked for; a saved round
// comes in through the buffer tervix_quiz_buffer().

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "logic/result_code.h"
#include "trainer/trainer_state.h"
#include "web/exam_round.h"
#include "web/quiz_round.h"

static_assert(quiz::kTaskCount == result_code::kTasks, "the result code carries one bit a task");
static_assert(exam_round::kTaskCount == result_code::kExamTasks, "the exam round's code carries one bit a task");

namespace {

quiz::Round round;
// «Как на экзамене»: the round of typed answers.
exam_round::Round examRound;
// The round of a result code being read: its tasks made again from the code's seed.
quiz::Round shown;
exam_round::Round shownExam;
result_code::Read read;
std::string text;
char buffer[256];

const char* Give(std::string value) {
  text = std::move(value);
  return text.c_str();
}

const quiz::Task& TaskAt(int index) {
  return round.tasks[index >= 0 && index < quiz::kTaskCount ? index : 0];
}

int ExamIndex(int index) { return index >= 0 && index < exam_round::kTaskCount ? index : 0; }

std::string_view Buffered(int length) {
  if (length < 0 || length > static_cast<int>(sizeof buffer)) return {};
  return std::string_view(buffer, static_cast<std::size_t>(length));
}

}  // namespace

extern "C" {

// A new round, its order made from the seed (the page gives a fresh one for every attempt).
EMSCRIPTEN_KEEPALIVE void tervix_quiz_begin(std::uint32_t seed) { round.Begin(seed); }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_begun() { return round.begun; }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_abort() { return round.Abort(); }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_over() { return round.Over(); }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_task_count() { return quiz::kTaskCount; }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_current() { return round.current; }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_answered() { return round.Answered(); }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_answered_count() { return round.AnsweredCount(); }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_right_count() { return round.RightCount(); }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_score() { return round.Score(); }

// The task asked now. Kind: 0 an element, 1 a circuit's output, 2 a circuit's expression.
EMSCRIPTEN_KEEPALIVE int tervix_quiz_kind() { return static_cast<int>(round.Current().kind); }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_element() { return round.Current().element; }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_input_count() { return quiz::InputCount(round.Current()); }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_input(int x) {
  return x >= 0 && x < circuits::kMaxCircuitInputs ? round.Current().inputs[x] : 0;
}
EMSCRIPTEN_KEEPALIVE const char* tervix_quiz_circuit_id() {
  const quiz::Task& t = round.Current();
  return Give(t.kind == quiz::TaskKind::kElement ? "" : std::string(circuits::kCircuitCatalogue[t.circuit].id));
}
EMSCRIPTEN_KEEPALIVE int tervix_quiz_choice_count() { return round.Current().choiceCount; }
EMSCRIPTEN_KEEPALIVE const char* tervix_quiz_choice_text(int choice) {
  return Give(quiz::ChoiceText(round.Current(), choice));
}
EMSCRIPTEN_KEEPALIVE const char* tervix_quiz_element_label() {
  const quiz::Task& t = round.Current();
  if (t.kind != quiz::TaskKind::kElement) return Give("");
  return Give(ElementLabelText(logic::kElements[t.element - kFirstElement].name).data());
}
EMSCRIPTEN_KEEPALIVE const char* tervix_quiz_question() { return Give(quiz::Question(round.Current())); }
EMSCRIPTEN_KEEPALIVE const char* tervix_quiz_picture_words() { return Give(quiz::PictureWords(round.Current())); }
// The output indicator: " ?" until the task is answered, then the output (an output task).
EMSCRIPTEN_KEEPALIVE const char* tervix_quiz_output_text() {
  const quiz::Task& t = round.Current();
  if (!round.Answered() || t.kind == quiz::TaskKind::kCircuitExpression) return Give(kNotEnteredText);
  return Give(LevelText(t.right).data());
}

// The first answer to the task asked: 1 right, 0 wrong, -1 not counted.
EMSCRIPTEN_KEEPALIVE int tervix_quiz_answer(int choice) { return round.Answer(choice); }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_right_choice() { return round.Current().right; }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_advance() { return round.Advance(); }

// Any task of the round by its number, for the report to the platform and the list at the end.
EMSCRIPTEN_KEEPALIVE int tervix_quiz_given(int index) { return round.answers[index >= 0 && index < quiz::kTaskCount ? index : 0]; }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_right_of(int index) { return TaskAt(index).right; }
EMSCRIPTEN_KEEPALIVE const char* tervix_quiz_task_id(int index) { return Give(quiz::TaskId(TaskAt(index))); }
EMSCRIPTEN_KEEPALIVE const char* tervix_quiz_choice_id(int index, int choice) {
  return Give(quiz::ChoiceId(TaskAt(index), choice));
}
EMSCRIPTEN_KEEPALIVE const char* tervix_quiz_review(int index) {
  return Give(quiz::Review(TaskAt(index), tervix_quiz_given(index)));
}

// 0 passed, 1 failed, 2 completed (no mastery score: give a negative one).
EMSCRIPTEN_KEEPALIVE int tervix_quiz_status(int masteryScore) {
  return static_cast<int>(quiz::StatusFor(round.Score(), masteryScore));
}

EMSCRIPTEN_KEEPALIVE const char* tervix_quiz_saved() { return Give(round.begun ? round.Saved() : ""); }
EMSCRIPTEN_KEEPALIVE char* tervix_quiz_buffer() { return buffer; }
EMSCRIPTEN_KEEPALIVE int tervix_quiz_buffer_size() { return sizeof buffer; }
// Restores the round saved in the buffer (length bytes); 0 when it is damaged.
EMSCRIPTEN_KEEPALIVE int tervix_quiz_restore(int length) {
  if (length < 0 || length > static_cast<int>(sizeof buffer)) return 0;
  return round.Restore(std::string_view(buffer, static_cast<std::size_t>(length)));
}

// ---- «Как на экзамене» (web/exam_round.h): typed answers through the buffer.
EMSCRIPTEN_KEEPALIVE void tervix_exam_begin(std::uint32_t seed) { examRound.Begin(seed); }
EMSCRIPTEN_KEEPALIVE int tervix_exam_begun() { return examRound.begun; }
EMSCRIPTEN_KEEPALIVE int tervix_exam_over() { return examRound.Over(); }
EMSCRIPTEN_KEEPALIVE int tervix_exam_abort() { return examRound.Abort(); }
EMSCRIPTEN_KEEPALIVE int tervix_exam_task_count() { return exam_round::kTaskCount; }
EMSCRIPTEN_KEEPALIVE int tervix_exam_current() { return examRound.current; }
EMSCRIPTEN_KEEPALIVE int tervix_exam_answered() { return examRound.Answered(); }
EMSCRIPTEN_KEEPALIVE int tervix_exam_answered_count() { return examRound.AnsweredCount(); }
EMSCRIPTEN_KEEPALIVE int tervix_exam_right_count() { return examRound.RightCount(); }
EMSCRIPTEN_KEEPALIVE int tervix_exam_score() { return examRound.Score(); }
EMSCRIPTEN_KEEPALIVE int tervix_exam_advance() { return examRound.Advance(); }
// The task asked now: 0 the ОГЭ's words, 1 at an element's inputs, 2 the ЕГЭ's table.
EMSCRIPTEN_KEEPALIVE int tervix_exam_kind() { return static_cast<int>(examRound.Current().kind); }
EMSCRIPTEN_KEEPALIVE const char* tervix_exam_text() {
  const exam_round::Task& t = examRound.Current();
  return Give(t.kind == exam_round::Kind::kEge ? t.ege.text : t.oge.text);
}
EMSCRIPTEN_KEEPALIVE const char* tervix_exam_hint() { return Give(exam_round::Hint(examRound.Current())); }
// The ЕГЭ's fragment: its rows, its columns (the variables'), a cell (-1 empty), a row's F.
EMSCRIPTEN_KEEPALIVE int tervix_exam_rows() { return static_cast<int>(examRound.Current().ege.rows.size()); }
EMSCRIPTEN_KEEPALIVE int tervix_exam_columns() { return static_cast<int>(examRound.Current().ege.variables.size()); }
EMSCRIPTEN_KEEPALIVE int tervix_exam_cell(int row, int column) {
  const exam::EgeTask& t = examRound.Current().ege;
  if (row < 0 || row >= static_cast<int>(t.rows.size()) || column < 0 || column >= static_cast<int>(t.rows[row].size())) return -1;
  return t.rows[row][column];
}
EMSCRIPTEN_KEEPALIVE int tervix_exam_row_f(int row) {
  const exam::EgeTask& t = examRound.Current().ege;
  return row >= 0 && row < static_cast<int>(t.rowF.size()) ? t.rowF[row] : -1;
}
// The typed answer in the buffer (length bytes): 1 right, 0 wrong, 2 the wrong form (asked
// again, tervix_exam_hint says how), -1 not counted.
EMSCRIPTEN_KEEPALIVE int tervix_exam_answer(int length) { return examRound.Answer(Buffered(length)); }
// Any task by its number: 1 right, 0 wrong, -1 not answered, -2 not done.
EMSCRIPTEN_KEEPALIVE int tervix_exam_result(int index) { return examRound.results[ExamIndex(index)]; }
EMSCRIPTEN_KEEPALIVE const char* tervix_exam_given(int index) { return Give(examRound.given[ExamIndex(index)]); }
EMSCRIPTEN_KEEPALIVE const char* tervix_exam_right_of(int index) { return Give(examRound.tasks[ExamIndex(index)].Answer()); }
EMSCRIPTEN_KEEPALIVE const char* tervix_exam_task_id(int index) { return Give(exam_round::TaskId(examRound.tasks[ExamIndex(index)])); }
EMSCRIPTEN_KEEPALIVE const char* tervix_exam_review(int index) { return Give(exam_round::Review(examRound, ExamIndex(index))); }
EMSCRIPTEN_KEEPALIVE int tervix_exam_status(int masteryScore) {
  return static_cast<int>(quiz::StatusFor(examRound.Score(), masteryScore));
}
EMSCRIPTEN_KEEPALIVE const char* tervix_exam_saved() { return Give(examRound.begun ? examRound.Saved() : ""); }
EMSCRIPTEN_KEEPALIVE int tervix_exam_restore(int length) { return examRound.Restore(Buffered(length)); }

// ---- The result code (logic/result_code.h): made at the end of a round, read on the teacher's page.
EMSCRIPTEN_KEEPALIVE std::uint32_t tervix_quiz_seed() { return round.seed; }
// The check of the lesson code in the buffer (length bytes).
EMSCRIPTEN_KEEPALIVE int tervix_result_lesson(int length) {
  if (length < 0 || length > static_cast<int>(sizeof buffer)) return -1;
  return result_code::LessonCheck(std::string_view(buffer, static_cast<std::size_t>(length)));
}
// The code of the finished round, made on the day given as days since 1970-01-01; the lesson
// code is in the buffer (length bytes).
EMSCRIPTEN_KEEPALIVE const char* tervix_result_make(int lessonLength, int day, int minutes) {
  result_code::Result r;
  for (int i = 0; i < quiz::kTaskCount; ++i) {
    if (round.answers[i] != quiz::kNoAnswer && round.answers[i] == round.tasks[i].right) r.rights |= 1u << i;
  }
  r.seed = round.seed;
  r.day = day - result_code::kFirstDay;
  r.minutes = minutes;
  r.lesson = tervix_result_lesson(lessonLength);
  return Give(result_code::Make(r));
}
// The same for the finished round «Как на экзамене»: its own, shorter code.
EMSCRIPTEN_KEEPALIVE const char* tervix_exam_result_make(int lessonLength, int day, int minutes) {
  result_code::Result r;
  r.exam = true;
  for (int i = 0; i < exam_round::kTaskCount; ++i) {
    if (examRound.results[i] == exam_round::kRight) r.rights |= 1u << i;
  }
  r.seed = examRound.seed;
  r.day = day - result_code::kFirstDay;
  r.minutes = minutes;
  r.lesson = tervix_result_lesson(lessonLength);
  return Give(result_code::Make(r));
}
// Reads the code in the buffer (length bytes): 0 a result, 1 too short or too long, 2 a
// character that is none of the code's (tervix_result_where tells which), 3 a typing mistake,
// 4 no code this page makes. A result makes its round again for the getters below.
EMSCRIPTEN_KEEPALIVE int tervix_result_read(int length) {
  if (length < 0 || length > static_cast<int>(sizeof buffer)) return 1;
  read = result_code::ReadCode(std::string_view(buffer, static_cast<std::size_t>(length)));
  if (read.reading == result_code::Reading::kResult && read.result.exam) shownExam.Begin(read.result.seed);
  else if (read.reading == result_code::Reading::kResult) shown.Begin(read.result.seed);
  return static_cast<int>(read.reading);
}
// The code's round's tasks: «Как на экзамене» has 10, the element round 22.
EMSCRIPTEN_KEEPALIVE int tervix_result_task_count() { return read.result.exam ? exam_round::kTaskCount : quiz::kTaskCount; }
EMSCRIPTEN_KEEPALIVE int tervix_result_where() { return read.where; }
EMSCRIPTEN_KEEPALIVE int tervix_result_length() { return read.length; }
EMSCRIPTEN_KEEPALIVE std::uint32_t tervix_result_seed() { return read.result.seed; }
// The code's day as days since 1970-01-01.
EMSCRIPTEN_KEEPALIVE int tervix_result_day() { return read.result.day + result_code::kFirstDay; }
EMSCRIPTEN_KEEPALIVE int tervix_result_minutes() { return read.result.minutes; }
EMSCRIPTEN_KEEPALIVE int tervix_result_lesson_of_code() { return read.result.lesson; }
EMSCRIPTEN_KEEPALIVE int tervix_result_right(int index) {
  return index >= 0 && index < tervix_result_task_count() ? (read.result.rights >> index) & 1 : 0;
}
// The code's task by its number, in words, and the group its bar in the chart counts it in:
// 0 to 15 an element's input combination (the element's number less one, times four, plus
// the inputs as a binary number), 16 a circuit's output, 17 a circuit's expression.
// An exam round's task: its number, its type and its answer (the task's text is a paragraph).
EMSCRIPTEN_KEEPALIVE const char* tervix_result_task_words(int index) {
  if (read.result.exam) {
    const exam_round::Task& t = shownExam.tasks[ExamIndex(index)];
    const std::string type = t.kind == exam_round::Kind::kEge ? "ЕГЭ 2, F = " + t.ege.expression
                             : t.kind == exam_round::Kind::kOgeElement ? std::string("ОГЭ, элемент")
                                                                      : std::string("ОГЭ");
    return Give("Задание " + std::to_string(ExamIndex(index) + 1) + " (" + type + "): верно " + t.Answer());
  }
  return Give(quiz::TaskWords(shown.tasks[index >= 0 && index < quiz::kTaskCount ? index : 0]));
}
// An exam round's tasks have no bar: -1.
EMSCRIPTEN_KEEPALIVE int tervix_result_task_group(int index) {
  if (read.result.exam) return -1;
  const quiz::Task& t = shown.tasks[index >= 0 && index < quiz::kTaskCount ? index : 0];
  if (t.kind == quiz::TaskKind::kCircuitOutput) return quiz::kElementTasks;
  if (t.kind == quiz::TaskKind::kCircuitExpression) return quiz::kElementTasks + 1;
  return (t.element - kFirstElement) * quiz::kCombinations + t.inputs[0] * 2 + t.inputs[1];
}

// The characters of codes, for the lesson codes the teacher's page makes.
EMSCRIPTEN_KEEPALIVE const char* tervix_result_alphabet() { return Give(std::string(result_code::kAlphabet)); }
EMSCRIPTEN_KEEPALIVE int tervix_result_group_count() { return quiz::kElementTasks + 2; }
// A group's label under its bar: «И-НЕ 01» (the inputs X1 X2), or the circuits' tasks.
EMSCRIPTEN_KEEPALIVE const char* tervix_result_group_words(int group) {
  if (group == quiz::kElementTasks) return Give("Схемы: выход");
  if (group == quiz::kElementTasks + 1) return Give("Схемы: выражение");
  if (group < 0 || group >= quiz::kElementTasks) return Give("");
  const int combination = group % quiz::kCombinations;
  return Give(std::string(logic::kElements[group / quiz::kCombinations].name) + " " +
              std::to_string(combination >> 1) + std::to_string(combination & 1));
}

}  // extern "C"
