#include "tools/art/circuit_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {

using circuits::Circuit;
using circuits::CircuitElement;
using circuits::Gate;
using circuits::Source;

// The grid, in pixels of the 96-dpi drawing.
constexpr double kMarginPx = 14;
constexpr double kPinStepPx = 40;   // between two inputs of one element
constexpr double kGroupGapPx = 26;  // added between the inputs of different elements
constexpr double kBoxOverhangPx = 22;  // the box reaches past its outer inputs
constexpr double kBoxWidthPx = 60;
constexpr double kLabelAreaPx = 106;  // «X1 = 1» at the left
constexpr double kBusStepPx = 18;    // between the branching lines of two inputs
constexpr double kBusGapPx = 24;     // from the last branching line to the first box
constexpr double kColumnGapPx = 56;  // from a box's output to the next column's box
constexpr double kOutputWirePx = 44;
constexpr double kYLabelPx = 30;
constexpr double kDotRadiusPx = 5;
constexpr TextStyle kInputStyle{true, 20};
constexpr TextStyle kBoxSignStyle{true, 26};

// The box's sign and its inversion circle from the element's row; the inverter and the
// equivalence, which the table does not hold, by the standard.
std::string_view Qualifier(Gate g) {
  if (const logic::Element* row = circuits::ElementOf(g)) return row->qualifier;
  return g == Gate::kNot ? "1" : "=";
}

bool Inverted(Gate g) {
  if (const logic::Element* row = circuits::ElementOf(g)) return row->inverted;
  return g == Gate::kNot;
}

struct InputRow {
  int input;
  double y;
};

// Where everything goes: the input rows from top to bottom, each element's pins, column and
// output height. Each element's inputs get rows of their own, in the order it reads them, so
// every wire into a box runs straight from the left.
bool ReadsTwice(const CircuitElement& e);

struct Layout {
  std::vector<InputRow> rows;
  std::array<std::array<double, 2>, circuits::kMaxCircuitElements> pins{};
  std::array<int, circuits::kMaxCircuitElements> column{};
  std::array<double, circuits::kMaxCircuitElements> outY{};
  double nextY = kMarginPx + 18;
  int lastOwner = -1;
  int columns = 0;

  double Place(const Circuit& c, const Source& s, int owner) {
    if (!s.fromElement) {
      if (lastOwner != -1 && lastOwner != owner) nextY += kGroupGapPx;
      lastOwner = owner;
      rows.push_back({s.index, nextY});
      nextY += kPinStepPx;
      return rows.back().y;
    }
    return PlaceElement(c, s.index);
  }

  double PlaceElement(const Circuit& c, int index) {
    const CircuitElement& e = c.elements[index];
    const int pinCount = circuits::IsUnary(e.gate) ? 1 : 2;
    int depth = 0;
    if (pinCount == 2 && ReadsTwice(e)) {
      // One element's output on both pins: placed once, its wire forks to two pins set
      // around it, as far apart as two inputs of one element.
      const double fork = PlaceElement(c, e.a.index);
      pins[index] = {fork - kPinStepPx / 2, fork + kPinStepPx / 2};
      column[index] = column[e.a.index] + 1;
      columns = std::max(columns, column[index] + 1);
      outY[index] = fork;
      return fork;
    }
    for (int p = 0; p < pinCount; ++p) {
      const Source& s = p == 0 ? e.a : e.b;
      pins[index][p] = Place(c, s, index);
      if (s.fromElement) depth = std::max(depth, column[s.index] + 1);
    }
    if (pinCount == 1) pins[index][1] = pins[index][0];
    column[index] = depth;
    columns = std::max(columns, depth + 1);
    outY[index] = (pins[index][0] + pins[index][1]) / 2;
    return outY[index];
  }
};

// Whether an element reads one earlier element's output on both its pins.
bool ReadsTwice(const CircuitElement& e) {
  return e.a.fromElement && e.b.fromElement && e.a.index == e.b.index;
}

Layout LayOut(const Circuit& c) {
  Layout layout;
  layout.PlaceElement(c, c.elementCount - 1);
  return layout;
}

double BusX(int input) { return kMarginPx + kLabelAreaPx + input * kBusStepPx; }
double FirstBoxX(const Circuit& c) { return BusX(c.inputCount - 1) + kBusGapPx; }
double BoxLeft(const Circuit& c, int column) {
  return FirstBoxX(c) + column * (kBoxWidthPx + 2 * kInversionRadiusPx + kColumnGapPx);
}
double BoxRight(const Circuit& c, int column) { return BoxLeft(c, column) + kBoxWidthPx; }
// The right edge of an element's output, past its inversion circle.
double OutputX(const Circuit& c, int column, Gate g) {
  return BoxRight(c, column) + (Inverted(g) ? 2 * kInversionRadiusPx + kSymbolLinePx / 2 : 0);
}

