/*
 * Starts a Windows program in a chosen directory, finds its windows from outside by process id,
 * and works them through window messages and screen pixels. A test usually fills a TempDir, starts
 * a Program in it, waits for the main window, then clicks and reads back texts or captured pixels.
 * The waits poll with Pause, which also pumps this thread's messages; Click depends on that,
 * because the answer to its message arrives as a callback during the pumping. Failures are
 * reported through return values such as null handles, empty strings, false or zero counts, not
 * through exceptions thrown here.
 */
#include "tests/driver/driver.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdio>

namespace driver {

std::string PicturePath(int element) {
  return std::string(kSourceDir) + "/pictures/" + std::to_string(element) + ".bmp";
}

// A file that cannot be opened and a file of no bytes both give an empty vector.
std::vector<char> ReadFileBytes(const std::string& path) {
  std::vector<char> bytes;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  const DWORD size = GetFileSize(file, nullptr);
  bytes.resize(size);
  DWORD read = 0;
  if (size != 0) ReadFile(file, bytes.data(), size, &read, nullptr);
  // Cut to the count actually read, so a failed or short read leaves no zero bytes at the end that
  // look like file content.
  bytes.resize(read);
  CloseHandle(file);
  return bytes;
}

std::string CurrentDirectory() {
  char dir[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, dir);
  return dir;
}

TempDir::TempDir() {
  char base[MAX_PATH];
  GetTempPathA(MAX_PATH, base);
  static unsigned counter = 0;
  // CreateDirectoryA fails for a name that exists, so leaving the loop proves that the directory
  // is new. The counter changes the name on each try, even within one clock tick.
  for (;;) {
    path_ = std::string(base) + "tervix-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(GetTickCount()) + "-" + std::to_string(++counter);
    if (CreateDirectoryA(path_.c_str(), nullptr)) break;
  }
}

// Works depth first, because RemoveDirectoryA takes only empty directories. Failures are ignored,
// so an entry that stays in use leaves its parents behind too.
static void RemoveTree(const std::string& path) {
  WIN32_FIND_DATAA entry;
  const HANDLE find = FindFirstFileA((path + "\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = entry.cFileName;
      // Without this skip the recursion would enter the directory itself and its parent.
      if (name == "." || name == "..") continue;
      const std::string full = path + "\\" + name;
      // DeleteFileA refuses read-only files, so the attributes are reset first.
      SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(full);
      } else {
        DeleteFileA(full.c_str());
      }
    } while (FindNextFileA(find, &entry));
    // The search handle keeps the directory in use, so it is closed before the directory is
    // removed.
    FindClose(find);
  }
  RemoveDirectoryA(path.c_str());
}

TempDir::~TempDir() { RemoveTree(path_); }

std::string TempDir::File(std::string_view name) const { return path_ + "\\" + std::string(name); }

void TempDir::CopyPicture(int element, std::string_view asName) const {
  // Without a name the picture keeps its number: element 3 becomes 3.bmp. With one, any element's
  // picture can stand in under another's file name.
  const std::string target =
      asName.empty() ? File(std::to_string(element) + ".bmp") : File(asName);
  CopyFileA(PicturePath(element).c_str(), target.c_str(), FALSE);
}

void TempDir::CopyAllPictures() const {
  for (int element = 1; element <= 4; ++element) CopyPicture(element);
}

// Replaces a file of that name. An empty vector still creates the file, with length 0.
void TempDir::Write(std::string_view name, const std::vector<char>& bytes) const {
  const HANDLE file = CreateFileA(File(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  if (!bytes.empty()) WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

void TempDir::MakeDir(std::string_view name) const { CreateDirectoryA(File(name).c_str(), nullptr); }

void TempDir::Remove(std::string_view name) const {
  SetFileAttributesA(File(name).c_str(), FILE_ATTRIBUTE_NORMAL);
  // DeleteFileA fails on a directory, which is how one is recognised here and removed with its
  // contents. For a name that does not exist both attempts do nothing.
  if (!DeleteFileA(File(name).c_str())) RemoveTree(File(name));
}

Program::Program(const std::string& currentDir, const std::string& exe) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // Quoted so that a path with spaces stays a single first argument.
  std::string commandLine = "\"" + exe + "\"";
  if (CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     currentDir.c_str(), &startup, &info)) {
    process_ = info.hProcess;
    pid_ = info.dwProcessId;
    // Only the process handle is kept. While it is open Windows does not reuse the id, so matching
    // windows by pid_ stays valid even after the program exits.
    CloseHandle(info.hThread);
  }
}

// The three rights serve the waits, the exit code and the termination in the destructor. process_
// is declared before pid_, so it is already set when pid_ is chosen; a failed open leaves null and
// 0, as a failed start does.
Program::Program(DWORD pid)
    : process_(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, pid)),
      pid_(process_ ? pid : 0) {}

