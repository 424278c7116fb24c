// The expression language (logic/expression.h) against tables worked out here a second way: each
// expression is also written by hand fully bracketed, in prefix form, and a tiny evaluator of
// that form gives the truth table by brute force. The circuit of each expression and its normal
// forms, read back, must give the same table.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "logic/expression.h"
#include "logic/expression_circuit.h"

namespace {

// The prefix form: "imp and x y z" is (x ∧ y) → z.
bool Prefix(std::istringstream& in, const std::map<std::string, bool>& values) {
  std::string word;
  in >> word;
  if (word == "not") return !Prefix(in, values);
  if (word == "and" || word == "or" || word == "xor" || word == "imp" || word == "eq") {
    const bool a = Prefix(in, values);
    const bool b = Prefix(in, values);
    if (word == "and") return a && b;
    if (word == "or") return a || b;
    if (word == "xor") return a != b;
    if (word == "imp") return !a || b;
    return a == b;
  }
  EXPECT_TRUE(values.count(word)) << "the prefix form names " << word;
  return values.at(word);
}

// F of every row, the columns' first variable the highest bit.
std::vector<bool> BruteForce(const std::string& prefix, const std::vector<std::string>& columns) {
  std::vector<bool> f;
  const int n = static_cast<int>(columns.size());
  for (int row = 0; row < (1 << n); ++row) {
    std::map<std::string, bool> values;
    for (int c = 0; c < n; ++c) values[columns[c]] = (row >> (n - 1 - c)) & 1;
    std::istringstream in(prefix);
    f.push_back(Prefix(in, values));
  }
  return f;
}

struct Case {
  const char* text;
  const char* prefix;
  std::vector<std::string> columns;
};

const Case kCases[] = {
    {"x ∧ y ∨ z", "or and x y z", {"x", "y", "z"}},
    {"¬x ∨ y", "or not x y", {"x", "y"}},
    {"x → y → z", "imp imp x y z", {"x", "y", "z"}},
    {"x ∨ y → z ≡ w", "eq imp or x y z w", {"w", "x", "y", "z"}},
    {"x ≡ y → z", "eq x imp y z", {"x", "y", "z"}},
    {"НЕ (x И y) ИЛИ z", "or not and x y z", {"x", "y", "z"}},
    {"не x и y или z", "or and not x y z", {"x", "y", "z"}},
    {"not x & y | z", "or and not x y z", {"x", "y", "z"}},
    {"x · y + ¬z", "or and x y not z", {"x", "y", "z"}},
    {"x ⊕ y ∧ z", "xor x and y z", {"x", "y", "z"}},
    {"x ∨ y ⊕ z", "xor or x y z", {"x", "y", "z"}},
    {"x XOR y ≡ x", "eq xor x y x", {"x", "y"}},
    {"X1 ⇒ X2 ↔ X3", "eq imp X1 X2 X3", {"X1", "X2", "X3"}},
    {"A = B", "eq A B", {"A", "B"}},
    {"C ∧ A ∨ B", "or and C A B", {"A", "B", "C"}},
    {"¬¬x", "not not x", {"x"}},
    {"((x))", "x", {"x"}},
    {"x -> y", "imp x y", {"x", "y"}},
    {"НЕx∧y", "and not x y", {"x", "y"}},
    {"(w → x) ∧ (y ≡ ¬z)", "and imp w x eq y not z", {"w", "x", "y", "z"}},
    {"¬(x ∧ ¬y) ∨ (z → w) ∧ x ⊕ y", "xor or not and x not y and imp z w x y", {"w", "x", "y", "z"}},
    {"x ∧ y ∧ z ∧ w ∨ ¬x ∧ ¬y", "or and and and x y z w and not x not y", {"w", "x", "y", "z"}},
    {"x ∧ y ∨ z ∧ w → A ≡ B", "eq imp or and x y and z w A B", {"A", "B", "w", "x", "y", "z"}},
};

TEST(Expression, GivesTheTableOfItsHandWrittenPrefixForm) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const logic::Reading r = logic::Read(c.text);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(std::vector<std::string>(r.expression.variables.begin(), r.expression.variables.end()), c.columns);
    EXPECT_EQ(logic::TruthTable(r.expression), BruteForce(c.prefix, c.columns));
  }
}

TEST(Expression, CircuitGivesTheSameTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const logic::Reading r = logic::Read(c.text);
    ASSERT_TRUE(r.ok) << r.error;
    const logic::ExpressionCircuit circuit = logic::CircuitOf(r.expression);
    const std::vector<bool> f = BruteForce(c.prefix, c.columns);
    const int n = static_cast<int>(c.columns.size());
    for (int row = 0; row < (1 << n); ++row) EXPECT_EQ(logic::CircuitValue(circuit, n, row), f[row]) << row;
    for (const logic::Gate& g : circuit.gates) {
      EXPECT_EQ(g.inputs.size() == 1, g.kind == logic::GateKind::kNot);
    }
  }
}