double Bottom(const Layout& layout) {
  double bottom = 0;
  for (const InputRow& row : layout.rows) bottom = std::max(bottom, row.y);
  return bottom;
}

void Dot(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_arc(cr, Snap(x, kWirePx), Snap(y, kWirePx), kDotRadiusPx, 0, 2 * std::numbers::pi);
  cairo_fill(cr);
}

}  // namespace

CircuitSize MeasureCircuit(const Circuit& c) {
  const Layout layout = LayOut(c);
  const int last = c.elementCount - 1;
  const double right = OutputX(c, layout.column[last], c.elements[last].gate) + kOutputWirePx +
                       kYLabelPx + kMarginPx;
  return {std::ceil(right), std::ceil(Bottom(layout) + kBoxOverhangPx + kMarginPx + 4),
          layout.outY[last]};
}

std::vector<CircuitPart> DrawCircuit(cairo_t* cr, const Circuit& c, const SymbolInk& ink,
                                     const std::array<int, circuits::kMaxCircuitInputs>* inputs,
                                     InputLabels labels, double outputWireEndPx) {
  if (labels == InputLabels::kValues && !inputs) labels = InputLabels::kLetters;
  const Layout layout = LayOut(c);
  std::vector<CircuitPart> drawn;
  auto text = [&](const std::string& name, const TextStyle& style, const std::string& t, double x,
                  double y, Align align) {
    const auto box = DrawText(cr, style, ink.line, t.c_str(), x, y, align);
    drawn.push_back({name, t, box[0], box[1], box[2], box[3]});
  };

  // The inputs: the label at the first row of each, the branching line down to its last row,
  // a dot where a wire leaves it sideways.
  const double capitalHalf = 0.36 * kInputStyle.sizePx;
  for (int x = 0; x < c.inputCount; ++x) {
    double first = -1, last = -1;
    for (const InputRow& row : layout.rows) {
      if (row.input != x) continue;
      if (first < 0) first = row.y;
      last = row.y;
    }
    if (first < 0) continue;
    const std::string letter = "X" + std::to_string(x + 1);
    const bool valued = labels == InputLabels::kValues;
    text(letter, kInputStyle, valued ? letter + " =" : letter, kMarginPx, first + capitalHalf,
         Align::kLeft);
    double labelRight = drawn.back().right + 6;
    if (labels != InputLabels::kLetters) {
      // The value after «=», or the place of « = 0» left for the page, measured on the widest
      // digit.
      SelectStyle(cr, kInputStyle);
      cairo_text_extents_t room;
      cairo_text_extents(cr, valued ? "0" : "= 0", &room);
      const double at = std::round(labelRight + (valued ? 4 : 2));
      const double baseline = std::round(first + capitalHalf);
      if (valued) {
        text("value " + std::to_string(x + 1), kInputStyle, std::to_string((*inputs)[x]), at,
             baseline, Align::kLeft);
      } else {
        drawn.push_back({"slot " + std::to_string(x + 1), "", at, baseline + room.y_bearing,
                         at + room.x_advance, baseline});
      }
      labelRight = at + room.x_advance + 6;
    }
    SetColour(cr, ink.line);
    HorizontalLine(cr, labelRight, BusX(x), first, kWirePx);
    if (last > first) {
      VerticalLine(cr, BusX(x), Snap(first, kWirePx) - kWirePx / 2, Snap(last, kWirePx) + kWirePx / 2,
                   kWirePx);
      for (const InputRow& row : layout.rows) {
        if (row.input == x && row.y < last) Dot(cr, BusX(x), row.y);
      }
    }
  }

  // Each input row runs from its branching line to the pin that reads it.
  std::size_t rowIndex = 0;
  std::vector<std::pair<int, int>> rowPins;  // (element, pin) of each row, in the rows' order
  {
    // Rows were made in the order the layout visited the pins; visit them again in that order.
    struct Visit {
      static void Element(const Circuit& c, int index, std::vector<std::pair<int, int>>& out) {
        const CircuitElement& e = c.elements[index];
        const int pinCount = circuits::IsUnary(e.gate) ? 1 : 2;
        for (int p = 0; p < pinCount; ++p) {
          const Source& s = p == 0 ? e.a : e.b;
          if (s.fromElement) {
            if (p == 1 && ReadsTwice(e)) continue;  // placed once, as the layout did
            Element(c, s.index, out);
          } else {
            out.push_back({index, p});
          }
        }
      }
    };
    Visit::Element(c, c.elementCount - 1, rowPins);
  }
  SetColour(cr, ink.line);
  for (const auto& [element, pin] : rowPins) {
    const InputRow& row = layout.rows[rowIndex++];
    HorizontalLine(cr, BusX(row.input), BoxLeft(c, layout.column[element]), row.y, kWirePx);
  }

  // The elements, each with the wire from its output to the pin that reads it, or to Y.
  for (int i = 0; i < c.elementCount; ++i) {
    const CircuitElement& e = c.elements[i];
    const int col = layout.column[i];
    const double left = Snap(BoxLeft(c, col), kSymbolLinePx);
    const double right = Snap(BoxRight(c, col), kSymbolLinePx);
    const double top = Snap(std::min(layout.pins[i][0], layout.pins[i][1]) - kBoxOverhangPx, kSymbolLinePx);
    const double bottom =
        Snap(std::max(layout.pins[i][0], layout.pins[i][1]) + kBoxOverhangPx, kSymbolLinePx);
    const double outY = layout.outY[i];
    const bool last = i + 1 == c.elementCount;
    double wireEnd = OutputX(c, col, e.gate) + kOutputWirePx;
    if (last && outputWireEndPx > wireEnd) wireEnd = outputWireEndPx;
    int forkTo = -1;  // the element that reads this output on both pins
    for (int j = i + 1; j < c.elementCount; ++j) {
      const CircuitElement& reader = c.elements[j];
      if ((reader.a.fromElement && reader.a.index == i) || (reader.b.fromElement && reader.b.index == i)) {
        wireEnd = BoxLeft(c, layout.column[j]);
        if (ReadsTwice(reader)) forkTo = j;
      }
    }
    SetColour(cr, ink.line);
    if (forkTo >= 0) {
      // The wire forks halfway to the reader: a dot, and a wire to each of its pins.
      const double forkX = (OutputX(c, col, e.gate) + wireEnd) / 2;
      HorizontalLine(cr, right, forkX, outY, kWirePx);
      VerticalLine(cr, forkX, Snap(layout.pins[forkTo][0], kWirePx) - kWirePx / 2,
                   Snap(layout.pins[forkTo][1], kWirePx) + kWirePx / 2, kWirePx);
      for (const double pinY : layout.pins[forkTo]) HorizontalLine(cr, forkX, wireEnd, pinY, kWirePx);
      Dot(cr, forkX, outY);
    } else {
      HorizontalLine(cr, right, wireEnd, outY, kWirePx);
    }

    cairo_new_path(cr);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    SetColour(cr, ink.face);
    cairo_fill_preserve(cr);
    SetColour(cr, ink.line);
    cairo_set_line_width(cr, kSymbolLinePx);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr);
    double outer = right + kSymbolLinePx / 2;
    if (Inverted(e.gate)) {
      const double cx = outer + kInversionRadiusPx;
      cairo_new_path(cr);
      cairo_arc(cr, cx, Snap(outY, kWirePx), kInversionRadiusPx, 0, 2 * std::numbers::pi);
      SetColour(cr, ink.face);
      cairo_fill_preserve(cr);
      SetColour(cr, ink.line);
      cairo_set_line_width(cr, kSymbolLinePx - 1);
      cairo_stroke(cr);
      outer = cx + kInversionRadiusPx + kSymbolLinePx / 2;
    }
    const std::string number = std::to_string(i + 1);
    drawn.push_back({"box " + number, "", left - kSymbolLinePx / 2, top - kSymbolLinePx / 2, outer,
                     bottom + kSymbolLinePx / 2});
    text("qualifier " + number, kBoxSignStyle, std::string(Qualifier(e.gate)), (left + right) / 2,
         top + 8 + kBoxSignStyle.sizePx, Align::kCentre);
    if (last && outputWireEndPx > 0) {
      // The wire runs on to what shows the output; its letter stands above the wire's end.
      text("Y", kInputStyle, "Y", wireEnd - kOutputWirePx / 2, outY - kWirePx / 2 - 6, Align::kCentre);
    } else if (last) {
      text("Y", kInputStyle, "Y", wireEnd + 6, outY + capitalHalf, Align::kLeft);
    }
  }
  return drawn;
}

}  // namespace art
