#pragma once
// «Проверь себя», the round «Как на экзамене»: ten of the exam's logic tasks (logic/exam_tasks.h)
// made from the round's seed, answered by typing, as at the exam. An answer is checked exactly;
// one in a form the exam's form would not take («x = 11», «11.», «Z Y X», «ZYX») is not
// counted and is asked again with a hint; only the first answer in the right form counts. No
// Windows header, no platform: the quiz's module compiles it with Emscripten.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "logic/exam_tasks.h"

namespace exam_round {

enum class Kind { kOge, kOgeElement, kEge };

// The round's tasks, in this order: the ОГЭ's words, the same at an element's inputs, the ЕГЭ's
// task 2.
inline constexpr int kOgeTasks = 4;
inline constexpr int kOgeElementTasks = 2;
inline constexpr int kEgeTasks = 4;
inline constexpr int kTaskCount = kOgeTasks + kOgeElementTasks + kEgeTasks;

// What a task was given: not yet, right, wrong, or left when the round was broken off.
inline constexpr int kNoAnswer = -1;
inline constexpr int kWrong = 0;
inline constexpr int kRight = 1;
inline constexpr int kNotDone = -2;
// What Answer says of a text in the wrong form: asked again.
inline constexpr int kWrongForm = 2;

struct Task {
  Kind kind = Kind::kOge;
  std::uint64_t seed = 0;  // the task's own, from the round's
  exam::OgeTask oge;
  exam::EgeTask ege;
  const std::string& Answer() const { return kind == Kind::kEge ? ege.answer : answerText; }
  std::string answerText;  // the ОГЭ's number as text
};

inline std::string Hex(std::uint64_t value, int digits) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text += kHex[(value >> shift) & 0xF];
  return text;
}

// A name of the task for the teacher's report, in SCORM's letters (no spaces): what is asked
// and the task's seed, from which it is made again.
inline std::string TaskId(const Task& t) {
  if (t.kind == Kind::kEge) return "ege2-" + std::to_string(t.ege.variables.size()) + "-" + Hex(t.seed, 8);
  return std::string("oge-") + (t.oge.greatest ? "max-" : "min-") + (t.kind == Kind::kOgeElement ? "element-" : "") +
         Hex(t.seed, 8);
}

inline std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The exam's form: a whole number («-3», «11»; no «+», no leading zero) for the ОГЭ; for the
// ЕГЭ the task's variables in small letters, each once, nothing between them.
inline bool InForm(const Task& t, std::string_view text) {
  if (t.kind != Kind::kEge) {
    std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    if (digits.empty() || (digits[0] == '0' && (digits.size() > 1 || text[0] == '-'))) return false;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
    }
    return digits.size() <= 6;
  }
  if (text.size() != t.ege.variables.size()) return false;
  for (std::string_view name : t.ege.variables) {
    if (std::count(text.begin(), text.end(), name[0]) != 1) return false;
  }
  return true;
}

inline std::string Hint(const Task& t) {
  // No example answer: an example could be the answer itself.
  if (t.kind != Kind::kEge) {
    return "Ответ — одно целое число: только цифры, перед отрицательным минус, без «x =», точек и пробелов.";
  }
  std::string letters;
  for (std::string_view name : t.ege.variables) letters += std::string(letters.empty() ? "" : ", ") + std::string(name);
  return "Ответ — " + std::to_string(t.ege.variables.size()) + " строчные латинские буквы " + letters +
         " в порядке столбцов, каждая по разу, без пробелов и запятых.";
}

struct Round {
  std::uint32_t seed = 0;
  std::array<Task, kTaskCount> tasks{};
  std::array<int, kTaskCount> results{};
  std::array<std::string, kTaskCount> given{};
  int current = 0;  // kTaskCount once over
  bool begun = false;

  void Begin(std::uint32_t newSeed) {
    seed = newSeed;
    exam::Random random(newSeed);
    for (int i = 0; i < kTaskCount; ++i) {
      Task& t = tasks[i];
      t = {};
      t.kind = i < kOgeTasks ? Kind::kOge : i < kOgeTasks + kOgeElementTasks ? Kind::kOgeElement : Kind::kEge;
      t.seed = random.Next() & 0xFFFFFFFFu;
      if (t.kind == Kind::kEge) {
        t.ege = exam::MakeEgeTask(t.seed);
      } else {
        t.oge = exam::MakeOgeTask(t.seed, t.kind == Kind::kOgeElement);
        t.answerText = std::to_string(t.oge.answer);
      }
    }
    results.fill(kNoAnswer);
    given.fill("");
    current = 0;
    begun = true;
  }

