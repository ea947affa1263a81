/*
 * Loads the dialog module from a place relative to the program's own file and forwards every paint
 * to its function table. LoadModule opens the first existing place from DialogModulePlaces, finds
 * the one entry name and asks for this boundary's version; any failure ends the process through
 * CannotShow. DialogPainter takes the table, then the module's fonts, passes the fonts back with
 * each paint's arguments, and returns them to closeFonts when destroyed.
 */
#include "hosts/linux/dialog_painter.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>

#include "dialog/setform_layout.h"
#include "hosts/linux/program_file.h"

namespace noctiva {
namespace {

constexpr const char* kModuleName = "noctiva2-dialog.so";

[[noreturn]] void CannotShow(const std::string& why) {
  std::fprintf(stderr, "noctiva2: the about dialog cannot be shown: %s\n", why.c_str());
  // _exit runs no atexit handlers and flushes no stdio buffers, so everything buffered is flushed
  // by hand before it.
  std::fflush(nullptr);
  _exit(1);
}

// dlerror's text, without the module's path where it starts with it.
std::string LoadError(const std::filesystem::path& path) {
  // Read right after the failing dlopen or dlsym; a path prefix that dlerror already gives is cut,
  // so the path appears once.
  const char* error = dlerror();
  std::string text = error != nullptr ? error : "unknown error";
  const std::string prefix = path.string() + ": ";
  if (text.starts_with(prefix)) text.erase(0, prefix.size());
  return path.string() + ": " + text;
}

const NoctivaDialogFunctions* LoadModule() {
  std::error_code error;
  const std::filesystem::path program = ProgramFile(error);
  if (error) CannotShow("/proc/self/exe: " + error.message());
  // The first place that holds a file; the installed one, to be named in the
  // error, when none does.
  const std::vector<std::filesystem::path> places = DialogModulePlaces(program);
  std::filesystem::path path = places.back();
  for (const std::filesystem::path& place : places) {
    if (access(place.c_str(), F_OK) == 0) {
      path = place;
      break;
    }
  }
  // RTLD_NOW resolves every symbol here, so a missing library fails now rather than during a
  // paint; RTLD_LOCAL keeps the module's symbols out of the program's own lookups.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) CannotShow(LoadError(path));
  const auto entry = reinterpret_cast<NoctivaDialogEntry>(dlsym(module, NOCTIVA_DIALOG_ENTRY));
  if (entry == nullptr) CannotShow(LoadError(path));
  const NoctivaDialogFunctions* functions = entry(kNoctivaDialogVersion);
  if (functions == nullptr) CannotShow(path.string() + ": made for another noctiva2");
  return functions;
}

}  // namespace

std::vector<std::filesystem::path> DialogModulePlaces(const std::filesystem::path& program) {
  const std::filesystem::path folder = program.parent_path();
  return {folder / kModuleName,
          (folder / NOCTIVA_DIALOG_MODULE_FOLDER / kModuleName).lexically_normal()};
}

// functions_ is declared before fonts_, so it is set first and openFonts can be called through it.
DialogPainter::DialogPainter() : functions_(LoadModule()), fonts_(functions_->openFonts()) {}

DialogPainter::~DialogPainter() { functions_->closeFonts(fonts_); }

void DialogPainter::PaintOnImage(const NoctivaDialogImage& image, int top, bool pushed) const {
  functions_->paintOnImage(fonts_, &image, top, pushed ? 1 : 0);
}

void DialogPainter::PaintStripOnImage(const NoctivaDialogImage& image, int height, int closeWidth,
                                      const char* caption) const {
  functions_->paintStripOnImage(fonts_, &image, height, closeWidth, caption);
}

void DialogPainter::PaintOnXcb(xcb_connection_t* connection, std::uint32_t drawable,
                               xcb_visualtype_t* visual, int width, int height, bool pushed) const {
  functions_->paintOnXcb(fonts_, connection, drawable, visual, width, height, pushed ? 1 : 0);
}

bool DialogPainter::OverCommand1(double x, double y) {
  const PixelRect r = ToPixels(kCommand1);
  // Half-open on both axes: a point exactly on the right or bottom edge, x == r.x + r.w, counts as
  // outside.
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

}  // namespace noctiva
