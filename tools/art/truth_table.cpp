#include "tools/art/truth_table.h"

#include "tools/art/drawing.h"
#include "tools/art/parts.h"

namespace art {

namespace {

constexpr RectDu kTable{160, 30, 272, 98};
constexpr int kTableRows = 5;  // heading and four input pairs
constexpr double kTableLinePx = 2;

}  // namespace

void DrawTruthTable(cairo_t* cr, const ElementRow& e) {
  const double left = Snap(X(kTable.left), kTableLinePx);
  const double right = Snap(X(kTable.right), kTableLinePx);
  const double top = Snap(Y(kTable.top), kTableLinePx);
  const double bottom = Snap(Y(kTable.bottom), kTableLinePx);
  const double rowPx = (bottom - top) / kTableRows;
  const double columnPx = (right - left) / 3;

  SetColour(cr, kNameBand);
  cairo_rectangle(cr, left, top, right - left, rowPx);
  cairo_fill(cr);

  SetColour(cr, kTableRule);
  for (int row = 1; row < kTableRows; ++row) {
    HorizontalLine(cr, left, right, top + row * rowPx, kTableLinePx);
  }
  for (int column = 1; column < 3; ++column) {
    VerticalLine(cr, left + column * columnPx, top, bottom, kTableLinePx);
  }
  SetColour(cr, kWire);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_set_line_width(cr, kTableLinePx);
  cairo_stroke(cr);

  // Digits sit a third of the row above its bottom: visually centred for capitals.
  auto cellBaseline = [&](int row) { return top + (row + 1) * rowPx - rowPx * 0.25; };
  auto cellCentre = [&](int column) { return left + (column + 0.5) * columnPx; };
  const std::array<const char*, 3> heading{"X1", "X2", "Y"};
  for (int column = 0; column < 3; ++column) {
    DrawText(cr, kTableStyle, kWire, heading[column], cellCentre(column), cellBaseline(0),
             Align::kCentre);
  }
  for (int pair = 0; pair < 4; ++pair) {
    const int x1 = pair >> 1;
    const int x2 = pair & 1;
    const int y = ElementOutput(e, x1, x2);
    const std::array<int, 3> values{x1, x2, y};
    for (int column = 0; column < 3; ++column) {
      const char* digit = values[column] ? "1" : "0";
      DrawText(cr, kTableStyle, column == 2 ? kOutputRed : kText, digit, cellCentre(column),
               cellBaseline(pair + 1), Align::kCentre);
    }
  }
  parts.push_back({"truth table", ToDu(left - 1, top - 1, right + 1, bottom + 1)});
}

}  // namespace art
