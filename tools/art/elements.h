#pragma once
// The elements as the art reads them: the program's own catalogue; a picture file's number
// is the trainer's element number.

#include "trainer/element_catalogue.h"

namespace art {

inline int ElementNumber(const ElementRow& e) {
  return static_cast<int>(&e - kElementCatalogue.data()) + kFirstElement;
}

inline const ElementRow& Element(int number) { return kElementCatalogue[number - kFirstElement]; }

inline bool IsAnd(const ElementRow& e) { return e.family == ElementFamily::kAnd; }

// The element of the same family with the other inversion: OR and NOR, AND and NAND.
inline const ElementRow& Partner(const ElementRow& e) {
  for (const ElementRow& other : kElementCatalogue) {
    if (other.family == e.family && other.inverted != e.inverted) return other;
  }
  return e;
}

// The inverter, NOT, is no element of the trainer; the paper materials teach it from the
// catalogue's own rules: a NOR whose two inputs are joined answers NOT of the one signal.
inline const ElementRow& JoinedForInverter() {
  for (const ElementRow& e : kElementCatalogue) {
    if (e.family == ElementFamily::kOr && e.inverted) return e;
  }
  return kElementCatalogue[0];
}
inline int InverterOutput(int x) { return ElementOutput(JoinedForInverter(), x, x); }

}  // namespace art
