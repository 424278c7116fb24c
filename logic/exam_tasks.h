#pragma once
// The exam's logic tasks, generated from a seed, each with exactly one answer, which the
// generator proves by enumeration before it gives the task:
// - the ОГЭ's «наибольшее (наименьшее) целое x, для которого истинно (ложно) высказывание»,
//   and its element form (the statements at an element's inputs);
// - the ЕГЭ's task 2: an expression of 3 or 4 variables and all the rows of its table where
//   F = 1 (or F = 0), or three distinct rows with some cells empty, the columns unnamed; the
//   answer the variables in the columns' order.
// Header only, no Windows header. UTF-8.

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "logic/expression.h"

namespace exam {

// splitmix64: the same numbers from a seed everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint64_t>(bound)); }
  bool Coin() { return Below(2) == 1; }

 private:
  std::uint64_t state_;
};

// ---- ОГЭ: a statement about a whole number x.

enum class AtomKind { kLess, kGreater, kEven, kOdd, kTwoDigit };

struct Atom {
  AtomKind kind;
  int bound = 0;  // of a comparison
};

inline std::string AtomText(const Atom& a) {
  switch (a.kind) {
    case AtomKind::kLess: return "x < " + std::to_string(a.bound);
    case AtomKind::kGreater: return "x > " + std::to_string(a.bound);
    case AtomKind::kEven: return "x чётное";
    case AtomKind::kOdd: return "x нечётное";
    case AtomKind::kTwoDigit: return "x двузначное";
  }
  return "";
}

// The element form's elements, as the trainer names them.
enum class Joint { kAnd, kOr, kNand, kNor };

struct OgeTask {
  bool elementForm = false;  // the statements at the inputs of an element
  bool greatest = false;     // наибольшее, else наименьшее
  bool wanted = true;        // истинно (Y = 1), else ложно (Y = 0)
  bool natural = false;      // натуральное x (from 1), else целое
  Atom p{}, q{};
  bool notP = false, notQ = false;  // НЕ before a statement (the plain form)
  bool two = true;                  // one operation or two (p alone, negated or not)
  Joint joint = Joint::kAnd;
  std::string text;
  long answer = 0;
};

// Whole numbers are looked at from -kOgeReach to kOgeReach. Every statement read is the same
// for all x beyond ±kOgeSettled but for the parity, which repeats every 2 (its bounds are
// smaller): an x beyond it that fits means the x go on for ever and have no greatest (least).
inline constexpr long kOgeReach = 1000;
inline constexpr long kOgeSettled = 100;

// A question of the ОГЭ's kind: the statement, and which x is asked for, from `first` to `last`
// (natural numbers from 1; two-digit natural numbers from 10 to 99).
struct OgeQuestion {
  std::string statement;  // «НЕ (x < 7) И (x чётное)»
  bool greatest = false;
  bool wanted = true;
  long first = -kOgeReach;
  long last = kOgeReach;
};

