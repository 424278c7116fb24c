#pragma once
// The circuits for the web edition's «Проверь себя»: each circuit of the grade-8 core drawn
// in place of an element's picture, on the window's whole client area, its output wire running
// to the output indicator, and a place beside each input's «=» where the page sets the task's
// value. DIR/<id>.svg for each, and DIR/circuits.json with, for each circuit, its places in
// picture pixels and the size of the value's letters.

#include <cairo.h>

#include <filesystem>
#include <vector>

#include "tools/art/circuit_drawing.h"

namespace art {

// Draws one circuit as its web picture, on the picture's whole size, and returns its parts
// in the picture's pixels.
std::vector<CircuitPart> DrawWebCircuit(cairo_t* cr, const circuits::Circuit& c);

bool MakeWebCircuits(const std::filesystem::path& dir);

}  // namespace art
