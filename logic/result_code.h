#pragma once
// The result code of a round of «Проверь себя», which a pupil reads out or types and the
// teacher's page reads back. Eighteen characters of an alphabet of 31 (no O, I, L, U or Z, so
// that no two of them are taken for each other), shown in three groups of six. The first 17
// carry 84 bits: which of the 22 tasks were right, the round's seed (the teacher's page makes
// the very tasks again from it), the day, the minutes spent and a check of the lesson code;
// the last is a check character. The code is no secret: it only keeps a mistyped code, or a
// code of another lesson, from passing as a result.
//
// The check: with the characters' values v1..v18 (0 to 30), 1*v1 + 2*v2 + ... + 18*v18 is a
// multiple of 31. A single wrong character changes the sum by k*(a-b), and a swap of two
// neighbours by (a-b); 31 is prime and k at most 18, so neither is a multiple of 31.
//
// The round «Как на экзамене» has 10 tasks: its code is the same but for 10 task bits, 72 bits in
// 15 characters and a check, 16 in all, shown in four groups of four and told from the element
// round's by its length. The check's weights run 1..16 there, so it catches the same mistakes.
// No Windows header, no platform: the web edition's module compiles it with Emscripten.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace result_code {

inline constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXY";
inline constexpr int kBase = 31;
static_assert(kAlphabet.size() == kBase);
inline constexpr int kLength = 18;      // characters, the check one included
inline constexpr int kGroup = 6;        // characters shown together
inline constexpr int kTasks = 22;       // the round's tasks, one bit each
inline constexpr int kSeedBits = 32;
inline constexpr int kDayBits = 12;     // days since kFirstDay: 11 years
inline constexpr int kMinuteBits = 6;   // 0 to 63; longer rounds say 63
inline constexpr int kLessonBits = 12;
inline constexpr int kMaxMinutes = (1 << kMinuteBits) - 1;
inline constexpr int kMaxDay = (1 << kDayBits) - 1;
// Day 0 of the code: 2026-01-01, as days since 1970-01-01.
inline constexpr int kFirstDay = 20454;
static_assert(kTasks + kSeedBits + kDayBits + kMinuteBits + kLessonBits == 84);

// The two rounds' codes: how many tasks, characters and characters a group.
struct Form {
  int tasks;
  int length;
  int group;
  constexpr int bits() const { return tasks + kSeedBits + kDayBits + kMinuteBits + kLessonBits; }
};
inline constexpr Form kElementForm{kTasks, kLength, kGroup};
inline constexpr int kExamTasks = 10;
inline constexpr int kExamLength = 16;
inline constexpr Form kExamForm{kExamTasks, kExamLength, 4};
static_assert(kExamForm.bits() == 72 && kExamForm.bits() <= 64 + 31);

struct Result {
  std::uint32_t rights = 0;  // bit i: task i of the round was right
  std::uint32_t seed = 0;
  int day = 0;               // days since kFirstDay
  int minutes = 0;
  int lesson = 0;            // LessonCheck of the lesson code the pupil gave
  bool exam = false;         // a round «Как на экзамене»: kExamTasks bits in rights
};

// What reading a code found.
enum class Reading { kResult, kLength, kCharacter, kCheck, kRange };

struct Read {
  Reading reading = Reading::kLength;
  int where = -1;  // kCharacter: the position (from 1) of the character that is none of the code's
  int length = 0;  // the code's characters found
  Result result;
};

// The 84 bits as three 32-bit words, the highest first (no 128-bit integers on every target).
using Wide = std::array<std::uint32_t, 3>;

// Shifts the bits left by count (at most 32) and puts value in the room made.
inline void Push(Wide& bits, std::uint32_t value, int count) {
  for (int i = 0; i < 3; ++i) {
    const std::uint64_t word = static_cast<std::uint64_t>(bits[i]) << count;
    bits[i] = static_cast<std::uint32_t>(word) | (i < 2 ? static_cast<std::uint32_t>((static_cast<std::uint64_t>(bits[i + 1]) << count) >> 32) : 0);
  }
  bits[2] |= value & (count == 32 ? 0xFFFFFFFFu : (1u << count) - 1);
}

