#include "tools/art/exam_sheets.h"

#include <string>

#include "tools/art/circuit_sheets.h"
#include "tools/art/paper.h"
#include "tools/art/worksheet_variants.h"

namespace art {

namespace {

constexpr char kOgeInstruction[] =
    "Ответ записывайте так, как на экзамене: одно целое число, без «x =». Сначала найдите, "
    "при каких x истинно каждое высказывание в скобках, затем — всё высказывание, как по "
    "таблице истинности элемента.";
constexpr char kElementFormHeading[] = "Высказывания на входах элемента";
constexpr char kEgeInstruction[] =
    "Столбцы таблицы не подписаны: «Перем. 1» — какая-то из переменных. Постройте таблицу "
    "истинности выражения или рассуждайте по его последней операции: когда импликация ложна, "
    "когда конъюнкция истинна. Ответ — буквы без пробелов и запятых, например zyx.";
constexpr char kAnswerLabel[] = "Ответ:";
constexpr double kAnswerLineEndPt = kMarginPt + 220;
constexpr double kFragmentCellPt = 20;
constexpr TextStyle kFragmentHeadStyle{true, 8};

// «Ответ:» and a line to write on, under a task; returns the baseline after it.
double AnswerLine(cairo_t* cr, double y) {
  DrawNameLine(cr, kAnswerLabel, kMarginPt + 14, kAnswerLineEndPt, y + kAnswerLinePt - kLinePt);
  return y + kAnswerLinePt + 10;
}

// The fragment as the exam prints it: the columns unnamed, then F; an empty cell for a value
// not given. Returns the height.
double DrawFragment(cairo_t* cr, const exam::EgeTask& t, double left, double top) {
  const int columns = static_cast<int>(t.variables.size()) + 1;
  const int rows = static_cast<int>(t.rows.size()) + 1;
  DrawGrid(cr, left, top, columns, rows, kFragmentCellPt);
  auto cell = [&](int row, int column, const std::string& text, const TextStyle& style) {
    DrawText(cr, style, kPaperBlack, text.c_str(), left + (column + 0.5) * kCellWidthPt,
             CellBaseline(top, row, kFragmentCellPt), Align::kCentre);
  };
  for (int c = 0; c + 1 < columns; ++c) cell(0, c, FragmentHead(c), kFragmentHeadStyle);
  cell(0, columns - 1, "F", kCellStyle);
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    for (std::size_t c = 0; c < t.rows[r].size(); ++c) {
      if (t.rows[r][c] >= 0) cell(static_cast<int>(r) + 1, static_cast<int>(c), std::to_string(t.rows[r][c]), kCellStyle);
    }
    cell(static_cast<int>(r) + 1, columns - 1, std::to_string(t.rowF[r]), kCellStyle);
  }
  return rows * kFragmentCellPt;
}

double DrawKeyHeader(cairo_t* cr, const Variant& v) {
  double y = kMarginPt + 14;
  DrawText(cr, kHeadingTitleStyle, kPaperBlack, "Ответы: листы «К экзамену»", kMarginPt, y,
           Align::kLeft);
  const std::string variant = "Вариант " + std::to_string(v.number);
  DrawText(cr, kTitleStyle, kPaperBlack, variant.c_str(), kMarginPt, y + 28, Align::kLeft);
  return y + 60;
}

}  // namespace

std::vector<exam::OgeTask> OgeTasks(const Variant& v) {
  std::vector<exam::OgeTask> tasks;
  for (std::uint64_t seed : v.exam.oge) tasks.push_back(exam::MakeOgeTask(seed, false));
  for (std::uint64_t seed : v.exam.elementForm) tasks.push_back(exam::MakeOgeTask(seed, true));
  return tasks;
}

std::vector<exam::EgeTask> EgeTasks(const Variant& v) {
  std::vector<exam::EgeTask> tasks;
  for (std::uint64_t seed : v.exam.ege) tasks.push_back(exam::MakeEgeTask(seed));
  return tasks;
}

std::string FragmentHead(int column) { return "Перем. " + std::to_string(column + 1); }

void DrawOgeSheet(cairo_t* cr, const Variant& v, int page, int pages) {
  double y = DrawSheetHeader(cr, kOgeSheetTitle, v.number);
  y = DrawTypesetParagraph(cr, kBodyStyle, kOgeInstruction, kMarginPt, y, kTextWidthPt) + 12;
  const std::vector<exam::OgeTask> tasks = OgeTasks(v);
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    if (i == v.exam.oge.size()) {
      DrawText(cr, kHeadingStyle, kPaperBlack, kElementFormHeading, kMarginPt, y, Align::kLeft);
      y += 22;
    }
    y = DrawTypesetParagraph(cr, kBodyStyle, std::to_string(i + 1) + ". " + tasks[i].text, kMarginPt, y,
                             kTextWidthPt);
    y = AnswerLine(cr, y);
  }
  DrawFooter(cr, PageFooter(v, page, pages));
  cairo_show_page(cr);
}

void DrawEgeSheet(cairo_t* cr, const Variant& v, int page, int pages) {
  double y = DrawSheetHeader(cr, kEgeSheetTitle, v.number);
  y = DrawTypesetParagraph(cr, kBodyStyle, kEgeInstruction, kMarginPt, y, kTextWidthPt) + 12;
  const std::vector<exam::EgeTask> tasks = EgeTasks(v);
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    y = DrawTypesetParagraph(cr, kBodyStyle, std::to_string(i + 1) + ". " + tasks[i].text, kMarginPt, y,
                             kTextWidthPt) - 6;
    y += DrawFragment(cr, tasks[i], kMarginPt + 14, y) + kLinePt;
    y = AnswerLine(cr, y) + 6;
  }
  DrawFooter(cr, PageFooter(v, page, pages));
  cairo_show_page(cr);
}

void DrawExamSheetsKey(cairo_t* cr, const Variant& v) {
  double y = DrawKeyHeader(cr, v);
  DrawText(cr, kHeadingStyle, kPaperBlack, kOgeSheetTitle, kMarginPt, y, Align::kLeft);
  y += 22;
  const std::vector<exam::OgeTask> oge = OgeTasks(v);
  for (std::size_t i = 0; i < oge.size(); ++i) {
    y = DrawTypesetParagraph(cr, kBodyStyle, std::to_string(i + 1) + ") " + std::to_string(oge[i].answer),
                             kMarginPt, y, kTextWidthPt) + 2;
  }
  y += 14;
  DrawText(cr, kHeadingStyle, kPaperBlack, kEgeSheetTitle, kMarginPt, y, Align::kLeft);
  y += 22;
  const std::vector<exam::EgeTask> ege = EgeTasks(v);
  for (std::size_t i = 0; i < ege.size(); ++i) {
    y = DrawTypesetParagraph(cr, kBodyStyle,
                             std::to_string(i + 1) + ") " + ege[i].answer + " (F = " + ege[i].expression + ")",
                             kMarginPt, y, kTextWidthPt) + 2;
  }
  y += 14;
  DrawTypesetParagraph(cr, kBodyStyle,
                       "Каждая задача проверена перебором: у неё ровно один ответ. Ответ в другой "
                       "форме («x = 22», «z, y, x») засчитывается после исправления формы, как "
                       "в «Проверь себя».",
                       kMarginPt, y, kTextWidthPt);
  DrawFooter(cr, "«Тервикс» · Ответы · «К экзамену» · Вариант " + std::to_string(v.number));
  cairo_show_page(cr);
}

}  // namespace art
