#include "tools/art/parts.h"

#include <cstdio>

namespace art {

std::vector<Part> parts;

void DrawPartText(cairo_t* cr, const char* name, const TextStyle& style, const Colour& colour,
                  const char* text, double x, double y, Align align) {
  const auto box = DrawText(cr, style, colour, text, x, y, align);
  parts.push_back({name, ToDu(box[0], box[1], box[2], box[3])});
}

namespace {

bool Intersects(const RectDu& a, const RectDu& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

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

}  // namespace art
