#pragma once
// The worksheet's two variants, equal in difficulty and different in content: each slot
// asks the same kind of question in both, of another element (the dual one: AND for OR,
// NAND for NOR), at other inputs, so that a neighbour's answers do not fit; the tables list
// their rows from 00 to 11 in both, in the textbooks' order; the foreign symbols come to be
// named in another order. «Схемы» asks circuits of the same build in both, each the dual of
// the other's; the universal sheet builds NOT, AND and OR from NAND in variant 1 and from NOR
// in variant 2, each in the order of one element, two, three. The exam sheets draw their
// tasks from the seeds of the exam generators, chosen so that each slot asks a task of the
// same kind in both variants (the same extreme, value and operations; the same element; the
// same number of variables and kind of fragment) with another statement and another answer.
// The pupils' pages and the answer key are both drawn from these rows.

#include <array>
#include <cstdint>

#include "tools/art/circuit_sheets.h"
#include "tools/art/elements.h"
#include "tools/art/paper.h"
#include "tools/art/questions.h"

namespace art {

struct ElementTask {
  int element;  // the trainer's element number
  std::array<Question, 2> questions;
};

// The «Схемы» sheet's circuits, by their ids in the circuit catalogue.
struct CircuitTasks {
  std::string_view read;   // its expression to write
  std::string_view draw;   // drawn for its expression
  std::string_view table;  // its truth table to fill
};

// The seeds of the exam sheets' tasks: the ОГЭ's statements, their element form, and the
// ЕГЭ's task 2.
struct ExamSeeds {
  std::array<std::uint64_t, 4> oge;
  std::array<std::uint64_t, 2> elementForm;
  std::array<std::uint64_t, 3> ege;
};

// The worksheet teaches the program's elements, a task on each.
struct Variant {
  int number;
  std::array<ElementTask, kProgramElementCount> tasks;
  std::array<int, kProgramElementCount> foreignOrder;  // element numbers, to be named under the foreign symbols
  RowOrder tableRows;               // the input pairs in the order its tables list them
  CircuitTasks circuitTasks;
  circuits::Gate universal;                    // NAND or NOR, of which the universal sheet builds
  std::array<UniversalTask, 3> universalTasks;  // NOT first: the other two are built on it
  ExamSeeds exam;
};

using K = QuestionKind;
inline constexpr std::array<Variant, 2> kVariants{{
    {1,
     {{{1, {{{K::kOutputFor, 0, 1}, {K::kInputsGiving, 0, 0, 0}}}},
       {2, {{{K::kOperationName}, {K::kRowsWith, 0, 0, 1}}}},
       {3, {{{K::kAgainstPartner}, {K::kOutputFor, 1, 0}}}},
       {4, {{{K::kInputsGiving, 0, 0, 0}, {K::kFormula}}}}}},
     {3, 2, 4, 1},
     kUsualRows,
     {"nor-and", "not-or", "and-or"},
     circuits::Gate::kNand,
     {UniversalTask::kNot, UniversalTask::kAnd, UniversalTask::kOr},
     {{1, 3, 4, 2}, {8, 25}, {5, 7, 4}}},
    {2,
     {{{2, {{{K::kOutputFor, 1, 0}, {K::kInputsGiving, 0, 0, 1}}}},
       {1, {{{K::kOperationName}, {K::kRowsWith, 0, 0, 0}}}},
       {4, {{{K::kAgainstPartner}, {K::kOutputFor, 0, 1}}}},
       {3, {{{K::kInputsGiving, 0, 0, 1}, {K::kFormula}}}}}},
     {4, 1, 3, 2},
     kUsualRows,
     {"nand-or", "and-not", "or-and"},
     circuits::Gate::kNor,
     {UniversalTask::kNot, UniversalTask::kOr, UniversalTask::kAnd},
     {{26, 23, 13, 7}, {26, 36}, {9, 17, 8}}},
}};

// How the two variants differ, said in the key for the teacher who gives them to neighbours.
inline constexpr char kVariantsEqual[] =
    "Варианты равны по трудности и различны по содержанию. В каждом задании оба спрашивают "
    "одно и то же, но о другом элементе (ИЛИ и И, ИЛИ-НЕ и И-НЕ меняются местами) и при "
    "других входах, поэтому ответы соседа не подходят. Строки таблиц в обоих вариантах идут "
    "по учебнику: 00, 01, 10, 11. На листе «Схемы» схемы одного устройства, в которых И и ИЛИ "
    "поменялись местами. На листе «Универсальность» вариант 1 собирает НЕ, И и ИЛИ "
    "из И-НЕ, вариант 2 — НЕ, ИЛИ и И из ИЛИ-НЕ: из одного, двух и трёх элементов. На листах "
    "«К экзамену» задачи одного вида с другими условиями и ответами.";

inline constexpr char kWorksheetTitle[] = "Рабочий лист «Логические элементы»";
inline constexpr char kAnswerKeyTitle[] = "Ответы к рабочему листу «Логические элементы»";
inline constexpr char kForeignHeading[] = "5. Зарубежные обозначения";
// Naming the foreign symbols is done on paper first: the trainer's window names the
// element above its symbol, so it serves as the check afterwards.
inline constexpr char kForeignTask[] =
    "Подпишите под каждым зарубежным обозначением название элемента. Когда подпишете все, "
    "проверьте себя: запустите «Тервикс» с зарубежными обозначениями и сравните.";
inline constexpr auto kForeignLetters = std::to_array<const char*>({"а)", "б)", "в)", "г)", "д)", "е)"});
static_assert(kForeignLetters.size() >= kProgramElementCount);

}  // namespace art
