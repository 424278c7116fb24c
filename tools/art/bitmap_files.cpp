/*
 * Turns a Cairo image surface into the bytes of a BMP or an ICO file. Both writers flush the
 * surface, work out their sizes first, since the headers that carry them precede the pixels, and
 * then append headers and rows to one byte vector. Rows run from the last to the first, the order
 * that a positive height in the info header stands for. The finished vector goes to disk in a
 * single WriteFile call.
 */
#include "tools/art/bitmap_files.h"

#include <cstdio>
#include <cstring>

namespace art {

namespace {

// Low byte first whatever the host's byte order, as both formats require; bits above the sixteenth
// are dropped. Put32 relies on this for its two halves.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

void PutInfoHeader(std::vector<std::uint8_t>& out, int width, int height, int bitCount,
                   std::uint32_t imageSize) {
  Put32(out, 40);  // BITMAPINFOHEADER
  Put32(out, static_cast<std::uint32_t>(width));
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);  // planes
  Put16(out, static_cast<std::uint32_t>(bitCount));
  Put32(out, 0);  // BI_RGB
  Put32(out, imageSize);
  Put32(out, 3780);  // 96 dpi in pixels per metre
  Put32(out, 3780);
  Put32(out, 0);  // colours used: all of the bit count
  Put32(out, 0);  // all important
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The file is closed even after a short write, and a failure that shows up only when buffered
  // bytes are flushed at closing still counts.
  return std::fclose(file) == 0 && ok;
}

// The pixel at (x, y) of an image surface as 0xAARRGGBB (premultiplied for ARGB32).
std::uint32_t Pixel(cairo_surface_t* s, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* p = data + y * stride + x * 4;
  std::uint32_t v;
  // Cairo keeps a pixel as a 32-bit word in the host's byte order, so copying the whole word lets
  // callers pick channels by shifts on any host.
  std::memcpy(&v, p, 4);
  return v;
}

// Squared channel differences weighted 3, 4 and 2, so a miss in green costs most. On a tie the
// lower index stays: grey (64, 64, 64) is 36864 away from both black and 0x808080, and gives 0,
// black.
int NearestVga(int r, int g, int b) {
  int best = 0;
  long bestDistance = -1;
  for (int i = 0; i < 16; ++i) {
    const int dr = r - static_cast<int>((kVgaPalette[i] >> 16) & 0xFF);
    const int dg = g - static_cast<int>((kVgaPalette[i] >> 8) & 0xFF);
    const int db = b - static_cast<int>(kVgaPalette[i] & 0xFF);
    const long distance = 3L * dr * dr + 4L * dg * dg + 2L * db * db;
    if (bestDistance < 0 || distance < bestDistance) {
      best = i;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace

bool MakeDirectory(const std::filesystem::path& dir) {
  std::error_code error;
  // With an error_code the call does not throw, and a directory that already exists is no error.
  std::filesystem::create_directories(dir, error);
  if (error) std::fprintf(stderr, "cannot make %s: %s\n", dir.c_str(), error.message().c_str());
  return !error;
}

bool WriteBmp(const std::string& path, cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int width = cairo_image_surface_get_width(s);
  const int height = cairo_image_surface_get_height(s);
  // Rounds the row up to a multiple of 4: a width of 5 needs 15 bytes and takes 16.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t imageSize = rowBytes * static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, 14 + 40 + imageSize);
  Put32(out, 0);
  Put32(out, 14 + 40);
  PutInfoHeader(out, width, height, 24, imageSize);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = Pixel(s, x, y);
      // Blue, green, red is the order of the file; the top byte of the word is left out.
      out.push_back(v & 0xFF);
      out.push_back((v >> 8) & 0xFF);
      out.push_back((v >> 16) & 0xFF);
    }
    for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return WriteFile(path, out);
}

bool WriteIco(const std::string& path, cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int size = cairo_image_surface_get_width(s);
  // Colour rows get no padding and bytes are emitted on full groups of pixels, so the size has to
  // be a multiple of 8. For 32: rows of 16 and 4 bytes, 640 for the image, 744 with the header and
  // palette.
  const std::uint32_t xorRowBytes = size / 2;  // 4 bits a pixel
  const std::uint32_t andRowBytes = ((size + 31) / 32) * 4;  // 1 bit a pixel, 4-aligned
  const std::uint32_t imageSize = (xorRowBytes + andRowBytes) * size;
  const std::uint32_t entryBytes = 40 + 16 * 4 + imageSize;

  std::vector<std::uint8_t> out;
  Put16(out, 0);  // ICONDIR: reserved, type 1 (icon), one image
  Put16(out, 1);
  Put16(out, 1);
  // A size of 256 becomes 0 in this byte, which is how the format writes 256.
  out.push_back(static_cast<std::uint8_t>(size));  // ICONDIRENTRY
  out.push_back(static_cast<std::uint8_t>(size));
  out.push_back(16);  // colours
  out.push_back(0);
  Put16(out, 1);  // planes
  Put16(out, 4);  // bits a pixel
  Put32(out, entryBytes);
  Put32(out, 6 + 16);

  // The image: its header counts the colour bitmap and the mask together, twice the height.
  PutInfoHeader(out, size, 2 * size, 4, imageSize);
  for (const std::uint32_t rgb : kVgaPalette) {
    out.push_back(rgb & 0xFF);
    out.push_back((rgb >> 8) & 0xFF);
    out.push_back((rgb >> 16) & 0xFF);
    out.push_back(0);
  }
  std::vector<std::uint8_t> mask;
  for (int y = size - 1; y >= 0; --y) {
    std::uint8_t nibbles = 0;
    std::uint8_t maskByte = 0;
    for (int x = 0; x < size; ++x) {
      const std::uint32_t v = Pixel(s, x, y);
      const int alpha = v >> 24;
      // A transparent pixel keeps index 0, black, which leaves the background unchanged when it is
      // combined through the mask. The alpha test also keeps zero out of the division below.
      int index = 0;
      const bool transparent = alpha < 128;
      if (!transparent) {
        // Unpremultiply the colour before it is matched.
        auto channel = [&](int shift) { return static_cast<int>(((v >> shift) & 0xFF) * 255 / alpha); };
        index = NearestVga(channel(16), channel(8), channel(0));
      }
      // The left pixel of a pair takes the high half: indices 9 and 12 make 0x9C.
      nibbles = static_cast<std::uint8_t>((nibbles << 4) | index);
      if (x % 2 == 1) {
        out.push_back(nibbles);
        nibbles = 0;
      }
      maskByte = static_cast<std::uint8_t>((maskByte << 1) | (transparent ? 1 : 0));
      if (x % 8 == 7) {
        mask.push_back(maskByte);
        maskByte = 0;
      }
    }
    while (mask.size() % andRowBytes != 0) mask.push_back(0);
  }
  // The mask follows all the colour rows, so it is gathered separately during the same bottom-up
  // pass.
  out.insert(out.end(), mask.begin(), mask.end());
  if (!WriteFile(path, out)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace art
