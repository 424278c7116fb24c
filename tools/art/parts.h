#pragma once
// What a picture must keep clear of the controls: every text, the symbol and the table are
// recorded as parts while they are drawn, and a picture is written only when no part lies
// under a control, leaves its area or overlaps another part.

#include <cairo.h>

#include <string>
#include <vector>

#include "tools/art/drawing.h"

namespace art {

struct Part {
  std::string name;
  RectDu rect;
};

// The parts of the picture being drawn; each picture starts by clearing them.
extern std::vector<Part> parts;

// Draws a text as DrawText does and records its ink box as a part of that name.
void DrawPartText(cairo_t* cr, const char* name, const TextStyle& style, const Colour& colour,
                  const char* text, double x, double y, Align align);

// Nothing drawn may sit under a control or leave the client area, nor overlap another
// part; what teaches stays in the free area too, clear of the bands. Says on stderr, for
// the file `file`, what is wrong.
bool CheckParts(const std::string& file, bool inFreeArea);

}  // namespace art
