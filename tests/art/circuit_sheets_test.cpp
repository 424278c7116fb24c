// The worksheet's sheets of circuits as a reader of PDF sees them: «Схемы» asks an
// expression read from a circuit, a circuit drawn for an expression and a circuit's table,
// and «Универсальность И-НЕ» (in variant 2 «Универсальность ИЛИ-НЕ») the elements NOT, AND and
// OR built from NAND (NOR) alone, each in both
// variants and neither answering itself; the key solves both from the circuit catalogue, by
// its evaluation, and its constructions are the elements they claim to be by the trainer's
// own rules.

#include <gtest/gtest.h>

#include "trainer/element_catalogue.h"

#include <regex>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>

#include "tests/art/documents.h"
#include "tools/art/circuit_drawing.h"
#include "tools/art/elements.h"
#include "tools/art/worksheet_variants.h"
#include "logic/circuit_catalogue.h"
#include "web/quiz_round.h"

namespace {

using namespace documents;
using circuits::Circuit;

constexpr int kVariantPages = 6;
constexpr int kKeyPages = 4;
constexpr int kCircuitPage = 2;
constexpr int kNandPage = 3;

std::string PageText(const std::vector<std::string>& pages, std::size_t index) {
  return index < pages.size() ? pages[index] : "";
}
std::string SheetPage(const std::vector<std::string>& pages, const art::Variant& v, int page) {
  return PageText(pages, kVariantPages * (v.number - 1) + page);
}
std::string KeyPage(const std::vector<std::string>& pages, const art::Variant& v, int page) {
  return PageText(pages, kKeyPages * (v.number - 1) + page);
}

// The rows of digits of a page, each as its words, «0 1 1»; with `width`, only the rows of
// that many (a drawn OR box's sign «1» is a line of one digit too).
std::vector<std::vector<std::string>> DigitRows(const std::string& page, std::size_t width = 0) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Split(page, '\n')) {
    if (!std::regex_match(Trimmed(line), std::regex("[01]( [01])*"))) continue;
    if (width == 0 || Words(line).size() == width) rows.push_back(Words(line));
  }
  return rows;
}

// A circuit's table rows as the variant lists them: from all zeros or from all ones, like its
// element tables; each row the inputs, then `outputs` of the elements' outputs (the last Y).
std::vector<std::vector<std::string>> ExpectedRows(const art::Variant& v, const Circuit& c,
                                                   bool intermediate) {
  std::vector<std::vector<std::string>> rows;
  for (int row = 0; row < circuits::RowCount(c); ++row) {
    const int index = v.tableRows[0] == 0 ? row : circuits::RowCount(c) - 1 - row;
    const auto inputs = circuits::RowInputs(c, index);
    const circuits::CircuitValues values = circuits::Evaluate(c, inputs);
    std::vector<std::string> cells;
    for (int x = 0; x < c.inputCount; ++x) cells.push_back(std::to_string(inputs[x]));
    for (int e = intermediate ? 0 : c.elementCount - 1; e < c.elementCount; ++e) {
      cells.push_back(std::to_string(values.outputs[e]));
    }
    rows.push_back(cells);
  }
  return rows;
}

