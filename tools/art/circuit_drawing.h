#pragma once
// A circuit of the catalogue (trainer/circuit_catalogue.h) drawn in the symbols of ГОСТ
// 2.743-91, as the element pictures draw one element: a box with the function's sign at its
// top ("1", "&", "=1", "="), the inversion circle at the output. The inputs enter on the left,
// labelled X1, X2, X3, with their values when they are given («X1 = 1»); an input
// that feeds several elements branches with a junction dot; the output Y leaves on the right.
// The drawing is laid out on its own canvas, whose size depends on the circuit.

#include <cairo.h>

#include <array>
#include <string>
#include <vector>

#include "tools/art/symbols.h"
#include "trainer/circuit_catalogue.h"

namespace art {

struct CircuitSize {
  double widthPx;
  double heightPx;
};

// What the drawing put where, in the canvas's pixels: each text with its ink box, each box.
struct CircuitPart {
  std::string name;
  std::string text;  // the text drawn, empty for a box
  double left, top, right, bottom;
};

CircuitSize MeasureCircuit(const circuits::Circuit& c);

// How the inputs are labelled: the letters alone («X1»); the letters with the values given
// («X1 = 1»); or the letters with an empty place for the value («X1 = »), which the part
// named "slot N" records, for a page that sets the values itself over the drawing.
enum class InputLabels { kLetters, kValues, kSlots };

// Draws the circuit on a canvas of MeasureCircuit's size, filled with the ink's face colour.
// Returns its parts: "X1".. (the input labels), "value 1".. or "slot 1".., "box 1"..,
// "qualifier 1".. (the box's sign) and "Y".
std::vector<CircuitPart> DrawCircuit(cairo_t* cr, const circuits::Circuit& c, const SymbolInk& ink,
                                     const std::array<int, circuits::kMaxCircuitInputs>* inputs,
                                     InputLabels labels = InputLabels::kValues);

}  // namespace art
