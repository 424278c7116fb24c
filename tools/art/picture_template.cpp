#include "tools/art/picture_template.h"

#include <cmath>
#include <cstdio>

#include "tools/art/bands.h"
#include "tools/art/bitmap_files.h"
#include "tools/art/parts.h"
#include "tools/art/symbols.h"

namespace art {

namespace {

// It is drawn over, not projected, so its names may be smaller than the pictures' texts.
struct ControlName {
  int id;
  const char* name;
  bool above;   // the name above the control, otherwise below it
  Align align;  // from the control's left edge, centred on it, or ending at its right edge
};

constexpr std::array<ControlName, 9> kControlNames{{
    {IDC_BACK, "кнопка «Назад»", false, Align::kLeft},
    {IDC_NEXT, "кнопка «Далее»", false, Align::kRight},
    {IDC_INPUT_A, "вход X1", true, Align::kLeft},
    {IDC_INPUT_B, "вход X2", true, Align::kLeft},
    {IDC_OUTPUT, "выход Y", true, Align::kCentre},
    {IDC_ELEMENT_NAME, "название элемента", false, Align::kCentre},
    {IDC_HINT, "подсказка", true, Align::kLeft},
    {IDC_SITE_CAPTION, "надпись сайта", true, Align::kCentre},
    {IDC_LINK, "ссылка", true, Align::kCentre},
}};

constexpr Colour kOutline = FromRgb(pl::kTemplateOutlineColour);
constexpr TextStyle kNameStyle{false, 13};
constexpr TextStyle kNoteStyle{false, 14};
constexpr double kOutlinePx = 1;
constexpr double kNameGapPx = 4;
constexpr double kWireStubPx = 24;
constexpr std::array<const char*, 2> kTemplateNote{
    "Шаблон рисунка: 420 × 395 точек, 24 бита.",
    "Рамки — места кнопок и надписей программы.",
};
constexpr double kTemplateNoteTopDu = 40;

// The clean template's marks keep this far inside the controls' places: the program
// stretches the picture over the client area, and at another size than 96 dpi a mark on
// the very edge would blend into the pixel beside the control.
constexpr double kMarkInsetPx = 2;
constexpr TextStyle kMarkStyle{false, 9};
constexpr Colour kMarkFace = FromRgb(0xFBE9E7);  // a pale tint of the outline's orange

// A control's mark: its short name, or for the inputs and the output the height at which
// the wire must meet it.
struct ControlMark {
  int id;
  const char* name;  // null: the wire's height instead
};
constexpr std::array<ControlMark, 9> kControlMarks{{
    {IDC_BACK, "Назад"},
    {IDC_NEXT, "Далее"},
    {IDC_INPUT_A, nullptr},
    {IDC_INPUT_B, nullptr},
    {IDC_OUTPUT, nullptr},
    {IDC_ELEMENT_NAME, "название элемента"},
    {IDC_HINT, "подсказка"},
    {IDC_SITE_CAPTION, "сайт"},
    {IDC_LINK, "ссылка"},
}};

const ControlMark* FindControlMark(int id) {
  for (const ControlMark& mark : kControlMarks) {
    if (mark.id == id) return &mark;
  }
  return nullptr;
}

bool Inside(const RectDu& part, const RectDu& place) {
  return part.left >= place.left && part.right <= place.right && part.top >= place.top &&
         part.bottom <= place.bottom;
}

const ControlName* FindControlName(int id) {
  for (const ControlName& name : kControlNames) {
    if (name.id == id) return &name;
  }
  return nullptr;
}

}  // namespace

bool MakeTemplate(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pl::kWidthPx, pl::kHeightPx);
  cairo_t* cr = cairo_create(s);
  SetScreenFontOptions(cr);
  parts.clear();
  DrawBands(cr);

  // Where the wires must meet the buttons and the indicator.
  SetColour(cr, kWire);
  HorizontalLine(cr, X(kWireAStartDu), X(kWireA.x) + kWireStubPx, Y(kWireA.y), kWirePx);
  HorizontalLine(cr, X(kWireBStartDu), X(kWireB.x) + kWireStubPx, Y(kWireB.y), kWirePx);
  HorizontalLine(cr, X(kWireOut.x) - kWireStubPx, X(kWireOutEndDu), Y(kWireOut.y), kWirePx);

