#include "tools/art/circuit_sheets.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/art/circuit_drawing.h"
#include "tools/art/paper.h"
#include "tools/art/worksheet_variants.h"

namespace art {

namespace {

using circuits::Circuit;
using circuits::E;
using circuits::Gate;
using circuits::X;

// The circuits drawn at half their 96-dpi size: a box of 60 pixels is 30 points wide.
constexpr double kCircuitScale = 0.5;
constexpr double kFramePt = 120;  // the height of the frame a circuit is drawn in
constexpr double kTaskGapPt = 22;

// The universal sheet's constructions that the catalogue does not hold: NOT of one element,
// the element without its circle of two, and the dual one of three for NOR (NAND's is the
// catalogue's «nand-nand-nand»).
constexpr Circuit kNandNot{"nand-not", 10, 1, 1, {{{Gate::kNand, X(1), X(1)}}}};
constexpr Circuit kNandAnd{"nand-and", 10, 2, 2,
                           {{{Gate::kNand, X(1), X(2)}, {Gate::kNand, E(1), E(1)}}}};
constexpr Circuit kNorNot{"nor-not", 10, 1, 1, {{{Gate::kNor, X(1), X(1)}}}};
constexpr Circuit kNorOr{"nor-or", 10, 2, 2,
                         {{{Gate::kNor, X(1), X(2)}, {Gate::kNor, E(1), E(1)}}}};
constexpr Circuit kNorAnd{"nor-nor-nor", 10, 2, 3,
                          {{{Gate::kNor, X(1), X(1)}, {Gate::kNor, X(2), X(2)}, {Gate::kNor, E(1), E(2)}}}};

constexpr char kCircuitInstruction[] =
    "Схему читают от входов к выходу: выход каждого элемента подаётся на вход следующего. "
    "Элементы нарисованы по ГОСТ 2.743-91.";
constexpr char kReadTask[] = "1. Запишите логическое выражение для схемы.";
constexpr char kDrawTaskBefore[] = "2. Нарисуйте схему для выражения ";
constexpr char kDrawTaskAfter[] = " Пользуйтесь обозначениями ГОСТ 2.743-91.";
constexpr char kTableTask[] =
    "3. Заполните таблицу истинности схемы. Сначала найдите для каждого набора входов выход "
    "первого элемента и запишите его в столбец Z.";

// The texts of the universal sheet around the name of its variant's element.
std::string UniversalInstruction(const Variant& v) {
  const std::string name(UniversalElementName(v));
  return "Из одних элементов " + name + " можно собрать схему для любой логической функции. "
         "Соберите из элементов " + name + " по очереди элементы, названные в заданиях: "
         "нарисуйте схему, заполните её таблицу и проверьте схему на тренажёре.";
}
constexpr char kNandCheckHeading[] = "Как проверить схему на тренажёре";
constexpr char kNandCheckAfterName[] =
    ". Для каждой строки таблицы начните с элемента, на "
    "входы которого подаются только X1 и X2: задайте кнопками его входы и запишите выход "
    "в столбец этого элемента. Затем задайте кнопками входы следующего элемента — записанные "
    "вами значения — и запишите его выход. Выход последнего элемента — это Y. Сравните "
    "столбец Y с таблицей элемента, который вы собирали.";

std::string Digit(int v) { return v ? "1" : "0"; }

// The input rows of a circuit's table in the direction of the variant's element tables:
// from all zeros, or from all ones.
int RowInputsIndex(const Variant& v, const Circuit& c, int row) {
  return v.tableRows[0] == 0 ? row : circuits::RowCount(c) - 1 - row;
}

// A circuit at paper size with its top left corner at (left, top); returns its height.
double DrawPaperCircuit(cairo_t* cr, const Circuit& c, double left, double top) {
  cairo_save(cr);
  cairo_translate(cr, left, top);
  cairo_scale(cr, kCircuitScale, kCircuitScale);
  DrawCircuit(cr, c, kPaperInk, nullptr, InputLabels::kLetters);
  cairo_restore(cr);
  return MeasureCircuit(c).heightPx * kCircuitScale;
}

void DrawFrame(cairo_t* cr, double left, double top, double width, double height) {
  cairo_set_line_width(cr, 0.5);
  cairo_rectangle(cr, left, top, width, height);
  cairo_stroke(cr);
}

// A table of named columns, its input columns filled from `inputs` (one row a vector) and
// the rest from `outputs` where given; the rest left empty for the pupils.
void DrawColumnsTable(cairo_t* cr, const std::vector<std::string>& heads,
                      const std::vector<std::vector<int>>& rows, std::size_t filled, double left,
                      double top) {
  DrawGrid(cr, left, top, static_cast<int>(heads.size()), static_cast<int>(rows.size()) + 1,
           kCellHeightPt);
  auto cell = [&](int row, std::size_t column, const std::string& text) {
    DrawText(cr, kCellStyle, kPaperBlack, text.c_str(), left + (column + 0.5) * kCellWidthPt,
             CellBaseline(top, row, kCellHeightPt), Align::kCentre);
  };
  for (std::size_t column = 0; column < heads.size(); ++column) cell(0, column, heads[column]);
  for (std::size_t row = 0; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < filled && column < rows[row].size(); ++column) {
      cell(static_cast<int>(row) + 1, column, Digit(rows[row][column]));
    }
  }
}

std::vector<std::string> InputHeads(const Circuit& c) {
  std::vector<std::string> heads;
  for (int x = 0; x < c.inputCount; ++x) heads.push_back("X" + std::to_string(x + 1));
  return heads;
}

// The rows of a circuit's table: its inputs, then each element's output, the last being Y.
std::vector<std::vector<int>> CircuitRows(const Variant& v, const Circuit& c) {
  std::vector<std::vector<int>> rows;
  for (int row = 0; row < circuits::RowCount(c); ++row) {
    const auto inputs = circuits::RowInputs(c, RowInputsIndex(v, c, row));
    const circuits::CircuitValues values = circuits::Evaluate(c, inputs);
    std::vector<int> cells(inputs.begin(), inputs.begin() + c.inputCount);
    for (int e = 0; e < c.elementCount; ++e) cells.push_back(values.outputs[e]);
    rows.push_back(cells);
  }
  return rows;
}

// The heads of a circuit's table with its steps: the inputs, an intermediate column for
// each element but the last (Z, or Z1 and Z2), and Y.
std::vector<std::string> StepHeads(const Circuit& c) {
  std::vector<std::string> heads = InputHeads(c);
  for (int e = 0; e + 1 < c.elementCount; ++e) {
    heads.push_back(c.elementCount == 2 ? "Z" : "Z" + std::to_string(e + 1));
  }
  heads.push_back("Y");
  return heads;
}

std::string TaskHeading(const Variant& v, int number, UniversalTask task) {
  return std::to_string(number) + ". Элемент " + std::string(UniversalTaskName(task)) + " из " +
         std::string(UniversalElementName(v));
}

}  // namespace

