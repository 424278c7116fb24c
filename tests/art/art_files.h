#pragma once
// Where the host checks of the art find what they check: the folder given in TERVIX_ART_DIR,
// laid out as the release payload (icons/hicolor/..., docs/..., teacher/...). What the checks render for
// themselves goes to a scratch folder of their own, never into the checked one.

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string ArtDir() {
  const char* dir = std::getenv("TERVIX_ART_DIR");
  return dir ? dir : ".";
}

inline std::string ScratchDir() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "tervix-art.XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return std::string(made ? made : ".");
  }();
  return dir;
}
