// The circuits as the art draws them: on every row of its table each circuit's drawing keeps
// its texts inside the canvas and clear of each other and of the boxes (a box's sign inside
// its own box), draws one box per element with that element's sign, and labels each input
// with the value given; the words for a screen reader tell the same wiring and values.

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/art/circuit_drawing.h"
#include "logic/circuit_text.h"

namespace {

using circuits::Circuit;

bool Overlap(const art::CircuitPart& a, const art::CircuitPart& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string Number(const std::string& name) { return name.substr(name.find(' ') + 1); }

std::vector<art::CircuitPart> Draw(const Circuit& c, const std::array<int, 3>* inputs) {
  const art::CircuitSize size = art::MeasureCircuit(c);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(size.widthPx),
                                                  static_cast<int>(size.heightPx));
  cairo_t* cr = cairo_create(s);
  auto parts = art::DrawCircuit(cr, c, art::kPaperInk, inputs);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return parts;
}

TEST(CircuitDrawing, EveryRowDrawsItsValuesClearOfEachOther) {
  const char* signs[] = {"1", "&", "1", "&", "1", "=1", "="};  // in the order of circuits::Gate
  for (const Circuit& c : circuits::kCircuitCatalogue) {
    const art::CircuitSize size = art::MeasureCircuit(c);
    for (int row = 0; row < circuits::RowCount(c); ++row) {
      SCOPED_TRACE(std::string(c.id) + " row " + std::to_string(row));
      const auto inputs = circuits::RowInputs(c, row);
      const auto parts = Draw(c, &inputs);
      int boxes = 0;
      std::vector<std::string> labels;
      for (const art::CircuitPart& p : parts) {
        EXPECT_GE(p.left, 0) << p.name;
        EXPECT_GE(p.top, 0) << p.name;
        EXPECT_LE(p.right, size.widthPx) << p.name;
        EXPECT_LE(p.bottom, size.heightPx) << p.name;
        if (p.name.rfind("box ", 0) == 0) ++boxes;
        if (p.name.rfind("qualifier ", 0) == 0) {
          const int element = std::stoi(Number(p.name)) - 1;
          EXPECT_EQ(p.text, signs[static_cast<int>(c.elements[element].gate)]) << p.name;
        }
        if (p.name[0] == 'X') labels.push_back(p.text);
        if (p.name.rfind("value ", 0) == 0) labels.back() += " " + p.text;
      }
      EXPECT_EQ(boxes, c.elementCount);
      ASSERT_EQ(static_cast<int>(labels.size()), c.inputCount);
      for (int x = 0; x < c.inputCount; ++x) {
        EXPECT_EQ(labels[x], "X" + std::to_string(x + 1) + " = " + std::to_string(inputs[x]));
      }
      for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
          const bool ownSign = parts[i].name.rfind("box ", 0) == 0 &&
                               parts[j].name == "qualifier " + Number(parts[i].name);
          if (!ownSign) EXPECT_FALSE(Overlap(parts[i], parts[j])) << parts[i].name << " / " << parts[j].name;
        }
      }
    }
  }
}

// Without values the inputs are letters only; with places for the values, each place lies
// right of its own letter and on its height.
TEST(CircuitDrawing, LettersAloneOrWithPlacesForTheValues) {
  const Circuit& c = circuits::kCircuitCatalogue[0];
  std::vector<std::string> labels;
  for (const art::CircuitPart& p : Draw(c, nullptr)) {
    if (p.name[0] == 'X') labels.push_back(p.text);
    EXPECT_NE(p.name.rfind("slot", 0), 0u);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"X1", "X2"}));

  const art::CircuitSize size = art::MeasureCircuit(c);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(size.widthPx),
                                                  static_cast<int>(size.heightPx));
  cairo_t* cr = cairo_create(s);
  const auto parts = art::DrawCircuit(cr, c, art::kPaperInk, nullptr, art::InputLabels::kSlots);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  int slots = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].name.rfind("slot ", 0) != 0) continue;
    ++slots;
    const art::CircuitPart& label = parts[i - 1];
    EXPECT_EQ(label.text, "X" + Number(parts[i].name));
    EXPECT_GT(parts[i].left, label.right);
    EXPECT_LT(parts[i].top, label.bottom);
    EXPECT_GT(parts[i].bottom, label.top);
  }
  EXPECT_EQ(slots, c.inputCount);
}

// The words name every element in its order by the trainer's names and what feeds it.
TEST(CircuitDrawing, TheWordsTellTheWiringAndTheValues) {
  const Circuit* c = circuits::FindCircuit("nand-or");
  ASSERT_NE(c, nullptr);
  const std::array<int, 3> inputs{1, 0, 1};
  EXPECT_EQ(circuits::Description(*c, &inputs),
            "Схема из двух элементов. Элемент 1, И-НЕ: входы X1 и X2. Элемент 2, ИЛИ: входы "
            "выход элемента 1 и X3; его выход — Y. На входах: X1 = 1, X2 = 0, X3 = 1.");
  for (const Circuit& each : circuits::kCircuitCatalogue) {
    const std::string words = circuits::Description(each);
    std::size_t at = 0;
    for (int i = 0; i < each.elementCount; ++i) {
      const std::string named = "Элемент " + std::to_string(i + 1) + ", " +
                                std::string(circuits::GateName(each.elements[i].gate)) + ":";
      at = words.find(named, at);
      EXPECT_NE(at, std::string::npos) << each.id << ": " << named;
    }
  }
}

}  // namespace
