// The built tervix.exe read back from the file: a GUI program of the build's architecture
// (PE32 for x86 in the Windows build, PE32+ for x86-64 in the Linux packages' build) without
// a link timestamp or symbols, importing system DLLs only, with exactly the icon group 102
// and the version block as resources.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "tests/driver/driver.h"

namespace {

// Resource identifiers as text: "#102" for a number, the name otherwise.
std::string ResourceKey(LPCSTR name) {
  if (IS_INTRESOURCE(name)) return "#" + std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return name;
}

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names) {
  reinterpret_cast<std::set<std::string>*>(names)->insert(ResourceKey(name));
  return TRUE;
}

BOOL CALLBACK CollectType(HMODULE, LPSTR type, LONG_PTR types) {
  reinterpret_cast<std::set<std::string>*>(types)->insert(ResourceKey(type));
  return TRUE;
}

class ProgramResources : public ::testing::Test {
 protected:
  void SetUp() override {
    module_ = LoadLibraryExA(driver::kTervixExe, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr) << driver::kTervixExe;
  }
  void TearDown() override { FreeLibrary(module_); }

  std::set<std::string> Names(LPCSTR type) const {
    std::set<std::string> names;
    EnumResourceNamesA(module_, type, CollectName, reinterpret_cast<LONG_PTR>(&names));
    return names;
  }

  std::vector<unsigned char> Resource(LPCSTR name, LPCSTR type) const {
    const HRSRC found = FindResourceA(module_, name, type);
    if (!found) return {};
    const auto* bytes =
        static_cast<const unsigned char*>(LockResource(LoadResource(module_, found)));
    return std::vector<unsigned char>(bytes, bytes + SizeofResource(module_, found));
  }

  HMODULE module_ = nullptr;
};

TEST_F(ProgramResources, OnlyTheIconAndTheVersionBlock) {
  std::set<std::string> types;
  EnumResourceTypesA(module_, CollectType, reinterpret_cast<LONG_PTR>(&types));
  // RT_ICON 3, RT_GROUP_ICON 14, RT_VERSION 16: no dialog, menu, string table or manifest.
  EXPECT_EQ(types, (std::set<std::string>{"#3", "#14", "#16"}));
  EXPECT_EQ(Names(RT_GROUP_ICON), std::set<std::string>{"#102"});
  EXPECT_EQ(Names(RT_ICON), std::set<std::string>{"#1"});
  EXPECT_EQ(Names(RT_VERSION), std::set<std::string>{"#1"});
}

#pragma pack(push, 2)
struct IconGroupHeader {
  WORD reserved;
  WORD type;
  WORD count;
};
struct IconGroupEntry {
  BYTE width;
  BYTE height;
  BYTE colourCount;
  BYTE reserved;
  WORD planes;
  WORD bitCount;
  DWORD bytes;
  WORD id;
};
#pragma pack(pop)

TEST_F(ProgramResources, IconGroup102HoldsOne32By32SixteenColourImage) {
  const std::vector<unsigned char> group = Resource(MAKEINTRESOURCEA(102), RT_GROUP_ICON);
  ASSERT_EQ(group.size(), sizeof(IconGroupHeader) + sizeof(IconGroupEntry));
  IconGroupHeader header;
  IconGroupEntry entry;
  std::memcpy(&header, group.data(), sizeof header);
  std::memcpy(&entry, group.data() + sizeof header, sizeof entry);
  EXPECT_EQ(header.type, 1);
  EXPECT_EQ(header.count, 1);
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);
  EXPECT_EQ(entry.colourCount, 16);
  EXPECT_EQ(entry.id, 1);

  const std::vector<unsigned char> image = Resource(MAKEINTRESOURCEA(1), RT_ICON);
  ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(image.size(), entry.bytes);
  BITMAPINFOHEADER bitmap;
  std::memcpy(&bitmap, image.data(), sizeof bitmap);
  EXPECT_EQ(bitmap.biWidth, 32);
  EXPECT_EQ(bitmap.biHeight, 64);  // the image and its mask
  EXPECT_EQ(bitmap.biBitCount, 4);
}

// One block of a version resource: its key, its value and its children.
struct VersionBlock {
  std::wstring key;
  const unsigned char* value;
  std::vector<VersionBlock> children;
};

std::size_t Align4(std::size_t offset) { return (offset + 3) & ~std::size_t{3}; }

