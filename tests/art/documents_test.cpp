// The printed lesson materials as a reader of PDF sees them: the pupils' worksheet in two
// variants of one A4 sheet each, with every table left to fill and no answer on it; the
// answer key apart, whose tables and answers agree with the program's own rules, taken
// from the catalogue here; the handout of the symbols on one page; all in black and white
// and set by the rules of Russian typography.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/art/documents.h"
#include "tools/art/worksheet_variants.h"
#include "logic/elements.h"
#include "trainer/element_catalogue.h"

namespace {

using namespace documents;

const logic::Element& ElementNumbered(int number) { return logic::kElements[number - kFirstElement]; }
std::string NameOf(int number) { return std::string(ElementNumbered(number).name); }

// The partner of an element: the same symbol with the other inversion, from the table.
const logic::Element& PartnerOf(const logic::Element& e) {
  for (const logic::Element& other : logic::kElements) {
    if (other.qualifier == e.qualifier && other.inverted != e.inverted) return other;
  }
  ADD_FAILURE() << "no partner of " << e.name;
  return e;
}

const logic::Element& Nor() {
  for (const logic::Element& e : logic::kElements) {
    if (e.qualifier == "1" && e.inverted) return e;
  }
  return logic::kElements[0];
}

std::string PageCount(const std::string& name) {
  const std::string info = Output("pdfinfo '" + Path(name) + "'");
  EXPECT_NE(info.find("(A4)"), std::string::npos) << name << "\n" << info;
  std::smatch m;
  return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? m[1].str() : "";
}

// A variant's pages: the elements' sheet (front and back), «Схемы», «Универсальность И-НЕ»,
// the exam's sheet (front and back).
constexpr int kVariantPages = 6;
std::size_t PageOf(const art::Variant& v, int page) { return kVariantPages * (v.number - 1) + page; }
// The key's pages of a variant: the elements, «Схемы», «Универсальность И-НЕ», «К экзамену».
constexpr int kKeyPages = 4;
std::size_t KeyPageOf(const art::Variant& v, int page) { return kKeyPages * (v.number - 1) + page; }

TEST(Worksheet, IsTwoVariantsOfSixPagesEach) {
  EXPECT_EQ(PageCount(kWorksheet), std::to_string(2 * kVariantPages));
  const std::vector<std::string> pages = Pages(kWorksheet, "-raw");
  ASSERT_EQ(pages.size(), 2u * kVariantPages);
  for (const art::Variant& v : art::kVariants) {
    SCOPED_TRACE("variant " + std::to_string(v.number));
    const std::string front = Flat(pages[PageOf(v, 0)]);
    const std::string back = Flat(pages[PageOf(v, 1)]);
    EXPECT_NE(front.find("Рабочий лист «Логические элементы»"), std::string::npos);
    EXPECT_NE(front.find("Вариант " + std::to_string(v.number)), std::string::npos);
    EXPECT_NE(front.find("Фамилия, имя:"), std::string::npos);
    for (int page = 0; page < kVariantPages; ++page) {
      EXPECT_NE(Flat(pages[PageOf(v, page)]).find("Вариант " + std::to_string(v.number) + " · страница " +
                                                   std::to_string(page + 1) + " из " + std::to_string(kVariantPages)),
                std::string::npos) << "page " << page + 1;
    }
    EXPECT_NE(Flat(pages[PageOf(v, 2)]).find("Рабочий лист «Схемы»"), std::string::npos);
    EXPECT_NE(Flat(pages[PageOf(v, 3)]).find(art::UniversalSheetTitle(v)), std::string::npos);
    // The inverter, taught before the elements that carry its circle; what the circle does
    // is task 3.1's to ask, so the inverter's box does not say it.
    EXPECT_NE(front.find("Элемент НЕ (инвертор)"), std::string::npos);
    EXPECT_EQ(front.find("Кружок"), std::string::npos);
    EXPECT_NE(back.find("5. Зарубежные обозначения"), std::string::npos);
  }
}

// The element headings and the questions as printed, in the order of each variant.
std::vector<std::string> PrintedTasks(const std::vector<std::string>& pages, int variant) {
  std::vector<std::string> tasks;
  for (int page = 0; page < 2; ++page) {
    for (const std::string& line : Split(pages[kVariantPages * (variant - 1) + page], '\n')) {
      const std::string t = Trimmed(line);
      if (std::regex_search(t, std::regex("^[1-4]\\. Элемент |^[12]\\) "))) tasks.push_back(t);
    }
  }
  return tasks;
}

TEST(Worksheet, VariantsDifferInTheOrderOfTheElementsAndInTheQuestions) {
  const std::vector<std::string> pages = Pages(kWorksheet, "-raw");
  ASSERT_EQ(pages.size(), 2u * kVariantPages);
  std::array<std::vector<std::string>, 2> headings;
  std::array<std::set<std::string>, 2> questions;
  for (const art::Variant& v : art::kVariants) {
    SCOPED_TRACE("variant " + std::to_string(v.number));
    const std::string text = Flat(pages[PageOf(v, 0)] + " " + pages[PageOf(v, 1)]);
    for (std::size_t i = 0; i < v.tasks.size(); ++i) {
      headings[v.number - 1].push_back(std::to_string(i + 1) + ". Элемент " +
                                       NameOf(v.tasks[i].element));
      for (const art::Question& q : v.tasks[i].questions) {
        const std::string asked = Flat(art::Asked(ElementNumbered(v.tasks[i].element), q));
        EXPECT_NE(text.find(asked), std::string::npos) << asked;
        questions[v.number - 1].insert(asked);
      }
    }
    std::vector<std::string> printed;
    for (const std::string& t : PrintedTasks(pages, v.number)) {
      if (t.find(". Элемент ") != std::string::npos) printed.push_back(t);
    }
    EXPECT_EQ(printed, headings[v.number - 1]);
    // Every element of the catalogue, once.
    std::set<int> elements;
    for (const art::ElementTask& task : v.tasks) elements.insert(task.element);
    EXPECT_EQ(elements.size(), kElementCatalogue.size());
  }
  EXPECT_NE(headings[0], headings[1]);
  EXPECT_NE(questions[0], questions[1]);
}

// The tables stand at the right of the pages, clear of the symbols: there, their rows are
// the lines of digits alone, and the pupils' rows hold the inputs only, two for the
// elements and one for the inverter.
TEST(Worksheet, LeavesEveryTableForThePupils) {
  const std::vector<std::string> pages = Pages(kWorksheet, "-raw", "-x 380 -y 0 -W 216 -H 842");
  ASSERT_EQ(pages.size(), 2u * kVariantPages);
  for (std::size_t page = 0; page < pages.size(); ++page) {
    if (page % kVariantPages >= 2) continue;  // the circuits' sheets, read below
    SCOPED_TRACE("page " + std::to_string(page + 1));
    std::array<int, 4> rowsOfWidth{};
    int headings = 0;
    for (const std::string& line : Split(pages[page], '\n')) {
      const std::vector<std::string> words = Words(line);
      if (words == std::vector<std::string>{"X1", "X2", "Y"}) ++headings;
      if (!std::regex_match(Trimmed(line), std::regex("[01]( [01])*"))) continue;
      ++rowsOfWidth[std::min<std::size_t>(words.size(), 3)];
    }
    EXPECT_EQ(headings, 2);
    EXPECT_EQ(rowsOfWidth[3], 0) << "a row with its output";
    EXPECT_EQ(rowsOfWidth[2], 8);
    EXPECT_EQ(rowsOfWidth[1], page % kVariantPages == 0 ? 2 : 0);  // the inverter's, on the front
  }
}

// The clauses of an answer that say something of their own: its parts between the
// punctuation, of four words or more («ИЛИ-НЕ — это ИЛИ с НЕ на выходе»), whichever
// sentence of the sheet would carry them.
std::vector<std::string> Clauses(const std::string& answer) {
  std::vector<std::string> clauses;
  std::string clause;
  auto flush = [&] {
    const std::string c = Trimmed(clause);
    if (Words(c).size() >= 4) clauses.push_back(c);
    clause.clear();
  };
  for (const char c : answer) {
    if (c == '.' || c == ':' || c == ';' || c == ',' || c == '?') flush(); else clause += c;
  }
  flush();
  return clauses;
}

TEST(Worksheet, HoldsNoAnswer) {
  const std::vector<std::string> pages = Pages(kWorksheet, "-raw");
  ASSERT_FALSE(pages.empty());
  // Nothing a variant's pages print answers a question of that variant, whole or in part.
  for (const art::Variant& v : art::kVariants) {
    std::string sheet;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      if (std::regex_search(pages[page], std::regex("Вариант " + std::to_string(v.number) + "\\b"))) {
        sheet += pages[page] + " ";
      }
    }
    sheet = Flat(sheet);
    ASSERT_FALSE(sheet.empty()) << "variant " << v.number;
    for (const art::ElementTask& task : v.tasks) {
      for (const art::Question& q : task.questions) {
        const std::string answer = Flat(art::Answer(ElementNumbered(task.element), q));
        EXPECT_EQ(sheet.find(answer), std::string::npos) << answer;
        for (const std::string& clause : Clauses(answer)) {
          EXPECT_EQ(sheet.find(clause), std::string::npos)
              << "variant " << v.number << " prints «" << clause << "», from the answer «"
              << answer << "»";
        }
      }
    }
  }
}

