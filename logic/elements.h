#pragma once
// The elements of the web page and the documents, each described by its function: its truth
// table, its symbols' marks, its Russian names and its formula. One row adds an element to
// the page's trainer, its pictures, the handout and the circuits that use it. The program
// keeps its own four (trainer/element_catalogue.h); the first rows here are those four in
// the program's order, and a test holds them equal to the program's rules. Header only, no
// Windows header: the art generator and the web edition's modules include it. UTF-8.

#include <array>
#include <string_view>

namespace logic {

// The shape of the foreign symbol (ANSI/IEEE 91): a shield for OR, a D for AND, the shield
// with a second curved back for the exclusive OR.
enum class ForeignShape { kOr, kAnd, kXor };

struct Element {
  std::string_view key;    // stable: task ids and saved progress name an element by it
  std::string_view name;   // as the trainer's label names it: «ИЛИ»
  std::string_view truth;  // Y on the inputs 00, 01, 10, 11 (X1 first)
  int grade;               // 8: the grade-8 core; 10: taught with the exam's notations
  std::string_view qualifier;  // the sign in the box of ГОСТ 2.743-91
  ForeignShape shape;
  bool inverted;                // the inversion circle at the output
  std::string_view person;      // the element's own name in the textbooks: «(дизъюнктор)»
  std::string_view operation;   // the operation it performs, as a sentence
  std::string_view ruleInWords;
  // The formula: the sign between X1 and X2 in the pictures (the bar over it for an inverted
  // element), the sign in the documents' notation (¬ ∧ ∨), the other signs a teacher
  // accepts, and an inverted element's own sign.
  std::string_view sign;
  std::string_view textSign;
  std::array<std::string_view, 2> otherSigns;
  std::string_view ownSign;
};

inline constexpr auto kElements = std::to_array<Element>({
    {"or", "ИЛИ", "0111", 8, "1", ForeignShape::kOr, false, "(дизъюнктор)",
     "Дизъюнкция (логическое сложение).", "Y = 1, если хотя бы на одном входе 1", "∨", "∨", {"+", ""},
     ""},
    {"and", "И", "0001", 8, "&", ForeignShape::kAnd, false, "(конъюнктор)",
     "Конъюнкция (логическое умножение).", "Y = 1, только если на обоих входах 1", "·",
     "∧", {"·", "&"}, ""},
    {"nor", "ИЛИ-НЕ", "1000", 8, "1", ForeignShape::kOr, true, "(стрелка Пирса)",
     "Инверсия дизъюнкции, ИЛИ-НЕ (стрелка Пирса).", "Y = 1, только если на обоих входах 0", "∨",
     "∨", {"+", ""}, "↓"},
    {"nand", "И-НЕ", "1110", 8, "&", ForeignShape::kAnd, true, "(штрих Шеффера)",
     "Инверсия конъюнкции, И-НЕ (штрих Шеффера).", "Y = 0, только если на обоих входах 1", "·",
     "∧", {"·", "&"}, "|"},
    {"xor", "Исключающее ИЛИ", "0110", 10, "=1", ForeignShape::kXor, false,
     "(неравнозначность)", "Исключающее ИЛИ (строгая дизъюнкция, сложение по модулю 2).",
     "Y = 1, только если входы различны", "⊕", "⊕", {"", ""}, ""},
});

inline constexpr int kElementCount = static_cast<int>(kElements.size());

// The rows of a lower grade come first, so that the first rows are the grade-8 core.
inline constexpr bool GradesInOrder() {
  for (int i = 1; i < kElementCount; ++i) {
    if (kElements[i].grade < kElements[i - 1].grade) return false;
  }
  return true;
}
static_assert(GradesInOrder());

// The output for two inputs, each 0 or 1.
inline constexpr int Output(const Element& e, int x1, int x2) {
  return e.truth[static_cast<std::size_t>(x1 * 2 + x2)] == '1' ? 1 : 0;
}

inline constexpr const Element* FindElement(std::string_view key) {
  for (const Element& e : kElements) {
    if (e.key == key) return &e;
  }
  return nullptr;
}

// The element with the same symbol and the other inversion (OR and NOR, AND and NAND); the
// element itself when the table holds none.
inline constexpr const Element& Partner(const Element& e) {
  for (const Element& other : kElements) {
    if (other.qualifier == e.qualifier && other.shape == e.shape && other.inverted != e.inverted) {
      return other;
    }
  }
  return e;
}

// The count of the elements of a grade and below, the first rows of the table.
inline constexpr int CountUpToGrade(int grade) {
  int n = 0;
  for (const Element& e : kElements) n += e.grade <= grade;
  return n;
}

}  // namespace logic
