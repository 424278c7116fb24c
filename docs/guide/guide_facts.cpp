// Writes the guide's fragments that state facts of the program, as Markdown, from the same
// headers the program is built from: the element catalogue (names, rules in words, symbols,
// and the truth tables by running each element's own rule) and the control table (the
// places of the controls over the picture, in pixels at 96 dpi).
// The inverter, which the trainer does not show, and the answers of the NAND tasks are
// computed from the NAND element's own rule, as the pupils find them on the trainer.
// Usage: guide_facts elements|controls|foreign-symbols|picture-size|inverter|nand-tasks

#include <cstdio>
#include <string_view>

#include "app/control_table.h"
#include "logic/elements.h"
#include "tools/art/picture_layout.h"
#include "trainer/element_catalogue.h"

namespace {

namespace pl = picture_layout;

// Windows maps a dialog rectangle edge by edge, each rounded to the nearest pixel.
int XPixels(int du) { return (du * pl::kBaseUnitX + 2) / 4; }
int YPixels(int du) { return (du * pl::kBaseUnitY + 4) / 8; }

void PrintElements() {
  for (const ElementRow& e : kElementCatalogue) {
    const int number = static_cast<int>(&e - kElementCatalogue.data()) + kFirstElement;
    const std::string_view name = e.gateName;
    // The symbol's sign and the formula from the shared table's row of the element, whose
    // first rows are the program's.
    const logic::Element& row = logic::kElements[number - kFirstElement];
    const std::string_view sign = row.qualifier;
    const std::string_view op = row.textSign;
    std::string_view person = row.person;  // «(стрелка Пирса)»: without the parentheses
    if (person.size() > 2) person = person.substr(1, person.size() - 2);
    std::printf("## Элемент %.*s {#element-%d}\n\n", static_cast<int>(name.size()), name.data(),
                number);
    std::printf("::: element\n![Элемент %.*s в окне тренажёра](docs/element-%d.png){.shot}\n\n",
                static_cast<int>(name.size()), name.data(), number);
    std::printf("::: facts\n**Обозначение по ГОСТ 2.743-91:** прямоугольник со знаком «%.*s»%s.\n\n",
                static_cast<int>(sign.size()), sign.data(),
                row.inverted ? " и кружком инверсии на выходе" : "");
    if (!row.ownSign.empty()) {
      std::printf("**Формула:** Y = ¬(X1 %.*s X2), иначе Y = X1 %.*s X2 (%.*s)\n\n",
                  static_cast<int>(op.size()), op.data(), static_cast<int>(row.ownSign.size()),
                  row.ownSign.data(), static_cast<int>(person.size()), person.data());
    } else {
      std::printf("**Формула:** Y = X1 %.*s X2\n\n", static_cast<int>(op.size()), op.data());
    }
    std::printf("**Правило:** %.*s.\n\n", static_cast<int>(e.ruleInWords.size()),
                e.ruleInWords.data());
    std::printf("| X1 | X2 | Y |\n|:-:|:-:|:-:|\n");
    for (int x1 = 0; x1 <= 1; ++x1) {
      for (int x2 = 0; x2 <= 1; ++x2) {
        std::printf("| %d | %d | %d |\n", x1, x2, ElementOutput(e, x1, x2));
      }
    }
    std::printf("\n:::\n:::\n\n");
  }
}

// The foreign symbols, two pictures a row, each under its element's name. The pictures are
// the ANSI set converted to PNG as ansi-N.png.
void PrintForeignSymbols() {
  std::printf("::: pictures\n");
  for (const ElementRow& e : kElementCatalogue) {
    const int number = static_cast<int>(&e - kElementCatalogue.data()) + kFirstElement;
    std::printf("![Элемент %.*s, зарубежное обозначение](ansi-%d.png){.picture}\n\n",
                static_cast<int>(e.gateName.size()), e.gateName.data(), number);
  }
  std::printf(":::\n");
}

struct ControlName {
  int id;
  const char* what;
  bool withText;  // followed by the control's own text in quotes
};
constexpr ControlName kControlNames[] = {
    {IDC_BACK, "кнопка", true},
    {IDC_NEXT, "кнопка", true},
    {IDC_INPUT_A, "кнопка входа X1", false},
    {IDC_INPUT_B, "кнопка входа X2", false},
    {IDC_OUTPUT, "индикатор выхода Y", false},
    {IDC_ELEMENT_NAME, "название элемента", false},
    {IDC_HINT, "подсказка", false},
    {IDC_SITE_CAPTION, "надпись", true},
    {IDC_LINK, "ссылка на сайт", false},
};

// Markdown would read "<<" as the start of markup.
void PrintEscaped(std::string_view text) {
  for (const char c : text) {
    if (c == '<' || c == '>') std::putchar('\\');
    std::putchar(c);
  }
}

bool PrintControls() {
  std::printf("| Что | Слева | Сверху | Ширина | Высота |\n|---|--:|--:|--:|--:|\n");
  for (const ControlRow& row : kControlTable) {
    const ControlName* name = nullptr;
    for (const ControlName& n : kControlNames) {
      if (n.id == row.id) name = &n;
    }
    if (!name) {
      std::fprintf(stderr, "guide_facts: control %d has no name in the guide\n", row.id);
      return false;
    }
    std::printf("| %s", name->what);
    if (name->withText) {
      std::string_view text(row.text);
      while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
      while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      std::printf(" «");
      PrintEscaped(text);
      std::printf("»");
    }
    const DialogUnitRect& r = row.rect;
    const int left = XPixels(r.x);
    const int top = YPixels(r.y);
    std::printf(" | %d | %d | %d | %d |\n", left, top, XPixels(r.x + r.width) - left,
                YPixels(r.y + r.height) - top);
  }
  return true;
}

const ElementRow* FindElement(ElementFamily family, bool inverted) {
  for (const ElementRow& e : kElementCatalogue) {
    if (e.family == family && e.inverted == inverted) return &e;
  }
  return nullptr;
}

// NOT, Y = X̄: the NAND element with the same signal on both inputs.
void PrintInverter(const ElementRow& nand) {
  std::printf("| X | Y |\n|:-:|:-:|\n");
  for (int x = 0; x <= 1; ++x) std::printf("| %d | %d |\n", x, ElementOutput(nand, x, x));
}

// The answers of the grade-10 tasks: NAND with equal inputs, and AND and OR built from NAND
// elements alone, AND = NAND of two equal NANDs, OR = NAND of the inverted inputs.
void PrintNandTasks(const ElementRow& nand) {
  std::printf("| X1 | X2 | X1 \\| X2 | НЕ X1: X1 \\| X1 | НЕ X2: X2 \\| X2 | И из И-НЕ |"
              " ИЛИ из И-НЕ |\n|:-:|:-:|:-:|:-:|:-:|:-:|:-:|\n");
  for (int x1 = 0; x1 <= 1; ++x1) {
    for (int x2 = 0; x2 <= 1; ++x2) {
      const int both = ElementOutput(nand, x1, x2);
      const int notX1 = ElementOutput(nand, x1, x1);
      const int notX2 = ElementOutput(nand, x2, x2);
      std::printf("| %d | %d | %d | %d | %d | %d | %d |\n", x1, x2, both, notX1, notX2,
                  ElementOutput(nand, both, both), ElementOutput(nand, notX1, notX2));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc == 2 ? argv[1] : "";
  if (what == "elements") {
    PrintElements();
  } else if (what == "controls") {
    if (!PrintControls()) return 1;
  } else if (what == "foreign-symbols") {
    PrintForeignSymbols();
  } else if (what == "inverter" || what == "nand-tasks") {
    const ElementRow* nand = FindElement(ElementFamily::kAnd, true);
    if (!nand) {
      std::fprintf(stderr, "guide_facts: the catalogue has no NAND element\n");
      return 1;
    }
    if (what == "inverter") {
      PrintInverter(*nand);
    } else {
      PrintNandTasks(*nand);
    }
  } else if (what == "picture-size") {
    std::printf("%d × %d\n", pl::kWidthPx, pl::kHeightPx);
  } else {
    std::fprintf(stderr, "usage: guide_facts elements|controls|foreign-symbols|picture-size|inverter|nand-tasks\n");
    return 2;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