// Neighbours with the two variants cannot copy: each slot asks the same kind of question in
// both, so neither is the harder, but of another element and at other inputs, so that no
// column of Y fits the other variant; the tables of both list their rows 00, 01, 10, 11, in
// the textbooks' order.
TEST(Worksheet, VariantsAreEqualInDifficultyAndDifferentInContent) {
  const art::Variant& a = art::kVariants[0];
  const art::Variant& b = art::kVariants[1];
  for (std::size_t slot = 0; slot < a.tasks.size(); ++slot) {
    SCOPED_TRACE("task " + std::to_string(slot + 1));
    EXPECT_NE(a.tasks[slot].element, b.tasks[slot].element);
    for (std::size_t n = 0; n < a.tasks[slot].questions.size(); ++n) {
      const art::Question& qa = a.tasks[slot].questions[n];
      const art::Question& qb = b.tasks[slot].questions[n];
      EXPECT_EQ(qa.kind, qb.kind) << "question " << n + 1;
      if (qa.kind == art::QuestionKind::kOutputFor) {
        EXPECT_FALSE(qa.x1 == qb.x1 && qa.x2 == qb.x2) << "the same inputs asked";
      }
      EXPECT_NE(art::Answer(ElementNumbered(a.tasks[slot].element), qa),
                art::Answer(ElementNumbered(b.tasks[slot].element), qb));
    }
    std::string columnA, columnB;
    for (int row = 0; row < 4; ++row) {
      const int pa = a.tableRows[row];
      const int pb = b.tableRows[row];
      columnA += std::to_string(logic::Output(ElementNumbered(a.tasks[slot].element), pa >> 1, pa & 1));
      columnB += std::to_string(logic::Output(ElementNumbered(b.tasks[slot].element), pb >> 1, pb & 1));
    }
    EXPECT_NE(columnA, columnB) << "the Y columns of the two variants are the same";
  }
  // As printed: the first table's input rows, read from the right of each variant's front.
  const std::vector<std::string> pages = Pages(kWorksheet, "-raw", "-x 380 -y 0 -W 216 -H 842");
  ASSERT_GE(pages.size(), 2u * kVariantPages);
  std::array<std::vector<std::string>, 2> printed;
  for (const art::Variant& v : art::kVariants) {
    for (const std::string& line : Split(pages[PageOf(v, 0)], '\n')) {
      if (std::regex_match(Trimmed(line), std::regex("[01] [01]"))) printed[v.number - 1].push_back(Trimmed(line));
    }
    ASSERT_GE(printed[v.number - 1].size(), 4u);
    for (int row = 0; row < 4; ++row) {
      const int pair = v.tableRows[row];
      EXPECT_EQ(printed[v.number - 1][row], std::to_string(pair >> 1) + " " + std::to_string(pair & 1))
          << "variant " << v.number << ", row " << row + 1;
    }
  }
  const std::vector<std::string> textbooks{"0 0", "0 1", "1 0", "1 1"};
  for (const auto& rows : printed) {
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 4), textbooks);
  }
}

