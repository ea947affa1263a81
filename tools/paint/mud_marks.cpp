#include "tools/paint/mud_marks.h"

#include <algorithm>
#include <cmath>

#include "tools/paint/noise.h"

namespace noctiva::paint {

void Drip(Paper& paper, const Placement& at, float x, float y, float length, float width,
          std::uint32_t seed) {
  BrushStyle s{.width = width,
               .ink = 0.9f,
               .dryness = 0.1f,
               .bristles = 6,
               .taper_in = 0.05f,
               .taper_out = 0.45f,
               .seed = seed};
  Stroke(paper, at({{x, y, 1.0f}, {x + 0.3f, y + length * 0.6f, 0.7f}, {x, y + length, 0.5f}}), s);
  Spot(paper, at, x, y + length * 0.92f, width * 0.3f, width * 0.38f, 0.92f, true);
}

namespace {

// Adds a bulge between every two outline points, pushed out from the middle
// of the shape by a random share of the edge's length: a lumpy silhouette.
std::vector<BrushPoint> Lumpy(const std::vector<BrushPoint>& outline, float amount, Random& r) {
  float cx = 0.0f, cy = 0.0f;
  for (const BrushPoint& p : outline) cx += p.x, cy += p.y;
  cx /= outline.size(), cy /= outline.size();
  std::vector<BrushPoint> out;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const BrushPoint& a = outline[i];
    const BrushPoint& b = outline[(i + 1) % outline.size()];
    out.push_back(a);
    float mx = (a.x + b.x) * 0.5f, my = (a.y + b.y) * 0.5f;
    float dx = mx - cx, dy = my - cy, dl = std::max(std::hypot(dx, dy), 1e-3f);
    float push = std::hypot(b.x - a.x, b.y - a.y) * amount * r.Range(-0.3f, 1.0f);
    out.push_back({mx + dx / dl * push, my + dy / dl * push, 1.0f});
  }
  return out;
}

}  // namespace

void MudMass(Paper& paper, const Placement& at, const std::vector<BrushPoint>& plain,
             float darkness, std::uint32_t seed) {
  Random r(seed);
  std::vector<BrushPoint> outline = Lumpy(plain, 0.18f, r);
  Canvas body = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(cr, at, outline);
    cairo_fill(cr);
  });
  Wash(paper, body,
       {.ink = darkness,
        .bleed = 1.2f,
        .rag = 0.35f,
        .rim = 1.0f,
        .mottle = 0.12f,
        .mottle_scale = 12.0f,
        .seed = seed});
  float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f, cx = 0.0f, cy = 0.0f;
  for (const BrushPoint& p : outline) {
    min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
    cx += p.x, cy += p.y;
  }
  cx /= outline.size(), cy /= outline.size();
  float size = std::max(4.0f, (max_x - min_x + max_y - min_y) * 0.09f);
  // Layers of mud: dry strokes following the upper contour, each further in.
  std::vector<BrushPoint> top;
  for (const BrushPoint& p : outline)
    if (p.y < cy + (max_y - cy) * 0.2f) top.push_back(p);
  std::sort(top.begin(), top.end(),
            [](const BrushPoint& a, const BrushPoint& b) { return a.x < b.x; });
  for (int layer = 1; layer <= 3 && top.size() >= 3; ++layer) {
    float f = 0.16f * layer + r.Range(-0.04f, 0.04f);
    std::size_t from = static_cast<std::size_t>(r.Next() * top.size() * 0.3f);
    std::size_t to = top.size() - static_cast<std::size_t>(r.Next() * top.size() * 0.3f);
    std::vector<BrushPoint> contour;
    for (std::size_t k = from; k < to; ++k)
      contour.push_back({top[k].x + (cx - top[k].x) * f, top[k].y + (cy - top[k].y) * f * 1.4f,
                         0.6f + 0.4f * r.Next()});
    if (contour.size() < 2) continue;
    BrushStyle s{.width = size * r.Range(0.4f, 0.6f),
                 .ink = 0.92f,
                 .dryness = 0.7f,
                 .bristles = 12,
                 .taper_in = 0.15f,
                 .taper_out = 0.4f,
                 .seed = seed * 7u + layer};
    Stroke(paper, at(contour), s);
  }
  // Wet glints: short lifted curves just under the upper contour.
  for (int i = 0; i < 3; ++i) {
    if (top.size() < 2) break;
    const BrushPoint& q = top[static_cast<std::size_t>(r.Next() * (top.size() - 1))];
    float x = q.x + (cx - q.x) * 0.25f, y = q.y + (cy - q.y) * 0.3f;
    float l = size * r.Range(0.6f, 1.0f);
    Lift(paper, at({{x - l, y + l * 0.3f, 0.5f}, {x, y, 1.0f}, {x + l, y + l * 0.3f, 0.4f}}),
         at.Length(size * 0.18f), 0.45f, seed + i);
  }
  BrokenOutline(paper, at, outline, std::max(2.2f, size * 0.5f), 0.95f, 0.45f, seed + 99);
  // Drips from the lower half of the outline.
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const BrushPoint& p = outline[i];
    if (p.y < min_y + (max_y - min_y) * 0.45f || r.Next() < 0.6f) continue;
    Drip(paper, at, p.x, p.y - 1.0f, size * r.Range(0.8f, 1.8f), size * 0.35f,
         seed * 3u + static_cast<std::uint32_t>(i));
  }
}

