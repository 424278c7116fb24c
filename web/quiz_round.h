#pragma once
// «Проверь себя»: one round of tasks and its score. A round asks every input combination of
// the elements of the grade-8 core, in an order shuffled for each attempt, then circuits of
// the circuit catalogue: the output for given inputs, and which of four expressions a circuit
// computes. Every right answer comes from the elements' table (logic/elements.h, through the
// circuit catalogue for circuits); only the first answer to a task counts. A round is made again from
// its seed, so what a learning platform keeps of it is the seed and the answers given. No
// Windows header, no platform: the web edition's module compiles it with Emscripten.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "logic/circuit_catalogue.h"
#include "logic/circuit_text.h"
#include "logic/elements.h"
#include "trainer/trainer_state.h"

namespace quiz {

enum class TaskKind { kElement, kCircuitOutput, kCircuitExpression };

inline constexpr int kCombinations = 4;
// The circuits and the elements a round asks: those of the grade-8 core.
inline constexpr int kRoundGrade = 8;
inline constexpr int kElementTasks = logic::CountUpToGrade(kRoundGrade) * kCombinations;
inline constexpr int kCircuitOutputTasks = 4;
inline constexpr int kCircuitExpressionTasks = 2;
inline constexpr int kTaskCount = kElementTasks + kCircuitOutputTasks + kCircuitExpressionTasks;
inline constexpr int kExpressionChoices = 4;
inline constexpr int kNoAnswer = -1;
// A task left when the pupil broke the round off: counted as not done, so not right.
inline constexpr int kNotDone = -2;

struct Task {
  TaskKind kind;
  int element;  // the row of the elements' table counted from 1, for an element task
  int circuit;  // index into the circuit catalogue, for a circuit task
  std::array<int, circuits::kMaxCircuitInputs> inputs;
  int choiceCount;
  // For an expression task: the catalogue's circuits whose expressions are offered, in order.
  std::array<int, kExpressionChoices> choices;
  int right;  // the right choice: the output itself for an output task
};

// A small generator of its own (xorshift32), so that a seed gives the same round everywhere.
struct Random {
  std::uint32_t state;
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

template <std::size_t N>
void Shuffle(std::array<int, N>& items, int count, Random& random) {
  for (int i = count - 1; i > 0; --i) {
    const int j = random.Below(i + 1);
    const int t = items[i];
    items[i] = items[j];
    items[j] = t;
  }
}

struct Round {
  std::uint32_t seed = 0;
  std::array<Task, kTaskCount> tasks{};
  std::array<int, kTaskCount> answers{};
  int current = 0;  // the task asked now; kTaskCount once the round is over
  bool begun = false;

  void Begin(std::uint32_t newSeed) {
    seed = newSeed;
    // Zero would stay zero in xorshift: a fixed other start instead.
    Random random{newSeed ? newSeed : 0x9E3779B9u};
    std::array<int, kElementTasks> order{};
    for (int i = 0; i < kElementTasks; ++i) order[i] = i;
    Shuffle(order, kElementTasks, random);
    int n = 0;
    for (int i = 0; i < kElementTasks; ++i) {
      Task& t = tasks[n++];
      t = {};
      t.kind = TaskKind::kElement;
      t.element = kFirstElement + order[i] / kCombinations;
      t.inputs = {(order[i] % kCombinations) >> 1, order[i] & 1, 0};
      t.choiceCount = 2;
      t.right = logic::Output(logic::kElements[t.element - kFirstElement], t.inputs[0], t.inputs[1]);
    }
    // Distinct circuits of the grade that no sheet prints, shuffled: the first for the
    // outputs, the next for the expressions.
    std::array<int, circuits::kCircuitCatalogue.size()> pool{};
    int poolSize = 0;
    for (int c = 0; c < static_cast<int>(circuits::kCircuitCatalogue.size()); ++c) {
      const circuits::Circuit& circuit = circuits::kCircuitCatalogue[c];
      if (circuit.grade == kRoundGrade && !circuits::OnSheet(circuit.id)) pool[poolSize++] = c;
    }
    Shuffle(pool, poolSize, random);
    int next = 0;
    for (int i = 0; i < kCircuitOutputTasks; ++i) {
      Task& t = tasks[n++];
      t = {};
      t.kind = TaskKind::kCircuitOutput;
      t.circuit = pool[next++ % poolSize];
      const circuits::Circuit& c = circuits::kCircuitCatalogue[t.circuit];
      t.inputs = circuits::RowInputs(c, random.Below(circuits::RowCount(c)));
      t.choiceCount = 2;
      t.right = circuits::Evaluate(c, t.inputs).y;
    }
    for (int i = 0; i < kCircuitExpressionTasks; ++i) {
      Task& t = tasks[n++];
      t = {};
      t.kind = TaskKind::kCircuitExpression;
      t.circuit = pool[next++ % poolSize];
      MakeExpressionChoices(t, random);
    }
    answers.fill(kNoAnswer);
    current = 0;
    begun = true;
  }