// The foreign symbols are named on paper first; the trainer, which names the element above
// its symbol, is the check afterwards.
TEST(Worksheet, AsksTheForeignNamesBeforeTheTrainerShowsThem) {
  const std::vector<std::string> pages = Pages(kWorksheet, "-raw");
  ASSERT_GE(pages.size(), 2u * kVariantPages);
  for (const art::Variant& v : art::kVariants) {
    const std::string back = Flat(pages[PageOf(v, 1)]);
    const std::size_t task = back.find("Подпишите под каждым зарубежным обозначением");
    const std::size_t check = back.find("проверьте себя: запустите «Тервикс» с зарубежными обозначениями");
    ASSERT_NE(task, std::string::npos) << "variant " << v.number;
    ASSERT_NE(check, std::string::npos) << "variant " << v.number;
    EXPECT_LT(task, check);
  }
}

// An answer key page cut into its blocks: each heading with the lines under it.
struct Block {
  std::vector<std::string> lines;
};
Block BlockAfter(const std::string& page, const std::string& heading) {
  Block block;
  bool in = false;
  for (const std::string& raw : Split(page, '\n')) {
    const std::string line = Trimmed(raw);
    if (in && (std::regex_search(line, std::regex("^[1-5]\\. ")) || line.rfind("«Тервикс»", 0) == 0)) break;
    if (in) block.lines.push_back(line);
    if (line == heading) in = true;
  }
  return block;
}

