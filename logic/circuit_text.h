#pragma once
// The words for a circuit of the catalogue (logic/circuit_catalogue.h): each element's name
// as the trainer names its four, and the circuit told in words for a screen reader, the same
// wiring the drawing shows, with the inputs' values when the drawing shows them. Header only,
// no Windows header: the art generator and the web edition's module both read it. UTF-8.

#include <array>
#include <string>
#include <string_view>

#include "logic/circuit_catalogue.h"

namespace circuits {

// The names of the elements' table (the trainer's own for its four); «НЕ» for the inverter;
// the equivalence by the name the textbooks give it.
inline std::string_view GateName(Gate g) {
  if (const logic::Element* row = ElementOf(g)) return row->name;
  return g == Gate::kNot ? "НЕ" : "эквивалентность";
}

namespace detail {

inline std::string SourceWords(const Source& s) {
  if (s.fromElement) return "выход элемента " + std::to_string(s.index + 1);
  return "X" + std::to_string(s.index + 1);
}

inline std::string_view CountWords(int elements) {
  return elements == 2 ? "двух элементов" : "трёх элементов";
}

}  // namespace detail

// "Схема из двух элементов. Элемент 1, НЕ: вход X1. Элемент 2, ИЛИ: входы выход элемента 1 и
// X2; его выход — Y." followed, when `inputs` is given, by "На входах: X1 = 1, X2 = 0."
inline std::string Description(const Circuit& c,
                               const std::array<int, kMaxCircuitInputs>* inputs = nullptr) {
  std::string text = "Схема из " + std::string(detail::CountWords(c.elementCount)) + ".";
  for (int i = 0; i < c.elementCount; ++i) {
    const CircuitElement& e = c.elements[i];
    text += " Элемент " + std::to_string(i + 1) + ", " + std::string(GateName(e.gate)) + ": ";
    if (IsUnary(e.gate)) {
      text += "вход " + detail::SourceWords(e.a);
    } else {
      text += "входы " + detail::SourceWords(e.a) + " и " + detail::SourceWords(e.b);
    }
    text += i + 1 == c.elementCount ? "; его выход — Y." : ".";
  }
  if (inputs) {
    text += " На входах: ";
    for (int x = 0; x < c.inputCount; ++x) {
      text += (x ? ", X" : "X") + std::to_string(x + 1) + " = " + std::to_string((*inputs)[x]);
    }
    text += ".";
  }
  return text;
}

}  // namespace circuits
