#pragma once
// Where the element pictures put their parts: dialog units over the main window's client
// area, taken from the control table so that the wires meet the buttons at any scale.
// Shared by the picture generator (a host program) and the test of the committed pictures
// (a Windows program), so it needs no Windows header and holds no non-ASCII text.

#include <cstdint>

#include "app/control_table.h"

namespace picture_layout {

// The client area at 96 dpi on Windows: dialog base units 6 x 13 for the 8-point dialog
// font, so one dialog unit is 6/4 pixels across and 13/8 pixels down.
inline constexpr int kBaseUnitX = 6;
inline constexpr int kBaseUnitY = 13;
inline constexpr int kWidthDu = kMainWindowRect.width;
inline constexpr int kHeightDu = kMainWindowRect.height;
inline constexpr int kWidthPx = (kWidthDu * kBaseUnitX + 2) / 4;   // 420
inline constexpr int kHeightPx = (kHeightDu * kBaseUnitY + 4) / 8;  // 395

constexpr double XPx(double xDu) { return xDu * kBaseUnitX / 4; }
constexpr double YPx(double yDu) { return yDu * kBaseUnitY / 8; }

constexpr DialogUnitRect ControlRect(int id) {
  for (const ControlRow& row : kControlTable) {
    if (row.id == id) return row.rect;
  }
  return {0, 0, 0, 0};
}

struct PointDu {
  double x;
  double y;
};

// The wires run at the controls' middle height. The input wires start under the middle of
// their button and leave it at its right edge; the output wire ends under the middle of the
// output indicator, entering it at its left edge.
constexpr PointDu MiddleOf(const DialogUnitRect& r) {
  return {r.x + r.width / 2.0, r.y + r.height / 2.0};
}
constexpr PointDu RightEdgeMiddle(const DialogUnitRect& r) {
  return {static_cast<double>(r.x + r.width), r.y + r.height / 2.0};
}
constexpr PointDu LeftEdgeMiddle(const DialogUnitRect& r) {
  return {static_cast<double>(r.x), r.y + r.height / 2.0};
}

// Colours as 0xRRGGBB.
inline constexpr std::uint32_t kWireColour = 0x1A237E;  // deep indigo: wires and the symbol
inline constexpr std::uint32_t kBackgroundColour = 0xFFFFFF;
// The band behind the element name: the name label's own grey, so the label merges into it.
inline constexpr std::uint32_t kNameBandColour = 0xC0C0C0;
// The band behind the hint, navigation buttons and link: the button face of current Windows,
// which is what those labels paint their background with.
inline constexpr std::uint32_t kControlBandColour = 0xF0F0F0;
// The template's outlines of the controls: a deep orange, no colour of the pictures.
inline constexpr std::uint32_t kTemplateOutlineColour = 0xD84315;

// The name band spans the width around the name label; the control band starts above the
// hint line and runs to the bottom.
inline constexpr double kNameBandTopDu = ControlRect(IDC_ELEMENT_NAME).y - 2;
inline constexpr double kNameBandBottomDu =
    ControlRect(IDC_ELEMENT_NAME).y + ControlRect(IDC_ELEMENT_NAME).height + 2;
inline constexpr double kControlBandTopDu = ControlRect(IDC_HINT).y - 4;

// The truth table: a heading row and the four input pairs, columns X1, X2 and Y. The
// reference form «с ответами» keeps it above the output beside the formula; the lesson
// form, which has no formula, gives it the whole corner above the output indicator.
struct TableDu {
  double left, top, right, bottom;
};
inline constexpr int kTableRows = 5;
inline constexpr int kTableColumns = 3;
inline constexpr TableDu kReferenceTableDu{160, 30, 272, 98};
inline constexpr TableDu kLessonTableDu{158, 26, 278, 104};

}  // namespace picture_layout
