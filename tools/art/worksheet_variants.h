#pragma once
// The worksheet's two variants: the same elements in another order, asked other questions,
// and the foreign symbols to name in another order. The pupils' pages and the answer key
// are both drawn from these rows.

#include <array>

#include "tools/art/questions.h"

namespace art {

struct ElementTask {
  int element;  // the trainer's element number
  std::array<Question, 2> questions;
};

struct Variant {
  int number;
  std::array<ElementTask, 4> tasks;
  std::array<int, 4> foreignOrder;  // element numbers, to be named under the foreign symbols
};

using K = QuestionKind;
inline constexpr std::array<Variant, 2> kVariants{{
    {1,
     {{{1, {{{K::kOutputFor, 0, 1}, {K::kInputsGiving, 0, 0, 0}}}},
       {2, {{{K::kOperationName}, {K::kRowsWith, 0, 0, 1}}}},
       {3, {{{K::kAgainstPartner}, {K::kOutputFor, 1, 0}}}},
       {4, {{{K::kInputsGiving, 0, 0, 0}, {K::kFormula}}}}}},
     {3, 2, 4, 1}},
    {2,
     {{{2, {{{K::kOutputFor, 1, 0}, {K::kInputsGiving, 0, 0, 1}}}},
       {1, {{{K::kOperationName}, {K::kRowsWith, 0, 0, 0}}}},
       {4, {{{K::kAgainstPartner}, {K::kInputsJoined}}}},
       {3, {{{K::kInputsGiving, 0, 0, 1}, {K::kFormula}}}}}},
     {4, 1, 3, 2}},
}};

inline constexpr char kWorksheetTitle[] = "Рабочий лист «Логические элементы»";
inline constexpr char kAnswerKeyTitle[] = "Ответы к рабочему листу «Логические элементы»";
inline constexpr char kForeignHeading[] = "5. Зарубежные обозначения";
inline constexpr std::array<const char*, 4> kForeignLetters{"а)", "б)", "в)", "г)"};

}  // namespace art