// The answer to question n ("1)" or "2)") of a block, its wrapped lines joined.
std::string AnswerIn(const Block& block, int n) {
  std::string answer;
  bool in = false;
  for (const std::string& line : block.lines) {
    if (std::regex_search(line, std::regex("^[12]\\) "))) {
      in = line.rfind(std::to_string(n) + ") ", 0) == 0;
      if (in) answer = line.substr(3);
      continue;
    }
    if (in) answer += " " + line;
  }
  return Flat(answer);
}

std::vector<std::vector<std::string>> DigitRows(const Block& block) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : block.lines) {
    if (std::regex_match(line, std::regex("[01]( [01])*"))) rows.push_back(Words(line));
  }
  return rows;
}

TEST(AnswerKey, IsFourPagesAVariantForTheTeacher) {
  EXPECT_EQ(PageCount(kAnswerKey), std::to_string(2 * kKeyPages));
  const std::vector<std::string> pages = Pages(kAnswerKey, "-raw");
  ASSERT_EQ(pages.size(), 2u * kKeyPages);
  for (const art::Variant& v : art::kVariants) {
    EXPECT_NE(Flat(pages[KeyPageOf(v, 1)]).find("Ответы: Рабочий лист «Схемы»"), std::string::npos);
    EXPECT_NE(Flat(pages[KeyPageOf(v, 2)]).find("Ответы: " + art::UniversalSheetTitle(v)),
              std::string::npos);
    const std::string page = Flat(pages[KeyPageOf(v, 0)]);
    EXPECT_NE(page.find("Ответы к рабочему листу «Логические элементы»"), std::string::npos);
    EXPECT_NE(page.find("Вариант " + std::to_string(v.number)), std::string::npos);
    EXPECT_NE(page.find("ученикам не раздавать"), std::string::npos);
  }
}

