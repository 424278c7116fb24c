// The typography of the printed pages: which spaces become non-breaking, so that a line
// never ends in a one-letter word, never starts with a dash and never splits a formula.

#include <gtest/gtest.h>

#include <string>

#include "tools/art/typography.h"

namespace {

// "~" stands for a non-breaking space in the expected texts.
std::string Tilde(std::string text) {
  for (std::size_t at; (at = text.find('~')) != std::string::npos;) {
    text.replace(at, 1, art::kNoBreakSpace);
  }
  return text;
}

struct Case {
  const char* text;
  const char* typeset;
};

constexpr Case kCases[] = {
    {"слово и слово", "слово и~слово"},                       // a one-letter conjunction
    {"в таблице", "в~таблице"},                               // at the start
    {"(и не только)", "(и~не~только)"},                      // after an opening bracket
    {"«в кавычках»", "«в~кавычках»"},                         // after an opening quote
    {"ИЛИ-НЕ — это ИЛИ", "ИЛИ-НЕ~— это ИЛИ"},                 // the dash stays on the line before
    {"Y = X1 ∨ X2", "Y~=~X1~∨~X2"},                           // a formula stays whole
    {"Y = ¬(X1 · X2) и всё", "Y~=~¬(X1~·~X2) и~всё"},
    {"X1 ↓ X2, X1 | X2", "X1~↓~X2, X1~|~X2"},
    {"X1 = 0, а X2 = 1", "X1~=~0, а~X2~=~1"},
    {"на два входа", "на~два входа"},                        // a two-letter preposition
    {"Не на выходе, но до входа", "Не~на~выходе, но~до~входа"},
    {"их два, мы тоже", "их два, мы тоже"},                   // other two-letter words break
    {"X1 ∧ X2", "X1~∧~X2"},
    {"Y = X1 & X2 + X3", "Y~=~X1~&~X2~+~X3"},                 // the other notations too
    {"ИЛИ с НЕ", "ИЛИ с~НЕ"},
    {"(¬x ∨ z) ≡ ¬y → w", "(¬x~∨~z)~≡~¬y~→~w"},               // the exam's signs
    {"НЕ (x < 7) И (x ≥ 3)", "НЕ~(x~<~7) И~(x~≥~3)"},        // a statement's НЕ and comparisons
    {"одно", "одно"},
};

TEST(Typography, GluesOneLetterWordsDashesAndFormulas) {
  for (const Case& c : kCases) {
    EXPECT_EQ(art::Typeset(c.text), Tilde(c.typeset)) << c.text;
  }
}

}  // namespace
