#include "tools/paint/mud_marks.h"

#include <algorithm>
#include <cmath>

#include "tools/paint/noise.h"

namespace noctiva::paint {

void Drip(Paper& paper, const Placement& at, float x, float y, float length, float width,
          std::uint32_t seed) {
  Random r(seed);
  // A runnel of thinner mud: grey in the middle where it has run thin, a
  // heavier bead gathering at its foot, sometimes a drop fallen free below.
  float sway = r.Range(-0.6f, 0.6f);
  BrushStyle s{.width = width,
               .ink = 0.78f,
               .dryness = 0.25f,
               .bristles = 6,
               .taper_in = 0.05f,
               .taper_out = 0.25f,
               .seed = seed};
  Stroke(paper,
         at({{x, y, 1.0f},
             {x + sway, y + length * 0.45f, 0.55f},
             {x + sway * 0.5f, y + length, 0.75f}}),
         s);
  Spot(paper, at, x + sway * 0.5f, y + length, width * 0.42f, width * 0.52f, 0.95f, true);
  if (r.Next() < 0.45f) {
    float gap = width * r.Range(0.9f, 1.6f);
    Spot(paper, at, x + sway * 0.5f, y + length + gap + width * 0.3f, width * 0.3f, width * 0.36f,
         0.9f, true);
  }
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

struct Bounds {
  float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f, cx = 0.0f, cy = 0.0f;
  explicit Bounds(const std::vector<BrushPoint>& pts) {
    for (const BrushPoint& p : pts) {
      min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
      min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
      cx += p.x, cy += p.y;
    }
    cx /= pts.size(), cy /= pts.size();
  }
};

// The point `f` of the way from p towards the centre.
BrushPoint Towards(const BrushPoint& p, float cx, float cy, float f, float pressure) {
  return {p.x + (cx - p.x) * f, p.y + (cy - p.y) * f, pressure};
}

// The skin of wet field mud over a mass: darker pools where the mud lies
// wettest, sagging as it settles; a dry brush dragged across the crests that
// catches the light in broken streaks; the field's grit showing through the
// wet; and runnels sliding down from the rim over the body.
void MudSkin(Paper& paper, const Placement& at, const Canvas& body, const Bounds& b, float size,
             float strength, std::uint32_t seed) {
  Random r(seed);
  float w = b.max_x - b.min_x, h = b.max_y - b.min_y;
  auto inside = [&](float x, float y) {
    BrushPoint p = at(BrushPoint{x, y});
    int cx = static_cast<int>(paper.CanvasX(p.x)), cy = static_cast<int>(paper.CanvasY(p.y));
    return body.Inside(cx, cy) && body.At(cx, cy) > 0.6f;
  };
  // A point inside the mass between the given shares of its height.
  auto pick = [&](float top, float bottom, BrushPoint& out) {
    for (int tries = 0; tries < 16; ++tries) {
      out = {b.min_x + w * r.Range(0.08f, 0.92f), b.min_y + h * r.Range(top, bottom), 1.0f};
      if (inside(out.x, out.y)) return true;
    }
    return false;
  };
  int pools = static_cast<int>(strength * (3.0f + r.Next() * 3.0f));
  for (int i = 0; i < pools; ++i) {
    BrushPoint c;
    if (!pick(0.25f, 0.9f, c)) continue;
    float rx = w * r.Range(0.09f, 0.18f), ry = h * r.Range(0.08f, 0.16f);
    std::vector<BrushPoint> outline;
    for (int k = 0; k < 9; ++k) {
      float a = 6.2831853f * k / 9.0f;
      float sag = std::sin(a) > 0.0f ? 1.0f + 0.6f * std::sin(a) : 1.0f;
      float lump = r.Range(0.75f, 1.15f);
      outline.push_back({c.x + std::cos(a) * rx * lump, c.y + std::sin(a) * ry * lump * sag, 1.0f});
    }
    Canvas pool = Shape(paper, [&](cairo_t* cr) {
      OutlinePath(cr, at, outline);
      cairo_fill(cr);
    });
    for (std::size_t k = 0; k < pool.v.size(); ++k) pool.v[k] *= body.v[k];
    Wash(paper, pool,
         {.ink = r.Range(0.35f, 0.6f) * strength,
          .bleed = 1.2f,
          .rag = 0.7f,
          .rag_scale = 2.5f,
          .rim = 1.4f,
          .mottle = 0.5f,
          .mottle_scale = 3.0f,
          .covers = false,
          .seed = seed * 17u + static_cast<std::uint32_t>(i)});
  }
  // Grit: small clumps where the wet film is thin over the field's sand.
  std::uint32_t grit = seed * 29u + 3u;
  for (int y = 0; y < body.height; ++y) {
    for (int x = 0; x < body.width; ++x) {
      float c = body.At(x, y);
      if (c < 0.6f) continue;
      float g = ValueNoise(paper.WorldX(x) / 2.2f, paper.WorldY(y) / 2.2f, grit);
      if (g > 0.72f)
        paper.ink.At(x, y) *= 1.0f - 0.25f * strength * std::min(1.0f, (g - 0.72f) * 8.0f);
    }
  }
  // Dry-brush light across the upper crests, in short dragged strokes.
  int streaks = static_cast<int>(strength * (4.0f + r.Next() * 4.0f));
  for (int i = 0; i < streaks; ++i) {
    BrushPoint s;
    if (!pick(0.05f, 0.6f, s)) continue;
    float a = r.Range(-0.45f, 0.45f), len = w * r.Range(0.12f, 0.3f), bow = r.Range(-0.12f, 0.12f);
    float dx = std::cos(a) * len, dy = std::sin(a) * len;
    BrushStyle lift{.width = size * r.Range(0.35f, 0.7f),
                    .ink = r.Range(0.3f, 0.5f),
                    .dryness = 0.9f,
                    .bristles = 12,
                    .taper_in = 0.25f,
                    .taper_out = 0.5f,
                    .lifts = true,
                    .seed = seed * 31u + static_cast<std::uint32_t>(i)};
    Stroke(paper,
           at({{s.x, s.y, 0.6f},
               {s.x + dx * 0.5f - dy * bow, s.y + dy * 0.5f + dx * bow, 1.0f},
               {s.x + dx, s.y + dy, 0.5f}}),
           lift);
  }
  // Runnels of the wettest mud sliding down the body from below the rim.
  int runnels = strength < 1.0f ? 0 : 2 + static_cast<int>(r.Next() * 3.0f);
  for (int i = 0; i < runnels; ++i) {
    BrushPoint s;
    if (!pick(0.08f, 0.35f, s)) continue;
    Drip(paper, at, s.x, s.y, h * r.Range(0.15f, 0.3f), size * r.Range(0.12f, 0.2f),
         seed * 37u + static_cast<std::uint32_t>(i));
  }
}

}  // namespace

void MudMass(Paper& paper, const Placement& at, const std::vector<BrushPoint>& plain,
             float darkness, std::uint32_t seed, float drips, float skin) {
  Random r(seed);
  std::vector<BrushPoint> outline = Lumpy(plain, 0.22f, r);
  const Bounds b(outline);
  float size = std::max(4.0f, (b.max_x - b.min_x + b.max_y - b.min_y) * 0.09f);
  Canvas body = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(cr, at, outline);
    cairo_fill(cr);
  });
  // First the thin mud that ran out into the paper: a paler fringe with a
  // ragged, bled edge; then the body, dark and wet, settling in clumps.
  Wash(paper, body,
       {.ink = darkness * 0.55f,
        .bleed = 2.6f,
        .rag = 0.75f,
        .rag_scale = 3.5f,
        .rim = 1.6f,
        .mottle = 0.2f,
        .mottle_scale = 6.0f,
        .seed = seed + 301});
  Wash(paper, body,
       {.ink = darkness * 0.8f,
        .bleed = 0.8f,
        .rag = 0.45f,
        .rag_scale = 4.0f,
        .rim = 0.8f,
        .mottle = 0.3f,
        .mottle_scale = 7.0f,
        .seed = seed});
  MudSkin(paper, at, body, b, size, skin, seed * 13u + 5u);
  std::size_t n = outline.size();
  // The lumps: for every lump on the upper side a dark stroke under its
  // crown and a dry highlight lifted out along the crown itself.
  for (std::size_t i = 0; i < n; ++i) {
    const BrushPoint& p = outline[i];
    if (p.y > b.cy + (b.max_y - b.cy) * 0.1f || r.Next() < 0.35f) continue;
    const BrushPoint& q = outline[(i + 1) % n];
    const BrushPoint& o = outline[(i + n - 1) % n];
    float f = r.Range(0.18f, 0.3f);
    std::vector<BrushPoint> crown = {Towards(o, b.cx, b.cy, f, 0.5f),
                                     Towards(p, b.cx, b.cy, f * 0.9f, 1.0f),
                                     Towards(q, b.cx, b.cy, f, 0.4f)};
    BrushStyle lift{.width = size * r.Range(0.45f, 0.7f),
                    .ink = r.Range(0.3f, 0.45f),
                    .dryness = 0.8f,
                    .bristles = 10,
                    .taper_in = 0.2f,
                    .taper_out = 0.5f,
                    .lifts = true,
                    .seed = seed * 5u + static_cast<std::uint32_t>(i)};
    Stroke(paper, at(crown), lift);
    std::vector<BrushPoint> under;
    for (const BrushPoint& c : crown)
      under.push_back(Towards(c, b.cx, b.cy, 0.22f, c.pressure * r.Range(0.7f, 1.1f)));
    BrushStyle dark{.width = size * r.Range(0.35f, 0.55f),
                    .ink = 0.95f,
                    .dryness = 0.45f,
                    .bristles = 9,
                    .taper_in = 0.1f,
                    .taper_out = 0.45f,
                    .seed = seed * 9u + static_cast<std::uint32_t>(i)};
    Stroke(paper, at(under), dark);
  }
  // The contour: a few long bold strokes, each landing heavy and lifting off
  // dry, with gaps where the brush left the paper.
  std::size_t start = static_cast<std::size_t>(r.Next() * n);
  std::size_t done = 0;
  int k = 0;
  while (done < n) {
    std::size_t len = 3 + static_cast<std::size_t>(r.Next() * 4.0f);
    std::vector<BrushPoint> run;
    for (std::size_t j = 0; j <= len; ++j) {
      BrushPoint p = outline[(start + done + j) % n];
      float t = static_cast<float>(j) / len;
      p.pressure = (1.15f - 0.6f * t) * r.Range(0.75f, 1.15f);
      run.push_back(p);
    }
    bool lower = run[run.size() / 2].y > b.cy + (b.max_y - b.cy) * 0.4f;
    if (!lower || r.Next() < 0.35f) {
      BrushStyle s{.width = size * r.Range(0.55f, 0.85f),
                   .ink = 1.0f,
                   .dryness = 0.55f,
                   .bristles = 16,
                   .taper_in = 0.08f,
                   .taper_out = 0.45f,
                   .seed = seed * 41u + static_cast<std::uint32_t>(k)};
      Stroke(paper, at(run), s);
    }
    done += len + (r.Next() < 0.5f ? 1 : 0);
    ++k;
  }
  // Runnels of mud from the lower edge.
  for (std::size_t i = 0; i < n; ++i) {
    const BrushPoint& p = outline[i];
    if (p.y < b.min_y + (b.max_y - b.min_y) * 0.5f || r.Next() > 0.5f * drips) continue;
    Drip(paper, at, p.x, p.y - 1.5f, size * r.Range(0.9f, 2.2f), size * r.Range(0.3f, 0.45f),
         seed * 3u + static_cast<std::uint32_t>(i));
  }
}

