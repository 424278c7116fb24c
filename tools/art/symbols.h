#pragma once
// The element symbols, on the screen and on paper: the box of the Russian standard
// (gost_symbols.cpp), the distinctive shapes used abroad (ansi_symbols.cpp), and what both
// share (symbol_body.cpp): the wires, the painted body, the inversion circle and the letters.

#include <cairo.h>

#include "tools/art/drawing.h"
#include "logic/elements.h"

namespace art {

// The wires run from under the middle of the input buttons to their right edges, and from
// the output indicator's left edge to under its middle.
inline constexpr pl::PointDu kWireA = pl::RightEdgeMiddle(pl::ControlRect(IDC_INPUT_A));
inline constexpr pl::PointDu kWireB = pl::RightEdgeMiddle(pl::ControlRect(IDC_INPUT_B));
inline constexpr pl::PointDu kWireOut = pl::LeftEdgeMiddle(pl::ControlRect(IDC_OUTPUT));
inline constexpr double kWireAStartDu = pl::MiddleOf(pl::ControlRect(IDC_INPUT_A)).x;
inline constexpr double kWireBStartDu = pl::MiddleOf(pl::ControlRect(IDC_INPUT_B)).x;
inline constexpr double kWireOutEndDu = pl::MiddleOf(pl::ControlRect(IDC_OUTPUT)).x;

inline constexpr double kWirePx = 4;
inline constexpr double kSymbolLinePx = 4;
inline constexpr double kInversionRadiusPx = 7;

// The symbol's colours: on the screen indigo on pale amber, on paper black on white.
struct SymbolInk {
  Colour line;
  Colour face;
};
inline constexpr SymbolInk kScreenInk{kWire, kSymbolFill};
inline constexpr SymbolInk kPaperInk{{0, 0, 0}, {1, 1, 1}};

// The two sets of symbols: of the Russian standard, and the distinctive shapes used abroad.
enum class SymbolSet { kGost, kAnsi };

// The texts of a symbol: the letters of the inputs and the output and the function's sign
// in the box. The reference form keeps today's sizes; the lesson form, with no formula and
// no rule around it, sets them as large as the space between the controls allows, and the
// output's letter under its wire, where the table above leaves it room.
struct SymbolLettering {
  TextStyle letters;
  TextStyle qualifier;
  bool outputLetterBelow;
};
inline constexpr SymbolLettering kReferenceLettering{kLetterStyle, kQualifierStyle, false};
inline constexpr SymbolLettering kLessonLettering{{true, 34}, {true, 48}, true};
static_assert(kLessonLettering.letters.sizePx >= kMinTextPx);

// The inversion circle on the output wire, its left side touching `x`; returns the right
// edge of its line.
double DrawInversion(cairo_t* cr, const SymbolInk& ink, double x);

// Fills the body outlined by the current path and strokes its line; then the inversion
// circle at its output edge `right`, for the elements that invert. Records the symbol's
// place and returns the right edge of all it drew.
double PaintBody(cairo_t* cr, bool inverted, const SymbolInk& ink, double left, double top,
                 double right, double bottom);

// The letters of the inputs and the output, above their wires.
void DrawWireLetters(cairo_t* cr, const SymbolInk& ink, const SymbolLettering& lettering,
                     double symbolLeft, double outer);

// The symbol of the Russian standard: a box with the function's sign at its top.
void DrawSymbol(cairo_t* cr, const logic::Element& e, const SymbolInk& ink,
                const SymbolLettering& lettering = kReferenceLettering);

// The distinctive shapes of the American standard: a D for AND, a shield for OR.
void DrawAnsiSymbol(cairo_t* cr, const logic::Element& e, const SymbolInk& ink,
                    const SymbolLettering& lettering = kReferenceLettering);

// The inverter, NOT, which the program does not show but the paper materials teach: one
// input on the output's height, the box marked "1" (or the foreign triangle) and the
// inversion circle, "НЕ at the output", with the letters X and Y.
void DrawInverterSymbol(cairo_t* cr, SymbolSet set, const SymbolInk& ink);

}  // namespace art
