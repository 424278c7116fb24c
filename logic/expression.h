#pragma once
// The expression language of the Russian school's notation, read once for all who need it:
// the teacher's «Конструктор» on the web page and the document generator. An expression is
// read whole or refused with a message naming where it went wrong; a refused one is never
// evaluated. Header only, no Windows header: host and Emscripten builds both include it.
// Its texts are UTF-8.
//
// Precedence, as the Russian textbooks teach it: ¬, then ∧, then ∨ (with ⊕ beside it), then →,
// then ≡. Operations of one level go from left to right, → too: x → y → z is (x → y) → z, as
// the school and the exam read it (logic books often read it from the right).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace logic {

// The variables an expression may use, in the order the table's columns take (alphabetical,
// capitals and small letters alike).
inline constexpr std::array<std::string_view, 10> kVariableNames = {
    "A", "B", "C", "w", "x", "X1", "X2", "X3", "y", "z"};
inline constexpr std::string_view kVariableList = "x, y, z, w, X1, X2, X3, A, B, C";

enum class Op { kVariable, kNot, kAnd, kOr, kXor, kImplies, kEquivalent };

// A node of the expression's tree; the children of a node always come before it.
struct Node {
  Op op;
  int a = -1;  // the operand (¬) or the left operand; for a variable its column
  int b = -1;  // the right operand
};

struct Expression {
  std::vector<Node> nodes;             // the last one is the whole expression
  std::vector<std::string_view> variables;  // the columns, in kVariableNames' order
};

struct Reading {
  bool ok = false;
  Expression expression;
  std::string error;  // "Ошибка в выражении: …" when not ok
};

inline constexpr int kMaxNesting = 100;

namespace detail {

enum class Token { kVariable, kNot, kAnd, kOr, kXor, kImplies, kEquivalent, kOpen, kClose, kEnd };

struct Lexeme {
  Token token;
  std::size_t begin;
  std::size_t end;
  int variable = -1;  // into kVariableNames
};

struct Spelling {
  std::string_view text;
  Token token;
};

// Every way of writing an operation; the words in both cases.
inline constexpr Spelling kSigns[] = {
    {"¬", Token::kNot},        {"∧", Token::kAnd},       {"&", Token::kAnd},
    {"·", Token::kAnd},        {"∨", Token::kOr},        {"|", Token::kOr},
    {"+", Token::kOr},         {"⊕", Token::kXor},       {"->", Token::kImplies},
    {"→", Token::kImplies},    {"⇒", Token::kImplies},   {"≡", Token::kEquivalent},
    {"↔", Token::kEquivalent}, {"⇔", Token::kEquivalent}, {"=", Token::kEquivalent},
    {"(", Token::kOpen},       {")", Token::kClose},
};
inline constexpr Spelling kWords[] = {
    {"НЕ", Token::kNot},  {"Не", Token::kNot},   {"не", Token::kNot},   {"not", Token::kNot},
    {"NOT", Token::kNot}, {"И", Token::kAnd},    {"и", Token::kAnd},    {"and", Token::kAnd},
    {"AND", Token::kAnd}, {"ИЛИ", Token::kOr},   {"Или", Token::kOr},   {"или", Token::kOr},
    {"or", Token::kOr},   {"OR", Token::kOr},    {"XOR", Token::kXor},  {"xor", Token::kXor},
};

inline bool IsLatinWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
// Cyrillic letters are two bytes in UTF-8, led by 0xD0 or 0xD1.
inline bool IsCyrillicLead(unsigned char c) { return c == 0xD0 || c == 0xD1; }

// The length of the UTF-8 character at `at`, or 0 when the bytes are not one.
inline std::size_t CharacterLength(std::string_view s, std::size_t at) {
  const unsigned char c = s[at];
  const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || at + n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(s[at + i]) >> 6) != 2) return 0;
  }
  return n;
}

inline std::string Refusal(std::string_view text, std::size_t at, std::string_view what) {
  std::size_t end = at;
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  std::string message = "Ошибка в выражении: ";
  if (end == 0) {
    message += "в начале ";
  } else {
    message += "после «" + std::string(text.substr(0, end)) + "» ";
  }
  return message + std::string(what);
}

