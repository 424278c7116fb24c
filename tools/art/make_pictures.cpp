// Draws the element pictures, the program icon and the teachers' materials. A host program
// (Linux, Cairo), not part of tervix.exe: the pictures and the icon are committed, so
// building the program needs none of this; the rest is made by the release.
//
// Usage: make_pictures pictures PICTURES_DIR ICON_FILE
// writes PICTURES_DIR/1.bmp .. 4.bmp (24-bit, uncompressed, 420 x 395), the same elements in
// the symbols used abroad in PICTURES_DIR/ansi/, the picture template
// PICTURES_DIR/template/шаблон.bmp, and ICON_FILE (one 32 x 32 image of 16 colours);
//        make_pictures icons ICONS_DIR
// writes the program icon for the Linux menus in the hicolor theme's layout under ICONS_DIR;
//        make_pictures worksheet PDF_FILE
// writes the pupils' worksheet (A4, with its answer key) as a PDF.
//
// Every picture is laid out in dialog units over the main window's client area, from the
// control table, and drawn at the 96-dpi size. The program stretches it over the client
// area, so at any other size it still lines up with the controls drawn over it.

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "tools/art/picture_layout.h"
#include "trainer/element_catalogue.h"

namespace {

namespace pl = picture_layout;

// --- Colours ------------------------------------------------------------------------------

struct Colour {
  double r, g, b;
};

constexpr Colour FromRgb(std::uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

constexpr Colour kBackground = FromRgb(pl::kBackgroundColour);
constexpr Colour kWire = FromRgb(pl::kWireColour);
constexpr Colour kNameBand = FromRgb(pl::kNameBandColour);
constexpr Colour kControlBand = FromRgb(pl::kControlBandColour);
constexpr Colour kBandEdge = FromRgb(0x9E9E9E);
constexpr Colour kText = FromRgb(0x212121);
constexpr Colour kRuleText = FromRgb(0x37474F);
constexpr Colour kSymbolFill = FromRgb(0xFFF8E1);  // a pale amber: the symbol stands out
constexpr Colour kTableRule = FromRgb(0x9E9E9E);
// The output indicator's own red (its text colour in the control table), for the outputs.
constexpr Colour kOutputRed = FromRgb(((kColourPairTable[0].textColor & 0xFF) << 16) |
                                      (kColourPairTable[0].textColor & 0xFF00) |
                                      ((kColourPairTable[0].textColor >> 16) & 0xFF));

void SetColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// --- The elements -------------------------------------------------------------------------

// The elements are the program's own catalogue; the picture file's number is the trainer's
// element number.
int ElementNumber(const ElementRow& e) {
  return static_cast<int>(&e - kElementCatalogue.data()) + kFirstElement;
}

bool IsAnd(const ElementRow& e) { return e.family == ElementFamily::kAnd; }

// --- Layout, in dialog units --------------------------------------------------------------

struct RectDu {
  double left, top, right, bottom;
};

constexpr RectDu ToRect(const DialogUnitRect& r) {
  return {static_cast<double>(r.x), static_cast<double>(r.y), static_cast<double>(r.x + r.width),
          static_cast<double>(r.y + r.height)};
}

const pl::PointDu kWireA = pl::RightEdgeMiddle(pl::ControlRect(IDC_INPUT_A));
const pl::PointDu kWireB = pl::RightEdgeMiddle(pl::ControlRect(IDC_INPUT_B));
const pl::PointDu kWireOut = pl::LeftEdgeMiddle(pl::ControlRect(IDC_OUTPUT));
const double kWireAStartDu = pl::MiddleOf(pl::ControlRect(IDC_INPUT_A)).x;
const double kWireBStartDu = pl::MiddleOf(pl::ControlRect(IDC_INPUT_B)).x;
const double kWireOutEndDu = pl::MiddleOf(pl::ControlRect(IDC_OUTPUT)).x;

// The symbol: a box half-way between the inputs and the output, reaching past both inputs.
constexpr double kSymbolWidthDu = 48;
constexpr double kSymbolLeftDu = 96;
const RectDu kSymbol{kSymbolLeftDu, kWireA.y - 18, kSymbolLeftDu + kSymbolWidthDu, kWireB.y + 18};
constexpr double kInversionRadiusPx = 7;

// The formula above the inputs, the truth table above the output, the rule under the symbol.
constexpr double kFormulaCentreDu = 76;
constexpr double kFormulaBaselineDu = 52;
constexpr RectDu kTable{160, 30, 272, 98};
constexpr double kRuleBaselineDu = 179;
constexpr int kTableRows = 5;  // heading and four input pairs

// --- Pixels -------------------------------------------------------------------------------

double X(double du) { return pl::XPx(du); }
double Y(double du) { return pl::YPx(du); }

// The centre of a line of the given width that lies on whole pixels.
double Snap(double px, double widthPx) {
  return static_cast<int>(widthPx) % 2 == 0 ? std::round(px) : std::floor(px) + 0.5;
}

constexpr double kWirePx = 4;
constexpr double kSymbolLinePx = 4;
constexpr double kTableLinePx = 2;
constexpr double kBandEdgePx = 2;
constexpr double kOverbarPx = 3;

void HorizontalLine(cairo_t* cr, double x0, double x1, double y, double widthPx) {
  const double yc = Snap(y, widthPx);
  cairo_set_line_width(cr, widthPx);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, std::round(x0), yc);
  cairo_line_to(cr, std::round(x1), yc);
  cairo_stroke(cr);
}

void VerticalLine(cairo_t* cr, double x, double y0, double y1, double widthPx) {
  const double xc = Snap(x, widthPx);
  cairo_set_line_width(cr, widthPx);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, xc, std::round(y0));
  cairo_line_to(cr, xc, std::round(y1));
  cairo_stroke(cr);
}

// --- Text ---------------------------------------------------------------------------------

// Every text is at least 16 pixels: capitals of 11 pixels and more at the 96-dpi size.
constexpr double kMinTextPx = 16;

struct TextStyle {
  bool bold;
  double sizePx;
};

