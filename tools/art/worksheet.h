#pragma once
// The pupils' worksheet, A4, black on white: for each element its symbol drawn by the very
// code of the pictures, an empty truth table and two questions; a last page holds the answer
// key, its tables filled by the program's own rules.

#include <filesystem>

namespace art {

bool MakeWorksheet(const std::filesystem::path& path);

}  // namespace art
