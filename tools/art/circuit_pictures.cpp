/*
 * Walks the circuit catalogue and writes each circuit twice, as a PNG and as an SVG. Both writers
 * measure the circuit, create a surface of that size, paint the ground and then draw, since
 * DrawCircuit leaves the ground to its caller.
 */
#include "tools/art/circuit_pictures.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <string>

#include "tools/art/bitmap_files.h"
#include "tools/art/circuit_drawing.h"

namespace art {

namespace {

constexpr int kPngScale = 2;

void Paint(cairo_t* cr, const CircuitSize& size) {
  SetColour(cr, kBackground);
  cairo_rectangle(cr, 0, 0, size.widthPx, size.heightPx);
  cairo_fill(cr);
}

bool WritePng(const circuits::Circuit& c, const std::string& path) {
  const CircuitSize size = MeasureCircuit(c);
  // MeasureCircuit rounds its sizes up to whole pixels, so the casts lose nothing.
  cairo_surface_t* s = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(size.widthPx) * kPngScale,
      static_cast<int>(size.heightPx) * kPngScale);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, kPngScale, kPngScale);
  Paint(cr, size);
  // Without input values the default labelling falls back to the letters alone.
  DrawCircuit(cr, c, kScreenInk, nullptr);
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return written;
}

bool WriteSvg(const circuits::Circuit& c, const std::string& path) {
  const CircuitSize size = MeasureCircuit(c);
  cairo_surface_t* s = cairo_svg_surface_create(path.c_str(), size.widthPx, size.heightPx);
  cairo_t* cr = cairo_create(s);
  Paint(cr, size);
  DrawCircuit(cr, c, kScreenInk, nullptr);
  cairo_destroy(cr);
  return FinishFileSurface(s, path.c_str());
}

}  // namespace

bool MakeCircuitPictures(const std::filesystem::path& dir) {
  bool ok = MakeDirectory(dir);
  for (const circuits::Circuit& c : circuits::kCircuitCatalogue) {
    const std::string base = (dir / std::string(c.id)).string();
    // The write stands before "&& ok", so one failure is remembered without skipping the remaining
    // files.
    ok = WritePng(c, base + ".png") && ok;
    ok = WriteSvg(c, base + ".svg") && ok;
  }
  return ok;
}

}  // namespace art
