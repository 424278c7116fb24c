#pragma once
// The element pictures the program shows, one file an element, each the symbol with its
// wires and the truth table: the lesson form of the symbols of the Russian standard in
// PICTURES_DIR, their reference form «с ответами» (with the formula, the rule in words and
// the outputs in the table) in PICTURES_DIR/reference, and the lesson form of the
// distinctive shapes used abroad in PICTURES_DIR/ansi.

#include <filesystem>

namespace art {

// The three sets and both picture templates (PICTURES_DIR/template), under `dir`.
bool MakePictures(const std::filesystem::path& dir);

}  // namespace art
