#pragma once
// The program icon, one design at every size: the AND element's box with "&", two inputs
// and a red output.

#include <filesystem>
#include <string>

namespace art {

// The icon of tervix.exe: one 32 x 32 image of 16 colours.
bool MakeIcon(const std::string& path);

// The menu icons of the Linux desktops, in the layout of the hicolor icon theme:
// ICONS_DIR/<N>x<N>/apps/tervix.png with alpha, and ICONS_DIR/scalable/apps/tervix.svg drawn
// by the same code on Cairo's SVG surface.
bool MakeMenuIcons(const std::filesystem::path& iconsDir);

}  // namespace art
