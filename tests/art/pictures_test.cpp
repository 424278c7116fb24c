// The element pictures as the generator draws them: the one function that draws a truth
// table's Y cells draws nothing in the lesson form and each element's own output in the
// reference form, for every element of the catalogue; and the committed pictures are what
// the generator draws today, byte for byte, in the art checked.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/art/art_files.h"
#include "tools/art/truth_table.h"
#include "logic/elements.h"
#include "trainer/element_catalogue.h"

namespace {

constexpr int kCellWidth = 64;
constexpr int kCellHeight = 40;

// One Y cell drawn alone on white, as the pictures draw it, and what the function says it drew.
struct DrawnCell {
  std::string text;
  std::vector<std::uint32_t> pixels;
};

DrawnCell DrawCell(const logic::Element& e, art::PictureForm form, int x1, int x2) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kCellWidth, kCellHeight);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  DrawnCell cell;
  cell.text = art::DrawOutputCell(cr, e, form, x1, x2, art::kTableStyle, art::kOutputRed,
                                  kCellWidth / 2.0, kCellHeight * 0.75);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      std::uint32_t v;
      std::memcpy(&v, data + y * stride + x * 4, 4);
      cell.pixels.push_back(v & 0xFFFFFF);
    }
  }
  cairo_surface_destroy(s);
  return cell;
}

int Ink(const DrawnCell& cell) {
  int ink = 0;
  for (const std::uint32_t p : cell.pixels) ink += p != 0xFFFFFF;
  return ink;
}

TEST(OutputCells, TheLessonFormDrawsNoOutputForAnyElement) {
  for (const logic::Element& e : logic::kElements) {
    for (int pair = 0; pair < 4; ++pair) {
      SCOPED_TRACE(std::string(e.name) + ", row " + std::to_string(pair));
      const DrawnCell cell = DrawCell(e, art::PictureForm::kLesson, pair >> 1, pair & 1);
      EXPECT_EQ(cell.text, "");
      EXPECT_EQ(Ink(cell), 0);
    }
  }
}

// Drawn in the reference form, two cells look alike exactly when the elements' table gives
// them the same output; and a drawn 1 is the digit of less ink than a drawn 0.
TEST(OutputCells, TheReferenceFormDrawsEachElementsOwnOutput) {
  struct Drawn {
    int output;
    DrawnCell cell;
  };
  std::vector<Drawn> cells;
  for (const logic::Element& e : logic::kElements) {
    for (int pair = 0; pair < 4; ++pair) {
      const int x1 = pair >> 1;
      const int x2 = pair & 1;
      SCOPED_TRACE(std::string(e.name) + ", row " + std::to_string(pair));
      const int output = logic::Output(e, x1, x2);
      const DrawnCell cell = DrawCell(e, art::PictureForm::kReference, x1, x2);
      EXPECT_EQ(cell.text, std::to_string(output));
      EXPECT_GT(Ink(cell), 20);
      cells.push_back({output, cell});
    }
  }
  const DrawnCell* one = nullptr;
  const DrawnCell* zero = nullptr;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    (cells[i].output ? one : zero) = &cells[i].cell;
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      EXPECT_EQ(cells[i].cell.pixels == cells[j].cell.pixels, cells[i].output == cells[j].output)
          << "cells " << i << " and " << j;
    }
  }
  ASSERT_NE(one, nullptr);
  ASSERT_NE(zero, nullptr);
  EXPECT_LT(Ink(*one), Ink(*zero));
}

std::vector<char> Bytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Where each committed picture lies in the repository and in the art checked.
struct PictureFile {
  std::string committed;  // under pictures/
  std::string checked;    // under the art folder
};

std::vector<PictureFile> PictureFiles() {
  std::vector<PictureFile> files;
  for (std::size_t n = 1; n <= kElementCatalogue.size(); ++n) {
    const std::string name = std::to_string(n) + ".bmp";
    for (const std::string folder : {"", "reference/", "ansi/"}) {
      files.push_back({folder + name, "pictures/" + folder + name});
    }
  }
  for (const std::string name : {"шаблон.bmp", "шаблон для рисования.bmp"}) {
    files.push_back({"template/" + name, "teacher/" + name});
  }
  return files;
}

TEST(CommittedPictures, AreWhatTheGeneratorDraws) {
  for (const PictureFile& file : PictureFiles()) {
    SCOPED_TRACE(file.checked);
    const std::vector<char> committed =
        Bytes(std::filesystem::path(TERVIX_SOURCE_DIR) / "pictures" / file.committed);
    const std::vector<char> checked = Bytes(std::filesystem::path(ArtDir()) / file.checked);
    ASSERT_GT(committed.size(), 54u);
    EXPECT_TRUE(checked == committed) << "run tools/pictures and commit the pictures";
  }
}

}  // namespace