std::vector<std::vector<std::string>> InputsOnly(std::vector<std::vector<std::string>> rows,
                                                 int inputs) {
  for (auto& row : rows) row.resize(inputs);
  return rows;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(CircuitSheet, AsksEachTaskAndAnswersNone) {
  const std::vector<std::string> pages = Pages(kWorksheet, "-raw");
  for (const art::Variant& v : art::kVariants) {
    SCOPED_TRACE("variant " + std::to_string(v.number));
    const std::string page = SheetPage(pages, v, kCircuitPage);
    const std::string flat = Flat(page);
    ASSERT_TRUE(Has(flat, "Рабочий лист «Схемы»"));
    const Circuit& read = art::CatalogueCircuit(v.circuitTasks.read);
    const Circuit& draw = art::CatalogueCircuit(v.circuitTasks.draw);
    const Circuit& table = art::CatalogueCircuit(v.circuitTasks.table);
    EXPECT_TRUE(Has(flat, "1. Запишите логическое выражение для схемы."));
    EXPECT_TRUE(Has(flat, "2. Нарисуйте схему для выражения Y = " + circuits::Expression(draw) + "."));
    EXPECT_TRUE(Has(flat, "3. Заполните таблицу истинности схемы."));
    // The circuit to read is drawn, its inputs named; its expression is not printed in any
    // notation, nor is any Y of the table.
    EXPECT_TRUE(Has(flat, "X" + std::to_string(read.inputCount)));
    for (const circuits::Notation n : circuits::kNotations) {
      EXPECT_FALSE(Has(flat, circuits::Expression(read, n))) << circuits::Expression(read, n);
      EXPECT_FALSE(Has(flat, circuits::Expression(table, n))) << circuits::Expression(table, n);
    }
    EXPECT_EQ(DigitRows(page, table.inputCount), InputsOnly(ExpectedRows(v, table, false), table.inputCount));
    EXPECT_TRUE(DigitRows(page, table.inputCount + 1).empty()) << "a row with its Y";
    // The task sends the pupil to the first element's output first: the table has its column.
    EXPECT_TRUE(Has(flat, "в столбец Z"));
    EXPECT_TRUE(Has(flat, "X" + std::to_string(table.inputCount) + " Z Y"));
  }
}

// The element that De Morgan's laws pair with `g`.
circuits::Gate Dual(circuits::Gate g) {
  using circuits::Gate;
  switch (g) {
    case Gate::kOr: return Gate::kAnd;
    case Gate::kAnd: return Gate::kOr;
    case Gate::kNor: return Gate::kNand;
    case Gate::kNand: return Gate::kNor;
    default: return g;
  }
}

TEST(CircuitSheet, VariantsAskOtherCircuitsOfTheSameKinds) {
  const art::CircuitTasks& a = art::kVariants[0].circuitTasks;
  const art::CircuitTasks& b = art::kVariants[1].circuitTasks;
  const std::array<std::pair<std::string_view, std::string_view>, 3> slots{
      {{a.read, b.read}, {a.draw, b.draw}, {a.table, b.table}}};
  for (const auto& [ida, idb] : slots) {
    SCOPED_TRACE(std::string(ida) + " / " + std::string(idb));
    const Circuit& ca = art::CatalogueCircuit(ida);
    const Circuit& cb = art::CatalogueCircuit(idb);
    EXPECT_NE(circuits::TruthBits(ca), circuits::TruthBits(cb));
    // Of equal size, and both of the grade-8 core.
    EXPECT_EQ(ca.inputCount, cb.inputCount);
    EXPECT_EQ(ca.elementCount, cb.elementCount);
    EXPECT_EQ(ca.grade, 8);
    EXPECT_EQ(cb.grade, 8);
    // The same element kinds in the same places, each the dual of the other's (AND for OR,
    // NAND for NOR, NOT for NOT), so that neither is the harder: the expression to write
    // needs brackets in both or in neither.
    for (int e = 0; e < ca.elementCount; ++e) {
      EXPECT_EQ(ca.elements[e].gate, Dual(cb.elements[e].gate)) << "element " << e + 1;
    }
    if (ida == a.read) {
      EXPECT_EQ(Has(circuits::Expression(ca), "("), Has(circuits::Expression(cb), "("));
    }
  }
}

// What the sheets print the catalogue marks as theirs, and a round of «Проверь себя», in any
// order a seed gives, asks none of them: neither gives the other's answers away.
TEST(CircuitSheet, SheetsAndTheRoundShareNoCircuit) {
  // «Универсальность И-НЕ» prints its OR from the catalogue; its NOT and AND are its own.
  std::set<std::string_view> printed{"nand-nand-nand"};
  for (const art::Variant& v : art::kVariants) {
    printed.insert({v.circuitTasks.read, v.circuitTasks.draw, v.circuitTasks.table});
  }
  for (std::string_view id : printed) EXPECT_TRUE(circuits::OnSheet(id)) << id;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    quiz::Round round;
    round.Begin(seed * 2654435761u);
    std::set<std::string_view> asked;
    for (const quiz::Task& t : round.tasks) {
      if (t.kind == quiz::TaskKind::kElement) continue;
      const std::string_view id = circuits::kCircuitCatalogue[t.circuit].id;
      EXPECT_EQ(printed.count(id), 0u) << "seed " << seed << ": " << id;
      EXPECT_FALSE(circuits::OnSheet(id)) << id;
      asked.insert(id);
    }
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(quiz::kCircuitOutputTasks + quiz::kCircuitExpressionTasks))
        << "seed " << seed << ": each circuit task its own circuit";
  }
}