constexpr TextStyle kFormulaStyle{true, 24};
constexpr TextStyle kRuleStyle{false, 16};
constexpr TextStyle kLetterStyle{true, 18};
constexpr TextStyle kQualifierStyle{true, 30};
constexpr TextStyle kTableStyle{true, 18};
static_assert(kRuleStyle.sizePx >= kMinTextPx && kTableStyle.sizePx >= kMinTextPx &&
              kLetterStyle.sizePx >= kMinTextPx && kFormulaStyle.sizePx >= kMinTextPx);

enum class Align { kLeft, kCentre, kRight };

void SelectStyle(cairo_t* cr, const TextStyle& style) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.sizePx);
}

// What the picture must keep clear of the controls, collected while drawing.
struct Part {
  std::string name;
  RectDu rect;
};
std::vector<Part> parts;

RectDu ToDu(double left, double top, double right, double bottom) {
  return {left * 4 / pl::kBaseUnitX, top * 8 / pl::kBaseUnitY, right * 4 / pl::kBaseUnitX,
          bottom * 8 / pl::kBaseUnitY};
}

// Draws a text with its baseline at y (pixels) and returns its ink box in pixels
// (left, top, right, bottom).
std::array<double, 4> DrawText(cairo_t* cr, const TextStyle& style, const Colour& colour,
                               const char* text, double x, double y, Align align) {
  SelectStyle(cr, style);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text, &ext);
  const double left = align == Align::kCentre  ? x - ext.x_advance / 2
                      : align == Align::kRight ? x - ext.x_advance
                                               : x;
  const double originX = std::round(left);
  const double originY = std::round(y);
  SetColour(cr, colour);
  cairo_move_to(cr, originX, originY);
  cairo_show_text(cr, text);
  return {originX + ext.x_bearing, originY + ext.y_bearing, originX + ext.x_bearing + ext.width,
          originY + ext.y_bearing + ext.height};
}

void DrawPartText(cairo_t* cr, const char* name, const TextStyle& style, const Colour& colour,
                  const char* text, double x, double y, Align align) {
  const auto box = DrawText(cr, style, colour, text, x, y, align);
  parts.push_back({name, ToDu(box[0], box[1], box[2], box[3])});
}

// Grey anti-aliasing and full hinting: crisp letters on a screen of any colour order.
void SetScreenFontOptions(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// --- The picture --------------------------------------------------------------------------

void DrawBands(cairo_t* cr) {
  SetColour(cr, kBackground);
  cairo_paint(cr);

  SetColour(cr, kNameBand);
  const double nameTop = std::round(Y(pl::kNameBandTopDu));
  cairo_rectangle(cr, 0, nameTop, pl::kWidthPx, std::round(Y(pl::kNameBandBottomDu)) - nameTop);
  cairo_fill(cr);

  SetColour(cr, kControlBand);
  const double controlTop = std::round(Y(pl::kControlBandTopDu));
  cairo_rectangle(cr, 0, controlTop, pl::kWidthPx, pl::kHeightPx - controlTop);
  cairo_fill(cr);
  SetColour(cr, kBandEdge);
  HorizontalLine(cr, 0, pl::kWidthPx, controlTop + kBandEdgePx / 2, kBandEdgePx);
}

// "Y = X1 v X2", with a bar over the right-hand side for the inverted elements. The font's
// operator signs are small beside capitals: they are drawn larger, the disjunction in the
// regular weight so that it does not read as a bold letter V.
void DrawFormula(cairo_t* cr, const ElementRow& e) {
  struct Run {
    const char* text;
    TextStyle style;
  };
  const TextStyle operatorStyle{IsAnd(e), kFormulaStyle.sizePx * 1.3};
  const std::array<Run, 4> runs{{{"Y = ", kFormulaStyle},
                                 {"X1 ", kFormulaStyle},
                                 {IsAnd(e) ? "·" : "∨", operatorStyle},
                                 {" X2", kFormulaStyle}}};
  std::array<double, 4> advance{};
  double width = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SelectStyle(cr, runs[i].style);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, runs[i].text, &ext);
    advance[i] = ext.x_advance;
    width += ext.x_advance;
  }
  double x = X(kFormulaCentreDu) - width / 2;
  const double baseline = Y(kFormulaBaselineDu);
  double top = baseline, bottom = baseline, left = x, right = x;
  double rhsLeft = 0, rhsTop = baseline;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto box = DrawText(cr, runs[i].style, kText, runs[i].text, x, baseline, Align::kLeft);
    if (i == 0) left = box[0];
    if (i == 1) rhsLeft = box[0];
    if (i >= 1) rhsTop = std::min(rhsTop, box[1]);
    top = std::min(top, box[1]);
    bottom = std::max(bottom, box[3]);
    right = std::max(right, box[2]);
    x += advance[i];
  }
  if (e.inverted) {
    const double barY = rhsTop - 4 - kOverbarPx / 2;
    SetColour(cr, kText);
    HorizontalLine(cr, rhsLeft - 1, right + 1, barY, kOverbarPx);
    top = barY - kOverbarPx;
  }
  parts.push_back({"formula", ToDu(left, top, right, bottom)});
}

void DrawRule(cairo_t* cr, const ElementRow& e) {
  DrawPartText(cr, "rule", kRuleStyle, kRuleText, std::string(e.ruleInWords).c_str(),
               X(pl::kWidthDu / 2.0),
               Y(kRuleBaselineDu), Align::kCentre);
}

// The symbol's colours: on the screen indigo on pale amber, on paper black on white.
struct SymbolInk {
  Colour line;
  Colour face;
};
constexpr SymbolInk kScreenInk{kWire, kSymbolFill};
constexpr SymbolInk kPaperInk{{0, 0, 0}, {1, 1, 1}};

// The inversion circle on the output wire, its left side touching `x`; returns the right
// edge of its line.
double DrawInversion(cairo_t* cr, const SymbolInk& ink, double x) {
  const double cx = x + kInversionRadiusPx;
  const double cy = Snap(Y(kWireOut.y), kWirePx);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, kInversionRadiusPx, 0, 2 * std::numbers::pi);
  SetColour(cr, ink.face);
  cairo_fill_preserve(cr);
  SetColour(cr, ink.line);
  cairo_set_line_width(cr, kSymbolLinePx - 1);
  cairo_stroke(cr);
  return cx + kInversionRadiusPx + kSymbolLinePx / 2;
}