std::string PageFooter(const Variant& v, int page, int pages) {
  return "«Тервикс» · Вариант " + std::to_string(v.number) + " · страница " +
         std::to_string(page) + " из " + std::to_string(pages);
}

const Circuit& CatalogueCircuit(std::string_view id) {
  const Circuit* c = circuits::FindCircuit(id);
  if (!c) {
    std::fprintf(stderr, "make_pictures: no circuit «%.*s» in the circuit catalogue\n",
                 static_cast<int>(id.size()), id.data());
    std::exit(1);
  }
  return *c;
}

const Circuit& UniversalConstruction(Gate from, UniversalTask task) {
  const bool nand = from == Gate::kNand;
  switch (task) {
    case UniversalTask::kNot: return nand ? kNandNot : kNorNot;
    case UniversalTask::kAnd: return nand ? kNandAnd : kNorAnd;
    case UniversalTask::kOr: return nand ? CatalogueCircuit("nand-nand-nand") : kNorOr;
  }
  return kNandNot;
}

std::string_view UniversalElementName(const Variant& v) {
  return v.universal == Gate::kNand ? "И-НЕ" : "ИЛИ-НЕ";
}

std::string UniversalSheetTitle(const Variant& v) {
  return "Рабочий лист «Универсальность " + std::string(UniversalElementName(v)) + "»";
}

std::string_view UniversalTaskName(UniversalTask task) {
  switch (task) {
    case UniversalTask::kNot: return "НЕ";
    case UniversalTask::kAnd: return "И";
    case UniversalTask::kOr: return "ИЛИ";
  }
  return "";
}

