#pragma once
// The circuit catalogue: small circuits of two or three elements, written once for all who
// need them — the web edition's «Проверь себя» asks them, the art generator draws them in the
// ГОСТ symbols and the printed «Схемы» sheet and its key read them. Each circuit is its wiring
// only; its expression in every notation and its outputs are derived from the wiring, the
// outputs by the rows of the elements' table (logic/elements.h), so a drawing,
// a text and an answer cannot disagree. No Windows header: host and Emscripten builds both
// include it. Its texts are UTF-8.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "logic/elements.h"

namespace circuits {

// The elements a circuit is made of: the trainer's four, the inverter, and for grade 10 the
// exclusive OR of the Russian standard («=1») and the equivalence.
enum class Gate { kOr, kAnd, kNor, kNand, kNot, kXor, kEquivalence };

inline constexpr bool IsUnary(Gate g) { return g == Gate::kNot; }

// Where an element's input comes from: a circuit input (X1, X2, X3) or the output of an
// element listed earlier in the same circuit.
struct Source {
  bool fromElement;
  int index;  // 0-based: X1 is input 0, the circuit's first element is element 0
};
inline constexpr Source X(int number) { return {false, number - 1}; }
inline constexpr Source E(int number) { return {true, number - 1}; }

struct CircuitElement {
  Gate gate;
  Source a;
  Source b;  // unused for the inverter
};

inline constexpr int kMaxCircuitInputs = 3;
inline constexpr int kMaxCircuitElements = 3;

// The grade of the usual textbook's core, whose circuits a round of «Проверь себя» asks.
inline constexpr int kCoreGrade = 8;

// A circuit: its elements in an order where each reads only inputs and earlier elements; the
// last element's output is the circuit's output Y.
struct Circuit {
  std::string_view id;  // stable: answers and saved progress name circuits by it
  int grade;            // 8: the grade-8 core; 10: also «=1» and the equivalence
  int inputCount;       // 2 or 3
  int elementCount;     // 2 or 3
  std::array<CircuitElement, kMaxCircuitElements> elements;
};

inline constexpr auto kCircuitCatalogue = std::to_array<Circuit>({
    {"not-or", 8, 2, 2, {{{Gate::kNot, X(1), X(1)}, {Gate::kOr, E(1), X(2)}}}},
    {"and-not", 8, 2, 2, {{{Gate::kNot, X(2), X(2)}, {Gate::kAnd, X(1), E(1)}}}},
    {"not-not-and", 8, 2, 3,
     {{{Gate::kNot, X(1), X(1)}, {Gate::kNot, X(2), X(2)}, {Gate::kAnd, E(1), E(2)}}}},
    {"not-not-or", 8, 2, 3,
     {{{Gate::kNot, X(1), X(1)}, {Gate::kNot, X(2), X(2)}, {Gate::kOr, E(1), E(2)}}}},
    {"or-nand-and", 8, 2, 3,
     {{{Gate::kOr, X(1), X(2)}, {Gate::kNand, X(1), X(2)}, {Gate::kAnd, E(1), E(2)}}}},
    {"or-and", 8, 3, 2, {{{Gate::kOr, X(1), X(2)}, {Gate::kAnd, E(1), X(3)}}}},
    {"and-or", 8, 3, 2, {{{Gate::kAnd, X(1), X(2)}, {Gate::kOr, E(1), X(3)}}}},
    {"nand-or", 8, 3, 2, {{{Gate::kNand, X(1), X(2)}, {Gate::kOr, E(1), X(3)}}}},
    {"nor-and", 8, 3, 2, {{{Gate::kNor, X(1), X(2)}, {Gate::kAnd, E(1), X(3)}}}},
    {"and-nor", 8, 3, 2, {{{Gate::kAnd, X(2), X(3)}, {Gate::kNor, X(1), E(1)}}}},
    {"or-not-and", 8, 3, 3,
     {{{Gate::kOr, X(1), X(2)}, {Gate::kNot, X(3), X(3)}, {Gate::kAnd, E(1), E(2)}}}},
    {"and-not-or", 8, 3, 3,
     {{{Gate::kAnd, X(1), X(2)}, {Gate::kNot, X(3), X(3)}, {Gate::kOr, E(1), E(2)}}}},
    {"xor-not", 10, 2, 2, {{{Gate::kXor, X(1), X(2)}, {Gate::kNot, E(1), E(1)}}}},
    {"nand-nand-nand", 10, 2, 3,
     {{{Gate::kNand, X(1), X(1)}, {Gate::kNand, X(2), X(2)}, {Gate::kNand, E(1), E(2)}}}},
    {"xor-and", 10, 3, 2, {{{Gate::kXor, X(1), X(2)}, {Gate::kAnd, E(1), X(3)}}}},
    {"equivalence-or", 10, 3, 2, {{{Gate::kEquivalence, X(1), X(2)}, {Gate::kOr, E(1), X(3)}}}},
});

// The circuits the printed sheets print («Схемы» in both variants of the worksheet, and
// «Универсальность И-НЕ»). A round of «Проверь себя» asks none of them: a pupil who did the
// sheet has not seen the round's answers, nor the other way round.
inline constexpr std::array<std::string_view, 7> kSheetCircuits{
    "and-or", "not-or", "nor-and", "or-and", "and-not", "nand-or", "nand-nand-nand"};
inline constexpr bool OnSheet(std::string_view id) {
  for (std::string_view sheet : kSheetCircuits) {
    if (sheet == id) return true;
  }
  return false;
}

// ---- The outputs, by the elements' table ----

// The element's row in the table of the page and the documents; none for the inverter and
// the equivalence, which the table does not hold.
inline const logic::Element* ElementOf(Gate gate) {
  switch (gate) {
    case Gate::kOr: return logic::FindElement("or");
    case Gate::kAnd: return logic::FindElement("and");
    case Gate::kNor: return logic::FindElement("nor");
    case Gate::kNand: return logic::FindElement("nand");
    case Gate::kXor: return logic::FindElement("xor");
    case Gate::kNot:
    case Gate::kEquivalence: return nullptr;
  }
  return nullptr;
}

// The output of one element: a row of the table answers by its truth table; the others are
// built from rows as a circuit would build them: the inverter is a NOR whose inputs are
// joined, the equivalence is "both or neither" (AND and NOR into OR).
inline int GateOutput(Gate gate, int a, int b) {
  if (const logic::Element* row = ElementOf(gate)) return logic::Output(*row, a, b);
  if (gate == Gate::kNot) return GateOutput(Gate::kNor, a, a);
  return GateOutput(Gate::kOr, GateOutput(Gate::kAnd, a, b), GateOutput(Gate::kNor, a, b));
}

// Every element's output for the inputs given (X1 first); the last is the circuit's Y.
struct CircuitValues {
  std::array<int, kMaxCircuitElements> outputs{};
  int y = 0;
};

inline int SourceValue(const Source& s, const std::array<int, kMaxCircuitInputs>& inputs,
                       const std::array<int, kMaxCircuitElements>& outputs) {
  return s.fromElement ? outputs[s.index] : inputs[s.index];
}

inline CircuitValues Evaluate(const Circuit& c, const std::array<int, kMaxCircuitInputs>& inputs) {
  CircuitValues v;
  for (int i = 0; i < c.elementCount; ++i) {
    const CircuitElement& e = c.elements[i];
    const int a = SourceValue(e.a, inputs, v.outputs);
    const int b = IsUnary(e.gate) ? a : SourceValue(e.b, inputs, v.outputs);
    v.outputs[i] = GateOutput(e.gate, a, b);
  }
  v.y = v.outputs[c.elementCount - 1];
  return v;
}

// The inputs of a row of the circuit's truth table, rows in the usual order (X1 the highest
// bit): row 0 is all zeros.
inline std::array<int, kMaxCircuitInputs> RowInputs(const Circuit& c, int row) {
  std::array<int, kMaxCircuitInputs> inputs{};
  for (int i = 0; i < c.inputCount; ++i) inputs[i] = (row >> (c.inputCount - 1 - i)) & 1;
  return inputs;
}

inline int RowCount(const Circuit& c) { return 1 << c.inputCount; }

// The circuit's truth table as bits: bit r is Y on row r. Two circuits of the same inputs
// compute the same function exactly when these agree.
inline unsigned TruthBits(const Circuit& c) {
  unsigned bits = 0;
  for (int row = 0; row < RowCount(c); ++row) {
    if (Evaluate(c, RowInputs(c, row)).y) bits |= 1u << row;
  }
  return bits;
}

inline const Circuit* FindCircuit(std::string_view id) {
  for (const Circuit& c : kCircuitCatalogue) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

// ---- The expressions ----

// The notations a teacher must accept. The school notation (the textbook's): ¬ ∧ ∨. The same
// with & for AND. The algebraic one: · and +, negation as a bar over what it negates (a
// combining overline after every character). Grade 10 writes ⊕ and ≡ in all three.
enum class Notation { kSchool, kAmpersand, kAlgebra };
inline constexpr std::array<Notation, 3> kNotations{Notation::kSchool, Notation::kAmpersand,
                                                     Notation::kAlgebra};

namespace detail {

inline constexpr std::string_view kOverline = "\u0305";

// The binding strength of what an expression's top is: the negation binds closest, then AND,
// then OR; the exclusive OR and the equivalence bind loosest and are never chained.
inline int Binding(Gate g) {
  switch (g) {
    case Gate::kNot:
    case Gate::kNor:
    case Gate::kNand: return 4;  // written as a negation
    case Gate::kAnd: return 3;
    case Gate::kOr: return 2;
    case Gate::kXor:
    case Gate::kEquivalence: return 1;
  }
  return 0;
}

inline std::string_view Operator(Gate g, Notation n) {
  switch (g) {
    case Gate::kAnd:
    case Gate::kNand:
      return n == Notation::kSchool ? " ∧ " : n == Notation::kAmpersand ? " & " : " · ";
    case Gate::kOr:
    case Gate::kNor: return n == Notation::kAlgebra ? " + " : " ∨ ";
    case Gate::kXor: return " ⊕ ";
    case Gate::kEquivalence: return " ≡ ";
    case Gate::kNot: return "";
  }
  return "";
}

inline std::string Overlined(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    // One UTF-8 character, then the bar over it; spaces are left out under a bar.
    std::size_t len = 1;
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    // A bar already there (a negation inside) is kept, and the new one goes after it.
    const std::string_view character = text.substr(i, len);
    if (character == kOverline) {
      out.insert(out.size() - kOverline.size(), kOverline);
    } else if (character != " ") {
      out += character;
      out += kOverline;
    }
    i += len;
  }
  return out;
}

struct Written {
  std::string text;
  int binding;  // 5: a variable
};

inline Written Write(const Circuit& c, const Source& s, Notation n);

// An operand of a binary operation, in parentheses when it binds looser than the operation,
// or is another operation of the loosest kind.
inline std::string Operand(const Written& w, int binding, Gate parent, Gate child, bool childBinary) {
  const bool sameChain = childBinary && child == parent && (parent == Gate::kAnd || parent == Gate::kOr);
  const bool paren = w.binding < binding || (w.binding == binding && !sameChain && binding != 4);
  return paren ? "(" + w.text + ")" : w.text;
}

inline Written Negated(const Written& inner, Notation n) {
  if (n == Notation::kAlgebra) return {Overlined(inner.text), 4};
  if (inner.binding >= 4) return {"¬" + inner.text, 4};
  return {"¬(" + inner.text + ")", 4};
}

inline Written WriteElement(const Circuit& c, int index, Notation n) {
  const CircuitElement& e = c.elements[index];
  const Written a = Write(c, e.a, n);
  if (IsUnary(e.gate)) return Negated(a, n);
  const Written b = Write(c, e.b, n);
  const bool negated = e.gate == Gate::kNor || e.gate == Gate::kNand;
  const Gate plain = e.gate == Gate::kNor ? Gate::kOr : e.gate == Gate::kNand ? Gate::kAnd : e.gate;
  const int binding = Binding(plain);
  auto childGate = [&](const Source& s) { return s.fromElement ? c.elements[s.index].gate : Gate::kNot; };
  auto childBinary = [&](const Source& s) { return s.fromElement && !IsUnary(c.elements[s.index].gate); };
  const Written inner{Operand(a, binding, plain, childGate(e.a), childBinary(e.a)) +
                          std::string(Operator(e.gate, n)) +
                          Operand(b, binding, plain, childGate(e.b), childBinary(e.b)),
                      binding};
  return negated ? Negated(inner, n) : inner;
}

inline Written Write(const Circuit& c, const Source& s, Notation n) {
  if (!s.fromElement) return {"X" + std::to_string(s.index + 1), 5};
  return WriteElement(c, s.index, n);
}

}  // namespace detail

// The circuit's expression Y = … in a notation, without the "Y = ".
inline std::string Expression(const Circuit& c, Notation n = Notation::kSchool) {
  return detail::WriteElement(c, c.elementCount - 1, n).text;
}

}  // namespace circuits
