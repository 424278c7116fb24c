#include "tools/art/web_pictures.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <cstdio>
#include <string>

#include "tools/art/bitmap_files.h"
#include "tools/art/drawing.h"
#include "tools/art/elements.h"
#include "tools/art/picture_layout.h"
#include "tools/art/picture_sets.h"
#include "tools/art/web_circuits.h"

namespace art {

namespace {

namespace pl = picture_layout;

// The page's picture forms, each a folder: those of the program's pictures/, reference/ and ansi/.
struct WebForm {
  const char* folder;
  SymbolSet set;
  PictureForm form;
};
constexpr WebForm kWebForms[] = {{"lesson", SymbolSet::kGost, PictureForm::kLesson},
                                 {"reference", SymbolSet::kGost, PictureForm::kReference},
                                 {"ansi", SymbolSet::kAnsi, PictureForm::kLesson}};

// Twice the 96-dpi size: one picture pixel to a device pixel on a screen of 192 dpi.
constexpr int kPngScale = 2;

bool WritePng(const logic::Element& e, const WebForm& form, const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pl::kWidthPx * kPngScale,
                                                  pl::kHeightPx * kPngScale);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, kPngScale, kPngScale);
  DrawElementPicture(cr, e, form.set, form.form);
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return written;
}

bool WriteSvg(const logic::Element& e, const WebForm& form, const std::string& path) {
  cairo_surface_t* s = cairo_svg_surface_create(path.c_str(), pl::kWidthPx, pl::kHeightPx);
  cairo_t* cr = cairo_create(s);
  DrawElementPicture(cr, e, form.set, form.form);
  cairo_destroy(cr);
  return FinishFileSurface(s, path.c_str());
}

}  // namespace

bool MakeWebPictures(const std::filesystem::path& dir) {
  bool ok = true;
  for (const WebForm& form : kWebForms) {
    ok = MakeDirectory(dir / form.folder) && ok;
    for (const logic::Element& e : logic::kElements) {
      const std::string base = (dir / form.folder / std::to_string(ElementNumber(e))).string();
      ok = WritePng(e, form, base + ".png") && ok;
      ok = WriteSvg(e, form, base + ".svg") && ok;
    }
  }
  return MakeWebCircuits(dir / "circuits") && ok;
}

}  // namespace art