std::string UniversalTaskFormula(UniversalTask task) {
  switch (task) {
    case UniversalTask::kNot: return "¬X1";
    case UniversalTask::kAnd: return "X1 ∧ X2";
    case UniversalTask::kOr: return "X1 ∨ X2";
  }
  return "";
}

std::string ExpressionAnswer(const Circuit& c) {
  std::string answer = "Y = " + circuits::Expression(c, circuits::Notation::kSchool) + ".";
  answer += " Засчитываются и равносильные записи:";
  bool first = true;
  for (circuits::Notation n : circuits::kNotations) {
    if (n == circuits::Notation::kSchool) continue;
    answer += std::string(first ? " " : ", ") + "Y = " + circuits::Expression(c, n);
    first = false;
  }
  return answer + ".";
}

void DrawCircuitSheet(cairo_t* cr, const Variant& v, int page, int pages) {
  const Circuit& read = CatalogueCircuit(v.circuitTasks.read);
  const Circuit& draw = CatalogueCircuit(v.circuitTasks.draw);
  const Circuit& table = CatalogueCircuit(v.circuitTasks.table);
  double y = DrawSheetHeader(cr, kCircuitSheetTitle, v.number);
  y = DrawTypesetParagraph(cr, kBodyStyle, kCircuitInstruction, kMarginPt, y, kTextWidthPt) + 8;

  y = DrawTypesetParagraph(cr, kBodyStyle, kReadTask, kMarginPt, y, kTextWidthPt) - 6;
  y += DrawPaperCircuit(cr, read, kMarginPt, y) + 14;
  DrawNameLine(cr, "Y =", kMarginPt, kPageWidthPt - kMarginPt, y);
  y += kTaskGapPt + 10;

  const std::string drawTask = std::string(kDrawTaskBefore) + "Y = " +
                               circuits::Expression(draw, circuits::Notation::kSchool) + "." +
                               kDrawTaskAfter;
  y = DrawTypesetParagraph(cr, kBodyStyle, drawTask, kMarginPt, y, kTextWidthPt) - 6;
  DrawFrame(cr, kMarginPt, y, kTextWidthPt, kFramePt);
  y += kFramePt + kTaskGapPt + 10;

  y = DrawTypesetParagraph(cr, kBodyStyle, kTableTask, kMarginPt, y, kTextWidthPt) - 6;
  DrawPaperCircuit(cr, table, kMarginPt, y);
  const std::vector<std::string> heads = StepHeads(table);
  const double tableLeft = kPageWidthPt - kMarginPt - heads.size() * kCellWidthPt;
  DrawColumnsTable(cr, heads, CircuitRows(v, table), table.inputCount, tableLeft, y);
  DrawFooter(cr, PageFooter(v, page, pages));
  cairo_show_page(cr);
}

void DrawNandSheet(cairo_t* cr, const Variant& v, int page, int pages) {
  double y = DrawSheetHeader(cr, UniversalSheetTitle(v).c_str(), v.number);
  y = DrawTypesetParagraph(cr, kBodyStyle, UniversalInstruction(v), kMarginPt, y, kTextWidthPt) + 6;
  // How to check, in a frame, before the tasks.
  const double boxTop = y - 12;
  DrawText(cr, kHeadingStyle, kPaperBlack, kNandCheckHeading, kMarginPt + 8, y + 6, Align::kLeft);
  const std::string check = "Откройте в «Тервиксе» элемент " + std::string(UniversalElementName(v)) +
                            kNandCheckAfterName;
  y = DrawTypesetParagraph(cr, kBodyStyle, check, kMarginPt + 8, y + 26, kTextWidthPt - 16);
  DrawFrame(cr, kMarginPt, boxTop, kTextWidthPt, y - kLinePt + 8 - boxTop);
  y += 14;
  for (std::size_t i = 0; i < v.universalTasks.size(); ++i) {
    const Circuit& c = UniversalConstruction(v.universal, v.universalTasks[i]);
    const std::string heading = TaskHeading(v, static_cast<int>(i + 1), v.universalTasks[i]);
    DrawText(cr, kHeadingStyle, kPaperBlack, heading.c_str(), kMarginPt, y + 4, Align::kLeft);
    const std::vector<std::string> heads = StepHeads(c);
    const double tableWidth = heads.size() * kCellWidthPt;
    const double top = y + 14;
    DrawFrame(cr, kMarginPt, top, kTextWidthPt - tableWidth - 16, kFramePt - 20);
    DrawColumnsTable(cr, heads, CircuitRows(v, c), c.inputCount,
                     kPageWidthPt - kMarginPt - tableWidth, top);
    y = top + kFramePt - 20 + kTaskGapPt + 8;
  }
  DrawFooter(cr, PageFooter(v, page, pages));
  cairo_show_page(cr);
}

