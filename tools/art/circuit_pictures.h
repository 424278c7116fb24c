#pragma once
// The circuits of the catalogue as picture files, for the web edition and for a look at them:
// DIR/<id>.svg and DIR/<id>.png (twice the 96-dpi size) on the element pictures' background,
// without the inputs' values, which each task sets anew.

#include <filesystem>

namespace art {

bool MakeCircuitPictures(const std::filesystem::path& dir);

}  // namespace art
