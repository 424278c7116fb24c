#pragma once
// The picture template for teachers who draw their own pictures.

#include <string>

namespace art {

// The labelled plan of the window: the bands and the wires' first and last stretches as in
// the pictures, every control's place outlined and named.
bool MakeTemplate(const std::string& path);

}  // namespace art