void DrawCircuitSheetKey(cairo_t* cr, const Variant& v) {
  const Circuit& read = CatalogueCircuit(v.circuitTasks.read);
  const Circuit& draw = CatalogueCircuit(v.circuitTasks.draw);
  const Circuit& table = CatalogueCircuit(v.circuitTasks.table);
  double y = kMarginPt + 14;
  const std::string title = std::string("Ответы: ") + kCircuitSheetTitle;
  DrawText(cr, kHeadingTitleStyle, kPaperBlack, title.c_str(), kMarginPt, y, Align::kLeft);
  const std::string variant = "Вариант " + std::to_string(v.number);
  DrawText(cr, kTitleStyle, kPaperBlack, variant.c_str(), kMarginPt, y + 28, Align::kLeft);
  y += 60;

  y = DrawTypesetParagraph(cr, kBodyStyle, "1) " + ExpressionAnswer(read), kMarginPt, y,
                           kTextWidthPt) + 10;
  y = DrawTypesetParagraph(cr, kBodyStyle,
                           "2) Схема для Y = " + circuits::Expression(draw) + ":", kMarginPt, y,
                           kTextWidthPt) - 6;
  y += DrawPaperCircuit(cr, draw, kMarginPt, y) + 16;
  y = DrawTypesetParagraph(cr, kBodyStyle, "3) Таблица истинности схемы (Y = " +
                                               circuits::Expression(table) + "):",
                           kMarginPt, y, kTextWidthPt) - 4;
  const std::vector<std::string> heads = StepHeads(table);
  DrawColumnsTable(cr, heads, CircuitRows(v, table), heads.size(), kMarginPt, y);
  DrawPaperCircuit(cr, table, kMarginPt + heads.size() * kCellWidthPt + 24, y);
  DrawFooter(cr, "«Тервикс» · Ответы · «Схемы» · Вариант " + std::to_string(v.number));
  cairo_show_page(cr);
}

void DrawNandSheetKey(cairo_t* cr, const Variant& v) {
  double y = kMarginPt + 14;
  const std::string title = "Ответы: " + UniversalSheetTitle(v);
  DrawText(cr, kHeadingTitleStyle, kPaperBlack, title.c_str(), kMarginPt, y, Align::kLeft);
  const std::string variant = "Вариант " + std::to_string(v.number);
  DrawText(cr, kTitleStyle, kPaperBlack, variant.c_str(), kMarginPt, y + 28, Align::kLeft);
  y += 54;
  for (std::size_t i = 0; i < v.universalTasks.size(); ++i) {
    const UniversalTask task = v.universalTasks[i];
    const Circuit& c = UniversalConstruction(v.universal, task);
    const std::string heading = TaskHeading(v, static_cast<int>(i + 1), task);
    DrawText(cr, kHeadingStyle, kPaperBlack, heading.c_str(), kMarginPt, y + 4, Align::kLeft);
    const std::string formula = "Y = " + circuits::Expression(c) + " = " + UniversalTaskFormula(task);
    y = DrawTypesetParagraph(cr, kBodyStyle, formula, kMarginPt, y + 24, kTextWidthPt) - 8;
    const std::vector<std::string> heads = StepHeads(c);
    const double tableWidth = heads.size() * kCellWidthPt;
    const double top = y;
    const double circuitHeight = DrawPaperCircuit(cr, c, kMarginPt, top);
    const std::vector<std::vector<int>> rows = CircuitRows(v, c);
    DrawColumnsTable(cr, heads, rows, heads.size(), kPageWidthPt - kMarginPt - tableWidth, top);
    y = top + std::max(circuitHeight, (rows.size() + 1) * kCellHeightPt) + kTaskGapPt + 6;
  }
  DrawTypesetParagraph(cr, kBodyStyle, kVariantsEqual, kMarginPt, y + 10, kTextWidthPt);
  DrawFooter(cr, "«Тервикс» · Ответы · «Универсальность " + std::string(UniversalElementName(v)) +
                     "» · Вариант " + std::to_string(v.number));
  cairo_show_page(cr);
}

}  // namespace art
