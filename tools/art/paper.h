#pragma once
// Printed pages, A4, black on white: measures in points, wrapped paragraphs, thin lines, the
// element symbols scaled from the pictures onto paper and paper truth tables.

#include <cairo.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/art/drawing.h"
#include "tools/art/picture_form.h"
#include "tools/art/symbols.h"
#include "logic/elements.h"

namespace art {

inline constexpr double kPageWidthPt = 595.276;
inline constexpr double kPageHeightPt = 841.890;
inline constexpr double kMarginPt = 56;
inline constexpr double kTextWidthPt = kPageWidthPt - 2 * kMarginPt;
inline constexpr Colour kPaperBlack{0, 0, 0};

inline constexpr TextStyle kTitleStyle{true, 18};
// A title that shares its line with the variant's number.
inline constexpr TextStyle kHeadingTitleStyle{true, 16};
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

// The head of a pupil's sheet: its title, the variant on the right, and the lines for the
// name, the class and the date; returns the baseline below them.
double DrawSheetHeader(cairo_t* cr, const char* title, int variant);

// A symbol as the picture draws it, scaled from the picture's pixels onto the page: the
// part of the picture in `crop` lands with its top left corner at (left, top).
struct SymbolView {
  RectDu cropPx;
  double scale;
};

void DrawPaperSymbol(cairo_t* cr, const logic::Element& e, SymbolSet set, const SymbolView& view,
                     double left, double top);
void DrawPaperInverter(cairo_t* cr, SymbolSet set, const SymbolView& view, double left, double top);

// The two-input symbols with their wires from under the buttons to under the output, and
// the inverter's, on the output's height.
inline constexpr RectDu kSymbolCropPx{40, 112, 390, 266};
inline constexpr RectDu kInverterCropPx{40, 140, 390, 236};
inline constexpr double Width(const SymbolView& v) { return (v.cropPx.right - v.cropPx.left) * v.scale; }
inline constexpr double Height(const SymbolView& v) { return (v.cropPx.bottom - v.cropPx.top) * v.scale; }

// A truth table: the heading X1 X2 Y and the four input pairs; the outputs in the reference
// form, the answer key's, none in the lesson form, the pupils'.
inline constexpr double kCellWidthPt = 48;
inline constexpr double kCellHeightPt = 20;
inline constexpr double kTableWidthPt = 3 * kCellWidthPt;
inline constexpr double kTableHeightPt = 5 * kCellHeightPt;

// The input pairs in the order a table lists them, each as X1 * 2 + X2: the usual order
// 00, 01, 10, 11, or another, so that two variants' columns cannot be copied.
using RowOrder = std::array<int, 4>;
inline constexpr RowOrder kUsualRows{0, 1, 2, 3};

// A table's ruling: `columns` cells of kCellWidthPt by `rows` of `cellHeightPt`, the head's
// line and the frame heavier; and the baseline of a text in row `row` (0: the head).
void DrawGrid(cairo_t* cr, double left, double top, int columns, int rows, double cellHeightPt);
double CellBaseline(double top, int row, double cellHeightPt);

void DrawPaperTable(cairo_t* cr, const logic::Element& e, double left, double top, PictureForm form,
                    double cellHeightPt = kCellHeightPt, const RowOrder& rows = kUsualRows);

// The inverter's table, X and Y, its outputs filled in the reference form only.
void DrawInverterTable(cairo_t* cr, double left, double top, PictureForm form,
                       double cellHeightPt = kCellHeightPt);

// A paragraph set by Typeset, in black; returns the baseline after its last line.
double DrawTypesetParagraph(cairo_t* cr, const TextStyle& style, const std::string& text,
                            double x, double y, double width);

// A PDF of A4 pages with its title; `draw` draws them, ending each with cairo_show_page.
bool MakePdf(const std::filesystem::path& path, const char* title,
             const std::function<void(cairo_t*)>& draw);

// A line of small text centred at the foot of the page.
void DrawFooter(cairo_t* cr, const std::string& text);

}  // namespace art
