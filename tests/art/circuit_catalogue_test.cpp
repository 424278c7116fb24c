// The circuit catalogue: its outputs, computed through the element catalogue's rules, agree
// with truth functions written here independently in C++'s own operators; its wiring is
// sound; and every expression it writes, read back by a parser of the school notation
// written here, computes the circuit's own table.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "logic/circuit_catalogue.h"

namespace {

using circuits::Circuit;
using circuits::kCircuitCatalogue;
using Truth = std::function<bool(bool, bool, bool)>;

// What each circuit computes, written from its picture by hand.
const std::map<std::string, Truth>& IndependentTruth() {
  static const std::map<std::string, Truth> table{
      {"not-or", [](bool a, bool b, bool) { return !a || b; }},
      {"and-not", [](bool a, bool b, bool) { return a && !b; }},
      {"not-not-and", [](bool a, bool b, bool) { return !a && !b; }},
      {"not-not-or", [](bool a, bool b, bool) { return !a || !b; }},
      {"or-nand-and", [](bool a, bool b, bool) { return a != b; }},
      {"or-and", [](bool a, bool b, bool c) { return (a || b) && c; }},
      {"and-or", [](bool a, bool b, bool c) { return (a && b) || c; }},
      {"nand-or", [](bool a, bool b, bool c) { return !(a && b) || c; }},
      {"nor-and", [](bool a, bool b, bool c) { return !(a || b) && c; }},
      {"and-nor", [](bool a, bool b, bool c) { return !(a || (b && c)); }},
      {"or-not-and", [](bool a, bool b, bool c) { return (a || b) && !c; }},
      {"and-not-or", [](bool a, bool b, bool c) { return (a && b) || !c; }},
      {"xor-not", [](bool a, bool b, bool) { return a == b; }},
      {"nand-nand-nand", [](bool a, bool b, bool) { return a || b; }},
      {"xor-and", [](bool a, bool b, bool c) { return (a != b) && c; }},
      {"equivalence-or", [](bool a, bool b, bool c) { return (a == b) || c; }},
  };
  return table;
}

TEST(CircuitCatalogue, EveryOutputAgreesWithAnIndependentTruthFunction) {
  ASSERT_EQ(IndependentTruth().size(), kCircuitCatalogue.size());
  for (const Circuit& c : kCircuitCatalogue) {
    SCOPED_TRACE(std::string(c.id));
    const auto found = IndependentTruth().find(std::string(c.id));
    ASSERT_NE(found, IndependentTruth().end());
    for (int row = 0; row < circuits::RowCount(c); ++row) {
      const auto in = circuits::RowInputs(c, row);
      EXPECT_EQ(circuits::Evaluate(c, in).y, found->second(in[0], in[1], in[2]) ? 1 : 0)
          << "X1=" << in[0] << " X2=" << in[1] << " X3=" << in[2];
    }
  }
}

// The gates built from the trainer's rules, against the operators, on all four pairs.
TEST(CircuitCatalogue, EachGateAnswersAsItsOperator) {
  using circuits::Gate;
  const std::map<Gate, std::function<bool(bool, bool)>> ops{
      {Gate::kOr, [](bool a, bool b) { return a || b; }},
      {Gate::kAnd, [](bool a, bool b) { return a && b; }},
      {Gate::kNor, [](bool a, bool b) { return !(a || b); }},
      {Gate::kNand, [](bool a, bool b) { return !(a && b); }},
      {Gate::kNot, [](bool a, bool) { return !a; }},
      {Gate::kXor, [](bool a, bool b) { return a != b; }},
      {Gate::kEquivalence, [](bool a, bool b) { return a == b; }},
  };
  for (const auto& [gate, op] : ops) {
    for (int pair = 0; pair < 4; ++pair) {
      const int a = pair >> 1;
      const int b = circuits::IsUnary(gate) ? a : pair & 1;
      EXPECT_EQ(circuits::GateOutput(gate, a, b), op(a, b) ? 1 : 0)
          << "gate " << static_cast<int>(gate) << " a=" << a << " b=" << b;
    }
  }
}

// Each element reads only inputs the circuit has and elements before it; every input and
// every element but the last feeds something; ids are unique; of two circuits on the same
// inputs, none computes the other's function, so four expressions offered for one circuit
// can be four different answers.
TEST(CircuitCatalogue, WiringIsSoundAndFunctionsDistinct) {
  std::set<std::string> ids;
  std::map<std::pair<int, unsigned>, std::string> functions;
  for (const Circuit& c : kCircuitCatalogue) {
    SCOPED_TRACE(std::string(c.id));
    EXPECT_TRUE(ids.insert(std::string(c.id)).second);
    EXPECT_TRUE(c.grade == 8 || c.grade == 10);
    EXPECT_TRUE(c.inputCount == 2 || c.inputCount == 3);
    EXPECT_TRUE(c.elementCount == 2 || c.elementCount == 3);
    std::set<std::pair<bool, int>> used;
    for (int i = 0; i < c.elementCount; ++i) {
      const circuits::CircuitElement& e = c.elements[i];
      const bool grade10 = e.gate == circuits::Gate::kXor || e.gate == circuits::Gate::kEquivalence;
      EXPECT_TRUE(!grade10 || c.grade == 10);
      for (const circuits::Source& s : {e.a, e.b}) {
        EXPECT_GE(s.index, 0);
        EXPECT_LT(s.index, s.fromElement ? i : c.inputCount);
        used.insert({s.fromElement, s.index});
      }
    }
    for (int x = 0; x < c.inputCount; ++x) EXPECT_TRUE(used.count({false, x})) << "X" << x + 1;
    for (int i = 0; i + 1 < c.elementCount; ++i) EXPECT_TRUE(used.count({true, i})) << i;
    const auto [other, fresh] =
        functions.insert({{c.inputCount, circuits::TruthBits(c)}, std::string(c.id)});
    EXPECT_TRUE(fresh) << "same function as " << other->second;
  }
}

// A reader of the school notation (¬ ∧ ∨, & for AND, ⊕ ≡), as a pupil reads it: the negation
// first, then AND, then OR, then ⊕ and ≡.
class Reader {
 public:
  Reader(const std::string& text, const std::array<int, 3>& x) : s_(text), x_(x) {}
  int Read() {
    const int v = Loosest();
    Skip();
    if (pos_ != s_.size()) ok_ = false;
    return v;
  }
  bool ok() const { return ok_; }

