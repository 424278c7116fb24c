// The teachers' clean drawing template shown by the real program as its first picture:
// outside the controls the window looks exactly as it does with a plain white picture, so
// nothing of the template shows through; the labelled plan, shown the same way, does show.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/driver/driver.h"
#include "tests/e2e/picture_bytes.h"
#include "tests/e2e/trainer_window.h"

namespace {

std::string TemplatePath(const char* name) {
  return std::string(driver::kSourceDir) + "/pictures/template/" + name;
}

// The client area on the screen with the program showing `picture` as 1.bmp, and where its
// visible controls lie, in client pixels.
struct Shot {
  driver::ScreenPixels client;
  std::vector<RECT> controls;
};

Shot ShowAsFirstPicture(const std::vector<char>& picture) {
  Shot shot;
  driver::TempDir dir;
  dir.Write("1.bmp", picture);
  driver::Program program(dir.path());
  const HWND window = program.WaitMainWindow();
  if (!window) {
    ADD_FAILURE() << "no main window";
    return shot;
  }
  // Shown once the client's bare corner is white, which either picture makes it.
  trainer_window::PixelOnceItIs(trainer_window::BareTopLeft(window), RGB(255, 255, 255));
  driver::Sync(window);
  driver::Pause(300);  // the desktop shows the window's paint
  const RECT client = driver::ClientScreenRect(window);
  shot.client = driver::CaptureScreen(client);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    RECT r = driver::ScreenRect(child);
    OffsetRect(&r, -client.left, -client.top);
    shot.controls.push_back(r);
  }
  driver::CloseWindow(window);
  EXPECT_EQ(program.WaitExit(), 0u);
  return shot;
}

struct Comparison {
  int compared = 0;
  int differing = 0;
};

// The pixels of two shots of the same window outside every control of either.
Comparison CompareOutsideControls(const Shot& a, const Shot& b) {
  Comparison result;
  for (int y = 0; y < a.client.height; ++y) {
    for (int x = 0; x < a.client.width; ++x) {
      const POINT at{x, y};
      bool underControl = false;
      for (const RECT& r : a.controls) underControl = underControl || PtInRect(&r, at);
      for (const RECT& r : b.controls) underControl = underControl || PtInRect(&r, at);
      if (underControl) continue;
      ++result.compared;
      result.differing += a.client.At(x, y) != b.client.At(x, y);
    }
  }
  return result;
}

TEST(DrawingTemplate, ShowsNothingOutsideTheControlsThatAWhitePictureWouldNot) {
  const std::vector<char> clean = driver::ReadFileBytes(TemplatePath("шаблон для рисования.bmp"));
  const std::vector<char> plan = driver::ReadFileBytes(TemplatePath("шаблон.bmp"));
  ASSERT_FALSE(clean.empty());
  ASSERT_FALSE(plan.empty());

  const Shot white = ShowAsFirstPicture(picture_bytes::Solid(RGB(255, 255, 255)));
  const Shot cleanShot = ShowAsFirstPicture(clean);
  const Shot planShot = ShowAsFirstPicture(plan);
  ASSERT_GT(white.client.width, 0);
  ASSERT_EQ(cleanShot.client.width, white.client.width);
  ASSERT_EQ(cleanShot.client.height, white.client.height);
  ASSERT_EQ(planShot.client.width, white.client.width);
  ASSERT_EQ(white.controls.size(), 9u);

  const Comparison cleanResult = CompareOutsideControls(cleanShot, white);
  EXPECT_GT(cleanResult.compared, white.client.width * white.client.height / 2);
  EXPECT_EQ(cleanResult.differing, 0) << "of " << cleanResult.compared << " pixels outside the controls";
  // The comparison sees a picture: the labelled plan's bands, names and wires show.
  EXPECT_GT(CompareOutsideControls(planShot, white).differing, 1000);
}

}  // namespace
