// Checks an installed or unpacked Tervix from inside the Wine prefix it was installed in, the
// way Windows itself sees it: shortcuts through IShellLinkA, products through the installer's
// own interface and the uninstall list, the program through its window and screen pixels.
// Usage:
//   tervix_release_check shortcut NAME TARGET WORKDIR
//       the Start-menu shortcut NAME.lnk starts TARGET in WORKDIR (environment strings such
//       as %ProgramFiles% are expanded)
//   tervix_release_check start-shortcut NAME
//       starts the shortcut's target in its working directory; it shows element 1
//   tervix_release_check start DIR
//       starts DIR\tervix.exe in DIR; it shows element 1
//   tervix_release_check entry UPGRADECODE NAME VERSION PUBLISHER HELPLINK ICON
//       exactly one product of the upgrade code is installed and exactly one uninstall entry
//       is named NAME; they are the same product, of that version, publisher and help link,
//       and its "Programs and Features" icon has the bytes of the file ICON
// Prints what it found and exits with 0 when everything holds, 1 when something does not.

#include <windows.h>
#include <msi.h>
#include <objidl.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "tests/driver/driver.h"
#include "trainer/element_catalogue.h"

namespace {

int failures = 0;

void Expect(bool holds, const std::string& what) {
  std::printf("%s: %s\n", holds ? "ok" : "FAIL", what.c_str());
  if (!holds) ++failures;
}

std::string Expand(const std::string& text) {
  char expanded[MAX_PATH * 2];
  const DWORD length = ExpandEnvironmentStringsA(text.c_str(), expanded, sizeof expanded);
  return length > 0 && length <= sizeof expanded ? std::string(expanded) : text;
}

// The same file or folder: letter case and a folder's closing backslash (the installer
// writes one) aside.
std::string WithoutClosingBackslash(std::string path) {
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
}

bool SamePath(const std::string& a, const std::string& b) {
  return lstrcmpiA(WithoutClosingBackslash(a).c_str(), WithoutClosingBackslash(b).c_str()) == 0;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Folder(int csidl) {
  char path[MAX_PATH] = {};
  SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
  return path;
}

bool UnderWine() {
  return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

// The .lnk of a per-machine shortcut. Windows Installer puts it into the Start menu of all
// users (ALLUSERS=1); Wine's installer resolves ProgramMenuFolder to the installing user's
// Start menu even then, so under Wine that folder counts too, but never both.
std::string FindShortcut(const std::string& name) {
  const std::string common = Folder(CSIDL_COMMON_PROGRAMS) + "\\" + name + ".lnk";
  const std::string user = Folder(CSIDL_PROGRAMS) + "\\" + name + ".lnk";
  const bool inCommon = FileExists(common);
  const bool inUser = UnderWine() && FileExists(user);
  if (inCommon && inUser) Expect(false, "\"" + name + ".lnk\" in both Start menus");
  return inCommon ? common : inUser ? user : std::string();
}

struct Shortcut {
  bool read = false;
  std::string target;
  std::string workingDir;
};

Shortcut ReadShortcut(const std::string& lnk) {
  Shortcut shortcut;
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link)))) {
    return shortcut;
  }
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    std::wstring wide(MAX_PATH, L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, lnk.c_str(), -1, wide.data(), MAX_PATH));
    if (SUCCEEDED(file->Load(wide.c_str(), STGM_READ))) {
      char target[MAX_PATH] = {};
      char workingDir[MAX_PATH] = {};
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

Shortcut FindAndReadShortcut(const std::string& name) {
  const std::string lnk = FindShortcut(name);
  Expect(!lnk.empty(), "the Start menu holds \"" + name + ".lnk\"" +
                           (lnk.empty() ? std::string() : ": " + lnk));
  if (lnk.empty()) return {};
  const Shortcut shortcut = ReadShortcut(lnk);
  Expect(shortcut.read, "IShellLinkA reads " + lnk);
  return shortcut;
}

int CheckShortcut(const std::string& name, const std::string& target,
                  const std::string& workingDir) {
  const Shortcut shortcut = FindAndReadShortcut(name);
  if (!shortcut.read) return 1;
  Expect(SamePath(shortcut.target, Expand(target)),
         "target " + shortcut.target + ", expected " + Expand(target));
  Expect(SamePath(shortcut.workingDir, Expand(workingDir)),
         "working directory " + shortcut.workingDir + ", expected " + Expand(workingDir));
  return failures ? 1 : 0;
}

// Starts the program as Explorer or the shortcut would, checks that it shows element 1 with
// the picture 1.bmp of its folder, and ends it through its Close command.
int StartAndCheck(const std::string& exe, const std::string& workingDir) {
  driver::Program program(workingDir, exe);
  Expect(program.started(), "started " + exe + " in " + workingDir);
  if (!program.started()) return 1;
  const HWND window = program.WaitMainWindow();
  Expect(window != nullptr, "the main window shows, not the start-up message");
  if (!window) return 1;
  driver::Pause(400);  // the desktop shows what the window painted

  const std::string name = driver::TextA(GetDlgItem(window, IDC_ELEMENT_NAME));
  Expect(name == std::string(kElementLabelPrefix) + std::string(kElementCatalogue[0].gateName),
         "the element name is element 1's");
  const driver::PictureMatch match = driver::ComparePicture(window, workingDir + "\\1.bmp");
  const RECT client = driver::ClientScreenRect(window);
  const int area = (client.right - client.left) * (client.bottom - client.top);
  Expect(match.compared > area / 2 && match.differing == 0,
         "the client area shows 1.bmp: " + std::to_string(match.differing) + " of " +
             std::to_string(match.compared) + " pixels outside the controls differ");

  driver::CloseWindow(window);
  const DWORD exitCode = program.WaitExit();
  Expect(exitCode == 0, "the Close command ends it with exit code " + std::to_string(exitCode));
  return failures ? 1 : 0;
}

int StartShortcut(const std::string& name) {
  const Shortcut shortcut = FindAndReadShortcut(name);
  if (!shortcut.read) return 1;
  return StartAndCheck(shortcut.target, shortcut.workingDir);
}

std::string RegistryText(HKEY key, const char* value) {
  char text[1024] = {};
  DWORD size = sizeof text - 1;
  DWORD type = 0;
  if (RegQueryValueExA(key, value, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) !=
          ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return {};
  }
  return text;
}

// The uninstall list's subkeys whose DisplayName is `name`.
std::vector<std::string> UninstallEntries(const std::string& name) {
  std::vector<std::string> found;
  HKEY list = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
                    0, KEY_READ, &list) != ERROR_SUCCESS) {
    return found;
  }
  char subkey[256];
  for (DWORD i = 0;; ++i) {
    DWORD length = sizeof subkey;
    if (RegEnumKeyExA(list, i, subkey, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    HKEY entry = nullptr;
    if (RegOpenKeyExA(list, subkey, 0, KEY_READ, &entry) != ERROR_SUCCESS) continue;
    if (RegistryText(entry, "DisplayName") == name) found.push_back(subkey);
    RegCloseKey(entry);
  }
  RegCloseKey(list);
  return found;
}

std::string ProductInfo(const std::string& product, const char* property) {
  char value[1024] = {};
  DWORD size = sizeof value;
  return MsiGetProductInfoA(product.c_str(), property, value, &size) == ERROR_SUCCESS ? value
                                                                                      : "";
}

int CheckEntry(const std::string& upgradeCode, const std::string& name,
               const std::string& version, const std::string& publisher,
               const std::string& helpLink, const std::string& icon) {
  std::vector<std::string> products;
  char product[39];
  for (DWORD i = 0; MsiEnumRelatedProductsA(upgradeCode.c_str(), 0, i, product) == ERROR_SUCCESS;
       ++i) {
    products.push_back(product);
  }
  Expect(products.size() == 1,
         std::to_string(products.size()) + " installed product(s) of upgrade code " + upgradeCode);
  const std::vector<std::string> entries = UninstallEntries(name);
  std::string listed;
  for (const std::string& entry : entries) listed += " " + entry;
  Expect(entries.size() == 1, std::to_string(entries.size()) + " uninstall entries named " +
                                  name + ":" + listed);
  if (products.size() != 1 || entries.size() != 1) return 1;
  Expect(SamePath(entries[0], products[0]), "the entry is the product " + products[0]);

  HKEY entry = nullptr;
  const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + entries[0];
  RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &entry);
  const std::string shownVersion = RegistryText(entry, "DisplayVersion");
  const std::string shownPublisher = RegistryText(entry, "Publisher");
  const std::string shownHelpLink = RegistryText(entry, "HelpLink");
  RegCloseKey(entry);
  Expect(shownVersion == version, "DisplayVersion " + shownVersion + ", expected " + version);
  Expect(shownPublisher == publisher, "Publisher " + shownPublisher + ", expected " + publisher);
  Expect(shownHelpLink == helpLink, "HelpLink " + shownHelpLink + ", expected " + helpLink);
  Expect(ProductInfo(products[0], INSTALLPROPERTY_VERSIONSTRING) == version,
         "the installer knows version " + ProductInfo(products[0], INSTALLPROPERTY_VERSIONSTRING));

  // "Programs and Features" shows the product icon that the installer keeps for it.
  const std::string productIcon = ProductInfo(products[0], INSTALLPROPERTY_PRODUCTICON);
  const std::vector<char> iconBytes = driver::ReadFileBytes(productIcon);
  Expect(!iconBytes.empty() && iconBytes == driver::ReadFileBytes(icon),
         "the product icon " + productIcon + " is " + icon);
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  CoInitialize(nullptr);
  int result = 2;
  if (args.size() == 4 && args[0] == "shortcut") {
    result = CheckShortcut(args[1], args[2], args[3]);
  } else if (args.size() == 2 && args[0] == "start-shortcut") {
    result = StartShortcut(args[1]);
  } else if (args.size() == 2 && args[0] == "start") {
    result = StartAndCheck(args[1] + "\\tervix.exe", args[1]);
  } else if (args.size() == 7 && args[0] == "entry") {
    result = CheckEntry(args[1], args[2], args[3], args[4], args[5], args[6]);
  } else {
    std::fprintf(stderr, "usage: see the head of tests/release/release_check.cpp\n");
  }
  CoUninitialize();
  return result;
}
