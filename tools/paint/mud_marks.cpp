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

void MudMass(Paper& paper, const Placement& at, const std::vector<BrushPoint>& outline,
             float darkness, std::uint32_t seed) {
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
  // Lumps: darker dabs laid inside the mass, mostly along its upper side.
  float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
  for (const BrushPoint& p : outline) {
    min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
    min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
  }
  Random r(seed);
  float size = std::max(4.0f, (max_x - min_x + max_y - min_y) * 0.09f);
  int lumps = 5 + static_cast<int>((max_x - min_x) * (max_y - min_y) / 300.0f);
  lumps = std::min(lumps, 22);
  for (int i = 0; i < lumps; ++i) {
    float x = r.Range(min_x, max_x), y = min_y + (max_y - min_y) * std::pow(r.Next(), 1.5f);
    BrushPoint w = at({x, y, 1.0f});
    int cx = static_cast<int>(paper.CanvasX(w.x)), cy = static_cast<int>(paper.CanvasY(w.y));
    if (!paper.ink.Inside(cx, cy) || body.At(cx, cy) < 0.9f) continue;
    BrushStyle s{.width = size * r.Range(0.35f, 0.6f),
                 .ink = 0.9f,
                 .dryness = 0.65f,
                 .bristles = 9,
                 .seed = seed * 7u + i};
    float a = r.Range(-0.6f, 0.6f) + (r.Next() < 0.5f ? 0.0f : 3.14159f);
    BrushPoint q0 =
        at({x - std::cos(a) * size * 0.9f, y - std::sin(a) * size * 0.3f + size * 0.3f, 0.6f});
    BrushPoint q1 = at({x, y - size * 0.2f, 1.0f});
    BrushPoint q2 =
        at({x + std::cos(a) * size * 0.9f, y + std::sin(a) * size * 0.3f + size * 0.3f, 0.5f});
    Stroke(paper, {q0, q1, q2}, s);
  }
  // Wet sheen: a few lifted curves near the top of the mass.
  for (int i = 0; i < 2 + lumps / 6; ++i) {
    float x = r.Range(min_x + (max_x - min_x) * 0.2f, max_x - (max_x - min_x) * 0.2f);
    float y = min_y + (max_y - min_y) * r.Range(0.15f, 0.4f);
    float l = (max_x - min_x) * r.Range(0.12f, 0.22f);
    Lift(paper,
         at({{x - l, y + l * 0.25f, 0.5f}, {x, y, 1.0f}, {x + l * 0.8f, y + l * 0.2f, 0.4f}}),
         at.Length(size * 0.3f), 0.4f, seed + i);
  }
  BrokenOutline(paper, at, outline, std::max(2.2f, size * 0.5f), 0.95f, 0.45f, seed + 99);
  // Drips from the lower half of the outline.
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const BrushPoint& p = outline[i];
    if (p.y < min_y + (max_y - min_y) * 0.45f || r.Next() < 0.55f) continue;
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
