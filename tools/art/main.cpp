// Draws the element pictures, the program icon and the teachers' materials. A host program
// (Linux, Cairo), not part of tervix.exe: the pictures and the icon are committed, so
// building the program needs none of this; the rest is made by the release.
//
// Usage: make_pictures pictures PICTURES_DIR ICON_FILE
// writes the lesson form PICTURES_DIR/1.bmp .. 4.bmp (24-bit, uncompressed, 420 x 395), the
// reference form in PICTURES_DIR/reference/, the symbols used abroad in PICTURES_DIR/ansi/,
// the labelled plan PICTURES_DIR/template/шаблон.bmp and the clean drawing template
// «шаблон для рисования.bmp» beside it, and ICON_FILE (one 32 x 32 image of 16 colours);
//        make_pictures icons ICONS_DIR
// writes the program icon for the Linux menus in the hicolor theme's layout under ICONS_DIR;
//        make_pictures documents DOCS_DIR
// writes the printed lesson materials as PDFs under DOCS_DIR: the pupils' worksheet in two
// variants, its answer key, and the handout of the symbols;
//        make_pictures worksheet PDF_FILE
// writes the pupils' worksheet alone;
//        make_pictures web WEB_PICTURES_DIR
// writes the element pictures for the web edition, at twice the size as PNG and as SVG;
//        make_pictures circuits CIRCUITS_DIR
// writes each circuit of the circuit catalogue in the ГОСТ symbols, as SVG and as PNG.
//
// Every picture is laid out in dialog units over the main window's client area, from the
// control table, and drawn at the 96-dpi size. The program stretches it over the client
// area, so at any other size it still lines up with the controls drawn over it.

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/art/circuit_pictures.h"
#include "tools/art/icons.h"
#include "tools/art/picture_sets.h"
#include "tools/art/web_pictures.h"
#include "tools/art/worksheet.h"

namespace {

constexpr char kUsage[] =
    "usage: make_pictures pictures PICTURES_DIR ICON_FILE\n"
    "       make_pictures icons ICONS_DIR\n"
    "       make_pictures documents DOCS_DIR\n"
    "       make_pictures worksheet PDF_FILE\n"
    "       make_pictures web WEB_PICTURES_DIR\n"
    "       make_pictures circuits CIRCUITS_DIR\n";

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "pictures" && argc == 4) {
    const bool ok = art::MakePictures(argv[2]);
    return art::MakeIcon(argv[3]) && ok ? 0 : 1;
  }
  if (mode == "icons" && argc == 3) return art::MakeMenuIcons(argv[2]) ? 0 : 1;
  if (mode == "documents" && argc == 3) {
    const std::filesystem::path docs = argv[2];
    bool ok = art::MakeWorksheet(docs / "Рабочий лист.pdf");
    ok = art::MakeAnswerKey(docs / "Ответы к рабочему листу.pdf") && ok;
    return art::MakeSymbolHandout(docs / "Обозначения элементов.pdf") && ok ? 0 : 1;
  }
  if (mode == "worksheet" && argc == 3) return art::MakeWorksheet(argv[2]) ? 0 : 1;
  if (mode == "web" && argc == 3) return art::MakeWebPictures(argv[2]) ? 0 : 1;
  if (mode == "circuits" && argc == 3) return art::MakeCircuitPictures(argv[2]) ? 0 : 1;
  std::fputs(kUsage, stderr);
  return 2;
}
