// Reads the samples of `tools/bench --user` and prints its tables in Markdown, with the same
// arithmetic as the bench of the program itself (bench/stats.h): medians, quartiles and the
// bootstrap interval of the median paired ratio, rounds resampled whole.
//
//   summarize SAMPLES
//
// SAMPLES holds one line a run: "warm|cold ROUND SUBJECT WINDOW_MS PSS_KIB PROCESSES", "-" for
// what was not taken; subjects print in the order they first appear.

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/stats.h"

namespace {

// The goals of the Linux launcher: a warm start at most this times a start with Wine's server
// up, the first start at most this times a bare wineboot in a fresh prefix.
constexpr double kLauncherGoal = 1.1;

struct Subject {
  std::vector<double> windowMs;  // by round
  std::vector<double> pssKib;
  std::vector<double> processes;
};

struct Table {
  std::vector<std::string> order;
  std::map<std::string, Subject> subjects;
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

std::string Ratio(const bench::Estimate& ratio) {
  if (ratio.count == 0) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.3f [%.3f-%.3f]", ratio.median, ratio.low, ratio.high);
  return text;
}

void PrintWarm(const Table& table, const std::string& reference, const std::string& launcher) {
  std::printf("| program, started by | first painted window | quartiles | rounds | against %s: "
              "ratio [95 %% interval] | PSS after start, all its processes | processes |\n",
              reference.c_str());
  std::printf("|---|---|---|---|---|---|---|\n");
  const Subject& base = table.subjects.at(reference);
  for (const std::string& name : table.order) {
    const Subject& subject = table.subjects.at(name);
    const bench::Spread window = bench::Quartiles(subject.windowMs);
    const bench::Spread pss = bench::Quartiles(subject.pssKib);
    const bench::Spread processes = bench::Quartiles(subject.processes);
    char quartiles[64];
    std::snprintf(quartiles, sizeof quartiles, "%.1f-%.1f", window.lower, window.upper);
    char memory[32];
    std::snprintf(memory, sizeof memory, "%.1f MiB", pss.median / 1024);
    std::printf("| %s | %s | %s | %zu | %s | %s | %.0f |\n", name.c_str(), Ms(window.median).c_str(),
                quartiles, window.count,
                name == reference ? "1" : Ratio(bench::PairedEstimate(subject.windowMs, base.windowMs)).c_str(),
                memory, processes.median);
  }
  if (table.subjects.count(launcher)) {
    const bench::Estimate ratio =
        bench::PairedEstimate(table.subjects.at(launcher).windowMs, base.windowMs);
    std::printf("\ngoal: %s at most %.2f x %s: %s [%.3f-%.3f]: %s\n", launcher.c_str(),
                kLauncherGoal, reference.c_str(), ratio.count ? "ratio" : "no ratio", ratio.low,
                ratio.high, bench::Verdict(ratio, kLauncherGoal));
  }
}

void PrintCold(const Table& table, const std::string& reference, const std::string& launcher) {
  std::printf("| first start, in a fresh prefix | median | fastest-slowest | runs | against %s: "
              "ratio [95 %% interval] |\n", reference.c_str());
  std::printf("|---|---|---|---|---|\n");
  const Subject& base = table.subjects.at(reference);
  for (const std::string& name : table.order) {
    const Subject& subject = table.subjects.at(name);
    const std::vector<double> taken = bench::TakenSorted(subject.windowMs);
    const bench::Spread window = bench::Quartiles(taken);
    const std::string range =
        taken.empty() ? "-" : Ms(taken.front()) + " - " + Ms(taken.back());
    std::printf("| %s | %s | %s | %zu | %s |\n", name.c_str(), Ms(window.median).c_str(),
                range.c_str(), window.count,
                name == reference ? "1" : Ratio(bench::PairedEstimate(subject.windowMs, base.windowMs)).c_str());
  }
  if (table.subjects.count(launcher)) {
    const bench::Estimate ratio =
        bench::PairedEstimate(table.subjects.at(launcher).windowMs, base.windowMs);
    std::printf("\ngoal: %s at most %.2f x %s: [%.3f-%.3f]: %s (few runs: a wide interval)\n",
                launcher.c_str(), kLauncherGoal, reference.c_str(), ratio.low, ratio.high,
                bench::Verdict(ratio, kLauncherGoal));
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
    std::string kind, name, window, pss, processes;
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
  }
  if (tables.count("warm")) {
    const Table& warm = tables.at("warm");
    PrintWarm(warm, warm.order.front(), "tervix, Linux launcher, warm");
  }
  if (tables.count("cold")) {
    const Table& cold = tables.at("cold");
    std::printf("\n");
    PrintCold(cold, cold.order.front(), "tervix, Linux launcher");
  }
  std::printf("\nratios: the median of the ratios paired within a round, 95 %% interval from %d "
              "bootstrap resamples of the rounds.\n", bench::kResamples);
  return 0;
}