// Takes the lowest count (at most 32) bits off.
inline std::uint32_t Pop(Wide& bits, int count) {
  const std::uint32_t mask = count == 32 ? 0xFFFFFFFFu : (1u << count) - 1;
  const std::uint32_t value = bits[2] & mask;
  for (int i = 2; i >= 0; --i) {
    const std::uint64_t pair = (i > 0 ? static_cast<std::uint64_t>(bits[i - 1]) << 32 : 0) | bits[i];
    bits[i] = static_cast<std::uint32_t>(pair >> count);
  }
  return value;
}

// Divides by the base and gives the remainder.
inline int DivideByBase(Wide& bits) {
  std::uint64_t rest = 0;
  for (std::uint32_t& word : bits) {
    const std::uint64_t part = rest << 32 | word;
    word = static_cast<std::uint32_t>(part / kBase);
    rest = part % kBase;
  }
  return static_cast<int>(rest);
}

// Multiplies by the base and adds value.
inline void MultiplyByBase(Wide& bits, int value) {
  std::uint64_t carry = static_cast<std::uint64_t>(value);
  for (int i = 2; i >= 0; --i) {
    const std::uint64_t part = static_cast<std::uint64_t>(bits[i]) * kBase + carry;
    bits[i] = static_cast<std::uint32_t>(part);
    carry = part >> 32;
  }
}

inline int ValueOf(char c) {
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The code's characters as one reads them: lower case as upper case, O as 0, I and L as 1, and
// the Cyrillic letters that look like Latin ones as those (a pupil's keyboard is often Russian).
// Spaces and dashes between the groups are dropped. Anything else is kept, to be refused.
inline std::string Normalised(std::string_view text) {
  struct Alias {
    std::string_view cyrillic;
    char latin;
  };
  // As UTF-8 bytes, whatever the compiler's character set for the program's own texts:
  // А а В в Е е К к М м Н н Р р С с Т т Х х О о.
  static constexpr std::array<Alias, 22> kCyrillic{{
      {"\xD0\x90", 'A'}, {"\xD0\xB0", 'A'}, {"\xD0\x92", 'B'}, {"\xD0\xB2", 'B'}, {"\xD0\x95", 'E'}, {"\xD0\xB5", 'E'},
      {"\xD0\x9A", 'K'}, {"\xD0\xBA", 'K'}, {"\xD0\x9C", 'M'}, {"\xD0\xBC", 'M'}, {"\xD0\x9D", 'H'}, {"\xD0\xBD", 'H'},
      {"\xD0\xA0", 'P'}, {"\xD1\x80", 'P'}, {"\xD0\xA1", 'C'}, {"\xD1\x81", 'C'}, {"\xD0\xA2", 'T'}, {"\xD1\x82", 'T'},
      {"\xD0\xA5", 'X'}, {"\xD1\x85", 'X'}, {"\xD0\x9E", '0'}, {"\xD0\xBE", '0'},
  }};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    bool aliased = false;
    // Cyrillic letters are two bytes, the first D0 or D1.
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    for (std::size_t a = 0; (lead == 0xD0 || lead == 0xD1) && a < kCyrillic.size() && !aliased; ++a) {
      if (text.substr(i, kCyrillic[a].cyrillic.size()) == kCyrillic[a].cyrillic) {
        out += kCyrillic[a].latin;
        i += kCyrillic[a].cyrillic.size();
        aliased = true;
      }
    }
    if (aliased) continue;
    char c = text[i++];
    if (c == ' ' || c == '-' || c == '\t') continue;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') c = '0';
    if (c == 'I' || c == 'L') c = '1';
    out += c;
  }
  return out;
}

