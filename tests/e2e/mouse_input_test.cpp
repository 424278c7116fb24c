// The tests' mouse lands where it is sent: every column and every row of the primary screen,
// the edges too, is reached by the absolute move that every click of the tests makes.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/mouse_input.h"

namespace {

POINT PointerAfterMoveTo(POINT at) {
  INPUT move = mouse_input::MoveTo(at);
  SendInput(1, &move, sizeof(INPUT));
  POINT pointer{-1, -1};
  GetCursorPos(&pointer);
  return pointer;
}

// Puts the pointer back where it was, so that the tests after this one find it there.
class PointerKept {
 public:
  PointerKept() { GetCursorPos(&at_); }
  ~PointerKept() { PointerAfterMoveTo(at_); }
  PointerKept(const PointerKept&) = delete;
  PointerKept& operator=(const PointerKept&) = delete;

 private:
  POINT at_{};
};

TEST(MouseInput, AbsoluteMoveLandsOnEveryPixelOfTheScreen) {
  const PointerKept kept;
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_GT(width, 1);
  ASSERT_GT(height, 1);
  for (int x = 0; x < width; ++x) {
    const POINT pointer = PointerAfterMoveTo({x, height / 2});
    ASSERT_EQ(pointer.x, x) << "column " << x << " of " << width;
    ASSERT_EQ(pointer.y, height / 2);
  }
  for (int y = 0; y < height; ++y) {
    const POINT pointer = PointerAfterMoveTo({width / 2, y});
    ASSERT_EQ(pointer.y, y) << "row " << y << " of " << height;
    ASSERT_EQ(pointer.x, width / 2);
  }
}

}  // namespace