void MudArm(Paper& paper, const Placement& at, const std::vector<BrushPoint>& path, float width,
            std::uint32_t seed) {
  // The body of the arm: a tube of wet mud that bleeds a little.
  std::vector<BrushPoint> world = at(path);
  Canvas tube = Shape(paper, [&](cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i + 1 < world.size(); ++i) {
      cairo_set_line_width(cr,
                           at.Length(width) * (world[i].pressure + world[i + 1].pressure) * 0.5);
      cairo_move_to(cr, world[i].x, world[i].y);
      cairo_line_to(cr, world[i + 1].x, world[i + 1].y);
      cairo_stroke(cr);
    }
  });
  Wash(paper, tube,
       {.ink = 0.7f,
        .bleed = 1.0f,
        .rag = 0.3f,
        .rim = 1.2f,
        .mottle = 0.1f,
        .mottle_scale = 10.0f,
        .seed = seed});
  // Dry-brush texture along it, the lower edge dark, the upper caught by light.
  BrushStyle grain{.width = width * 0.8f,
                   .ink = 0.85f,
                   .dryness = 0.7f,
                   .bristles = 16,
                   .taper_in = 0.05f,
                   .taper_out = 0.2f,
                   .seed = seed + 3};
  Stroke(paper, world, grain);
  std::vector<BrushPoint> lower, upper;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const BrushPoint& a = path[i == 0 ? 0 : i - 1];
    const BrushPoint& b = path[std::min(i + 1, path.size() - 1)];
    float tx = b.x - a.x, ty = b.y - a.y, tl = std::max(std::hypot(tx, ty), 1e-3f);
    float nx = -ty / tl, ny = tx / tl;
    if (ny < 0) nx = -nx, ny = -ny;  // pointing down
    float h = width * 0.5f * path[i].pressure;
    lower.push_back({path[i].x + nx * h * 0.8f, path[i].y + ny * h * 0.8f, 1.0f});
    upper.push_back({path[i].x - nx * h * 0.35f, path[i].y - ny * h * 0.35f, 0.8f});
  }
  BrushStyle edge{.width = width * 0.3f,
                  .ink = 0.98f,
                  .dryness = 0.4f,
                  .bristles = 10,
                  .taper_in = 0.1f,
                  .taper_out = 0.3f,
                  .seed = seed + 1};
  Stroke(paper, at(lower), edge);
  Lift(paper, at(upper), at.Length(width * 0.1f), 0.25f, seed + 2);
  Random r(seed);
  for (std::size_t i = 1; i + 1 < path.size(); ++i) {
    if (r.Next() < 0.4f) continue;
    Drip(paper, at, lower[i].x, lower[i].y - 1.0f, width * r.Range(0.5f, 1.0f), width * 0.25f,
         seed * 5u + static_cast<std::uint32_t>(i));
  }
}

