// The pupils' worksheet: a variant four pages. The first sheet, printed on both sides, is the
// elements: the first page teaches the inverter and asks about two elements, the second
// about the other two and the foreign symbols. Then the sheet «Схемы», for grade 10 the
// sheet «Универсальность И-НЕ» (circuit_sheets.cpp), and the exam's two sheets «К экзамену»
// (exam_sheets.cpp). Every table is left for the pupils.

#include <string>

#include "tools/art/circuit_sheets.h"
#include "tools/art/elements.h"
#include "tools/art/exam_sheets.h"
#include "tools/art/paper.h"
#include "tools/art/worksheet.h"
#include "tools/art/worksheet_variants.h"

namespace art {

namespace {

constexpr char kInstruction[] =
    "Заполните в каждой таблице истинности столбец Y. Проверьте себя на тренажёре «Тервикс»: "
    "задайте входные сигналы кнопками входов X1 и X2 и сравните выход с таблицей. Затем ответьте "
    "на вопросы.";
constexpr char kInverterHeading[] = "Элемент НЕ (инвертор)";
// The inverter alone: what its circle does at the output of OR and AND is task 3.1's question.
constexpr char kInverterText[] =
    "Инвертор меняет сигнал на противоположный: Y = ¬X (читается «не X»). У него один вход. "
    "Заполните таблицу инвертора.";

constexpr SymbolView kTaskSymbol{kSymbolCropPx, 0.62};
constexpr SymbolView kInverterSymbol{kInverterCropPx, 0.55};
constexpr SymbolView kForeignSymbol{{60, 120, 290, 266}, 0.38};
constexpr double kWritingLineIndentPt = 14;

// Writing lines across the text width, the first `kAnswerLinePt` under the baseline y;
// returns the baseline after them.
double WritingLines(cairo_t* cr, double y, int lines) {
  for (int line = 0; line < lines; ++line) {
    y += kAnswerLinePt - kLinePt;
    PaperLine(cr, kMarginPt + kWritingLineIndentPt, y, kPageWidthPt - kMarginPt, y, 0.5);
    y += kLinePt;
  }
  return y;
}

double DrawHeader(cairo_t* cr, const Variant& v) {
  return DrawTypesetParagraph(cr, kBodyStyle, kInstruction, kMarginPt,
                              DrawSheetHeader(cr, kWorksheetTitle, v.number), kTextWidthPt);
}

// The inverter in a frame: its symbol and its table to fill side by side, and under them
// what the inversion circle means.
double DrawInverter(cairo_t* cr, double y) {
  const double top = y;
  DrawText(cr, kHeadingStyle, kPaperBlack, kInverterHeading, kMarginPt + 8, y + 18, Align::kLeft);
  DrawPaperInverter(cr, SymbolSet::kGost, kInverterSymbol, kMarginPt + 180, y + 8);
  const double tableLeft = kPageWidthPt - kMarginPt - 8 - 2 * kCellWidthPt;
  DrawInverterTable(cr, tableLeft, y + 8, PictureForm::kLesson);
  y += 8 + 3 * kCellHeightPt + 16;
  y = DrawTypesetParagraph(cr, kBodyStyle, kInverterText, kMarginPt + 8, y,
                           kTextWidthPt - 16) - kLinePt + 10;
  cairo_set_line_width(cr, 0.8);
  cairo_rectangle(cr, kMarginPt, top, kTextWidthPt, y - top);
  cairo_stroke(cr);
  return y;
}

// One element's task from the top y: heading, symbol, empty table, two questions with a
// line to write each answer on. Returns the y under it.
double DrawElementTask(cairo_t* cr, const Variant& v, const ElementTask& task, int index,
                       double y) {
  const logic::Element& e = Element(task.element);
  const std::string heading = std::to_string(index) + ". Элемент " + std::string(e.name);
  DrawText(cr, kHeadingStyle, kPaperBlack, heading.c_str(), kMarginPt, y + 14, Align::kLeft);
  DrawPaperSymbol(cr, e, SymbolSet::kGost, kTaskSymbol, kMarginPt, y + 22);
  DrawPaperTable(cr, e, kPageWidthPt - kMarginPt - kTableWidthPt, y + 22, PictureForm::kLesson,
                 kCellHeightPt, v.tableRows);
  y += 22 + std::max(Height(kTaskSymbol), kTableHeightPt) + 18;
  for (std::size_t i = 0; i < task.questions.size(); ++i) {
    const std::string asked = std::to_string(i + 1) + ") " + Asked(e, task.questions[i]);
    y = DrawTypesetParagraph(cr, kBodyStyle, asked, kMarginPt, y, kTextWidthPt);
    y = WritingLines(cr, y, 1) + 6;
  }
  return y;
}

void DrawForeignTask(cairo_t* cr, const Variant& v, double y) {
  DrawText(cr, kHeadingStyle, kPaperBlack, kForeignHeading, kMarginPt, y + 14, Align::kLeft);
  y = DrawTypesetParagraph(cr, kBodyStyle, kForeignTask, kMarginPt, y + 32, kTextWidthPt) - 4;
  const double columnPt = kTextWidthPt / v.foreignOrder.size();
  for (std::size_t i = 0; i < v.foreignOrder.size(); ++i) {
    const double left = kMarginPt + i * columnPt + (columnPt - Width(kForeignSymbol)) / 2;
    DrawPaperSymbol(cr, Element(v.foreignOrder[i]), SymbolSet::kAnsi, kForeignSymbol, left, y);
    DrawNameLine(cr, kForeignLetters[i], kMarginPt + i * columnPt + 8,
                 kMarginPt + (i + 1) * columnPt - 8, y + Height(kForeignSymbol) + 16);
  }
}

// A variant's pages: the elements on one sheet, both sides; the circuits; the NAND sheet;
// the exam's sheet, both sides.
constexpr int kVariantPages = 6;

void DrawVariant(cairo_t* cr, const Variant& v) {
  double y = DrawHeader(cr, v) + 2;
  y = DrawInverter(cr, y) + 14;
  y = DrawElementTask(cr, v, v.tasks[0], 1, y) + 6;
  DrawElementTask(cr, v, v.tasks[1], 2, y);
  DrawFooter(cr, PageFooter(v, 1, kVariantPages));
  cairo_show_page(cr);

  y = DrawElementTask(cr, v, v.tasks[2], 3, kMarginPt) + 6;
  y = DrawElementTask(cr, v, v.tasks[3], 4, y) + 10;
  DrawForeignTask(cr, v, y);
  DrawFooter(cr, PageFooter(v, 2, kVariantPages));
  cairo_show_page(cr);

  DrawCircuitSheet(cr, v, 3, kVariantPages);
  DrawNandSheet(cr, v, 4, kVariantPages);
  DrawOgeSheet(cr, v, 5, kVariantPages);
  DrawEgeSheet(cr, v, 6, kVariantPages);
}

}  // namespace

bool MakeWorksheet(const std::filesystem::path& path) {
  return MakePdf(path, kWorksheetTitle, [](cairo_t* cr) {
    for (const Variant& v : kVariants) DrawVariant(cr, v);
  });
}

}  // namespace art
