#pragma once
// One screen rectangle read into memory of the bench's own, as often as it is asked: the
// start-up and navigation endpoints wait until a whole client area shows the image it
// settles to. Reading into one kept device-independent bitmap costs the same for every
// program measured.

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

using Image = std::vector<std::uint32_t>;

class ScreenReader {
 public:
  explicit ScreenReader(const RECT& rect)
      : rect_(rect), width_(rect.right - rect.left), height_(rect.bottom - rect.top) {
    screen_ = GetDC(nullptr);
    memory_ = CreateCompatibleDC(screen_);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    section_ = CreateDIBSection(screen_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    previous_ = SelectObject(memory_, section_);
  }
  ~ScreenReader() {
    SelectObject(memory_, previous_);
    DeleteObject(section_);
    DeleteDC(memory_);
    ReleaseDC(nullptr, screen_);
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  const RECT& rect() const { return rect_; }

  // What the rectangle shows now.
  Image Read() {
    Capture();
    const auto* pixels = static_cast<const std::uint32_t*>(bits_);
    return Image(pixels, pixels + Pixels());
  }

  // Whether the rectangle shows exactly this image now.
  bool Shows(const Image& image) {
    if (image.size() != Pixels()) return false;
    Capture();
    return std::memcmp(bits_, image.data(), image.size() * sizeof image[0]) == 0;
  }

 private:
  std::size_t Pixels() const { return static_cast<std::size_t>(width_) * height_; }
  void Capture() {
    BitBlt(memory_, 0, 0, width_, height_, screen_, rect_.left, rect_.top, SRCCOPY);
    GdiFlush();
  }

  RECT rect_;
  int width_;
  int height_;
  HDC screen_ = nullptr;
  HDC memory_ = nullptr;
  HBITMAP section_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace bench
