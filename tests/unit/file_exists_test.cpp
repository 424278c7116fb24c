// FileExists: -1 for a name present in the file system, 0 otherwise; it asks nothing for a
// pattern, cuts a name to 255 characters, and leaves neither an error mode nor an error
// value behind.

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>

#include "app/file_exists.h"
#include "tests/driver/driver.h"

namespace {

// A folder with a picture file, a folder named like a picture, and files with unusual
// attributes, made the current directory for the test.
class FileExistsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("1.bmp", {'B', 'M'});
    dir_.MakeDir("2.bmp");
    MakeFile("hidden.bmp", FILE_ATTRIBUTE_HIDDEN);
    MakeFile("system.bmp", FILE_ATTRIBUTE_SYSTEM);
    MakeFile("readonly.bmp", FILE_ATTRIBUTE_READONLY);
    GetCurrentDirectoryA(MAX_PATH, previousDir_);
    ASSERT_TRUE(SetCurrentDirectoryA(dir_.path().c_str()));
    previousMode_ = GetErrorMode();
  }
  void TearDown() override {
    SetCurrentDirectoryA(previousDir_);
    SetErrorMode(previousMode_);
  }

  void MakeFile(const char* name, DWORD attributes) const {
    dir_.Write(name, {'x'});
    SetFileAttributesA(dir_.File(name).c_str(), attributes);
  }

  // The answer, checking on the way that the error mode and the error value are left alone.
  int Ask(const std::string& name, bool asksTheFileSystem = true) const {
    int answer = 0;
    for (const UINT mode : {0u, static_cast<UINT>(SEM_NOGPFAULTERRORBOX)}) {
      SetErrorMode(mode);
      SetLastError(ERROR_ACCESS_DENIED);
      answer = FileExists(name);
      EXPECT_EQ(GetErrorMode(), mode) << name;
      if (asksTheFileSystem) {
        EXPECT_EQ(GetLastError(), 0u) << name;
      }
    }
    return answer;
  }

  driver::TempDir dir_;
  char previousDir_[MAX_PATH] = {};
  UINT previousMode_ = 0;
};

struct NameRow {
  const char* name;
  int expected;
  bool asksTheFileSystem;
};

constexpr std::array<NameRow, 16> kNames{{
    {"1.bmp", -1, true},
    {".\\1.bmp", -1, true},
    {"3.bmp", 0, true},
    {"2.bmp", -1, true},  // a folder counts
    {"hidden.bmp", -1, true},
    {"system.bmp", -1, true},
    {"readonly.bmp", -1, true},
    {"nofolder\\1.bmp", 0, true},
    {"", 0, true},
    {"Q:\\1.bmp", 0, true},  // no such drive, and no box saying so
    // Patterns are absent even where files match them; nothing is asked.
    {"*.bmp", 0, false},
    {"?.bmp", 0, false},
    {"1.bm?", 0, false},
    {"*", 0, false},
    {"1.bmp*", 0, false},
    {"hid*en.bmp", 0, false},
}};

TEST_F(FileExistsTest, NamesInTheCurrentDirectory) {
  for (const NameRow& row : kNames) {
    EXPECT_EQ(Ask(row.name, row.asksTheFileSystem), row.expected) << '"' << row.name << '"';
  }
  EXPECT_EQ(Ask(dir_.File("1.bmp")), -1) << "absolute";
  EXPECT_EQ(Ask(dir_.File("3.bmp")), 0) << "absolute";
}

TEST_F(FileExistsTest, LongNameIsTestedByItsFirst255Characters) {
  // An absolute name of exactly 255 characters that names a file.
  const std::string folder = dir_.path() + "\\";
  ASSERT_LT(folder.size(), 200u);
  const std::string name255 = folder + std::string(255 - folder.size() - 4, 'n') + ".bmp";
  ASSERT_EQ(name255.size(), 255u);
  const std::string fileName = name255.substr(folder.size());
  dir_.Write(fileName, {'x'});
  ASSERT_NE(GetFileAttributesA(name255.c_str()), INVALID_FILE_ATTRIBUTES);

  const std::string tail(45, 'z');
  EXPECT_EQ(Ask(name255), -1);
  EXPECT_EQ(Ask(name255 + tail), -1) << "300 characters";
  EXPECT_EQ(Ask(name255 + "*" + tail.substr(1)), -1) << "a pattern after the cut is not seen";
  EXPECT_EQ(Ask(name255.substr(0, 254) + "?" + tail, false), 0) << "a pattern before it is";
  EXPECT_EQ(Ask(name255.substr(0, 254) + "q" + tail), 0) << "another first 255";
  EXPECT_EQ(Ask(std::string(300, 'a')), 0);
}

}  // namespace
