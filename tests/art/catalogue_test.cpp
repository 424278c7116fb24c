// The element catalogue as the art generator reads it: what each element's symbol shows
// agrees with the rule the program evaluates it by, so a picture or a worksheet cannot
// draw one element's symbol over another's table.

#include <gtest/gtest.h>

#include "trainer/element_catalogue.h"

namespace {

TEST(ElementCatalogue, EachSymbolShowsTheFamilyAndInversionOfItsRule) {
  for (const ElementRow& element : kElementCatalogue) {
    SCOPED_TRACE(std::string(element.gateName));
    // An inverted element answers 1 where both inputs are 0; its plain partner answers 0.
    EXPECT_EQ(ElementOutput(element, 0, 0) == 1, element.inverted);
    // Undo the inversion: AND answers 1 once in four, OR three times.
    int ones = 0;
    for (int pair = 0; pair < 4; ++pair) {
      const int y = ElementOutput(element, pair >> 1, pair & 1);
      ones += element.inverted ? 1 - y : y;
    }
    EXPECT_EQ(ones, element.family == ElementFamily::kAnd ? 1 : 3);
  }
}

}  // namespace
