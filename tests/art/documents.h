#pragma once
// The printed documents as a reader of PDF sees them: their text, page by page, through
// pdftotext, with the non-breaking spaces read as spaces, and their pages rendered.

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/art/art_files.h"

namespace documents {

inline const std::string kWorksheet = "Рабочий лист.pdf";
inline const std::string kAnswerKey = "Ответы к рабочему листу.pdf";
inline const std::string kHandout = "Обозначения элементов.pdf";

// The payload keeps each audience's documents apart: the key and the handout, which answers
// the worksheet, among the teacher's.
inline std::string Path(const std::string& name) {
  return ArtDir() + (name == kAnswerKey || name == kHandout ? "/teacher/" : "/docs/") + name;
}

// What a command writes to its standard output; empty when it fails.
inline std::string Output(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  std::size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
  if (pclose(pipe) != 0) out.clear();
  return out;
}

inline std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

inline std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

inline std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// Non-breaking spaces as plain ones.
inline std::string PlainSpaces(std::string text) {
  for (std::size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.replace(at, 2, " ");
  return text;
}

// The text of each page, in the order it is drawn (-raw) or as laid out (-layout), with
// extra pdftotext options such as a crop.
inline std::vector<std::string> Pages(const std::string& name, const std::string& mode,
                                      const std::string& options = "") {
  const std::string text =
      PlainSpaces(Output("pdftotext " + mode + " " + options + " '" + Path(name) + "' -"));
  std::vector<std::string> pages = Split(text, '\f');
  if (!pages.empty() && Trimmed(pages.back()).empty()) pages.pop_back();
  return pages;
}

inline bool HasLine(const std::string& page, const std::string& wanted) {
  for (const std::string& line : Split(page, '\n')) {
    if (Trimmed(line) == wanted) return true;
  }
  return false;
}

// A page's text on one line, every run of white space a single space.
inline std::string Flat(const std::string& page) {
  std::string flat;
  for (const std::string& word : Words(page)) flat += (flat.empty() ? "" : " ") + word;
  return flat;
}

}  // namespace documents
