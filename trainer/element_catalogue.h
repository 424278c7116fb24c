#pragma once
// The element catalogue: the four logic elements in the trainer's order (the first row is
// element 1), each with its name, its rule, the rule in words and what its symbol shows.
// Written once for all who need it: the program evaluates with these rules, and the art
// generator, a host program, draws the pictures and the worksheet from the same rows and
// fills the worksheet's answers by running the same rules. So the header needs no Windows
// header. Its texts are UTF-8 in the source: the program compiles them to Windows-1251, the
// generator keeps them UTF-8.

#include <array>
#include <string_view>

#include "trainer/trainer_state.h"

namespace element_rules {

// OR and NOR test the sum first: with an input not entered it is never positive, so the
// output keeps its last value until both inputs are set.
inline void ApplyOr(TrainerState& s) {
  if (s.inputA + s.inputB > 0) s.output = 1;
  if (s.inputA == 0 && s.inputB == 0) s.output = 0;
}

inline void ApplyAnd(TrainerState& s) {
  if (s.inputA >= 0 && s.inputB >= 0) s.output = (s.inputA == 1 && s.inputB == 1) ? 1 : 0;
}

inline void ApplyNor(TrainerState& s) {
  if (s.inputA + s.inputB > 0) s.output = 0;
  if (s.inputA == 0 && s.inputB == 0) s.output = 1;
}

inline void ApplyNand(TrainerState& s) {
  if (s.inputA >= 0 && s.inputB >= 0) s.output = (s.inputA == 1 && s.inputB == 1) ? 0 : 1;
}

}  // namespace element_rules

// The two families of the symbols: the sign in the box (and the shape of the foreign
// symbol), the same for an element and its inversion.
enum class ElementFamily { kOr, kAnd };

struct ElementRow {
  std::string_view gateName;
  void (*applyRule)(TrainerState& state);
  std::string_view ruleInWords;
  ElementFamily family;
  bool inverted;  // the inversion circle at the output
};

inline constexpr std::array<ElementRow, 4> kElementCatalogue{{
    {"ИЛИ", element_rules::ApplyOr, "Y = 1, если хотя бы на одном входе 1", ElementFamily::kOr,
     false},
    {"И", element_rules::ApplyAnd, "Y = 1, только если на обоих входах 1", ElementFamily::kAnd,
     false},
    {"ИЛИ-НЕ", element_rules::ApplyNor, "Y = 1, только если на обоих входах 0",
     ElementFamily::kOr, true},
    {"И-НЕ", element_rules::ApplyNand, "Y = 0, только если на обоих входах 1",
     ElementFamily::kAnd, true},
}};
static_assert(kElementCatalogue.size() == kLastElement - kFirstElement + 1);

// The output of an element for two entered inputs, by the element's own rule.
inline int ElementOutput(const ElementRow& element, int x1, int x2) {
  TrainerState state{};
  state.inputA = static_cast<InputLevel>(x1);
  state.inputB = static_cast<InputLevel>(x2);
  element.applyRule(state);
  return state.output;
}
