// Prints the behaviour table (behaviour_cases.h) as JSON for the web edition's tests:
// {"elementLabels": [...], "walks": [{"name", "rows": [{"click", "element", "backEnabled",
// "nextEnabled", "inputA", "inputB", "output"}]}]}; "click" is "", "inputA", "inputB", "back"
// or "next".

#include <cstdio>

#include "web/tests/behaviour_cases.h"

namespace {

const char* ClickName(behaviour_cases::Click click) {
  switch (click) {
    case behaviour_cases::Click::kInputA: return "inputA";
    case behaviour_cases::Click::kInputB: return "inputB";
    case behaviour_cases::Click::kBack: return "back";
    case behaviour_cases::Click::kNext: return "next";
    case behaviour_cases::Click::kNone: break;
  }
  return "";
}

}  // namespace

int main() {
  using namespace behaviour_cases;
  std::printf("{\"elementLabels\": [");
  for (std::size_t i = 0; i < kElementLabels.size(); ++i) {
    std::printf("%s\"%s\"", i ? ", " : "", kElementLabels[i]);
  }
  std::printf("],\n \"walks\": [");
  for (std::size_t w = 0; w < kWalks.size(); ++w) {
    std::printf("%s\n  {\"name\": \"%s\", \"rows\": [", w ? "," : "", kWalks[w].name);
    for (int r = 0; r < kWalks[w].rowCount; ++r) {
      const Row& row = kWalks[w].rows[r];
      std::printf("%s\n    {\"click\": \"%s\", \"element\": %d, \"backEnabled\": %s, \"nextEnabled\": %s, "
                  "\"inputA\": \"%s\", \"inputB\": \"%s\", \"output\": \"%s\"}",
                  r ? "," : "", ClickName(row.click), row.element, row.backEnabled ? "true" : "false",
                  row.nextEnabled ? "true" : "false", row.inputA, row.inputB, row.output);
    }
    std::printf("]}");
  }
  std::printf("\n]}\n");
  return 0;
}