Program::~Program() {
  if (!process_) return;
  // A timeout of 0 only asks whether the process still runs.
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
    TerminateProcess(process_, 99);
    // TerminateProcess returns before the process is gone. Waiting lets a TempDir destroyed
    // afterwards remove the directory that the process had as its current one.
    WaitForSingleObject(process_, 5000);
  }
  CloseHandle(process_);
}

namespace {

struct WindowSearch {
  DWORD pid;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == search->pid && IsWindowVisible(window)) search->found.push_back(window);
  return TRUE;
}

bool IsMessageBox(HWND window) {
  // Message boxes are dialogs too; the program titles them with its short title.
  return ClassName(window) == "#32770" && TextA(window) == "Tervix 1.0";
}

}  // namespace

std::vector<HWND> Program::TopLevelWindows() const {
  WindowSearch search{pid_, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Looks at least once, even with a timeout of 0. The unsigned difference survives the tick
// counter's wrap: from 0xFFFFFFF0 to 0x10 it is 0x20, 32 ms.
HWND Program::WaitMainWindow(DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  do {
    for (const HWND window : TopLevelWindows()) {
      if (ClassName(window) == "#32770" && !IsMessageBox(window)) {
        Sync(window);
        return window;
      }
    }
    Pause(20);
  } while (GetTickCount() - start < timeoutMs);
  return nullptr;
}

HWND Program::WaitMessageBox(DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  do {
    for (const HWND window : TopLevelWindows()) {
      if (IsMessageBox(window)) {
        Sync(window);
        return window;
      }
    }
    Pause(20);
  } while (GetTickCount() - start < timeoutMs);
  return nullptr;
}

// The result is STILL_ACTIVE both after a timeout and when there is no process, so started() tells
// the two apart.
DWORD Program::WaitExit(DWORD timeoutMs) {
  if (!process_) return STILL_ACTIVE;
  WaitForSingleObject(process_, timeoutMs);
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

void Sync(HWND window) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
}

namespace {

// The highest number of a click whose handling has ended.
ULONG_PTR lastClickAnswered = 0;

// Windows calls this on the thread that sent the click, while that thread retrieves messages.
// Keeping the highest number stops a late answer to an earlier click from moving the mark back.
void CALLBACK ClickAnswered(HWND, UINT, ULONG_PTR number, LRESULT) {
  if (number > lastClickAnswered) lastClickAnswered = number;
}

BOOL CALLBACK CollectMessageBox(HWND window, LPARAM context) {
  auto* search = reinterpret_cast<WindowSearch*>(context);
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  // The title as the window manager holds it: asking the program itself would wait for it.
  char title[32] = {};
  GetWindowTextA(window, title, sizeof title);
  if (pid == search->pid && IsWindowVisible(window) && ClassName(window) == "#32770" &&
      std::string(title) == "Tervix 1.0") {
    search->found.push_back(window);
  }
  return TRUE;
}

std::vector<HWND> MessageBoxesOf(DWORD pid) {
  WindowSearch search{pid, {}};
  EnumWindows(CollectMessageBox, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

void Click(HWND button) {
  static ULONG_PTR clicks = 0;
  // Numbers start at 1, so the initial lastClickAnswered of 0 means that nothing has been
  // answered.
  const ULONG_PTR number = ++clicks;
  DWORD pid = 0;
  GetWindowThreadProcessId(button, &pid);
  // Taken before the click, so that a box already open is not mistaken for one that this click
  // opened.
  const std::vector<HWND> boxesBefore = MessageBoxesOf(pid);
  // Sent, with the answer coming back as a callback: it comes once the button's window
  // procedure has returned, so once the click has been handled all the way through. A posted
  // click followed by WM_NULL for a sync was not enough: the program's thread answers sent
  // messages wherever it waits inside the handling, and two answers could come before the
  // handler had done anything visible.
  if (!SendMessageCallbackA(button, BM_CLICK, 0, 0, ClickAnswered, number)) return;
  const DWORD start = GetTickCount();
  while (lastClickAnswered < number && IsWindow(button) && GetTickCount() - start < 10000) {
    // A click that opens a message box is answered only when the box closes: for the caller
    // it is done once the box is open.
    bool opened = false;
    for (const HWND box : MessageBoxesOf(pid)) {
      opened = opened || std::find(boxesBefore.begin(), boxesBefore.end(), box) == boxesBefore.end();
    }
    if (opened) break;
    // The pumping in Pause is what lets ClickAnswered run; a plain Sleep here would leave the loop
    // waiting for its time limit.
    Pause(1);
  }
}

// Posted, so it returns at once; follow it with a wait such as WaitExit or WaitMessageBox.
void CloseWindow(HWND window) {
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The length is the message's own result, without the terminating null. If the window does not
// answer within 5 seconds it stays 0 and the text is empty.
std::string TextA(HWND window) {
  char text[512] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                      5000, &length);
  return std::string(text, length);
}

std::wstring TextW(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR length = 0;
  // WM_GETTEXT counts characters, so the wide buffer is given as 512 and not as its size in bytes,
  // 1024.
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000,
                      &length);
  return std::wstring(text, length);
}

std::string ClassName(HWND window) {
  char name[128] = {};
  const int length = GetClassNameA(window, name, sizeof name);
  return std::string(name, length > 0 ? length : 0);
}

RECT ScreenRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT ClientScreenRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  // The rectangle is passed as two points, left-top and right-bottom, and a null target window
  // means screen coordinates.
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

COLORREF ScreenPixel(int x, int y) {
  const HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return colour;
}

ScreenPixels CaptureScreen(const RECT& rect) {
  ScreenPixels pixels;
  pixels.width = rect.right - rect.left;
  pixels.height = rect.bottom - rect.top;
  if (pixels.width <= 0 || pixels.height <= 0) return pixels;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = pixels.width;
  info.bmiHeader.biHeight = -pixels.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  const HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, section);
  BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, rect.left, rect.top, SRCCOPY);
  // GDI may batch drawing calls, so the copy has to be flushed before the section's memory is read
  // directly.
  GdiFlush();
  const auto* quads = static_cast<const RGBQUAD*>(bits);
  pixels.values.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
  for (std::size_t i = 0; i < pixels.values.size(); ++i) {
    // RGBQUAD holds blue first, while COLORREF has red in the low byte. Repacking makes the values
    // comparable with GetPixel and drops the unused fourth byte.
    pixels.values[i] = RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue);
  }
  // A bitmap cannot be deleted while it is selected into a device context, so the previous one
  // goes back first.
  SelectObject(memory, previous);
  DeleteObject(section);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

bool SaveScreenBmp(const RECT& rect, const std::string& path) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return false;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A positive height means rows from the bottom up, the usual order in a BMP file, so the bits
  // can be written out unchanged.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  const HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ previous = SelectObject(memory, section);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  GdiFlush();
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes (15 + 3) &
  // ~3 = 16.
  const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;
  // The pixels follow the two headers directly, at 14 + 40 = 54. A 5 by 2 picture then has 32
  // image bytes and a file size of 86.
  header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  header.bfSize = header.bfOffBits + imageBytes;
  bool ok = false;
  const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    ok = WriteFile(file, &header, sizeof header, &written, nullptr) &&
         WriteFile(file, &info.bmiHeader, sizeof info.bmiHeader, &written, nullptr) &&
         WriteFile(file, bits, imageBytes, &written, nullptr);
    CloseHandle(file);
  }
  SelectObject(memory, previous);
  DeleteObject(section);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ok;
}