void MudArm(Paper& paper, const Placement& at, const std::vector<BrushPoint>& path, float width,
            std::uint32_t seed) {
  Random r(seed);
  // The path with a swelling between every two points: the lumps of a limb
  // built of mud, thick at the shoulder and thinning to the wrist.
  std::vector<BrushPoint> limb;
  for (std::size_t i = 0; i < path.size(); ++i) {
    float t = static_cast<float>(i) / (path.size() - 1);
    BrushPoint p = path[i];
    p.pressure *= 1.15f - 0.45f * t;
    limb.push_back(p);
    if (i + 1 < path.size()) {
      const BrushPoint& q = path[i + 1];
      float tm = (i + 0.5f) / (path.size() - 1);
      limb.push_back(
          {(p.x + q.x) * 0.5f + r.Range(-1.0f, 1.0f), (p.y + q.y) * 0.5f + r.Range(-1.0f, 1.0f),
           (p.pressure + q.pressure) * 0.5f * (1.15f - 0.45f * tm) * r.Range(1.0f, 1.3f)});
    }
  }
  std::vector<BrushPoint> world = at(limb);
  // The bled underlayer: wet mud that soaked out around the strokes.
  Canvas tube = Shape(paper, [&](cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (std::size_t i = 0; i + 1 < world.size(); ++i) {
      cairo_set_line_width(cr,
                           at.Length(width) * (world[i].pressure + world[i + 1].pressure) * 0.45);
      cairo_move_to(cr, world[i].x, world[i].y);
      cairo_line_to(cr, world[i + 1].x, world[i + 1].y);
      cairo_stroke(cr);
    }
  });
  Wash(paper, tube,
       {.ink = 0.45f,
        .bleed = 2.0f,
        .rag = 0.7f,
        .rag_scale = 3.0f,
        .rim = 1.5f,
        .mottle = 0.2f,
        .mottle_scale = 5.0f,
        .seed = seed});
  // The limb in two bold strokes: a loaded one from the shoulder, a second
  // darker and drier one over the underside from the elbow on.
  BrushStyle main{.width = width,
                  .ink = 0.82f,
                  .dryness = 0.35f,
                  .bristles = 22,
                  .taper_in = 0.04f,
                  .taper_out = 0.04f,
                  .seed = seed + 3};
  Stroke(paper, world, main);
  std::vector<BrushPoint> lower, upper;
  for (std::size_t i = 0; i < limb.size(); ++i) {
    const BrushPoint& a = limb[i == 0 ? 0 : i - 1];
    const BrushPoint& c = limb[std::min(i + 1, limb.size() - 1)];
    float tx = c.x - a.x, ty = c.y - a.y, tl = std::max(std::hypot(tx, ty), 1e-3f);
    float nx = -ty / tl, ny = tx / tl;
    if (ny < 0) nx = -nx, ny = -ny;  // pointing down
    float h = width * 0.5f * limb[i].pressure;
    lower.push_back({limb[i].x + nx * h * 0.45f, limb[i].y + ny * h * 0.45f,
                     limb[i].pressure * r.Range(0.6f, 1.0f)});
    upper.push_back({limb[i].x - nx * h * 0.4f, limb[i].y - ny * h * 0.4f, 0.8f});
  }
  std::vector<BrushPoint> under(lower.begin() + 1, lower.end());
  BrushStyle edge{.width = width * 0.55f,
                  .ink = 1.0f,
                  .dryness = 0.55f,
                  .bristles = 14,
                  .taper_in = 0.1f,
                  .taper_out = 0.3f,
                  .seed = seed + 1};
  Stroke(paper, at(under), edge);
  // Light along the top, lifted out with a dry brush in broken pieces.
  std::size_t half = upper.size() / 2;
  BrushStyle lift{.width = width * 0.35f,
                  .ink = 0.45f,
                  .dryness = 0.75f,
                  .bristles = 9,
                  .taper_in = 0.2f,
                  .taper_out = 0.4f,
                  .lifts = true,
                  .seed = seed + 2};
  Stroke(paper, at(std::vector<BrushPoint>(upper.begin(), upper.begin() + half + 1)), lift);
  lift.seed = seed + 5;
  lift.ink = 0.3f;
  Stroke(paper, at(std::vector<BrushPoint>(upper.begin() + half, upper.end() - 1)), lift);
  for (std::size_t i = 1; i + 1 < lower.size(); ++i) {
    if (r.Next() < 0.55f) continue;
    Drip(paper, at, lower[i].x, lower[i].y + width * 0.15f, width * r.Range(0.5f, 1.1f),
         width * 0.22f, seed * 5u + static_cast<std::uint32_t>(i));
  }
}

