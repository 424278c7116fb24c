#include "tools/art/web_circuits.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/art/bands.h"
#include "tools/art/bitmap_files.h"
#include "tools/art/circuit_drawing.h"
#include "tools/art/picture_layout.h"

namespace art {

namespace {

namespace pl = picture_layout;

// The circuit keeps this far from the window's edge and the control band.
constexpr double kInsetPx = 8;
// What the drawing adds right of the last element for its own output wire and letter Y; here
// the wire runs on to the indicator instead, so only its start counts.
constexpr double kOwnOutputPx = 88;
constexpr double kWireStartPx = 24;
constexpr double kInputLetterPx = 20;
// A small circuit grows to fill the area, its letters no larger than the lesson form's.
constexpr double kLargestScale = 1.3;

struct Placement {
  double scale;
  double dx;
  double dy;
};

// As large as the area left of the indicator and above the control band allows, no larger
// than kLargestScale, with the output wire at the indicator's middle height.
Placement Place(const circuits::Circuit& c) {
  const CircuitSize size = MeasureCircuit(c);
  const double right = X(kWireOut.x) - kInsetPx;
  const double bottom = std::round(Y(pl::kControlBandTopDu)) - kInsetPx;
  const double contentWidth = size.widthPx - kOwnOutputPx + kWireStartPx;
  const double scale = std::min({kLargestScale, (right - kInsetPx) / contentWidth, (bottom - kInsetPx) / size.heightPx});
  double dy = Y(kWireOut.y) - size.outputYPx * scale;
  dy = std::clamp(dy, kInsetPx, bottom - size.heightPx * scale);
  return {scale, kInsetPx, dy};
}

void Draw(cairo_t* cr, const circuits::Circuit& c, const Placement& at, std::vector<CircuitPart>& parts) {
  SetScreenFontOptions(cr);
  DrawBands(cr);
  // No element name in a circuit task: the name band's place is the circuit's too.
  SetColour(cr, kBackground);
  cairo_rectangle(cr, 0, 0, pl::kWidthPx, std::round(Y(pl::kNameBandBottomDu)));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, at.dx, at.dy);
  cairo_scale(cr, at.scale, at.scale);
  const double wireEnd = (X(kWireOut.x) - at.dx) / at.scale;
  auto drawn = DrawCircuit(cr, c, kScreenInk, nullptr, InputLabels::kSlots, wireEnd);
  cairo_restore(cr);
  parts.clear();
  for (CircuitPart p : drawn) {
    p.left = at.dx + p.left * at.scale;
    p.right = at.dx + p.right * at.scale;
    p.top = at.dy + p.top * at.scale;
    p.bottom = at.dy + p.bottom * at.scale;
    parts.push_back(p);
  }
}

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

std::vector<CircuitPart> DrawWebCircuit(cairo_t* cr, const circuits::Circuit& c) {
  std::vector<CircuitPart> parts;
  Draw(cr, c, Place(c), parts);
  return parts;
}

bool MakeWebCircuits(const std::filesystem::path& dir) {
  bool ok = MakeDirectory(dir);
  std::string json = "[";
  bool first = true;
  for (const circuits::Circuit& c : circuits::kCircuitCatalogue) {
    if (c.grade != circuits::kCoreGrade) continue;
    const Placement at = Place(c);
    const std::string path = (dir / (std::string(c.id) + ".svg")).string();
    cairo_surface_t* s = cairo_svg_surface_create(path.c_str(), pl::kWidthPx, pl::kHeightPx);
    cairo_t* cr = cairo_create(s);
    std::vector<CircuitPart> parts;
    Draw(cr, c, at, parts);
    cairo_destroy(cr);
    ok = FinishFileSurface(s, path.c_str()) && ok;

    json += first ? "\n" : ",\n";
    first = false;
    json += "  {\"id\": \"" + std::string(c.id) + "\", \"letterPx\": " + Number(kInputLetterPx * at.scale) +
            ", \"slots\": [";
    bool firstSlot = true;
    for (const CircuitPart& p : parts) {
      if (p.name.rfind("slot ", 0) != 0) continue;
      json += firstSlot ? "" : ", ";
      firstSlot = false;
      json += "{\"input\": " + p.name.substr(5) + ", \"left\": " + Number(p.left) +
              ", \"baseline\": " + Number(p.bottom) + "}";
    }
    json += "]}";
  }
  json += "\n]\n";
  const std::string jsonPath = (dir / "circuits.json").string();
  std::ofstream out(jsonPath);
  out << json;
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", jsonPath.c_str());
    ok = false;
  }
  return ok;
}

}  // namespace art
