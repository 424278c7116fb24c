#include "tools/art/worksheet.h"

#include <cairo-pdf.h>

#include <array>
#include <cstdio>
#include <string>

#include "tools/art/bitmap_files.h"
#include "tools/art/elements.h"
#include "tools/art/paper.h"

namespace art {

namespace {

struct ElementQuestions {
  std::array<const char*, 2> asked;
  std::array<const char*, 2> answers;
};

// In the catalogue's order.
constexpr std::array<ElementQuestions, 4> kQuestions{{
    {{"Какой сигнал будет на выходе Y, если X1 = 0, а X2 = 1?",
      "При каких входных сигналах на выходе элемента ИЛИ получается 0?"},
     {"Y = 1.", "Только при X1 = 0 и X2 = 0."}},
    {{"Как называется логическая операция, которую выполняет элемент И?",
      "В скольких строках таблицы на выходе 1? При каких входных сигналах?"},
     {"Конъюнкция (логическое умножение).", "В одной: при X1 = 1 и X2 = 1."}},
    {{"Что означает кружок на выходе условного обозначения?",
      "Сравните столбцы Y элементов ИЛИ и ИЛИ-НЕ. Чем они отличаются?"},
     {"Инверсию (операцию НЕ): сигнал на выходе меняется на противоположный.",
      "Во всех строках значения Y противоположны."}},
    {{"При каких входных сигналах на выходе элемента И-НЕ получается 0?",
      "Запишите формулу элемента И-НЕ."},
     {"Только при X1 = 1 и X2 = 1.", "Y = ¬(X1 · X2): инверсия логического умножения."}},
}};
static_assert(kQuestions.size() == kElementCatalogue.size());

constexpr char kWorksheetTitle[] = "Рабочий лист «Логические элементы»";
constexpr char kInstruction[] =
    "Заполните в каждой таблице истинности столбец Y. Проверьте себя на тренажёре Tervix: "
    "введите входные сигналы кнопками с вопросом и сравните выход с таблицей. Затем ответьте "
    "на вопросы.";
constexpr char kAnswerKeyTitle[] = "Ответы для учителя";
constexpr char kAnswerKeyNote[] =
    "Таблицы истинности и ответы на вопросы рабочего листа «Логические элементы».";

// The whole symbol with its wires from under the buttons to under the output.
constexpr SymbolView kTaskSymbol{{40, 112, 390, 266}, 0.75};
// The foreign shapes of the last task, four in a row, with short wires.
constexpr SymbolView kForeignSymbol{{60, 120, 290, 266}, 0.38};

std::string ElementHeading(const ElementRow& e) {
  return "Элемент " + std::string(e.gateName);
}

// One element on a pupil's page, from the top y; returns the y under it.
double DrawElementTask(cairo_t* cr, const ElementRow& e, double y) {
  const int number = ElementNumber(e);
  const std::string heading = std::to_string(number) + ". " + ElementHeading(e);
  DrawText(cr, kHeadingStyle, kPaperBlack, heading.c_str(), kMarginPt, y + 14, Align::kLeft);
  DrawPaperSymbol(cr, e, SymbolSet::kGost, kTaskSymbol, kMarginPt, y + 30);
  DrawPaperTable(cr, e, kPageWidthPt - kMarginPt - kTableWidthPt, y + 28, false);
  y += 30 + (kTaskSymbol.cropPx.bottom - kTaskSymbol.cropPx.top) * kTaskSymbol.scale + 22;
  const ElementQuestions& q = kQuestions[number - kFirstElement];
  for (std::size_t i = 0; i < q.asked.size(); ++i) {
    const std::string asked = std::to_string(i + 1) + ") " + q.asked[i];
    y = DrawParagraph(cr, kBodyStyle, asked, kMarginPt, y, kTextWidthPt);
    for (int line = 0; line < 2; ++line) {
      y += kAnswerLinePt - kLinePt;
      PaperLine(cr, kMarginPt + 14, y, kPageWidthPt - kMarginPt, y, 0.5);
      y += kLinePt;
    }
    y += 6;
  }
  return y;
}

// The last task: the four elements in the shapes used abroad, in another order, to be
// named by the pupil.
constexpr std::array<int, 4> kForeignOrder{3, 2, 4, 1};  // element numbers
constexpr std::array<const char*, 4> kForeignLetters{"а)", "б)", "в)", "г)"};
constexpr char kForeignHeading[] = "5. Зарубежные обозначения";
constexpr char kForeignTask[] =
    "Подпишите под каждым зарубежным символом название элемента.";

void DrawForeignTask(cairo_t* cr, double y) {
  DrawText(cr, kHeadingStyle, kPaperBlack, kForeignHeading, kMarginPt, y + 14, Align::kLeft);
  y = DrawParagraph(cr, kBodyStyle, kForeignTask, kMarginPt, y + 32, kTextWidthPt) - 4;
  const double columnPt = kTextWidthPt / kForeignOrder.size();
  const double symbolWidth = (kForeignSymbol.cropPx.right - kForeignSymbol.cropPx.left) *
                             kForeignSymbol.scale;
  const double symbolHeight = (kForeignSymbol.cropPx.bottom - kForeignSymbol.cropPx.top) *
                              kForeignSymbol.scale;
  for (std::size_t i = 0; i < kForeignOrder.size(); ++i) {
    const double left = kMarginPt + i * columnPt + (columnPt - symbolWidth) / 2;
    DrawPaperSymbol(cr, Element(kForeignOrder[i]), SymbolSet::kAnsi, kForeignSymbol, left, y);
    const double labelY = y + symbolHeight + 16;
    DrawNameLine(cr, kForeignLetters[i], kMarginPt + i * columnPt + 8,
                 kMarginPt + (i + 1) * columnPt - 8, labelY);
  }
}

std::string ForeignAnswer() {
  std::string answer = std::string(kForeignHeading) + ":";
  for (std::size_t i = 0; i < kForeignOrder.size(); ++i) {
    answer += std::string(i ? ";" : "") + " " + kForeignLetters[i] + " " +
              std::string(Element(kForeignOrder[i]).gateName);
  }
  return answer + ".";
}


constexpr int kWorksheetPages = 3;

void DrawFirstPage(cairo_t* cr) {
  double y = kMarginPt + 14;
  DrawText(cr, kTitleStyle, kPaperBlack, kWorksheetTitle, kMarginPt, y, Align::kLeft);
  y += 30;
  DrawNameLine(cr, "Фамилия, имя:", kMarginPt, kMarginPt + 250, y);
  DrawNameLine(cr, "Класс:", kMarginPt + 265, kMarginPt + 345, y);
  DrawNameLine(cr, "Дата:", kMarginPt + 360, kPageWidthPt - kMarginPt, y);
  y = DrawParagraph(cr, kBodyStyle, kInstruction, kMarginPt, y + 26, kTextWidthPt) + 10;
  y = DrawElementTask(cr, kElementCatalogue[0], y);
  DrawElementTask(cr, kElementCatalogue[1], y + 10);
  DrawFooter(cr, 1, kWorksheetPages);
}

void DrawSecondPage(cairo_t* cr) {
  double y = DrawElementTask(cr, kElementCatalogue[2], kMarginPt);
  y = DrawElementTask(cr, kElementCatalogue[3], y + 10);
  DrawForeignTask(cr, y + 10);
  DrawFooter(cr, 2, kWorksheetPages);
}

void DrawAnswerKey(cairo_t* cr) {
  double y = kMarginPt + 14;
  DrawText(cr, kTitleStyle, kPaperBlack, kAnswerKeyTitle, kMarginPt, y, Align::kLeft);
  y = DrawParagraph(cr, kBodyStyle, kAnswerKeyNote, kMarginPt, y + 24, kTextWidthPt) + 8;
  const double answersX = kMarginPt + kTableWidthPt + 24;
  for (const ElementRow& e : kElementCatalogue) {
    DrawText(cr, kHeadingStyle, kPaperBlack, ElementHeading(e).c_str(), kMarginPt, y + 14,
             Align::kLeft);
    DrawPaperTable(cr, e, kMarginPt, y + 24, true);
    const ElementQuestions& q = kQuestions[ElementNumber(e) - kFirstElement];
    double answerY = y + 24 + kCellHeightPt - 6;
    for (std::size_t i = 0; i < q.answers.size(); ++i) {
      const std::string answer = std::to_string(i + 1) + ") " + q.answers[i];
      answerY = DrawParagraph(cr, kBodyStyle, answer, answersX, answerY,
                              kPageWidthPt - kMarginPt - answersX) + 4;
    }
    y += 24 + kTableHeightPt + 32;
  }
  DrawParagraph(cr, kBodyStyle, ForeignAnswer(), kMarginPt, y, kTextWidthPt);
  DrawFooter(cr, 3, kWorksheetPages);
}

}  // namespace

bool MakeWorksheet(const std::filesystem::path& path) {
  if (!MakeDirectory(path.parent_path())) return false;
  cairo_surface_t* s = cairo_pdf_surface_create(path.c_str(), kPageWidthPt, kPageHeightPt);
  cairo_pdf_surface_set_metadata(s, CAIRO_PDF_METADATA_TITLE, kWorksheetTitle);
  cairo_t* cr = cairo_create(s);
  DrawFirstPage(cr);
  cairo_show_page(cr);
  DrawSecondPage(cr);
  cairo_show_page(cr);
  DrawAnswerKey(cr);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_finish(s);
  const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace art
