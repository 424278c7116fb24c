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

}  // namespace art
