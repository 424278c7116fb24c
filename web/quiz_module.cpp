// «Проверь себя» in the web edition's module: the round of web/quiz_round.h behind exported
// functions, beside the trainer's (trainer_module.cpp). Texts are left in the module's memory
// as UTF-8 ending in a zero byte, each valid until the next text is asked for; a saved round
// comes in through the buffer tervix_quiz_buffer().

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>

#include "trainer/trainer_state.h"
#include "web/quiz_round.h"

namespace {

quiz::Round round;
std::string text;
char buffer[256];

const char* Give(std::string value) {
  text = std::move(value);
  return text.c_str();
}

const quiz::Task& TaskAt(int index) {
  return round.tasks[index >= 0 && index < quiz::kTaskCount ? index : 0];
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
  return Give(ElementLabelText(kElementCatalogue[t.element - kFirstElement].gateName).data());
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

}  // extern "C"
