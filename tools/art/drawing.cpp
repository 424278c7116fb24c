#include "tools/art/drawing.h"

#include <cmath>
#include <cstdio>

namespace art {

void SetColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

RectDu ToDu(double left, double top, double right, double bottom) {
  return {left * 4 / pl::kBaseUnitX, top * 8 / pl::kBaseUnitY, right * 4 / pl::kBaseUnitX,
          bottom * 8 / pl::kBaseUnitY};
}

double Snap(double px, double widthPx) {
  return static_cast<int>(widthPx) % 2 == 0 ? std::round(px) : std::floor(px) + 0.5;
}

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

void SelectStyle(cairo_t* cr, const TextStyle& style) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.sizePx);
}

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

void SetScreenFontOptions(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

bool FinishFileSurface(cairo_surface_t* s, const char* path) {
  cairo_surface_finish(s);
  const bool written = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!written) std::fprintf(stderr, "cannot write %s\n", path);
  return written;
}

}  // namespace art