void ClawHand(Paper& paper, const Placement& at, float wrist_x, float wrist_y, float angle,
              float size, float spread, float curl, std::uint32_t seed) {
  float dx = std::cos(angle), dy = std::sin(angle);
  float px = wrist_x + dx * size * 0.2f, py = wrist_y + dy * size * 0.2f;
  // The back of the hand: one press of the brush drawn out from the wrist.
  BrushStyle palm{.width = size * 0.3f,
                  .ink = 0.95f,
                  .dryness = 0.35f,
                  .bristles = 14,
                  .taper_in = 0.0f,
                  .taper_out = 0.1f,
                  .seed = seed};
  Stroke(paper,
         at({{wrist_x - dx * size * 0.18f, wrist_y - dy * size * 0.18f, 0.65f},
             {px, py, 1.05f},
             {px + dx * size * 0.2f, py + dy * size * 0.2f, 1.0f}}),
         palm);
  Random r(seed);
  for (int f = -1; f <= 1; ++f) {
    float a = angle + f * spread * r.Range(0.85f, 1.15f);
    float fx = std::cos(a), fy = std::sin(a);
    float bx = px + fx * size * 0.08f, by = py + fy * size * 0.08f;
    float len = size * (f == 0 ? 0.66f : 0.56f) * r.Range(0.92f, 1.05f);
    // Two joints: the finger bends by `curl` at each, towards the palm's side.
    float a1 = a + curl * 0.45f, a2 = a + curl * 1.0f;
    float kx = bx + fx * len * 0.5f, ky = by + fy * len * 0.5f;
    float tx = kx + std::cos(a1) * len * 0.5f, ty = ky + std::sin(a1) * len * 0.5f;
    BrushStyle finger{.width = size * 0.17f,
                      .ink = 1.0f,
                      .dryness = 0.1f,
                      .bristles = 10,
                      .taper_in = 0.02f,
                      .taper_out = 0.15f,
                      .seed = seed * 11u + static_cast<std::uint32_t>(f + 1)};
    Stroke(paper, at({{bx, by, 1.0f}, {kx, ky, 1.1f}, {tx, ty, 0.8f}}), finger);
    // Wet light along the knuckles, so the fingers still read over the black
    // margin; the claws stay black.
    BrushStyle shine{.width = size * 0.07f,
                     .ink = 0.45f,
                     .dryness = 0.6f,
                     .bristles = 5,
                     .taper_in = 0.2f,
                     .taper_out = 0.4f,
                     .lifts = true,
                     .seed = seed * 17u + static_cast<std::uint32_t>(f + 1)};
    Stroke(paper, at({{bx, by, 0.8f}, {kx, ky, 1.0f}, {(kx + tx) * 0.5f, (ky + ty) * 0.5f, 0.6f}}),
           shine);
    // The claw: a black hook flicked off the fingertip, curling round.
    float hx = tx + std::cos(a2) * size * 0.17f, hy = ty + std::sin(a2) * size * 0.17f;
    float a3 = a2 + (curl >= 0.0f ? 1.0f : -1.0f) * 1.0f;
    float ex = hx + std::cos(a3) * size * 0.13f, ey = hy + std::sin(a3) * size * 0.13f;
    BrushStyle claw{.width = size * 0.14f,
                    .ink = 1.0f,
                    .dryness = 0.0f,
                    .bristles = 6,
                    .taper_in = 0.0f,
                    .taper_out = 0.75f,
                    .seed = seed * 13u + static_cast<std::uint32_t>(f + 1)};
    Stroke(paper,
           at({{tx - fx * size * 0.05f, ty - fy * size * 0.05f, 1.0f},
               {hx, hy, 0.8f},
               {ex, ey, 0.35f}}),
           claw);
  }
}

