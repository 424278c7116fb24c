#pragma once
// Makes tervix_recorder.exe the open command of the http and https protocols for as long as a
// RecordingHandler lives, so that a test can read which addresses the shell was asked to open.
// Processes started while it lives (the program under test, and the shell's children) inherit
// TERVIX_RECORDER_LOG, the file the recorder appends one line per opened address to.
//
// The per-user classes are the place on Windows. Wine's HKEY_CLASSES_ROOT does not merge
// HKCU\Software\Classes in, so where the merged view still names another command the machine's
// classes are set too. Everything is put back in the destructor; setting it again after an
// interrupted run is harmless.

#include <windows.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/driver/driver.h"

namespace recording {

inline constexpr char kRecorderExe[] = TERVIX_RECORDER_EXE;
inline constexpr char kLogVariable[] = "TERVIX_RECORDER_LOG";
inline constexpr std::array<const char*, 2> kProtocols{"https", "http"};
inline constexpr DWORD kWaitTimeoutMs = 10000;
// Long enough for a recorder started by a press the test expects to open nothing.
inline constexpr DWORD kSettleMs = 1500;

// One registry key's default value, replaced and later put back. Keys that did not exist are
// removed again from the first one that was missing.
class ReplacedCommand {
 public:
  ReplacedCommand(HKEY root, const std::string& classesKey, const char* protocol,
                  const std::string& command)
      : root_(root) {
    const std::string protocolKey = classesKey + protocol;
    for (const std::string& key : {protocolKey, protocolKey + "\\shell",
                                   protocolKey + "\\shell\\open", protocolKey + "\\shell\\open\\command"}) {
      HKEY probe = nullptr;
      if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &probe) != ERROR_SUCCESS) {
        createdKey_ = key;
        break;
      }
      RegCloseKey(probe);
    }
    commandKey_ = protocolKey + "\\shell\\open\\command";
    if (createdKey_.empty()) hadValue_ = ReadDefault(root, commandKey_, &oldValue_, &oldType_);
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, commandKey_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
      RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                     static_cast<DWORD>(command.size() + 1));
      RegCloseKey(key);
    }
  }

  ~ReplacedCommand() {
    if (!createdKey_.empty()) {
      RegDeleteTreeA(root_, createdKey_.c_str());
      return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, commandKey_.c_str(), 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    if (hadValue_) {
      RegSetValueExA(key, nullptr, 0, oldType_, reinterpret_cast<const BYTE*>(oldValue_.c_str()),
                     static_cast<DWORD>(oldValue_.size() + 1));
    } else {
      RegDeleteValueA(key, nullptr);
    }
    RegCloseKey(key);
  }

  ReplacedCommand(const ReplacedCommand&) = delete;
  ReplacedCommand& operator=(const ReplacedCommand&) = delete;

  static bool ReadDefault(HKEY root, const std::string& key, std::string* value,
                          DWORD* type = nullptr) {
    char buffer[1024] = {};
    DWORD size = sizeof buffer - 1;
    DWORD valueType = 0;
    if (RegGetValueA(root, key.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ |
                     RRF_NOEXPAND, &valueType, buffer, &size) != ERROR_SUCCESS) {
      return false;
    }
    *value = buffer;
    if (type) *type = valueType;
    return true;
  }

 private:
  HKEY root_;
  std::string commandKey_;
  std::string createdKey_;
  bool hadValue_ = false;
  std::string oldValue_;
  DWORD oldType_ = REG_SZ;
};

class RecordingHandler {
 public:
  RecordingHandler() : log_(dir_.File("opened.txt")) {
    std::string exe = kRecorderExe;
    for (char& c : exe) {
      if (c == '/') c = '\\';
    }
    command_ = "\"" + exe + "\" \"%1\"";
    for (const char* protocol : kProtocols) {
      replaced_.push_back(std::make_unique<ReplacedCommand>(HKEY_CURRENT_USER, "Software\\Classes\\",
                                                            protocol, command_));
      std::string merged;
      ReplacedCommand::ReadDefault(HKEY_CLASSES_ROOT, std::string(protocol) + "\\shell\\open\\command",
                                   &merged);
      if (merged != command_) {
        replaced_.push_back(std::make_unique<ReplacedCommand>(HKEY_LOCAL_MACHINE, "Software\\Classes\\",
                                                              protocol, command_));
      }
    }
    SetEnvironmentVariableA(kLogVariable, log_.c_str());
  }

  ~RecordingHandler() {
    SetEnvironmentVariableA(kLogVariable, nullptr);
    // Put back in the reverse order of setting.
    while (!replaced_.empty()) replaced_.pop_back();
  }

  RecordingHandler(const RecordingHandler&) = delete;
  RecordingHandler& operator=(const RecordingHandler&) = delete;

  // What the shell's open command of each protocol now is, as the shell reads it.
  static std::string CommandOf(const char* protocol) {
    std::string command;
    ReplacedCommand::ReadDefault(HKEY_CLASSES_ROOT, std::string(protocol) + "\\shell\\open\\command",
                                 &command);
    return command;
  }
  const std::string& command() const { return command_; }

  // What each recorder was started with: the show command and the arguments, oldest first.
  struct Opened {
    int show;
    std::string address;
  };
  std::vector<Opened> Records() const {
    const std::vector<char> bytes = driver::ReadFileBytes(log_);
    std::vector<Opened> records;
    std::string line;
    for (const char c : bytes) {
      if (c != '\n') {
        line += c;
        continue;
      }
      const std::size_t tab = line.find('\t');
      records.push_back({std::atoi(line.substr(0, tab).c_str()),
                         tab == std::string::npos ? std::string() : line.substr(tab + 1)});
      line.clear();
    }
    return records;
  }

  // The addresses recorded so far, oldest first.
  std::vector<std::string> Addresses() const {
    std::vector<std::string> addresses;
    for (const Opened& record : Records()) addresses.push_back(record.address);
    return addresses;
  }

  // The show commands the recorders were started with, oldest first.
  std::vector<int> ShowCommands() const {
    std::vector<int> shows;
    for (const Opened& record : Records()) shows.push_back(record.show);
    return shows;
  }

  // Waits until at least `count` addresses are there, then a while longer for any that should
  // not come, and returns them all.
  std::vector<std::string> WaitAddresses(std::size_t count, DWORD settleMs = kSettleMs) const {
    const DWORD start = GetTickCount();
    while (Addresses().size() < count && GetTickCount() - start < kWaitTimeoutMs) driver::Pause(20);
    driver::Pause(settleMs);
    return Addresses();
  }

 private:
  driver::TempDir dir_;
  std::string log_;
  std::string command_;
  std::vector<std::unique_ptr<ReplacedCommand>> replaced_;
};

}  // namespace recording
