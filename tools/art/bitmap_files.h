#pragma once
// The picture files: 24-bit uncompressed BMP for the element pictures and the template, and
// ICO of one 16-colour image for the program icon, both written from a Cairo image surface.

#include <cairo.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace art {

// The standard 16-colour palette, in the order of its indices.
inline constexpr std::array<std::uint32_t, 16> kVgaPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

bool MakeDirectory(const std::filesystem::path& dir);

// A 24-bit uncompressed BMP of the surface (RGB24 or ARGB32): rows bottom-up, each padded
// to 4 bytes.
bool WriteBmp(const std::string& path, cairo_surface_t* s);

// An icon file of one image: the surface (ARGB32, square) in the colours of kVgaPalette
// nearest to its own, and transparent where it is more than half transparent.
bool WriteIco(const std::string& path, cairo_surface_t* s);

}  // namespace art
