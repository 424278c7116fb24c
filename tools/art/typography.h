#pragma once
// Russian typography for the printed pages: a line may not end in a one-letter word or a
// two-letter preposition or conjunction («на», «не», «но»...), start with a dash or split a
// formula. The paragraphs break only at plain spaces, so the rules
// are kept by non-breaking spaces; element names such as «ИЛИ-НЕ» never break, since the
// paragraphs do not break at hyphens.

#include <string>

namespace art {

inline constexpr char kNoBreakSpace[] = "\u00A0";

// The text with a non-breaking space after every one-letter word and two-letter preposition,
// conjunction or particle, before every dash, and around the signs of a formula
// (=, ∨, ∧, ·, &, +, ↓, |, →, ≡, ⊕ and the comparisons <, >, ≤, ≥).
std::string Typeset(const std::string& text);

}  // namespace art
