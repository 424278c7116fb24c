// The exam's task generators (logic/exam_tasks.h) over 10,000 seeds, each task checked from its
// printed text by means of its own: the ОГЭ's statement read back from the words and solved by
// enumeration here; the ЕГЭ's expression evaluated by a second evaluator of another method than
// the expression language's, and every order of the columns tried here.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "logic/exam_tasks.h"
#include "logic/expression.h"

namespace {

constexpr std::uint64_t kSeeds = 10000;

// "(x < 7)", "НЕ (x чётное)", … read from the words as a pupil reads them.
struct Statement {
  explicit Statement(const std::string& words) {
    negated = words.rfind("НЕ (", 0) == 0;
    const std::string inner = words.substr(negated ? 6 : 1, words.size() - (negated ? 7 : 2));
    if (inner == "x чётное") kind = 'e';
    else if (inner == "x нечётное") kind = 'o';
    else if (inner == "x двузначное") kind = '2';
    else if (inner.rfind("x < ", 0) == 0) kind = '<', bound = std::stol(inner.substr(4));
    else if (inner.rfind("x > ", 0) == 0) kind = '>', bound = std::stol(inner.substr(4));
    else ADD_FAILURE() << "a statement the test cannot read: " << inner;
  }
  bool operator()(long x) const {
    bool value = false;
    switch (kind) {
      case 'e': value = x % 2 == 0; break;
      case 'o': value = x % 2 != 0; break;
      case '2': value = (x >= 10 && x <= 99) || (x <= -10 && x >= -99); break;
      case '<': value = x < bound; break;
      case '>': value = x > bound; break;
    }
    return value != negated;
  }
  bool negated = false;
  char kind = '?';
  long bound = 0;
};

// The plain form's answer from its text: the greatest or least x in a wide range, or none when
// the x reach the range's end (they go on for ever).
std::optional<long> SolvePlainText(const std::string& text) {
  const bool greatest = text.find("наибольшее") != std::string::npos;
  const bool wanted = text.find("истинно") != std::string::npos;
  const std::string marker = "высказывание: ";
  std::string statement = text.substr(text.find(marker) + marker.size());
  statement.pop_back();  // the full stop
  std::string left = statement, right;
  std::string joint;
  for (const std::string j : {") И ", ") ИЛИ "}) {
    const std::size_t at = statement.find(j);
    if (at != std::string::npos) {
      left = statement.substr(0, at + 1);
      right = statement.substr(at + j.size());
      joint = j;
    }
  }
  const Statement a(left);
  const Statement b(joint.empty() ? left : right);
  const bool both = joint == ") И ", either = joint == ") ИЛИ ";
  constexpr long kWide = 5000;
  std::optional<long> answer;
  for (long x = -kWide; x <= kWide; ++x) {
    bool v = a(x);
    if (both) v = v && b(x);
    if (either) v = v || b(x);
    if (v != wanted) continue;
    if (!answer || greatest) answer = x;
  }
  // At an end of the range, or one short of it for an odd or even x: the x go on for ever.
  if (answer && (*answer >= kWide - 1 || *answer <= -kWide + 1)) return std::nullopt;
  return answer;
}

std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t a = text.find(from) + from.size();
  return text.substr(a, text.find(to, a) - a);
}

// The element form: "На вход X1 элемента ИЛИ-НЕ подано (x < 4), на X2 — (x чётное). Наименьшее
// натуральное x, при котором Y = 1?"
std::optional<long> SolveElementText(const std::string& text) {
  const std::string element = Between(text, "элемента ", " подано");
  const Statement p("(" + Between(text, "подано (", "), на X2") + ")");
  const Statement q("(" + Between(text, "на X2 — (", "). ") + ")");
  const bool greatest = text.find("Наибольшее") != std::string::npos;
  const bool wanted = text.find("Y = 1") != std::string::npos;
  EXPECT_TRUE(element == "И" || element == "ИЛИ" || element == "И-НЕ" || element == "ИЛИ-НЕ") << element;
  EXPECT_NE(text.find("натуральное"), std::string::npos);
  std::optional<long> answer;
  constexpr long kWide = 5000;
  for (long x = 1; x <= kWide; ++x) {
    const bool a = p(x), b = q(x);
    const bool y = element == "И" ? a && b : element == "ИЛИ" ? a || b : element == "И-НЕ" ? !(a && b) : !(a || b);
    if (y != wanted) continue;
    if (!answer || greatest) answer = x;
  }
  if (answer && *answer >= kWide - 1) return std::nullopt;
  return answer;
}

