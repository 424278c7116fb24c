// Prints the behaviour table (tests/behaviour_cases.h, on the page's range: page_cases.h) and
// the table of «Проверь себя»
// (quiz_cases.h) as JSON for the web edition's tests:
// {"elementLabels": [...], "walks": [{"name", "rows": [{"click", "element", "backEnabled",
// "nextEnabled", "inputA", "inputB", "output"}]}], "quiz": {"masteryScore", "elements": {name:
// outputs}, "circuits": {id: outputs}, "rounds": [{"name", "seed", "answers", "taskCount",
// "right", "score", "status"}]}}; "click" is "", "inputA", "inputB", "back" or "next".

#include <cstdio>

#include <initializer_list>
#include <iterator>

#include "tests/behaviour_cases.h"
#include "web/tests/page_cases.h"
#include "web/tests/quiz_cases.h"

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

struct Rows {
  const behaviour_cases::Row* rows;
  std::size_t count;
};

void PrintWalk(const char* name, std::initializer_list<Rows> parts, bool comma) {
  std::printf("%s\n  {\"name\": \"%s\", \"rows\": [", comma ? "," : "", name);
  bool first = true;
  for (const Rows& part : parts) {
    for (std::size_t r = 0; r < part.count; ++r) {
      const behaviour_cases::Row& row = part.rows[r];
      std::printf("%s\n    {\"click\": \"%s\", \"element\": %d, \"backEnabled\": %s, \"nextEnabled\": %s, "
                  "\"inputA\": \"%s\", \"inputB\": \"%s\", \"output\": \"%s\"}",
                  first ? "" : ",", ClickName(row.click), row.element, row.backEnabled ? "true" : "false",
                  row.nextEnabled ? "true" : "false", row.inputA, row.inputB, row.output);
      first = false;
    }
  }
  std::printf("]}");
}

}  // namespace

int main() {
  using namespace behaviour_cases;
  std::printf("{\"elementLabels\": [");
  for (std::size_t i = 0; i < kElementLabels.size(); ++i) {
    std::printf("%s\"%s\"", i ? ", " : "", kElementLabels[i]);
  }
  for (const char* label : page_cases::kPageOnlyLabels) std::printf(", \"%s\"", label);
  // The program's walks on the page's range: its navigation walk is the page's own, its truth
  // tables walk goes on to the page's fifth element.
  std::printf("],\n \"walks\": [");
  PrintWalk("InputCycles", {{kInputCycles, std::size(kInputCycles)}}, false);
  PrintWalk("Navigation", {{page_cases::kNavigation, std::size(page_cases::kNavigation)}}, true);
  PrintWalk("TruthTables", {{kTruthTables, std::size(kTruthTables)},
                            {page_cases::kTruthTablesAfterFour, std::size(page_cases::kTruthTablesAfterFour)}},
            true);
  std::printf("\n],\n \"quiz\": {\"masteryScore\": %d,\n  \"elements\": {", quiz_cases::kMasteryScore);
  for (std::size_t i = 0; i < quiz_cases::kElementTruth.size(); ++i) {
    std::printf("%s\"%s\": \"%s\"", i ? ", " : "", quiz_cases::kElementTruth[i].name, quiz_cases::kElementTruth[i].outputs);
  }
  std::printf("},\n  \"circuits\": {");
  for (std::size_t i = 0; i < quiz_cases::kCircuitTruth.size(); ++i) {
    std::printf("%s\"%s\": \"%s\"", i ? ", " : "", quiz_cases::kCircuitTruth[i].name, quiz_cases::kCircuitTruth[i].outputs);
  }
  std::printf("},\n  \"rounds\": [");
  for (std::size_t i = 0; i < quiz_cases::kRounds.size(); ++i) {
    const quiz_cases::RoundCase& r = quiz_cases::kRounds[i];
    std::printf("%s\n   {\"name\": \"%s\", \"seed\": %u, \"answers\": \"%s\", \"taskCount\": %d, \"right\": %d, "
                "\"score\": %d, \"status\": \"%s\"}",
                i ? "," : "", r.name, r.seed, r.answers, r.taskCount, r.right, r.score, r.status);
  }
  std::printf("]}}\n");
  return 0;
}
