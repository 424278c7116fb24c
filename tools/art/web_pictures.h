#pragma once
// The element pictures for the web edition (web/): the same drawing as the program's BMPs,
// sharp on high-density screens, as PNG at twice the 96-dpi size and as SVG.

#include <filesystem>

namespace art {

// The page's forms DIR/lesson/, DIR/reference/ and DIR/ansi/, each 1.png .. 4.png at twice the
// size and the same as .svg beside them; and DIR/circuits/, the circuits of «Проверь себя».
bool MakeWebPictures(const std::filesystem::path& dir);

}  // namespace art
