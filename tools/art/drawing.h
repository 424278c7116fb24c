#pragma once
// The drawing primitives every picture, icon and paper page is made of: colours, lines on
// whole pixels, text in the DejaVu fonts, and the conversion between the dialog units of the
// layout and the pixels of the 96-dpi picture.

#include <cairo.h>

#include <array>
#include <cstdint>

#include "app/control_table.h"
#include "tools/art/picture_layout.h"

namespace art {

namespace pl = picture_layout;

// --- Colours ------------------------------------------------------------------------------

struct Colour {
  double r, g, b;
};

constexpr Colour FromRgb(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

inline constexpr Colour kBackground = FromRgb(pl::kBackgroundColour);
inline constexpr Colour kWire = FromRgb(pl::kWireColour);
inline constexpr Colour kNameBand = FromRgb(pl::kNameBandColour);
inline constexpr Colour kControlBand = FromRgb(pl::kControlBandColour);
inline constexpr Colour kBandEdge = FromRgb(0x9E9E9E);
inline constexpr Colour kText = FromRgb(0x212121);
inline constexpr Colour kRuleText = FromRgb(0x37474F);
inline constexpr Colour kSymbolFill = FromRgb(0xFFF8E1);  // a pale amber: the symbol stands out
inline constexpr Colour kTableRule = FromRgb(0x9E9E9E);
// The output indicator's own red (its text colour in the control table), for the outputs.
inline constexpr Colour kOutputRed = FromRgb(((kColourPairTable[0].textColor & 0xFF) << 16) |
                                             (kColourPairTable[0].textColor & 0xFF00) |
                                             ((kColourPairTable[0].textColor >> 16) & 0xFF));

void SetColour(cairo_t* cr, const Colour& c);

// --- Layout, in dialog units --------------------------------------------------------------

struct RectDu {
  double left, top, right, bottom;
};

constexpr RectDu ToRect(const DialogUnitRect& r) {
  return {static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.x + r.width),
          static_cast<double>(r.y + r.height)};
}

// Pixels of the 96-dpi picture, and back.
inline double X(double du) { return pl::XPx(du); }
inline double Y(double du) { return pl::YPx(du); }
RectDu ToDu(double left, double top, double right, double bottom);

// --- Lines --------------------------------------------------------------------------------

// The centre of a line of the given width that lies on whole pixels.
double Snap(double px, double widthPx);

void HorizontalLine(cairo_t* cr, double x0, double x1, double y, double widthPx);
void VerticalLine(cairo_t* cr, double x, double y0, double y1, double widthPx);

// --- Text ---------------------------------------------------------------------------------

struct TextStyle {
  bool bold;
  double sizePx;
};

enum class Align { kLeft, kCentre, kRight };

// The pictures' texts. Every text is at least 16 pixels: capitals of 11 pixels and more at
// the 96-dpi size.
inline constexpr double kMinTextPx = 16;
inline constexpr TextStyle kFormulaStyle{true, 24};
inline constexpr TextStyle kRuleStyle{false, 16};
inline constexpr TextStyle kLetterStyle{true, 18};
inline constexpr TextStyle kQualifierStyle{true, 30};
inline constexpr TextStyle kTableStyle{true, 18};
static_assert(kRuleStyle.sizePx >= kMinTextPx && kTableStyle.sizePx >= kMinTextPx &&
              kLetterStyle.sizePx >= kMinTextPx && kFormulaStyle.sizePx >= kMinTextPx);

void SelectStyle(cairo_t* cr, const TextStyle& style);

// Draws a text with its baseline at y (pixels) and returns its ink box in pixels
// (left, top, right, bottom).
std::array<double, 4> DrawText(cairo_t* cr, const TextStyle& style, const Colour& colour,
                               const char* text, double x, double y, Align align);

// Grey anti-aliasing and full hinting: crisp letters on a screen of any colour order.
void SetScreenFontOptions(cairo_t* cr);

// --- Files --------------------------------------------------------------------------------

// Finishes a surface that writes itself to the file at path (a PDF or SVG surface), frees
// it, and says on stderr when the file could not be written. The surface's cairo_t must be
// destroyed before. Returns whether the file was written.
bool FinishFileSurface(cairo_surface_t* s, const char* path);

}  // namespace art
