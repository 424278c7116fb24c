// The rounds «Как на экзамене» of the seeds given (hexadecimal), as JSON for the page's tests:
// each task's kind, id and right answer, from the shared generator the page's module compiles.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "web/exam_round.h"

namespace {

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("[");
  for (int a = 1; a < argc; ++a) {
    exam_round::Round round;
    round.Begin(static_cast<std::uint32_t>(std::strtoul(argv[a], nullptr, 16)));
    std::printf("%s{\"seed\":%u,\"tasks\":[", a > 1 ? "," : "", round.seed);
    for (int i = 0; i < exam_round::kTaskCount; ++i) {
      const exam_round::Task& t = round.tasks[i];
      std::printf("%s{\"kind\":%d,\"id\":%s,\"answer\":%s,\"rows\":%d}", i ? "," : "", static_cast<int>(t.kind),
                  Quoted(exam_round::TaskId(t)).c_str(), Quoted(t.Answer()).c_str(),
                  static_cast<int>(t.ege.rows.size()));
    }
    std::printf("]}");
  }
  std::printf("]\n");
}
