// The exam's task generators (logic/exam_tasks.h) over 10,000 seeds, each task checked from its
// printed text by means of its own: the ОГЭ's statement read back from the words and solved by
// enumeration here, the ЕГЭ's expression read by the expression language (logic/expression.h,
// itself tested against hand-written forms) and every order of the columns tried here.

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

TEST(ExamTasks, OgeTasksAreTheSameForASeedAndVary) {
  EXPECT_EQ(exam::MakeOgeTask(7, false).text, exam::MakeOgeTask(7, false).text);
  std::vector<std::string> texts;
  for (std::uint64_t seed = 0; seed < 100; ++seed) texts.push_back(exam::MakeOgeTask(seed, false).text);
  std::sort(texts.begin(), texts.end());
  EXPECT_GT(std::unique(texts.begin(), texts.end()) - texts.begin(), 90);
}

TEST(ExamTasks, EgeTasksFitExactlyOneOrderOfTheColumns) {
  for (std::uint64_t seed = 0; seed < kSeeds; ++seed) {
    const exam::EgeTask t = exam::MakeEgeTask(seed);
    SCOPED_TRACE(t.expression);
    const logic::Reading r = logic::Read(t.expression);
    ASSERT_TRUE(r.ok) << r.error;
    const int n = static_cast<int>(r.expression.variables.size());
    ASSERT_EQ(static_cast<int>(t.answer.size()), n);
    ASSERT_GE(t.rows.size(), 2u);
    // Every order of the variables over the columns, tried here row by row.
    std::vector<std::string> names(r.expression.variables.begin(), r.expression.variables.end());
    std::vector<std::string> fitting;
    std::sort(names.begin(), names.end());
    do {
      std::vector<int> matched;
      bool fits = true;
      for (const std::vector<int>& row : t.rows) {
        // The row of the table whose variables have the values the columns say.
        int number = 0;
        for (int c = 0; c < n; ++c) {
          const int column = static_cast<int>(std::find(r.expression.variables.begin(), r.expression.variables.end(), names[c]) -
                                              r.expression.variables.begin());
          number |= row[c] << (n - 1 - column);
        }
        fits = fits && logic::Evaluate(r.expression, number) == t.f;
        matched.push_back(number);
      }
      std::sort(matched.begin(), matched.end());
      const std::vector<bool> table = logic::TruthTable(r.expression);
      fits = fits && std::unique(matched.begin(), matched.end()) == matched.end() &&
             static_cast<long>(matched.size()) == std::count(table.begin(), table.end(), t.f);
      if (fits) {
        std::string order;
        for (const std::string& name : names) order += name;
        fitting.push_back(order);
      }
    } while (std::next_permutation(names.begin(), names.end()));
    ASSERT_EQ(fitting, std::vector<std::string>{t.answer});
  }
}

}  // namespace
