#pragma once
// The element pictures the program shows, one file an element, each the symbol with its
// wires and the truth table: the lesson form of the symbols of the Russian standard in
// PICTURES_DIR, their reference form «с ответами» (with the formula, the rule in words and
// the outputs in the table) in PICTURES_DIR/reference, and the lesson form of the
// distinctive shapes used abroad in PICTURES_DIR/ansi.

#include <cairo.h>

#include <filesystem>

#include "tools/art/elements.h"
#include "tools/art/picture_form.h"
#include "tools/art/symbols.h"

namespace art {

// The three sets and both picture templates (PICTURES_DIR/template), under `dir`.
bool MakePictures(const std::filesystem::path& dir);

// One element's picture of a set in a form, drawn at the 96-dpi client size in the units of
// `cr` (any surface, any scale: the web edition draws it at twice the size and as SVG).
// Leaves the parts it drew in `parts` for CheckParts.
void DrawElementPicture(cairo_t* cr, const logic::Element& e, SymbolSet set, PictureForm form);

}  // namespace art
