// The pupils' worksheet as a reader of PDF sees it: A4 pages in black and white, the
// headings and the four elements' names, truth tables left empty for the pupils, and an
// answer key whose tables are the program's own evaluation, taken from the catalogue.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/art/art_files.h"
#include "trainer/element_catalogue.h"

namespace {

std::string Worksheet() { return ArtDir() + "/docs/Рабочий лист.pdf"; }

// What a command writes to its standard output; empty when it fails.
std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
  if (pclose(pipe) != 0) out.clear();
  return out;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// The text of each page as laid out on it.
std::vector<std::string> Pages(const std::string& extraOptions = "") {
  const std::string text =
      Output("pdftotext -layout " + extraOptions + " '" + Worksheet() + "' -");
  std::vector<std::string> pages = Split(text, '\f');
  if (!pages.empty() && Trimmed(pages.back()).empty()) pages.pop_back();
  return pages;
}

bool HasLine(const std::string& page, const std::string& wanted) {
  for (const std::string& line : Split(page, '\n')) {
    if (Trimmed(line) == wanted) return true;
  }
  return false;
}

// The element names as the pupils know them, in the trainer's order.
constexpr std::array<const char*, 4> kNames{"ИЛИ", "И", "ИЛИ-НЕ", "И-НЕ"};

TEST(Worksheet, IsThreeA4Pages) {
  const std::string info = Output("pdfinfo '" + Worksheet() + "'");
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
}

TEST(Worksheet, HoldsTheHeadingsAndEveryElementByName) {
  const std::vector<std::string> pages = Pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(HasLine(pages[0], "Рабочий лист «Логические элементы»"));
  EXPECT_NE(pages[0].find("Фамилия, имя:"), std::string::npos);
  EXPECT_NE(pages[0].find("Класс:"), std::string::npos);
  // Two elements a page for the pupils, then all four in the answer key.
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    SCOPED_TRACE(kNames[i]);
    EXPECT_TRUE(HasLine(pages[i / 2], std::to_string(i + 1) + ". Элемент " + kNames[i]));
    EXPECT_TRUE(HasLine(pages[2], std::string("Элемент ") + kNames[i]));
  }
  EXPECT_TRUE(HasLine(pages[1], "5. Зарубежные обозначения"));
  EXPECT_TRUE(HasLine(pages[2], "Ответы для учителя"));
}

// The pupils' tables stand at the right of their pages: there, cut out, every row of the
// four tables holds the two inputs and no output.
TEST(Worksheet, LeavesThePupilsTablesWithoutOutputs) {
  const std::vector<std::string> pages = Pages("-x 380 -y 0 -W 216 -H 842");
  ASSERT_GE(pages.size(), 2u);
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    int headings = 0;
    int rows = 0;
    for (const std::string& line : Split(pages[page], '\n')) {
      const std::vector<std::string> words = Words(line);
      if (words == std::vector<std::string>{"X1", "X2", "Y"}) ++headings;
      if (!words.empty() && (words[0] == "0" || words[0] == "1")) {
        ++rows;
        EXPECT_EQ(words.size(), 2u) << line;
      }
    }
    EXPECT_EQ(headings, 2);
    EXPECT_EQ(rows, 8);
  }
}

TEST(Worksheet, AnswerKeyTablesAreTheProgramsEvaluation) {
  const std::vector<std::string> pages = Pages();
  ASSERT_EQ(pages.size(), 3u);
  const std::vector<std::string> lines = Split(pages[2], '\n');
  for (std::size_t element = 0; element < kElementCatalogue.size(); ++element) {
    const ElementRow& row = kElementCatalogue[element];
    SCOPED_TRACE(std::string(row.gateName));
    ASSERT_EQ(row.gateName, kNames[element]);
    // From the element's heading to the next one: the table's heading and its four rows,
    // X1, X2 and Y first on their lines; answers to the questions may stand to the right
    // and on lines of their own.
    std::size_t at = 0;
    while (at < lines.size() && Trimmed(lines[at]) != "Элемент " + std::string(row.gateName)) ++at;
    ASSERT_LT(at, lines.size()) << "no heading";
    std::vector<std::vector<std::string>> tableRows;
    int headings = 0;
    for (++at; at < lines.size() && Trimmed(lines[at]).rfind("Элемент ", 0) != 0; ++at) {
      const std::vector<std::string> words = Words(lines[at]);
      if (words.size() >= 3 && words[0] == "X1" && words[1] == "X2" && words[2] == "Y") ++headings;
      if (!words.empty() && (words[0] == "0" || words[0] == "1")) tableRows.push_back(words);
    }
    EXPECT_EQ(headings, 1);
    ASSERT_EQ(tableRows.size(), 4u);
    for (int pair = 0; pair < 4; ++pair) {
      const std::vector<std::string>& words = tableRows[pair];
      ASSERT_GE(words.size(), 3u);
      const int x1 = pair >> 1;
      const int x2 = pair & 1;
      EXPECT_EQ(words[0], std::to_string(x1)) << "row " << pair;
      EXPECT_EQ(words[1], std::to_string(x2)) << "row " << pair;
      EXPECT_EQ(words[2], std::to_string(ElementOutput(row, x1, x2))) << "row " << pair;
    }
  }
}

// Every page rendered: nothing but greys, and ink on each.
TEST(Worksheet, IsBlackAndWhite) {
  const std::string prefix = ScratchDir() + "/worksheet-page";
  ASSERT_EQ(std::system(("pdftoppm -r 50 '" + Worksheet() + "' '" + prefix + "'").c_str()), 0);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    std::ifstream file(prefix + "-" + std::to_string(page) + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    file >> magic >> width >> height >> depth;
    file.get();
    ASSERT_EQ(magic, "P6");
    ASSERT_EQ(depth, 255);
    const std::vector<unsigned char> pixels{std::istreambuf_iterator<char>(file), {}};
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height * 3);
    int coloured = 0;
    int dark = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 3) {
      coloured += pixels[i] != pixels[i + 1] || pixels[i + 1] != pixels[i + 2];
      dark += pixels[i] < 128;
    }
    EXPECT_EQ(coloured, 0);
    EXPECT_GT(dark, width * height / 100);
  }
}

}  // namespace