TEST(AnswerKey, TablesAreTheProgramsEvaluation) {
  const std::vector<std::string> pages = Pages(kAnswerKey, "-raw");
  ASSERT_EQ(pages.size(), 2u * kKeyPages);
  for (const art::Variant& v : art::kVariants) {
    const std::string& page = pages[KeyPageOf(v, 0)];
    {
      SCOPED_TRACE("variant " + std::to_string(v.number) + ", НЕ");
      const auto rows = DigitRows(BlockAfter(page, "Элемент НЕ (инвертор)"));
      ASSERT_EQ(rows.size(), 2u);
      for (int x = 0; x < 2; ++x) {
        // NOT is NOR with its inputs joined, and answers the opposite signal.
        EXPECT_EQ(logic::Output(Nor(), x, x), 1 - x);
        EXPECT_EQ(rows[x], (std::vector<std::string>{std::to_string(x),
                                                     std::to_string(logic::Output(Nor(), x, x))}));
      }
    }
    for (std::size_t i = 0; i < v.tasks.size(); ++i) {
      const logic::Element& e = ElementNumbered(v.tasks[i].element);
      SCOPED_TRACE("variant " + std::to_string(v.number) + ", " + std::string(e.name));
      const auto rows = DigitRows(BlockAfter(page, std::to_string(i + 1) + ". Элемент " +
                                                       std::string(e.name)));
      ASSERT_EQ(rows.size(), 4u);
      // In the order of the variant's own tables, so that the teacher compares row by row.
      for (int row = 0; row < 4; ++row) {
        const int x1 = v.tableRows[row] >> 1;
        const int x2 = v.tableRows[row] & 1;
        EXPECT_EQ(rows[row], (std::vector<std::string>{std::to_string(x1), std::to_string(x2),
                                                       std::to_string(logic::Output(e, x1, x2))}))
            << "row " << row;
      }
    }
  }
}