// The check of a lesson code (normalised as a result code is): 12 bits of FNV-1a, so that a
// code made under another lesson code is told from this lesson's one time in 4096 only.
inline int LessonCheck(std::string_view lessonCode) {
  std::uint32_t hash = 2166136261u;
  for (char c : Normalised(lessonCode)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>((hash ^ (hash >> 12) ^ (hash >> 24)) & ((1u << kLessonBits) - 1));
}

// The check character's value for the first length - 1 values: the one that makes the weighted
// sum a multiple of 31.
inline int CheckValue(const int* values, int length) {
  int sum = 0;
  for (int i = 0; i < length - 1; ++i) sum += (i + 1) * values[i];
  const int need = (kBase - sum % kBase) % kBase;
  for (int v = 0; v < kBase; ++v) {
    if ((length * v) % kBase == need) return v;
  }
  return 0;
}
inline int CheckValue(const std::array<int, kLength>& values) { return CheckValue(values.data(), kLength); }

// The code, its groups apart by a space. Fields beyond their range are clamped to it.
inline std::string Make(const Result& r) {
  const Form form = r.exam ? kExamForm : kElementForm;
  const int day = r.day < 0 ? 0 : r.day > kMaxDay ? kMaxDay : r.day;
  const int minutes = r.minutes < 0 ? 0 : r.minutes > kMaxMinutes ? kMaxMinutes : r.minutes;
  Wide bits{};
  Push(bits, r.rights, form.tasks);
  Push(bits, r.seed, kSeedBits);
  Push(bits, static_cast<std::uint32_t>(day), kDayBits);
  Push(bits, static_cast<std::uint32_t>(minutes), kMinuteBits);
  Push(bits, static_cast<std::uint32_t>(r.lesson), kLessonBits);
  std::array<int, kLength> values{};
  for (int i = form.length - 2; i >= 0; --i) values[i] = DivideByBase(bits);
  values[form.length - 1] = CheckValue(values.data(), form.length);
  std::string code;
  for (int i = 0; i < form.length; ++i) {
    if (i && i % form.group == 0) code += ' ';
    code += kAlphabet[values[i]];
  }
  return code;
}

inline Read ReadCode(std::string_view text) {
  Read read;
  const std::string code = Normalised(text);
  read.length = static_cast<int>(code.size());
  for (int i = 0; i < read.length; ++i) {
    if (ValueOf(code[i]) < 0) {
      read.reading = Reading::kCharacter;
      read.where = i + 1;
      return read;
    }
  }
  // The length tells the rounds apart.
  if (read.length != kLength && read.length != kExamLength) {
    read.reading = Reading::kLength;
    return read;
  }
  const Form form = read.length == kExamLength ? kExamForm : kElementForm;
  std::array<int, kLength> values{};
  int sum = 0;
  for (int i = 0; i < form.length; ++i) {
    values[i] = ValueOf(code[i]);
    sum += (i + 1) * values[i];
  }
  if (sum % kBase != 0) {
    read.reading = Reading::kCheck;
    return read;
  }
  Wide bits{};
  for (int i = 0; i < form.length - 1; ++i) MultiplyByBase(bits, values[i]);
  // 31^17 is a little above 2^84 (31^15 above 2^72): the values above are no code this page makes.
  if (bits[0] >> (form.bits() - 64)) {
    read.reading = Reading::kRange;
    return read;
  }
  Result& r = read.result;
  r.exam = form.tasks == kExamTasks;
  r.lesson = static_cast<int>(Pop(bits, kLessonBits));
  r.minutes = static_cast<int>(Pop(bits, kMinuteBits));
  r.day = static_cast<int>(Pop(bits, kDayBits));
  r.seed = Pop(bits, kSeedBits);
  r.rights = Pop(bits, form.tasks);
  read.reading = Reading::kResult;
  return read;
}

}  // namespace result_code