TEST(CircuitSheetKey, IsSolvedFromTheCatalogue) {
  const std::vector<std::string> pages = Pages(kAnswerKey, "-raw");
  for (const art::Variant& v : art::kVariants) {
    SCOPED_TRACE("variant " + std::to_string(v.number));
    const std::string page = KeyPage(pages, v, 1);
    const std::string flat = Flat(page);
    ASSERT_TRUE(Has(flat, "Ответы: Рабочий лист «Схемы»"));
    const Circuit& read = art::CatalogueCircuit(v.circuitTasks.read);
    const Circuit& draw = art::CatalogueCircuit(v.circuitTasks.draw);
    const Circuit& table = art::CatalogueCircuit(v.circuitTasks.table);
    // The expression in every notation a teacher accepts.
    for (const circuits::Notation n : circuits::kNotations) {
      EXPECT_TRUE(Has(flat, "Y = " + circuits::Expression(read, n))) << circuits::Expression(read, n);
    }
    EXPECT_TRUE(Has(flat, "2) Схема для Y = " + circuits::Expression(draw) + ":"));
    EXPECT_TRUE(Has(flat, "(Y = " + circuits::Expression(table) + ")"));
    // Each row's first element's output, then Y.
    EXPECT_EQ(DigitRows(page, table.inputCount + table.elementCount), ExpectedRows(v, table, true));
  }
}

// The constructions are the elements they are named for, by the trainer's own rules.
TEST(NandSheet, ConstructionsAreTheirElementsFromNandOrNorAlone) {
  const auto element = [](ElementFamily family) -> const ElementRow& {
    for (const ElementRow& e : kElementCatalogue) {
      if (e.family == family && !e.inverted) return e;
    }
    return kElementCatalogue[0];
  };
  for (const circuits::Gate from : {circuits::Gate::kNand, circuits::Gate::kNor})
  for (const art::UniversalTask task : {art::UniversalTask::kNot, art::UniversalTask::kAnd, art::UniversalTask::kOr}) {
    const Circuit& c = art::UniversalConstruction(from, task);
    SCOPED_TRACE(std::string(art::UniversalTaskName(task)) + (from == circuits::Gate::kNand ? " of NAND" : " of NOR"));
    for (int e = 0; e < c.elementCount; ++e) EXPECT_EQ(c.elements[e].gate, from);
    for (int row = 0; row < circuits::RowCount(c); ++row) {
      const auto x = circuits::RowInputs(c, row);
      const int y = circuits::Evaluate(c, x).y;
      switch (task) {
        case art::UniversalTask::kNot: EXPECT_EQ(y, art::InverterOutput(x[0])); break;
        case art::UniversalTask::kAnd: EXPECT_EQ(y, ElementOutput(element(ElementFamily::kAnd), x[0], x[1])); break;
        case art::UniversalTask::kOr: EXPECT_EQ(y, ElementOutput(element(ElementFamily::kOr), x[0], x[1])); break;
      }
    }
  }
}