// Fills the body outlined by the current path and strokes its line; then the inversion
// circle at its output edge `right`, for the elements that invert. Records the symbol's
// place and returns the right edge of all it drew.
double PaintBody(cairo_t* cr, const ElementRow& e, const SymbolInk& ink, double left, double top,
                 double right, double bottom) {
  SetColour(cr, ink.face);
  cairo_fill_preserve(cr);
  SetColour(cr, ink.line);
  cairo_set_line_width(cr, kSymbolLinePx);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(cr);

  const double edge = right + kSymbolLinePx / 2;
  const double outer = e.inverted ? DrawInversion(cr, ink, edge) : edge;
  parts.push_back({"symbol", ToDu(left - kSymbolLinePx / 2, top - kSymbolLinePx / 2, outer,
                                  bottom + kSymbolLinePx / 2)});
  return outer;
}

// The letters of the inputs and the output, above their wires.
void DrawWireLetters(cairo_t* cr, const SymbolInk& ink, double symbolLeft, double outer) {
  const double lettersX = (X(kWireA.x) + symbolLeft) / 2;
  DrawPartText(cr, "X1", kLetterStyle, ink.line, "X1", lettersX, Y(kWireA.y) - 8, Align::kCentre);
  DrawPartText(cr, "X2", kLetterStyle, ink.line, "X2", lettersX, Y(kWireB.y) - 8, Align::kCentre);
  DrawPartText(cr, "Y", kLetterStyle, ink.line, "Y", outer + 20, Y(kWireOut.y) - 8,
               Align::kCentre);
}

// The symbol of the Russian standard: a box with the function's sign at its top.
void DrawSymbol(cairo_t* cr, const ElementRow& e, const SymbolInk& ink) {
  const double left = Snap(X(kSymbol.left), kSymbolLinePx);
  const double right = Snap(X(kSymbol.right), kSymbolLinePx);
  const double top = Snap(Y(kSymbol.top), kSymbolLinePx);
  const double bottom = Snap(Y(kSymbol.bottom), kSymbolLinePx);

  // Wires first: the box covers their ends.
  SetColour(cr, ink.line);
  HorizontalLine(cr, X(kWireAStartDu), left, Y(kWireA.y), kWirePx);
  HorizontalLine(cr, X(kWireBStartDu), left, Y(kWireB.y), kWirePx);
  HorizontalLine(cr, right, X(kWireOutEndDu), Y(kWireOut.y), kWirePx);

  cairo_new_path(cr);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  const double outer = PaintBody(cr, e, ink, left, top, right, bottom);

  // The qualifier at the top of the box, as the standard draws it.
  DrawPartText(cr, "qualifier", kQualifierStyle, ink.line, IsAnd(e) ? "&" : "1",
               (left + right) / 2, top + 44, Align::kCentre);
  DrawWireLetters(cr, ink, left, outer);
}

// The distinctive shapes of the American standard: a D for AND, a shield with a curved back
// for OR, in a body centred on the output wire that reaches past both inputs.
constexpr double kShapeLeftDu = 88;
constexpr double kShapeHalfHeightDu = 37;
constexpr double kAndShapeStraightPx = 22;  // the flat part of the D before its half circle
constexpr double kOrShapeLengthPx = 84;     // from the back to the point
constexpr double kOrShapeBackPx = 18;       // how far the curved back reaches in

void DrawAnsiSymbol(cairo_t* cr, const ElementRow& e, const SymbolInk& ink) {
  const double left = Snap(X(kShapeLeftDu), kSymbolLinePx);
  const double top = Snap(Y(kWireOut.y - kShapeHalfHeightDu), kSymbolLinePx);
  const double bottom = Snap(Y(kWireOut.y + kShapeHalfHeightDu), kSymbolLinePx);
  const double middle = (top + bottom) / 2;
  const double height = bottom - top;
  const double tip = IsAnd(e) ? left + kAndShapeStraightPx + height / 2 : left + kOrShapeLengthPx;

  // Wires first, into the body: its face covers their ends, on the curved back of OR too.
  const double inputEnd = left + (IsAnd(e) ? 0 : kOrShapeBackPx + kSymbolLinePx);
  SetColour(cr, ink.line);
  HorizontalLine(cr, X(kWireAStartDu), inputEnd, Y(kWireA.y), kWirePx);
  HorizontalLine(cr, X(kWireBStartDu), inputEnd, Y(kWireB.y), kWirePx);
  HorizontalLine(cr, tip - height / 4, X(kWireOutEndDu), Y(kWireOut.y), kWirePx);

  cairo_new_path(cr);
  if (IsAnd(e)) {
    cairo_move_to(cr, left, top);
    cairo_line_to(cr, left + kAndShapeStraightPx, top);
    cairo_arc(cr, left + kAndShapeStraightPx, middle, height / 2, -std::numbers::pi / 2,
              std::numbers::pi / 2);
    cairo_line_to(cr, left, bottom);
    cairo_close_path(cr);
  } else {
    const double length = kOrShapeLengthPx;
    cairo_move_to(cr, left, top);
    cairo_curve_to(cr, left + 0.55 * length, top, left + 0.85 * length, middle - 0.3 * height,
                   tip, middle);
    cairo_curve_to(cr, left + 0.85 * length, middle + 0.3 * height, left + 0.55 * length, bottom,
                   left, bottom);
    // A cubic whose inner points lie 4/3 as far in reaches the back's depth at its middle.
    const double inner = left + kOrShapeBackPx * 4 / 3;
    cairo_curve_to(cr, inner, bottom - height / 3, inner, top + height / 3, left, top);
    cairo_close_path(cr);
  }
  const double outer = PaintBody(cr, e, ink, left, top, tip, bottom);
  DrawWireLetters(cr, ink, left, outer);
}

