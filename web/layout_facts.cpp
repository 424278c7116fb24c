// Prints the main window's layout for the web page as JSON: the client area and every control
// of the control table (app/control_table.h) in its order, which is also the order of tabbing,
// with its place in pixels at 96 dpi as MapDialogRect gives it, its first text, its colours and
// its font. A host program, so that the page takes the places from the table itself.
// Usage: layout_facts > layout.json

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "app/control_table.h"
#include "tools/art/picture_layout.h"

namespace {

// MulDiv(value, base, divisor) as MapDialogRect rounds it: to the nearest, halves away from zero.
int MapUnits(int value, int base, int divisor) {
  const long long product = static_cast<long long>(value) * base;
  const long long magnitude = product < 0 ? -product : product;
  const long long rounded = (2 * magnitude + divisor) / (2 * divisor);
  return static_cast<int>(product < 0 ? -rounded : rounded);
}

void PrintJsonString(std::string_view text) {
  std::putchar('"');
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      std::printf("\\%c", c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      std::printf("\\u%04x", c);
    } else {
      std::putchar(c);
    }
  }
  std::putchar('"');
}

// COLORREF (0x00BBGGRR) as a CSS colour.
void PrintColour(std::uint32_t colorref) {
  std::printf("\"#%02x%02x%02x\"", colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
}

bool IsDisplayFontControl(int id) {
  for (const int displayId : kDisplayFontControls) {
    if (displayId == id) return true;
  }
  return false;
}

constexpr std::uint32_t kTabStop = 0x00010000;    // WS_TABSTOP
constexpr std::uint32_t kRightAlign = 0x00000002;  // SS_RIGHT, for a STATIC

}  // namespace

int main() {
  using namespace picture_layout;
  std::printf("{\n  \"client\": {\"width\": %d, \"height\": %d},\n", kWidthPx, kHeightPx);
  std::printf("  \"dialogFontPoints\": %d,\n", kDialogFontPointSize);
  std::printf("  \"controls\": [\n");
  for (std::size_t i = 0; i < kControlTable.size(); ++i) {
    const ControlRow& row = kControlTable[i];
    const int left = MapUnits(row.rect.x, kBaseUnitX, 4);
    const int top = MapUnits(row.rect.y, kBaseUnitY, 8);
    const int right = MapUnits(row.rect.x + row.rect.width, kBaseUnitX, 4);
    const int bottom = MapUnits(row.rect.y + row.rect.height, kBaseUnitY, 8);
    const std::string_view className(row.className);
    std::printf("    {\"id\": %d, \"className\": ", row.id);
    PrintJsonString(className);
    std::printf(", \"text\": ");
    if (row.text) {
      PrintJsonString(row.text);
    } else {
      std::printf("null");
    }
    std::printf(", \"rect\": {\"left\": %d, \"top\": %d, \"width\": %d, \"height\": %d}", left, top,
                right - left, bottom - top);
    std::printf(", \"tabStop\": %s", (row.style & kTabStop) ? "true" : "false");
    std::printf(", \"rightAligned\": %s",
                className == "STATIC" && (row.style & kRightAlign) ? "true" : "false");
    std::printf(", \"staticEdge\": %s", (row.exStyle & kStaticEdge) ? "true" : "false");
    std::printf(", \"displayFont\": %s", IsDisplayFontControl(row.id) ? "true" : "false");
    for (const ColourPairRow& pair : kColourPairTable) {
      if (pair.id != row.id) continue;
      std::printf(", \"textColour\": ");
      PrintColour(pair.textColor);
      std::printf(", \"backColour\": ");
      PrintColour(pair.backColor);
    }
    std::printf("}%s\n", i + 1 < kControlTable.size() ? "," : "");
  }
  std::printf("  ],\n  \"ids\": {\"back\": %d, \"next\": %d, \"inputA\": %d, \"inputB\": %d, "
              "\"output\": %d, \"elementName\": %d, \"hint\": %d, \"siteCaption\": %d, \"link\": %d}\n}\n",
              IDC_BACK, IDC_NEXT, IDC_INPUT_A, IDC_INPUT_B, IDC_OUTPUT, IDC_ELEMENT_NAME, IDC_HINT,
              IDC_SITE_CAPTION, IDC_LINK);
  return 0;
}
