// noctiva2-paint: paints every built-in picture of the show and writes them as
// bitmap files, or a contact sheet / scene previews for looking at them.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/paint/bmp_file.h"
#include "tools/paint/icons.h"
#include "tools/paint/picture_set.h"
#include "tools/paint/review.h"

namespace {

using namespace noctiva;
using namespace noctiva::paint;

int Usage() {
  std::fprintf(stderr,
               "usage: noctiva2-paint --out DIR        write every picture below DIR\n"
               "       noctiva2-paint --contact FILE [SHEET]  write a contact sheet (PNG)\n"
               "       noctiva2-paint --preview DIR    write scene key frames (PNG)\n");
  return 2;
}

bool WritePictures(const PictureSet& set, const std::filesystem::path& root) {
  for (const Picture& picture : set.pictures()) {
    std::filesystem::path path = root / PictureFilePath(*picture.entry);
    std::filesystem::create_directories(path.parent_path());
    if (!WriteFile(path.string(),
                   Rle8BmpFile(picture.pixels, picture.entry->width, picture.entry->height)))
      return false;
  }
  std::filesystem::create_directories(root / "icons");
  return WriteFile((root / "icons/app.bmp").string(),
                   Standard4BitBmpFile(PaintAppIcon(), kIconSize, kIconSize)) &&
         WriteFile((root / "icons/bgform.bmp").string(),
                   Standard4BitBmpFile(PaintBackgroundIcon(), kIconSize, kIconSize));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::strcmp(argv[1], "--contact") == 0)) return Usage();
  PictureSet set;
  PaintLogoSheet(set);
  PaintDorotaboSheet(set);
  PaintKyokotsuSheet(set);
  PaintNameStamps(set);
  std::string problem;
  if (!set.Check(problem)) {
    std::fprintf(stderr, "noctiva2-paint: %s\n", problem.c_str());
    return 1;
  }
  bool ok = false;
  if (std::strcmp(argv[1], "--out") == 0) {
    ok = WritePictures(set, argv[2]);
  } else if (std::strcmp(argv[1], "--contact") == 0) {
    ok = WriteContactSheet(set, argv[2], argc == 4 ? argv[3] : "");
  } else if (std::strcmp(argv[1], "--preview") == 0) {
    ok = WritePreviews(set, argv[2]);
  } else {
    return Usage();
  }
  if (!ok) {
    std::fprintf(stderr, "noctiva2-paint: could not write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
