#include "tools/art/paper.h"

#include "tools/art/parts.h"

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

void DrawFooter(cairo_t* cr, int page, int pages) {
  const std::string text = "Tervix · " + std::to_string(page) + " из " + std::to_string(pages);
  DrawText(cr, kFooterStyle, kPaperBlack, text.c_str(), kPageWidthPt / 2,
           kPageHeightPt - kMarginPt / 2, Align::kCentre);
}

}  // namespace art