// Splits the text into lexemes, or says which character or word it cannot read.
inline bool Lex(std::string_view text, std::vector<Lexeme>& out, std::string& error) {
  std::size_t at = 0;
  while (at < text.size()) {
    const unsigned char c = text[at];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++at;
      continue;
    }
    const bool latin = IsLatinWordByte(c);
    if (latin || IsCyrillicLead(c)) {
      // A word is a run of letters of one alphabet: «НЕx» is «НЕ» and «x».
      std::size_t end = at;
      while (end < text.size()) {
        const unsigned char d = text[end];
        if (latin ? IsLatinWordByte(d) : (IsCyrillicLead(d) && CharacterLength(text, end) == 2)) {
          end += latin ? 1 : 2;
        } else {
          break;
        }
      }
      if (end == at) {
        error = Refusal(text, at, "стоит текст не в кодировке UTF-8");
        return false;
      }
      const std::string_view word = text.substr(at, end - at);
      Lexeme lexeme{Token::kEnd, at, end};
      for (std::size_t v = 0; v < kVariableNames.size(); ++v) {
        if (word == kVariableNames[v]) lexeme = {Token::kVariable, at, end, static_cast<int>(v)};
      }
      for (const Spelling& s : kWords) {
        if (word == s.text) lexeme.token = s.token;
      }
      if (lexeme.token == Token::kEnd) {
        error = Refusal(text, at, "стоит неизвестное слово «" + std::string(word) +
                                      "»; переменные: " + std::string(kVariableList));
        return false;
      }
      out.push_back(lexeme);
      at = end;
      continue;
    }
    const Spelling* sign = nullptr;
    for (const Spelling& s : kSigns) {
      if (text.substr(at, s.text.size()) == s.text) sign = &s;
    }
    if (!sign) {
      const std::size_t n = CharacterLength(text, at);
      error = Refusal(text, at, n == 0 ? std::string("стоит текст не в кодировке UTF-8")
                                       : "стоит непонятный знак «" + std::string(text.substr(at, n)) + "»");
      return false;
    }
    out.push_back({sign->token, at, at + sign->text.size()});
    at += sign->text.size();
  }
  out.push_back({Token::kEnd, text.size(), text.size()});
  return true;
}

class Parser {
 public:
  Parser(std::string_view text, const std::vector<Lexeme>& lexemes, std::vector<Node>& nodes)
      : text_(text), lexemes_(lexemes), nodes_(nodes) {}

  // The whole text as one expression; false with `error` set otherwise.
  bool Whole(std::string& error) {
    const int root = Equivalence();
    if (root >= 0 && Peek().token != Token::kEnd) {
      Fail(Peek().token == Token::kClose ? "стоит лишняя закрывающая скобка"
                                         : "ожидался знак операции");
    }
    error = error_;
    return error_.empty();
  }

 private:
  const Lexeme& Peek() const { return lexemes_[next_]; }
  void Fail(std::string_view what) {
    if (error_.empty()) error_ = Refusal(text_, Peek().begin, what);
  }
  int Add(Op op, int a, int b) {
    nodes_.push_back({op, a, b});
    return static_cast<int>(nodes_.size()) - 1;
  }

  // One level of left-to-right binary operations over the level below it.
  template <typename Below>
  int Level(Below below, Token t1, Op op1, Token t2, Op op2) {
    int left = (this->*below)();
    while (left >= 0 && (Peek().token == t1 || Peek().token == t2)) {
      const Op op = Peek().token == t1 ? op1 : op2;
      ++next_;
      const int right = (this->*below)();
      if (right < 0) return -1;
      left = Add(op, left, right);
    }
    return left;
  }
  int Equivalence() {
    return Level(&Parser::Implication, Token::kEquivalent, Op::kEquivalent, Token::kEquivalent, Op::kEquivalent);
  }
  int Implication() {
    return Level(&Parser::Disjunction, Token::kImplies, Op::kImplies, Token::kImplies, Op::kImplies);
  }
  int Disjunction() { return Level(&Parser::Conjunction, Token::kOr, Op::kOr, Token::kXor, Op::kXor); }
  int Conjunction() { return Level(&Parser::Unary, Token::kAnd, Op::kAnd, Token::kAnd, Op::kAnd); }

  int Unary() {
    if (Peek().token == Token::kNot) {
      ++next_;
      const int operand = Unary();
      return operand < 0 ? -1 : Add(Op::kNot, operand, -1);
    }
    return Primary();
  }

  int Primary() {
    const Lexeme& l = Peek();
    if (l.token == Token::kVariable) {
      ++next_;
      return Add(Op::kVariable, l.variable, -1);
    }
    if (l.token != Token::kOpen) {
      Fail("ожидалась переменная или скобка");
      return -1;
    }
    if (++depth_ > kMaxNesting) {
      Fail("открыто слишком много скобок");
      return -1;
    }
    ++next_;
    const int inner = Equivalence();
    if (inner < 0) return -1;
    if (Peek().token != Token::kClose) {
      Fail(Peek().token == Token::kEnd ? "ожидалась закрывающая скобка"
                                       : "ожидался знак операции или закрывающая скобка");
      return -1;
    }
    ++next_;
    --depth_;
    return inner;
  }