  // The circuit's own expression and three of circuits of its grade on the same inputs that
  // compute other functions, each function once, in a shuffled order.
  static void MakeExpressionChoices(Task& t, Random& random) {
    const circuits::Circuit& asked = circuits::kCircuitCatalogue[t.circuit];
    std::array<int, circuits::kCircuitCatalogue.size()> others{};
    int count = 0;
    for (int c = 0; c < static_cast<int>(circuits::kCircuitCatalogue.size()); ++c) {
      const circuits::Circuit& other = circuits::kCircuitCatalogue[c];
      if (c != t.circuit && other.inputCount == asked.inputCount && other.grade == asked.grade) {
        others[count++] = c;
      }
    }
    Shuffle(others, count, random);
    t.choices[0] = t.circuit;
    int filled = 1;
    for (int i = 0; i < count && filled < kExpressionChoices; ++i) {
      const unsigned bits = circuits::TruthBits(circuits::kCircuitCatalogue[others[i]]);
      bool fresh = bits != circuits::TruthBits(asked);
      for (int k = 1; k < filled; ++k) {
        fresh = fresh && bits != circuits::TruthBits(circuits::kCircuitCatalogue[t.choices[k]]);
      }
      if (fresh) t.choices[filled++] = others[i];
    }
    t.choiceCount = filled;
    std::array<int, kExpressionChoices> order{0, 1, 2, 3};
    Shuffle(order, filled, random);
    std::array<int, kExpressionChoices> shuffled{};
    for (int i = 0; i < filled; ++i) {
      shuffled[i] = t.choices[order[i]];
      if (order[i] == 0) t.right = i;
    }
    t.choices = shuffled;
  }

  bool Over() const { return begun && current >= kTaskCount; }
  const Task& Current() const { return tasks[current < kTaskCount ? current : kTaskCount - 1]; }
  bool Answered() const { return current < kTaskCount && answers[current] != kNoAnswer; }

  // The first answer to the task asked: 1 right, 0 wrong; -1 when it does not count (answered
  // already, the round over, or no such choice).
  int Answer(int choice) {
    if (!begun || Over() || Answered()) return -1;
    if (choice < 0 || choice >= Current().choiceCount) return -1;
    answers[current] = choice;
    return choice == Current().right ? 1 : 0;
  }

  // On to the next task, once this one is answered.
  bool Advance() {
    if (!Answered()) return false;
    ++current;
    return true;
  }

  // «Прервать проверку»: the round ends here, every task not answered counted as not done.
  bool Abort() {
    if (!begun || Over()) return false;
    for (int i = Answered() ? current + 1 : current; i < kTaskCount; ++i) answers[i] = kNotDone;
    current = kTaskCount;
    return true;
  }

  int AnsweredCount() const {
    int n = 0;
    for (int a : answers) n += a != kNoAnswer;
    return n;
  }
  int RightCount() const {
    int n = 0;
    for (int i = 0; i < kTaskCount; ++i) n += answers[i] != kNoAnswer && answers[i] == tasks[i].right;
    return n;
  }
  // The score on the scale 0 to 100, rounded to the nearest whole.
  int Score() const { return (200 * RightCount() + kTaskCount) / (2 * kTaskCount); }

  // What a learning platform keeps: "SEED:ANSWERS", the seed in hexadecimal and one digit per
  // answered task, in the order asked, '-' for a task not done; the task asked now is the
  // first unanswered one.
  std::string Saved() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (int shift = 28; shift >= 0; shift -= 4) text += kHex[(seed >> shift) & 0xF];
    text += ':';
    for (int i = 0; i < kTaskCount && answers[i] != kNoAnswer; ++i) {
      text += answers[i] == kNotDone ? '-' : static_cast<char>('0' + answers[i]);
    }
    return text;
  }

  // Makes the saved round again. Anything damaged (not hexadecimal, too long, an answer that
  // is no choice of its task) restores nothing and says so.
  bool Restore(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || colon > 8) return false;
    std::uint32_t savedSeed = 0;
    for (std::size_t i = 0; i < colon; ++i) {
      const char c = text[i];
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (digit < 0) return false;
      savedSeed = savedSeed << 4 | static_cast<std::uint32_t>(digit);
    }
    const std::string_view given = text.substr(colon + 1);
    if (given.size() > static_cast<std::size_t>(kTaskCount)) return false;
    Round made;
    made.Begin(savedSeed);
    for (std::size_t i = 0; i < given.size(); ++i) {
      // Not done: only a broken-off round's tail, to its end.
      if (given[i] == '-') {
        if (given.size() != static_cast<std::size_t>(kTaskCount)) return false;
        made.answers[i] = kNotDone;
        continue;
      }
      if (i > 0 && made.answers[i - 1] == kNotDone) return false;
      const int choice = given[i] - '0';
      if (choice < 0 || choice >= made.tasks[i].choiceCount) return false;
      made.answers[i] = choice;
    }
    made.current = static_cast<int>(given.size());
    *this = made;
    return true;
  }
};

