// The result code of «Проверь себя»: what a round puts in comes out again, and every single
// wrong character and every swap of two neighbouring characters is refused, over many codes.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "logic/result_code.h"

namespace {

using result_code::Reading;

// The two rounds' codes: the element round's and the exam round's, told apart by their length.
constexpr result_code::Form kForms[] = {result_code::kElementForm, result_code::kExamForm};

result_code::Result RandomResult(std::mt19937& random, const result_code::Form& form = result_code::kElementForm) {
  result_code::Result r;
  r.exam = form.tasks == result_code::kExamTasks;
  r.rights = random() & ((1u << form.tasks) - 1);
  r.seed = static_cast<std::uint32_t>(random());
  r.day = static_cast<int>(random() % (result_code::kMaxDay + 1));
  r.minutes = static_cast<int>(random() % (result_code::kMaxMinutes + 1));
  r.lesson = static_cast<int>(random() % (1 << result_code::kLessonBits));
  return r;
}

// What a pupil types reaches the page as UTF-8, whatever the program's own texts are compiled to.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

std::string Packed(const std::string& code) {
  std::string packed;
  for (char c : code) {
    if (c != ' ') packed += c;
  }
  return packed;
}

TEST(ResultCode, CarriesTheRoundThroughAndIsShortInGroups) {
  std::mt19937 random(20270104);
  for (const result_code::Form& form : kForms) {
    for (int n = 0; n < 1000; ++n) {
      const result_code::Result r = RandomResult(random, form);
      const std::string code = result_code::Make(r);
      // The characters and a space between groups: 18 in 6+6+6, or 16 in 4+4+4+4.
      ASSERT_EQ(code.size(), static_cast<std::size_t>(form.length + form.length / form.group - 1)) << code;
      for (int space = form.group; space < static_cast<int>(code.size()); space += form.group + 1) EXPECT_EQ(code[space], ' ') << code;
      const result_code::Read read = result_code::ReadCode(code);
      ASSERT_EQ(read.reading, Reading::kResult) << code;
      EXPECT_EQ(read.result.exam, r.exam) << code;
      EXPECT_EQ(read.result.rights, r.rights);
      EXPECT_EQ(read.result.seed, r.seed);
      EXPECT_EQ(read.result.day, r.day);
      EXPECT_EQ(read.result.minutes, r.minutes);
      EXPECT_EQ(read.result.lesson, r.lesson);
    }
  }
  // The element round's code is the one it was before the exam round had a code of its own.
  EXPECT_EQ(result_code::Make({0x2A5C3u, 0xDEADBEEFu, 371, 12, 0x5A5}), "133311 ETRWWP QX3RCW");
  EXPECT_EQ(result_code::Make({0x3FFu, 0xFFFFFFFFu, result_code::kMaxDay, result_code::kMaxMinutes, 4095, true}).size(), 19u);
}

TEST(ResultCode, RefusesEverySingleWrongCharacterAndEveryNeighbouringSwap) {
  std::mt19937 random(4);
  for (const result_code::Form& form : kForms) {
    for (int n = 0; n < 1000; ++n) {
      const std::string code = Packed(result_code::Make(RandomResult(random, form)));
      ASSERT_EQ(code.size(), static_cast<std::size_t>(form.length));
      for (int i = 0; i < form.length; ++i) {
        for (char other : result_code::kAlphabet) {
          if (other == code[i]) continue;
          std::string typo = code;
          typo[i] = other;
          ASSERT_EQ(result_code::ReadCode(typo).reading, Reading::kCheck) << code << " -> " << typo;
        }
        if (i + 1 < form.length && code[i] != code[i + 1]) {
          std::string swapped = code;
          std::swap(swapped[i], swapped[i + 1]);
          ASSERT_EQ(result_code::ReadCode(swapped).reading, Reading::kCheck) << code << " -> " << swapped;
        }
      }
    }
  }
}

TEST(ResultCode, ReadsAsItIsTypedAndSaysWhatIsWrong) {
  const result_code::Result r{0x3FFFFF, 0xFFFFFFFFu, result_code::kMaxDay, result_code::kMaxMinutes, 4095};
  const std::string code = result_code::Make(r);
  // Lower case, dashes for spaces, Cyrillic look-alikes and O for 0 read as the code itself.
  std::string typed;
  for (char c : code) {
    typed += c == ' ' ? '-' : c == '0' ? 'o' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  EXPECT_EQ(result_code::ReadCode(typed).reading, Reading::kResult) << typed;
  EXPECT_EQ(result_code::Normalised(Utf8(u8"ВЕК 0О-Іl")), "BEK00" + Utf8(u8"І") + "1");  // a Ukrainian І is no alias
  EXPECT_EQ(result_code::Normalised(Utf8(u8"АВЕКМНОРСТХ авекмнорстх")), "ABEKMH0PCTXABEKMH0PCTX");

  const result_code::Read shorter = result_code::ReadCode(Packed(code).substr(1));
  EXPECT_EQ(shorter.reading, Reading::kLength);
  EXPECT_EQ(shorter.length, 17);
  std::string foreign = Packed(code);
  foreign[4] = 'U';
  const result_code::Read bad = result_code::ReadCode(foreign);
  EXPECT_EQ(bad.reading, Reading::kCharacter);
  EXPECT_EQ(bad.where, 5);
  // The highest values of 17 characters are beyond 84 bits; with a right check they are refused.
  std::string beyond(result_code::kLength, 'Y');
  std::array<int, result_code::kLength> values{};
  values.fill(30);
  beyond[result_code::kLength - 1] = result_code::kAlphabet[result_code::CheckValue(values)];
  EXPECT_EQ(result_code::ReadCode(beyond).reading, Reading::kRange);
  // And of 15 characters beyond the exam code's 72 bits.
  std::string examBeyond(result_code::kExamLength, 'Y');
  examBeyond[result_code::kExamLength - 1] = result_code::kAlphabet[result_code::CheckValue(values.data(), result_code::kExamLength)];
  EXPECT_EQ(result_code::ReadCode(examBeyond).reading, Reading::kRange);
  // A length beside the two codes' is neither.
  EXPECT_EQ(result_code::ReadCode(Packed(code).substr(0, 15)).reading, Reading::kLength);
}

TEST(ResultCode, TellsLessonCodesApart) {
  EXPECT_EQ(result_code::LessonCheck("k7m2"), result_code::LessonCheck("K7M2"));
  EXPECT_EQ(result_code::LessonCheck(Utf8(u8"К7М2")), result_code::LessonCheck("K7M2"));  // Cyrillic К, М
  EXPECT_NE(result_code::LessonCheck("K7M2"), result_code::LessonCheck("K7M3"));
  EXPECT_NE(result_code::LessonCheck("K7M2"), result_code::LessonCheck(""));
  // Every lesson code of four characters that differs in one: never the same check.
  int same = 0;
  const std::string base = "K7M2";
  for (int i = 0; i < 4; ++i) {
    for (char other : result_code::kAlphabet) {
      std::string lesson = base;
      if (other == lesson[i]) continue;
      lesson[i] = other;
      same += result_code::LessonCheck(lesson) == result_code::LessonCheck(base);
    }
  }
  EXPECT_EQ(same, 0);
}

}  // namespace
