#pragma once
// Pictures of other sizes for the scale runs, scaled from the shipped ones by the system.

#include "tests/driver/driver.h"

namespace bench {

struct PictureSize {
  int width;
  int height;
};

// The four pictures at `size`, written into `dir`; false when one could not be made.
bool WriteScaledPictures(const driver::TempDir& dir, PictureSize size);

}  // namespace bench
