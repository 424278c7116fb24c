// Checks an installed or unpacked Tervix from inside the Wine prefix it was installed in, the
// way Windows itself sees it: shortcuts through IShellLinkW, products through the installer's
// own interface and the uninstall list, folders through FindFirstFileW, the program through
// its window and screen pixels. Every name is taken and compared in Unicode (the arguments
// through GetCommandLineW), so that a name stored in a wrong code page cannot pass.
// Usage:
//   tervix_release_check shortcut NAME TARGET WORKDIR
//       the Start-menu shortcut NAME.lnk (NAME may name a folder of the Start menu first,
//       FOLDER\NAME) starts TARGET in WORKDIR (environment strings such as %ProgramFiles%
//       are expanded)
//   tervix_release_check start-shortcut NAME
//       starts the shortcut's target in its working directory; it shows element 1
//   tervix_release_check start DIR
//       starts DIR\tervix.exe in DIR; it shows element 1
//   tervix_release_check menu-folder FOLDER NAME...
//       the Start-menu folder FOLDER holds the shortcuts NAME.lnk and nothing else
//   tervix_release_check folder DIR NAME...
//       the folder DIR (environment strings expanded) holds the files and folders NAME and
//       nothing else
//   tervix_release_check entry UPGRADECODE NAME VERSION PUBLISHER HELPLINK ICON LOCATION
//       exactly one product of the upgrade code is installed and exactly one uninstall entry
//       is named NAME; they are the same product, of that version, publisher, help and
//       information links (both HELPLINK), installed in the folder LOCATION (environment
//       strings expanded), and its "Programs and Features" icon has the bytes of the file ICON
//   tervix_release_check features UPGRADECODE FEATURE=STATE...
//       each feature FEATURE of the one installed product of the upgrade code is in the
//       installer's state STATE: local (installed on the computer) or absent
//   tervix_release_check product UPGRADECODE
//       prints the product code of the one installed product of the upgrade code
// Prints what it found, in UTF-8, and exits with 0 when everything holds, 1 when something
// does not.

#include <windows.h>
#include <msi.h>
#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "tests/driver/driver.h"
#include "trainer/element_catalogue.h"

namespace {

int failures = 0;

std::string Utf8(const std::wstring& text) {
  std::string bytes(text.size() * 4 + 1, '\0');
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(length > 0 ? length - 1 : 0);
  return bytes;
}

// The Windows-1251 spelling that the program and the driver take; the prefix's ANSI code page.
std::string Ansi(const std::wstring& text) {
  std::string bytes(text.size() * 2 + 1, '\0');
  const int length = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, bytes.data(),
                                         static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(length > 0 ? length - 1 : 0);
  return bytes;
}

void Expect(bool holds, const std::wstring& what) {
  const std::string line = std::string(holds ? "ok: " : "FAIL: ") + Utf8(what) + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
  if (!holds) ++failures;
}

std::wstring Expand(const std::wstring& text) {
  wchar_t expanded[MAX_PATH * 2];
  const DWORD length = ExpandEnvironmentStringsW(text.c_str(), expanded, MAX_PATH * 2);
  return length > 0 && length <= MAX_PATH * 2 ? std::wstring(expanded) : text;
}

// The same file or folder: letter case and a folder's closing backslash (the installer
// writes one) aside.
std::wstring WithoutClosingBackslash(std::wstring path) {
  if (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return path;
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
  return lstrcmpiW(WithoutClosingBackslash(a).c_str(), WithoutClosingBackslash(b).c_str()) == 0;
}

bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Folder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

bool UnderWine() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// The path of a per-machine Start-menu entry (a shortcut or folder), relative to the Start
// menu's Programs. Windows Installer puts it into the Start menu of all users (ALLUSERS=1);
// Wine's installer resolves ProgramMenuFolder to the installing user's Start menu even then,
// so under Wine that folder counts too, but never both.
std::wstring FindInStartMenu(const std::wstring& relative) {
  const std::wstring common = Folder(CSIDL_COMMON_PROGRAMS) + L"\\" + relative;
  const std::wstring user = Folder(CSIDL_PROGRAMS) + L"\\" + relative;
  const bool inCommon = FileExists(common);
  const bool inUser = UnderWine() && FileExists(user);
  if (inCommon && inUser) Expect(false, L"\"" + relative + L"\" in both Start menus");
  return inCommon ? common : inUser ? user : std::wstring();
}

// The names a folder holds, sorted, as FindFirstFileW reads them.
std::vector<std::wstring> FolderNames(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

int CheckFolder(const std::wstring& folder, std::vector<std::wstring> expected) {
  Expect(!folder.empty() && FileExists(folder), L"the folder " + folder + L" is there");
  std::sort(expected.begin(), expected.end());
  const std::vector<std::wstring> names = FolderNames(folder);
  std::wstring listed;
  for (const std::wstring& name : names) listed += L" «" + name + L"»";
  for (const std::wstring& name : expected) {
    Expect(std::find(names.begin(), names.end(), name) != names.end(),
           folder + L" holds «" + name + L"»");
  }
  Expect(names == expected, folder + L" holds nothing else:" + listed);
  return failures ? 1 : 0;
}

int CheckMenuFolder(const std::wstring& folder, const std::vector<std::wstring>& shortcuts) {
  std::vector<std::wstring> expected;
  for (const std::wstring& name : shortcuts) expected.push_back(name + L".lnk");
  const std::wstring path = FindInStartMenu(folder);
  Expect(!path.empty(), L"the Start menu holds the folder «" + folder + L"»");
  if (path.empty()) return 1;
  return CheckFolder(path, expected);
}

struct Shortcut {
  bool read = false;
  std::wstring target;
  std::wstring workingDir;
};

Shortcut ReadShortcut(const std::wstring& lnk) {
  Shortcut shortcut;
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return shortcut;
  }
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    if (SUCCEEDED(file->Load(lnk.c_str(), STGM_READ))) {
      wchar_t target[MAX_PATH] = {};
      wchar_t workingDir[MAX_PATH] = {};
      shortcut.read = SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0)) &&
                      SUCCEEDED(link->GetWorkingDirectory(workingDir, MAX_PATH));
      shortcut.target = target;
      shortcut.workingDir = workingDir;
    }
    file->Release();
  }
  link->Release();
  return shortcut;
}

