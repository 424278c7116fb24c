#pragma once
// What every cross-process measure does with the programs it runs: the bench's clock, their
// windows found and clicked, and the wait until a rectangle of the screen shows an image.

#include <windows.h>

#include <string>

#include "bench/screen_image.h"

namespace bench {

inline constexpr DWORD kEndpointTimeoutMs = 5000;
inline constexpr DWORD kCleanScreenTimeoutMs = 3000;

double NowMs();

HWND FindVisibleDialog(DWORD pid);

void SendClick(HWND button);

// Lets the program go idle, so that what it drew has reached the screen.
void Settle(HWND window, DWORD ms = 40);

// Polls the rectangle until it shows the image; the milliseconds since `start`, or kNoSample.
double WaitImage(ScreenReader& reader, const Image& image, double start);

std::string Directory(const std::string& path);

}  // namespace bench
