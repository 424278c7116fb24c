#include "tools/art/typography.h"

#include <array>
#include <vector>

namespace art {

namespace {

std::vector<std::string> SplitAtSpaces(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (true) {
    const std::size_t space = text.find(' ', at);
    words.push_back(text.substr(at, space == std::string::npos ? std::string::npos : space - at));
    if (space == std::string::npos) return words;
    at = space + 1;
  }
}

// The word without the opening quotes and brackets before it.
std::string Bare(const std::string& word) {
  std::string bare = word;
  for (const std::string opening : {"«", "(", "„", "\""}) {
    while (bare.rfind(opening, 0) == 0) bare.erase(0, opening.size());
  }
  return bare;
}

// One letter, Latin or Cyrillic, and nothing else.
bool IsOneLetter(const std::string& word) {
  if (word.size() == 1) {
    const char c = word[0];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  }
  if (word.size() != 2) return false;
  const auto lead = static_cast<unsigned char>(word[0]);
  return lead == 0xD0 || lead == 0xD1;  // the Cyrillic letters of UTF-8
}

// The prepositions, conjunctions and particles of two letters, which Russian typography
// keeps with the word after them as it keeps the one-letter ones; as a sentence begins, too.
constexpr std::array<const char*, 29> kTwoLetterWords{
    "НЕ",  // of a statement, «НЕ (x < 7)»: it stays with the bracket it negates
    "на", "по", "из", "от", "до", "за", "не", "ни", "но", "об", "во", "ко", "со", "да",
    "На", "По", "Из", "От", "До", "За", "Не", "Ни", "Но", "Об", "Во", "Ко", "Со", "Да"};

bool IsShortWord(const std::string& word) {
  if (IsOneLetter(word)) return true;
  for (const char* two : kTwoLetterWords) {
    if (word == two) return true;
  }
  return false;
}

constexpr std::array<const char*, 16> kGluedSigns{"=", "∨", "∧", "·", "&", "+", "↓", "|", "→",
                                                  "≡", "⊕", "<", ">", "≤", "≥", "—"};

bool IsSign(const std::string& word, bool dashOnly) {
  if (dashOnly) return word.rfind("—", 0) == 0;
  for (const char* sign : kGluedSigns) {
    if (word == sign) return true;
  }
  return false;
}

}  // namespace

std::string Typeset(const std::string& text) {
  const std::vector<std::string> words = SplitAtSpaces(text);
  std::string out = words[0];
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& before = words[i - 1];
    const std::string& after = words[i];
    // Glue a one- or two-letter word to the next; a dash or a formula's sign to the word before it;
    // and the sign of a formula (not a dash, after which the line may break) to the word after.
    const bool glue = IsShortWord(Bare(before)) || IsSign(after, false) ||
                      (IsSign(before, false) && !IsSign(before, true));
    out += glue ? kNoBreakSpace : " ";
    out += after;
  }
  return out;
}

}  // namespace art
