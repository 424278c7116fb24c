#include "trainer/trainer_state.h"

#include <windows.h>

#include "app/control_table.h"
#include "app/main_window.h"
#include "trainer/element_catalogue.h"
#include "trainer/trainer_steps.h"

TrainerState trainerState;

void InitTrainerState() {
  trainerState.elementNumber = kFirstElement;
  trainerState.gateName = kElementCatalogue[0].gateName;
  trainerState.inputA = kNotEntered;
  trainerState.inputB = kNotEntered;
}

void EvaluateElement() {
  TrainerState& s = trainerState;
  ApplyCurrentElement(s);
  const bool bothEntered = s.inputA >= 0 && s.inputB >= 0;
  SetWindowTextA(GetDlgItem(mainWindow, IDC_OUTPUT),
                 bothEntered ? LevelText(s.output).data() : kNotEnteredText);
  SetWindowTextA(GetDlgItem(mainWindow, IDC_ELEMENT_NAME), ElementLabelText(s.gateName).data());
}
