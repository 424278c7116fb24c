#pragma once
// A circuit of the catalogue (logic/circuit_catalogue.h) drawn in the symbols of ГОСТ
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
#include "logic/circuit_catalogue.h"

namespace art {

struct CircuitSize {
  double widthPx;
  double heightPx;
  double outputYPx;  // the height of the output wire
};

// What the drawing put where, in the canvas's pixels: each text with its ink box, each box.
struct CircuitPart {
  std::string name;
  std::string text;  // the text drawn, empty for a box
  double left, top, right, bottom;
};

CircuitSize MeasureCircuit(const circuits::Circuit& c);

// How the inputs are labelled: the letters alone («X1»); the letters with the values given
// («X1 = 1»); or the letters with room after them for « = 1», which the part named "slot N"
// records (its bottom is the baseline), for a page that sets each task's values itself.
enum class InputLabels { kLetters, kValues, kSlots };

// Draws the circuit on a canvas of MeasureCircuit's size; the caller paints the ground. Given
// outputWireEndPx, the output wire runs on to that x, with its letter Y above the wire there,
// to meet what shows the output. Returns its parts: "X1".. (the input labels), "value 1".. or "slot 1".., "box 1"..,
// "qualifier 1".. (the box's sign) and "Y".
std::vector<CircuitPart> DrawCircuit(cairo_t* cr, const circuits::Circuit& c, const SymbolInk& ink,
                                     const std::array<int, circuits::kMaxCircuitInputs>* inputs,
                                     InputLabels labels = InputLabels::kValues,
                                     double outputWireEndPx = 0);

}  // namespace art
