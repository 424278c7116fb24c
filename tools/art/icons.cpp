#include "tools/art/icons.h"

#include <cairo-svg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/art/bitmap_files.h"
#include "tools/art/drawing.h"

namespace art {

namespace {

constexpr int kIconSize = 32;

// The program icon's design, on a grid of 32 units: the AND element's box with "&", two
// inputs and the output. Drawn at `scale` pixels a unit with every edge on a whole pixel, so
// that it stays crisp at any size; the .ico draws it at one pixel a unit without
// anti-aliasing, in palette colours, so that it stays crisp at 16 colours too.
struct IconBox {
  double x, y, width, height;
};
constexpr IconBox kIconInputA{0, 8, 7, 3};
constexpr IconBox kIconInputB{0, 21, 7, 3};
constexpr IconBox kIconOutput{25, 14, 7, 3};
constexpr IconBox kIconSymbol{7, 1, 18, 30};
constexpr double kIconBorder = 2;
constexpr double kIconQualifierSize = 17;
constexpr double kIconQualifierCentre = 16;
constexpr double kIconQualifierBaseline = 16;

const Colour kIconNavy = FromRgb(kVgaPalette[4]);
const Colour kIconRed = FromRgb(kVgaPalette[9]);
const Colour kIconYellow = FromRgb(kVgaPalette[11]);
const Colour kIconBlack = FromRgb(kVgaPalette[0]);

// A box of the grid filled on whole pixels, at least one pixel across and down. Its size is
// rounded apart from its place, so that equal boxes stay equal at every scale.
void FillIconBox(cairo_t* cr, const IconBox& box, double scale, const Colour& colour) {
  const double width = std::max(1.0, std::round(box.width * scale));
  const double height = std::max(1.0, std::round(box.height * scale));
  SetColour(cr, colour);
  cairo_rectangle(cr, std::round(box.x * scale), std::round(box.y * scale), width, height);
  cairo_fill(cr);
}

// Below the design's size no font draws a legible "&" in the box: there it is drawn from
// pixels, centred across the box's face and one pixel under its border.
constexpr std::array<const char*, 7> kSmallAmpersand{
    ".##..",
    "#..#.",
    "#.#..",
    ".#...",
    "#.#.#",
    "#..#.",
    ".##.#",
};

void DrawSmallAmpersand(cairo_t* cr, double scale) {
  const int width = static_cast<int>(std::strlen(kSmallAmpersand[0]));
  const double faceLeft = std::round(kIconSymbol.x * scale) + 1;
  const double faceRight = faceLeft + std::round(kIconSymbol.width * scale) - 2;
  const double left = std::floor((faceLeft + faceRight - width) / 2);
  const double top = std::round(kIconSymbol.y * scale) + 2;
  for (std::size_t row = 0; row < kSmallAmpersand.size(); ++row) {
    for (int column = 0; column < width; ++column) {
      if (kSmallAmpersand[row][column] == '#') cairo_rectangle(cr, left + column, top + row, 1, 1);
    }
  }
  cairo_fill(cr);
}

void DrawIcon(cairo_t* cr, double scale) {
  // Wires: inputs black, the output red like the output indicator's digits.
  FillIconBox(cr, kIconInputA, scale, kIconBlack);
  FillIconBox(cr, kIconInputB, scale, kIconBlack);
  FillIconBox(cr, kIconOutput, scale, kIconRed);

  // The box: its border, then its face inside the border.
  const double border = std::max(1.0, std::round(kIconBorder * scale)) / scale;
  FillIconBox(cr, kIconSymbol, scale, kIconNavy);
  FillIconBox(cr,
              {kIconSymbol.x + border, kIconSymbol.y + border, kIconSymbol.width - 2 * border,
               kIconSymbol.height - 2 * border},
              scale, kIconYellow);

  SetColour(cr, kIconNavy);
  if (scale < 1) {
    DrawSmallAmpersand(cr, scale);
    return;
  }
  SelectStyle(cr, {true, kIconQualifierSize * scale});
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "&", &ext);
  cairo_move_to(cr, std::round(kIconQualifierCentre * scale - ext.x_bearing - ext.width / 2),
                std::round(kIconQualifierBaseline * scale));
  cairo_show_text(cr, "&");
}


constexpr std::array<int, 6> kMenuIconSizes{16, 32, 48, 64, 128, 256};

bool MakeMenuIcon(const std::filesystem::path& iconsDir, int size) {
  const std::string name = std::to_string(size) + "x" + std::to_string(size);
  const std::filesystem::path dir = iconsDir / name / "apps";
  if (!MakeDirectory(dir)) return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  DrawIcon(cr, size / static_cast<double>(kIconSize));
  cairo_destroy(cr);
  const std::string path = (dir / "tervix.png").string();
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

bool MakeScalableIcon(const std::filesystem::path& iconsDir) {
  const std::filesystem::path dir = iconsDir / "scalable" / "apps";
  if (!MakeDirectory(dir)) return false;
  const std::string path = (dir / "tervix.svg").string();
  cairo_surface_t* s = cairo_svg_surface_create(path.c_str(), kIconSize, kIconSize);
  cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(s);
  DrawIcon(cr, 1);
  cairo_destroy(cr);
  return FinishFileSurface(s, path.c_str());
}

}  // namespace

bool MakeIcon(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconSize, kIconSize);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  DrawIcon(cr, 1);
  cairo_destroy(cr);
  const bool ok = WriteIco(path, s);
  cairo_surface_destroy(s);
  return ok;
}

bool MakeMenuIcons(const std::filesystem::path& iconsDir) {
  bool ok = true;
  for (const int size : kMenuIconSizes) ok = MakeMenuIcon(iconsDir, size) && ok;
  return MakeScalableIcon(iconsDir) && ok;
}

}  // namespace art