 private:
  void Skip() { while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_; }
  bool Take(const std::string& token) {
    Skip();
    if (s_.compare(pos_, token.size(), token) != 0) return false;
    pos_ += token.size();
    return true;
  }
  int Loosest() {
    int v = Or();
    for (;;) {
      if (Take("⊕")) v = v != Or();
      else if (Take("≡")) v = v == Or();
      else return v;
    }
  }
  int Or() {
    int v = And();
    while (Take("∨")) v = And() | v;
    return v;
  }
  int And() {
    int v = Not();
    while (Take("∧") || Take("&")) v = Not() & v;
    return v;
  }
  int Not() {
    if (Take("¬")) return !Not();
    if (Take("(")) {
      const int v = Loosest();
      if (!Take(")")) ok_ = false;
      return v;
    }
    if (Take("X") && pos_ < s_.size() && s_[pos_] >= '1' && s_[pos_] <= '3') return x_[s_[pos_++] - '1'];
    ok_ = false;
    pos_ = s_.size();
    return 0;
  }
  std::string s_;
  std::array<int, 3> x_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

TEST(CircuitCatalogue, ExpressionsReadBackAsTheCircuitsTable) {
  for (const Circuit& c : kCircuitCatalogue) {
    for (circuits::Notation n : {circuits::Notation::kSchool, circuits::Notation::kAmpersand}) {
      const std::string text = circuits::Expression(c, n);
      SCOPED_TRACE(std::string(c.id) + ": " + text);
      for (int row = 0; row < circuits::RowCount(c); ++row) {
        const auto in = circuits::RowInputs(c, row);
        Reader reader(text, in);
        EXPECT_EQ(reader.Read(), circuits::Evaluate(c, in).y) << "row " << row;
        EXPECT_TRUE(reader.ok());
      }
    }
  }
}

// The texts as a teacher writes them: no parenthesis the order of operations does not need
// beyond those around ⊕ and ≡, the bar over all it negates.
TEST(CircuitCatalogue, ExpressionsAreWrittenAsATeacherWritesThem) {
  struct Case {
    const char* id;
    circuits::Notation notation;
    const char* text;
  };
  const Case cases[] = {
      {"not-or", circuits::Notation::kSchool, "¬X1 ∨ X2"},
      {"not-not-and", circuits::Notation::kAmpersand, "¬X1 & ¬X2"},
      {"and-or", circuits::Notation::kSchool, "X1 ∧ X2 ∨ X3"},
      {"or-and", circuits::Notation::kAlgebra, "(X1 + X2) · X3"},
      {"nand-or", circuits::Notation::kSchool, "¬(X1 ∧ X2) ∨ X3"},
      {"nand-or", circuits::Notation::kAlgebra, "X\u03051\u0305·\u0305X\u03052\u0305 + X3"},
      {"and-nor", circuits::Notation::kSchool, "¬(X1 ∨ X2 ∧ X3)"},
      {"xor-not", circuits::Notation::kSchool, "¬(X1 ⊕ X2)"},
      {"equivalence-or", circuits::Notation::kSchool, "(X1 ≡ X2) ∨ X3"},
  };
  for (const Case& k : cases) {
    const Circuit* c = circuits::FindCircuit(k.id);
    ASSERT_NE(c, nullptr) << k.id;
    EXPECT_EQ(circuits::Expression(*c, k.notation), k.text) << k.id;
  }
}

}  // namespace
