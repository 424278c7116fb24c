// «Конструктор» of the teacher's page: the expression language (logic/expression.h) and the
// circuit of an expression behind exported functions, in a module of its own that only the
// teacher's page carries. The expression comes in through tervix_logic_buffer() as UTF-8;
// texts go out in the module's memory as UTF-8 ending in a zero byte, each valid until the next
// text is asked for.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "logic/expression.h"
#include "logic/expression_circuit.h"

namespace {

constexpr int kBufferSize = 2048;
char buffer[kBufferSize];
logic::Expression expression;
std::vector<bool> table;
logic::ExpressionCircuit circuit;
std::string text;

const char* Give(std::string value) {
  text = std::move(value);
  return text.c_str();
}

const logic::Gate* GateAt(int g) {
  return g >= 0 && g < static_cast<int>(circuit.gates.size()) ? &circuit.gates[g] : nullptr;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* tervix_logic_buffer() { return buffer; }
EMSCRIPTEN_KEEPALIVE int tervix_logic_buffer_size() { return kBufferSize; }

// Reads the `length` bytes in the buffer: the message of the refusal, or "" when read; then
// the table, the forms and the circuit are those of the new expression.
EMSCRIPTEN_KEEPALIVE const char* tervix_logic_read(int length) {
  if (length < 0 || length > kBufferSize) length = 0;
  logic::Reading r = logic::Read(std::string_view(buffer, length));
  if (!r.ok) return Give(r.error);
  expression = std::move(r.expression);
  table = logic::TruthTable(expression);
  circuit = logic::CircuitOf(expression);
  return Give("");
}

EMSCRIPTEN_KEEPALIVE int tervix_logic_variable_count() { return static_cast<int>(expression.variables.size()); }
EMSCRIPTEN_KEEPALIVE const char* tervix_logic_variable(int column) {
  return Give(column >= 0 && column < tervix_logic_variable_count() ? std::string(expression.variables[column]) : "");
}
EMSCRIPTEN_KEEPALIVE int tervix_logic_value(int row) {
  return row >= 0 && row < static_cast<int>(table.size()) && table[row];
}
EMSCRIPTEN_KEEPALIVE const char* tervix_logic_sdnf() { return Give(logic::PerfectForm(expression.variables, table, true)); }
EMSCRIPTEN_KEEPALIVE const char* tervix_logic_sknf() { return Give(logic::PerfectForm(expression.variables, table, false)); }

// The circuit: its elements in order (kind as logic::GateKind: 0 НЕ, 1 И, 2 ИЛИ, 3 исключающее
// ИЛИ, 4 эквивалентность), each input a column (≥ 0) or an element (-1 - its number).
EMSCRIPTEN_KEEPALIVE int tervix_logic_gate_count() { return static_cast<int>(circuit.gates.size()); }
EMSCRIPTEN_KEEPALIVE int tervix_logic_gate_kind(int g) { return GateAt(g) ? static_cast<int>(GateAt(g)->kind) : -1; }
EMSCRIPTEN_KEEPALIVE int tervix_logic_gate_input_count(int g) {
  return GateAt(g) ? static_cast<int>(GateAt(g)->inputs.size()) : 0;
}
EMSCRIPTEN_KEEPALIVE int tervix_logic_gate_input(int g, int i) {
  if (!GateAt(g) || i < 0 || i >= tervix_logic_gate_input_count(g)) return 0;
  const logic::Wire& w = GateAt(g)->inputs[i];
  return w.fromGate ? -1 - w.index : w.index;
}
EMSCRIPTEN_KEEPALIVE int tervix_logic_output() { return circuit.output.fromGate ? -1 - circuit.output.index : circuit.output.index; }

// The reverse way: the СДНФ of a table filled in by hand, `count` variables (2 to 4) of the
// school's names, F of row r in bit r of `ones`.
static const char* FormOfTable(int count, std::uint32_t ones, bool disjunctive) {
  const std::vector<std::string_view> columns = logic::HandTableColumns(count);
  if (columns.empty()) return Give("");
  std::vector<bool> f(std::size_t{1} << count);
  for (std::size_t r = 0; r < f.size(); ++r) f[r] = (ones >> r) & 1;
  return Give(logic::PerfectForm(columns, f, disjunctive));
}
EMSCRIPTEN_KEEPALIVE const char* tervix_logic_sdnf_of_table(int count, std::uint32_t ones) {
  return FormOfTable(count, ones, true);
}
EMSCRIPTEN_KEEPALIVE const char* tervix_logic_sknf_of_table(int count, std::uint32_t ones) {
  return FormOfTable(count, ones, false);
}
EMSCRIPTEN_KEEPALIVE const char* tervix_logic_hand_variable(int count, int column) {
  const std::vector<std::string_view> columns = logic::HandTableColumns(count);
  return Give(column >= 0 && column < static_cast<int>(columns.size()) ? std::string(columns[column]) : "");
}

}  // extern "C"
