#pragma once
// Printed pages, A4, black on white: measures in points, wrapped paragraphs, thin lines, the
// element symbols scaled from the pictures onto paper and paper truth tables.

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/art/drawing.h"
#include "tools/art/symbols.h"
#include "trainer/element_catalogue.h"

namespace art {

inline constexpr double kPageWidthPt = 595.276;
inline constexpr double kPageHeightPt = 841.890;
inline constexpr double kMarginPt = 56;
inline constexpr double kTextWidthPt = kPageWidthPt - 2 * kMarginPt;
inline constexpr Colour kPaperBlack{0, 0, 0};

inline constexpr TextStyle kTitleStyle{true, 18};
inline constexpr TextStyle kHeadingStyle{true, 14};
inline constexpr TextStyle kBodyStyle{false, 11};
inline constexpr TextStyle kCellStyle{true, 12};
inline constexpr TextStyle kFooterStyle{false, 9};
inline constexpr double kLinePt = 15;         // from one line of body text to the next
inline constexpr double kAnswerLinePt = 21;   // from one writing line to the next

// Breaks a text into lines no wider than `width` at the spaces.
std::vector<std::string> WrapText(cairo_t* cr, const TextStyle& style, const std::string& text,
                                  double width);

// Draws a wrapped text from the baseline y; returns the baseline after its last line.
double DrawParagraph(cairo_t* cr, const TextStyle& style, const std::string& text, double x,
                     double y, double width);

void PaperLine(cairo_t* cr, double x0, double y0, double x1, double y1, double widthPt);

// A label and a line to write on after it, up to `lineEnd`.
void DrawNameLine(cairo_t* cr, const char* label, double x, double lineEnd, double y);

// A symbol as the picture draws it, scaled from the picture's pixels onto the page: the
// part of the picture in `crop` lands with its top left corner at (left, top).
struct SymbolView {
  RectDu cropPx;
  double scale;
};

void DrawPaperSymbol(cairo_t* cr, const ElementRow& e, SymbolSet set, const SymbolView& view,
                     double left, double top);

// A truth table: the heading X1 X2 Y and the four input pairs; the outputs only when filled.
inline constexpr double kCellWidthPt = 48;
inline constexpr double kCellHeightPt = 20;
inline constexpr double kTableWidthPt = 3 * kCellWidthPt;
inline constexpr double kTableHeightPt = 5 * kCellHeightPt;

void DrawPaperTable(cairo_t* cr, const ElementRow& e, double left, double top, bool filled);

// "Tervix · 1 из 3" at the foot of the page.
void DrawFooter(cairo_t* cr, int page, int pages);

}  // namespace art