Shortcut FindAndReadShortcut(const std::wstring& name) {
  const std::wstring lnk = FindInStartMenu(name + L".lnk");
  Expect(!lnk.empty(), L"the Start menu holds «" + name + L".lnk»" +
                           (lnk.empty() ? std::wstring() : L": " + lnk));
  if (lnk.empty()) return {};
  const Shortcut shortcut = ReadShortcut(lnk);
  Expect(shortcut.read, L"IShellLinkW reads " + lnk);
  return shortcut;
}

int CheckShortcut(const std::wstring& name, const std::wstring& target,
                  const std::wstring& workingDir) {
  const Shortcut shortcut = FindAndReadShortcut(name);
  if (!shortcut.read) return 1;
  Expect(SamePath(shortcut.target, Expand(target)),
         L"target " + shortcut.target + L", expected " + Expand(target));
  Expect(FileExists(shortcut.target), L"the target " + shortcut.target + L" is there");
  Expect(SamePath(shortcut.workingDir, Expand(workingDir)),
         L"working directory " + shortcut.workingDir + L", expected " + Expand(workingDir));
  return failures ? 1 : 0;
}

// Starts the program as Explorer or the shortcut would, checks that it shows element 1 with
// the picture 1.bmp of its folder, and ends it through its Close command.
int StartAndCheck(const std::wstring& exe, const std::wstring& workingDir) {
  driver::Program program(Ansi(workingDir), Ansi(exe));
  Expect(program.started(), L"started " + exe + L" in " + workingDir);
  if (!program.started()) return 1;
  const HWND window = program.WaitMainWindow();
  Expect(window != nullptr, L"the main window shows, not the start-up message");
  if (!window) return 1;
  driver::Pause(400);  // the desktop shows what the window painted

  const std::string name = driver::TextA(GetDlgItem(window, IDC_ELEMENT_NAME));
  Expect(name == std::string(kElementLabelPrefix) + std::string(kElementCatalogue[0].gateName),
         L"the element name is element 1's");
  const driver::PictureMatch match =
      driver::ComparePicture(window, Ansi(workingDir + L"\\1.bmp"));
  const RECT client = driver::ClientScreenRect(window);
  const int area = (client.right - client.left) * (client.bottom - client.top);
  Expect(match.compared > area / 2 && match.differing == 0,
         L"the client area shows " + workingDir + L"\\1.bmp: " +
             std::to_wstring(match.differing) + L" of " + std::to_wstring(match.compared) +
             L" pixels outside the controls differ");

  driver::CloseWindow(window);
  const DWORD exitCode = program.WaitExit();
  Expect(exitCode == 0, L"the Close command ends it with exit code " + std::to_wstring(exitCode));
  return failures ? 1 : 0;
}

