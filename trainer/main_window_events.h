#pragma once
// The main window's event handler: the picture as background, the input buttons and the
// navigation between the elements.

#include <windows.h>

#include "trainer/trainer_state.h"
#include "trainer/trainer_steps.h"

// Non-zero: the message is handled and this is its result. Zero: left to the dialog procedure.
int HandleMainWindowEvent(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sets the picture size to the client area, in pixels taken through dialog units.
void MeasureClientArea(HWND window);

// pixels * 1000 / mappedPer1000, rounded to the nearest integer, halves away from zero;
// 0 when the mapping gave nothing to divide by.
int DialogUnitsFromPixels(int pixels, int mappedPer1000);
