#include "tools/art/truth_table.h"

#include <array>

#include "tools/art/parts.h"

namespace art {

namespace {

constexpr double kTableLinePx = 2;
// The lesson form's texts keep this far from their cell's lines.
constexpr double kCellMarginPx = 3;
constexpr std::array<const char*, 3> kHeading{"X1", "X2", "Y"};
constexpr std::array<const char*, 5> kCellTexts{"X1", "X2", "Y", "0", "1"};

const pl::TableDu& TablePlace(PictureForm form) {
  return form == PictureForm::kLesson ? pl::kLessonTableDu : pl::kReferenceTableDu;
}

// DejaVu Sans Bold's capitals and digits stand 0.73 of the size tall.
constexpr double kCapHeight = 0.73;

struct TableGrid {
  double left, right, top, bottom, rowPx, columnPx;
  // The lesson form centres the capitals in the row; the reference form sets them a quarter
  // of the row above its bottom, which centres them at its size.
  bool centred;
  double Baseline(int row, double sizePx) const {
    return centred ? top + (row + 0.5) * rowPx + kCapHeight * sizePx / 2
                   : top + (row + 1) * rowPx - rowPx * 0.25;
  }
  double Centre(int column) const { return left + (column + 0.5) * columnPx; }
};

TableGrid Grid(PictureForm form) {
  const pl::TableDu& place = TablePlace(form);
  TableGrid g{};
  g.left = Snap(X(place.left), kTableLinePx);
  g.right = Snap(X(place.right), kTableLinePx);
  g.top = Snap(Y(place.top), kTableLinePx);
  g.bottom = Snap(Y(place.bottom), kTableLinePx);
  g.rowPx = (g.bottom - g.top) / pl::kTableRows;
  g.columnPx = (g.right - g.left) / pl::kTableColumns;
  g.centred = form == PictureForm::kLesson;
  return g;
}

// Whether every text of the table, set at `size`, lies inside its cell, clear of the lines.
bool FitsCells(cairo_t* cr, const TableGrid& g, double size) {
  SelectStyle(cr, {true, size});
  const double clear = kTableLinePx / 2 + kCellMarginPx;
  const double baseline = g.Baseline(0, size);
  for (const char* text : kCellTexts) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    const double top = baseline + ext.y_bearing;
    const double bottom = top + ext.height;
    if (ext.width > g.columnPx - 2 * clear || top < g.top + clear ||
        bottom > g.top + g.rowPx - clear) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string DrawOutputCell(cairo_t* cr, const logic::Element& e, PictureForm form, int x1, int x2,
                           const TextStyle& style, const Colour& colour, double centreX,
                           double baseline) {
  if (form == PictureForm::kLesson) return "";
  const char* digit = logic::Output(e, x1, x2) ? "1" : "0";
  DrawText(cr, style, colour, digit, centreX, baseline, Align::kCentre);
  return digit;
}

TextStyle TableStyle(cairo_t* cr, PictureForm form) {
  if (form == PictureForm::kReference) return kTableStyle;
  const TableGrid g = Grid(form);
  double size = kTableStyle.sizePx;
  while (FitsCells(cr, g, size + 1)) size += 1;
  return {true, size};
}

void DrawTruthTable(cairo_t* cr, const logic::Element& e, PictureForm form) {
  const TableGrid g = Grid(form);
  const TextStyle style = TableStyle(cr, form);

  SetColour(cr, kNameBand);
  cairo_rectangle(cr, g.left, g.top, g.right - g.left, g.rowPx);
  cairo_fill(cr);

  SetColour(cr, kTableRule);
  for (int row = 1; row < pl::kTableRows; ++row) {
    HorizontalLine(cr, g.left, g.right, g.top + row * g.rowPx, kTableLinePx);
  }
  for (int column = 1; column < pl::kTableColumns; ++column) {
    VerticalLine(cr, g.left + column * g.columnPx, g.top, g.bottom, kTableLinePx);
  }
  SetColour(cr, kWire);
  cairo_rectangle(cr, g.left, g.top, g.right - g.left, g.bottom - g.top);
  cairo_set_line_width(cr, kTableLinePx);
  cairo_stroke(cr);

  for (int column = 0; column < pl::kTableColumns; ++column) {
    DrawText(cr, style, kWire, kHeading[column], g.Centre(column), g.Baseline(0, style.sizePx), Align::kCentre);
  }
  for (int pair = 0; pair < 4; ++pair) {
    const int x1 = pair >> 1;
    const int x2 = pair & 1;
    DrawText(cr, style, kText, x1 ? "1" : "0", g.Centre(0), g.Baseline(pair + 1, style.sizePx), Align::kCentre);
    DrawText(cr, style, kText, x2 ? "1" : "0", g.Centre(1), g.Baseline(pair + 1, style.sizePx), Align::kCentre);
    DrawOutputCell(cr, e, form, x1, x2, style, kOutputRed, g.Centre(2), g.Baseline(pair + 1, style.sizePx));
  }
  parts.push_back({"truth table", ToDu(g.left - 1, g.top - 1, g.right + 1, g.bottom + 1)});
}

}  // namespace art
