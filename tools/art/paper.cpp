#include "tools/art/paper.h"

#include <cairo-pdf.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "tools/art/bitmap_files.h"
#include "tools/art/elements.h"
#include "tools/art/parts.h"
#include "tools/art/typography.h"
#include "tools/art/truth_table.h"

namespace art {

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

void DrawNameLine(cairo_t* cr, const char* label, double x, double lineEnd, double y) {
  DrawText(cr, kBodyStyle, kPaperBlack, label, x, y, Align::kLeft);
  SelectStyle(cr, kBodyStyle);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, label, &ext);
  PaperLine(cr, x + ext.x_advance + 4, y + 2, lineEnd, y + 2, 0.5);
}

double DrawSheetHeader(cairo_t* cr, const char* title, int variant) {
  double y = kMarginPt + 14;
  DrawText(cr, kHeadingTitleStyle, kPaperBlack, title, kMarginPt, y, Align::kLeft);
  const std::string number = "Вариант " + std::to_string(variant);
  DrawText(cr, kHeadingStyle, kPaperBlack, number.c_str(), kPageWidthPt - kMarginPt, y,
           Align::kRight);
  y += 30;
  DrawNameLine(cr, "Фамилия, имя:", kMarginPt, kMarginPt + 250, y);
  DrawNameLine(cr, "Класс:", kMarginPt + 265, kMarginPt + 345, y);
  DrawNameLine(cr, "Дата:", kMarginPt + 360, kPageWidthPt - kMarginPt, y);
  return y + 26;
}

namespace {

// Draws with `draw` the part of the picture in the view's crop, scaled onto the page.
template <typename Draw>
void DrawInView(cairo_t* cr, const SymbolView& view, double left, double top, Draw draw) {
  cairo_save(cr);
  cairo_rectangle(cr, left, top, Width(view), Height(view));
  cairo_clip(cr);
  cairo_translate(cr, left - view.cropPx.left * view.scale, top - view.cropPx.top * view.scale);
  cairo_scale(cr, view.scale, view.scale);
  draw();
  cairo_restore(cr);
  parts.clear();
}

}  // namespace

void DrawGrid(cairo_t* cr, double left, double top, int columns, int rows, double cellHeightPt) {
  const double width = columns * kCellWidthPt;
  const double height = rows * cellHeightPt;
  for (int row = 1; row < rows; ++row) {
    PaperLine(cr, left, top + row * cellHeightPt, left + width, top + row * cellHeightPt,
              row == 1 ? 1.2 : 0.5);
  }
  for (int column = 1; column < columns; ++column) {
    PaperLine(cr, left + column * kCellWidthPt, top, left + column * kCellWidthPt, top + height,
              0.5);
  }
  cairo_set_line_width(cr, 1.2);
  cairo_rectangle(cr, left, top, width, height);
  cairo_stroke(cr);
}

// The baseline of a row's texts: 6 points above its bottom at the full cell height.
double CellBaseline(double top, int row, double cellHeightPt) {
  return top + (row + 1) * cellHeightPt - 6 * cellHeightPt / kCellHeightPt;
}

void DrawPaperSymbol(cairo_t* cr, const logic::Element& e, SymbolSet set, const SymbolView& view,
                     double left, double top) {
  DrawInView(cr, view, left, top, [&] {
    if (set == SymbolSet::kGost) {
      DrawSymbol(cr, e, kPaperInk);
    } else {
      DrawAnsiSymbol(cr, e, kPaperInk);
    }
  });
}

void DrawPaperInverter(cairo_t* cr, SymbolSet set, const SymbolView& view, double left,
                       double top) {
  DrawInView(cr, view, left, top, [&] { DrawInverterSymbol(cr, set, kPaperInk); });
}

void DrawPaperTable(cairo_t* cr, const logic::Element& e, double left, double top, PictureForm form,
                    double cellHeightPt, const RowOrder& rows) {
  DrawGrid(cr, left, top, 3, 5, cellHeightPt);
  auto cell = [&](int row, int column, const char* text) {
    DrawText(cr, kCellStyle, kPaperBlack, text, left + (column + 0.5) * kCellWidthPt,
             CellBaseline(top, row, cellHeightPt), Align::kCentre);
  };
  const std::array<const char*, 3> heading{"X1", "X2", "Y"};
  for (int column = 0; column < 3; ++column) cell(0, column, heading[column]);
  for (int row = 0; row < 4; ++row) {
    const int pair = rows[row];
    const int x1 = pair >> 1;
    const int x2 = pair & 1;
    cell(row + 1, 0, x1 ? "1" : "0");
    cell(row + 1, 1, x2 ? "1" : "0");
    DrawOutputCell(cr, e, form, x1, x2, kCellStyle, kPaperBlack, left + 2.5 * kCellWidthPt,
                   CellBaseline(top, row + 1, cellHeightPt));
  }
}

void DrawInverterTable(cairo_t* cr, double left, double top, PictureForm form,
                       double cellHeightPt) {
  DrawGrid(cr, left, top, 2, 3, cellHeightPt);
  auto cell = [&](int row, int column, const char* text) {
    DrawText(cr, kCellStyle, kPaperBlack, text, left + (column + 0.5) * kCellWidthPt,
             CellBaseline(top, row, cellHeightPt), Align::kCentre);
  };
  cell(0, 0, "X");
  cell(0, 1, "Y");
  for (int x = 0; x < 2; ++x) {
    cell(x + 1, 0, x ? "1" : "0");
    // The inverter is NOR with its inputs joined: its outputs are drawn as NOR's.
    DrawOutputCell(cr, JoinedForInverter(), form, x, x, kCellStyle, kPaperBlack,
                   left + 1.5 * kCellWidthPt, CellBaseline(top, x + 1, cellHeightPt));
  }
}

double DrawTypesetParagraph(cairo_t* cr, const TextStyle& style, const std::string& text,
                            double x, double y, double width) {
  return DrawParagraph(cr, style, Typeset(text), x, y, width);
}

namespace {

// A release dates its documents by SOURCE_DATE_EPOCH, so that one commit prints the same
// bytes; without it Cairo takes the hour of drawing. Empty for none, nullopt for a bad one.
std::optional<std::string> ReleaseDate() {
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  if (epoch == nullptr || *epoch == '\0') return std::string();
  char* end = nullptr;
  const long long seconds = std::strtoll(epoch, &end, 10);
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  char date[32];
  if (*end != '\0' || seconds < 0 || gmtime_r(&t, &utc) == nullptr ||
      std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) {
    std::fprintf(stderr, "SOURCE_DATE_EPOCH='%s' is not a number of seconds since 1970\n", epoch);
    return std::nullopt;
  }
  return std::string(date);
}

}  // namespace

bool MakePdf(const std::filesystem::path& path, const char* title,
             const std::function<void(cairo_t*)>& draw) {
  const std::optional<std::string> date = ReleaseDate();
  if (!date || !MakeDirectory(path.parent_path())) return false;
  cairo_surface_t* s = cairo_pdf_surface_create(path.c_str(), kPageWidthPt, kPageHeightPt);
  cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, title);
  cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATOR, "Тервикс");
  if (!date->empty()) cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_CREATE_DATE, date->c_str());
  cairo_t* cr = cairo_create(s);
  draw(cr);
  cairo_destroy(cr);
  return FinishFileSurface(s, path.c_str());
}

void DrawFooter(cairo_t* cr, const std::string& text) {
  DrawText(cr, kFooterStyle, kPaperBlack, text.c_str(), kPageWidthPt / 2,
           kPageHeightPt - kMarginPt / 2, Align::kCentre);
}

}  // namespace art
