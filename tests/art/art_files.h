#pragma once
// Where the host checks of the art find the generator's output: the folder tests/art/run
// made it in, given in TERVIX_ART_DIR.

#include <cstdlib>
#include <string>

inline std::string ArtDir() {
  const char* dir = std::getenv("TERVIX_ART_DIR");
  return dir ? dir : ".";
}
