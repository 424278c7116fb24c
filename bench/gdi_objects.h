#pragma once
// The number of GDI objects this process holds. Wine answers GetGuiResources with 0, so the
// bench counts them itself: a GDI handle's low 16 bits are its index in the process's handle
// table, and Wine's GetObjectType accepts a handle given by that index alone (the upper bits
// zero) and names the type of the live object there. Every index whose type is not 0 is one
// object, stock objects included; a window's device context kept from GetDC counts too,
// since Wine makes a new one for the next GetDC. Only the calling process can be counted
// this way, so the program's code is soaked in the bench's own process, and the in-process
// tests use the same count to catch leaks.

#include <windows.h>

#include <array>
#include <cstdint>

namespace bench {

inline constexpr std::uintptr_t kGdiHandleIndices = 0x10000;

inline int CountGdiObjects() {
  int count = 0;
  for (std::uintptr_t index = 0; index < kGdiHandleIndices; ++index) {
    count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
  }
  return count;
}

// The count is trusted only if a hundred brushes made and deleted move it by exactly that.
inline bool GdiCountWorks() {
  constexpr int kProbeBrushes = 100;
  const int before = CountGdiObjects();
  std::array<HBRUSH, kProbeBrushes> brushes{};
  for (HBRUSH& brush : brushes) brush = CreateSolidBrush(RGB(1, 2, 3));
  const int during = CountGdiObjects();
  for (const HBRUSH brush : brushes) DeleteObject(brush);
  const int after = CountGdiObjects();
  return before > 0 && during == before + kProbeBrushes && after == before;
}

}  // namespace bench
