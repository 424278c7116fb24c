// The handout «Обозначения элементов», one A4 page for the pupils' notebooks: every element
// the lessons teach, the inverter first, with its formula, its symbol of ГОСТ 2.743-91 and
// its foreign symbol side by side, and what the two standards do not share.

#include <algorithm>
#include <string>

#include "tools/art/elements.h"
#include "tools/art/paper.h"
#include "tools/art/questions.h"
#include "tools/art/worksheet.h"

namespace art {

namespace {

constexpr char kTitle[] = "Обозначения логических элементов";
constexpr char kIntro[] =
    "В третьем столбце — условные графические обозначения по ГОСТ 2.743-91, принятые в наших "
    "учебниках, в четвёртом — зарубежные (ANSI/IEEE 91), которые встречаются в иностранных "
    "книгах и программах.";
constexpr auto kNotes = std::to_array<const char*>({
    "Кружок на выходе меняет сигнал на противоположный: И-НЕ — это И, а затем НЕ, ИЛИ-НЕ — "
    "это ИЛИ, а затем НЕ.",
    "Здесь стандарты не совпадают: ГОСТ 2.743-91 обозначает ИЛИ знаком «1», а международный "
    "стандарт IEC 60617-12 — знаком «≥1» (на входах хотя бы одна единица). Знак «&» элемента И "
    "у них общий.",
    "В зарубежном обозначении И — фигура в форме буквы D, ИЛИ — фигура с вогнутой входной "
    "стороной и заострённой выходной; кружок на выходе означает то же, что и у нас.",
    "ИЛИ-НЕ называют также стрелкой Пирса (X1 ↓ X2), а И-НЕ — штрихом Шеффера (X1 | X2).",
    "Исключающее ИЛИ (X1 ⊕ X2) даёт 1, когда входы различны: «=1» — ровно одна единица.",
});

// The columns: the element, its formula, and its two symbols.
constexpr std::array<double, 4> kColumnPt{128, 100, 127.5, 127.5};
constexpr std::array<const char*, 4> kColumnHeadings{"Элемент", "Формула", "ГОСТ 2.743-91",
                                                     "Зарубежное"};
constexpr double kHeadingRowPt = 22;
constexpr double kRowPt = 68;
constexpr SymbolView kSymbol{kSymbolCropPx, 0.35};
constexpr SymbolView kInverter{kInverterCropPx, 0.35};

std::string SecondFormula(const logic::Element& e) {
  if (e.ownSign.empty()) return "";
  return "Y = X1 " + std::string(e.ownSign) + " X2";
}

double ColumnLeft(int column) {
  double x = kMarginPt;
  for (int i = 0; i < column; ++i) x += kColumnPt[i];
  return x;
}

// One row of the table: the texts at the left, the symbols centred in their columns. A name
// wider than its column goes on two lines, its last word on the second.
template <typename DrawSymbols>
void DrawRow(cairo_t* cr, double top, const std::string& name, const std::string& person,
             const std::string& formula, const std::string& second, DrawSymbols drawSymbols) {
  SelectStyle(cr, kHeadingStyle);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, name.c_str(), &ext);
  const std::size_t lastSpace = name.rfind(' ');
  const bool twoLines = ext.x_advance > kColumnPt[0] - 12 && lastSpace != std::string::npos;
  const std::string first = twoLines ? name.substr(0, lastSpace) : name;
  DrawText(cr, kHeadingStyle, kPaperBlack, first.c_str(), ColumnLeft(0) + 6, top + 26,
           Align::kLeft);
  if (twoLines) {
    DrawText(cr, kHeadingStyle, kPaperBlack, name.substr(lastSpace + 1).c_str(),
             ColumnLeft(0) + 6, top + 42, Align::kLeft);
  }
  DrawText(cr, kBodyStyle, kPaperBlack, person.c_str(), ColumnLeft(0) + 6, top + (twoLines ? 58 : 42),
           Align::kLeft);
  DrawText(cr, kBodyStyle, kPaperBlack, formula.c_str(), ColumnLeft(1) + 6, top + 26,
           Align::kLeft);
  if (!second.empty()) {
    DrawText(cr, kBodyStyle, kPaperBlack, second.c_str(), ColumnLeft(1) + 6, top + 42,
             Align::kLeft);
  }
  drawSymbols(top + (kRowPt - Height(kSymbol)) / 2);
  PaperLine(cr, kMarginPt, top + kRowPt, kPageWidthPt - kMarginPt, top + kRowPt, 0.5);
}

// The note that compares the two standards' OR, and the boxes it shows: the box with its
// sign, two inputs and an output, the standard's name under it.
constexpr std::size_t kStandardsNote = 1;
constexpr double kQualifierBoxPt = 40;
constexpr double kQualifierBoxStepPt = 64;

void DrawQualifierBox(cairo_t* cr, const char* sign, const char* standard, double left,
                      double top) {
  const double boxLeft = left + 10;
  const double boxWidth = 30;
  PaperLine(cr, left, top + kQualifierBoxPt / 3, boxLeft, top + kQualifierBoxPt / 3, 1);
  PaperLine(cr, left, top + 2 * kQualifierBoxPt / 3, boxLeft, top + 2 * kQualifierBoxPt / 3, 1);
  PaperLine(cr, boxLeft + boxWidth, top + kQualifierBoxPt / 2, boxLeft + boxWidth + 10,
            top + kQualifierBoxPt / 2, 1);
  cairo_set_line_width(cr, 1.2);
  cairo_rectangle(cr, boxLeft, top, boxWidth, kQualifierBoxPt);
  cairo_stroke(cr);
  DrawText(cr, {true, 12}, kPaperBlack, sign, boxLeft + boxWidth / 2, top + 15, Align::kCentre);
  DrawText(cr, kFooterStyle, kPaperBlack, standard, boxLeft + boxWidth / 2,
           top + kQualifierBoxPt + 12, Align::kCentre);
}

double SymbolLeft(int column) {
  return ColumnLeft(column) + (kColumnPt[column] - Width(kSymbol)) / 2;
}

void DrawHandout(cairo_t* cr) {
  double y = kMarginPt + 14;
  DrawText(cr, kTitleStyle, kPaperBlack, kTitle, kMarginPt, y, Align::kLeft);
  y = DrawTypesetParagraph(cr, kBodyStyle, kIntro, kMarginPt, y + 26, kTextWidthPt) + 4;

  const double tableTop = y;
  for (int column = 0; column < 4; ++column) {
    DrawText(cr, {true, 11}, kPaperBlack, kColumnHeadings[column], ColumnLeft(column) + 6,
             y + 15, Align::kLeft);
  }
  y += kHeadingRowPt;
  PaperLine(cr, kMarginPt, y, kPageWidthPt - kMarginPt, y, 1.2);

  DrawRow(cr, y, "НЕ", "(инвертор)", "Y = ¬X", "", [&](double top) {
    DrawPaperInverter(cr, SymbolSet::kGost, kInverter, SymbolLeft(2),
                      top + (Height(kSymbol) - Height(kInverter)) / 2);
    DrawPaperInverter(cr, SymbolSet::kAnsi, kInverter, SymbolLeft(3),
                      top + (Height(kSymbol) - Height(kInverter)) / 2);
  });
  y += kRowPt;
  for (const logic::Element& e : logic::kElements) {
    DrawRow(cr, y, std::string(e.name), std::string(e.person), FormulaText(e), SecondFormula(e),
            [&](double top) {
              DrawPaperSymbol(cr, e, SymbolSet::kGost, kSymbol, SymbolLeft(2), top);
              DrawPaperSymbol(cr, e, SymbolSet::kAnsi, kSymbol, SymbolLeft(3), top);
            });
    y += kRowPt;
  }
  // The frame and the column lines.
  cairo_set_line_width(cr, 1.2);
  cairo_rectangle(cr, kMarginPt, tableTop, kTextWidthPt, y - tableTop);
  cairo_stroke(cr);
  for (int column = 1; column < 4; ++column) {
    PaperLine(cr, ColumnLeft(column), tableTop, ColumnLeft(column), y, 0.5);
  }

  y += 24;
  for (std::size_t i = 0; i < kNotes.size(); ++i) {
    if (i != kStandardsNote) {
      y = DrawTypesetParagraph(cr, kBodyStyle, kNotes[i], kMarginPt, y, kTextWidthPt) + 6;
      continue;
    }
    // The note on OR beside the two boxes it compares.
    const double boxesLeft = kPageWidthPt - kMarginPt - 2 * kQualifierBoxStepPt;
    const double top = y - 10;
    y = DrawTypesetParagraph(cr, kBodyStyle, kNotes[i], kMarginPt, y,
                             boxesLeft - 16 - kMarginPt) + 6;
    DrawQualifierBox(cr, "1", "ГОСТ", boxesLeft, top);
    DrawQualifierBox(cr, "≥1", "IEC", boxesLeft + kQualifierBoxStepPt, top);
    y = std::max(y, top + kQualifierBoxPt + 30);
  }
  DrawFooter(cr, "«Тервикс» · Обозначения элементов");
  cairo_show_page(cr);
}

}  // namespace

bool MakeSymbolHandout(const std::filesystem::path& path) {
  return MakePdf(path, kTitle, DrawHandout);
}

}  // namespace art
