// noctiva2-paint: paints every built-in picture of the show and writes them as
// bitmap files, or a contact sheet / scene previews for looking at them, or
// the program's icon at the icon theme's sizes as PNG files.
//
// The command line and the place to write are checked before painting, which
// takes seconds; every failure is one line on stderr and a non-zero status
// (2: the command line or its destination, 1: painting or writing), and no
// file is ever left half written.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/output_file.h"
#include "tools/paint/bmp_file.h"
#include "tools/paint/desktop_icon.h"
#include "tools/paint/icons.h"
#include "tools/paint/picture_set.h"
#include "tools/paint/review.h"

namespace {

using namespace noctiva;
using namespace noctiva::paint;

constexpr const char* kUsage =
    "usage: noctiva2-paint --out DIR | --contact FILE [SHEET] | --preview DIR | --icons DIR";

enum class Mode { out, contact, preview, icons };

struct Request {
  Mode mode = Mode::out;
  std::string path;
  std::string sheet;  // --contact only; empty for every sheet
};

// A picture sheet, or the two icons.
bool IsSheetName(std::string_view name) {
  if (name == "icons") return true;
  for (int i = 0; i < kSheetCount; ++i) {
    if (name == SheetName(static_cast<Sheet>(i))) return true;
  }
  return false;
}

// Reads the command line; returns an empty string or what is wrong with it.
std::string ParseArguments(int argc, char** argv, Request& request) {
  if (argc < 3) return kUsage;
  const std::string_view option = argv[1];
  if (option == "--out") {
    request.mode = Mode::out;
  } else if (option == "--contact") {
    request.mode = Mode::contact;
  } else if (option == "--preview") {
    request.mode = Mode::preview;
  } else if (option == "--icons") {
    request.mode = Mode::icons;
  } else {
    return "unknown option " + std::string(option) + " (" + kUsage + ")";
  }
  if (argc > (request.mode == Mode::contact ? 4 : 3)) {
    return "too many arguments for " + std::string(option) + " (" + kUsage + ")";
  }
  request.path = argv[2];
  if (request.path.empty()) {
    return std::string(option) +
           (request.mode == Mode::contact ? " needs a file name" : " needs a folder name");
  }
  if (argc == 4) {
    request.sheet = argv[3];
    if (!IsSheetName(request.sheet)) {
      return "no sheet named '" + request.sheet + "' (logo, dorotabo, kyokotsu or icons)";
    }
  }
  return {};
}

std::string PrepareDestination(const Request& request) {
  return request.mode == Mode::contact ? CheckFileTarget(request.path)
                                       : PrepareFolder(request.path);
}

// Writes one picture file whole; returns an empty string or one line.
std::string WritePictureFile(const std::filesystem::path& path,
                             const std::vector<std::uint8_t>& bytes) {
  std::string error = WriteWholeFile(path.string(), bytes);
  return error.empty() ? error : "cannot write " + error;
}

std::string WritePictures(const PictureSet& set, const std::filesystem::path& root) {
  std::set<std::filesystem::path> folders = {root / "icons"};
  for (const Picture& picture : set.pictures()) {
    folders.insert((root / PictureFilePath(*picture.entry)).parent_path());
  }
  for (const std::filesystem::path& folder : folders) {
    if (std::string error = PrepareFolder(folder); !error.empty()) return error;
  }
  for (const Picture& picture : set.pictures()) {
    std::string error =
        WritePictureFile(root / PictureFilePath(*picture.entry),
                         Rle8BmpFile(picture.pixels, picture.entry->width, picture.entry->height));
    if (!error.empty()) return error;
  }
  std::string error = WritePictureFile(root / "icons/app.bmp",
                                       Standard4BitBmpFile(PaintAppIcon(), kIconSize, kIconSize));
  if (!error.empty()) return error;
  return WritePictureFile(root / "icons/bgform.bmp",
                          Standard4BitBmpFile(PaintBackgroundIcon(), kIconSize, kIconSize));
}

// The desktop icon at each size, as noctiva2-SIZE.png.
std::string WriteDesktopIcons(const std::filesystem::path& folder) {
  for (int size : kDesktopIconSizes) {
    const std::string name = "noctiva2-" + std::to_string(size) + ".png";
    std::string error = WritePictureFile(folder / name, PaintDesktopIconPng(size));
    if (!error.empty()) return error;
  }
  return {};
}

int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "noctiva2-paint: %s\n", message.c_str());
  return status;
}

int Run(int argc, char** argv) {
  Request request;
  if (std::string error = ParseArguments(argc, argv, request); !error.empty()) {
    return Fail(2, error);
  }
  if (std::string error = PrepareDestination(request); !error.empty()) return Fail(2, error);

  // The icons are drawn on their own, without the picture sheets.
  if (request.mode == Mode::icons) {
    std::string error = WriteDesktopIcons(request.path);
    return error.empty() ? 0 : Fail(1, error);
  }
  PictureSet set;
  PaintLogoSheet(set);
  PaintDorotaboSheet(set);
  PaintKyokotsuSheet(set);
  PaintNameStamps(set);
  if (std::string problem; !set.Check(problem)) return Fail(1, problem);

  std::string error;
  switch (request.mode) {
    case Mode::out:
      error = WritePictures(set, request.path);
      break;
    case Mode::contact:
      error = WriteContactSheet(set, request.path, request.sheet);
      break;
    case Mode::preview:
      error = WritePreviews(set, request.path);
      break;
    case Mode::icons:
      break;
  }
  return error.empty() ? 0 : Fail(1, error);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    return Fail(1, e.what());
  }
}
