/*
 * Paints the whole surface in the background colour and lays two full-width bands over it, so it
 * has to run before anything else is drawn there.
 */
#include "tools/art/bands.h"

#include <cmath>

#include "tools/art/drawing.h"

namespace art {

namespace {

constexpr double kBandEdgePx = 2;

}  // namespace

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
  // Centred half its thickness below the band's top, the line lies inside the band.
  HorizontalLine(cr, 0, pl::kWidthPx, controlTop + kBandEdgePx / 2, kBandEdgePx);
}

}  // namespace art