void DrawTruthTable(cairo_t* cr, const ElementRow& e) {
  const double left = Snap(X(kTable.left), kTableLinePx);
  const double right = Snap(X(kTable.right), kTableLinePx);
  const double top = Snap(Y(kTable.top), kTableLinePx);
  const double bottom = Snap(Y(kTable.bottom), kTableLinePx);
  const double rowPx = (bottom - top) / kTableRows;
  const double columnPx = (right - left) / 3;

  SetColour(cr, kNameBand);
  cairo_rectangle(cr, left, top, right - left, rowPx);
  cairo_fill(cr);

  SetColour(cr, kTableRule);
  for (int row = 1; row < kTableRows; ++row) {
    HorizontalLine(cr, left, right, top + row * rowPx, kTableLinePx);
  }
  for (int column = 1; column < 3; ++column) {
    VerticalLine(cr, left + column * columnPx, top, bottom, kTableLinePx);
  }
  SetColour(cr, kWire);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_set_line_width(cr, kTableLinePx);
  cairo_stroke(cr);

  // Digits sit a third of the row above its bottom: visually centred for capitals.
  auto cellBaseline = [&](int row) { return top + (row + 1) * rowPx - rowPx * 0.25; };
  auto cellCentre = [&](int column) { return left + (column + 0.5) * columnPx; };
  const std::array<const char*, 3> heading{"X1", "X2", "Y"};
  for (int column = 0; column < 3; ++column) {
    DrawText(cr, kTableStyle, kWire, heading[column], cellCentre(column), cellBaseline(0),
             Align::kCentre);
  }
  for (int pair = 0; pair < 4; ++pair) {
    const int x1 = pair >> 1;
    const int x2 = pair & 1;
    const int y = ElementOutput(e, x1, x2);
    const std::array<int, 3> values{x1, x2, y};
    for (int column = 0; column < 3; ++column) {
      const char* digit = values[column] ? "1" : "0";
      DrawText(cr, kTableStyle, column == 2 ? kOutputRed : kText, digit, cellCentre(column),
               cellBaseline(pair + 1), Align::kCentre);
    }
  }
  parts.push_back({"truth table", ToDu(left - 1, top - 1, right + 1, bottom + 1)});
}

bool Intersects(const RectDu& a, const RectDu& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Nothing drawn may sit under a control or leave the client area, nor overlap another
// part; what teaches stays in the free area too, clear of the bands.
bool CheckParts(const std::string& file, bool inFreeArea) {
  const char* name = file.c_str();
  bool ok = true;
  for (const Part& part : parts) {
    for (const ControlRow& row : kControlTable) {
      if (Intersects(part.rect, ToRect(row.rect))) {
        std::fprintf(stderr, "%s: %s lies under control %d\n", name, part.name.c_str(), row.id);
        ok = false;
      }
    }
    const double top = inFreeArea ? pl::kNameBandBottomDu : 0;
    const double bottom = inFreeArea ? pl::kControlBandTopDu : pl::kHeightDu;
    if (part.rect.left < 0 || part.rect.right > pl::kWidthDu || part.rect.top < top ||
        part.rect.bottom > bottom) {
      std::fprintf(stderr, "%s: %s leaves the %s\n", name, part.name.c_str(),
                   inFreeArea ? "free area" : "client area");
      ok = false;
    }
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      const bool nested = parts[i].name == "symbol" && parts[j].name == "qualifier";
      if (!nested && Intersects(parts[i].rect, parts[j].rect)) {
        std::fprintf(stderr, "%s: %s overlaps %s\n", name, parts[i].name.c_str(),
                     parts[j].name.c_str());
        ok = false;
      }
    }
  }
  return ok;
}

// --- Files --------------------------------------------------------------------------------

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

bool MakeDirectory(const std::filesystem::path& dir) {
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) std::fprintf(stderr, "cannot make %s: %s\n", dir.c_str(), error.message().c_str());
  return !error;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && ok;
}

// The pixel at (x, y) of an image surface as 0xAARRGGBB (premultiplied for ARGB32).
std::uint32_t Pixel(cairo_surface_t* s, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* p = data + y * stride + x * 4;
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// A 24-bit uncompressed BMP: rows bottom-up, each padded to 4 bytes.
bool WriteBmp(const std::string& path, cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int width = cairo_image_surface_get_width(s);
  const int height = cairo_image_surface_get_height(s);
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
      out.push_back(v & 0xFF);
      out.push_back((v >> 8) & 0xFF);
      out.push_back((v >> 16) & 0xFF);
    }
    for (std::uint32_t pad = width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return WriteFile(path, out);
}

// The two sets of pictures: the symbols of the Russian standard, and the distinctive shapes
// used abroad, labelled as such under the formula.
enum class SymbolSet { kGost, kAnsi };
constexpr char kAnsiLabel[] = "зарубежное обозначение";
constexpr double kAnsiLabelBaselineDu = 68;

bool MakePicture(const ElementRow& e, SymbolSet set, const std::string& dir) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pl::kWidthPx, pl::kHeightPx);
  cairo_t* cr = cairo_create(s);
  SetScreenFontOptions(cr);

  parts.clear();
  DrawBands(cr);
  DrawFormula(cr, e);
  DrawRule(cr, e);
  if (set == SymbolSet::kGost) {
    DrawSymbol(cr, e, kScreenInk);
  } else {
    DrawAnsiSymbol(cr, e, kScreenInk);
    DrawPartText(cr, "label", kRuleStyle, kRuleText, kAnsiLabel, X(kFormulaCentreDu),
                 Y(kAnsiLabelBaselineDu), Align::kCentre);
  }
  DrawTruthTable(cr, e);
  cairo_destroy(cr);

  const std::string path = dir + "/" + std::to_string(ElementNumber(e)) + ".bmp";
  const bool laidOut = CheckParts(path, true);
  const bool written = laidOut && WriteBmp(path, s);
  cairo_surface_destroy(s);
  if (laidOut && !written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return written;
}

// --- The template -------------------------------------------------------------------------

// The picture template for teachers who draw their own pictures: the bands and the wires'
// first and last stretches as in the pictures, every control's place outlined and named.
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

