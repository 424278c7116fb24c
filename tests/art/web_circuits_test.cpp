// The circuits as the web edition's «Проверь себя» shows them in the window: every part of
// every circuit of the core grade lies in the picture, above the control band and left of the
// output indicator, which stays visible in a circuit task; the output wire ends where the
// indicator starts, on its middle height; and each input has its place for the value.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <string>

#include "tools/art/picture_layout.h"
#include "tools/art/symbols.h"
#include "tools/art/web_circuits.h"

namespace {

namespace pl = picture_layout;

TEST(WebCircuits, EachCircuitStaysClearOfTheIndicatorAndTheControlBand) {
  const double indicatorLeft = pl::XPx(pl::ControlRect(IDC_OUTPUT).x);
  const double bandTop = std::round(pl::YPx(pl::kControlBandTopDu));
  int drawn = 0;
  for (const circuits::Circuit& c : circuits::kCircuitCatalogue) {
    if (c.grade != circuits::kCoreGrade) continue;
    ++drawn;
    SCOPED_TRACE(std::string(c.id));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pl::kWidthPx, pl::kHeightPx);
    cairo_t* cr = cairo_create(s);
    const auto parts = art::DrawWebCircuit(cr, c);
    cairo_destroy(cr);
    // The output wire's pixels: indigo right up to the indicator's edge, on its middle height.
    cairo_surface_flush(s);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    const int wireY = static_cast<int>(pl::YPx(art::kWireOut.y));
    const std::uint32_t atEdge = pixels[wireY * stride + static_cast<int>(indicatorLeft) - 1] & 0xFFFFFF;
    EXPECT_EQ(atEdge, pl::kWireColour) << "the output wire reaches the indicator";
    cairo_surface_destroy(s);

    int slots = 0;
    for (const art::CircuitPart& p : parts) {
      EXPECT_GE(p.left, 0) << p.name;
      EXPECT_GE(p.top, 0) << p.name;
      EXPECT_LE(p.right, indicatorLeft) << p.name;
      EXPECT_LE(p.bottom, bandTop) << p.name;
      slots += p.name.rfind("slot ", 0) == 0;
    }
    EXPECT_EQ(slots, c.inputCount);
  }
  EXPECT_GT(drawn, 0);
}

}  // namespace
