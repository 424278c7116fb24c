// The answer key of the worksheet, for the teacher alone: a page a variant with the
// inverter's table, every element's table filled by the program's own rules, the answers
// to the questions computed from the catalogue, and the names of the foreign symbols; then
// the keys of the circuits' sheets and of the exam sheets.

#include <string>

#include "tools/art/circuit_sheets.h"
#include "tools/art/elements.h"
#include "tools/art/exam_sheets.h"
#include "tools/art/paper.h"
#include "tools/art/worksheet.h"
#include "tools/art/worksheet_variants.h"

namespace art {

namespace {

constexpr char kTeacherOnly[] = "Для учителя: ученикам не раздавать.";
constexpr double kKeyCellPt = 16;
constexpr double kAnswersLeftPt = kMarginPt + kTableWidthPt + 24;

std::string ForeignAnswer(const Variant& v) {
  std::string answer = std::string(kForeignHeading) + ":";
  for (std::size_t i = 0; i < v.foreignOrder.size(); ++i) {
    answer += std::string(i ? ";" : "") + " " + kForeignLetters[i] + " " +
              std::string(Element(v.foreignOrder[i]).name);
  }
  return answer + ".";
}

void DrawVariantKey(cairo_t* cr, const Variant& v) {
  double y = kMarginPt + 14;
  DrawText(cr, kHeadingTitleStyle, kPaperBlack, kAnswerKeyTitle, kMarginPt, y, Align::kLeft);
  const std::string variant = "Вариант " + std::to_string(v.number);
  DrawText(cr, kTitleStyle, kPaperBlack, variant.c_str(), kMarginPt, y + 28, Align::kLeft);
  y = DrawTypesetParagraph(cr, kBodyStyle, kTeacherOnly, kMarginPt, y + 50, kTextWidthPt) + 8;

  DrawText(cr, kHeadingStyle, kPaperBlack, "Элемент НЕ (инвертор)", kMarginPt, y, Align::kLeft);
  DrawInverterTable(cr, kMarginPt, y + 8, PictureForm::kReference, kKeyCellPt);
  DrawTypesetParagraph(cr, kBodyStyle, "Y = ¬X: сигнал меняется на противоположный.",
                       kAnswersLeftPt, y + 8 + kKeyCellPt * 2 - 4,
                       kPageWidthPt - kMarginPt - kAnswersLeftPt);
  y += 8 + 3 * kKeyCellPt + 26;

  for (std::size_t t = 0; t < v.tasks.size(); ++t) {
    const ElementTask& task = v.tasks[t];
    const logic::Element& e = Element(task.element);
    const std::string heading =
        std::to_string(t + 1) + ". Элемент " + std::string(e.name);
    DrawText(cr, kHeadingStyle, kPaperBlack, heading.c_str(), kMarginPt, y, Align::kLeft);
    DrawPaperTable(cr, e, kMarginPt, y + 8, PictureForm::kReference, kKeyCellPt, v.tableRows);
    double answerY = y + 8 + kKeyCellPt * 2 - 4;
    for (std::size_t i = 0; i < task.questions.size(); ++i) {
      const std::string answer = std::to_string(i + 1) + ") " + Answer(e, task.questions[i]);
      answerY = DrawTypesetParagraph(cr, kBodyStyle, answer, kAnswersLeftPt, answerY,
                                     kPageWidthPt - kMarginPt - kAnswersLeftPt) + 4;
    }
    y += 8 + 5 * kKeyCellPt + 30;
  }
  DrawTypesetParagraph(cr, kBodyStyle, ForeignAnswer(v), kMarginPt, y, kTextWidthPt);
  DrawFooter(cr, "«Тервикс» · Ответы · Вариант " + std::to_string(v.number));
  cairo_show_page(cr);
}

}  // namespace

bool MakeAnswerKey(const std::filesystem::path& path) {
  return MakePdf(path, kAnswerKeyTitle, [](cairo_t* cr) {
    for (const Variant& v : kVariants) {
      DrawVariantKey(cr, v);
      DrawCircuitSheetKey(cr, v);
      DrawNandSheetKey(cr, v);
      DrawExamSheetsKey(cr, v);
    }
  });
}

}  // namespace art
