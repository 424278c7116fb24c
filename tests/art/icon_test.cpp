// The menu icons made for the Linux desktops: PNG files with alpha of the sizes the hicolor
// theme names, each of them the program icon's design, and a scalable SVG that draws it too.

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/art/art_files.h"

namespace {

// A PNG read back through Cairo, its pixels as 0xAARRGGBB, unpremultiplied.
struct Png {
  cairo_surface_t* surface = nullptr;
  int width = 0;
  int height = 0;

  explicit Png(const std::string& path) {
    surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return;
    width = cairo_image_surface_get_width(surface);
    height = cairo_image_surface_get_height(surface);
  }
  ~Png() { cairo_surface_destroy(surface); }
  Png(const Png&) = delete;
  Png& operator=(const Png&) = delete;

  bool HasAlpha() const { return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32; }

  std::uint32_t Pixel(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const auto v = reinterpret_cast<const std::uint32_t*>(row)[x];
    const std::uint32_t a = v >> 24;
    if (a == 0) return 0;
    auto channel = [&](int shift) { return ((v >> shift) & 0xFF) * 255 / a; };
    return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
  }
};

constexpr std::uint32_t kTransparent = 0;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kNavy = 0xFF000080;
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kYellow = 0xFFFFFF00;

// Points of the design on its grid of 32 units, away from every edge, with the colour the
// icon has there at any size.
struct DesignPoint {
  const char* part;
  double x, y;
  std::uint32_t colour;
};

constexpr DesignPoint kDesignPoints[] = {
    {"first input", 3.5, 9.5, kBlack},
    {"second input", 3.5, 22.5, kBlack},
    {"output", 28.5, 15.5, kRed},
    {"left border", 8, 28, kNavy},
    {"right border", 24, 28, kNavy},
    {"top border", 16, 2, kNavy},
    {"bottom border", 16, 30, kNavy},
    {"face under the sign", 16, 25, kYellow},
    {"corner", 1, 1, kTransparent},
    {"between the inputs", 3.5, 16, kTransparent},
    {"beside the output", 28.5, 5, kTransparent},
};

std::string IconPath(int size) {
  return ArtDir() + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
         "/apps/tervix.png";
}

// Navy pixels in the upper half of the face, where the sign "&" sits, and in its lower half.
struct SignInk {
  int upper = 0;
  int lower = 0;
};

// Dark and blue: the sign's own navy and its anti-aliased edge on the yellow face.
bool IsInk(std::uint32_t p) {
  return (p >> 24) == 0xFF && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) > 0x40;
}

// The sign reaches down to here on the design's grid, at every size.
constexpr double kSignBottom = 20;

SignInk CountSignInk(const Png& png) {
  const double unit = png.width / 32.0;
  SignInk ink;
  for (int y = static_cast<int>(4 * unit); y < static_cast<int>(28 * unit); ++y) {
    for (int x = static_cast<int>(10 * unit); x < static_cast<int>(22 * unit); ++x) {
      if (IsInk(png.Pixel(x, y))) ++(y < kSignBottom * unit ? ink.upper : ink.lower);
    }
  }
  return ink;
}

TEST(MenuIcons, ArePngsWithAlphaOfTheThemeSizesAndDrawTheDesign) {
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(IconPath(size));
    const Png png(IconPath(size));
    ASSERT_EQ(cairo_surface_status(png.surface), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(png.width, size);
    EXPECT_EQ(png.height, size);
    ASSERT_TRUE(png.HasAlpha());
    const double unit = size / 32.0;
    for (const DesignPoint& point : kDesignPoints) {
      EXPECT_EQ(png.Pixel(static_cast<int>(point.x * unit), static_cast<int>(point.y * unit)),
                point.colour)
          << point.part;
    }
    // The sign sits in the upper half of the box and covers a good part of it.
    const SignInk ink = CountSignInk(png);
    EXPECT_GT(ink.upper, 12 * 12 * unit * unit / 5) << "the sign";
    EXPECT_EQ(ink.lower, 0) << "ink under the sign";
  }
}

// The program icon's one image, 32 x 32 of 16 colours, as 0xAARRGGBB.
std::vector<std::uint32_t> ReadProgramIcon() {
  std::ifstream file(std::string(TERVIX_SOURCE_DIR) + "/res/tervix.ico", std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
  auto u32 = [&](std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
  };
  std::vector<std::uint32_t> pixels;
  if (bytes.size() < 22) return pixels;
  const std::size_t image = u32(18);
  const std::size_t palette = image + 40;
  const std::size_t colours = palette + 16 * 4;
  const std::size_t mask = colours + 32 * 16;
  if (bytes.size() < mask + 32 * 4) return pixels;
  for (int y = 0; y < 32; ++y) {
    const int row = 31 - y;  // stored bottom-up
    for (int x = 0; x < 32; ++x) {
      const bool transparent = (bytes[mask + row * 4 + x / 8] >> (7 - x % 8)) & 1;
      const int index = (bytes[colours + row * 16 + x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
      pixels.push_back(transparent ? kTransparent : 0xFF000000 | (u32(palette + index * 4) & 0xFFFFFF));
    }
  }
  return pixels;
}

// Outside the place of the sign "&" two drawings of the design agree pixel for pixel; the
// sign may be drawn smooth in one and hard in the other, so there they agree in ink.
void ExpectSameDesign(const std::vector<std::uint32_t>& expected, const Png& png) {
  const int size = png.width;
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(size * size));
  const double unit = size / 32.0;
  int expectedInk = 0;
  int wrong = 0;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool signPlace =
          x >= 9 * unit && x < 23 * unit && y >= 3 * unit && y < kSignBottom * unit;
      const std::uint32_t want = expected[y * size + x];
      if (signPlace) {
        expectedInk += IsInk(want);
      } else if (png.Pixel(x, y) != want && ++wrong <= 5) {
        ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << png.Pixel(x, y)
                      << " instead of " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(expectedInk, 30 * unit * unit);
  EXPECT_NEAR(CountSignInk(png).upper, expectedInk, expectedInk / 4);
}

std::vector<std::uint32_t> Pixels(const Png& png) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) pixels.push_back(png.Pixel(x, y));
  }
  return pixels;
}

TEST(MenuIcons, The32PixelIconIsTheProgramIconWithASmootherSign) {
  const Png png(IconPath(32));
  ASSERT_EQ(png.width, 32);
  ExpectSameDesign(ReadProgramIcon(), png);
}

TEST(MenuIcons, TheScalableIconParsesAndDrawsTheSameIcon) {
  const std::string svg = ArtDir() + "/icons/hicolor/scalable/apps/tervix.svg";
  const std::string rendered = ScratchDir() + "/scalable-at-64.png";
  // librsvg is what the desktops read the theme's SVG icons with.
  const std::string command = "rsvg-convert -w 64 -h 64 -o '" + rendered + "' '" + svg + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const Png fromSvg(rendered);
  const Png png(IconPath(64));
  ASSERT_EQ(fromSvg.width, 64);
  ASSERT_EQ(png.width, 64);
  ExpectSameDesign(Pixels(png), fromSvg);
}

}  // namespace