  bool Over() const { return begun && current >= kTaskCount; }
  const Task& Current() const { return tasks[current < kTaskCount ? current : kTaskCount - 1]; }
  bool Answered() const { return current < kTaskCount && results[current] != kNoAnswer; }

  // The typed answer to the task asked: kRight, kWrong, kWrongForm (not counted: asked again),
  // or -1 when nothing is asked.
  int Answer(std::string_view typed) {
    if (!begun || Over() || Answered()) return -1;
    const std::string_view text = Trimmed(typed);
    if (!InForm(Current(), text)) return kWrongForm;
    given[current] = std::string(text);
    results[current] = text == Current().Answer() ? kRight : kWrong;
    return results[current];
  }

  bool Advance() {
    if (!Answered()) return false;
    ++current;
    return true;
  }

  bool Abort() {
    if (!begun || Over()) return false;
    for (int i = Answered() ? current + 1 : current; i < kTaskCount; ++i) results[i] = kNotDone;
    current = kTaskCount;
    return true;
  }

  int AnsweredCount() const {
    int n = 0;
    for (int r : results) n += r != kNoAnswer;
    return n;
  }
  int RightCount() const {
    int n = 0;
    for (int r : results) n += r == kRight;
    return n;
  }
  int Score() const { return (200 * RightCount() + kTaskCount) / (2 * kTaskCount); }

  // What a learning platform keeps: "exam-SEED:GIVEN", the answers typed, in the order asked,
  // between commas, '-' for a task not done. An answer in the exam's form holds no comma,
  // colon or semicolon, so the text needs no escaping; right or wrong is found again.
  std::string Saved() const {
    std::string text = "exam-" + Hex(seed, 8) + ":";
    for (int i = 0; i < kTaskCount && results[i] != kNoAnswer; ++i) {
      text += (i ? "," : "") + (results[i] == kNotDone ? std::string("-") : given[i]);
    }
    return text;
  }

  // Makes the saved round again; anything damaged (a bad seed, too many answers, an answer not
  // in its task's form) restores nothing and says so.
  bool Restore(std::string_view text) {
    constexpr std::string_view kPrefix = "exam-";
    if (text.substr(0, kPrefix.size()) != kPrefix || text.size() < kPrefix.size() + 9) return false;
    text.remove_prefix(kPrefix.size());
    if (text[8] != ':') return false;
    std::uint32_t savedSeed = 0;
    for (int i = 0; i < 8; ++i) {
      const char c = text[i];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      savedSeed = savedSeed << 4 | static_cast<std::uint32_t>(digit);
    }
    std::string_view kept = text.substr(9);
    Round made;
    made.Begin(savedSeed);
    int count = 0;
    // Every item between commas, an empty one among them (which is in no task's form).
    for (std::size_t at = 0; !kept.empty() && at != std::string_view::npos; ++count) {
      if (count == kTaskCount) return false;
      const std::size_t comma = kept.find(',', at);
      const std::string_view item = kept.substr(at, comma == std::string_view::npos ? comma : comma - at);
      at = comma == std::string_view::npos ? comma : comma + 1;
      if (item == "-") {
        made.results[count] = kNotDone;
        continue;
      }
      if ((count > 0 && made.results[count - 1] == kNotDone) || !InForm(made.tasks[count], item)) return false;
      made.given[count] = std::string(item);
      made.results[count] = item == made.tasks[count].Answer() ? kRight : kWrong;
    }
    // Not done: only a broken-off round's tail, to its end.
    if (count > 0 && count < kTaskCount && made.results[count - 1] == kNotDone) return false;
    made.current = count;
    *this = made;
    return true;
  }
};

// A task answered wrongly, for the list at the end.
inline std::string Review(const Round& round, int index) {
  const Task& t = round.tasks[index];
  const std::string number = "Задание " + std::to_string(index + 1) + ": верно " + t.Answer();
  if (round.results[index] == kNotDone) return number + ", без ответа.";
  if (round.given[index].empty()) return number + ".";
  return number + ", ваш ответ " + round.given[index] + ".";
}

}  // namespace exam_round