// The input pairs an answer names, "X1 = a и X2 = b", and those the rules give `value` at.
std::set<std::pair<int, int>> NamedPairs(const std::string& answer) {
  std::set<std::pair<int, int>> pairs;
  const std::regex pair("X1 = ([01]) и X2 = ([01])");
  for (auto it = std::sregex_iterator(answer.begin(), answer.end(), pair);
       it != std::sregex_iterator(); ++it) {
    pairs.insert({std::stoi((*it)[1]), std::stoi((*it)[2])});
  }
  return pairs;
}
std::set<std::pair<int, int>> PairsGiving(const logic::Element& e, int value) {
  std::set<std::pair<int, int>> pairs;
  for (int pair = 0; pair < 4; ++pair) {
    if (logic::Output(e, pair >> 1, pair & 1) == value) pairs.insert({pair >> 1, pair & 1});
  }
  return pairs;
}
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each answer checked against the catalogue by what it claims, not against the generator's
// own wording.
void ExpectAnswerAgrees(const logic::Element& e, const art::Question& q, const std::string& answer) {
  using K = art::QuestionKind;
  constexpr std::array<const char*, 5> kRowCounts{"Ни в одной", "В одной", "В двух", "В трёх",
                                                  "Во всех четырёх"};
  bool inverts = true;
  bool passes = true;
  for (int x = 0; x < 2; ++x) {
    inverts = inverts && logic::Output(e, x, x) == 1 - x;
    passes = passes && logic::Output(e, x, x) == x;
  }
  int opposite = 0;
  for (int pair = 0; pair < 4; ++pair) {
    opposite += logic::Output(e, pair >> 1, pair & 1) !=
                logic::Output(PartnerOf(e), pair >> 1, pair & 1);
  }
  const bool isAnd = e.qualifier == "&";
  switch (q.kind) {
    case K::kOutputFor:
      EXPECT_EQ(answer, "Y = " + std::to_string(logic::Output(e, q.x1, q.x2)) + ".");
      break;
    case K::kInputsGiving:
      EXPECT_EQ(NamedPairs(answer), PairsGiving(e, q.value));
      break;
    case K::kRowsWith:
      EXPECT_EQ(NamedPairs(answer), PairsGiving(e, q.value));
      EXPECT_EQ(answer.rfind(kRowCounts[PairsGiving(e, q.value).size()], 0), 0u);
      break;
    case K::kFormula:
      // The formula, then every notation of the textbooks a teacher must accept.
      EXPECT_EQ(answer.rfind(isAnd ? (e.inverted ? "Y = ¬(X1 ∧ X2)." : "Y = X1 ∧ X2.")
                                   : (e.inverted ? "Y = ¬(X1 ∨ X2)." : "Y = X1 ∨ X2."), 0),
                0u);
      for (const char* sign : {"X1 · X2", "X1 ∧ X2", "X1 & X2"}) EXPECT_EQ(Has(answer, sign), isAnd) << sign;
      for (const char* sign : {"X1 ∨ X2", "X1 + X2"}) EXPECT_EQ(Has(answer, sign), !isAnd) << sign;
      EXPECT_EQ(Has(answer, "¬("), e.inverted);
      EXPECT_EQ(Has(answer, "черта над"), e.inverted);
      EXPECT_EQ(Has(answer, isAnd ? "X1 | X2" : "X1 ↓ X2"), e.inverted);
      break;
    case K::kOperationName:
      EXPECT_EQ(Has(answer, "онъюнкц"), isAnd);
      EXPECT_EQ(Has(answer, "изъюнкц"), !isAnd);
      EXPECT_EQ(Has(answer, "Инверсия"), e.inverted);
      break;
    case K::kAgainstPartner:
      EXPECT_EQ(Has(answer, "противоположны"), opposite == 4);
      break;
    case K::kInputsJoined:
      EXPECT_EQ(Has(answer, "Y = ¬X"), inverts);
      EXPECT_EQ(Has(answer, "элемент НЕ"), inverts);
      EXPECT_EQ(Has(answer, "Y = X:"), passes);
      break;
  }
}

TEST(AnswerKey, AnswersAgreeWithTheCatalogue) {
  const std::vector<std::string> pages = Pages(kAnswerKey, "-raw");
  ASSERT_EQ(pages.size(), 2u * kKeyPages);
  for (const art::Variant& v : art::kVariants) {
    const std::string& page = pages[KeyPageOf(v, 0)];
    for (std::size_t i = 0; i < v.tasks.size(); ++i) {
      const logic::Element& e = ElementNumbered(v.tasks[i].element);
      const Block block =
          BlockAfter(page, std::to_string(i + 1) + ". Элемент " + std::string(e.name));
      for (std::size_t n = 0; n < v.tasks[i].questions.size(); ++n) {
        const std::string answer = AnswerIn(block, static_cast<int>(n + 1));
        SCOPED_TRACE("variant " + std::to_string(v.number) + ", " + std::string(e.name) +
                     ", answer " + std::to_string(n + 1) + ": " + answer);
        ASSERT_FALSE(answer.empty());
        ExpectAnswerAgrees(e, v.tasks[i].questions[n], answer);
      }
    }
    std::string foreign = "5. Зарубежные обозначения:";
    for (std::size_t i = 0; i < v.foreignOrder.size(); ++i) {
      foreign += std::string(i ? ";" : "") + " " + art::kForeignLetters[i] + " " +
                 NameOf(v.foreignOrder[i]);
    }
    EXPECT_NE(Flat(page).find(foreign + "."), std::string::npos) << foreign;
  }
}