int StartShortcut(const std::wstring& name) {
  const Shortcut shortcut = FindAndReadShortcut(name);
  if (!shortcut.read) return 1;
  return StartAndCheck(shortcut.target, shortcut.workingDir);
}

std::wstring RegistryText(HKEY key, const wchar_t* value) {
  wchar_t text[1024] = {};
  DWORD size = sizeof text - sizeof(wchar_t);
  DWORD type = 0;
  if (RegQueryValueExW(key, value, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return {};
  }
  return text;
}

// The uninstall list's subkeys whose DisplayName is `name`.
std::vector<std::wstring> UninstallEntries(const std::wstring& name) {
  std::vector<std::wstring> found;
  HKEY list = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
                    0, KEY_READ, &list) != ERROR_SUCCESS) {
    return found;
  }
  wchar_t subkey[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = 256;
    if (RegEnumKeyExW(list, i, subkey, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    HKEY entry = nullptr;
    if (RegOpenKeyExW(list, subkey, 0, KEY_READ, &entry) != ERROR_SUCCESS) continue;
    if (RegistryText(entry, L"DisplayName") == name) found.push_back(subkey);
    RegCloseKey(entry);
  }
  RegCloseKey(list);
  return found;
}

// The installer's product properties INSTALLPROPERTY_VERSIONSTRING and _PRODUCTICON, wide.
constexpr wchar_t kVersionString[] = L"VersionString";
constexpr wchar_t kProductIcon[] = L"ProductIcon";

std::wstring ProductInfo(const std::wstring& product, const wchar_t* property) {
  wchar_t value[1024] = {};
  DWORD size = 1024;
  return MsiGetProductInfoW(product.c_str(), property, value, &size) == ERROR_SUCCESS ? value
                                                                                     : L"";
}

std::vector<std::wstring> RelatedProducts(const std::wstring& upgradeCode) {
  std::vector<std::wstring> products;
  wchar_t product[39];
  for (DWORD i = 0; MsiEnumRelatedProductsW(upgradeCode.c_str(), 0, i, product) == ERROR_SUCCESS;
       ++i) {
    products.push_back(product);
  }
  return products;
}

int PrintProduct(const std::wstring& upgradeCode) {
  const std::vector<std::wstring> products = RelatedProducts(upgradeCode);
  if (products.size() != 1) {
    Expect(false, std::to_wstring(products.size()) + L" installed product(s) of upgrade code " +
                      upgradeCode);
    return 1;
  }
  std::printf("%s\n", Utf8(products[0]).c_str());
  return 0;
}

int CheckEntry(const std::wstring& upgradeCode, const std::wstring& name,
               const std::wstring& version, const std::wstring& publisher,
               const std::wstring& helpLink, const std::wstring& icon,
               const std::wstring& location) {
  const std::vector<std::wstring> products = RelatedProducts(upgradeCode);
  Expect(products.size() == 1, std::to_wstring(products.size()) +
                                   L" installed product(s) of upgrade code " + upgradeCode);
  const std::vector<std::wstring> entries = UninstallEntries(name);
  std::wstring listed;
  for (const std::wstring& entry : entries) listed += L" " + entry;
  Expect(entries.size() == 1, std::to_wstring(entries.size()) + L" uninstall entries named «" +
                                  name + L"»:" + listed);
  if (products.size() != 1 || entries.size() != 1) return 1;
  Expect(SamePath(entries[0], products[0]), L"the entry is the product " + products[0]);

  HKEY entry = nullptr;
  const std::wstring key =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + entries[0];
  RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &entry);
  const std::wstring shownVersion = RegistryText(entry, L"DisplayVersion");
  const std::wstring shownPublisher = RegistryText(entry, L"Publisher");
  const std::wstring shownHelpLink = RegistryText(entry, L"HelpLink");
  const std::wstring shownAbout = RegistryText(entry, L"URLInfoAbout");
  const std::wstring shownLocation = RegistryText(entry, L"InstallLocation");
  RegCloseKey(entry);
  Expect(shownAbout == helpLink, L"URLInfoAbout " + shownAbout + L", expected " + helpLink);
  Expect(SamePath(shownLocation, location),
         L"InstallLocation " + shownLocation + L", expected " + location);
  Expect(shownVersion == version, L"DisplayVersion " + shownVersion + L", expected " + version);
  Expect(shownPublisher == publisher,
         L"Publisher " + shownPublisher + L", expected " + publisher);
  Expect(shownHelpLink == helpLink, L"HelpLink " + shownHelpLink + L", expected " + helpLink);
  Expect(ProductInfo(products[0], kVersionString) == version,
         L"the installer knows version " +
             ProductInfo(products[0], kVersionString));

  // "Programs and Features" shows the product icon that the installer keeps for it.
  const std::wstring productIcon = ProductInfo(products[0], kProductIcon);
  const std::vector<char> iconBytes = driver::ReadFileBytes(Ansi(productIcon));
  Expect(!iconBytes.empty() && iconBytes == driver::ReadFileBytes(Ansi(icon)),
         L"the product icon " + productIcon + L" is " + icon);
  return failures ? 1 : 0;
}