// ---- The words of a task ----

inline std::string Level(int value) { return std::to_string(value); }

inline std::string InputsText(const Task& t, int inputCount) {
  std::string text;
  for (int x = 0; x < inputCount; ++x) {
    text += (x ? ", X" : "X") + std::to_string(x + 1) + " = " + Level(t.inputs[x]);
  }
  return text;
}

inline int InputCount(const Task& t) {
  return t.kind == TaskKind::kElement ? 2 : circuits::kCircuitCatalogue[t.circuit].inputCount;
}

// The text of a choice as its button shows it: «Y = 0», «Y = 1», or an expression «Y = …».
inline std::string ChoiceText(const Task& t, int choice) {
  if (t.kind != TaskKind::kCircuitExpression) return "Y = " + Level(choice);
  return "Y = " + circuits::Expression(circuits::kCircuitCatalogue[t.choices[choice]]);
}

// The choice as the teacher's report shows it, the same for every pupil whatever the order
// offered: "0" or "1" for an output, the id of the circuit whose expression it is for an
// expression (the right one is the asked circuit's own id).
inline std::string ChoiceId(const Task& t, int choice) {
  if (t.kind != TaskKind::kCircuitExpression) return Level(choice);
  return std::string(circuits::kCircuitCatalogue[t.choices[choice]].id);
}

// A stable name of a task, the same in every attempt, for the teacher's report: which element
// with which inputs, or which circuit.
inline std::string TaskId(const Task& t) {
  if (t.kind == TaskKind::kElement) {
    return "element-" + std::string(logic::kElements[t.element - kFirstElement].key) + "-" + Level(t.inputs[0]) +
           Level(t.inputs[1]);
  }
  const circuits::Circuit& c = circuits::kCircuitCatalogue[t.circuit];
  if (t.kind == TaskKind::kCircuitExpression) return "expression-" + std::string(c.id);
  std::string id = "circuit-" + std::string(c.id) + "-";
  for (int x = 0; x < c.inputCount; ++x) id += Level(t.inputs[x]);
  return id;
}

// The question, said once above the answers.
inline std::string Question(const Task& t) {
  if (t.kind == TaskKind::kCircuitExpression) return "Какое выражение вычисляет эта схема?";
  return "Каким будет выход Y?";
}

// What the picture shows, in words: the element and its inputs, or the circuit and its inputs.
inline std::string PictureWords(const Task& t) {
  if (t.kind == TaskKind::kElement) {
    return "Элемент " + std::string(logic::kElements[t.element - kFirstElement].name) + ": " +
           InputsText(t, 2) + ".";
  }
  const circuits::Circuit& c = circuits::kCircuitCatalogue[t.circuit];
  return t.kind == TaskKind::kCircuitOutput ? circuits::Description(c, &t.inputs) : circuits::Description(c);
}

// A task in a few words, for the list at the end and the teacher's table: the element and its
// inputs, the circuit and its inputs, or the circuit whose expression was asked.
inline std::string TaskWords(const Task& t) {
  if (t.kind == TaskKind::kElement) {
    return "Элемент " + std::string(logic::kElements[t.element - kFirstElement].name) + ", " +
           InputsText(t, 2);
  }
  if (t.kind == TaskKind::kCircuitOutput) {
    return "Схема Y = " + circuits::Expression(circuits::kCircuitCatalogue[t.circuit]) + ", " +
           InputsText(t, InputCount(t));
  }
  const circuits::Circuit& c = circuits::kCircuitCatalogue[t.circuit];
  std::string text = "Схема из ";
  text += c.elementCount == 2 ? "двух элементов (" : "трёх элементов (";
  for (int i = 0; i < c.elementCount; ++i) {
    text += (i ? ", " : "") + std::string(circuits::GateName(c.elements[i].gate));
  }
  return text + ")";
}

// A task answered wrongly, for the list at the end: the task, the right answer, the answer given.
inline std::string Review(const Task& t, int given) {
  const std::string text = TaskWords(t);
  if (given == kNotDone) return text + ": верно " + ChoiceText(t, t.right) + ", без ответа.";
  return text + ": верно " + ChoiceText(t, t.right) + ", ваш ответ " + ChoiceText(t, given) + ".";
}

// The status against the mastery score (0 to 100); without one the round only completes.
enum class Status { kPassed, kFailed, kCompleted };
inline Status StatusFor(int score, int masteryScore) {
  if (masteryScore < 0) return Status::kCompleted;
  return score >= masteryScore ? Status::kPassed : Status::kFailed;
}

}  // namespace quiz
