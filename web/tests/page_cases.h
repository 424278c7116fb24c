#pragma once
// The web page's trainer beyond the program's four: the page shows every element of the
// elements' table (logic/elements.h), so its range ends at the fifth, «Исключающее ИЛИ».
// Written by hand, apart from the table, as the program's walks are (tests/behaviour_cases.h):
// print_cases.cpp gives the web tests the program's walks with the page's end of the range.

#include <array>

#include "tests/behaviour_cases.h"

namespace page_cases {

using namespace behaviour_cases;

inline constexpr std::array<const char*, 1> kPageOnlyLabels{" Элемент Исключающее ИЛИ"};

// The page's navigation: the program's element 4 is no end here; the fifth is, with the same
// rules at its end as the program's at its own.
inline constexpr Row kNavigation[] = {
    {Click::kNone, 1, true, true, "?", "?", kQ},
    {kBack, 1, false, true, kQ, kQ, kQ},
    {kNext, 2, true, true, kQ, kQ, kQ},
    {kNext, 3, true, true, kQ, kQ, kQ},
    {kNext, 4, true, true, kQ, kQ, kQ},
    {kNext, 5, true, true, kQ, kQ, kQ},  // past the program's four, next still enabled
    {A, 5, true, true, k0, kQ, kQ},
    {B, 5, true, true, k0, k0, k0},
    {A, 5, true, true, k1, k0, k1},
    {kNext, 5, true, false, kQ, kQ, kQ},  // at the end: disabled, the inputs reset
    {A, 5, true, false, k0, kQ, kQ},
    {kNext, 5, true, false, k0, kQ, kQ},  // disabled: no click
    {kBack, 4, true, true, kQ, kQ, kQ},
    {kNext, 5, true, true, kQ, kQ, kQ},
    {kNext, 5, true, false, kQ, kQ, kQ},
    {kBack, 4, true, true, kQ, kQ, kQ},
};

// The truth table of the fifth, after the program's truth tables walk: the same clicks A, B,
// B, A, B, A for (0,0), (0,1), (1,1), (1,0).
inline constexpr Row kTruthTablesAfterFour[] = {
    {kNext, 5, true, true, kQ, kQ, kQ},
    {A, 5, true, true, k0, kQ, kQ},
    {B, 5, true, true, k0, k0, k0},
    {B, 5, true, true, k0, k1, k1},
    {A, 5, true, true, k1, k1, k0},
    {B, 5, true, true, k1, k0, k1},
    {A, 5, true, true, k0, k0, k0},
};

}  // namespace page_cases