void MudPatch(Paper& paper, const std::vector<BrushPoint>& outline, std::uint32_t seed) {
  Placement at;
  Random r(seed);
  const Bounds b(outline);
  Canvas body = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(cr, at, outline);
    cairo_fill(cr);
  });
  // Thin mud soaked out round the patch.
  Wash(paper, body,
       {.ink = 0.6f,
        .bleed = 1.6f,
        .rag = 0.8f,
        .rag_scale = 3.0f,
        .rim = 0.4f,
        .mottle = 0.3f,
        .mottle_scale = 6.0f,
        .seed = seed + 7});
  // The mud itself: wet strokes slapped on one over another, long and pale
  // below, shorter, darker and drier towards the crest.
  float w = b.max_x - b.min_x, h = b.max_y - b.min_y;
  for (int i = 0; i < 4; ++i) {
    float y = b.max_y - h * (0.22f + 0.2f * i) + r.Range(-1.0f, 1.0f);
    float shrink = 0.04f + 0.1f * i;
    float x0 = b.min_x + w * (shrink + r.Range(0.0f, 0.08f));
    float x1 = b.max_x - w * (shrink + r.Range(0.0f, 0.1f));
    BrushStyle s{.width = h * r.Range(0.32f, 0.42f),
                 .ink = 0.72f + 0.08f * i,
                 .dryness = 0.2f + 0.15f * i,
                 .bristles = 18,
                 .taper_in = 0.06f,
                 .taper_out = 0.45f,
                 .seed = seed * 5u + static_cast<std::uint32_t>(i)};
    std::vector<BrushPoint> pts = {{x0, y + r.Range(-1.0f, 1.0f), 1.1f},
                                   {x0 + (x1 - x0) * 0.35f, y - r.Range(0.5f, 2.0f), 1.0f},
                                   {x0 + (x1 - x0) * 0.7f, y + r.Range(-1.0f, 1.0f), 0.9f},
                                   {x1, y + r.Range(-0.5f, 1.5f), 0.6f}};
    if (i % 2 == 1) std::reverse(pts.begin(), pts.end());
    Stroke(paper, pts, s);
  }
  // The wet shine, lifted out low on the mound.
  BrushStyle lift{.width = h * 0.1f,
                  .ink = 0.4f,
                  .dryness = 0.8f,
                  .bristles = 6,
                  .taper_in = 0.3f,
                  .taper_out = 0.5f,
                  .lifts = true,
                  .seed = seed * 7u};
  float lx = b.min_x + w * r.Range(0.2f, 0.45f), ly = b.max_y - h * 0.35f;
  Stroke(paper, {{lx, ly, 0.6f}, {lx + w * 0.25f, ly - h * 0.05f, 1.0f}}, lift);
  // The crest in two broken dark strokes.
  std::vector<BrushPoint> top;
  for (const BrushPoint& p : outline)
    if (p.y < b.max_y - h * 0.3f) top.push_back(p);
  std::sort(top.begin(), top.end(),
            [](const BrushPoint& a, const BrushPoint& c) { return a.x < c.x; });
  std::size_t cut = top.size() / 2;
  for (int part = 0; part < 2 && top.size() >= 4; ++part) {
    std::vector<BrushPoint> run(top.begin() + (part == 0 ? 1 : cut),
                                top.begin() + (part == 0 ? cut + 1 : top.size() - 1));
    for (std::size_t j = 0; j < run.size(); ++j) {
      run[j].y += h * 0.08f;
      run[j].pressure = 1.1f - 0.5f * static_cast<float>(j) / run.size();
    }
    BrushStyle rim{.width = h * 0.18f,
                   .ink = 1.0f,
                   .dryness = 0.5f,
                   .bristles = 12,
                   .taper_in = 0.08f,
                   .taper_out = 0.4f,
                   .seed = seed + 50u + static_cast<std::uint32_t>(part)};
    Stroke(paper, run, rim);
  }
}

}  // namespace noctiva::paint
