#pragma once
// «Проверь себя» as a table, written once for the web edition's module (module_test.mjs, under
// node), its page (browser_test.mjs, in Chromium) and its SCORM package (scorm_test.mjs), which
// read it as JSON printed by print_cases.cpp. The truth of every element and circuit a round
// asks is written here by hand, apart from the catalogues, so that a test tells the right
// answer without asking the module; each round is a string of answers, one per task in the
// order asked, and what the round must score.

#include <array>

namespace quiz_cases {

// Y for the inputs in the usual order, X1 the highest bit: "0111" is Y on 00, 01, 10, 11.
struct Truth {
  const char* name;  // the element's name as the trainer shows it, or the circuit's id
  const char* outputs;
};

inline constexpr auto kElementTruth = std::to_array<Truth>({
    {"ИЛИ", "0111"},
    {"И", "0001"},
    {"ИЛИ-НЕ", "1000"},
    {"И-НЕ", "1110"},
    {"Исключающее ИЛИ", "0110"},
});

inline constexpr auto kCircuitTruth = std::to_array<Truth>({
    {"not-or", "1101"},          // ¬X1 ∨ X2
    {"and-not", "0010"},         // X1 ∧ ¬X2
    {"not-not-and", "1000"},     // ¬X1 ∧ ¬X2
    {"not-not-or", "1110"},      // ¬X1 ∨ ¬X2
    {"or-nand-and", "0110"},     // (X1 ∨ X2) ∧ ¬(X1 ∧ X2)
    {"or-and", "00010101"},      // (X1 ∨ X2) ∧ X3
    {"and-or", "01010111"},      // X1 ∧ X2 ∨ X3
    {"nand-or", "11111101"},     // ¬(X1 ∧ X2) ∨ X3
    {"nor-and", "01000000"},     // ¬(X1 ∨ X2) ∧ X3
    {"and-nor", "11100000"},     // ¬(X1 ∨ X2 ∧ X3)
    {"or-not-and", "00101010"},  // (X1 ∨ X2) ∧ ¬X3
    {"and-not-or", "10101011"},  // X1 ∧ X2 ∨ ¬X3
});

// One letter per task: R the right answer, W a wrong one; r the right answer and then a wrong
// one, w a wrong answer and then the right one (the second must not count).
struct RoundCase {
  const char* name;
  unsigned seed;  // the round: the module's, and the page's where a test seeds it (chromium.mjs)
  const char* answers;
  int taskCount;
  int right;
  int score;           // 0 to 100
  const char* status;  // against the mastery score below
};

inline constexpr int kMasteryScore = 80;

inline constexpr std::array<RoundCase, 4> kRounds{{
    {"AllWrong", 0x1u, "WWWWWWWWWWWWWWWWWWWWWW", 22, 0, 0, "failed"},
    {"AllRight", 0x2au, "RRRRRRRRRRRRRRRRRRRRRR", 22, 22, 100, "passed"},
    {"BelowMastery", 0xdeadbeefu, "RRRRWRRRRwRRRWRRRrWRRW", 22, 17, 77, "failed"},
    {"AtMastery", 0x7fffffffu, "WRRRRrRRRRWRRRRwRRRRRW", 22, 18, 82, "passed"},
}};

}  // namespace quiz_cases
