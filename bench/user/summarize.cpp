// Reads the samples of `tools/bench --user` and prints its tables in Markdown, with the same
// arithmetic as the bench of the program itself (bench/stats.h): medians, quartiles and the
// bootstrap interval of the median paired ratio, rounds resampled whole; a goal's verdict
// only where its own A/A lets the run judge it.
//
//   summarize SAMPLES
//
// SAMPLES holds one line a run: "warm|cold ROUND SUBJECT WINDOW_MS PSS_KIB PROCESSES [OWN_KIB]",
// "-" for what was not taken, "_" for a space in SUBJECT.

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/stats.h"

namespace {

// The subjects as bench/user/run names them.
const char kUp[] = "tervix, wine tervix.exe, server up";
const char kUpAgain[] = "tervix, wine tervix.exe, server up, again";
const char kDown[] = "tervix, wine tervix.exe, no server";
const char kDownAgain[] = "tervix, wine tervix.exe, no server, again";
const char kLauncherWarm[] = "tervix, Linux launcher, warm";
const char kLauncherEnded[] = "tervix, Linux launcher, its server ended";
const char kColdDown[] = "wine tervix.exe, no server";
const char kColdDownAgain[] = "wine tervix.exe, no server, again";
const char kNewAccountPrefix[] = "tervix, Linux launcher, new account";
const char* const kPeers[] = {"glogic", "logisim (its splash)", "logisim -nosplash"};

// A goal: the subject at most `goal` times the reference, judged with the reference's A/A
// (the reference again, in a second prefix, against the reference).
struct Goal {
  const char* subject;
  const char* reference;
  const char* again;
  double goal;
};

const Goal kWarmGoals[] = {
    {kLauncherWarm, kUp, kUpAgain, 1.1},
    {kLauncherEnded, kDown, kDownAgain, 1.1},
};
const double kNewAccountGoal = 1.5;

struct Subject {
  std::vector<double> windowMs;  // by round
  std::vector<double> pssKib;
  std::vector<double> processes;
  std::vector<double> ownKib;  // the distinct pages its processes hold
};

struct Table {
  std::vector<std::string> order;  // as first seen
  std::map<std::string, Subject> subjects;
  const Subject* Find(const std::string& name) const {
    const auto found = subjects.find(name);
    return found == subjects.end() ? nullptr : &found->second;
  }
};

double Value(const std::string& text) { return text == "-" ? bench::kNoSample : std::stod(text); }

void Put(std::vector<double>& values, std::size_t round, double value) {
  if (values.size() <= round) values.resize(round + 1, bench::kNoSample);
  values[round] = value;
}

std::string Ms(double value) {
  char text[32];
  std::snprintf(text, sizeof text, value >= 1000 ? "%.0f ms" : "%.1f ms", value);
  return value < 0 ? "-" : text;
}

std::string MiB(const std::vector<double>& kib) {
  const bench::Spread spread = bench::Quartiles(kib);
  char text[32] = "-";
  if (spread.count) std::snprintf(text, sizeof text, "%.1f MiB", spread.median / 1024);
  return text;
}

std::string Ratio(const bench::Estimate& ratio) {
  if (ratio.count == 0) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.3f [%.3f-%.3f]", ratio.median, ratio.low, ratio.high);
  return text;
}

// `memory`: whether the PSS holds all the subject's processes. A new account's prefix is made
// under a temporary name, whose processes the count cannot find.
void PrintSubjects(const Table& table, const char* what, bool memory) {
  if (memory) {
    std::printf("| %s | first painted window | quartiles | rounds | PSS after start, all its "
                "processes | its own pages, each once | processes |\n|---|---|---|---|---|---|---|\n",
                what);
  } else {
    std::printf("| %s | first painted window | quartiles | rounds |\n|---|---|---|---|\n", what);
  }
  for (const std::string& name : table.order) {
    const Subject& subject = table.subjects.at(name);
    const bench::Spread window = bench::Quartiles(subject.windowMs);
    char quartiles[64] = "-";
    if (window.count) std::snprintf(quartiles, sizeof quartiles, "%s-%s", Ms(window.lower).c_str(), Ms(window.upper).c_str());
    std::printf("| %s | %s | %s | %zu |", name.c_str(), Ms(window.median).c_str(), quartiles,
                window.count);
    if (memory) {
      std::printf(" %s | %s | %.0f |", MiB(subject.pssKib).c_str(), MiB(subject.ownKib).c_str(),
                  bench::Quartiles(subject.processes).median);
    }
    std::printf("\n");
  }
}

// One goal row: the ratio, the A/A beside it and the verdict the A/A allows.
void PrintGoal(const Table& table, const std::string& subjectName, const Goal& goal) {
  const Subject* subject = table.Find(subjectName);
  const Subject* reference = table.Find(goal.reference);
  const Subject* again = table.Find(goal.again);
  if (!subject || !reference || !again) {
    std::printf("| %s | %s | not measured | | <= %.2f | NOT MEASURED |\n", subjectName.c_str(),
                goal.reference, goal.goal);
    return;
  }
  const bench::Estimate ratio = bench::PairedEstimate(subject->windowMs, reference->windowMs);
  const bench::Estimate identical = bench::PairedEstimate(again->windowMs, reference->windowMs);
  std::printf("| %s | %s | %s | %s | <= %.2f | %s | %zu |\n", subjectName.c_str(), goal.reference,
              Ratio(ratio).c_str(), Ratio(identical).c_str(), goal.goal,
              bench::JudgedVerdict(ratio, goal.goal, identical), ratio.count);
}

void PrintGoalHeader() {
  std::printf("| goal: the first painted window of | against | ratio [95 %% interval] | A/A: the "
              "reference again, in a second prefix | goal | result | rounds |\n"
              "|---|---|---|---|---|---|---|\n");
}

void PrintMemory(const Table& table) {
  const Subject* tervix = table.Find(kUp);
  const Subject* again = table.Find(kUpAgain);
  if (!tervix || !again) return;
  std::printf("\n| memory after start, all the processes of | against | PSS: ratio [95 %% "
              "interval] | own pages, each once: ratio [95 %% interval] | rounds |\n"
              "|---|---|---|---|---|\n");
  const auto row = [](const char* name, const Subject& subject, const char* otherName,
                      const Subject& other) {
    const bench::Estimate pss = bench::PairedEstimate(subject.pssKib, other.pssKib);
    const bench::Estimate own = bench::PairedEstimate(subject.ownKib, other.ownKib);
    std::printf("| %s | %s | %s | %s | %zu |\n", name, otherName, Ratio(pss).c_str(),
                Ratio(own).c_str(), pss.count);
  };
  row((std::string("- A/A: ") + kUpAgain).c_str(), *again, kUp, *tervix);
  for (const char* peer : kPeers) {
    if (const Subject* other = table.Find(peer)) row(kUp, *tervix, peer, *other);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: summarize SAMPLES\n");
    return 2;
  }
  std::ifstream input(argv[1]);
  if (!input) {
    std::fprintf(stderr, "summarize: cannot read %s\n", argv[1]);
    return 2;
  }
  std::map<std::string, Table> tables;
  std::string line;
  while (std::getline(input, line)) {
    std::istringstream fields(line);
    std::string kind, name, window, pss, processes, own = "-";
    std::size_t round = 0;
    if (!(fields >> kind >> round >> name >> window >> pss >> processes)) {
      std::fprintf(stderr, "summarize: bad line in %s: %s\n", argv[1], line.c_str());
      return 2;
    }
    for (char& c : name) c = c == '_' ? ' ' : c;
    Table& table = tables[kind];
    if (!table.subjects.count(name)) table.order.push_back(name);
    Subject& subject = table.subjects[name];
    Put(subject.windowMs, round, Value(window));
    Put(subject.pssKib, round, Value(pss));
    Put(subject.processes, round, Value(processes));
    fields >> own;
    Put(subject.ownKib, round, Value(own));
  }
  // The rows in the order the samples name them first, which the shuffled rounds change:
  // sorted by name instead, so that every run prints the same table.
  for (auto& [kind, table] : tables) {
    table.order.clear();
    for (const auto& [name, subject] : table.subjects) table.order.push_back(name);
  }
  if (tables.count("warm")) {
    const Table& warm = tables.at("warm");
    PrintSubjects(warm, "program, started by", true);
    std::printf("\n");
    PrintGoalHeader();
    for (const Goal& goal : kWarmGoals) PrintGoal(warm, goal.subject, goal);
    PrintMemory(warm);
  }
  if (tables.count("cold")) {
    const Table& cold = tables.at("cold");
    std::printf("\n");
    PrintSubjects(cold, "first start of a new account, and the same cold start", false);
    std::printf("\n");
    PrintGoalHeader();
    bool found = false;
    for (const std::string& name : cold.order) {
      if (name.rfind(kNewAccountPrefix, 0) != 0) continue;
      found = true;
      PrintGoal(cold, name, Goal{nullptr, kColdDown, kColdDownAgain, kNewAccountGoal});
    }
    if (!found) PrintGoal(cold, kNewAccountPrefix, Goal{nullptr, kColdDown, kColdDownAgain, kNewAccountGoal});
  }
  std::printf("\nratios: the median of the ratios paired within a round, 95 %% interval from %d "
              "bootstrap resamples of the rounds; a goal's verdict only where its A/A interval "
              "holds 1 and reaches from 1 less far than the goal (else: too few rounds to judge).\n",
              bench::kResamples);
  return 0;
}