VersionBlock ReadVersionBlock(const unsigned char* start) {
  WORD length, valueLength, type;
  std::memcpy(&length, start, 2);
  std::memcpy(&valueLength, start + 2, 2);
  std::memcpy(&type, start + 4, 2);
  VersionBlock block;
  std::size_t offset = 6;
  for (;; offset += 2) {
    wchar_t character;
    std::memcpy(&character, start + offset, 2);
    if (character == 0) break;
    block.key.push_back(character);
  }
  offset = Align4(offset + 2);
  block.value = start + offset;
  offset = Align4(offset + (type == 1 ? 2 * valueLength : valueLength));
  while (offset < length) {
    block.children.push_back(ReadVersionBlock(start + offset));
    WORD childLength;
    std::memcpy(&childLength, start + offset, 2);
    offset = Align4(offset + childLength);
  }
  return block;
}

TEST_F(ProgramResources, VersionBlock) {
  const DWORD size = GetFileVersionInfoSizeA(driver::kTervixExe, nullptr);
  ASSERT_GT(size, 0u);
  std::vector<unsigned char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(driver::kTervixExe, 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize));
  ASSERT_EQ(fixedSize, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);  // .0.1
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  for (const char* entry : {"\\StringFileInfo\\040904B0\\FileVersion",
                            "\\StringFileInfo\\040904B0\\ProductVersion"}) {
    char* text = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), entry, reinterpret_cast<void**>(&text), &length))
        << entry;
    EXPECT_STREQ(text, "1.00.0001") << entry;
  }

  WORD* translation = nullptr;
  UINT translationSize = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &translationSize));
  ASSERT_EQ(translationSize, 4u);
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 1200);

  // Exactly one string table, and one translation.
  const std::vector<unsigned char> raw = Resource(MAKEINTRESOURCEA(1), RT_VERSION);
  ASSERT_FALSE(raw.empty());
  const VersionBlock root = ReadVersionBlock(raw.data());
  EXPECT_EQ(root.key, L"VS_VERSION_INFO");
  std::vector<std::wstring> tables;
  for (const VersionBlock& child : root.children) {
    if (child.key == L"StringFileInfo") {
      for (const VersionBlock& table : child.children) tables.push_back(table.key);
    }
  }
  EXPECT_EQ(tables, std::vector<std::wstring>{L"040904B0"});
}

// The program under test is built by the same toolchain as this test, so its headers are
// those of the test's own architecture.
#ifdef _WIN64
using NtHeaders = IMAGE_NT_HEADERS64;
constexpr WORD kMachine = IMAGE_FILE_MACHINE_AMD64;
constexpr WORD kOptionalHeaderMagic = IMAGE_NT_OPTIONAL_HDR64_MAGIC;
#else
using NtHeaders = IMAGE_NT_HEADERS32;
constexpr WORD kMachine = IMAGE_FILE_MACHINE_I386;
constexpr WORD kOptionalHeaderMagic = IMAGE_NT_OPTIONAL_HDR32_MAGIC;
#endif

// The headers and the import table of the file, read as the loader reads them.
class ProgramFile : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = driver::ReadFileBytes(driver::kTervixExe);
    ASSERT_GT(bytes_.size(), sizeof(IMAGE_DOS_HEADER));
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, bytes_.data(), sizeof dos);
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    ASSERT_LT(static_cast<std::size_t>(dos.e_lfanew) + sizeof headers_, bytes_.size());
    std::memcpy(&headers_, bytes_.data() + dos.e_lfanew, sizeof headers_);
    ASSERT_EQ(headers_.Signature, static_cast<DWORD>(IMAGE_NT_SIGNATURE));
    // The rest of the optional header means anything only in a file of this kind.
    ASSERT_EQ(headers_.OptionalHeader.Magic, kOptionalHeaderMagic);
    sectionsAt_ = dos.e_lfanew + offsetof(NtHeaders, OptionalHeader) +
                  headers_.FileHeader.SizeOfOptionalHeader;
  }

  // The file offset of a virtual address, through the section that holds it.
  std::size_t FileOffset(DWORD address) const {
    for (WORD i = 0; i < headers_.FileHeader.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER section;
      std::memcpy(&section, bytes_.data() + sectionsAt_ + i * sizeof section, sizeof section);
      const DWORD extent = std::max(section.Misc.VirtualSize, section.SizeOfRawData);
      if (address >= section.VirtualAddress && address < section.VirtualAddress + extent) {
        return address - section.VirtualAddress + section.PointerToRawData;
      }
    }
    return 0;
  }

  std::vector<char> bytes_;
  NtHeaders headers_{};
  std::size_t sectionsAt_ = 0;
};

