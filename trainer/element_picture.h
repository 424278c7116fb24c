#pragma once
// The current element's picture: loaded from "<number>.bmp" in the current directory,
// scaled once to the client area and copied 1:1 on every background erase.

#include <windows.h>

#include <array>
#include <cstdint>

struct ElementPicture {
  HBITMAP bitmap;  // device-compatible, already width x height; null while none loaded
  int width;
  int height;
  std::int16_t element;  // the element whose picture was loaded last
};

extern ElementPicture elementPicture;

// The first element's picture, named literally: start-up tests it before anything is built.
inline constexpr char kFirstPictureFile[] = "1.bmp";

// "2.bmp" for element 2, "-1.bmp" for -1: no blank, no leading zero.
using PictureFileNameBuffer = std::array<char, 16>;
PictureFileNameBuffer PictureFileName(std::int16_t elementNumber);

// A new bitmap of exactly width x height from the file, or null; the caller owns it.
HBITMAP LoadPictureFile(const char* name, int width, int height);

// What a reload found: the current element's picture file, or no file, and then whether the
// missing file lies ahead of the element still shown (after a step forward), which closes
// the way on.
enum class PictureReload { kFileFound, kFileMissing, kFileMissingAhead };

// Loads the current element's picture and redraws the window when its file is there. A
// missing file changes nothing here: the caller closes the way on where the result says so,
// then reports it with ReportMissingPicture.
PictureReload ReloadElementPicture();

// The missing-file message for the current element, then back to the element whose picture
// is still shown.
void ReportMissingPicture();
