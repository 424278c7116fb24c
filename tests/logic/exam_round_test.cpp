// «Как на экзамене»: the typed answers' forms, the score, and the round a platform keeps.
#include "web/exam_round.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using exam_round::Kind;
using exam_round::Round;

// The first task of the given kind.
int FirstOf(const Round& round, Kind kind) {
  for (int i = 0; i < exam_round::kTaskCount; ++i) {
    if (round.tasks[i].kind == kind) return i;
  }
  return -1;
}

TEST(ExamRound, MakesTenTasksOfTheThreeKindsAgainFromItsSeed) {
  Round a, b;
  a.Begin(12345);
  b.Begin(12345);
  int kinds[3] = {};
  for (int i = 0; i < exam_round::kTaskCount; ++i) {
    ++kinds[static_cast<int>(a.tasks[i].kind)];
    EXPECT_EQ(a.tasks[i].Answer(), b.tasks[i].Answer());
    EXPECT_EQ(exam_round::TaskId(a.tasks[i]), exam_round::TaskId(b.tasks[i]));
    EXPECT_FALSE(a.tasks[i].Answer().empty());
  }
  EXPECT_EQ(kinds[0], exam_round::kOgeTasks);
  EXPECT_EQ(kinds[1], exam_round::kOgeElementTasks);
  EXPECT_EQ(kinds[2], exam_round::kEgeTasks);
  EXPECT_EQ(exam_round::TaskId(a.tasks[0]).rfind(a.tasks[0].oge.greatest ? "oge-max-" : "oge-min-", 0), 0u);
  EXPECT_EQ(exam_round::TaskId(a.tasks[FirstOf(a, Kind::kEge)]).rfind("ege2-", 0), 0u);
}

// What a pupil types, against the right answer: the wrong form is asked again, whatever its
// number or letters; a well-formed other answer is wrong.
TEST(ExamRound, ChecksTypedAnswersExactlyAndAsksAgainOnTheWrongForm) {
  Round round;
  round.Begin(7);
  const int oge = FirstOf(round, Kind::kOge);
  const int ege = FirstOf(round, Kind::kEge);
  const std::string number = round.tasks[oge].Answer();
  const std::string letters = round.tasks[ege].Answer();
  std::string upper = letters, spaced, reversed(letters.rbegin(), letters.rend());
  for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
  for (char c : letters) spaced += std::string(spaced.empty() ? "" : " ") + c;
  const std::string other = std::to_string(std::stol(number) + 1);
  struct Case {
    int task;
    std::string typed;
    int result;
  };
  const Case cases[] = {
      {oge, "x = " + number, exam_round::kWrongForm},
      {oge, number + ".", exam_round::kWrongForm},
      {oge, "0" + number, exam_round::kWrongForm},
      {oge, "+" + number, exam_round::kWrongForm},
      {oge, "", exam_round::kWrongForm},
      {oge, "-0", exam_round::kWrongForm},
      {oge, other, exam_round::kWrong},
      {oge, " " + number + " ", exam_round::kRight},
      {ege, upper, exam_round::kWrongForm},
      {ege, spaced, exam_round::kWrongForm},
      {ege, letters + letters.substr(0, 1), exam_round::kWrongForm},
      {ege, std::string(letters.size(), letters[0]), exam_round::kWrongForm},
      {ege, reversed == letters ? letters : reversed, reversed == letters ? exam_round::kRight : exam_round::kWrong},
      {ege, letters, exam_round::kRight},
  };
  for (const Case& c : cases) {
    Round fresh;
    fresh.Begin(7);
    fresh.current = c.task;
    EXPECT_EQ(fresh.Answer(c.typed), c.result) << c.typed;
    EXPECT_EQ(fresh.Answered(), c.result != exam_round::kWrongForm) << c.typed;
  }
}

TEST(ExamRound, CountsOnlyTheFirstAnswerAndKeepsTheRoundForThePlatform) {
  Round round;
  round.Begin(0xdeadbeef);
  EXPECT_EQ(round.Answer("x = 1"), exam_round::kWrongForm);
  EXPECT_EQ(round.Answer(round.Current().Answer()), exam_round::kRight);
  EXPECT_EQ(round.Answer(round.Current().Answer()), -1);
  ASSERT_TRUE(round.Advance());
  const std::string wrong = std::to_string(std::stol(round.Current().Answer()) - 1);
  EXPECT_EQ(round.Answer(wrong), exam_round::kWrong);
  ASSERT_TRUE(round.Advance());
  const std::string first = round.tasks[0].Answer();
  EXPECT_EQ(round.Saved(), "exam-deadbeef:" + first + "," + wrong);
  Round again;
  ASSERT_TRUE(again.Restore(round.Saved()));
  EXPECT_EQ(again.current, 2);
  EXPECT_EQ(again.RightCount(), 1);
  EXPECT_EQ(again.given[1], wrong);
  EXPECT_EQ(again.tasks[5].Answer(), round.tasks[5].Answer());
  ASSERT_TRUE(round.Abort());
  EXPECT_TRUE(round.Over());
  EXPECT_EQ(round.Score(), 10);
  EXPECT_EQ(round.Saved(), "exam-deadbeef:" + first + "," + wrong + ",-,-,-,-,-,-,-,-");
  ASSERT_TRUE(again.Restore(round.Saved()));
  EXPECT_TRUE(again.Over());
  EXPECT_EQ(again.Saved(), round.Saved());
  ASSERT_TRUE(again.Restore("exam-deadbeef:"));
  EXPECT_EQ(again.current, 0);
  const std::string damaged[] = {
      "exam-deadbeeg:" + first, "deadbeef:" + first, "exam-deadbeef:" + first + ",-",
      "exam-deadbeef:x = " + first, "exam-deadbeef:" + first + ",", "exam-deadbeef:,",
      "exam-deadbeef:" + first + ",-,1,-,-,-,-,-,-,-",
      "exam-deadbeef:" + first + ",1,1,1,1,1,1,1,1,1,1"};
  for (const std::string& text : damaged) EXPECT_FALSE(again.Restore(text)) << text;
  EXPECT_NE(exam_round::Review(round, 1).find("ваш ответ " + wrong), std::string::npos);
  EXPECT_NE(exam_round::Review(round, 2).find("без ответа"), std::string::npos);
}

}  // namespace
