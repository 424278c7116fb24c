#pragma once
// The trainer's behaviour as a table of walks, written once for every build that shows it: the
// Windows program, 32-bit and 64-bit (tests/e2e/navigation_test.cpp, through its window under
// Wine), the web edition's module (web/tests/module_test.mjs, under node) and its page
// (web/tests/browser_test.mjs, in Chromium); the last two read it as JSON printed by
// web/tests/print_cases.cpp. Each walk starts from a fresh start-up, and each row is one click
// and what the window shows after it. No Windows header: the printer is a host program.

#include <array>

namespace behaviour_cases {

enum class Click { kNone, kInputA, kInputB, kBack, kNext };

struct Row {
  Click click;  // kNone: the window as it starts
  int element;
  bool backEnabled;
  bool nextEnabled;
  const char* inputA;
  const char* inputB;
  const char* output;
};

struct Walk {
  const char* name;
  const Row* rows;
  int rowCount;
};

// The element's label for its number, as the name label shows it.
inline constexpr std::array<const char*, 4> kElementLabels{" Элемент ИЛИ", " Элемент И",
                                                           " Элемент ИЛИ-НЕ", " Элемент И-НЕ"};

inline constexpr char kQ[] = " ?";
inline constexpr char k0[] = " 0";
inline constexpr char k1[] = " 1";
inline constexpr Click A = Click::kInputA;
inline constexpr Click B = Click::kInputB;
inline constexpr Click kBack = Click::kBack;
inline constexpr Click kNext = Click::kNext;

// Each input's cycle ? -> 0 -> 1 -> 0, the output only once both are entered.
inline constexpr Row kInputCycles[] = {
    {Click::kNone, 1, true, true, "?", "?", kQ},
    {A, 1, true, true, k0, "?", kQ},
    {A, 1, true, true, k1, "?", kQ},
    {A, 1, true, true, k0, "?", kQ},
    {B, 1, true, true, k0, k0, k0},
    {B, 1, true, true, k0, k1, k1},
    {B, 1, true, true, k0, k0, k0},
    {A, 1, true, true, k1, k0, k1},
};

// The navigation buttons are disabled only by a click at their end of the range, every click
// on one enables the other, and every step, at an end too, starts again from " ?": inputs
// entered before a click at an end are reset, not kept.
inline constexpr Row kNavigation[] = {
    {Click::kNone, 1, true, true, "?", "?", kQ},
    {kBack, 1, false, true, kQ, kQ, kQ},  // at the start: disabled, element 1 kept
    {A, 1, false, true, k0, kQ, kQ},
    {B, 1, false, true, k0, k0, k0},
    {A, 1, false, true, k1, k0, k1},
    {A, 1, false, true, k0, k0, k0},  // the inputs work on while a button is disabled
    {kNext, 2, true, true, kQ, kQ, kQ},  // back enabled again, the inputs reset
    {A, 2, true, true, k0, kQ, kQ},
    {kBack, 1, true, true, kQ, kQ, kQ},  // reaching element 1 disables nothing
    {kBack, 1, false, true, kQ, kQ, kQ},  // the next click on it does
    {A, 1, false, true, k0, kQ, kQ},
    {kBack, 1, false, true, k0, kQ, kQ},  // a disabled button takes no clicks: nothing reset
    {kNext, 2, true, true, kQ, kQ, kQ},
    {kNext, 3, true, true, kQ, kQ, kQ},
    {kNext, 4, true, true, kQ, kQ, kQ},  // element 4 reached, next still enabled
    {A, 4, true, true, k0, kQ, kQ},
    {A, 4, true, true, k1, kQ, kQ},
    {B, 4, true, true, k1, k0, k1},
    {B, 4, true, true, k1, k1, k0},
    {kNext, 4, true, false, kQ, kQ, kQ},  // at the end: disabled, element 4 kept, inputs reset
    {B, 4, true, false, kQ, k0, kQ},  // kept, X1 would still read 1
    {A, 4, true, false, k0, k0, k1},
    {kNext, 4, true, false, k0, k0, k1},  // disabled: no click
    {kBack, 3, true, true, kQ, kQ, kQ},  // next enabled again
    {kNext, 4, true, true, kQ, kQ, kQ},
    {kNext, 4, true, false, kQ, kQ, kQ},  // and disabled again by the next click at the end
    {kBack, 3, true, true, kQ, kQ, kQ},
    {kBack, 2, true, true, kQ, kQ, kQ},
    {kBack, 1, true, true, kQ, kQ, kQ},
    {A, 1, true, true, k0, kQ, kQ},
    {B, 1, true, true, k0, k0, k0},
    {kBack, 1, false, true, kQ, kQ, kQ},  // at the start: the entered inputs reset too
    {A, 1, false, true, k0, kQ, kQ},  // kept, X1 would read 1 and the output 1
    {kNext, 2, true, true, kQ, kQ, kQ},
};

// Every element's output for the four combinations (0,0), (0,1), (1,1), (1,0), entered by the
// clicks A, B, B, A, B, A after a step to the element (to element 1: a click on «<<Назад» at
// the start of the range).
#define TERVIX_TRUTH_WALK(element, back, y00, y01, y11, y10) \
  {A, element, back, true, k0, kQ, kQ}, {B, element, back, true, k0, k0, y00},     \
      {B, element, back, true, k0, k1, y01}, {A, element, back, true, k1, k1, y11}, \
      {B, element, back, true, k1, k0, y10}, {A, element, back, true, k0, k0, y00}
inline constexpr Row kTruthTables[] = {
    {Click::kNone, 1, true, true, "?", "?", kQ},
    {kBack, 1, false, true, kQ, kQ, kQ},
    TERVIX_TRUTH_WALK(1, false, k0, k1, k1, k1),  // ИЛИ
    {kNext, 2, true, true, kQ, kQ, kQ},
    TERVIX_TRUTH_WALK(2, true, k0, k0, k1, k0),  // И
    {kNext, 3, true, true, kQ, kQ, kQ},
    TERVIX_TRUTH_WALK(3, true, k1, k0, k0, k0),  // ИЛИ-НЕ
    {kNext, 4, true, true, kQ, kQ, kQ},
    TERVIX_TRUTH_WALK(4, true, k1, k1, k0, k1),  // И-НЕ
};
#undef TERVIX_TRUTH_WALK

template <std::size_t N>
constexpr Walk MakeWalk(const char* name, const Row (&rows)[N]) {
  return {name, rows, static_cast<int>(N)};
}

inline constexpr std::array<Walk, 3> kWalks{{
    MakeWalk("InputCycles", kInputCycles),
    MakeWalk("Navigation", kNavigation),
    MakeWalk("TruthTables", kTruthTables),
}};

}  // namespace behaviour_cases
