// What the tests expect of the show's 22 scenes, written apart from the scene
// scripts: where the stage is placed, whether the screen is blanked on its
// first tick, whether it trembles, its last tick and the scene that follows.
#pragma once

#include <array>
#include <cstdint>

namespace noctiva {

struct SceneInfo {
  std::int32_t scene;
  std::int16_t stagePlacement;  // 0 left, 1 centre, 2 right
  bool clearsScreen;            // ClearSurface(4) on tick 1
  bool jitter;
  std::int32_t lastTick;
  std::int32_t next;
};

inline constexpr std::int32_t kFirstScene = 29;
inline constexpr std::int32_t kLastScene = 50;

inline constexpr std::array<SceneInfo, 22> kScenes = {{
    {29, 2, true, true, 23, 30},   {30, 2, false, false, 5, 31},  {31, 2, false, true, 3, 32},
    {32, 2, false, false, 23, 33}, {33, 2, false, false, 4, 34},  {34, 2, false, false, 5, 35},
    {35, 2, false, false, 11, 36}, {36, 2, false, true, 3, 37},   {37, 2, false, true, 15, 38},
    {38, 1, true, false, 80, 39},  {39, 1, false, false, 8, 40},  {40, 1, false, false, 10, 41},
    {41, 1, false, false, 7, 42},  {42, 0, true, false, 9, 43},   {43, 0, false, false, 14, 44},
    {44, 0, false, false, 4, 45},  {45, 0, false, false, 2, 46},  {46, 0, false, false, 22, 47},
    {47, 1, true, false, 21, 48},  {48, 1, false, false, 20, 49}, {49, 1, false, false, 20, 50},
    {50, 1, false, false, 53, 29},
}};

constexpr const SceneInfo* FindScene(std::int32_t scene) {
  if (scene < kFirstScene || scene > kLastScene) return nullptr;
  return &kScenes[scene - kFirstScene];
}

}  // namespace noctiva
