#pragma once
// The circuit of an expression (logic/expression.h): the elements that compute it, each fed by
// the expression's variables or by elements listed before it. A chain of ∧ or of ∨ is one
// element with as many inputs; → is drawn as the school builds it, ¬a ∨ b, for no standard
// names an element of its own for it. Header only, no Windows header. UTF-8.

#include <vector>

#include "logic/expression.h"

namespace logic {

enum class GateKind { kNot, kAnd, kOr, kXor, kEquivalent };

struct Wire {
  bool fromGate;
  int index;  // a column of the expression, or an element listed before
};

struct Gate {
  GateKind kind;
  std::vector<Wire> inputs;
};

struct ExpressionCircuit {
  std::vector<Gate> gates;  // the last one gives F; none when F is a variable itself
  Wire output{false, 0};
};

namespace detail {

class CircuitBuilder {
 public:
  explicit CircuitBuilder(const Expression& e) : e_(e) {}

  ExpressionCircuit Build() {
    c_.output = WireOf(static_cast<int>(e_.nodes.size()) - 1);
    return std::move(c_);
  }

 private:
  Wire Add(GateKind kind, std::vector<Wire> inputs) {
    c_.gates.push_back({kind, std::move(inputs)});
    return {true, static_cast<int>(c_.gates.size()) - 1};
  }
  // The operands of a chain of one associative operation, left to right.
  void Gather(int node, Op op, std::vector<Wire>& inputs) {
    const Node& n = e_.nodes[node];
    if (n.op != op) {
      inputs.push_back(WireOf(node));
      return;
    }
    Gather(n.a, op, inputs);
    Gather(n.b, op, inputs);
  }
  Wire WireOf(int node) {
    const Node& n = e_.nodes[node];
    switch (n.op) {
      case Op::kVariable: return {false, n.a};
      case Op::kNot: return Add(GateKind::kNot, {WireOf(n.a)});
      case Op::kAnd:
      case Op::kOr: {
        std::vector<Wire> inputs;
        Gather(node, n.op, inputs);
        return Add(n.op == Op::kAnd ? GateKind::kAnd : GateKind::kOr, std::move(inputs));
      }
      case Op::kXor: {
        const Wire a = WireOf(n.a);
        return Add(GateKind::kXor, {a, WireOf(n.b)});
      }
      case Op::kEquivalent: {
        const Wire a = WireOf(n.a);
        return Add(GateKind::kEquivalent, {a, WireOf(n.b)});
      }
      case Op::kImplies: {
        const Wire notA = Add(GateKind::kNot, {WireOf(n.a)});
        return Add(GateKind::kOr, {notA, WireOf(n.b)});
      }
    }
    return {false, 0};
  }

  const Expression& e_;
  ExpressionCircuit c_;
};

}  // namespace detail

inline ExpressionCircuit CircuitOf(const Expression& e) { return detail::CircuitBuilder(e).Build(); }

// The circuit's output in a row of the table (for the check that drawing and table agree).
inline bool CircuitValue(const ExpressionCircuit& c, int count, int row) {
  std::vector<char> out(c.gates.size());
  const auto value = [&](const Wire& w) {
    return w.fromGate ? out[w.index] != 0 : ValueInRow(row, count, w.index);
  };
  for (std::size_t g = 0; g < c.gates.size(); ++g) {
    const Gate& gate = c.gates[g];
    bool v = value(gate.inputs[0]);
    for (std::size_t i = 1; i < gate.inputs.size(); ++i) {
      const bool next = value(gate.inputs[i]);
      switch (gate.kind) {
        case GateKind::kAnd: v = v && next; break;
        case GateKind::kOr: v = v || next; break;
        case GateKind::kXor: v = v != next; break;
        case GateKind::kEquivalent: v = v == next; break;
        case GateKind::kNot: break;
      }
    }
    out[g] = gate.kind == GateKind::kNot ? !v : v;
  }
  return value(c.output);
}

}  // namespace logic
