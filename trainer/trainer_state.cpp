#include "trainer/trainer_state.h"

#include <windows.h>

#include <algorithm>

#include "app/control_table.h"
#include "app/main_window.h"
#include "trainer/element_catalogue.h"

TrainerState trainerState;

LevelTextBuffer LevelText(int value) {
  LevelTextBuffer text{};
  text[0] = value < 0 ? '-' : ' ';
  // Unsigned, so that the most negative value has a magnitude too.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  std::reverse_copy(digits, digits + count, text.begin() + 1);
  return text;
}

ElementLabelBuffer ElementLabelText(std::string_view gateName) {
  ElementLabelBuffer text{};
  const std::string_view prefix(kElementLabelPrefix);
  auto end = std::copy(prefix.begin(), prefix.end(), text.begin());
  const std::size_t room = static_cast<std::size_t>(text.end() - end) - 1;
  std::copy_n(gateName.begin(), std::min(gateName.size(), room), end);
  return text;
}

void InitTrainerState() {
  trainerState.elementNumber = kFirstElement;
  trainerState.gateName = kElementCatalogue[0].gateName;
  trainerState.inputA = kNotEntered;
  trainerState.inputB = kNotEntered;
}

void EvaluateElement() {
  TrainerState& s = trainerState;
  // A number outside the catalogue keeps the last name and output.
  if (s.elementNumber >= kFirstElement && s.elementNumber <= kLastElement) {
    const ElementRow& element = kElementCatalogue[s.elementNumber - kFirstElement];
    s.gateName = element.gateName;
    element.applyRule(s);
  }
  const bool bothEntered = s.inputA >= 0 && s.inputB >= 0;
  SetWindowTextA(GetDlgItem(mainWindow, IDC_OUTPUT),
                 bothEntered ? LevelText(s.output).data() : kNotEnteredText);
  SetWindowTextA(GetDlgItem(mainWindow, IDC_ELEMENT_NAME), ElementLabelText(s.gateName).data());
}