  std::string_view text_;
  const std::vector<Lexeme>& lexemes_;
  std::vector<Node>& nodes_;
  std::size_t next_ = 0;
  int depth_ = 0;
  std::string error_;
};

}  // namespace detail

// Reads an expression written in UTF-8.
inline Reading Read(std::string_view text) {
  Reading r;
  std::vector<detail::Lexeme> lexemes;
  if (!detail::Lex(text, lexemes, r.error)) return r;
  if (lexemes.size() == 1) {
    r.error = "Ошибка в выражении: выражение пусто";
    return r;
  }
  std::vector<Node> nodes;
  if (!detail::Parser(text, lexemes, nodes).Whole(r.error)) return r;
  // The columns: the variables used, in the table's order; each variable node then names its
  // column.
  std::array<int, kVariableNames.size()> column{};
  column.fill(-1);
  for (const Node& n : nodes) {
    if (n.op == Op::kVariable) column[n.a] = 0;
  }
  for (std::size_t v = 0; v < kVariableNames.size(); ++v) {
    if (column[v] == 0) {
      column[v] = static_cast<int>(r.expression.variables.size());
      r.expression.variables.push_back(kVariableNames[v]);
    }
  }
  for (Node& n : nodes) {
    if (n.op == Op::kVariable) n.a = column[n.a];
  }
  r.expression.nodes = std::move(nodes);
  r.ok = true;
  return r;
}

// The rows of a table of `count` variables are numbered in binary order from all zeros: the
// first column is the highest bit of the row's number.
inline bool ValueInRow(int row, int count, int column) { return (row >> (count - 1 - column)) & 1; }

inline bool Evaluate(const Expression& e, int row) {
  const int count = static_cast<int>(e.variables.size());
  std::vector<char> value(e.nodes.size());
  for (std::size_t i = 0; i < e.nodes.size(); ++i) {
    const Node& n = e.nodes[i];
    const bool a = n.op == Op::kVariable ? ValueInRow(row, count, n.a) : value[n.a];
    const bool b = n.b >= 0 && value[n.b];
    switch (n.op) {
      case Op::kVariable: value[i] = a; break;
      case Op::kNot: value[i] = !a; break;
      case Op::kAnd: value[i] = a && b; break;
      case Op::kOr: value[i] = a || b; break;
      case Op::kXor: value[i] = a != b; break;
      case Op::kImplies: value[i] = !a || b; break;
      case Op::kEquivalent: value[i] = a == b; break;
    }
  }
  return value.back();
}

// F of every row, in binary order from all zeros.
inline std::vector<bool> TruthTable(const Expression& e) {
  std::vector<bool> f(std::size_t{1} << e.variables.size());
  for (std::size_t row = 0; row < f.size(); ++row) f[row] = Evaluate(e, static_cast<int>(row));
  return f;
}

// The perfect normal forms of a table over the given columns: the СДНФ a disjunction of one
// conjunction for each row where F = 1, the СКНФ a conjunction of one disjunction for each row
// where F = 0. A table with no such row has no such form: the text says so.
inline std::string PerfectForm(const std::vector<std::string_view>& columns,
                               const std::vector<bool>& f, bool disjunctive) {
  const int count = static_cast<int>(columns.size());
  std::vector<std::string> terms;
  for (std::size_t row = 0; row < f.size(); ++row) {
    if (f[row] != disjunctive) continue;
    std::string term;
    for (int c = 0; c < count; ++c) {
      // A row's conjunction takes each variable as it is in the row, its disjunction the opposite.
      const bool plain = ValueInRow(static_cast<int>(row), count, c) == disjunctive;
      if (c) term += disjunctive ? " ∧ " : " ∨ ";
      term += (plain ? "" : "¬") + std::string(columns[c]);
    }
    terms.push_back(std::move(term));
  }
  if (terms.empty()) return disjunctive ? "нет: F всегда 0" : "нет: F всегда 1";
  std::string text;
  for (const std::string& term : terms) {
    if (!text.empty()) text += disjunctive ? " ∨ " : " ∧ ";
    text += terms.size() > 1 && count > 1 ? "(" + term + ")" : term;
  }
  return text;
}

// The columns a table of `count` variables gets when it is filled in by hand: x, y; x, y, z;
// w, x, y, z — each list in the table's order.
inline std::vector<std::string_view> HandTableColumns(int count) {
  static constexpr std::string_view kNames[] = {"w", "x", "y", "z"};
  if (count < 1 || count > 4) return {};
  if (count == 4) return {kNames, kNames + 4};
  return {kNames + 1, kNames + 1 + count};
}

}  // namespace logic
