// What the page's script calls: the module is a reactor, each copy of the page
// has an instance of its own, and it holds one show.
#include <memory>

#include "hosts/web/web_show.h"

namespace {

std::unique_ptr<noctiva::WebShow> show;

}  // namespace

#define NOCTIVA_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// Loads the show on a screen of width x height device pixels.
NOCTIVA_EXPORT(noctiva_init) void noctiva_init(int width, int height) {
  show = std::make_unique<noctiva::WebShow>(width, height);
}
NOCTIVA_EXPORT(noctiva_tick) void noctiva_tick() { show->Tick(); }
NOCTIVA_EXPORT(noctiva_resize) void noctiva_resize(int width, int height) {
  show->Resize(width, height);
}

// The stage's 640 x 480 RGBA bytes, whether they changed since last asked,
// whether the stage has been presented yet, and where its corner is.
NOCTIVA_EXPORT(noctiva_stage) const unsigned char* noctiva_stage() { return show->StageBytes(); }
NOCTIVA_EXPORT(noctiva_changed) int noctiva_changed() { return show->TakeChanged() ? 1 : 0; }
NOCTIVA_EXPORT(noctiva_shown) int noctiva_shown() { return show->Shown() ? 1 : 0; }
NOCTIVA_EXPORT(noctiva_stage_x) int noctiva_stage_x() { return show->StageX(); }
NOCTIVA_EXPORT(noctiva_stage_y) int noctiva_stage_y() { return show->StageY(); }

// The saver's rule for ending on input, counted afresh from noctiva_watch; each
// returns 1 when the saver would end.
NOCTIVA_EXPORT(noctiva_watch) void noctiva_watch() { show->StartWatch(); }
NOCTIVA_EXPORT(noctiva_key) int noctiva_key() { return show->Key() ? 1 : 0; }
NOCTIVA_EXPORT(noctiva_button) int noctiva_button() { return show->Button() ? 1 : 0; }
NOCTIVA_EXPORT(noctiva_move) int noctiva_move(double x, double y) {
  return show->Move(x, y) ? 1 : 0;
}
