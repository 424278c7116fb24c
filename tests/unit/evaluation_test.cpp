// The trainer's start values, the level texts, and the evaluation of the four elements with
// what it shows in the output indicator and the element name label.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "app/control_table.h"
#include "app/main_window.h"
#include "tests/driver/driver.h"
#include "trainer/element_catalogue.h"
#include "trainer/trainer_state.h"

namespace {

struct LevelRow {
  int value;
  const char* text;
};

constexpr std::array<LevelRow, 7> kLevels{{
    {0, " 0"},
    {1, " 1"},
    {-1, "-1"},
    {10, " 10"},
    {-25, "-25"},
    {INT_MAX, " 2147483647"},
    {INT_MIN, "-2147483648"},
}};

TEST(LevelText, SignPositionAndDigits) {
  for (const LevelRow& row : kLevels) EXPECT_STREQ(LevelText(row.value).data(), row.text);
}

TEST(TrainerState, StartValuesLeaveTheOutputAlone) {
  trainerState = {3, 1, 0, 1, kElementCatalogue[3].gateName};
  InitTrainerState();
  EXPECT_EQ(trainerState.elementNumber, 1);
  EXPECT_EQ(trainerState.inputA, -1);
  EXPECT_EQ(trainerState.inputB, -1);
  EXPECT_EQ(trainerState.output, 1);
  EXPECT_EQ(std::string(trainerState.gateName), "ИЛИ");
}

struct ElementName {
  const char* label;
  const wchar_t* labelW;
};

constexpr std::array<ElementName, 4> kNames{{
    {" Элемент ИЛИ", L" Элемент ИЛИ"},
    {" Элемент И", L" Элемент И"},
    {" Элемент ИЛИ-НЕ", L" Элемент ИЛИ-НЕ"},
    {" Элемент И-НЕ", L" Элемент И-НЕ"},
}};

struct EvaluationRow {
  int element;
  InputLevel a;
  InputLevel b;
  const char* shown;  // " ?" while an input is not entered: the output is then kept
};

constexpr std::array<EvaluationRow, 36> kEvaluations{{
    // OR
    {1, -1, -1, " ?"}, {1, -1, 0, " ?"}, {1, -1, 1, " ?"},
    {1, 0, -1, " ?"},  {1, 1, -1, " ?"},  // A = 1 alone would decide, but is not shown
    {1, 0, 0, " 0"},   {1, 0, 1, " 1"},   {1, 1, 0, " 1"},   {1, 1, 1, " 1"},
    // AND
    {2, -1, -1, " ?"}, {2, -1, 0, " ?"}, {2, -1, 1, " ?"}, {2, 0, -1, " ?"}, {2, 1, -1, " ?"},
    {2, 0, 0, " 0"},   {2, 0, 1, " 0"},  {2, 1, 0, " 0"},  {2, 1, 1, " 1"},
    // NOR
    {3, -1, -1, " ?"}, {3, -1, 0, " ?"}, {3, -1, 1, " ?"}, {3, 0, -1, " ?"}, {3, 1, -1, " ?"},
    {3, 0, 0, " 1"},   {3, 0, 1, " 0"},  {3, 1, 0, " 0"},  {3, 1, 1, " 0"},
    // NAND
    {4, -1, -1, " ?"}, {4, -1, 0, " ?"}, {4, -1, 1, " ?"}, {4, 0, -1, " ?"}, {4, 1, -1, " ?"},
    {4, 0, 0, " 1"},   {4, 0, 1, " 1"},  {4, 1, 0, " 1"},  {4, 1, 1, " 0"},
}};

// The hidden main window holds the two labels that the evaluation writes to.
class Evaluation : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTrainerState();
    ASSERT_NE(BuildMainWindow(nullptr), nullptr);
  }
  void TearDown() override {
    DestroyWindow(mainWindow);
    DeleteObject(displayFont);
    displayFont = nullptr;
  }

  // Evaluates from the given state, with stale texts in both labels.
  void Evaluate(int element, InputLevel a, InputLevel b, std::int16_t output, int previousElement) {
    trainerState = {static_cast<std::int16_t>(element), a, b, output,
                    kElementCatalogue[previousElement - 1].gateName};
    SetWindowTextA(Output(), "stale");
    SetWindowTextA(Name(), "stale");
    EvaluateElement();
  }

  static HWND Output() { return GetDlgItem(mainWindow, IDC_OUTPUT); }
  static HWND Name() { return GetDlgItem(mainWindow, IDC_ELEMENT_NAME); }
};

TEST_F(Evaluation, EveryElementAndEveryInputPair) {
  for (const EvaluationRow& row : kEvaluations) {
    const bool entered = row.shown[1] != '?';
    // From either earlier output, and from another element's name.
    for (const std::int16_t before : {std::int16_t{0}, std::int16_t{1}}) {
      SCOPED_TRACE(::testing::Message() << "element " << row.element << ", A " << row.a << ", B "
                                        << row.b << ", output before " << before);
      Evaluate(row.element, row.a, row.b, before, row.element % 4 + 1);
      EXPECT_EQ(trainerState.output, entered ? row.shown[1] - '0' : before);
      EXPECT_EQ(driver::TextA(Output()), row.shown);
      EXPECT_EQ(std::string(trainerState.gateName),
                std::string(kNames[row.element - 1].label).substr(sizeof " Элемент " - 1));
      EXPECT_EQ(driver::TextA(Name()), kNames[row.element - 1].label);
      EXPECT_EQ(driver::TextW(Name()), kNames[row.element - 1].labelW);
      EXPECT_EQ(trainerState.inputA, row.a);
      EXPECT_EQ(trainerState.inputB, row.b);
      EXPECT_EQ(trainerState.elementNumber, row.element);
    }
  }
}

// A number outside the catalogue changes neither the name nor the output; the output still
// shows once both inputs are entered.
TEST_F(Evaluation, NumberOutsideTheCatalogueKeepsNameAndOutput) {
  struct OutsideRow {
    int element;
    InputLevel a;
    InputLevel b;
    std::int16_t output;
    int previousElement;
    const char* shown;
  };
  constexpr std::array<OutsideRow, 5> rows{{
      {0, 1, 1, 0, 2, " 0"},
      {0, 0, 0, 1, 3, " 1"},
      {-1, 1, 0, 1, 4, " 1"},
      {5, 0, 1, 0, 1, " 0"},
      {0, -1, 1, 1, 2, " ?"},
  }};
  for (const OutsideRow& row : rows) {
    SCOPED_TRACE(row.element);
    Evaluate(row.element, row.a, row.b, row.output, row.previousElement);
    EXPECT_EQ(trainerState.output, row.output);
    EXPECT_EQ(trainerState.elementNumber, row.element);
    EXPECT_EQ(driver::TextA(Output()), row.shown);
    EXPECT_EQ(driver::TextA(Name()), kNames[row.previousElement - 1].label);
  }
}

}  // namespace
