// The inverter's symbols, on the geometry of the two-input ones: the same box of ГОСТ
// 2.743-91 with "1" and the inversion circle, or the foreign triangle with the circle; its
// one input runs on the output's height.

#include "tools/art/parts.h"
#include "tools/art/symbols.h"

namespace art {

namespace {

constexpr double kBoxLeftDu = 96;
constexpr double kBoxRightDu = 144;
constexpr double kBoxHalfHeightDu = 24;
constexpr double kTriangleLeftDu = 96;
constexpr double kTriangleLengthPx = 62;
constexpr double kTriangleHalfHeightDu = 22;

}  // namespace

void DrawInverterSymbol(cairo_t* cr, SymbolSet set, const SymbolInk& ink) {
  const bool gost = set == SymbolSet::kGost;
  const double left = Snap(X(gost ? kBoxLeftDu : kTriangleLeftDu), kSymbolLinePx);
  const double halfHeightDu = gost ? kBoxHalfHeightDu : kTriangleHalfHeightDu;
  const double top = Snap(Y(kWireOut.y - halfHeightDu), kSymbolLinePx);
  const double bottom = Snap(Y(kWireOut.y + halfHeightDu), kSymbolLinePx);
  const double right = gost ? Snap(X(kBoxRightDu), kSymbolLinePx) : left + kTriangleLengthPx;
  const double wireY = Y(kWireOut.y);

  SetColour(cr, ink.line);
  HorizontalLine(cr, X(kWireAStartDu), left, wireY, kWirePx);
  HorizontalLine(cr, right, X(kWireOutEndDu), wireY, kWirePx);

  cairo_new_path(cr);
  if (gost) {
    cairo_rectangle(cr, left, top, right - left, bottom - top);
  } else {
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, right, (top + bottom) / 2);
    cairo_line_to(cr, left, bottom);
    cairo_close_path(cr);
  }
  const double outer = PaintBody(cr, true, ink, left, top, right, bottom);
  if (gost) {
    DrawPartText(cr, "qualifier", kQualifierStyle, ink.line, "1", (left + right) / 2,
                 top + 14 + kQualifierStyle.sizePx, Align::kCentre);
  }
  const double letterX = (X(kWireA.x) + left) / 2;
  DrawPartText(cr, "X", kLetterStyle, ink.line, "X", letterX, wireY - 8, Align::kCentre);
  DrawPartText(cr, "Y", kLetterStyle, ink.line, "Y", outer + 20, wireY - 8, Align::kCentre);
}

}  // namespace art
