#pragma once
// The worksheet's two sheets of circuits, each in both variants, and their keys: «Схемы»
// (an expression read from a circuit, a circuit drawn for an expression, a circuit's truth
// table) and, for grade 10, «Универсальность И-НЕ» (NOT, AND and OR from NAND alone, each
// checked on the trainer by feeding the intermediate values by hand). The circuits come from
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
inline constexpr char kNandSheetTitle[] = "Рабочий лист «Универсальность И-НЕ»";

// The three constructions of the NAND sheet, which elements of one kind make the others.
enum class NandTask { kNot, kAnd, kOr };

// The construction of a task: NOT is one NAND with its inputs joined, AND a NAND whose output
// a second one inverts, OR the catalogue's NAND of the two inverted inputs.
const circuits::Circuit& NandConstruction(NandTask task);
// The element built: «НЕ», «И», «ИЛИ», and its formula in the school notation.
std::string_view NandTaskName(NandTask task);
std::string NandTaskFormula(NandTask task);

// The circuit of the catalogue named `id`; stops the generator if there is none, as a
// variant naming a missing circuit is a fault of the sources.
const circuits::Circuit& CatalogueCircuit(std::string_view id);

// A page each, drawn onto the current page and shown.
void DrawCircuitSheet(cairo_t* cr, const Variant& v, int page, int pages);
void DrawNandSheet(cairo_t* cr, const Variant& v, int page, int pages);
void DrawCircuitSheetKey(cairo_t* cr, const Variant& v);
void DrawNandSheetKey(cairo_t* cr, const Variant& v);

// Every expression of a circuit, in the school notation first, then the others a teacher
// accepts: "Y = … Засчитываются и равносильные записи: Y = …, Y = …."
std::string ExpressionAnswer(const circuits::Circuit& c);

}  // namespace art
