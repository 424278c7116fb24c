#include "tools/art/questions.h"

#include <array>
#include <vector>

#include "tools/art/elements.h"

namespace art {

namespace {

std::string Digit(int v) { return v ? "1" : "0"; }

std::string Pair(int x1, int x2) { return "X1 = " + Digit(x1) + " и X2 = " + Digit(x2); }

std::string Name(const logic::Element& e) { return std::string(e.name); }

// "в одной", "в двух" ... for a count of rows.
std::string RowCount(int n) {
  constexpr std::array<const char*, 5> kCounts{"Ни в одной", "В одной", "В двух", "В трёх",
                                               "Во всех четырёх"};
  return kCounts[n];
}

}  // namespace

std::string FormulaText(const logic::Element& e) {
  const std::string sum = "X1 " + std::string(e.textSign) + " X2";
  return "Y = " + (e.inverted ? "¬(" + sum + ")" : sum);
}

std::string EquivalentFormulas(const logic::Element& e) {
  std::vector<std::string> forms;
  for (const std::string_view sign : e.otherSigns) {
    if (sign.empty()) continue;
    const std::string sum = "X1 " + std::string(sign) + " X2";
    forms.push_back("Y = " + (e.inverted ? "¬(" + sum + ")" : sum));
  }
  if (e.inverted) forms.push_back("черта над X1 " + std::string(e.sign) + " X2");
  if (!e.ownSign.empty()) forms.push_back("Y = X1 " + std::string(e.ownSign) + " X2");
  std::string text;
  for (std::size_t i = 0; i < forms.size(); ++i) text += (i ? ", " : "") + forms[i];
  return text;
}

std::string Asked(const logic::Element& e, const Question& q) {
  switch (q.kind) {
    case QuestionKind::kOutputFor:
      return "Какой сигнал будет на выходе Y, если X1 = " + Digit(q.x1) + ", а X2 = " +
             Digit(q.x2) + "?";
    case QuestionKind::kInputsGiving:
      return "При каких входных сигналах на выходе элемента " + Name(e) + " получается " +
             Digit(q.value) + "?";
    case QuestionKind::kRowsWith:
      return "В скольких строках таблицы на выходе " + Digit(q.value) +
             "? При каких входных сигналах?";
    case QuestionKind::kFormula:
      return "Запишите формулу элемента " + Name(e) + ".";
    case QuestionKind::kOperationName:
      return "Как называется логическая операция, которую выполняет элемент " + Name(e) + "?";
    case QuestionKind::kAgainstPartner:
      return "Сравните столбцы Y элементов " + Name(Partner(e)) + " и " + Name(e) +
             ". Чем они отличаются?";
    case QuestionKind::kInputsJoined:
      return "На оба входа подали один и тот же сигнал X. Чему равен Y? Какой элемент "
             "получился?";
  }
  return "";
}

std::string Answer(const logic::Element& e, const Question& q) {
  std::vector<std::string> pairs;
  for (int pair = 0; pair < 4; ++pair) {
    if (logic::Output(e, pair >> 1, pair & 1) == q.value) pairs.push_back(Pair(pair >> 1, pair & 1));
  }
  auto listed = [&] {
    std::string text;
    for (std::size_t i = 0; i < pairs.size(); ++i) text += (i ? "; " : "") + pairs[i];
    return text;
  };
  switch (q.kind) {
    case QuestionKind::kOutputFor:
      return "Y = " + Digit(logic::Output(e, q.x1, q.x2)) + ".";
    case QuestionKind::kInputsGiving:
      if (pairs.empty()) return "Ни при каких.";
      return (pairs.size() == 1 ? "Только при " : "При ") + listed() + ".";
    case QuestionKind::kRowsWith:
      return RowCount(static_cast<int>(pairs.size())) +
             (pairs.empty() ? "." : ": при " + listed() + ".");
    case QuestionKind::kFormula:
      return FormulaText(e) + ". Засчитываются и равносильные записи: " + EquivalentFormulas(e) + ".";
    case QuestionKind::kOperationName:
      return std::string(e.operation);
    case QuestionKind::kAgainstPartner: {
      int opposite = 0;
      for (int pair = 0; pair < 4; ++pair) {
        opposite += logic::Output(e, pair >> 1, pair & 1) != logic::Output(Partner(e), pair >> 1, pair & 1);
      }
      if (opposite == 4) {
        const logic::Element& inverted = e.inverted ? e : Partner(e);
        return "Во всех строках значения Y противоположны: " + Name(inverted) + " — это " +
               Name(Partner(inverted)) + " с НЕ на выходе.";
      }
      return "Значения Y различаются в " + std::to_string(opposite) + " строках из четырёх.";
    }
    case QuestionKind::kInputsJoined: {
      const bool inverts = logic::Output(e, 0, 0) == 1 && logic::Output(e, 1, 1) == 0;
      const bool passes = logic::Output(e, 0, 0) == 0 && logic::Output(e, 1, 1) == 1;
      if (inverts) return "Y = ¬X: получился элемент НЕ (инвертор).";
      if (passes) return "Y = X: сигнал проходит без изменения.";
      return "";
    }
  }
  return "";
}

}  // namespace art
