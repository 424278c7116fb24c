// Size and imports, read from the executable's file.

#include "bench/imports.h"

#include <windows.h>

#include <algorithm>

#include "tests/driver/driver.h"

namespace bench {

Imports ReadImports(const std::string& path) {
  Imports imports;
  const std::vector<char> file = driver::ReadFileBytes(path);
  const auto u16 = [&](std::size_t at) -> DWORD {
    return at + 2 <= file.size() ? *reinterpret_cast<const WORD*>(&file[at]) : 0;
  };
  const auto u32 = [&](std::size_t at) -> DWORD {
    return at + 4 <= file.size() ? *reinterpret_cast<const DWORD*>(&file[at]) : 0;
  };
  const DWORD pe = u32(0x3C);
  if (u32(pe) != IMAGE_NT_SIGNATURE) return imports;
  const DWORD sections = u16(pe + 6);
  const DWORD optionalSize = u16(pe + 20);
  const std::size_t optional = pe + 24;
  const std::size_t sectionTable = optional + optionalSize;
  const auto fileOffset = [&](DWORD rva) -> std::size_t {
    for (DWORD i = 0; i < sections; ++i) {
      const std::size_t header = sectionTable + i * 40;
      const DWORD virtualAddress = u32(header + 12);
      const DWORD rawSize = u32(header + 16);
      const DWORD virtualSize = std::max(u32(header + 8), rawSize);
      if (rva >= virtualAddress && rva < virtualAddress + virtualSize) {
        return u32(header + 20) + (rva - virtualAddress);
      }
    }
    return file.size();
  };
  // The data directories start 96 bytes into a PE32 optional header (a 32-bit build) and 112
  // into a PE32+ one (a 64-bit build), whose image base is 8 bytes wide; the import table is
  // the second one, the delay-load table the fourteenth.
  const std::size_t directories = optional + (u16(optional) == IMAGE_NT_OPTIONAL_HDR64_MAGIC ? 112 : 96);
  for (const int directory : {IMAGE_DIRECTORY_ENTRY_IMPORT, IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT}) {
    const DWORD tableRva = u32(directories + directory * 8);
    if (!tableRva) continue;
    const std::size_t descriptorSize = directory == IMAGE_DIRECTORY_ENTRY_IMPORT ? 20 : 32;
    const std::size_t nameField = directory == IMAGE_DIRECTORY_ENTRY_IMPORT ? 12 : 4;
    for (std::size_t at = fileOffset(tableRva); at + descriptorSize <= file.size();
         at += descriptorSize) {
      const DWORD nameRva = u32(at + nameField);
      if (!nameRva) break;
      const std::size_t name = fileOffset(nameRva);
      std::string dll;
      for (std::size_t i = name; i < file.size() && file[i]; ++i) dll += file[i];
      imports.dlls.push_back(dll);
    }
  }
  imports.readable = true;
  return imports;
}
bool IsSystemDll(const std::string& name) {
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  const std::string path = std::string(system) + "\\" + name;
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace bench