// The features of the one installed product, by the installer's own state of each: every
// expected NAME=local is installed on the computer, every NAME=absent is not.
int CheckFeatures(const std::wstring& upgradeCode, const std::vector<std::wstring>& expected) {
  const std::vector<std::wstring> products = RelatedProducts(upgradeCode);
  if (products.size() != 1) {
    Expect(false, std::to_wstring(products.size()) + L" installed product(s) of upgrade code " +
                      upgradeCode);
    return 1;
  }
  for (const std::wstring& entry : expected) {
    const std::size_t equals = entry.find(L'=');
    const std::wstring feature = entry.substr(0, equals);
    const std::wstring wanted = equals == std::wstring::npos ? L"" : entry.substr(equals + 1);
    // Wine reports the installed pupils' feature as run from source, not as local: both
    // mean that its files are there, which the tests check file by file.
    const INSTALLSTATE state = MsiQueryFeatureStateW(products[0].c_str(), feature.c_str());
    const std::wstring shown =
        state == INSTALLSTATE_LOCAL || state == INSTALLSTATE_SOURCE ? L"local"
        : state == INSTALLSTATE_ABSENT || state == INSTALLSTATE_UNKNOWN ? L"absent"
                                                                        : std::to_wstring(state);
    Expect(shown == wanted, L"the feature " + feature + L" is " + shown + L", expected " + wanted);
  }
  return failures ? 1 : 0;
}

std::vector<std::wstring> Arguments() {
  int count = 0;
  wchar_t** given = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args;
  for (int i = 1; given && i < count; ++i) args.push_back(given[i]);
  LocalFree(given);
  return args;
}

}  // namespace

int main() {
  const std::vector<std::wstring> args = Arguments();
  const std::vector<std::wstring> rest(args.size() > 2 ? args.begin() + 2 : args.end(),
                                       args.end());
  CoInitialize(nullptr);
  int result = 2;
  if (args.size() == 4 && args[0] == L"shortcut") {
    result = CheckShortcut(args[1], args[2], args[3]);
  } else if (args.size() == 2 && args[0] == L"start-shortcut") {
    result = StartShortcut(args[1]);
  } else if (args.size() == 2 && args[0] == L"start") {
    result = StartAndCheck(args[1] + L"\\tervix.exe", args[1]);
  } else if (args.size() >= 3 && args[0] == L"menu-folder") {
    result = CheckMenuFolder(args[1], rest);
  } else if (args.size() >= 3 && args[0] == L"folder") {
    result = CheckFolder(Expand(args[1]), rest);
  } else if (args.size() == 8 && args[0] == L"entry") {
    result = CheckEntry(args[1], args[2], args[3], args[4], args[5], args[6], Expand(args[7]));
  } else if (args.size() >= 3 && args[0] == L"features") {
    result = CheckFeatures(args[1], rest);
  } else if (args.size() == 2 && args[0] == L"product") {
    result = PrintProduct(args[1]);
  } else {
    std::fprintf(stderr, "usage: see the head of tests/release/release_check.cpp\n");
  }
  CoUninitialize();
  return result;
}
