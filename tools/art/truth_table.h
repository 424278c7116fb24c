#pragma once
// The truth table of the element pictures, above the output indicator, and the one function
// that draws its Y cells, on the screen and on paper alike.

#include <cairo.h>

#include <string>

#include "tools/art/drawing.h"
#include "tools/art/picture_form.h"
#include "logic/elements.h"

namespace art {

// The Y cell of the input pair (x1, x2), centred at `centreX` on `baseline`: the element's
// own output in the reference form, nothing at all in the lesson form. Returns what it drew
// ("" for nothing).
std::string DrawOutputCell(cairo_t* cr, const logic::Element& e, PictureForm form, int x1, int x2,
                           const TextStyle& style, const Colour& colour, double centreX,
                           double baseline);

// The table's digits and headings: in the reference form the size of today's pictures, in
// the lesson form the largest that fits its cells.
TextStyle TableStyle(cairo_t* cr, PictureForm form);

void DrawTruthTable(cairo_t* cr, const logic::Element& e, PictureForm form);

}  // namespace art
