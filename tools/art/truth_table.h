#pragma once
// The truth table of the element pictures, above the output indicator.

#include <cairo.h>

#include "trainer/element_catalogue.h"

namespace art {

void DrawTruthTable(cairo_t* cr, const ElementRow& e);

}  // namespace art
