// Pictures of other sizes for the scale runs, scaled from the shipped ones by the system.

#include "bench/scaled_pictures.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "trainer/trainer_state.h"

namespace bench {

// Turns each shipped picture into a 24-bit BMP of the asked size, built whole in memory and then
// written under a one-digit name. A failure ends the loop at once, so files from earlier passes
// stay in `dir`.
bool WriteScaledPictures(const driver::TempDir& dir, PictureSize size) {
  for (int element = kFirstElement; element <= kLastElement; ++element) {
    const auto scaled = static_cast<HBITMAP>(
        LoadImageA(nullptr, driver::PicturePath(element).c_str(), IMAGE_BITMAP, size.width,
                   size.height, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!scaled) return false;
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes of pixels, (15 +
    // 3) & ~3 = 16.
    const std::size_t stride = (static_cast<std::size_t>(size.width) * 3 + 3) & ~std::size_t{3};
    const std::size_t headers = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    std::vector<char> file(headers + stride * size.height);
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;  // "BM"
    fileHeader.bfSize = static_cast<DWORD>(file.size());
    fileHeader.bfOffBits = static_cast<DWORD>(headers);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = size.width;
    info.biHeight = size.height;  // bottom-up, as files usually are
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const HDC screen = GetDC(nullptr);
    // The bare header suffices as BITMAPINFO because 24-bit pixels have no colour table to fill in
    // behind it.
    const int rows = GetDIBits(screen, scaled, 0, size.height, file.data() + headers,
                               reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(scaled);
    if (rows != size.height) return false;
    std::memcpy(file.data(), &fileHeader, sizeof fileHeader);
    std::memcpy(file.data() + sizeof fileHeader, &info, sizeof info);
    char name[] = "0.bmp";
    // Holds only for single-digit elements: 3 gives "3.bmp".
    name[0] = static_cast<char>('0' + element);
    dir.Write(name, file);
  }
  return true;
}

}  // namespace bench
