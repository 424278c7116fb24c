// The symbols of ГОСТ 2.743-91: a box with the function's sign at its top, "1" for OR and
// "&" for AND, the inversion circle at the output for NOR and NAND.

#include "tools/art/elements.h"
#include "tools/art/parts.h"
#include "tools/art/symbols.h"

namespace art {

namespace {

// A box half-way between the inputs and the output, reaching past both inputs.
constexpr double kSymbolWidthDu = 48;
constexpr double kSymbolLeftDu = 96;
constexpr RectDu kSymbol{kSymbolLeftDu, kWireA.y - 18, kSymbolLeftDu + kSymbolWidthDu,
                         kWireB.y + 18};

}  // namespace

void DrawSymbol(cairo_t* cr, const logic::Element& e, const SymbolInk& ink,
                const SymbolLettering& lettering) {
  const double left = Snap(X(kSymbol.left), kSymbolLinePx);
  const double right = Snap(X(kSymbol.right), kSymbolLinePx);
  const double top = Snap(Y(kSymbol.top), kSymbolLinePx);
  const double bottom = Snap(Y(kSymbol.bottom), kSymbolLinePx);

  // Wires first: the box covers their ends.
  SetColour(cr, ink.line);
  HorizontalLine(cr, X(kWireAStartDu), left, Y(kWireA.y), kWirePx);
  HorizontalLine(cr, X(kWireBStartDu), left, Y(kWireB.y), kWirePx);
  HorizontalLine(cr, right, X(kWireOutEndDu), Y(kWireOut.y), kWirePx);

  cairo_new_path(cr);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  const double outer = PaintBody(cr, e.inverted, ink, left, top, right, bottom);

  // The qualifier at the top of the box, as the standard draws it.
  const TextStyle& qualifier = lettering.qualifier;
  DrawPartText(cr, "qualifier", qualifier, ink.line, std::string(e.qualifier).c_str(), (left + right) / 2,
               top + 14 + qualifier.sizePx, Align::kCentre);
  DrawWireLetters(cr, ink, lettering, left, outer);
}

}  // namespace art