TEST(SymbolHandout, SetsBothStandardsSideBySideOnOnePage) {
  EXPECT_EQ(PageCount(kHandout), "1");
  const std::vector<std::string> pages = Pages(kHandout, "-layout");
  ASSERT_EQ(pages.size(), 1u);
  const std::string flat = Flat(pages[0]);
  for (const char* part : {"Обозначения логических элементов", "ГОСТ 2.743-91", "Зарубежное",
                           "IEC 60617-12", "«≥1»", "знаком «1»", "а затем НЕ",
                           "в форме буквы D", "стрелкой Пирса", "штрихом Шеффера"}) {
    EXPECT_NE(flat.find(part), std::string::npos) << part;
  }
  // A row each: the inverter, then the table's elements, each with its formula on the line of
  // its name's first word (a long name goes on two lines).
  std::vector<std::pair<std::string, bool>> rows{{"НЕ", true}};
  for (const logic::Element& e : logic::kElements) rows.push_back({std::string(e.name), e.inverted});
  for (const auto& [name, inverted] : rows) {
    SCOPED_TRACE(name);
    std::string row;
    for (const std::string& line : Split(pages[0], '\n')) {
      const std::vector<std::string> words = Words(line);
      if (row.empty() && !words.empty() && words[0] == name.substr(0, name.find(' '))) row = line;
    }
    ASSERT_FALSE(row.empty()) << "no row";
    EXPECT_NE(row.find("Y = "), std::string::npos) << row;
    EXPECT_EQ(row.find("¬") != std::string::npos, inverted) << row;
  }
}

// Every line of every document as pdftotext reads it in its reading order.
TEST(Documents, KeepRussianTypography) {
  const std::regex oneLetterAtEnd("(^| )[вксуоиаяВКСУОИАЯ]$");
  for (const std::string& name : {kWorksheet, kAnswerKey, kHandout}) {
    const std::vector<std::string> pages = Pages(name, "");
    ASSERT_FALSE(pages.empty()) << name;
    for (std::size_t page = 0; page < pages.size(); ++page) {
      for (const std::string& raw : Split(pages[page], '\n')) {
        const std::string line = Trimmed(raw);
        if (line.empty()) continue;
        SCOPED_TRACE(name + ", page " + std::to_string(page + 1) + ": " + line);
        EXPECT_NE(line.rfind("—", 0), 0u) << "a line starts with a dash";
        EXPECT_NE(line.rfind("–", 0), 0u) << "a line starts with a dash";
        EXPECT_FALSE(std::regex_search(line, oneLetterAtEnd)) << "a line ends in a one-letter word";
        EXPECT_FALSE(std::regex_search(line, std::regex("(ИЛИ|И)-$"))) << "an element name breaks";
        EXPECT_FALSE(std::regex_search(line, std::regex("(^= )|( =$)|(^[∨·↓|] )|( [∨·↓|]$)")))
            << "a formula breaks";
        // The standard is named with its year.
        EXPECT_FALSE(std::regex_search(line, std::regex("ГОСТ 2\\.743($|[^-])")));
      }
    }
  }
}

// Every page rendered: nothing but greys, and ink on each.
TEST(Documents, AreBlackAndWhite) {
  for (const std::string& name : {kWorksheet, kAnswerKey, kHandout}) {
    const std::string prefix = ScratchDir() + "/page";
    const int pages = std::stoi(PageCount(name));
    for (int page = 1; page <= pages; ++page) {
      SCOPED_TRACE(name + ", page " + std::to_string(page));
      // A page at a time into one file: pdftoppm pads the numbers of its files to the count
      // of the pages.
      const std::string number = std::to_string(page);
      ASSERT_EQ(std::system(("pdftoppm -r 50 -singlefile -f " + number + " -l " + number + " '" +
                             Path(name) + "' '" + prefix + "'").c_str()), 0);
      std::ifstream file(prefix + ".ppm", std::ios::binary);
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
      EXPECT_GT(dark, width * height / 200);
    }
  }
}

}  // namespace