namespace detail {

// «x < 7», «x ≥ 3», «x чётное», …: the condition inside a pair of brackets.
inline bool ReadCondition(const std::string& words, long& bound, int& kind) {
  static const std::pair<const char*, int> kWords[] = {
      {"x чётное", 0}, {"x четное", 0}, {"x нечётное", 1}, {"x нечетное", 1}, {"x двузначное", 2}};
  for (const auto& [text, k] : kWords) {
    if (words == text) return kind = k, true;
  }
  static const std::pair<const char*, int> kSigns[] = {
      {"x < ", 3}, {"x > ", 4}, {"x ≤ ", 5}, {"x <= ", 5}, {"x ≥ ", 6}, {"x >= ", 6}};
  for (const auto& [sign, k] : kSigns) {
    const std::string prefix = sign;
    if (words.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string number = words.substr(prefix.size());
    if (number.empty() || number.size() > 3) return false;
    bound = 0;
    for (char c : number) {
      if (c < '0' || c > '9') return false;
      bound = bound * 10 + (c - '0');
    }
    return bound < kOgeSettled && (kind = k, true);
  }
  return false;
}

inline bool ConditionHolds(int kind, long bound, long x) {
  switch (kind) {
    case 0: return x % 2 == 0;
    case 1: return x % 2 != 0;
    case 2: return (x >= 10 && x <= 99) || (x >= -99 && x <= -10);
    case 3: return x < bound;
    case 4: return x > bound;
    case 5: return x <= bound;
    case 6: return x >= bound;
  }
  return false;
}

}  // namespace detail

// The answer by enumeration, the statement read as a pupil reads it: each condition in its
// brackets becomes a variable of the expression language, НЕ, И and ИЛИ its operations. False
// when it cannot be read, when no x fits, or when the x go on for ever in the direction asked.
inline bool SolveOge(const OgeQuestion& q, long& answer) {
  static constexpr const char* kNames[] = {"A", "B", "C", "w", "y", "z", "X1", "X2", "X3"};
  std::string expression;
  std::vector<std::pair<int, long>> conditions;  // kind, bound: in the order of kNames
  for (std::size_t at = 0; at < q.statement.size();) {
    const std::size_t open = q.statement.find("(x ", at);
    if (open == std::string::npos) {
      expression += q.statement.substr(at);
      break;
    }
    const std::size_t close = q.statement.find(')', open);
    if (close == std::string::npos || conditions.size() == std::size(kNames)) return false;
    long bound = 0;
    int kind = 0;
    if (!detail::ReadCondition(q.statement.substr(open + 1, close - open - 1), bound, kind)) return false;
    expression += q.statement.substr(at, open - at) + "(" + kNames[conditions.size()] + ")";
    conditions.push_back({kind, bound});
    at = close + 1;
  }
  const logic::Reading r = logic::Read(expression);
  if (!r.ok) return false;
  // Each column of the expression's table is a condition.
  std::vector<std::pair<int, long>> columns;
  for (std::string_view name : r.expression.variables) {
    for (std::size_t i = 0; i < conditions.size(); ++i) {
      if (name == kNames[i]) columns.push_back(conditions[i]);
    }
  }
  const int count = static_cast<int>(columns.size());
  bool found = false;
  for (long x = q.first; x <= q.last; ++x) {
    int row = 0;
    for (int c = 0; c < count; ++c) row |= detail::ConditionHolds(columns[c].first, columns[c].second, x) << (count - 1 - c);
    if (logic::Evaluate(r.expression, row) != q.wanted) continue;
    if (!found || q.greatest) answer = x;
    found = true;
  }
  if (!found) return false;
  if (q.greatest) return q.last < kOgeReach || answer < kOgeSettled;
  return q.first > -kOgeReach || answer > -kOgeSettled;
}

namespace detail {

inline Atom RandomAtom(Random& r, bool comparison) {
  if (comparison) return {r.Coin() ? AtomKind::kLess : AtomKind::kGreater, 2 + r.Below(60)};
  static constexpr AtomKind kKinds[] = {AtomKind::kEven, AtomKind::kOdd, AtomKind::kTwoDigit};
  return {kKinds[r.Below(3)], 0};
}

inline std::string Bracketed(const Atom& a, bool negated) {
  return (negated ? "НЕ (" : "(") + AtomText(a) + ")";
}

// The statement whose value is asked: the plain form's words, or the element's output.
inline std::string OgeStatement(const OgeTask& t) {
  if (t.elementForm) {
    static constexpr const char* kOutputs[] = {"(%p) И (%q)", "(%p) ИЛИ (%q)", "НЕ ((%p) И (%q))", "НЕ ((%p) ИЛИ (%q))"};
    std::string s = kOutputs[static_cast<int>(t.joint)];
    s.replace(s.find("%p"), 2, AtomText(t.p));
    s.replace(s.find("%q"), 2, AtomText(t.q));
    return s;
  }
  std::string statement = Bracketed(t.p, t.notP);
  if (t.two) statement += (t.joint == Joint::kAnd ? " И " : " ИЛИ ") + Bracketed(t.q, t.notQ);
  return statement;
}

inline std::string OgeText(const OgeTask& t) {
  const std::string number = t.natural ? "натуральное число x" : "целое число x";
  const std::string extreme = t.greatest ? "наибольшее" : "наименьшее";
  if (t.elementForm) {
    static constexpr const char* kNames[] = {"И", "ИЛИ", "И-НЕ", "ИЛИ-НЕ"};
    return "На вход X1 элемента " + std::string(kNames[static_cast<int>(t.joint)]) + " подано (" +
           AtomText(t.p) + "), на X2 — (" + AtomText(t.q) + "). " +
           (t.greatest ? "Наибольшее " : "Наименьшее ") + (t.natural ? "натуральное" : "целое") +
           " x, при котором Y = " + (t.wanted ? "1" : "0") + "?";
  }
  return "Напишите " + extreme + " " + number + ", для которого " + (t.wanted ? "истинно" : "ложно") +
         " высказывание: " + OgeStatement(t) + ".";
}

}  // namespace detail

// A task of the seed: drawn again and again from the seed's numbers until one has an answer.
inline OgeTask MakeOgeTask(std::uint64_t seed, bool elementForm) {
  Random r(seed);
  for (;;) {
    OgeTask t;
    t.elementForm = elementForm;
    t.greatest = r.Coin();
    t.wanted = r.Coin();
    t.natural = elementForm;
    t.two = elementForm || r.Below(4) != 0;
    // At least one comparison, so that the x are bounded at all.
    t.p = detail::RandomAtom(r, true);
    t.q = detail::RandomAtom(r, r.Below(3) == 0);
    if (elementForm) {
      t.joint = static_cast<Joint>(r.Below(4));
    } else {
      t.joint = r.Coin() ? Joint::kAnd : Joint::kOr;
      t.notP = r.Coin();
      t.notQ = r.Below(4) == 0;
    }
    if (r.Coin()) std::swap(t.p, t.q), std::swap(t.notP, t.notQ);
    if (!t.two && t.p.kind != AtomKind::kLess && t.p.kind != AtomKind::kGreater) continue;
    OgeQuestion q{detail::OgeStatement(t), t.greatest, t.wanted};
    if (t.natural) q.first = 1;
    if (!SolveOge(q, t.answer)) continue;
    t.text = detail::OgeText(t);
    return t;
  }
}

// ---- ЕГЭ, task 2: which column is which variable.

struct EgeTask {
  std::string expression;        // in the school's notation, read by logic::Read
  std::vector<std::string_view> variables;  // in the table's order
  // Complete: the rows are all those where F is `f`. Else a fragment of distinct rows, each
  // with its F (rowF), some of its cells left empty (-1).
  bool complete = true;
  bool f = true;
  std::vector<std::vector<int>> rows;  // the fragment, its columns unnamed
  std::vector<int> rowF;
  std::string answer;            // the variables in the columns' order, «zyxw»
  std::string text;
};

namespace detail {

// A random expression over the given variables, each used at least once, as text with the
// brackets it needs.
inline std::string RandomExpression(Random& r, int count) {
  static constexpr const char* kNames[] = {"w", "x", "y", "z"};
  const int first = count == 4 ? 0 : 1;
  std::array<int, 4> order = {0, 1, 2, 3};
  for (int i = 3; i > 0; --i) std::swap(order[i], order[r.Below(i + 1)]);
  std::vector<std::string> parts;
  for (int i = 0, used = 0; used < count; ++i) {
    if (order[i] < first) continue;
    ++used;
    parts.push_back((r.Below(3) == 0 ? "¬" : "") + std::string(kNames[order[i]]));
  }
  // Two operations in brackets, or one and a variable, joined by a third.
  static constexpr const char* kSigns[] = {" ∧ ", " ∨ ", " → ", " ≡ "};
  std::string left = "(" + parts[0] + kSigns[r.Below(4)] + parts[1] + ")";
  const std::string right = count == 4 ? "(" + parts[2] + kSigns[r.Below(4)] + parts[3] + ")" : parts[2];
  if (r.Below(4) == 0) left = "¬" + left;
  return left + kSigns[r.Below(4)] + right;
}

// Can the fragment's rows, its columns read as `columns` (a column's variable) and its empty
// cells filled somehow, be distinct rows of the table with their F — and, for a complete
// fragment, every row with its F?
inline bool FitsFrom(const std::vector<bool>& table, int count, const EgeTask& t,
                     const std::array<int, 4>& columns, std::size_t row, std::vector<int>& used) {
  if (row == t.rows.size()) {
    return !t.complete || static_cast<long>(used.size()) == std::count(table.begin(), table.end(), t.f != 0);
  }
  const std::vector<int>& cells = t.rows[row];
  std::vector<int> empty;
  for (int c = 0; c < count; ++c) {
    if (cells[c] < 0) empty.push_back(c);
  }
  for (int filling = 0; filling < (1 << empty.size()); ++filling) {
    int number = 0;
    for (int c = 0, e = 0; c < count; ++c) {
      const int value = cells[c] >= 0 ? cells[c] : (filling >> e++) & 1;
      number |= value << (count - 1 - columns[c]);
    }
    if (static_cast<int>(table[number]) != t.rowF[row]) continue;
    if (std::find(used.begin(), used.end(), number) != used.end()) continue;
    used.push_back(number);
    if (FitsFrom(table, count, t, columns, row + 1, used)) return true;
    used.pop_back();
  }
  return false;
}

}  // namespace detail

// The orders of the columns that fit the fragment: a task is given only when there is one.
inline std::vector<std::array<int, 4>> FittingOrders(const std::vector<bool>& table, int count, const EgeTask& t) {
  std::array<int, 4> columns = {0, 1, 2, 3};
  std::vector<std::array<int, 4>> fitting;
  do {
    std::vector<int> used;
    if (detail::FitsFrom(table, count, t, columns, 0, used)) fitting.push_back(columns);
  } while (std::next_permutation(columns.begin(), columns.begin() + count));
  return fitting;
}

inline constexpr int kMostFragmentRows = 5;
inline constexpr int kPartRows = 3;

inline EgeTask MakeEgeTask(std::uint64_t seed) {
  Random r(seed);
  // The kind is the seed's: drawn once, not again with each expression that fails.
  const bool complete = r.Below(3) != 0;
  for (;;) {
    EgeTask t;
    const int count = r.Below(3) == 0 ? 3 : 4;
    t.complete = complete;
    t.expression = detail::RandomExpression(r, count);
    const logic::Reading reading = logic::Read(t.expression);
    if (!reading.ok || static_cast<int>(reading.expression.variables.size()) != count) continue;
    t.variables = reading.expression.variables;
    const std::vector<bool> table = logic::TruthTable(reading.expression);
    const long ones = std::count(table.begin(), table.end(), true);
    // The rows shown: all those of the rarer value, as the exam shows them; or a few distinct
    // rows of any value, with empty cells.
    std::vector<int> shown;
    if (t.complete) {
      t.f = ones * 2 <= static_cast<long>(table.size());
      for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        if (table[row] == t.f) shown.push_back(row);
      }
      if (shown.size() < 2 || shown.size() > kMostFragmentRows) continue;
    } else {
      for (int row = 0; row < static_cast<int>(table.size()); ++row) shown.push_back(row);
      for (int i = static_cast<int>(shown.size()) - 1; i > 0; --i) std::swap(shown[i], shown[r.Below(i + 1)]);
      shown.resize(kPartRows);
    }
    for (int i = static_cast<int>(shown.size()) - 1; i > 0; --i) std::swap(shown[i], shown[r.Below(i + 1)]);
    // The columns in a shuffled order.
    std::array<int, 4> columns = {0, 1, 2, 3};
    for (int i = count - 1; i > 0; --i) std::swap(columns[i], columns[r.Below(i + 1)]);
    for (int row : shown) {
      std::vector<int> cells(count);
      for (int c = 0; c < count; ++c) cells[c] = logic::ValueInRow(row, count, columns[c]);
      if (!t.complete) {
        for (int e = r.Below(3); e > 0; --e) cells[r.Below(count)] = -1;
      }
      t.rows.push_back(cells);
      t.rowF.push_back(table[row]);
    }
    const std::vector<std::array<int, 4>> fitting = FittingOrders(table, count, t);
    if (fitting.size() != 1) continue;
    for (int c = 0; c < count; ++c) t.answer += std::string(t.variables[fitting[0][c]]);
    const std::string shownRows = t.complete
        ? "В таблице — все наборы значений переменных, при которых F = " + std::string(t.f ? "1" : "0") + "."
        : "Дан фрагмент её таблицы истинности: три различные строки, в некоторых клетках значения не указаны.";
    t.text = "Логическая функция F задаётся выражением " + t.expression + ". " + shownRows +
             " Определите, какому столбцу таблицы соответствует каждая из переменных; в ответе напишите "
             "буквы в том порядке, в котором идут соответствующие им столбцы.";
    return t;
  }
}

}  // namespace exam
