#pragma once
// The picture template for teachers who draw their own pictures.

#include <string>

namespace art {

// The labelled plan of the window: the bands and the wires' first and last stretches as in
// the pictures, every control's place outlined and named.
bool MakeTemplate(const std::string& path);

// The clean template to draw on: white wherever the program shows the picture, each
// control's place marked (a pale face, a dashed frame and its short name) only inside the
// area the control covers at run time, so that nothing of the template shows through.
bool MakeDrawingTemplate(const std::string& path);

}  // namespace art