const ControlName* FindControlName(int id) {
  for (const ControlName& name : kControlNames) {
    if (name.id == id) return &name;
  }
  return nullptr;
}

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

// The pictures of both sets and the template, under PICTURES_DIR.
bool MakePictures(const std::filesystem::path& dir) {
  bool ok = MakeDirectory(dir / "ansi") && MakeDirectory(dir / "template");
  for (const ElementRow& e : kElementCatalogue) {
    ok = MakePicture(e, SymbolSet::kGost, dir.string()) && ok;
    ok = MakePicture(e, SymbolSet::kAnsi, (dir / "ansi").string()) && ok;
  }
  return MakeTemplate((dir / "template" / "шаблон.bmp").string()) && ok;
}

// --- The worksheet ------------------------------------------------------------------------

// The pupils' worksheet, A4, black on white: for each element its symbol drawn by the very
// code of the pictures, an empty truth table and two questions; a last page holds the answer
// key, its tables filled by the program's own rules. Measures are points.
constexpr double kPageWidthPt = 595.276;
constexpr double kPageHeightPt = 841.890;
constexpr double kMarginPt = 56;
constexpr double kTextWidthPt = kPageWidthPt - 2 * kMarginPt;
constexpr Colour kPaperBlack{0, 0, 0};

constexpr TextStyle kTitleStyle{true, 18};
constexpr TextStyle kHeadingStyle{true, 14};
constexpr TextStyle kBodyStyle{false, 11};
constexpr TextStyle kCellStyle{true, 12};
constexpr TextStyle kFooterStyle{false, 9};
constexpr double kLinePt = 15;         // from one line of body text to the next
constexpr double kAnswerLinePt = 21;   // from one writing line to the next

struct ElementQuestions {
  std::array<const char*, 2> asked;
  std::array<const char*, 2> answers;
};

// In the catalogue's order.
constexpr std::array<ElementQuestions, 4> kQuestions{{
    {{"Какой сигнал будет на выходе Y, если X1 = 0, а X2 = 1?",
      "При каких входных сигналах на выходе элемента ИЛИ получается 0?"},
     {"Y = 1.", "Только при X1 = 0 и X2 = 0."}},
    {{"Как называется логическая операция, которую выполняет элемент И?",
      "В скольких строках таблицы на выходе 1? При каких входных сигналах?"},
     {"Конъюнкция (логическое умножение).", "В одной: при X1 = 1 и X2 = 1."}},
    {{"Что означает кружок на выходе условного обозначения?",
      "Сравните столбцы Y элементов ИЛИ и ИЛИ-НЕ. Чем они отличаются?"},
     {"Инверсию (операцию НЕ): сигнал на выходе меняется на противоположный.",
      "Во всех строках значения Y противоположны."}},
    {{"При каких входных сигналах на выходе элемента И-НЕ получается 0?",
      "Запишите формулу элемента И-НЕ."},
     {"Только при X1 = 1 и X2 = 1.", "Y = ¬(X1 · X2): инверсия логического умножения."}},
}};
static_assert(kQuestions.size() == kElementCatalogue.size());

constexpr char kWorksheetTitle[] = "Рабочий лист «Логические элементы»";
constexpr char kInstruction[] =
    "Заполните в каждой таблице истинности столбец Y. Проверьте себя на тренажёре Tervix: "
    "введите входные сигналы кнопками с вопросом и сравните выход с таблицей. Затем ответьте "
    "на вопросы.";
constexpr char kAnswerKeyTitle[] = "Ответы для учителя";
constexpr char kAnswerKeyNote[] =
    "Таблицы истинности и ответы на вопросы рабочего листа «Логические элементы».";

