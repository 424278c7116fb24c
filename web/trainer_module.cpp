// The web edition's trainer: the program's own state changes (trainer/) over the elements of
// the page (logic/elements.h, whose first rows are the program's four), driven by the page's
// clicks. Built with Emscripten into a standalone WebAssembly module without any
// JavaScript glue: the page instantiates it itself, calls the exported functions below and
// reads the texts they leave in the module's memory (UTF-8, each ending in a zero byte).

#include <emscripten/emscripten.h>

#include <cstdint>

#include "app/control_table.h"
#include "logic/elements.h"
#include "trainer/trainer_state.h"
#include "trainer/trainer_steps.h"

TrainerState trainerState;

namespace {

constexpr int kInputCount = 2;
constexpr int kCombinationCount = 4;

// The texts the program's controls hold, as it sets them with SetWindowTextA.
LevelTextBuffer inputTexts[kInputCount];
LevelTextBuffer outputText;
ElementLabelBuffer elementLabel;
bool backEnabled;
bool nextEnabled;
// One bit for each input combination entered on each element: bit (element - 1) * 4 + X1 * 2 + X2.
std::uint32_t progress;

constexpr int kLastPageElement = kFirstElement + logic::kElementCount - 1;
static_assert(logic::kElementCount * kCombinationCount <= 32, "the progress holds 32 bits");
constexpr std::uint32_t kAllCombinations =
    static_cast<std::uint32_t>((1ull << (logic::kElementCount * kCombinationCount)) - 1);

// The program's ApplyCurrentElement over the page's elements: with both inputs entered the
// output is the row's, otherwise it keeps its value, as the program's rules keep it.
void ApplyPageElement(TrainerState& s) {
  const logic::Element& element = logic::kElements[s.elementNumber - kFirstElement];
  s.gateName = element.name;
  if (s.inputA >= 0 && s.inputB >= 0) {
    s.output = static_cast<std::int16_t>(logic::Output(element, s.inputA, s.inputB));
  }
}


void SetText(LevelTextBuffer& target, const char* text) {
  target = {};
  for (std::size_t i = 0; text[i] != '\0' && i + 1 < target.size(); ++i) target[i] = text[i];
}

const char* TableText(int id) {
  for (const ControlRow& row : kControlTable) {
    if (row.id == id) return row.text;
  }
  return "";
}

// The program's EvaluateElement, with the texts kept here instead of in controls.
void Evaluate() {
  TrainerState& s = trainerState;
  ApplyPageElement(s);
  const bool bothEntered = s.inputA >= 0 && s.inputB >= 0;
  if (bothEntered) {
    outputText = LevelText(s.output);
    progress |= 1u << ((s.elementNumber - kFirstElement) * kCombinationCount + s.inputA * 2 + s.inputB);
  } else {
    SetText(outputText, kNotEnteredText);
  }
  elementLabel = ElementLabelText(s.gateName);
}

void ClickInput(InputLevel& input, LevelTextBuffer& text) {
  input = ToggleInput(input);
  text = LevelText(input);
  Evaluate();
}

// The program's OnNavigationClicked: a click at the end disables the clicked button, and every
// click enables the other one. A disabled button takes no clicks.
void ClickNavigation(bool& clickedEnabled, bool& otherEnabled, int step) {
  if (!clickedEnabled) return;
  otherEnabled = true;
  if (!StepElement(trainerState, step, kLastPageElement)) clickedEnabled = false;
  for (LevelTextBuffer& text : inputTexts) SetText(text, kNotEnteredText);
  SetText(outputText, kNotEnteredText);
  Evaluate();
}

}  // namespace

extern "C" {

// The window as the program shows it after start-up: element 1, the control table's texts,
// both navigation buttons enabled. The progress stays: it belongs to the learner.
EMSCRIPTEN_KEEPALIVE void tervix_start() {
  trainerState.elementNumber = kFirstElement;
  trainerState.gateName = logic::kElements[0].name;
  trainerState.inputA = kNotEntered;
  trainerState.inputB = kNotEntered;
  trainerState.output = 0;
  SetText(inputTexts[0], TableText(IDC_INPUT_A));
  SetText(inputTexts[1], TableText(IDC_INPUT_B));
  backEnabled = true;
  nextEnabled = true;
  Evaluate();
  SetText(outputText, TableText(IDC_OUTPUT));
}

EMSCRIPTEN_KEEPALIVE void tervix_click_input_a() { ClickInput(trainerState.inputA, inputTexts[0]); }
EMSCRIPTEN_KEEPALIVE void tervix_click_input_b() { ClickInput(trainerState.inputB, inputTexts[1]); }
EMSCRIPTEN_KEEPALIVE void tervix_click_back() { ClickNavigation(backEnabled, nextEnabled, -1); }
EMSCRIPTEN_KEEPALIVE void tervix_click_next() { ClickNavigation(nextEnabled, backEnabled, +1); }

EMSCRIPTEN_KEEPALIVE const char* tervix_input_a_text() { return inputTexts[0].data(); }
EMSCRIPTEN_KEEPALIVE const char* tervix_input_b_text() { return inputTexts[1].data(); }
EMSCRIPTEN_KEEPALIVE const char* tervix_output_text() { return outputText.data(); }
EMSCRIPTEN_KEEPALIVE const char* tervix_element_label() { return elementLabel.data(); }
EMSCRIPTEN_KEEPALIVE int tervix_element_number() { return trainerState.elementNumber; }
EMSCRIPTEN_KEEPALIVE int tervix_element_count() { return logic::kElementCount; }
EMSCRIPTEN_KEEPALIVE int tervix_input_a() { return trainerState.inputA; }
EMSCRIPTEN_KEEPALIVE int tervix_input_b() { return trainerState.inputB; }
EMSCRIPTEN_KEEPALIVE int tervix_back_enabled() { return backEnabled; }
EMSCRIPTEN_KEEPALIVE int tervix_next_enabled() { return nextEnabled; }

// The learner's progress, for an LMS to keep between sessions; bits beyond the elements'
// combinations are dropped, so that damaged saved data cannot claim more.
EMSCRIPTEN_KEEPALIVE std::uint32_t tervix_progress() { return progress; }
EMSCRIPTEN_KEEPALIVE void tervix_restore_progress(std::uint32_t saved) { progress = saved & kAllCombinations; }
EMSCRIPTEN_KEEPALIVE int tervix_completed() { return progress == kAllCombinations; }

}  // extern "C"
