#pragma once
// The worksheet's two variants, equal in difficulty and different in content: each slot
// asks the same kind of question in both, of another element, at other inputs, and the
// tables list their rows in another order, so that a neighbour's answers do not fit; the
// foreign symbols come to be named in another order. The pupils' pages and the answer key
// are both drawn from these rows.

#include <array>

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

// The worksheet teaches the program's elements, a task on each.
struct Variant {
  int number;
  std::array<ElementTask, kProgramElementCount> tasks;
  std::array<int, kProgramElementCount> foreignOrder;  // element numbers, to be named under the foreign symbols
  RowOrder tableRows;               // the input pairs in the order its tables list them
  CircuitTasks circuitTasks;
  std::array<NandTask, 3> nandTasks;  // NOT first: the other two are built on it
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
     {"and-or", "not-or", "nor-and"},
     {NandTask::kNot, NandTask::kAnd, NandTask::kOr}},
    {2,
     {{{2, {{{K::kOutputFor, 1, 0}, {K::kInputsGiving, 0, 0, 1}}}},
       {1, {{{K::kOperationName}, {K::kRowsWith, 0, 0, 0}}}},
       {4, {{{K::kAgainstPartner}, {K::kOutputFor, 0, 1}}}},
       {3, {{{K::kInputsGiving, 0, 0, 1}, {K::kFormula}}}}}},
     {4, 1, 3, 2},
     {3, 2, 1, 0},
     {"or-and", "and-not", "nand-or"},
     {NandTask::kNot, NandTask::kOr, NandTask::kAnd}},
}};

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
