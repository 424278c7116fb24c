#include "trainer/element_picture.h"

#include <algorithm>
#include <string_view>

#include "app/file_exists.h"
#include "app/main_window.h"
#include "trainer/trainer_state.h"

ElementPicture elementPicture;

namespace {

constexpr char kMissingFilePrefix[] = "Файл ";
constexpr char kMissingFileSuffix[] = " не найден . ";

void ShowMissingFileMessage(std::string_view fileName) {
  std::array<char, 64> text{};
  auto end = std::copy_n(kMissingFilePrefix, sizeof kMissingFilePrefix - 1, text.begin());
  end = std::copy(fileName.begin(), fileName.end(), end);
  std::copy_n(kMissingFileSuffix, sizeof kMissingFileSuffix - 1, end);
  // No owner: the main window stays usable while the box is open.
  MessageBoxA(nullptr, text.data(), kShortTitle, MB_OK | MB_ICONERROR);
}

}  // namespace

PictureFileNameBuffer PictureFileName(std::int16_t elementNumber) {
  const LevelTextBuffer number = LevelText(elementNumber);
  const char* digits = number[0] == ' ' ? number.data() + 1 : number.data();
  PictureFileNameBuffer name{};
  const std::string_view suffix(".bmp");
  auto end = std::copy(digits, digits + std::string_view(digits).size(), name.begin());
  std::copy(suffix.begin(), suffix.end(), end);
  return name;
}

HBITMAP LoadPictureFile(const char* name, int width, int height) {
  // A bare name goes to the loader as ".\name", the same file of the current directory: given
  // a bare name, the loader of Wine looks in the program's own directory first, and would show
  // a picture there instead of the one FileExists has just found.
  const std::string_view given(name);
  std::array<char, MAX_PATH> path{'.', '\\'};
  const char* file = name;
  if (given.find_first_of("\\/:") == std::string_view::npos && given.size() + 2 < path.size()) {
    std::copy(given.begin(), given.end(), path.begin() + 2);
    file = path.data();
  }
  return static_cast<HBITMAP>(
      LoadImageA(nullptr, file, IMAGE_BITMAP, width, height, LR_LOADFROMFILE));
}

PictureReload ReloadElementPicture() {
  const PictureFileNameBuffer name = PictureFileName(trainerState.elementNumber);
  if (!FileExists(name.data())) {
    // Only a step forward closes the way on. A step back, or a click at either end, onto a
    // file removed while the program runs leaves IDC_NEXT as it is: the elements after the
    // one still shown may well be there.
    return trainerState.elementNumber > elementPicture.element ? PictureReload::kFileMissingAhead
                                                               : PictureReload::kFileMissing;
  }
  const HBITMAP picture = LoadPictureFile(name.data(), elementPicture.width, elementPicture.height);
  if (elementPicture.bitmap) DeleteObject(elementPicture.bitmap);
  elementPicture.bitmap = picture;
  elementPicture.element = trainerState.elementNumber;
  RedrawWindow(mainWindow, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return PictureReload::kFileFound;
}

void ReportMissingPicture() {
  ShowMissingFileMessage(PictureFileName(trainerState.elementNumber).data());
  // Back to the element whose picture is still on the screen: after a step forward that is
  // the one before it, and the number never leaves the catalogue, even when a file vanishes
  // while the program runs or a click lands while the message is open.
  trainerState.elementNumber = elementPicture.element;
}
