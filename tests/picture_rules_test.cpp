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

// A pair has no alpha: whatever lies on the mask's edge shows on every
// background, the black margin as much as the paper. The mud creature's
// contours are in its own ink, never a pale rim of paper round the figure.
TEST(PictureRules, MudCreatureEdgesAreInkNotPaper) {
  int pairs = 0;
  for (const CatalogueEntry& entry : Catalogue()) {
    if (entry.sheet != Sheet::dorotabo || entry.role != Role::colour) continue;
    SCOPED_TRACE(PictureFilePath(entry));
    ++pairs;
    const IndexedPicture colour = Decode(entry);
    const IndexedPicture mask = Decode(*PairPartner(entry));
    ASSERT_EQ(mask.indices.size(), colour.indices.size());
    const int w = mask.width, h = mask.height;
    auto inside = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < w && y < h &&
             mask.indices[static_cast<std::size_t>(y) * w + x] == kPaletteBlack;
    };
    // The mask's one-pixel inner edge against its own white; the picture's
    // border is where a part joins the next one, not a contour.
    auto onEdge = [&](int x, int y) {
      const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k)
        if (nx[k] >= 0 && ny[k] >= 0 && nx[k] < w && ny[k] < h && !inside(nx[k], ny[k]))
          return true;
      return false;
    };
    double edgeSum = 0, interiorSum = 0;
    int edge = 0, interior = 0, paleEdge = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (!inside(x, y)) continue;
        const int grey = kPalette[colour.indices[static_cast<std::size_t>(y) * w + x]] & 0xFF;
        if (onEdge(x, y)) {
          edgeSum += grey, ++edge;
          paleEdge += grey > 160;
        } else {
          interiorSum += grey, ++interior;
        }
      }
    }
    ASSERT_GT(edge, 0);
    ASSERT_GT(interior, 0);
    const double edgeMean = edgeSum / edge, interiorMean = interiorSum / interior;
    EXPECT_LE(edgeMean, interiorMean + 15.0) << "edge " << edgeMean << ", inside " << interiorMean;
    EXPECT_LE(paleEdge * 50, edge) << paleEdge << " of " << edge << " edge pixels lighter than 160";
  }
  EXPECT_EQ(pairs, 15);
}

}  // namespace
}  // namespace noctiva
