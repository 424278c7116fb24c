// The committed pictures (the element pictures of both forms and both symbol sets, and the
// teachers' two templates) and the program icon: files of the designed form that the system's loader
// reads, with the wires exactly where the buttons and the output indicator sit over them
// and nothing but plain background and wires under any control.

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "tests/driver/driver.h"
#include "tools/art/picture_layout.h"

namespace {

template <typename T>
T ReadAt(const std::vector<char>& bytes, std::size_t offset) {
  T value{};
  if (offset + sizeof(T) <= bytes.size()) std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// A 24-bit bottom-up picture file as read from the repository.
struct Picture {
  std::vector<char> bytes;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};

  explicit Picture(const std::string& path) : bytes(driver::ReadFileBytes(path)) {
    file = ReadAt<BITMAPFILEHEADER>(bytes, 0);
    info = ReadAt<BITMAPINFOHEADER>(bytes, sizeof(BITMAPFILEHEADER));
  }

  std::size_t RowBytes() const { return (static_cast<std::size_t>(info.biWidth) * 3 + 3) & ~3u; }

  // The pixel at (x, y), y counted from the top, as 0xRRGGBB.
  std::uint32_t Pixel(int x, int y) const {
    const std::size_t row = static_cast<std::size_t>(info.biHeight - 1 - y);
    const std::size_t at = file.bfOffBits + row * RowBytes() + static_cast<std::size_t>(x) * 3;
    if (at + 3 > bytes.size()) return 0xFFFFFFFFu;
    const auto b = static_cast<unsigned char>(bytes[at]);
    const auto g = static_cast<unsigned char>(bytes[at + 1]);
    const auto r = static_cast<unsigned char>(bytes[at + 2]);
    return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
  }
};

// A set of committed pictures, and the colours that may lie under the controls: the
// background, the bands behind the labels and the wires, each drawn on whole pixels, so
// that any text or symbol drawn under a control would show as a colour of its own.
struct PictureSet {
  std::vector<std::string> files;  // Windows paths
  std::vector<std::uint32_t> underControls;
};

std::string SourcePath(const std::string& relative) {
  return std::string(driver::kSourceDir) + "/" + relative;
}

std::vector<std::string> ElementFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (int element = 1; element <= 4; ++element) {
    files.push_back(SourcePath(folder + std::to_string(element) + ".bmp"));
  }
  return files;
}

const std::vector<PictureSet>& PictureSets() {
  namespace pl = picture_layout;
  static const std::vector<std::uint32_t> plain{pl::kBackgroundColour, pl::kNameBandColour,
                                                pl::kControlBandColour, pl::kWireColour};
  static const std::vector<PictureSet> sets{
      {ElementFiles("pictures/"), plain},
      {ElementFiles("pictures/reference/"), plain},
      {ElementFiles("pictures/ansi/"), plain},
      {{SourcePath("pictures/template/шаблон.bmp")},
       {pl::kBackgroundColour, pl::kNameBandColour, pl::kControlBandColour, pl::kWireColour,
        pl::kTemplateOutlineColour}},
  };
  return sets;
}

// The clean drawing template: white wherever the program shows the picture, so it is none
// of the sets above, whose wires lie under the controls' edges.
std::string DrawingTemplate() { return SourcePath("pictures/template/шаблон для рисования.bmp"); }

// Every committed picture file.
std::vector<std::string> AllPictureFiles() {
  std::vector<std::string> files{DrawingTemplate()};
  for (const PictureSet& set : PictureSets()) files.insert(files.end(), set.files.begin(), set.files.end());
  return files;
}

