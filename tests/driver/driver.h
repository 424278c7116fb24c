#pragma once
// Drives the real tervix.exe from another process in the same Wine desktop: a temporary
// current directory with the chosen picture files, the process, its windows, Win32 messages
// and screen pixels.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace driver {

// The program under test and the repository, as Windows paths.
inline constexpr char kTervixExe[] = TERVIX_EXE;
inline constexpr char kSourceDir[] = TERVIX_SOURCE_DIR;

std::string PicturePath(int element);  // the repository's pictures/N.bmp
std::string CurrentDirectory();  // this process's, for a tool run where its pictures lie
std::vector<char> ReadFileBytes(const std::string& path);

// A fresh directory under the temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(std::string_view name) const;
  void CopyPicture(int element, std::string_view asName = {}) const;
  void CopyAllPictures() const;
  void Write(std::string_view name, const std::vector<char>& bytes) const;
  void MakeDir(std::string_view name) const;
  void Remove(std::string_view name) const;

 private:
  std::string path_;
};

// The running program; killed in the destructor if it is still there.
class Program {
 public:
  // Starts the executable with the directory as its current directory.
  explicit Program(const std::string& currentDir, const std::string& exe = kTervixExe);
  // A program that someone else started (a launcher): the process of that id.
  explicit Program(DWORD pid);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return process_ != nullptr; }
  DWORD pid() const { return pid_; }

  // The visible main window (class #32770 titled other than a message box), or null.
  HWND WaitMainWindow(DWORD timeoutMs = 15000);
  // A visible message box of the program, or null.
  HWND WaitMessageBox(DWORD timeoutMs = 15000);
  // Every visible top-level window of the process.
  std::vector<HWND> TopLevelWindows() const;
  // The exit code, or STILL_ACTIVE after the timeout.
  DWORD WaitExit(DWORD timeoutMs = 15000);

 private:
  HANDLE process_ = nullptr;
  DWORD pid_ = 0;
};

// Waits until the window's thread has handled everything sent or posted to it so far.
void Sync(HWND window);
// Clicks a button as a user would and returns once the click has been handled, or once a
// message box that it opened is on the screen, or the button is gone.
void Click(HWND button);
// The Close command of the title bar.
void CloseWindow(HWND window);

std::string TextA(HWND window);     // the Windows-1251 bytes the window holds
std::wstring TextW(HWND window);    // the same text read through the wide interface
std::string ClassName(HWND window);
RECT ScreenRect(HWND window);       // window rectangle on the screen
RECT ClientScreenRect(HWND window); // client area on the screen

// Screen pixels as 0x00BBGGRR, read from the desktop after the window has painted.
COLORREF ScreenPixel(int x, int y);

// A screen rectangle's pixels, row by row from the top.
struct ScreenPixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> values;

  COLORREF At(int x, int y) const { return values[static_cast<std::size_t>(y) * width + x]; }
  bool operator==(const ScreenPixels&) const = default;
};
ScreenPixels CaptureScreen(const RECT& rect);
// Saves a screen rectangle as a 24-bit BMP file.
bool SaveScreenBmp(const RECT& rect, const std::string& path);

// The client pixels that differ from a picture file drawn at the client's size, outside every
// visible control, and how many pixels were compared: 0 compared when the file is no picture.
struct PictureMatch {
  int compared = 0;
  int differing = 0;
};
PictureMatch ComparePicture(HWND window, const std::string& bmpPath);

// Message box contents: the text of its static label.
std::string MessageBoxText(HWND box);

// Sleeps while pumping the caller's own messages.
void Pause(DWORD ms);

}  // namespace driver
