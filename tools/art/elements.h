#pragma once
// The elements as the art reads them: the shared table of the page and the documents
// (logic/elements.h), whose first rows are the program's four; a picture file's number is
// the element's row, counted from the trainer's first element number.

#include "logic/elements.h"
#include "trainer/trainer_state.h"

namespace art {

inline int ElementNumber(const logic::Element& e) {
  return static_cast<int>(&e - logic::kElements.data()) + kFirstElement;
}

inline const logic::Element& Element(int number) { return logic::kElements[number - kFirstElement]; }

// The program shows its own four, the first rows of the table.
inline constexpr int kProgramElementCount = kLastElement - kFirstElement + 1;
static_assert(kProgramElementCount <= logic::kElementCount);

using logic::Partner;

// The inverter, NOT, is no element of the trainer; the paper materials teach it from the
// table's own rules: a NOR whose two inputs are joined answers NOT of the one signal.
inline const logic::Element& JoinedForInverter() { return *logic::FindElement("nor"); }
inline int InverterOutput(int x) { return logic::Output(JoinedForInverter(), x, x); }

}  // namespace art