TEST(Pictures, AreUncompressed24BitFilesOfTheClientSizeAt96Dpi) {
  {
    for (const std::string& file : AllPictureFiles()) {
      SCOPED_TRACE(file);
      const Picture picture(file);
      ASSERT_GE(picture.bytes.size(), sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
      EXPECT_EQ(picture.file.bfType, 0x4D42);  // "BM"
      EXPECT_EQ(picture.file.bfSize, picture.bytes.size());
      EXPECT_EQ(picture.file.bfOffBits, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
      EXPECT_EQ(picture.info.biSize, sizeof(BITMAPINFOHEADER));
      // 280 x 243 dialog units at base units 6 x 13, rows stored bottom-up.
      EXPECT_EQ(picture.info.biWidth, 420);
      EXPECT_EQ(picture.info.biHeight, 395);
      EXPECT_EQ(picture.info.biPlanes, 1);
      EXPECT_EQ(picture.info.biBitCount, 24);
      EXPECT_EQ(picture.info.biCompression, static_cast<DWORD>(BI_RGB));
      EXPECT_EQ(picture.bytes.size(),
                picture.file.bfOffBits + picture.RowBytes() * static_cast<std::size_t>(395));
    }
  }
}

TEST(Pictures, LoadAtTheClientSizeThroughTheSystemLoader) {
  {
    for (const std::string& file : AllPictureFiles()) {
      SCOPED_TRACE(file);
      const auto bitmap = static_cast<HBITMAP>(
          LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 420, 395, LR_LOADFROMFILE));
      ASSERT_NE(bitmap, nullptr);
      BITMAP info{};
      ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
      EXPECT_EQ(info.bmWidth, 420);
      EXPECT_EQ(info.bmHeight, 395);
      DeleteObject(bitmap);
    }
  }
}

// Where a wire meets a control: the control's edge at its middle height, in pixels of the
// 96-dpi size (base units 6 x 13). Inputs leave their button at its right edge; the output
// wire enters the indicator at its left edge.
struct WireMeeting {
  int id;
  bool atRightEdge;
};

constexpr WireMeeting kWireMeetings[] = {
    {IDC_INPUT_A, true},
    {IDC_INPUT_B, true},
    {IDC_OUTPUT, false},
};

TEST(Pictures, WiresMeetTheInputButtonsAndTheOutputIndicator) {
  for (const PictureSet& set : PictureSets()) {
    for (const std::string& file : set.files) {
      const Picture picture(file);
      ASSERT_EQ(picture.info.biWidth, 420);
      ASSERT_EQ(picture.info.biHeight, 395);
      for (const WireMeeting& meeting : kWireMeetings) {
        SCOPED_TRACE(file + ", control " + std::to_string(meeting.id));
        const DialogUnitRect r = picture_layout::ControlRect(meeting.id);
        ASSERT_GT(r.width, 0);
        const int xDu = meeting.atRightEdge ? r.x + r.width : r.x;
        const int x = xDu * 6 / 4;
        const int y = (2 * r.y + r.height) * 13 / 16;  // the middle, y + height / 2
        // Under the control's edge and just beside it, so the control sits on the wire.
        for (int dx = -4; dx <= 4; dx += 2) {
          EXPECT_EQ(picture.Pixel(x + dx, y), picture_layout::kWireColour) << "at x " << x + dx;
        }
        // A line, not a block: clear a little above and below.
        EXPECT_NE(picture.Pixel(x, y - 10), picture_layout::kWireColour);
        EXPECT_NE(picture.Pixel(x, y + 10), picture_layout::kWireColour);
      }
    }
  }
}

TEST(Pictures, NothingButPlainColoursLiesUnderAControl) {
  for (const PictureSet& set : PictureSets()) {
    for (const std::string& file : set.files) {
      const Picture picture(file);
      ASSERT_EQ(picture.info.biWidth, 420);
      ASSERT_EQ(picture.info.biHeight, 395);
      for (const ControlRow& row : kControlTable) {
        SCOPED_TRACE(file + ", control " + std::to_string(row.id));
        // The pixels wholly under the control at the 96-dpi size.
        const int left = (row.rect.x * 6 + 3) / 4;
        const int right = (row.rect.x + row.rect.width) * 6 / 4;
        const int top = (row.rect.y * 13 + 7) / 8;
        const int bottom = (row.rect.y + row.rect.height) * 13 / 8;
        int foreign = 0;
        for (int y = top; y < bottom; ++y) {
          for (int x = left; x < right; ++x) {
            const std::uint32_t p = picture.Pixel(x, y);
            bool plain = false;
            for (const std::uint32_t colour : set.underControls) plain = plain || p == colour;
            if (!plain && ++foreign <= 3) {
              ADD_FAILURE() << "colour " << std::hex << p << " at " << std::dec << x << ", " << y;
            }
          }
        }
        EXPECT_EQ(foreign, 0);
      }
    }
  }
}

// Whether the pixel at (x, y) of a control's place lies under the control at the 96-dpi size.
bool UnderAControl(int x, int y) {
  for (const ControlRow& row : kControlTable) {
    const int left = row.rect.x * 6 / 4;
    const int right = ((row.rect.x + row.rect.width) * 6 + 3) / 4;
    const int top = row.rect.y * 13 / 8;
    const int bottom = ((row.rect.y + row.rect.height) * 13 + 7) / 8;
    if (x >= left && x < right && y >= top && y < bottom) return true;
  }
  return false;
}

TEST(DrawingTemplate, IsWhiteOutsideTheControlsAndMarksEachControlInsideIt) {
  const Picture picture(DrawingTemplate());
  ASSERT_EQ(picture.info.biWidth, 420);
  ASSERT_EQ(picture.info.biHeight, 395);
  int foreign = 0;
  for (int y = 0; y < 395; ++y) {
    for (int x = 0; x < 420; ++x) {
      if (UnderAControl(x, y) || picture.Pixel(x, y) == picture_layout::kBackgroundColour) continue;
      if (++foreign <= 3) ADD_FAILURE() << "colour " << std::hex << picture.Pixel(x, y) << " at " << std::dec << x << ", " << y;
    }
  }
  EXPECT_EQ(foreign, 0);
  // Each control's place holds a mark of the template's outline colour.
  for (const ControlRow& row : kControlTable) {
    SCOPED_TRACE("control " + std::to_string(row.id));
    int marked = 0;
    for (int y = row.rect.y * 13 / 8; y < (row.rect.y + row.rect.height) * 13 / 8; ++y) {
      for (int x = row.rect.x * 6 / 4; x < (row.rect.x + row.rect.width) * 6 / 4; ++x) {
        marked += picture.Pixel(x, y) == picture_layout::kTemplateOutlineColour;
      }
    }
    EXPECT_GT(marked, 0);
  }
}

// The truth table's cells at the 96-dpi size, as the generator lays the table out on whole
// pixels: the row and the column counted from the heading's and X1's, less a margin that
// keeps clear of the table's lines.
struct Cell {
  int left, top, right, bottom;
};
Cell TableCell(const picture_layout::TableDu& table, int row, int column) {
  const double left = std::round(picture_layout::XPx(table.left));
  const double right = std::round(picture_layout::XPx(table.right));
  const double top = std::round(picture_layout::YPx(table.top));
  const double bottom = std::round(picture_layout::YPx(table.bottom));
  const double rowPx = (bottom - top) / picture_layout::kTableRows;
  const double columnPx = (right - left) / picture_layout::kTableColumns;
  constexpr int kMargin = 3;
  return {static_cast<int>(left + column * columnPx) + kMargin,
          static_cast<int>(top + row * rowPx) + kMargin,
          static_cast<int>(left + (column + 1) * columnPx) - kMargin,
          static_cast<int>(top + (row + 1) * rowPx) - kMargin};
}

// The pixels of a cell that are not the cell's own ground (the first pixel inside it).
int InkIn(const Picture& picture, const Cell& cell) {
  const std::uint32_t ground = picture.Pixel(cell.left, cell.top);
  int ink = 0;
  for (int y = cell.top; y < cell.bottom; ++y) {
    for (int x = cell.left; x < cell.right; ++x) ink += picture.Pixel(x, y) != ground;
  }
  return ink;
}

struct TableForm {
  const char* folder;
  picture_layout::TableDu table;
  bool outputsShown;
};
constexpr TableForm kTableForms[] = {
    {"pictures/", picture_layout::kLessonTableDu, false},
    {"pictures/ansi/", picture_layout::kLessonTableDu, false},
    {"pictures/reference/", picture_layout::kReferenceTableDu, true},
};

// The lesson form gives no output away: its Y cells are bare, while the inputs beside them
// and the reference form's outputs are drawn, so the cells looked at are the table's.
TEST(Pictures, OnlyTheReferenceFormDrawsTheOutputsInTheTable) {
  for (const TableForm& form : kTableForms) {
    for (const std::string& file : ElementFiles(form.folder)) {
      const Picture picture(file);
      ASSERT_EQ(picture.info.biWidth, 420);
      ASSERT_EQ(picture.info.biHeight, 395);
      for (int row = 1; row < picture_layout::kTableRows; ++row) {
        SCOPED_TRACE(file + ", row " + std::to_string(row));
        EXPECT_GT(InkIn(picture, TableCell(form.table, row, 0)), 0);
        EXPECT_GT(InkIn(picture, TableCell(form.table, row, 1)), 0);
        const Cell output = TableCell(form.table, row, 2);
        if (form.outputsShown) {
          EXPECT_GT(InkIn(picture, output), 0);
        } else {
          EXPECT_EQ(InkIn(picture, output), 0);
          EXPECT_EQ(picture.Pixel(output.left, output.top), picture_layout::kBackgroundColour);
        }
      }
    }
  }
}

TEST(ProgramIcon, IsOne32By32ImageOf16Colours) {
  const std::string path = std::string(driver::kSourceDir) + "/res/tervix.ico";
  const std::vector<char> icon = driver::ReadFileBytes(path);
  ASSERT_GE(icon.size(), 6u + 16u + sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(ReadAt<std::uint16_t>(icon, 0), 0);  // reserved
  EXPECT_EQ(ReadAt<std::uint16_t>(icon, 2), 1);  // an icon
  EXPECT_EQ(ReadAt<std::uint16_t>(icon, 4), 1);  // one image
  EXPECT_EQ(ReadAt<std::uint8_t>(icon, 6), 32);
  EXPECT_EQ(ReadAt<std::uint8_t>(icon, 7), 32);
  EXPECT_EQ(ReadAt<std::uint8_t>(icon, 8), 16);
  const auto bytesInImage = ReadAt<std::uint32_t>(icon, 14);
  const auto offset = ReadAt<std::uint32_t>(icon, 18);
  EXPECT_EQ(offset + bytesInImage, icon.size());

  const auto info = ReadAt<BITMAPINFOHEADER>(icon, offset);
  EXPECT_EQ(info.biSize, sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(info.biWidth, 32);
  EXPECT_EQ(info.biHeight, 64);  // the colour image and its mask
  EXPECT_EQ(info.biBitCount, 4);
  EXPECT_EQ(info.biCompression, static_cast<DWORD>(BI_RGB));
  // Header, 16 palette entries, 4-bit colour rows and 1-bit mask rows.
  EXPECT_EQ(bytesInImage, sizeof(BITMAPINFOHEADER) + 16 * 4 + 32 * 16 + 32 * 4);

  // The mask leaves the symbol opaque and its surroundings transparent.
  const std::size_t maskAt = offset + sizeof(BITMAPINFOHEADER) + 16 * 4 + 32 * 16;
  int transparent = 0;
  for (std::size_t i = maskAt; i < maskAt + 32 * 4 && i < icon.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) transparent += (icon[i] >> bit) & 1;
  }
  EXPECT_GT(transparent, 0);
  EXPECT_LT(transparent, 32 * 32);

  const HANDLE loaded = LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE);
  EXPECT_NE(loaded, nullptr);
  if (loaded) DestroyIcon(static_cast<HICON>(loaded));
}

}  // namespace
