#pragma once
// Size and imports, read from the executable's file.

#include <string>
#include <vector>

namespace bench {

struct Imports {
  std::vector<std::string> dlls;
  bool readable = false;
};

Imports ReadImports(const std::string& path);

// A DLL of the system: it lives in the system directory, not beside the program.
bool IsSystemDll(const std::string& name);

}  // namespace bench