TEST(ExamTasks, OgeTasksHaveTheAnswerTheirTextGives) {
  for (bool elementForm : {false, true}) {
    for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
      const exam::OgeTask t = exam::MakeOgeTask(seed, elementForm);
      SCOPED_TRACE(t.text);
      const std::optional<long> solved = elementForm ? SolveElementText(t.text) : SolvePlainText(t.text);
      ASSERT_TRUE(solved.has_value()) << "no single greatest or least x";
      ASSERT_EQ(*solved, t.answer);
    }
  }
}

// Tasks of the open bank of the ОГЭ and their answers as published with their solutions, solved
// by the generator's own solver.
struct Published {
  const char* where;
  exam::OgeQuestion question;
  long answer;
};

TEST(ExamTasks, TheSolverAnswersPublishedTasks) {
  const long reach = exam::kOgeReach;
  const Published kPublished[] = {
      {"ФИПИ 5986FB, dzen.ru/a/ZeYJuVkpyUDCOvrJ", {"НЕ ((x < 8) И (x < 21)) ИЛИ (x нечётное)", false, false, 1, reach}, 2},
      {"ФИПИ 568E7E, dzen.ru/a/ZfLoGGNd9lHkc1Ei", {"НЕ ((x < 8) И (x < 21)) ИЛИ (x нечётное)", true, false, 1, reach}, 6},
      {"ФИПИ 4F2C17, dzen.ru/a/ZhgZS7LEd3GbnZM1", {"НЕ (x > 2) ИЛИ ((x < 4) И (x > 1))", false, false, 1, reach}, 4},
      {"ФИПИ 5F2747, dzen.ru/a/ZeHZbUVNR0Gz9lRR", {"(НЕ (x ≥ 15) И НЕ (x < 8)) И (x нечётное)", false, true, 1, reach}, 9},
      {"ФИПИ 5F31E5, dzen.ru/a/ZhaPdPGO7FyGPn1H (двузначное)", {"НЕ (x нечётное) И НЕ (x > 88)", false, false, 10, 99}, 11},
      {"ОГЭ 2022, задание 3, icoder.uz/programmirovanie/qscinr9awgu-oge-informatics-2022-task-3-solution",
       {"НЕ (x ≤ 15) И (x < 20)", true, true, -reach, reach}, 19},
  };
  for (const Published& p : kPublished) {
    long answer = 0;
    ASSERT_TRUE(exam::SolveOge(p.question, answer)) << p.where;
    EXPECT_EQ(answer, p.answer) << p.where;
  }
  // No greatest x: the x go on for ever; none at all; a condition it cannot read.
  long answer = 0;
  EXPECT_FALSE(exam::SolveOge({"(x > 5) И (x чётное)", true, true}, answer));
  EXPECT_FALSE(exam::SolveOge({"(x < 5) И (x > 7)", true, true}, answer));
  EXPECT_FALSE(exam::SolveOge({"(x кратно 3) И (x < 7)", true, true}, answer));
}

TEST(ExamTasks, OgeTasksAreTheSameForASeedAndVary) {
  EXPECT_EQ(exam::MakeOgeTask(7, false).text, exam::MakeOgeTask(7, false).text);
  std::vector<std::string> texts;
  for (std::uint64_t seed = 0; seed < 100; ++seed) texts.push_back(exam::MakeOgeTask(seed, false).text);
  std::sort(texts.begin(), texts.end());
  EXPECT_GT(std::unique(texts.begin(), texts.end()) - texts.begin(), 90);
}

// A second evaluator of the ЕГЭ's expressions, of another method than the language's: the text
// with each variable put as 0 or 1, split at its last operation of the lowest level outside
// brackets (one level goes left to right, so the last one is done last).
bool Split(const std::vector<std::string>& t, std::size_t from, std::size_t to) {
  static const std::vector<std::string> kLevels[] = {{"≡"}, {"→"}, {"∨"}, {"∧"}};
  for (const std::vector<std::string>& level : kLevels) {
    int depth = 0;
    for (std::size_t i = to; i-- > from;) {
      if (t[i] == ")") ++depth;
      if (t[i] == "(") --depth;
      if (depth != 0 || i == from || std::find(level.begin(), level.end(), t[i]) == level.end()) continue;
      const bool a = Split(t, from, i), b = Split(t, i + 1, to);
      if (t[i] == "≡") return a == b;
      if (t[i] == "→") return !a || b;
      if (t[i] == "∨") return a || b;
      return a && b;
    }
  }
  if (t[from] == "¬") return !Split(t, from + 1, to);
  if (t[from] == "(") return Split(t, from + 1, to - 1);
  EXPECT_EQ(to, from + 1);
  return t[from] == "1";
}