// AND from NAND feeds the first element's output to both pins of the second: the drawing
// places the first element once and forks its wire, so the second box stands level with it
// and no input is drawn twice.
TEST(NandSheet, AndForksTheFirstOutputToBothPinsOfTheSecond) {
  cairo_surface_t* s = cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr);
  cairo_t* cr = cairo_create(s);
  const Circuit& c = art::UniversalConstruction(circuits::Gate::kNand, art::UniversalTask::kAnd);
  const std::vector<art::CircuitPart> parts =
      art::DrawCircuit(cr, c, art::kPaperInk, nullptr, art::InputLabels::kLetters);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  const art::CircuitPart* first = nullptr;
  const art::CircuitPart* second = nullptr;
  for (const art::CircuitPart& p : parts) {
    if (p.name == "box 1") first = &p;
    if (p.name == "box 2") second = &p;
  }
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(second->bottom - second->top, first->bottom - first->top, 1);
  EXPECT_NEAR(second->top + second->bottom, first->top + first->bottom, 2);
  EXPECT_GT(second->left, first->right);
  EXPECT_LE(second->bottom, art::MeasureCircuit(c).heightPx);
}

TEST(NandSheet, AsksEachConstructionWithHowToCheckItAndAnswersNone) {
  const std::vector<std::string> sheet = Pages(kWorksheet, "-raw");
  const std::vector<std::string> key = Pages(kAnswerKey, "-raw");
  // The key's tables alone, right of its drawn circuits, whose NOR boxes carry the sign «1».
  const std::vector<std::string> keyTables = Pages(kAnswerKey, "-raw", "-x 260 -y 0 -W 335 -H 842");
  std::array<std::vector<std::string>, 2> orders;
  for (const art::Variant& v : art::kVariants) {
    SCOPED_TRACE("variant " + std::to_string(v.number));
    const std::string page = SheetPage(sheet, v, kNandPage);
    const std::string flat = Flat(page);
    const std::string name(art::UniversalElementName(v));
    ASSERT_TRUE(Has(flat, "Рабочий лист «Универсальность " + name + "»"));
    EXPECT_TRUE(Has(flat, "Откройте в «Тервиксе» элемент " + name + "."));
    EXPECT_TRUE(Has(flat, "Как проверить схему на тренажёре"));
    EXPECT_TRUE(Has(flat, "запишите выход в столбец этого элемента"));
    std::vector<std::vector<std::string>> expectedInputs;
    std::vector<std::vector<std::string>> expectedKey;
    std::size_t at = 0;
    for (std::size_t i = 0; i < v.universalTasks.size(); ++i) {
      const art::UniversalTask task = v.universalTasks[i];
      const Circuit& c = art::UniversalConstruction(v.universal, task);
      // Easier first: one element, then two, then three.
      EXPECT_EQ(c.elementCount, static_cast<int>(i + 1));
      const std::string heading = std::to_string(i + 1) + ". Элемент " +
                                  std::string(art::UniversalTaskName(task)) + " из " + name;
      const std::size_t found = flat.find(heading);
      ASSERT_NE(found, std::string::npos) << heading;
      EXPECT_GE(found, at) << "out of order: " << heading;
      at = found;
      orders[v.number - 1].push_back(heading);
      EXPECT_FALSE(Has(flat, circuits::Expression(c))) << "the construction is printed";
      for (const auto& row : InputsOnly(ExpectedRows(v, c, true), c.inputCount)) expectedInputs.push_back(row);
      for (const auto& row : ExpectedRows(v, c, true)) expectedKey.push_back(row);
    }
    // The pupils' tables hold the inputs alone; the key's every intermediate value and Y.
    EXPECT_EQ(DigitRows(page), expectedInputs);
    const std::string keyPage = KeyPage(key, v, 2);
    ASSERT_TRUE(Has(Flat(keyPage), "Ответы: Рабочий лист «Универсальность " + name + "»"));
    EXPECT_TRUE(Has(Flat(keyPage), "Варианты равны по трудности и различны по содержанию."));
    EXPECT_EQ(DigitRows(KeyPage(keyTables, v, 2)), expectedKey);
    for (const art::UniversalTask task : v.universalTasks) {
      EXPECT_TRUE(Has(Flat(keyPage), "Y = " + circuits::Expression(art::UniversalConstruction(v.universal, task)) +
                                         " = " + art::UniversalTaskFormula(task)));
    }
  }
  EXPECT_NE(orders[0], orders[1]);
}

}  // namespace
