#pragma once
// The trainer's state and the evaluation of the current element by the element catalogue
// (trainer/element_catalogue.h).

#include <array>
#include <cstdint>
#include <string_view>

// -1 while the input has not been entered, otherwise 0 or 1.
using InputLevel = std::int16_t;

struct TrainerState {
  std::int16_t elementNumber;  // 1 to 4, the catalogue's order
  InputLevel inputA;
  InputLevel inputB;
  std::int16_t output;  // of the last evaluation with both inputs entered
  std::string_view gateName;  // Windows-1251 bytes
};

extern TrainerState trainerState;

inline constexpr int kFirstElement = 1;
inline constexpr int kLastElement = 4;
inline constexpr InputLevel kNotEntered = -1;

// The texts on the input buttons and the output indicator.
inline constexpr char kNotEnteredText[] = " ?";
inline constexpr char kElementLabelPrefix[] = " Элемент ";

// A sign position (blank or "-") and the decimal digits: 0 reads " 0".
using LevelTextBuffer = std::array<char, 12>;
LevelTextBuffer LevelText(int value);

// " Элемент " followed by the gate name.
using ElementLabelBuffer = std::array<char, 64>;
ElementLabelBuffer ElementLabelText(std::string_view gateName);

void InitTrainerState();

// Applies the current element's rule and shows the output and the element's name.
void EvaluateElement();
