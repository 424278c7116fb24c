#pragma once
// The printed lesson materials, A4, black on white, drawn by the code of the pictures so
// that the symbol on paper is the one on the screen: the pupils' worksheet in two variants
// (worksheet.cpp), its answer key for the teacher (answer_key.cpp) and the handout of the
// symbols (symbol_handout.cpp).

#include <filesystem>

namespace art {

// Six pages a variant: the elements on one sheet printed on both sides, the circuits, the
// NAND sheet and the exam's sheet, both sides; no answers on them.
bool MakeWorksheet(const std::filesystem::path& path);

// The tables and answers of both variants, for the teacher alone.
bool MakeAnswerKey(const std::filesystem::path& path);

// One page: the symbols of ГОСТ 2.743-91 and the foreign ones side by side, NOT included.
bool MakeSymbolHandout(const std::filesystem::path& path);

}  // namespace art
