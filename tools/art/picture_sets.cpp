#include "tools/art/picture_sets.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/art/bands.h"
#include "tools/art/bitmap_files.h"
#include "tools/art/elements.h"
#include "tools/art/parts.h"
#include "tools/art/picture_form.h"
#include "tools/art/picture_template.h"
#include "tools/art/symbols.h"
#include "tools/art/truth_table.h"

namespace art {

namespace {

// The formula above the inputs, the rule under the symbol.
constexpr double kFormulaCentreDu = 76;
constexpr double kFormulaBaselineDu = 52;
constexpr double kRuleBaselineDu = 179;
constexpr double kOverbarPx = 3;

// "Y = X1 v X2", with a bar over the right-hand side for the inverted elements. The font's
// operator signs are small beside capitals: they are drawn larger, the disjunction in the
// regular weight so that it does not read as a bold letter V.
void DrawFormula(cairo_t* cr, const logic::Element& e) {
  struct Run {
    const char* text;
    TextStyle style;
  };
  // The disjunction in the regular weight, so that it does not read as a bold V.
  const TextStyle operatorStyle{e.sign != "∨", kFormulaStyle.sizePx * 1.3};
  const std::string sign(e.sign);
  const std::array<Run, 4> runs{{{"Y = ", kFormulaStyle},
                                 {"X1 ", kFormulaStyle},
                                 {sign.c_str(), operatorStyle},
                                 {" X2", kFormulaStyle}}};
  std::array<double, 4> advance{};
  double width = 0;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SelectStyle(cr, runs[i].style);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, runs[i].text, &ext);
    advance[i] = ext.x_advance;
    width += ext.x_advance;
  }
  double x = X(kFormulaCentreDu) - width / 2;
  const double baseline = Y(kFormulaBaselineDu);
  double top = baseline, bottom = baseline, left = x, right = x;
  double rhsLeft = 0, rhsTop = baseline;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto box = DrawText(cr, runs[i].style, kText, runs[i].text, x, baseline, Align::kLeft);
    if (i == 0) left = box[0];
    if (i == 1) rhsLeft = box[0];
    if (i >= 1) rhsTop = std::min(rhsTop, box[1]);
    top = std::min(top, box[1]);
    bottom = std::max(bottom, box[3]);
    right = std::max(right, box[2]);
    x += advance[i];
  }
  if (e.inverted) {
    const double barY = rhsTop - 4 - kOverbarPx / 2;
    SetColour(cr, kText);
    HorizontalLine(cr, rhsLeft - 1, right + 1, barY, kOverbarPx);
    top = barY - kOverbarPx;
  }
  parts.push_back({"formula", ToDu(left, top, right, bottom)});
}

void DrawRule(cairo_t* cr, const logic::Element& e) {
  DrawPartText(cr, "rule", kRuleStyle, kRuleText, std::string(e.ruleInWords).c_str(),
               X(pl::kWidthDu / 2.0),
               Y(kRuleBaselineDu), Align::kCentre);
}

// The foreign shapes are labelled as such under the formula.
constexpr char kAnsiLabel[] = "зарубежное обозначение";
constexpr double kAnsiLabelBaselineDu = 68;

}  // namespace

void DrawElementPicture(cairo_t* cr, const logic::Element& e, SymbolSet set, PictureForm form) {
  SetScreenFontOptions(cr);
  parts.clear();
  DrawBands(cr);
  const bool reference = form == PictureForm::kReference;
  if (reference) {
    DrawFormula(cr, e);
    DrawRule(cr, e);
  }
  const SymbolLettering& lettering = reference ? kReferenceLettering : kLessonLettering;
  if (set == SymbolSet::kGost) {
    DrawSymbol(cr, e, kScreenInk, lettering);
  } else {
    DrawAnsiSymbol(cr, e, kScreenInk, lettering);
    // Under the formula in the reference form, under the symbol in the lesson form.
    if (reference) {
      DrawPartText(cr, "label", kRuleStyle, kRuleText, kAnsiLabel, X(kFormulaCentreDu),
                   Y(kAnsiLabelBaselineDu), Align::kCentre);
    } else {
      DrawPartText(cr, "label", kRuleStyle, kRuleText, kAnsiLabel, X(pl::kWidthDu / 2.0),
                   Y(kRuleBaselineDu), Align::kCentre);
    }
  }
  DrawTruthTable(cr, e, form);
}

namespace {

bool MakePicture(const logic::Element& e, SymbolSet set, PictureForm form, const std::string& dir) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, pl::kWidthPx, pl::kHeightPx);
  cairo_t* cr = cairo_create(s);
  DrawElementPicture(cr, e, set, form);
  cairo_destroy(cr);

  const std::string path = dir + "/" + std::to_string(ElementNumber(e)) + ".bmp";
  const bool laidOut = CheckParts(path, true);
  const bool written = laidOut && WriteBmp(path, s);
  cairo_surface_destroy(s);
  if (laidOut && !written) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return written;
}

}  // namespace

bool MakePictures(const std::filesystem::path& dir) {
  bool ok = MakeDirectory(dir / "reference") && MakeDirectory(dir / "ansi") &&
            MakeDirectory(dir / "template");
  // The program's pictures: its own four, not the page's other elements.
  for (int number = kFirstElement; number <= kLastElement; ++number) {
    const logic::Element& e = Element(number);
    ok = MakePicture(e, SymbolSet::kGost, PictureForm::kLesson, dir.string()) && ok;
    ok = MakePicture(e, SymbolSet::kGost, PictureForm::kReference, (dir / "reference").string()) &&
         ok;
    ok = MakePicture(e, SymbolSet::kAnsi, PictureForm::kLesson, (dir / "ansi").string()) && ok;
  }
  ok = MakeTemplate((dir / "template" / "шаблон.bmp").string()) && ok;
  return MakeDrawingTemplate((dir / "template" / "шаблон для рисования.bmp").string()) && ok;
}

}  // namespace art
