// Every built-in picture against the rules the scenes rely on: one file per
// catalogue entry at its size, the shared palette, only the allowed entries,
// pure masks, colour pictures black outside their masks, stamps dark on white.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "pictures/bmp_decoder.h"
#include "pictures/catalogue.h"
#include "pictures/embedded_file.h"
#include "pictures/palette.h"

namespace noctiva {
namespace {

IndexedPicture Decode(const CatalogueEntry& entry) {
  const std::string path = PictureFilePath(entry);
  for (const EmbeddedFile& file : EmbeddedPictureFiles()) {
    if (file.path != path) continue;
    IndexedPicture picture;
    const std::string error = DecodeBmpIndices(file.bytes, picture);
    EXPECT_EQ(error, "") << path;
    BmpInfo info;
    ReadBmpInfo(file.bytes, info);
    EXPECT_EQ(info.palette, kPalette) << path;
    // The display-format decoding the sheets use shows the same picture.
    std::vector<std::uint32_t> pixels(picture.indices.size());
    EXPECT_EQ(
        DecodeBmpPixels(file.bytes, {pixels.data(), picture.width, picture.height, picture.width}),
        "");
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      if (pixels[i] != kPalette[picture.indices[i]]) {
        ADD_FAILURE() << path << ": display pixel " << i << " differs from its palette colour";
        break;
      }
    }
    return picture;
  }
  ADD_FAILURE() << path << " is not built in";
  return {};
}

TEST(PictureRules, ExactlyOneBuiltInFilePerCatalogueEntry) {
  std::set<std::string> expected, builtIn;
  for (const CatalogueEntry& entry : Catalogue()) expected.insert(PictureFilePath(entry));
  for (const EmbeddedFile& file : EmbeddedPictureFiles()) builtIn.insert(std::string(file.path));
  EXPECT_EQ(expected.size(), 77u);
  EXPECT_EQ(builtIn, expected);
}

TEST(PictureRules, EveryPictureKeepsTheRulesOfItsRole) {
  for (const CatalogueEntry& entry : Catalogue()) {
    SCOPED_TRACE(PictureFilePath(entry));
    const IndexedPicture picture = Decode(entry);
    ASSERT_EQ(picture.width, entry.width);
    ASSERT_EQ(picture.height, entry.height);
    if (entry.role == Role::background) {
      EXPECT_EQ(picture.width, 440);
      EXPECT_EQ(picture.height, 480);
    }
    int white = 0, dark = 0, notAllowed = 0, notPure = 0;
    for (const std::uint8_t index : picture.indices) {
      notAllowed += !IsAllowedPaletteIndex(index);
      notPure += index != kPaletteWhite && index != kPaletteBlack;
      white += index == kPaletteWhite;
      dark += kPalette[index] <= 0x737373;
    }
    EXPECT_EQ(notAllowed, 0);
    if (entry.role == Role::mask) {
      EXPECT_EQ(notPure, 0);
      EXPECT_GT(white, 0);
      EXPECT_LT(white, static_cast<int>(picture.indices.size()));
    }
    if (entry.role == Role::stamp) {
      EXPECT_GT(white, static_cast<int>(picture.indices.size()) / 3) << "stamp not on white";
      EXPECT_GT(dark, 0) << "stamp without dark lettering";
    }
    if (entry.role == Role::colour) {
      const IndexedPicture mask = Decode(*PairPartner(entry));
      ASSERT_EQ(mask.indices.size(), picture.indices.size());
      int visibleOutside = 0;
      for (std::size_t i = 0; i < mask.indices.size(); ++i) {
        visibleOutside += mask.indices[i] == kPaletteWhite && picture.indices[i] != kPaletteBlack;
      }
      EXPECT_EQ(visibleOutside, 0) << "colour picture not black where its mask is white";
    }
  }
}

}  // namespace
}  // namespace noctiva
