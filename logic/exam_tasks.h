#pragma once
// The exam's logic tasks, generated from a seed, each with exactly one answer, which the
// generator proves by enumeration before it gives the task:
// - the ОГЭ's «наибольшее (наименьшее) целое x, для которого истинно (ложно) высказывание»,
//   and its element form (the statements at an element's inputs);
// - the ЕГЭ's task 2: an expression of 3 or 4 variables and all the rows of its table where
//   F = 1 (or F = 0), the columns unnamed; the answer the variables in the columns' order.
// Header only, no Windows header. UTF-8.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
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

inline bool Holds(const Atom& a, long x) {
  switch (a.kind) {
    case AtomKind::kLess: return x < a.bound;
    case AtomKind::kGreater: return x > a.bound;
    case AtomKind::kEven: return x % 2 == 0;
    case AtomKind::kOdd: return x % 2 != 0;
    case AtomKind::kTwoDigit: return (x >= 10 && x <= 99) || (x >= -99 && x <= -10);
  }
  return false;
}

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

// Whole numbers are looked at from -kOgeReach to kOgeReach. Every statement a task uses is
// the same for all x beyond ±kOgeSettled but for the parity, which repeats every 2: an x
// beyond it that fits means the x go on for ever and there is no greatest (least) one.
inline constexpr long kOgeReach = 1000;
inline constexpr long kOgeSettled = 100;

inline bool OgeValue(const OgeTask& t, long x) {
  const bool a = Holds(t.p, x) != t.notP;
  if (!t.two) return a;
  const bool b = Holds(t.q, x) != t.notQ;
  switch (t.joint) {
    case Joint::kAnd: return a && b;
    case Joint::kOr: return a || b;
    case Joint::kNand: return !(a && b);
    case Joint::kNor: return !(a || b);
  }
  return false;
}

// The answer by enumeration, or false when there is none: no x at all, or the x go on for ever
// in the direction asked.
inline bool SolveOge(const OgeTask& t, long& answer) {
  const long first = t.natural ? 1 : -kOgeReach;
  bool found = false;
  for (long x = first; x <= kOgeReach; ++x) {
    if (OgeValue(t, x) != t.wanted) continue;
    if (!found || t.greatest) answer = x;
    found = true;
  }
  if (!found) return false;
  if (t.greatest) return answer < kOgeSettled;
  return t.natural || answer > -kOgeSettled;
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
  std::string statement = Bracketed(t.p, t.notP);
  if (t.two) statement += (t.joint == Joint::kAnd ? " И " : " ИЛИ ") + Bracketed(t.q, t.notQ);
  return "Напишите " + extreme + " " + number + ", для которого " + (t.wanted ? "истинно" : "ложно") +
         " высказывание: " + statement + ".";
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
    if (!SolveOge(t, t.answer)) continue;
    t.text = detail::OgeText(t);
    return t;
  }
}

// ---- ЕГЭ, task 2: which column is which variable.

struct EgeTask {
  std::string expression;        // in the school's notation, read by logic::Read
  std::vector<std::string_view> variables;  // in the table's order
  bool f = true;                 // the fragment's rows are all those where F is this
  std::vector<std::vector<int>> rows;  // the fragment, its columns unnamed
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

// Does the fragment, its columns read as `columns` (a column's variable), hold exactly the
// rows where F is the fragment's?
inline bool Fits(const std::vector<bool>& table, int count, bool f, const std::vector<std::vector<int>>& rows,
                 const std::array<int, 4>& columns) {
  std::vector<int> seen;
  for (const std::vector<int>& row : rows) {
    int number = 0;
    for (int c = 0; c < count; ++c) number |= row[c] << (count - 1 - columns[c]);
    if (table[number] != f) return false;
    seen.push_back(number);
  }
  std::sort(seen.begin(), seen.end());
  const long wanted = std::count(table.begin(), table.end(), f);
  return std::unique(seen.begin(), seen.end()) == seen.end() && static_cast<long>(seen.size()) == wanted;
}

}  // namespace detail

// The orders of the columns that fit the fragment: a task is given only when there is one.
inline std::vector<std::array<int, 4>> FittingOrders(const std::vector<bool>& table, int count, bool f,
                                                      const std::vector<std::vector<int>>& rows) {
  std::array<int, 4> columns = {0, 1, 2, 3};
  std::vector<std::array<int, 4>> fitting;
  do {
    if (detail::Fits(table, count, f, rows, columns)) fitting.push_back(columns);
  } while (std::next_permutation(columns.begin(), columns.begin() + count));
  return fitting;
}

inline constexpr int kMostFragmentRows = 5;

inline EgeTask MakeEgeTask(std::uint64_t seed) {
  Random r(seed);
  for (;;) {
    EgeTask t;
    const int count = r.Below(3) == 0 ? 3 : 4;
    t.expression = detail::RandomExpression(r, count);
    const logic::Reading reading = logic::Read(t.expression);
    if (!reading.ok || static_cast<int>(reading.expression.variables.size()) != count) continue;
    t.variables = reading.expression.variables;
    const std::vector<bool> table = logic::TruthTable(reading.expression);
    const long ones = std::count(table.begin(), table.end(), true);
    // The rarer value makes the smaller fragment, as the exam shows it.
    t.f = ones * 2 <= static_cast<long>(table.size());
    const long rowsShown = t.f ? ones : static_cast<long>(table.size()) - ones;
    if (rowsShown < 2 || rowsShown > kMostFragmentRows) continue;
    // The columns in a shuffled order, the rows too.
    std::array<int, 4> columns = {0, 1, 2, 3};
    for (int i = count - 1; i > 0; --i) std::swap(columns[i], columns[r.Below(i + 1)]);
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
      if (table[row] != t.f) continue;
      std::vector<int> shown(count);
      for (int c = 0; c < count; ++c) shown[c] = logic::ValueInRow(row, count, columns[c]);
      t.rows.push_back(shown);
    }
    for (int i = static_cast<int>(t.rows.size()) - 1; i > 0; --i) std::swap(t.rows[i], t.rows[r.Below(i + 1)]);
    const std::vector<std::array<int, 4>> fitting = FittingOrders(table, count, t.f, t.rows);
    if (fitting.size() != 1) continue;
    for (int c = 0; c < count; ++c) t.answer += std::string(t.variables[fitting[0][c]]);
    t.text = "Логическая функция F задаётся выражением " + t.expression + ". В таблице — все наборы значений "
             "переменных, при которых F = " + (t.f ? "1" : "0") + ". Определите, какому столбцу таблицы "
             "соответствует каждая из переменных; в ответе напишите буквы в том порядке, в котором идут "
             "соответствующие им столбцы.";
    return t;
  }
}

}  // namespace exam