void ClawHand(Paper& paper, const Placement& at, float wrist_x, float wrist_y, float angle,
              float size, float spread, float curl, std::uint32_t seed) {
  float dx = std::cos(angle), dy = std::sin(angle);
  float px = wrist_x + dx * size * 0.22f, py = wrist_y + dy * size * 0.22f;
  BrushStyle palm{.width = size * 0.36f,
                  .ink = 0.8f,
                  .dryness = 0.3f,
                  .bristles = 14,
                  .taper_in = 0.1f,
                  .taper_out = 0.3f,
                  .seed = seed};
  Stroke(paper,
         at({{wrist_x, wrist_y, 0.9f},
             {px, py, 1.0f},
             {px + dx * size * 0.15f, py + dy * size * 0.15f, 0.8f}}),
         palm);
  for (int f = -1; f <= 1; ++f) {
    float a = angle + f * spread;
    float fx = std::cos(a), fy = std::sin(a);
    float bx = px + fx * size * 0.2f, by = py + fy * size * 0.2f;
    float len = size * (f == 0 ? 0.78f : 0.66f);
    // The finger bends by `curl` towards the palm's lower side.
    float ca = a + curl * 0.6f;
    float mx = bx + fx * len * 0.55f, my = by + fy * len * 0.55f;
    float tx = mx + std::cos(ca) * len * 0.45f, ty = my + std::sin(ca) * len * 0.45f;
    BrushStyle finger{.width = size * 0.17f,
                      .ink = 0.9f,
                      .dryness = 0.35f,
                      .bristles = 8,
                      .taper_in = 0.02f,
                      .taper_out = 0.55f,
                      .seed = seed * 11u + (f + 1)};
    Stroke(paper, at({{bx, by, 1.0f}, {mx, my, 0.85f}, {tx, ty, 0.6f}}), finger);
    // The claw: a thin dark hook past the fingertip.
    float ka = ca + curl * 0.9f + 0.5f;
    float kx = tx + std::cos(ca) * size * 0.1f, ky = ty + std::sin(ca) * size * 0.1f;
    float ex = kx + std::cos(ka) * size * 0.17f, ey = ky + std::sin(ka) * size * 0.17f;
    BrushStyle claw{.width = size * 0.07f,
                    .ink = 1.0f,
                    .dryness = 0.0f,
                    .bristles = 4,
                    .taper_in = 0.05f,
                    .taper_out = 0.7f,
                    .seed = seed * 13u + (f + 1)};
    Stroke(paper, at({{tx, ty, 1.0f}, {kx, ky, 0.8f}, {ex, ey, 0.3f}}), claw);
  }
}

}  // namespace noctiva::paint

namespace noctiva::paint {

void MudPatch(Paper& paper, const std::vector<BrushPoint>& outline, std::uint32_t seed) {
  Placement at;
  Canvas body = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(cr, at, outline);
    cairo_fill(cr);
  });
  Wash(paper, body,
       {.ink = 0.6f,
        .bleed = 1.5f,
        .rag = 0.7f,
        .rim = 1.4f,
        .mottle = 0.2f,
        .mottle_scale = 10.0f,
        .seed = seed});
  float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
  for (const BrushPoint& p : outline) {
    min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
  }
  Random r(seed);
  // Flat dry strokes across the mud, and its upper edge in broken dark ink.
  for (int i = 0; i < 4; ++i) {
    float y = min_y + (max_y - min_y) * (0.35f + 0.15f * i);
    float x0 = min_x + (max_x - min_x) * r.Range(0.05f, 0.3f);
    float x1 = max_x - (max_x - min_x) * r.Range(0.05f, 0.3f);
    BrushStyle s{.width = r.Range(3.0f, 5.0f),
                 .ink = 0.9f,
                 .dryness = 0.75f,
                 .bristles = 10,
                 .taper_in = 0.2f,
                 .taper_out = 0.4f,
                 .seed = seed * 5u + i};
    Stroke(paper,
           {{x0, y, 0.6f}, {(x0 + x1) * 0.5f, y - r.Range(0.5f, 2.0f), 1.0f}, {x1, y + 0.5f, 0.5f}},
           s);
  }
  std::vector<BrushPoint> top;
  for (const BrushPoint& p : outline)
    if (p.y < max_y - 4.0f) top.push_back(p);
  BrushStyle rim{.width = 3.0f,
                 .ink = 0.97f,
                 .dryness = 0.5f,
                 .bristles = 10,
                 .taper_in = 0.1f,
                 .taper_out = 0.2f,
                 .seed = seed + 50};
  Stroke(paper, top, rim);
  // Splashes thrown up from the mud.
  for (int i = 0; i < 5; ++i) {
    float x = r.Range(min_x + 8, max_x - 8), y = min_y + r.Range(-1.0f, 3.0f);
    Spot(paper, at, x, y, r.Range(1.2f, 2.2f), r.Range(1.2f, 2.0f), 0.92f, true);
  }
}

}  // namespace noctiva::paint
