// The worksheet's exam sheets «К экзамену» as a reader of PDF sees them: every task printed
// has exactly one answer, found here by a search of its own, and the key prints that answer;
// the pupils' pages print none; the two variants ask tasks of the same kind, not the same
// tasks.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "logic/exam_tasks.h"
#include "logic/expression.h"
#include "tests/art/documents.h"
#include "tools/art/exam_sheets.h"
#include "tools/art/worksheet_variants.h"

namespace {

using namespace documents;

constexpr int kVariantPages = 6;
constexpr int kOgePage = 4;
constexpr int kEgePage = 5;
constexpr int kKeyPages = 4;
constexpr int kExamKeyPage = 3;

const std::string& SheetPage(const std::vector<std::string>& pages, const art::Variant& v, int page) {
  return pages.at(kVariantPages * (v.number - 1) + page);
}
const std::string& KeyPage(const std::vector<std::string>& pages, const art::Variant& v) {
  return pages.at(kKeyPages * (v.number - 1) + kExamKeyPage);
}

// ---- ОГЭ: the statement's value for each x, from the task's parts, not its text.

bool AtomHolds(const exam::Atom& a, long x) {
  switch (a.kind) {
    case exam::AtomKind::kLess: return x < a.bound;
    case exam::AtomKind::kGreater: return x > a.bound;
    case exam::AtomKind::kEven: return x % 2 == 0;
    case exam::AtomKind::kOdd: return x % 2 != 0;
    case exam::AtomKind::kTwoDigit: return std::abs(x) >= 10 && std::abs(x) <= 99;
  }
  return false;
}

bool StatementHolds(const exam::OgeTask& t, long x) {
  const bool p = AtomHolds(t.p, x) != (!t.elementForm && t.notP);
  const bool q = AtomHolds(t.q, x) != (!t.elementForm && t.notQ);
  if (!t.elementForm && !t.two) return p;
  switch (t.joint) {
    case exam::Joint::kAnd: return p && q;
    case exam::Joint::kOr: return p || q;
    case exam::Joint::kNand: return !(p && q);
    case exam::Joint::kNor: return !(p || q);
  }
  return false;
}

// The x asked for, searched far beyond the numbers of the statement; none when no x fits or
// the x that fit go on to the end of the search, so that there is no greatest (least).
std::optional<long> OgeAnswer(const exam::OgeTask& t) {
  constexpr long kFar = 100000;
  std::vector<long> fitting;
  for (long x = t.natural ? 1 : -kFar; x <= kFar; ++x) {
    if (StatementHolds(t, x) == t.wanted) fitting.push_back(x);
  }
  if (fitting.empty()) return std::nullopt;
  const long answer = t.greatest ? fitting.back() : fitting.front();
  if (std::abs(answer) > kFar - 10) return std::nullopt;
  return answer;
}

// ---- ЕГЭ: the orders of the variables under which the fragment is the table's.

// Can fragment rows from `row` on be distinct table rows, the column c read as variable
// order[c]?
bool Placed(const exam::EgeTask& t, const std::vector<bool>& table, const std::vector<int>& order,
            std::size_t row, std::vector<bool>& taken) {
  if (row == t.rows.size()) return true;
  const int count = static_cast<int>(order.size());
  for (int number = 0; number < static_cast<int>(table.size()); ++number) {
    if (taken[number] || static_cast<int>(table[number]) != t.rowF[row]) continue;
    bool fits = true;
    for (int c = 0; c < count && fits; ++c) {
      const int value = (number >> (count - 1 - order[c])) & 1;
      fits = t.rows[row][c] < 0 || t.rows[row][c] == value;
    }
    if (!fits) continue;
    taken[number] = true;
    if (Placed(t, table, order, row + 1, taken)) return true;
    taken[number] = false;
  }
  return false;
}

std::vector<std::string> EgeAnswers(const exam::EgeTask& t) {
  const logic::Reading r = logic::Read(t.expression);
  EXPECT_TRUE(r.ok) << t.expression;
  if (!r.ok) return {};
  const std::vector<bool> table = logic::TruthTable(r.expression);
  const int count = static_cast<int>(r.expression.variables.size());
  // All the rows of one value, when the sheet says so: none of that value left out.
  if (t.complete && std::count(table.begin(), table.end(), t.f) != static_cast<long>(t.rows.size())) return {};
  std::vector<int> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::vector<std::string> answers;
  do {
    std::vector<bool> taken(table.size());
    if (!Placed(t, table, order, 0, taken)) continue;
    std::string answer;
    for (int c : order) answer += std::string(r.expression.variables[c]);
    answers.push_back(answer);
  } while (std::next_permutation(order.begin(), order.end()));
  return answers;
}

// The fragment's rows as printed: the given cells and F, left to right.
std::vector<std::string> PrintedRows(const std::string& page) {
  std::vector<std::string> rows;
  for (const std::string& line : Split(page, '\n')) {
    if (std::regex_match(Trimmed(line), std::regex("[01]( [01])*"))) rows.push_back(Trimmed(line));
  }
  return rows;
}

TEST(ExamSheets, EveryTaskPrintedHasOneAnswerAndTheKeyPrintsIt) {
  const std::vector<std::string> sheet = Pages(kWorksheet, "-raw");
  const std::vector<std::string> key = Pages(kAnswerKey, "-raw");
  ASSERT_EQ(sheet.size(), 2u * kVariantPages);
  ASSERT_EQ(key.size(), 2u * kKeyPages);
  for (const art::Variant& v : art::kVariants) {
    SCOPED_TRACE("variant " + std::to_string(v.number));
    const std::string oge = Flat(SheetPage(sheet, v, kOgePage));
    const std::string ege = SheetPage(sheet, v, kEgePage);
    const std::string& keyPage = KeyPage(key, v);
    EXPECT_NE(oge.find(art::kOgeSheetTitle), std::string::npos);
    EXPECT_NE(Flat(ege).find(art::kEgeSheetTitle), std::string::npos);
    const std::vector<exam::OgeTask> ogeTasks = art::OgeTasks(v);
    ASSERT_EQ(ogeTasks.size(), v.exam.oge.size() + v.exam.elementForm.size());
    for (std::size_t i = 0; i < ogeTasks.size(); ++i) {
      const exam::OgeTask& t = ogeTasks[i];
      SCOPED_TRACE(t.text);
      EXPECT_NE(oge.find(Flat(std::to_string(i + 1) + ". " + t.text)), std::string::npos);
      const std::optional<long> answer = OgeAnswer(t);
      ASSERT_TRUE(answer.has_value()) << "no greatest (least) x";
      EXPECT_EQ(*answer, t.answer);
      EXPECT_TRUE(HasLine(keyPage, std::to_string(i + 1) + ") " + std::to_string(*answer)));
    }
    const std::vector<exam::EgeTask> egeTasks = art::EgeTasks(v);
    ASSERT_EQ(egeTasks.size(), v.exam.ege.size());
    std::vector<std::string> expectedRows;
    for (std::size_t i = 0; i < egeTasks.size(); ++i) {
      const exam::EgeTask& t = egeTasks[i];
      SCOPED_TRACE(t.expression);
      EXPECT_NE(Flat(ege).find(Flat(std::to_string(i + 1) + ". " + t.text)), std::string::npos);
      const std::vector<std::string> answers = EgeAnswers(t);
      ASSERT_EQ(answers.size(), 1u) << "orders that fit the fragment: " << answers.size();
      EXPECT_EQ(answers[0], t.answer);
      EXPECT_NE(Flat(keyPage).find(std::to_string(i + 1) + ") " + answers[0] + " (F = " + t.expression + ")"),
                std::string::npos);
      for (std::size_t r = 0; r < t.rows.size(); ++r) {
        std::string row;
        for (int cell : t.rows[r]) {
          if (cell >= 0) row += (row.empty() ? "" : " ") + std::to_string(cell);
        }
        expectedRows.push_back(row + (row.empty() ? "" : " ") + std::to_string(t.rowF[r]));
      }
    }
    EXPECT_EQ(PrintedRows(ege), expectedRows);
  }
}

// A pupil's page leaves every answer to write: each «Ответ:» stands alone on its line, and no
// answer of the variant's ЕГЭ tasks is printed anywhere in its pages.
TEST(ExamSheets, PupilsPagesPrintNoAnswer) {
  const std::vector<std::string> sheet = Pages(kWorksheet, "-raw");
  ASSERT_EQ(sheet.size(), 2u * kVariantPages);
  for (const art::Variant& v : art::kVariants) {
    SCOPED_TRACE("variant " + std::to_string(v.number));
    std::string all;
    for (int page = 0; page < kVariantPages; ++page) all += SheetPage(sheet, v, page) + "\n";
    for (int page : {kOgePage, kEgePage}) {
      int answerLines = 0;
      for (const std::string& line : Split(SheetPage(sheet, v, page), '\n')) {
        if (Trimmed(line).rfind("Ответ:", 0) != 0) continue;
        ++answerLines;
        EXPECT_EQ(Trimmed(line), "Ответ:");
      }
      EXPECT_EQ(answerLines, page == kOgePage ? 6 : 3);
    }
    for (const exam::EgeTask& t : art::EgeTasks(v)) {
      EXPECT_FALSE(std::regex_search(all, std::regex("\\b" + t.answer + "\\b"))) << t.answer;
    }
  }
}

// Equal in difficulty: each slot the same kind of task; different in content: another
// statement (expression) and another answer.
TEST(ExamSheets, VariantsAreEqualInDifficultyAndDifferentInContent) {
  const art::Variant& a = art::kVariants[0];
  const art::Variant& b = art::kVariants[1];
  const std::vector<exam::OgeTask> ogeA = art::OgeTasks(a), ogeB = art::OgeTasks(b);
  ASSERT_EQ(ogeA.size(), ogeB.size());
  for (std::size_t i = 0; i < ogeA.size(); ++i) {
    SCOPED_TRACE("ОГЭ task " + std::to_string(i + 1));
    const exam::OgeTask& x = ogeA[i];
    const exam::OgeTask& y = ogeB[i];
    EXPECT_EQ(x.elementForm, y.elementForm);
    EXPECT_EQ(x.greatest, y.greatest);
    EXPECT_EQ(x.wanted, y.wanted);
    EXPECT_EQ(x.two, y.two);
    EXPECT_EQ(x.joint, y.joint);
    EXPECT_EQ(x.notP + x.notQ, y.notP + y.notQ) << "the count of НЕ";
    EXPECT_NE(x.text, y.text);
    EXPECT_NE(x.answer, y.answer);
  }
  const std::vector<exam::EgeTask> egeA = art::EgeTasks(a), egeB = art::EgeTasks(b);
  ASSERT_EQ(egeA.size(), egeB.size());
  for (std::size_t i = 0; i < egeA.size(); ++i) {
    SCOPED_TRACE("ЕГЭ task " + std::to_string(i + 1));
    EXPECT_EQ(egeA[i].complete, egeB[i].complete);
    EXPECT_EQ(egeA[i].f, egeB[i].f);
    EXPECT_EQ(egeA[i].variables.size(), egeB[i].variables.size());
    EXPECT_EQ(egeA[i].rows.size(), egeB[i].rows.size());
    EXPECT_NE(egeA[i].expression, egeB[i].expression);
    EXPECT_NE(egeA[i].answer, egeB[i].answer);
  }
}

}  // namespace
