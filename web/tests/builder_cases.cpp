// Prints, as JSON, what the shared rules (logic/expression.h) make of the expressions the
// browser test types into «Конструктор»: its table and normal forms, or the refusal. The page
// must show exactly these.
#include <cstdio>
#include <string>
#include <string_view>

#include "logic/expression.h"

namespace {

const char* const kExpressions[] = {
    "x ∧ y ∨ ¬z",
    "(w → x) ∧ (y ≡ ¬z)",
    "НЕ (A И B) ИЛИ C",
    "x → y → z",
    "x ⊕ y",
    "x ∧ y ∨ z ∧ w ∨ A",
    "x ∧",
    "(x ∨ y",
    "x ∧ q",
};

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main() {
  std::printf("[");
  bool first = true;
  for (const char* text : kExpressions) {
    const logic::Reading r = logic::Read(text);
    std::printf("%s\n{\"expression\": %s", first ? "" : ",", Quoted(text).c_str());
    first = false;
    if (!r.ok) {
      std::printf(", \"error\": %s}", Quoted(r.error).c_str());
      continue;
    }
    const std::vector<bool> f = logic::TruthTable(r.expression);
    std::printf(", \"columns\": [");
    for (std::size_t c = 0; c < r.expression.variables.size(); ++c) {
      std::printf("%s%s", c ? ", " : "", Quoted(r.expression.variables[c]).c_str());
    }
    std::printf("], \"f\": [");
    for (std::size_t row = 0; row < f.size(); ++row) std::printf("%s%d", row ? ", " : "", f[row] ? 1 : 0);
    std::printf("], \"sdnf\": %s, \"sknf\": %s}", Quoted(logic::PerfectForm(r.expression.variables, f, true)).c_str(),
                Quoted(logic::PerfectForm(r.expression.variables, f, false)).c_str());
  }
  std::printf("\n]\n");
  return 0;
}