// Breaks a text into lines no wider than `width` at the spaces.
std::vector<std::string> WrapText(cairo_t* cr, const TextStyle& style, const std::string& text,
                                  double width) {
  SelectStyle(cr, style);
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    const std::string word = text.substr(at, space == std::string::npos ? std::string::npos
                                                                        : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    const std::string candidate = line.empty() ? word : line + " " + word;
    cairo_text_extents_t ext;
    cairo_text_extents(cr, candidate.c_str(), &ext);
    if (ext.x_advance > width && !line.empty()) {
      lines.push_back(line);
      line = word;
    } else {
      line = candidate;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Draws a wrapped text from the baseline y; returns the baseline after its last line.
double DrawParagraph(cairo_t* cr, const TextStyle& style, const std::string& text, double x,
                     double y, double width) {
  for (const std::string& line : WrapText(cr, style, text, width)) {
    DrawText(cr, style, kPaperBlack, line.c_str(), x, y, Align::kLeft);
    y += kLinePt;
  }
  return y;
}

void PaperLine(cairo_t* cr, double x0, double y0, double x1, double y1, double widthPt) {
  SetColour(cr, kPaperBlack);
  cairo_set_line_width(cr, widthPt);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

// A symbol as the picture draws it, scaled from the picture's pixels onto the page: the
// part of the picture in `crop` lands with its top left corner at (left, top).
struct SymbolView {
  RectDu cropPx;
  double scale;
};
// The whole symbol with its wires from under the buttons to under the output.
constexpr SymbolView kTaskSymbol{{40, 112, 390, 266}, 0.75};
// The foreign shapes of the last task, four in a row, with short wires.
constexpr SymbolView kForeignSymbol{{60, 120, 290, 266}, 0.38};

void DrawPaperSymbol(cairo_t* cr, const ElementRow& e, SymbolSet set, const SymbolView& view,
                     double left, double top) {
  cairo_save(cr);
  cairo_rectangle(cr, left, top, (view.cropPx.right - view.cropPx.left) * view.scale,
                  (view.cropPx.bottom - view.cropPx.top) * view.scale);
  cairo_clip(cr);
  cairo_translate(cr, left - view.cropPx.left * view.scale, top - view.cropPx.top * view.scale);
  cairo_scale(cr, view.scale, view.scale);
  if (set == SymbolSet::kGost) {
    DrawSymbol(cr, e, kPaperInk);
  } else {
    DrawAnsiSymbol(cr, e, kPaperInk);
  }
  cairo_restore(cr);
  parts.clear();
}

// A truth table: the heading X1 X2 Y and the four input pairs; the outputs only when filled.
constexpr double kCellWidthPt = 48;
constexpr double kCellHeightPt = 20;
constexpr double kTableWidthPt = 3 * kCellWidthPt;
constexpr double kTableHeightPt = 5 * kCellHeightPt;

void DrawPaperTable(cairo_t* cr, const ElementRow& e, double left, double top, bool filled) {
  for (int row = 1; row < 5; ++row) {
    PaperLine(cr, left, top + row * kCellHeightPt, left + kTableWidthPt, top + row * kCellHeightPt,
              row == 1 ? 1.2 : 0.5);
  }
  for (int column = 1; column < 3; ++column) {
    PaperLine(cr, left + column * kCellWidthPt, top, left + column * kCellWidthPt,
              top + kTableHeightPt, 0.5);
  }
  cairo_set_line_width(cr, 1.2);
  cairo_rectangle(cr, left, top, kTableWidthPt, kTableHeightPt);
  cairo_stroke(cr);

  auto cell = [&](int row, int column, const char* text) {
    DrawText(cr, kCellStyle, kPaperBlack, text, left + (column + 0.5) * kCellWidthPt,
             top + (row + 1) * kCellHeightPt - 6, Align::kCentre);
  };
  const std::array<const char*, 3> heading{"X1", "X2", "Y"};
  for (int column = 0; column < 3; ++column) cell(0, column, heading[column]);
  for (int pair = 0; pair < 4; ++pair) {
    const int x1 = pair >> 1;
    const int x2 = pair & 1;
    cell(pair + 1, 0, x1 ? "1" : "0");
    cell(pair + 1, 1, x2 ? "1" : "0");
    if (filled) cell(pair + 1, 2, ElementOutput(e, x1, x2) ? "1" : "0");
  }
}

std::string ElementHeading(const ElementRow& e) {
  return "Элемент " + std::string(e.gateName);
}

void DrawFooter(cairo_t* cr, int page, int pages) {
  const std::string text = "Tervix · " + std::to_string(page) + " из " + std::to_string(pages);
  DrawText(cr, kFooterStyle, kPaperBlack, text.c_str(), kPageWidthPt / 2,
           kPageHeightPt - kMarginPt / 2, Align::kCentre);
}

// One element on a pupil's page, from the top y; returns the y under it.
double DrawElementTask(cairo_t* cr, const ElementRow& e, double y) {
  const int number = ElementNumber(e);
  const std::string heading = std::to_string(number) + ". " + ElementHeading(e);
  DrawText(cr, kHeadingStyle, kPaperBlack, heading.c_str(), kMarginPt, y + 14, Align::kLeft);
  DrawPaperSymbol(cr, e, SymbolSet::kGost, kTaskSymbol, kMarginPt, y + 30);
  DrawPaperTable(cr, e, kPageWidthPt - kMarginPt - kTableWidthPt, y + 28, false);
  y += 30 + (kTaskSymbol.cropPx.bottom - kTaskSymbol.cropPx.top) * kTaskSymbol.scale + 22;
  const ElementQuestions& q = kQuestions[number - kFirstElement];
  for (std::size_t i = 0; i < q.asked.size(); ++i) {
    const std::string asked = std::to_string(i + 1) + ") " + q.asked[i];
    y = DrawParagraph(cr, kBodyStyle, asked, kMarginPt, y, kTextWidthPt);
    for (int line = 0; line < 2; ++line) {
      y += kAnswerLinePt - kLinePt;
      PaperLine(cr, kMarginPt + 14, y, kPageWidthPt - kMarginPt, y, 0.5);
      y += kLinePt;
    }
    y += 6;
  }
  return y;
}

void DrawNameLine(cairo_t* cr, const char* label, double x, double lineEnd, double y) {
  DrawText(cr, kBodyStyle, kPaperBlack, label, x, y, Align::kLeft);
  SelectStyle(cr, kBodyStyle);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, label, &ext);
  PaperLine(cr, x + ext.x_advance + 4, y + 2, lineEnd, y + 2, 0.5);
}

// The last task: the four elements in the shapes used abroad, in another order, to be
// named by the pupil.
constexpr std::array<int, 4> kForeignOrder{3, 2, 4, 1};  // element numbers
constexpr std::array<const char*, 4> kForeignLetters{"а)", "б)", "в)", "г)"};
constexpr char kForeignHeading[] = "5. Зарубежные обозначения";
constexpr char kForeignTask[] =
    "Подпишите под каждым зарубежным символом название элемента.";

const ElementRow& Element(int number) { return kElementCatalogue[number - kFirstElement]; }

void DrawForeignTask(cairo_t* cr, double y) {
  DrawText(cr, kHeadingStyle, kPaperBlack, kForeignHeading, kMarginPt, y + 14, Align::kLeft);
  y = DrawParagraph(cr, kBodyStyle, kForeignTask, kMarginPt, y + 32, kTextWidthPt) - 4;
  const double columnPt = kTextWidthPt / kForeignOrder.size();
  const double symbolWidth = (kForeignSymbol.cropPx.right - kForeignSymbol.cropPx.left) *
                             kForeignSymbol.scale;
  const double symbolHeight = (kForeignSymbol.cropPx.bottom - kForeignSymbol.cropPx.top) *
                              kForeignSymbol.scale;
  for (std::size_t i = 0; i < kForeignOrder.size(); ++i) {
    const double left = kMarginPt + i * columnPt + (columnPt - symbolWidth) / 2;
    DrawPaperSymbol(cr, Element(kForeignOrder[i]), SymbolSet::kAnsi, kForeignSymbol, left, y);
    const double labelY = y + symbolHeight + 16;
    DrawNameLine(cr, kForeignLetters[i], kMarginPt + i * columnPt + 8,
                 kMarginPt + (i + 1) * columnPt - 8, labelY);
  }
}

std::string ForeignAnswer() {
  std::string answer = std::string(kForeignHeading) + ":";
  for (std::size_t i = 0; i < kForeignOrder.size(); ++i) {
    answer += std::string(i ? ";" : "") + " " + kForeignLetters[i] + " " +
              std::string(Element(kForeignOrder[i]).gateName);
  }
  return answer + ".";
}


constexpr int kWorksheetPages = 3;

void DrawFirstPage(cairo_t* cr) {
  double y = kMarginPt + 14;
  DrawText(cr, kTitleStyle, kPaperBlack, kWorksheetTitle, kMarginPt, y, Align::kLeft);
  y += 30;
  DrawNameLine(cr, "Фамилия, имя:", kMarginPt, kMarginPt + 250, y);
  DrawNameLine(cr, "Класс:", kMarginPt + 265, kMarginPt + 345, y);
  DrawNameLine(cr, "Дата:", kMarginPt + 360, kPageWidthPt - kMarginPt, y);
  y = DrawParagraph(cr, kBodyStyle, kInstruction, kMarginPt, y + 26, kTextWidthPt) + 10;
  y = DrawElementTask(cr, kElementCatalogue[0], y);
  DrawElementTask(cr, kElementCatalogue[1], y + 10);
  DrawFooter(cr, 1, kWorksheetPages);
}

void DrawSecondPage(cairo_t* cr) {
  double y = DrawElementTask(cr, kElementCatalogue[2], kMarginPt);
  y = DrawElementTask(cr, kElementCatalogue[3], y + 10);
  DrawForeignTask(cr, y + 10);
  DrawFooter(cr, 2, kWorksheetPages);
}

void DrawAnswerKey(cairo_t* cr) {
  double y = kMarginPt + 14;
  DrawText(cr, kTitleStyle, kPaperBlack, kAnswerKeyTitle, kMarginPt, y, Align::kLeft);
  y = DrawParagraph(cr, kBodyStyle, kAnswerKeyNote, kMarginPt, y + 24, kTextWidthPt) + 8;
  const double answersX = kMarginPt + kTableWidthPt + 24;
  for (const ElementRow& e : kElementCatalogue) {
    DrawText(cr, kHeadingStyle, kPaperBlack, ElementHeading(e).c_str(), kMarginPt, y + 14,
             Align::kLeft);
    DrawPaperTable(cr, e, kMarginPt, y + 24, true);
    const ElementQuestions& q = kQuestions[ElementNumber(e) - kFirstElement];
    double answerY = y + 24 + kCellHeightPt - 6;
    for (std::size_t i = 0; i < q.answers.size(); ++i) {
      const std::string answer = std::to_string(i + 1) + ") " + q.answers[i];
      answerY = DrawParagraph(cr, kBodyStyle, answer, answersX, answerY,
                              kPageWidthPt - kMarginPt - answersX) + 4;
    }
    y += 24 + kTableHeightPt + 32;
  }
  DrawParagraph(cr, kBodyStyle, ForeignAnswer(), kMarginPt, y, kTextWidthPt);
  DrawFooter(cr, 3, kWorksheetPages);
}

bool MakeWorksheet(const std::filesystem::path& path) {
  if (!MakeDirectory(path.parent_path())) return false;
  cairo_surface_t* s = cairo_pdf_surface_create(path.c_str(), kPageWidthPt, kPageHeightPt);
  cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, kWorksheetTitle);
  cairo_t* cr = cairo_create(s);
  DrawFirstPage(cr);
  cairo_show_page(cr);
  DrawSecondPage(cr);
  cairo_show_page(cr);
  DrawAnswerKey(cr);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(s);
  const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

// --- The icon -----------------------------------------------------------------------------

// The standard 16-colour palette, in the order of its indices.
constexpr std::array<std::uint32_t, 16> kVgaPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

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

constexpr int kIconSize = 32;

// The program icon's design, on a grid of 32 units: the AND element's box with "&", two
// inputs and the output. Drawn at `scale` pixels a unit with every edge on a whole pixel, so
// that it stays crisp at any size; the .ico draws it at one pixel a unit without
// anti-aliasing, in palette colours, so that it stays crisp at 16 colours too.
struct IconBox {
  double x, y, width, height;
};
constexpr IconBox kIconInputA{0, 8, 7, 3};
constexpr IconBox kIconInputB{0, 21, 7, 3};
constexpr IconBox kIconOutput{25, 14, 7, 3};
constexpr IconBox kIconSymbol{7, 1, 18, 30};
constexpr double kIconBorder = 2;
constexpr double kIconQualifierSize = 17;
constexpr double kIconQualifierCentre = 16;
constexpr double kIconQualifierBaseline = 16;

const Colour kIconNavy = FromRgb(kVgaPalette[4]);
const Colour kIconRed = FromRgb(kVgaPalette[9]);
const Colour kIconYellow = FromRgb(kVgaPalette[11]);
const Colour kIconBlack = FromRgb(kVgaPalette[0]);

// A box of the grid filled on whole pixels, at least one pixel across and down. Its size is
// rounded apart from its place, so that equal boxes stay equal at every scale.
void FillIconBox(cairo_t* cr, const IconBox& box, double scale, const Colour& colour) {
  const double width = std::max(1.0, std::round(box.width * scale));
  const double height = std::max(1.0, std::round(box.height * scale));
  SetColour(cr, colour);
  cairo_rectangle(cr, std::round(box.x * scale), std::round(box.y * scale), width, height);
  cairo_fill(cr);
}

// Below the design's size no font draws a legible "&" in the box: there it is drawn from
// pixels, centred across the box's face and one pixel under its border.
constexpr std::array<const char*, 7> kSmallAmpersand{
    ".##..",
    "#..#.",
    "#.#..",
    ".#...",
    "#.#.#",
    "#..#.",
    ".##.#",
};

void DrawSmallAmpersand(cairo_t* cr, double scale) {
  const int width = static_cast<int>(std::strlen(kSmallAmpersand[0]));
  const double faceLeft = std::round(kIconSymbol.x * scale) + 1;
  const double faceRight = faceLeft + std::round(kIconSymbol.width * scale) - 2;
  const double left = std::floor((faceLeft + faceRight - width) / 2);
  const double top = std::round(kIconSymbol.y * scale) + 2;
  for (std::size_t row = 0; row < kSmallAmpersand.size(); ++row) {
    for (int column = 0; column < width; ++column) {
      if (kSmallAmpersand[row][column] == '#') cairo_rectangle(cr, left + column, top + row, 1, 1);
    }
  }
  cairo_fill(cr);
}

void DrawIcon(cairo_t* cr, double scale) {
  // Wires: inputs black, the output red like the output indicator's digits.
  FillIconBox(cr, kIconInputA, scale, kIconBlack);
  FillIconBox(cr, kIconInputB, scale, kIconBlack);
  FillIconBox(cr, kIconOutput, scale, kIconRed);

  // The box: its border, then its face inside the border.
  const double border = std::max(1.0, std::round(kIconBorder * scale)) / scale;
  FillIconBox(cr, kIconSymbol, scale, kIconNavy);
  FillIconBox(cr,
              {kIconSymbol.x + border, kIconSymbol.y + border, kIconSymbol.width - 2 * border,
               kIconSymbol.height - 2 * border},
              scale, kIconYellow);

  SetColour(cr, kIconNavy);
  if (scale < 1) {
    DrawSmallAmpersand(cr, scale);
    return;
  }
  SelectStyle(cr, {true, kIconQualifierSize * scale});
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "&", &ext);
  cairo_move_to(cr, std::round(kIconQualifierCentre * scale - ext.x_bearing - ext.width / 2),
                std::round(kIconQualifierBaseline * scale));
  cairo_show_text(cr, "&");
}

bool MakeIcon(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kIconSize, kIconSize);
  cairo_t* cr = cairo_create(s);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  DrawIcon(cr, 1);
  cairo_destroy(cr);
  cairo_surface_flush(s);

  constexpr std::uint32_t xorRowBytes = kIconSize / 2;  // 4 bits a pixel
  constexpr std::uint32_t andRowBytes = kIconSize / 8;  // 1 bit a pixel, already 4-aligned
  constexpr std::uint32_t imageSize = (xorRowBytes + andRowBytes) * kIconSize;
  constexpr std::uint32_t entryBytes = 40 + 16 * 4 + imageSize;

  std::vector<std::uint8_t> out;
  Put16(out, 0);  // ICONDIR: reserved, type 1 (icon), one image
  Put16(out, 1);
  Put16(out, 1);
  out.push_back(kIconSize);  // ICONDIRENTRY
  out.push_back(kIconSize);
  out.push_back(16);  // colours
  out.push_back(0);
  Put16(out, 1);  // planes
  Put16(out, 4);  // bits a pixel
  Put32(out, entryBytes);
  Put32(out, 6 + 16);

  // The image: its header counts the colour bitmap and the mask together, twice the height.
  PutInfoHeader(out, kIconSize, 2 * kIconSize, 4, imageSize);
  for (const std::uint32_t rgb : kVgaPalette) {
    out.push_back(rgb & 0xFF);
    out.push_back((rgb >> 8) & 0xFF);
    out.push_back((rgb >> 16) & 0xFF);
    out.push_back(0);
  }
  std::vector<std::uint8_t> mask;
  for (int y = kIconSize - 1; y >= 0; --y) {
    std::uint8_t nibbles = 0;
    std::uint8_t maskByte = 0;
    for (int x = 0; x < kIconSize; ++x) {
      const std::uint32_t v = Pixel(s, x, y);
      const int alpha = v >> 24;
      int index = 0;
      const bool transparent = alpha < 128;
      if (!transparent) {
        // Unpremultiply the colour before it is matched.
        auto channel = [&](int shift) { return static_cast<int>(((v >> shift) & 0xFF) * 255 / alpha); };
        index = NearestVga(channel(16), channel(8), channel(0));
      }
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
  }
  out.insert(out.end(), mask.begin(), mask.end());
  cairo_surface_destroy(s);
  if (!WriteFile(path, out)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// The menu icons of the Linux desktops, in the layout of the hicolor icon theme:
// ICONS_DIR/<N>x<N>/apps/tervix.png with alpha, and ICONS_DIR/scalable/apps/tervix.svg drawn
// by the same code on Cairo's SVG surface.
constexpr std::array<int, 6> kMenuIconSizes{16, 32, 48, 64, 128, 256};

bool MakeMenuIcon(const std::filesystem::path& iconsDir, int size) {
  const std::string name = std::to_string(size) + "x" + std::to_string(size);
  const std::filesystem::path dir = iconsDir / name / "apps";
  if (!MakeDirectory(dir)) return false;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  DrawIcon(cr, size / static_cast<double>(kIconSize));
  cairo_destroy(cr);
  const std::string path = (dir / "tervix.png").string();
  const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

bool MakeScalableIcon(const std::filesystem::path& iconsDir) {
  const std::filesystem::path dir = iconsDir / "scalable" / "apps";
  if (!MakeDirectory(dir)) return false;
  const std::string path = (dir / "tervix.svg").string();
  cairo_surface_t* s = cairo_svg_surface_create(path.c_str(), kIconSize, kIconSize);
  cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(s);
  DrawIcon(cr, 1);
  cairo_destroy(cr);
  cairo_surface_finish(s);
  const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

bool MakeMenuIcons(const std::filesystem::path& iconsDir) {
  bool ok = true;
  for (const int size : kMenuIconSizes) ok = MakeMenuIcon(iconsDir, size) && ok;
  return MakeScalableIcon(iconsDir) && ok;
}

constexpr char kUsage[] =
    "usage: make_pictures pictures PICTURES_DIR ICON_FILE\n"
    "       make_pictures icons ICONS_DIR\n"
    "       make_pictures worksheet PDF_FILE\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "pictures" && argc == 4) {
    const bool ok = MakePictures(argv[2]);
    return MakeIcon(argv[3]) && ok ? 0 : 1;
  }
  if (mode == "icons" && argc == 3) return MakeMenuIcons(argv[2]) ? 0 : 1;
  if (mode == "worksheet" && argc == 3) return MakeWorksheet(argv[2]) ? 0 : 1;
  std::fputs(kUsage, stderr);
  return 2;
}
