/*
 * Turns font files into glyph measurements and coverage through FreeType and cairo. Face opens
 * each file once and keeps its cairo face for the run, and SetFont applies it with fixed options.
 * MeasureText and TextShape both go through SetFont, so a measured extent matches the shape that
 * is filled. RequireFont only forces the open, so a missing file throws before any painting.
 */
#include "tools/paint/lettering.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <stdexcept>

namespace noctiva::paint {
namespace {

// Fonts stay open for the program's run.
cairo_font_face_t* Face(const char* font_file) {
  // Started on the first call; if it throws, the static is not initialised and the next call tries
  // again.
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType did not start");
    return lib;
  }();
  // Keyed by path and never freed, so asking again for a file returns the same face.
  static std::map<std::string, cairo_font_face_t*> faces;
  auto it = faces.find(font_file);
  if (it != faces.end()) return it->second;
  FT_Face face = nullptr;
  if (FT_New_Face(library, font_file, 0, &face) != 0)
    throw std::runtime_error(std::string("cannot open font ") + font_file);
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  faces.emplace(font_file, cf);
  return cf;
}

void SetFont(cairo_t* cr, const char* font_file, float size) {
  cairo_set_font_face(cr, Face(font_file));
  cairo_set_font_size(cr, size);
  // Unhinted outlines: the same shapes at every size and on every machine.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

}  // namespace

void RequireFont(const char* font_file) { Face(font_file); }

TextExtent MeasureText(const char* font_file, const std::string& text, float size) {
  // A 1 x 1 surface is enough: the extents come from the font and its options, not from drawn
  // pixels.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  SetFont(cr, font_file, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // Cairo's y grows downward, so y_bearing is negative above the baseline: y_bearing -10 and
  // height 13 give ascent 10 and descent 3.
  return {static_cast<float>(e.width), static_cast<float>(-e.y_bearing),
          static_cast<float>(e.height + e.y_bearing), static_cast<float>(e.x_bearing),
          static_cast<float>(e.y_bearing)};
}

Canvas TextShape(const Paper& paper, const char* font_file, const std::string& text, float size,
                 float x, float baseline) {
  return Shape(paper, [&](cairo_t* cr) {
    SetFont(cr, font_file, size);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
    cairo_fill(cr);
  });
}

}  // namespace noctiva::paint
