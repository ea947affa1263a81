#include "tools/paint/icons.h"

#include <stdexcept>

namespace noctiva::paint {
namespace {

// At 32 x 32 in sixteen colours a brush painting comes down to a muddle of
// stray pixels, so the icons are drawn pixel by pixel, for their size: a
// bold silhouette, features two or more pixels across, no pixel standing
// alone in its colour. Entries of the sixteen standard colours:
// '.' black, '#' grey, '+' silver, 'o' white.
// clang-format off
constexpr const char* kAppIcon[kIconSize] = {
    "................................",
    "................................",
    "...........+++++.....++++.......",
    ".........+++#####..+++#####.....",
    ".......+++##################....",
    "......++#####################...",
    ".....+++#######++++##########...",
    ".....++######################...",
    "....#++#####........#########...",
    "....#++###..oooooooo..#######...",
    "....######ooooo...oooo######....",
    "....######ooooo...oooo######....",
    "....#++####oooo...ooo#######....",
    "....#++######oooooo#########....",
    "....########################....",
    "....##################++++##....",
    "....###################+++##....",
    "....########.......#########....",
    ".....######..........#######....",
    ".....######...........#####.....",
    "......######..........#####.....",
    "......#####++........#####......",
    ".......######+++....######......",
    "........########+++++####.......",
    ".........###############........",
    "..........#############.........",
    "..........##...##..##...........",
    "..........##.......##...........",
    "..........##.......##...........",
    "...................##...........",
    "...................##...........",
    "................................",
};

constexpr const char* kBackgroundIcon[kIconSize] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "...........oooooooooo...........",
    ".........oooooooooooooo.........",
    ".......oooooooooooooooooo.......",
    "......oooooooooooooooooooo......",
    ".....oooooooooooooooooooooo.....",
    "....oooooooooooooooooooooooo....",
    "....oooooooooooooooooooooooo....",
    "....oooooooooooooooooooooooo....",
    "....oooo.....oooooo.....oooo....",
    "....ooo.......oooo.......ooo....",
    "....ooo.......oooo.......ooo....",
    "....ooo.......oooo.......ooo....",
    "....oooo......oooo......oooo....",
    ".....oooo....oooooo....oooo.....",
    ".....oooooooooo..oooooooooo.....",
    "......oooooooo....oooooooo......",
    ".......ooooooo....ooooooo.......",
    "........oooooooooooooooo........",
    "........oooooooooooooooo........",
    ".........ooo.oo..oo.ooo.........",
    ".........ooo.oo..oo.ooo.........",
    ".........o............o.........",
    "..........ooo.oooo.ooo..........",
    "..........ooo.oooo.ooo..........",
    "...........oooooooooo...........",
    "............oooooooo............",
    "................................",
    "................................",
};
// clang-format on

std::vector<std::uint8_t> Pixels(const char* const (&rows)[kIconSize]) {
  std::vector<std::uint8_t> px;
  px.reserve(kIconSize * kIconSize);
  for (const char* row : rows) {
    for (int x = 0; x < kIconSize; ++x) {
      switch (row[x]) {
        case '.':
          px.push_back(0);
          break;
        case '#':
          px.push_back(8);
          break;
        case '+':
          px.push_back(7);
          break;
        case 'o':
          px.push_back(15);
          break;
        default:
          throw std::logic_error("icon drawn with an unknown colour");
      }
    }
  }
  return px;
}

}  // namespace

// The mud creature's head on black: one wide eye under a heavy lid, an open
// maw with a wet lower lip, light on the crown and mud dripping off the chin.
std::vector<std::uint8_t> PaintAppIcon() { return Pixels(kAppIcon); }

// The ghost's skull in black and white: deep sockets, the nose's hollow and
// a row of teeth.
std::vector<std::uint8_t> PaintBackgroundIcon() { return Pixels(kBackgroundIcon); }

}  // namespace noctiva::paint
