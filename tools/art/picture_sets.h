#pragma once
// The element pictures the program shows, one file a element: the symbol with its wires,
// the formula, the rule in words and the truth table, in two sets: the symbols of the
// Russian standard in PICTURES_DIR, the distinctive shapes used abroad in PICTURES_DIR/ansi.

#include <filesystem>

namespace art {

// Both sets and the picture template (PICTURES_DIR/template), under `dir`.
bool MakePictures(const std::filesystem::path& dir);

}  // namespace art
