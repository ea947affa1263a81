#include "tools/paint/desktop_icon.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

namespace noctiva::paint {
namespace {

// Every coordinate is on the 32 x 32 grid of app.bmp (kAppIcon in icons.cpp),
// so that each shape lies where its pixels are; the drawing is scaled to size.
struct Point {
  double x, y;
};

// A smooth closed outline through the points (Catmull-Rom, as Bezier curves).
void SmoothOutline(cairo_t* cr, std::initializer_list<Point> list) {
  const std::vector<Point> p(list);
  const std::size_t n = p.size();
  cairo_move_to(cr, p[0].x, p[0].y);
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = p[(i + n - 1) % n];
    const Point& b = p[i];
    const Point& c = p[(i + 1) % n];
    const Point& d = p[(i + 2) % n];
    cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                   c.y - (d.y - b.y) / 6, c.x, c.y);
  }
  cairo_close_path(cr);
}

// A smooth open stroke through the points.
void SmoothStroke(cairo_t* cr, std::initializer_list<Point> list, double width) {
  const std::vector<Point> p(list);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const Point& a = p[i == 0 ? 0 : i - 1];
    const Point& b = p[i];
    const Point& c = p[i + 1];
    const Point& d = p[i + 2 < p.size() ? i + 2 : i + 1];
    cairo_curve_to(cr, b.x + (c.x - a.x) / 6, b.y + (c.y - a.y) / 6, c.x - (d.x - b.x) / 6,
                   c.y - (d.y - b.y) / 6, c.x, c.y);
  }
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void Grey(cairo_t* cr, double level) { cairo_set_source_rgb(cr, level, level, level); }

// The standard colours of the pixel icon.
constexpr double kGrey = 128 / 255.0;
constexpr double kSilver = 192 / 255.0;

// The black tile the head sits on, as in app.bmp, with rounded corners.
void Tile(cairo_t* cr) {
  constexpr double kInset = 0.5, kRadius = 5, kEnd = 32 - kInset;
  cairo_new_sub_path(cr);
  cairo_arc(cr, kEnd - kRadius, kInset + kRadius, kRadius, -M_PI / 2, 0);
  cairo_arc(cr, kEnd - kRadius, kEnd - kRadius, kRadius, 0, M_PI / 2);
  cairo_arc(cr, kInset + kRadius, kEnd - kRadius, kRadius, M_PI / 2, M_PI);
  cairo_arc(cr, kInset + kRadius, kInset + kRadius, kRadius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  Grey(cr, 0);
  cairo_fill(cr);
}

// The mud creature's head: two lumps on the crown, a flat left cheek, the
// chin narrowing to the right, mud dripping off it.
void Head(cairo_t* cr, double line) {
  SmoothOutline(
      cr, {{9.5, 3.6},  {13, 2.1}, {16.6, 2.9}, {18.4, 3.9}, {21, 2.1},    {25, 2.3}, {28.6, 5},
           {29, 9.5},   {28, 14},  {28, 18.5},  {26.6, 22},  {23.5, 24.8}, {18, 26},  {12.5, 25.6},
           {8.5, 23.2}, {6, 20.5}, {4.4, 17},   {4.1, 12},   {4.6, 7.5},   {6.6, 4.9}});
  // Light from above left: the grey of the pixel icon, a shade lighter on the
  // crown and darker towards the chin.
  cairo_pattern_t* shade = cairo_pattern_create_linear(8, 3, 22, 26);
  cairo_pattern_add_color_stop_rgb(shade, 0, 0.56, 0.56, 0.56);
  cairo_pattern_add_color_stop_rgb(shade, 0.5, kGrey, kGrey, kGrey);
  cairo_pattern_add_color_stop_rgb(shade, 1, 0.42, 0.42, 0.42);
  cairo_set_source(cr, shade);
  cairo_fill(cr);
  cairo_pattern_destroy(shade);

  // Mud dripping off the chin.
  Grey(cr, 0.45);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.9);
  for (const auto& [x, bottom] : {std::pair{11.0, 28.9}, {16.0, 26.9}, {20.0, 30.6}}) {
    cairo_move_to(cr, x, 24.5);
    cairo_line_to(cr, x, bottom - 0.9);
    cairo_stroke(cr);
    cairo_arc(cr, x, bottom - 0.9, 1.15, 0, 2 * M_PI);
    cairo_fill(cr);
  }

  // The light catching the crown, the left cheek, the brow and the right cheek.
  Grey(cr, kSilver);
  SmoothStroke(cr, {{5.6, 10}, {6.1, 6.8}, {8.4, 4.3}, {12, 2.9}, {15.6, 2.9}}, line);
  SmoothStroke(cr, {{5.6, 12.4}, {5.6, 14.4}}, line);
  SmoothStroke(cr, {{15.2, 6.6}, {17.2, 6.3}, {19.2, 6.6}}, line);
  SmoothStroke(cr, {{19.6, 3.8}, {21.6, 2.9}, {24.6, 2.9}}, line * 0.9);
  SmoothStroke(cr, {{22.6, 16.4}, {24.2, 15.7}, {26, 15.9}}, line * 1.2);
}

// One wide eye under a heavy lid. Below 32 pixels the pupil and the lid are
// thinner, so that white shows on both sides of the pupil.
void Eye(cairo_t* cr, double line, bool small) {
  Grey(cr, 1);
  cairo_save(cr);
  cairo_translate(cr, 16.2, 11.4);
  cairo_scale(cr, 5.9, 2.7);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_fill(cr);
  Grey(cr, 0);
  cairo_arc(cr, 16.5, 11.5, small ? 1.25 : 1.7, 0, 2 * M_PI);
  cairo_fill(cr);
  SmoothStroke(cr, {{10.4, 10.6}, {12.6, 8.7}, {16.2, 8.3}, {19.8, 8.7}, {21.8, 10.2}},
               small ? line * 0.8 : line * 1.1);
}

// The open maw and its wet lower lip.
void Maw(cairo_t* cr, double line) {
  SmoothOutline(cr, {{12.2, 17.2},
                     {16, 16.9},
                     {19.6, 17.3},
                     {21.9, 19.1},
                     {21.5, 21.1},
                     {19.6, 22.5},
                     {16.5, 22.9},
                     {13.6, 22.1},
                     {11.5, 20.6},
                     {11.1, 18.5}});
  Grey(cr, 0);
  cairo_fill(cr);
  Grey(cr, kSilver);
  SmoothStroke(cr, {{11.6, 21.4}, {13.8, 23.1}, {17.4, 23.9}, {20.6, 23.4}}, line);
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> PaintDesktopIconPng(int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, size / 32.0, size / 32.0);
  // Strokes keep at least about three quarters of a pixel at the small sizes,
  // where the grid's units are under a pixel.
  const double line = std::max(1.5, 24.0 / size);
  Tile(cr);
  Head(cr, line);
  Eye(cr, line, size < 32);
  Maw(cr, line);
  cairo_destroy(cr);
  std::vector<std::uint8_t> png;
  const cairo_status_t status = cairo_surface_write_to_png_stream(surface, Append, &png);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(std::string("cannot encode the icon: ") +
                             cairo_status_to_string(status));
  }
  return png;
}

}  // namespace noctiva::paint
