// The pictures the scene scripts draw, named as the draw tables name them: one
// namespace per picture sheet, a constant per single picture and a function per
// picture array, so that `land(1)` or `logo::logob(3)` in a script is the
// picture of that name and index.
#pragma once

#include "engine/show.h"
#include "pictures/catalogue.h"

namespace noctiva::pictures {

// The mud creature's sheet: its landscape, its name and its pieces.
namespace dorotabo {
inline constexpr PictureRef back{Sheet::dorotabo, "back"};
inline constexpr PictureRef logo{Sheet::dorotabo, "logo"};
constexpr PictureRef land(int i) { return {Sheet::dorotabo, "land", i}; }
constexpr PictureRef up(int i) { return {Sheet::dorotabo, "up", i}; }
constexpr PictureRef lleft(int i) { return {Sheet::dorotabo, "lleft", i}; }
constexpr PictureRef right(int i) { return {Sheet::dorotabo, "right", i}; }
}  // namespace dorotabo

// The well ghost's sheet: the well scene, its name and the figure's stages.
namespace kyokotsu {
inline constexpr PictureRef back{Sheet::kyokotsu, "back"};
inline constexpr PictureRef logo{Sheet::kyokotsu, "logo"};
constexpr PictureRef body(int i) { return {Sheet::kyokotsu, "body", i}; }
}  // namespace kyokotsu

// The title panels in their two styles and the three credit lines.
namespace logo {
constexpr PictureRef logob(int i) { return {Sheet::logo, "logob", i}; }
constexpr PictureRef logoa(int i) { return {Sheet::logo, "logoa", i}; }
inline constexpr PictureRef emblem{Sheet::logo, "emblem"};
inline constexpr PictureRef url{Sheet::logo, "url"};
inline constexpr PictureRef artmark{Sheet::logo, "artmark"};
}  // namespace logo

}  // namespace noctiva::pictures
