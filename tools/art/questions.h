#pragma once
// The worksheet's questions about an element, and their answers, both computed from the
// element catalogue: the answer key cannot disagree with the program's own rules.

#include <string>

#include "logic/elements.h"

namespace art {

enum class QuestionKind {
  kOutputFor,        // the output for the inputs (x1, x2)
  kInputsGiving,     // the inputs at which the output is `value`
  kRowsWith,         // how many rows of the table give `value`
  kFormula,          // the element's formula
  kOperationName,    // the name of the operation the element performs
  kAgainstPartner,   // its Y column against that of its partner with the other inversion
  kInputsJoined,     // the output when both inputs carry the same signal
};

struct Question {
  QuestionKind kind;
  int x1 = 0;
  int x2 = 0;
  int value = 0;
};

std::string Asked(const logic::Element& e, const Question& q);
std::string Answer(const logic::Element& e, const Question& q);

// "Y = X1 ∨ X2", "Y = ¬(X1 ∧ X2)" and so on, in the notation of every document (¬ ∧ ∨),
// from the element's family and inversion.
std::string FormulaText(const logic::Element& e);

// The same formula in the other notations textbooks use, which a teacher accepts: · and &
// for ∧, + for ∨, the bar over the expression for ¬, and the Pierce arrow or the Sheffer
// stroke for an inverted element.
std::string EquivalentFormulas(const logic::Element& e);

}  // namespace art