bool Substituted(const std::string& expression, const std::vector<std::string>& names, const std::vector<int>& values) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < expression.size();) {
    if (expression[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t n = 1;
    for (const std::string sign : {"¬", "∧", "∨", "→", "≡"}) {
      if (expression.compare(i, sign.size(), sign) == 0) n = sign.size();
    }
    std::string token = expression.substr(i, n);
    const auto name = std::find(names.begin(), names.end(), token);
    if (name != names.end()) token = values[name - names.begin()] ? "1" : "0";
    tokens.push_back(token);
    i += n;
  }
  return Split(tokens, 0, tokens.size());
}

TEST(ExamTasks, TheSecondEvaluatorAgreesWithTheLanguage) {
  for (std::uint64_t seed = 0; seed < 200; ++seed) {
    const exam::EgeTask t = exam::MakeEgeTask(seed);
    const logic::Reading r = logic::Read(t.expression);
    ASSERT_TRUE(r.ok);
    const std::vector<std::string> names(r.expression.variables.begin(), r.expression.variables.end());
    const int n = static_cast<int>(names.size());
    for (int row = 0; row < (1 << n); ++row) {
      std::vector<int> values;
      for (int c = 0; c < n; ++c) values.push_back((row >> (n - 1 - c)) & 1);
      ASSERT_EQ(Substituted(t.expression, names, values), logic::Evaluate(r.expression, row)) << t.expression;
    }
  }
}

// The fragment's rows from row `i` on, each empty cell filled both ways, as distinct rows with
// their F when column c is the variable names[c]; the filled rows so far in `rows`.
bool Fill(const exam::EgeTask& t, const std::vector<std::string>& names, std::size_t i,
          std::vector<std::vector<int>>& rows, long wanted) {
  if (i == t.rows.size()) return !t.complete || static_cast<long>(rows.size()) == wanted;
  const std::vector<int>& cells = t.rows[i];
  const int empty = static_cast<int>(std::count(cells.begin(), cells.end(), -1));
  for (int filling = 0; filling < (1 << empty); ++filling) {
    std::vector<int> row = cells;
    for (int c = 0, e = 0; c < static_cast<int>(row.size()); ++c) {
      if (row[c] < 0) row[c] = (filling >> e++) & 1;
    }
    if (Substituted(t.expression, names, row) != (t.rowF[i] == 1)) continue;
    if (std::find(rows.begin(), rows.end(), row) != rows.end()) continue;
    rows.push_back(row);
    if (Fill(t, names, i + 1, rows, wanted)) return true;
    rows.pop_back();
  }
  return false;
}

TEST(ExamTasks, EgeTasksFitExactlyOneOrderOfTheColumns) {
  int complete = 0, partial = 0, withEmptyCells = 0;
  for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
    const exam::EgeTask t = exam::MakeEgeTask(seed);
    SCOPED_TRACE(t.expression);
    const logic::Reading r = logic::Read(t.expression);
    ASSERT_TRUE(r.ok) << r.error;
    const int n = static_cast<int>(r.expression.variables.size());
    ASSERT_EQ(static_cast<int>(t.answer.size()), n);
    ASSERT_GE(t.rows.size(), 2u);
    ASSERT_EQ(t.rows.size(), t.rowF.size());
    (t.complete ? complete : partial) += 1;
    for (const std::vector<int>& row : t.rows) withEmptyCells += std::count(row.begin(), row.end(), -1) > 0;
    std::vector<std::string> names(r.expression.variables.begin(), r.expression.variables.end());
    // How many rows of the whole table have the fragment's F, by the second evaluator.
    long wanted = 0;
    for (int row = 0; row < (1 << n); ++row) {
      std::vector<int> values;
      for (int c = 0; c < n; ++c) values.push_back((row >> (n - 1 - c)) & 1);
      wanted += Substituted(t.expression, names, values) == t.f;
    }
    // Every order of the variables over the columns.
    std::vector<std::string> fitting;
    std::sort(names.begin(), names.end());
    do {
      std::vector<std::vector<int>> rows;
      if (!Fill(t, names, 0, rows, wanted)) continue;
      std::string order;
      for (const std::string& name : names) order += name;
      fitting.push_back(order);
    } while (std::next_permutation(names.begin(), names.end()));
    ASSERT_EQ(fitting, std::vector<std::string>{t.answer});
  }
  // Both kinds of fragment come, and fragments with empty cells among them.
  EXPECT_GT(complete, 1000);
  EXPECT_GT(partial, 1000);
  EXPECT_GT(withEmptyCells, 1000);
}

}  // namespace
