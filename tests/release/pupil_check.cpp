// What a pupil's download must not show, as the program's own code knows it; a host program
// that tests/release/pupil-check builds and runs.
// Usage:
//   pupil_check pictures FILE.bmp...
//       each file is an element picture of the window's size whose truth table, in the
//       lesson form's place, has its Y cells bare: the background alone, no digit and no
//       line of another table there
//   pupil_check rules
//       prints each element's rule in words, one a line, as the catalogue gives it
// Exits with 0 when every file holds, 1 when one does not (each named on stderr), 2 on a
// wrong call.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/art/picture_layout.h"
#include "trainer/element_catalogue.h"

namespace {

namespace pl = picture_layout;

// The truth table's cells keep this far from the lines around them, which the art draws
// two pixels wide and snaps to whole pixels.
constexpr int kCellInsetPx = 4;

std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

// A 24-bit bitmap file, as the art writes the pictures: its pixels as 0xRRGGBB, top row
// first. Empty when the file is no such bitmap.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

bool Read(const std::string& path, Bitmap& bitmap, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
    why = "is no bitmap file";
    return false;
  }
  const std::uint32_t offset = Le(b, 10, 4);
  const int width = static_cast<int>(Le(b, 18, 4));
  const std::int32_t rawHeight = static_cast<std::int32_t>(Le(b, 22, 4));
  const int bits = static_cast<int>(Le(b, 28, 2));
  const bool bottomUp = rawHeight > 0;
  const int height = bottomUp ? rawHeight : -rawHeight;
  if (bits != 24 || Le(b, 30, 4) != 0 || width <= 0 || height <= 0) {
    why = "is not a 24-bit uncompressed bitmap";
    return false;
  }
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  if (b.size() < offset + stride * height) {
    why = "is shorter than its pixels";
    return false;
  }
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const std::size_t row = offset + stride * (bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const std::size_t p = row + static_cast<std::size_t>(x) * 3;
      bitmap.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint32_t>(b[p + 2]) << 16 | b[p + 1] << 8 | b[p];
    }
  }
  return true;
}

// The first pixel of a Y cell that is not the background, or an empty text.
std::string InkInYCells(const Bitmap& bitmap) {
  const pl::TableDu& t = pl::kLessonTableDu;
  const double columnDu = (t.right - t.left) / pl::kTableColumns;
  const double rowDu = (t.bottom - t.top) / pl::kTableRows;
  const int left = static_cast<int>(pl::XPx(t.left + 2 * columnDu)) + kCellInsetPx;
  const int right = static_cast<int>(pl::XPx(t.right)) - kCellInsetPx;
  for (int row = 1; row < pl::kTableRows; ++row) {
    const int top = static_cast<int>(pl::YPx(t.top + row * rowDu)) + kCellInsetPx;
    const int bottom = static_cast<int>(pl::YPx(t.top + (row + 1) * rowDu)) - kCellInsetPx;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (bitmap.At(x, y) != pl::kBackgroundColour) {
          char where[96];
          std::snprintf(where, sizeof where, "row %d of the Y column is not bare (pixel %d,%d)",
                        row, x, y);
          return where;
        }
      }
    }
  }
  return "";
}

int CheckPictures(int count, char** files) {
  int failed = 0;
  for (int i = 0; i < count; ++i) {
    Bitmap bitmap;
    std::string why;
    if (Read(files[i], bitmap, why)) {
      if (bitmap.width != pl::kWidthPx || bitmap.height != pl::kHeightPx) {
        why = "is " + std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height) +
              ", no element picture of the window's size";
      } else {
        why = InkInYCells(bitmap);
      }
    }
    if (!why.empty()) {
      std::fprintf(stderr, "%s: %s\n", files[i], why.c_str());
      ++failed;
    }
  }
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "pictures" && argc > 2) return CheckPictures(argc - 2, argv + 2);
  if (mode == "rules" && argc == 2) {
    for (const ElementRow& e : kElementCatalogue) {
      std::printf("%.*s\n", static_cast<int>(e.ruleInWords.size()), e.ruleInWords.data());
    }
    return 0;
  }
  std::fputs("usage: pupil_check pictures FILE.bmp... | pupil_check rules\n", stderr);
  return 2;
}
