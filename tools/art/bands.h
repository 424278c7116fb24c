#pragma once
// The ground of every picture and of the template: white, with the grey band behind the
// element's name at the top and the band behind the hint, the navigation buttons and the
// link at the bottom, in the colours those labels paint themselves with.

#include <cairo.h>

namespace art {

void DrawBands(cairo_t* cr);

}  // namespace art
