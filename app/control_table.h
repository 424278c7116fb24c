#pragma once
// The main window's layout: its place and size, and its controls with their identifiers,
// classes, first texts, places, sizes and styles. Positions are dialog units of the dialog
// font. The header needs no Windows header, so that the picture generator lays its art out
// from the same numbers.

#include <array>
#include <cstdint>

#include "app/link_label_text.h"

inline constexpr int IDC_INPUT_A = 1001;
inline constexpr int IDC_INPUT_B = 1002;
inline constexpr int IDC_BACK = 1004;
inline constexpr int IDC_NEXT = 1005;
inline constexpr int IDC_OUTPUT = 1011;
inline constexpr int IDC_ELEMENT_NAME = 1012;
inline constexpr int IDC_HINT = 1013;
inline constexpr int IDC_SITE_CAPTION = 1014;
inline constexpr int IDC_LINK = 100;

struct DialogUnitRect {
  int x;
  int y;
  int width;
  int height;
};

// Placed on the screen as given: the window has no owner and is not centred.
inline constexpr DialogUnitRect kMainWindowRect{189, 128, 280, 243};
inline constexpr std::uint32_t kMainWindowStyle = 0x94C800D4 & ~0x10000000u;  // created hidden
inline constexpr std::uint32_t kMainWindowExStyle = 0x00010100;
inline constexpr std::uint16_t kDialogFontPointSize = 8;

inline constexpr std::uint32_t kPushButtonStyle = 0x50010000;  // WS_CHILD WS_VISIBLE WS_TABSTOP
inline constexpr std::uint32_t kLabelStyle = 0x50000000;       // WS_CHILD WS_VISIBLE SS_LEFT
inline constexpr std::uint32_t kRightLabelStyle = 0x50000002;  // ... SS_RIGHT
inline constexpr std::uint32_t kLinkStyle = 0x50000000;        // WS_CHILD WS_VISIBLE
inline constexpr std::uint32_t kStaticEdge = 0x00020000;       // WS_EX_STATICEDGE

// The link label's text: the shown site name, ";", the address it opens, from the file SITE.
inline constexpr const char* kLinkLabelText = link_label_text::kText.data();

struct ControlRow {
  int id;
  const char* className;
  const char* text;  // null: the element name label, built from the trainer state
  DialogUnitRect rect;
  std::uint32_t style;
  std::uint32_t exStyle;
};

// Creation order, which is also the Z-order and the tab order.
inline constexpr std::array<ControlRow, 9> kControlTable{{
    {IDC_BACK, "BUTTON", "<<Назад", {10, 210, 50, 20}, kPushButtonStyle, 0},
    {IDC_NEXT, "BUTTON", "Далее >>", {220, 210, 50, 20}, kPushButtonStyle, 0},
    {IDC_INPUT_A, "BUTTON", "?", {30, 84, 15, 15}, kPushButtonStyle, 0},
    {IDC_INPUT_B, "BUTTON", "?", {30, 135, 15, 15}, kPushButtonStyle, 0},
    {IDC_OUTPUT, "STATIC", " ?", {235, 108, 15, 15}, kLabelStyle, kStaticEdge},
    {IDC_ELEMENT_NAME, "STATIC", nullptr, {90, 10, 110, 12}, kLabelStyle, 0},
    {IDC_HINT, "STATIC", "  Введите входные сигналы нажатием кнопок с вопросом", {40, 190, 200, 10},
     kLabelStyle, 0},
    {IDC_SITE_CAPTION, "STATIC", "Сайт автора: ", {65, 220, 72, 10}, kRightLabelStyle, 0},
    {IDC_LINK, "PBURL32", kLinkLabelText, {137, 220, 75, 10}, kLinkStyle, 0},
}};

// The two labels that draw in colours of their own (COLORREF, 0x00BBGGRR).
struct ColourPairRow {
  int id;
  std::uint32_t textColor;
  std::uint32_t backColor;
};
inline constexpr std::array<ColourPairRow, 2> kColourPairTable{{
    {IDC_OUTPUT, 0x0000FF, 0xFFFFFF},
    {IDC_ELEMENT_NAME, 0xFF0000, 0xC0C0C0},
}};

// The controls switched to the bold display font, in the order they receive it.
inline constexpr std::array<int, 4> kDisplayFontControls{IDC_OUTPUT, IDC_ELEMENT_NAME, IDC_INPUT_A,
                                                         IDC_INPUT_B};
