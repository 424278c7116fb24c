#pragma once
// The element pictures the program shows, one file a element: the symbol with its wires,
// the formula, the rule in words and the truth table, in two sets: the symbols of the
// Russian standard in PICTURES_DIR, the distinctive shapes used abroad in PICTURES_DIR/ansi.

#include <cairo.h>

#include <filesystem>

#include "tools/art/elements.h"
#include "tools/art/symbols.h"

namespace art {

// Both sets and the picture template (PICTURES_DIR/template), under `dir`.
bool MakePictures(const std::filesystem::path& dir);

// One element's picture of a set, drawn at the 96-dpi client size in the units of `cr` (any
// surface, any scale: the web edition draws it at twice the size and as SVG). Leaves the
// parts it drew in `parts` for CheckParts.
void DrawElementPicture(cairo_t* cr, const ElementRow& e, SymbolSet set);

}  // namespace art
