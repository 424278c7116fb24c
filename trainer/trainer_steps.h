#pragma once
// What a click on an input and a step do to the trainer state, without a window: the program
// shows the result in its controls, the web edition (web/) in its page. So the header needs no
// Windows header.

#include "trainer/element_catalogue.h"
#include "trainer/trainer_state.h"

// -1 and 1 become 0, 0 becomes 1: the first click after a reset always gives 0.
inline InputLevel ToggleInput(InputLevel level) { return (level < 0 || level == 1) ? 0 : 1; }

// Applies the current element's rule and takes its name. A number outside the catalogue keeps
// the last name and output.
inline void ApplyCurrentElement(TrainerState& s) {
  if (s.elementNumber >= kFirstElement && s.elementNumber <= kLastElement) {
    const ElementRow& element = kElementCatalogue[s.elementNumber - kFirstElement];
    s.gateName = element.gateName;
    element.applyRule(s);
  }
}

// One step towards the other end of the range. False at an end: the number stays, and the
// caller disables the clicked button. Both inputs start again from not entered either way, so
// that the three " ?" agree with the state. The web page's range runs past the program's four.
inline bool StepElement(TrainerState& s, int step, int lastElement = kLastElement) {
  const int target = s.elementNumber + step;
  const bool moved = target >= kFirstElement && target <= lastElement;
  if (moved) s.elementNumber = static_cast<std::int16_t>(target);
  s.inputA = kNotEntered;
  s.inputB = kNotEntered;
  return moved;
}
