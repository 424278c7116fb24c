// The main window built in process, with activation messages sent to it: the dialog procedure
// answers them itself, without the event handler, and gives the focus back to the control
// that had it when the window was deactivated, or to the first enabled one of the tab order.

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "app/control_table.h"
#include "app/main_window.h"
#include "trainer/trainer_state.h"

namespace {

std::vector<UINT> handled;

int RecordingHandler(HWND, UINT message, WPARAM, LPARAM) {
  handled.push_back(message);
  return 0;
}

struct ActivationCase {
  const char* name;
  int focusedBefore;  // 0: the main window itself
  std::initializer_list<int> disabledMeanwhile;
  WORD activation;
  int focusedAfter;
};

const ActivationCase kCases[] = {
    {"the control kept", IDC_INPUT_B, {}, WA_ACTIVE, IDC_INPUT_B},
    {"by a click as well", IDC_INPUT_B, {}, WA_CLICKACTIVE, IDC_INPUT_B},
    {"a navigation button kept", IDC_NEXT, {}, WA_ACTIVE, IDC_NEXT},
    {"disabled meanwhile: the first enabled one", IDC_INPUT_B, {IDC_INPUT_B}, WA_ACTIVE, IDC_BACK},
    {"the first one disabled too: the next one", IDC_BACK, {IDC_BACK}, WA_ACTIVE, IDC_NEXT},
    {"no control had it: the first one", 0, {}, WA_ACTIVE, IDC_BACK},
};

TEST(Activation, GivesTheFocusBackWithoutTheHandler) {
  for (const ActivationCase& activationCase : kCases) {
    SCOPED_TRACE(activationCase.name);
    InitTrainerState();
    const HWND window = BuildMainWindow(nullptr);
    ASSERT_NE(window, nullptr);
    AttachMainWindowHandler(RecordingHandler);
    handled.clear();

    SetFocus(activationCase.focusedBefore ? GetDlgItem(window, activationCase.focusedBefore)
                                          : window);
    SendMessageA(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    SetFocus(window);  // elsewhere meanwhile
    for (const int id : activationCase.disabledMeanwhile) EnableWindow(GetDlgItem(window, id), FALSE);
    SendMessageA(window, WM_ACTIVATE, MAKEWPARAM(activationCase.activation, 0), 0);

    EXPECT_EQ(GetFocus(), GetDlgItem(window, activationCase.focusedAfter));
    for (const UINT message : handled) EXPECT_NE(message, static_cast<UINT>(WM_ACTIVATE));

    AttachMainWindowHandler(nullptr);
    DestroyWindow(window);
    DeleteObject(displayFont);
    displayFont = nullptr;
  }
}

}  // namespace
