#pragma once
// Picture files made by the tests themselves: small 24-bit BMPs whose colours say, in a screen
// pixel or a bitmap pixel, which file is shown and how it was stretched; and files that only
// pretend to be pictures.

#include <windows.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/driver/driver.h"

namespace picture_bytes {

// A 24-bit bottom-up BMP of width x height pixels, each quarter of it in one colour
// (0x00BBGGRR), the split at width / 2 and height / 2.
inline std::vector<char> Quadrants(int width, int height, COLORREF topLeft, COLORREF topRight,
                                   COLORREF bottomLeft, COLORREF bottomRight) {
  const int rowBytes = (width * 3 + 3) & ~3;
  const int imageBytes = rowBytes * height;
  const int offBits = 14 + 40;
  std::vector<char> bytes(offBits + imageBytes, 0);
  auto put16 = [&](int at, std::uint16_t v) {
    bytes[at] = static_cast<char>(v & 0xFF);
    bytes[at + 1] = static_cast<char>(v >> 8);
  };
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put16(0, 0x4D42);  // "BM"
  put32(2, static_cast<std::uint32_t>(bytes.size()));
  put32(10, offBits);
  put32(14, 40);  // BITMAPINFOHEADER
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  put16(26, 1);   // planes
  put16(28, 24);  // bits per pixel
  put32(34, static_cast<std::uint32_t>(imageBytes));
  for (int y = 0; y < height; ++y) {
    const bool top = y < height / 2;
    // Rows are stored bottom row first.
    const int row = offBits + (height - 1 - y) * rowBytes;
    for (int x = 0; x < width; ++x) {
      const bool left = x < width / 2;
      const COLORREF colour = top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
      bytes[row + 3 * x] = static_cast<char>(GetBValue(colour));
      bytes[row + 3 * x + 1] = static_cast<char>(GetGValue(colour));
      bytes[row + 3 * x + 2] = static_cast<char>(GetRValue(colour));
    }
  }
  return bytes;
}

inline std::vector<char> Solid(COLORREF colour) { return Quadrants(2, 2, colour, colour, colour, colour); }

// One colour per element, none of them a system colour.
inline constexpr COLORREF kElementColours[] = {RGB(200, 30, 30), RGB(30, 160, 40),
                                              RGB(40, 60, 210), RGB(190, 150, 20)};
inline COLORREF ElementColour(int element) { return kElementColours[element - 1]; }

// N.bmp for each of the elements, each in its element's own colour.
inline void WriteElementPictures(const driver::TempDir& dir,
                                 std::initializer_list<int> elements = {1, 2, 3, 4}) {
  for (const int element : elements) {
    dir.Write(std::to_string(element) + ".bmp", Solid(ElementColour(element)));
  }
}

// Files named like pictures that the system's loader cannot read.
inline std::vector<char> RandomBytes(std::size_t count) {
  std::vector<char> bytes(count);
  std::uint32_t state = 12345;
  for (char& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<char>(state >> 24);
  }
  bytes[0] = 'X';  // whatever else it is, it does not start like a bitmap file
  return bytes;
}

// A real bitmap file cut inside its file header, before the offset of its pixels. (Cut later,
// inside the info header, Wine's loader still reads a picture: zeros past the end.)
inline std::vector<char> TruncatedHeader() {
  std::vector<char> bytes = Solid(RGB(1, 2, 3));
  bytes.resize(10);
  return bytes;
}

// A complete 1 x 1 PNG image: another format under a bitmap's name.
inline std::vector<char> Png() {
  static constexpr unsigned char kPng[] = {
      0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90,
      0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
      0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xC9, 0xFE, 0x92, 0xEF, 0x00, 0x00, 0x00,
      0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
  return std::vector<char>(std::begin(kPng), std::end(kPng));
}

inline std::vector<char> Text(const char* text) {
  std::vector<char> bytes;
  for (const char* c = text; *c; ++c) bytes.push_back(*c);
  return bytes;
}

}  // namespace picture_bytes