// Each normal form, read back as an expression, has the table it was made from.
TEST(Expression, NormalFormsReadBackToTheirTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const logic::Reading r = logic::Read(c.text);
    ASSERT_TRUE(r.ok) << r.error;
    const std::vector<bool> f = logic::TruthTable(r.expression);
    for (bool disjunctive : {true, false}) {
      const std::string form = logic::PerfectForm(r.expression.variables, f, disjunctive);
      SCOPED_TRACE(form);
      const logic::Reading back = logic::Read(form);
      // A constant has no form of that kind; every other form uses every column.
      if (std::find(f.begin(), f.end(), disjunctive) == f.end()) {
        EXPECT_FALSE(back.ok);
        continue;
      }
      ASSERT_TRUE(back.ok) << back.error;
      ASSERT_EQ(back.expression.variables, r.expression.variables);
      EXPECT_EQ(logic::TruthTable(back.expression), f);
    }
  }
}

TEST(Expression, NormalFormsAreWrittenRowByRow) {
  const logic::Reading r = logic::Read("x ⊕ y");
  ASSERT_TRUE(r.ok);
  const std::vector<bool> f = logic::TruthTable(r.expression);
  EXPECT_EQ(logic::PerfectForm(r.expression.variables, f, true), "(¬x ∧ y) ∨ (x ∧ ¬y)");
  EXPECT_EQ(logic::PerfectForm(r.expression.variables, f, false), "(x ∨ y) ∧ (¬x ∨ ¬y)");
  const std::vector<bool> one = {false, false, false, true};
  EXPECT_EQ(logic::PerfectForm(r.expression.variables, one, true), "x ∧ y");
  EXPECT_EQ(logic::PerfectForm(r.expression.variables, {true, true, true, true}, false), "нет: F всегда 1");
  EXPECT_EQ(logic::PerfectForm(r.expression.variables, {false, false, false, false}, true), "нет: F всегда 0");
}

struct Refused {
  std::string text;
  std::string message;
};

TEST(Expression, RefusesWhatItCannotReadNamingWhereAndWhat) {
  const std::string e = "Ошибка в выражении: ";
  const Refused kRefused[] = {
      {"x ∧", e + "после «x ∧» ожидалась переменная или скобка"},
      {"x ∧ ", e + "после «x ∧» ожидалась переменная или скобка"},
      {"", e + "выражение пусто"},
      {"   ", e + "выражение пусто"},
      {"∧ x", e + "в начале ожидалась переменная или скобка"},
      {"()", e + "после «(» ожидалась переменная или скобка"},
      {"(x ∨ y", e + "после «(x ∨ y» ожидалась закрывающая скобка"},
      {"x ∨ y)", e + "после «x ∨ y» стоит лишняя закрывающая скобка"},
      {"x y", e + "после «x» ожидался знак операции"},
      {"x ¬ y", e + "после «x» ожидался знак операции"},
      {"(x y)", e + "после «(x» ожидался знак операции или закрывающая скобка"},
      {"x → → y", e + "после «x →» ожидалась переменная или скобка"},
      {"x ∧ q", e + "после «x ∧» стоит неизвестное слово «q»; переменные: x, y, z, w, X1, X2, X3, A, B, C"},
      {"x1 ∨ y", e + "в начале стоит неизвестное слово «x1»; переменные: x, y, z, w, X1, X2, X3, A, B, C"},
      {"x ∧ ИЛИx", e + "после «x ∧» ожидалась переменная или скобка"},
      {"x # y", e + "после «x» стоит непонятный знак «#»"},
      {"x ∧ \xff", e + "после «x ∧» стоит текст не в кодировке UTF-8"},
      {"x ∧ \xd0", e + "после «x ∧» стоит текст не в кодировке UTF-8"},
      {std::string(101, '(') + "x" + std::string(101, ')'), e + "после «" + std::string(100, '(') + "» открыто слишком много скобок"},
  };
  for (const Refused& c : kRefused) {
    SCOPED_TRACE(c.text);
    const logic::Reading r = logic::Read(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, c.message);
    // Nothing of a refused expression is kept to be evaluated.
    EXPECT_TRUE(r.expression.nodes.empty());
    EXPECT_TRUE(r.expression.variables.empty());
  }
  // A hundred brackets deep is still read.
  EXPECT_TRUE(logic::Read(std::string(100, '(') + "x" + std::string(100, ')')).ok);
}

TEST(Expression, HandTablesTakeTheSchoolsVariables) {
  const std::vector<std::vector<std::string_view>> expected = {{"x", "y"}, {"x", "y", "z"}, {"w", "x", "y", "z"}};
  for (int n = 2; n <= 4; ++n) EXPECT_EQ(logic::HandTableColumns(n), expected[n - 2]);
  EXPECT_TRUE(logic::HandTableColumns(5).empty());
}

}  // namespace
