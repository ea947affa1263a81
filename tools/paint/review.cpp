/*
 * Builds pictures for checking the painted set by eye. The contact sheet packs every non-mask
 * picture onto shelves, with the icons at 1x and 8x below them. The preview frames rebuild key
 * scene moments on Stage objects, compositing sprite pairs over their landscapes. WriteGrid then
 * lays those frames out two to a row. Each frame is also written to its own PNG, before the grid
 * itself.
 */
#include "tools/paint/review.h"

#include <filesystem>

#include "tools/paint/bmp_file.h"
#include "tools/paint/icons.h"
#include "tools/paint/stage.h"

namespace noctiva::paint {

// only_sheet is compared with SheetName of each picture's sheet; "icons" matches no sheet, so it
// yields just the icon row.
bool WriteContactSheet(const PictureSet& set, const std::string& png_path,
                       const std::string& only_sheet) {
  // A single sheet is shown at twice its size; the icons alone at their own.
  int zoom = only_sheet.empty() || only_sheet == "icons" ? 1 : 2;
  // Shelf packing in catalogue order; masks are left out, since every colour
  // picture is shown through its own mask.
  constexpr int kWidth = 1500, kGap = 6;
  // kBoard is the sheet's background; kMidGrey backs each colour picture.
  constexpr std::uint32_t kMidGrey = 0x808080, kBoard = 0x305040;
  struct Place {
    const Picture* p;
    int x, y;
  };
  std::vector<Place> places;
  // shelf holds the height of the tallest picture on the current row, so the next row starts below
  // it.
  int x = kGap, y = kGap, shelf = 0;
  for (const Picture& p : set.pictures()) {
    if (p.entry->role == Role::mask) continue;
    if (!only_sheet.empty() && only_sheet != SheetName(p.entry->sheet)) continue;
    // A picture wraps to a new shelf when it and its trailing gap would pass 1500: at x 1400, a
    // picture 100 wide needs 1506 and wraps.
    if (x + p.entry->width + kGap > kWidth) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    places.push_back({&p, x, y});
    x += p.entry->width + kGap;
    shelf = std::max(shelf, p.entry->height);
  }
  // The two icons last, each at 1x and at 8x: whether they read at the size
  // a desktop shows them, and every pixel of them.
  bool icons = only_sheet.empty() || only_sheet == "icons";
  // With nothing placed, the icon row starts at the top gap instead of below an empty shelf.
  int icons_y = places.empty() ? kGap : y + shelf + kGap;
  int height = icons ? icons_y + kIconSize * 8 + kGap : y + shelf + kGap;
  Stage sheet(kWidth, height, kBoard);
  if (icons) {
    int ix = kGap;
    // ix runs across four blocks in a row: app icon at 1x and 8x, then background icon at 1x and
    // 8x.
    for (const std::vector<std::uint8_t>& icon : {PaintAppIcon(), PaintBackgroundIcon()}) {
      for (int zoom_factor : {1, 8}) {
        for (int py = 0; py < kIconSize; ++py)
          for (int px = 0; px < kIconSize; ++px)
            sheet.Fill(ix + px * zoom_factor, icons_y + py * zoom_factor, zoom_factor, zoom_factor,
                       kStandardColours[icon[py * kIconSize + px] & 0x0F]);
        ix += kIconSize * zoom_factor + kGap;
      }
    }
  }
  for (const Place& place : places) {
    const CatalogueEntry& e = *place.p->entry;
    if (e.role == Role::colour) {
      // The grey box fills the picture's rectangle first, so it stands apart from the board
      // wherever the pair leaves the ground showing.
      sheet.Fill(place.x, place.y, e.width, e.height, kMidGrey);
      // pictures_ is built in Catalogue order, so a catalogue pointer's offset from
      // Catalogue().data() is its picture's index.
      const Picture& mask = set.pictures()[PairPartner(e) - Catalogue().data()];
      sheet.Pair(*place.p, mask, place.x, place.y);
    } else {
      sheet.Copy(*place.p, place.x, place.y);
    }
  }
  // Only a single named sheet is zoomed; the full sheet and the icons are written at their own
  // size.
  return (zoom == 1 ? sheet : sheet.Zoomed(zoom)).WritePng(png_path);
}

namespace {

// A pair drawn the way the scenes draw it: mask, then colour.
void Sprite(Stage& st, const PictureSet& set, Sheet sheet, const char* name, int index, int x,
            int y, int w = 1 << 20, int h = 1 << 20) {
  // The colour is at index and its mask at index + 1, the layout PutPair stores. When w and h are
  // omitted, they pass a bound far beyond any picture size.
  st.Pair(Find(set, sheet, name, index), Find(set, sheet, name, index + 1), x, y, w, h);
}

// Key frames of the mud creature's scenes.
std::vector<Stage> DorotaboFrames(const PictureSet& set) {
  using enum Sheet;
  std::vector<Stage> frames;
  // The landscape goes at world x 200, where the dorotabo sheet's back paper starts, so sprites
  // keep their scene coordinates.
  auto field = [&]() {
    Stage st;
    st.Copy(Find(set, dorotabo, "back"), 200, 0);
    Sprite(st, set, dorotabo, "land", 0, 340, 297);
    return st;
  };
  {  // Risen to the shoulders (scene 30), then to the chest (scene 31, tick 3).
    Stage st = field();
    Sprite(st, set, dorotabo, "up", 6, 400, 220, 80, 90);
    Sprite(st, set, dorotabo, "land", 2, 379, 306);
    Sprite(st, set, dorotabo, "land", 2, 423, 320);
    frames.push_back(st);
    // Assigning a fresh field replaces the first frame's stage after it was pushed.
    st = field();
    Sprite(st, set, dorotabo, "up", 8, 340, 200, 141, 110);
    Sprite(st, set, dorotabo, "land", 2, 379, 306);
    Sprite(st, set, dorotabo, "land", 2, 423, 320);
    frames.push_back(st);
  }
  for (int tick : {9, 10}) {  // Crawling left (scene 32).
    Stage st = field();
    // Tick 9 puts the body at 270 and tick 10 at 260.
    int x = 360 - 10 * tick;
    Sprite(st, set, dorotabo, "lleft", 0, x, 250);
    // Odd and even ticks swap which limb sprites are drawn and where.
    if (tick % 2 == 1) {
      Sprite(st, set, dorotabo, "lleft", 6, x - 20, 222);
      Sprite(st, set, dorotabo, "lleft", 4, x - 80, 240);
    } else {
      Sprite(st, set, dorotabo, "lleft", 2, x - 80, 195);
      Sprite(st, set, dorotabo, "lleft", 6, x - 20, 222);
    }
    Sprite(st, set, dorotabo, "land", 2, x + 19, 306);
    Sprite(st, set, dorotabo, "land", 2, 423, 320);
    frames.push_back(st);
  }
  for (int even = 0; even < 2; ++even) {  // Looking back (scene 34).
    Stage st = field();
    Sprite(st, set, dorotabo, "lleft", 0, 130, 250);
    Sprite(st, set, dorotabo, "lleft", 2, 50, 195);
    Sprite(st, set, dorotabo, "right", 6, 110, 222);
    Sprite(st, set, dorotabo, "land", 2, 149, 306);
    Sprite(st, set, dorotabo, "up", 0, 475, 296, 80, 40);
    if (even == 0)
      Sprite(st, set, dorotabo, "up", 2, 470, 270, 80, 70);
    else
      Sprite(st, set, dorotabo, "up", 4, 460, 265, 80, 70);
    Sprite(st, set, dorotabo, "land", 2, 423, 320);
    frames.push_back(st);
  }
  for (int tick : {3, 4}) {  // Crawling back to the right (scene 35).
    Stage st = field();
    // Tick 3 puts the body at 240 and tick 4 at 260.
    int x = 180 + 20 * tick;
    Sprite(st, set, dorotabo, "right", 0, x, 250);
    if (tick % 2 == 1) {
      Sprite(st, set, dorotabo, "right", 6, x + 60, 222);
      Sprite(st, set, dorotabo, "right", 4, x + 30, 240);
    } else {
      Sprite(st, set, dorotabo, "right", 2, x + 30, 195);
      Sprite(st, set, dorotabo, "right", 6, x + 60, 222);
    }
    Sprite(st, set, dorotabo, "land", 2, x - 31, 306);
    Sprite(st, set, dorotabo, "land", 2, 423, 320);
    // Only these two frames carry the logo, drawn through Stage::Mask.
    st.Mask(Find(set, dorotabo, "logo"), 287, 36);
    frames.push_back(st);
  }
  return frames;
}

// Key frames of the well apparition's scenes.
std::vector<Stage> KyokotsuFrames(const PictureSet& set) {
  using enum Sheet;
  std::vector<Stage> frames;
  auto well = [&]() {
    Stage st;
    st.Copy(Find(set, kyokotsu, "back"), 0, 6);
    return st;
  };
  {  // Rising from the bucket (scene 42, tick 3), edge-on at full height.
    Stage st = well();
    Sprite(st, set, kyokotsu, "body", 34, 110, 203);
    frames.push_back(st);
    st = well();
    Sprite(st, set, kyokotsu, "body", 12, 110, 53);
    frames.push_back(st);
  }
  for (int f : {8, 6, 0, 2, 4}) {  // Turning and swaying (scenes 42, 43).
    Stage st = well();
    // Frame 8 sits at 80; frames 6, 0, 2 and 4 sit at 60.
    int x = f == 8 ? 80 : 60;
    Sprite(st, set, kyokotsu, "body", f, x, 53, 163, 404);
    frames.push_back(st);
  }
  {  // The small wisp falling and at rest (scene 46, ticks 3, 10 and 17).
    Stage st = well();
    Sprite(st, set, kyokotsu, "body", 18, 122, 113);
    Sprite(st, set, kyokotsu, "body", 20, 235, 313);
    Sprite(st, set, kyokotsu, "body", 20, 327, 462);
    Sprite(st, set, kyokotsu, "body", 16, 115, 81);
    st.Mask(Find(set, kyokotsu, "logo"), 303, 21);
    frames.push_back(st);
  }
  return frames;
}

// The title frames: scene 39 and scene 49, tick 20.
std::vector<Stage> TitleFrames(const PictureSet& set) {
  using enum Sheet;
  std::vector<Stage> frames;
  Stage st;
  // The loop runs indices 3 down to 0 from x 490 to 10, so index i lands at 10 + 160 * i, as the
  // logoa panels do.
  for (int i = 0; i < 4; ++i) st.Copy(Find(set, logo, "logob", 3 - i), 490 - 160 * i, 160);
  st.Copy(Find(set, logo, "emblem"), 139, 352);
  st.Copy(Find(set, logo, "url"), 135, 381, 371, 19);
  st.Copy(Find(set, dorotabo, "up", 6), 320, 410, 80, 70);
  frames.push_back(st);
  Stage st2;
  for (int i = 0; i < 4; ++i) st2.Copy(Find(set, logo, "logoa", i), 10 + 160 * i, 160);
  Sprite(st2, set, kyokotsu, "body", 20, 270, 280);
  st2.Copy(Find(set, logo, "artmark"), 471, 70);
  frames.push_back(st2);
  return frames;
}

bool WriteGrid(const std::vector<Stage>& frames, const std::string& path) {
  // Rows round up: five frames take three rows.
  int columns = 2, rows = (static_cast<int>(frames.size()) + 1) / 2;
  // Each cell is 650 by 490; the last column's and row's trailing 10-pixel gaps are cut off.
  Stage grid(columns * 650 - 10, rows * 490 - 10, 0x305040);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    grid.Paste(frames[i], static_cast<int>(i % 2) * 650, static_cast<int>(i / 2) * 490);
    // The last four characters are dropped to remove ".png", so "dorotabo.png" gives
    // "dorotabo_0.png", "dorotabo_1.png" and so on.
    std::string single = path.substr(0, path.size() - 4) + "_" + std::to_string(i) + ".png";
    // A failed single frame returns before the grid is written.
    if (!frames[i].WritePng(single)) return false;
  }
  return grid.WritePng(path);
}

}  // namespace

bool WritePreviews(const PictureSet& set, const std::string& directory) {
  std::filesystem::create_directories(directory);
  // The && chain stops at the first failed group, so later groups are not written.
  return WriteGrid(DorotaboFrames(set), directory + "/dorotabo.png") &&
         WriteGrid(KyokotsuFrames(set), directory + "/kyokotsu.png") &&
         WriteGrid(TitleFrames(set), directory + "/title.png");
}

}  // namespace noctiva::paint
