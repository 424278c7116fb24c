#pragma once
// The worksheet's two exam sheets «К экзамену», each in both variants, and their key: the
// ОГЭ's «наибольшее (наименьшее) целое x, для которого истинно высказывание», with its
// element form, and the ЕГЭ's task 2, the variables matched to the columns of a fragment of a
// truth table. The tasks are the exam generators' (logic/exam_tasks.h), drawn from the
// variant's seeds; each generator proves by enumeration that its task has exactly one answer.

#include <cairo.h>

#include <vector>

#include "logic/exam_tasks.h"

namespace art {

struct Variant;

inline constexpr char kOgeSheetTitle[] = "К экзамену: ОГЭ";
inline constexpr char kEgeSheetTitle[] = "К экзамену: ЕГЭ, задание 2";

// A variant's tasks in the order the sheets print them: the statements, then their element form.
std::vector<exam::OgeTask> OgeTasks(const Variant& v);
std::vector<exam::EgeTask> EgeTasks(const Variant& v);

// The head of a column of the fragment whose variable is to be found: «Перем. 1».
std::string FragmentHead(int column);

// A page each, drawn onto the current page and shown.
void DrawOgeSheet(cairo_t* cr, const Variant& v, int page, int pages);
void DrawEgeSheet(cairo_t* cr, const Variant& v, int page, int pages);
// Both sheets' answers on one page.
void DrawExamSheetsKey(cairo_t* cr, const Variant& v);

}  // namespace art