// LoadImageA stretches the picture to the client size, so both sides share the same x and y. Check
// compared before differing: a picture that fails to load gives 0 for both, which would otherwise
// look like a perfect match.
PictureMatch ComparePicture(HWND window, const std::string& bmpPath) {
  PictureMatch match;
  const RECT client = ClientScreenRect(window);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const auto picture = static_cast<HBITMAP>(
      LoadImageA(nullptr, bmpPath.c_str(), IMAGE_BITMAP, width, height, LR_LOADFROMFILE));
  if (!picture) return match;
  std::vector<RECT> controls;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child)) controls.push_back(ScreenRect(child));
  }
  // One capture serves the whole comparison, so every pixel comes from the same moment.
  const ScreenPixels screen = CaptureScreen(client);
  const HDC memory = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(memory, picture);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const POINT at{client.left + x, client.top + y};
      bool underControl = false;
      // The control rectangles are in screen coordinates, hence the shifted point. PtInRect leaves
      // out the right and bottom edges, just as window rectangles do.
      for (const RECT& control : controls) underControl = underControl || PtInRect(&control, at);
      if (underControl) continue;
      ++match.compared;
      if (GetPixel(memory, x, y) != screen.At(x, y)) ++match.differing;
    }
  }
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(picture);
  return match;
}

std::string MessageBoxText(HWND box) {
  // The message box's text is its static control with identifier 0xFFFF.
  return TextA(GetDlgItem(box, 0xFFFF));
}

// Besides posted messages, PeekMessageA delivers the callbacks of SendMessageCallbackA. The 5 ms
// sleep makes even Pause(1) last about that long or longer.
void Pause(DWORD ms) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < ms) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(5);
  }
}

}  // namespace driver
