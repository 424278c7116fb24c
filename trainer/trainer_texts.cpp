// The texts of the trainer state, without a window: the program and the web edition (web/)
// show the same ones.

#include <algorithm>

#include "trainer/trainer_state.h"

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
