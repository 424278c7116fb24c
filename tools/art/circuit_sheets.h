#pragma once
// The worksheet's two sheets of circuits, each in both variants, and their keys: «Схемы»
// (an expression read from a circuit, a circuit drawn for an expression, a circuit's truth
// table) and, for grade 10, «Универсальность И-НЕ» (NOT, AND and OR from NAND alone; in
// variant 2 «Универсальность ИЛИ-НЕ», from NOR alone), each construction checked on the trainer by feeding the intermediate values by hand). The circuits come from
// the circuit catalogue and the sheet's own constructions, drawn by the circuit drawing in
// the ГОСТ symbols; every answer of the keys is computed by the catalogue's evaluation.

#include <cairo.h>

#include <array>
#include <string>
#include <string_view>

#include "logic/circuit_catalogue.h"

namespace art {

struct Variant;

inline constexpr char kCircuitSheetTitle[] = "Рабочий лист «Схемы»";
// The three constructions of the universal sheet, which elements of one kind make the others:
// of NAND in variant 1, of NOR in variant 2.
enum class UniversalTask { kNot, kAnd, kOr };

// The construction of a task from elements `from` (NAND or NOR): NOT is one element with its
// inputs joined; the element without the circle (AND of NAND, OR of NOR) one whose output a
// second inverts; the other one that element of the two inverted inputs.
const circuits::Circuit& UniversalConstruction(circuits::Gate from, UniversalTask task);
// «И-НЕ» or «ИЛИ-НЕ», and the sheet's title «Рабочий лист «Универсальность И-НЕ»».
std::string_view UniversalElementName(const Variant& v);
std::string UniversalSheetTitle(const Variant& v);
// The element built: «НЕ», «И», «ИЛИ», and its formula in the school notation.
std::string_view UniversalTaskName(UniversalTask task);
std::string UniversalTaskFormula(UniversalTask task);

// The circuit of the catalogue named `id`; stops the generator if there is none, as a
// variant naming a missing circuit is a fault of the sources.
const circuits::Circuit& CatalogueCircuit(std::string_view id);

// The foot of a pupil's page: «Тервикс» · Вариант 1 · страница 3 из 6».
std::string PageFooter(const Variant& v, int page, int pages);

// A page each, drawn onto the current page and shown.
void DrawCircuitSheet(cairo_t* cr, const Variant& v, int page, int pages);
void DrawNandSheet(cairo_t* cr, const Variant& v, int page, int pages);
void DrawCircuitSheetKey(cairo_t* cr, const Variant& v);
void DrawNandSheetKey(cairo_t* cr, const Variant& v);

// Every expression of a circuit, in the school notation first, then the others a teacher
// accepts: "Y = … Засчитываются и равносильные записи: Y = …, Y = …."
std::string ExpressionAnswer(const circuits::Circuit& c);

}  // namespace art
