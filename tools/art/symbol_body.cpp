#include <cmath>
#include <numbers>

#include "tools/art/elements.h"
#include "tools/art/parts.h"
#include "tools/art/symbols.h"

namespace art {

double DrawInversion(cairo_t* cr, const SymbolInk& ink, double x) {
  const double cx = x + kInversionRadiusPx;
  const double cy = Snap(Y(kWireOut.y), kWirePx);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, kInversionRadiusPx, 0, 2 * std::numbers::pi);
  SetColour(cr, ink.face);
  cairo_fill_preserve(cr);
  SetColour(cr, ink.line);
  cairo_set_line_width(cr, kSymbolLinePx - 1);
  cairo_stroke(cr);
  return cx + kInversionRadiusPx + kSymbolLinePx / 2;
}

double PaintBody(cairo_t* cr, bool inverted, const SymbolInk& ink, double left, double top,
                 double right, double bottom) {
  SetColour(cr, ink.face);
  cairo_fill_preserve(cr);
  SetColour(cr, ink.line);
  cairo_set_line_width(cr, kSymbolLinePx);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(cr);

  const double edge = right + kSymbolLinePx / 2;
  const double outer = inverted ? DrawInversion(cr, ink, edge) : edge;
  parts.push_back({"symbol", ToDu(left - kSymbolLinePx / 2, top - kSymbolLinePx / 2, outer,
                                  bottom + kSymbolLinePx / 2)});
  return outer;
}

void DrawWireLetters(cairo_t* cr, const SymbolInk& ink, const SymbolLettering& lettering,
                     double symbolLeft, double outer) {
  const TextStyle& style = lettering.letters;
  const double lettersX = (X(kWireA.x) + symbolLeft) / 2;
  DrawPartText(cr, "X1", style, ink.line, "X1", lettersX, Y(kWireA.y) - 8, Align::kCentre);
  DrawPartText(cr, "X2", style, ink.line, "X2", lettersX, Y(kWireB.y) - 8, Align::kCentre);
  // Under the wire the letter's capitals, about 0.73 of its size, clear the wire by as much
  // as the letters above clear theirs.
  const double outputBaseline = lettering.outputLetterBelow
                                    ? Y(kWireOut.y) + kWirePx / 2 + 6 + 0.73 * style.sizePx
                                    : Y(kWireOut.y) - 8;
  DrawPartText(cr, "Y", style, ink.line, "Y", outer + 20, outputBaseline, Align::kCentre);
}

}  // namespace art
