// The elements' table of the page and the documents (logic/elements.h) against the program's
// own catalogue: its first rows are the program's four, with the program's names and the
// outputs of the program's rules; and each row's symbol shows the function of its truth
// table, so a picture or a worksheet cannot draw one element's symbol over another's table.

#include <gtest/gtest.h>

#include "logic/elements.h"
#include "trainer/element_catalogue.h"

namespace {

TEST(ElementCatalogue, TheTablesFirstRowsAreTheProgramsFourByNameAndRule) {
  ASSERT_GE(logic::kElements.size(), kElementCatalogue.size());
  for (std::size_t i = 0; i < kElementCatalogue.size(); ++i) {
    const ElementRow& program = kElementCatalogue[i];
    const logic::Element& shared = logic::kElements[i];
    SCOPED_TRACE(std::string(program.gateName));
    EXPECT_EQ(shared.name, program.gateName);
    EXPECT_EQ(shared.ruleInWords, program.ruleInWords);
    EXPECT_EQ(shared.inverted, program.inverted);
    EXPECT_EQ(shared.qualifier, program.family == ElementFamily::kAnd ? "&" : "1");
    for (int pair = 0; pair < 4; ++pair) {
      EXPECT_EQ(logic::Output(shared, pair >> 1, pair & 1),
                ElementOutput(program, pair >> 1, pair & 1))
          << "inputs " << (pair >> 1) << (pair & 1);
    }
  }
}

// The box's sign of ГОСТ 2.743-91 counts the inputs at 1 that the plain function needs:
// "&" all, "1" at least one, "=1" exactly one.
TEST(ElementCatalogue, EachSymbolShowsTheFunctionOfItsTruthTable) {
  for (const logic::Element& e : logic::kElements) {
    SCOPED_TRACE(std::string(e.name));
    ASSERT_EQ(e.truth.size(), 4u);
    EXPECT_EQ(e.truth.find_first_not_of("01"), std::string_view::npos);
    for (int pair = 0; pair < 4; ++pair) {
      const int ones = (pair >> 1) + (pair & 1);
      const int plain = e.qualifier == "&" ? ones == 2 : e.qualifier == "1" ? ones >= 1 : ones == 1;
      EXPECT_EQ(logic::Output(e, pair >> 1, pair & 1), e.inverted ? 1 - plain : plain)
          << "inputs " << (pair >> 1) << (pair & 1);
    }
    const logic::ForeignShape shape = e.qualifier == "&"   ? logic::ForeignShape::kAnd
                                      : e.qualifier == "1" ? logic::ForeignShape::kOr
                                                           : logic::ForeignShape::kXor;
    EXPECT_EQ(e.shape, shape);
    // An element's own sign (the Pierce arrow, the Sheffer stroke) belongs to an inverted one.
    EXPECT_TRUE(e.ownSign.empty() || e.inverted);
    EXPECT_NE(logic::FindElement(e.key), nullptr);
  }
}

}  // namespace