TEST_F(ProgramFile, GuiProgramOfTheBuildsArchitectureStrippedWithoutTimestamp) {
  EXPECT_EQ(headers_.FileHeader.Machine, kMachine);
  EXPECT_EQ(headers_.FileHeader.SizeOfOptionalHeader, sizeof headers_.OptionalHeader);
  EXPECT_EQ(headers_.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
  EXPECT_EQ(headers_.FileHeader.TimeDateStamp, 0u);
  EXPECT_EQ(headers_.FileHeader.PointerToSymbolTable, 0u);
  EXPECT_EQ(headers_.FileHeader.NumberOfSymbols, 0u);
}

TEST_F(ProgramFile, ImportsSystemDllsOnly) {
  const IMAGE_DATA_DIRECTORY imports =
      headers_.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  ASSERT_NE(imports.VirtualAddress, 0u);
  std::size_t at = FileOffset(imports.VirtualAddress);
  ASSERT_NE(at, 0u);
  std::set<std::string> dlls;
  for (;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    ASSERT_LE(at + sizeof(IMAGE_IMPORT_DESCRIPTOR), bytes_.size());
    IMAGE_IMPORT_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, bytes_.data() + at, sizeof descriptor);
    if (descriptor.Name == 0) break;
    std::string name(bytes_.data() + FileOffset(descriptor.Name));
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    dlls.insert(name);
  }
  const std::set<std::string> system{"gdi32.dll", "kernel32.dll", "ntdll.dll", "ole32.dll",
                                     "user32.dll"};
  EXPECT_TRUE(std::includes(system.begin(), system.end(), dlls.begin(), dlls.end()))
      << ::testing::PrintToString(dlls);
  EXPECT_TRUE(dlls.count("user32.dll") && dlls.count("kernel32.dll"));
  // The link label loads the shell when it is first pressed: a start never loads it.
  EXPECT_EQ(dlls.count("shell32.dll"), 0u) << ::testing::PrintToString(dlls);
  // The common controls are looked up when the program runs, so that the loader starts it
  // without them as well.
  EXPECT_EQ(dlls.count("comctl32.dll"), 0u) << ::testing::PrintToString(dlls);
}

// The linker keeps an import only when the code calls it, so the table shows what the program
// calls: COM is both set up and taken down again, not only one of the two.
TEST_F(ProgramFile, CallsCoInitializeAndCoUninitialize) {
  const IMAGE_DATA_DIRECTORY imports =
      headers_.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  std::size_t at = FileOffset(imports.VirtualAddress);
  ASSERT_NE(at, 0u);
  std::set<std::string> ole32;
  for (;; at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    ASSERT_LE(at + sizeof(IMAGE_IMPORT_DESCRIPTOR), bytes_.size());
    IMAGE_IMPORT_DESCRIPTOR descriptor;
    std::memcpy(&descriptor, bytes_.data() + at, sizeof descriptor);
    if (descriptor.Name == 0) break;
    if (lstrcmpiA(bytes_.data() + FileOffset(descriptor.Name), "ole32.dll") != 0) continue;
    // The lookup table names the functions; without one the address table still does.
    const DWORD lookup = descriptor.OriginalFirstThunk ? descriptor.OriginalFirstThunk
                                                       : descriptor.FirstThunk;
    for (std::size_t entry = FileOffset(lookup);; entry += sizeof(IMAGE_THUNK_DATA)) {
      ASSERT_NE(entry, 0u);
      ASSERT_LE(entry + sizeof(IMAGE_THUNK_DATA), bytes_.size());
      IMAGE_THUNK_DATA thunk;
      std::memcpy(&thunk, bytes_.data() + entry, sizeof thunk);
      if (thunk.u1.AddressOfData == 0) break;
      if (thunk.u1.Ordinal & IMAGE_ORDINAL_FLAG) continue;
      const std::size_t hintName = FileOffset(thunk.u1.AddressOfData);
      ASSERT_NE(hintName, 0u);
      ole32.insert(bytes_.data() + hintName + offsetof(IMAGE_IMPORT_BY_NAME, Name));
    }
  }
  EXPECT_EQ(ole32.count("CoInitialize"), 1u) << ::testing::PrintToString(ole32);
  EXPECT_EQ(ole32.count("CoUninitialize"), 1u) << ::testing::PrintToString(ole32);
}

}  // namespace
