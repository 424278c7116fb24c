// The distinctive shapes of ANSI/IEEE 91, as used abroad: a D for AND, a shield with a
// curved back for OR, the shield behind a second curved back for the exclusive OR, in a body
// centred on the output wire that reaches past both inputs.

#include <numbers>

#include "tools/art/elements.h"
#include "tools/art/symbols.h"

namespace art {

namespace {

constexpr double kShapeLeftDu = 88;
constexpr double kShapeHalfHeightDu = 37;
constexpr double kAndShapeStraightPx = 22;  // the flat part of the D before its half circle
constexpr double kOrShapeLengthPx = 84;     // from the back to the point
constexpr double kOrShapeBackPx = 18;       // how far the curved back reaches in
constexpr double kXorBackGapPx = 12;        // from the exclusive OR's second back to the shield

// The curved back of OR from the bottom to the top at `left`, as a path's next segment.
void CurveBack(cairo_t* cr, double left, double top, double bottom) {
  const double height = bottom - top;
  // A cubic whose inner points lie 4/3 as far in reaches the back's depth at its middle.
  const double inner = left + kOrShapeBackPx * 4 / 3;
  cairo_curve_to(cr, inner, bottom - height / 3, inner, top + height / 3, left, top);
}

}  // namespace

void DrawAnsiSymbol(cairo_t* cr, const logic::Element& e, const SymbolInk& ink,
                    const SymbolLettering& lettering) {
  const double back = Snap(X(kShapeLeftDu), kSymbolLinePx);
  const bool isAnd = e.shape == logic::ForeignShape::kAnd;
  const bool isXor = e.shape == logic::ForeignShape::kXor;
  const double left = isXor ? back + kXorBackGapPx : back;
  const double top = Snap(Y(kWireOut.y - kShapeHalfHeightDu), kSymbolLinePx);
  const double bottom = Snap(Y(kWireOut.y + kShapeHalfHeightDu), kSymbolLinePx);
  const double middle = (top + bottom) / 2;
  const double height = bottom - top;
  const double tip = isAnd ? left + kAndShapeStraightPx + height / 2 : left + kOrShapeLengthPx;

  // Wires first, into the body: its face covers their ends, on the curved back of OR too.
  const double inputEnd = isAnd ? left : back + kOrShapeBackPx + kSymbolLinePx;
  SetColour(cr, ink.line);
  HorizontalLine(cr, X(kWireAStartDu), inputEnd, Y(kWireA.y), kWirePx);
  HorizontalLine(cr, X(kWireBStartDu), inputEnd, Y(kWireB.y), kWirePx);
  HorizontalLine(cr, tip - height / 4, X(kWireOutEndDu), Y(kWireOut.y), kWirePx);

  cairo_new_path(cr);
  if (isAnd) {
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, left + kAndShapeStraightPx, top);
    cairo_arc(cr, left + kAndShapeStraightPx, middle, height / 2, -std::numbers::pi / 2,
              std::numbers::pi / 2);
    cairo_line_to(cr, left, bottom);
    cairo_close_path(cr);
  } else {
    const double length = kOrShapeLengthPx;
    cairo_move_to(cr, left, top);
    cairo_curve_to(cr, left + 0.55 * length, top, left + 0.85 * length, middle - 0.3 * height,
                   tip, middle);
    cairo_curve_to(cr, left + 0.85 * length, middle + 0.3 * height, left + 0.55 * length, bottom,
                   left, bottom);
    CurveBack(cr, left, top, bottom);
    cairo_close_path(cr);
  }
  const double outer = PaintBody(cr, e.inverted, ink, left, top, tip, bottom);
  if (isXor) {
    // The second back, a line of its own before the body.
    cairo_new_path(cr);
    cairo_move_to(cr, back, bottom);
    CurveBack(cr, back, top, bottom);
    SetColour(cr, ink.line);
    cairo_set_line_width(cr, kSymbolLinePx);
    cairo_stroke(cr);
  }
  DrawWireLetters(cr, ink, lettering, back, outer);
}

}  // namespace art