  bool named = true;
  for (const ControlRow& row : kControlTable) {
    const ControlName* name = FindControlName(row.id);
    if (!name) {
      std::fprintf(stderr, "%s: control %d has no name\n", path.c_str(), row.id);
      named = false;
      continue;
    }
    const double left = std::round(X(row.rect.x));
    const double top = std::round(Y(row.rect.y));
    const double right = std::round(X(row.rect.x + row.rect.width));
    const double bottom = std::round(Y(row.rect.y + row.rect.height));
    // Dashed on whole pixels: no blend of the outline's colour where a dash ends.
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, kOutlinePx);
    const double dash[] = {3, 2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, left + kOutlinePx / 2, top + kOutlinePx / 2, right - left - kOutlinePx,
                    bottom - top - kOutlinePx);
    cairo_stroke(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_dash(cr, nullptr, 0, 0);

    SelectStyle(cr, kNameStyle);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const double baseline = name->above ? top - kNameGapPx - font.descent
                                        : bottom + kNameGapPx + font.ascent * 0.75;
    const double x = name->align == Align::kLeft    ? left
                     : name->align == Align::kRight ? right
                                                    : (left + right) / 2;
    DrawPartText(cr, name->name, kNameStyle, kOutline, name->name, x, baseline, name->align);
  }
  for (std::size_t line = 0; line < kTemplateNote.size(); ++line) {
    DrawPartText(cr, "note", kNoteStyle, kRuleText, kTemplateNote[line], X(pl::kWidthDu / 2.0),
                 Y(kTemplateNoteTopDu) + 20 * line, Align::kCentre);
  }
  cairo_destroy(cr);

  const bool laidOut = CheckParts(path, false) && named;
  const bool written = laidOut && WriteBmp(path, s);
  cairo_surface_destroy(s);
  if (laidOut && !written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return written;
}

bool MakeDrawingTemplate(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pl::kWidthPx, pl::kHeightPx);
  cairo_t* cr = cairo_create(s);
  SetScreenFontOptions(cr);
  SetColour(cr, kBackground);
  cairo_paint(cr);

  bool ok = true;
  for (const ControlRow& row : kControlTable) {
    const ControlMark* mark = FindControlMark(row.id);
    if (!mark) {
      std::fprintf(stderr, "%s: control %d has no mark\n", path.c_str(), row.id);
      ok = false;
      continue;
    }
    // The pixels wholly under the control at the 96-dpi size, less the inset.
    const double left = std::ceil(X(row.rect.x)) + kMarkInsetPx;
    const double top = std::ceil(Y(row.rect.y)) + kMarkInsetPx;
    const double right = std::floor(X(row.rect.x + row.rect.width)) - kMarkInsetPx;
    const double bottom = std::floor(Y(row.rect.y + row.rect.height)) - kMarkInsetPx;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    SetColour(cr, kMarkFace);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, kOutlinePx);
    const double dash[] = {3, 2};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_rectangle(cr, left + kOutlinePx / 2, top + kOutlinePx / 2, right - left - kOutlinePx,
                    bottom - top - kOutlinePx);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);

    if (!mark->name) {
      SetColour(cr, kWire);
      HorizontalLine(cr, left + kOutlinePx, right - kOutlinePx, Y(pl::MiddleOf(row.rect).y),
                     kWirePx);
      continue;
    }
    // The name in the middle, clear of the frame; a place too small for it is an error of
    // this table, not something to draw over the frame.
    SelectStyle(cr, kMarkStyle);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, mark->name, &ext);
    const RectDu frame{left + 2, top + 2, right - 2, bottom - 2};
    const double baseline = std::round((top + bottom) / 2 - ext.y_bearing - ext.height / 2);
    const double originX = std::round((left + right) / 2 - ext.x_advance / 2);
    const RectDu ink{originX + ext.x_bearing, baseline + ext.y_bearing,
                     originX + ext.x_bearing + ext.width, baseline + ext.y_bearing + ext.height};
    if (!Inside(ink, frame)) {
      std::fprintf(stderr, "%s: the name of control %d does not fit its place\n", path.c_str(),
                   row.id);
      ok = false;
      continue;
    }
    DrawText(cr, kMarkStyle, kOutline, mark->name, (left + right) / 2, baseline, Align::kCentre);
  }
  cairo_destroy(cr);

  const bool written = ok && WriteBmp(path, s);
  cairo_surface_destroy(s);
  if (ok && !written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return written;
}

}  // namespace art
