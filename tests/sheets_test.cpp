// Picture sheets: what loads when, what a lookup yields, and that a copy from a
// looked-up picture shows the picture.
#include "pictures/sheets.h"

#include <gtest/gtest.h>

#include "hosts/headless/headless_platform.h"

namespace noctiva {
namespace {

// Looking up a picture loads only its own sheet, and later lookups reuse what was loaded.
TEST(Sheets, LookupLoadsTheSheetOnceAndYieldsContextAndSize) {
  HeadlessPlatform platform(640, 480);
  PictureSheets sheets;
  // The screen context is set before any lookup.
  sheets.SetScreen(CreateDC("DISPLAY", nullptr, nullptr, nullptr));
  EXPECT_FALSE(sheets.IsLoaded(Sheet::logo));

  const Picture& url = sheets.Lookup(Sheet::logo, "url");
  EXPECT_TRUE(sheets.IsLoaded(Sheet::logo));
  EXPECT_FALSE(sheets.IsLoaded(Sheet::kyokotsu));
  EXPECT_NE(url.dc, 0u);
  EXPECT_EQ(url.width, 372);
  EXPECT_EQ(url.height, 18);
  // The surface holds the picture at its catalogue size.
  const PixelView pixels = DCPixels(url.dc);
  EXPECT_EQ(pixels.width, 372);
  EXPECT_EQ(pixels.height, 18);

  // The count of live objects is taken here; a repeated lookup and an explicit Load of a loaded
  // sheet must create none. Such a Load returns an empty string.
  const int objects = LiveObjectCount();
  EXPECT_EQ(&sheets.Lookup(Sheet::logo, "url"), &url);
  EXPECT_EQ(sheets.Load(Sheet::logo), "");
  EXPECT_EQ(LiveObjectCount(), objects) << "a loaded sheet was decoded again";

  const Picture& body = sheets.Lookup(Sheet::kyokotsu, "body", 38);
  EXPECT_EQ(body.width, 18);
  EXPECT_EQ(body.height, 354);
}

TEST(Sheets, CopyFromALookedUpPictureShowsItsPixels) {
  HeadlessPlatform platform(640, 480);
  PictureSheets sheets;
  const HDC screen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  sheets.SetScreen(screen);
  const Picture& back = sheets.Lookup(Sheet::dorotabo, "back");
  // The 440 x 480 picture is copied to x = 100; each of its pixels must match, and column 99 must
  // stay 0.
  BitBlt(screen, 100, 0, back.width, back.height, back.dc, 0, 0, RopCopy);
  const PixelView from = DCPixels(back.dc);
  const PixelView to = platform.Screen();
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 440; ++x) differing += to.Row(y)[100 + x] != from.At(x, y);
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(to.Row(0)[99], 0u);
}

// Every picture is painted in greys, so each is held in one byte per pixel.
TEST(Sheets, EveryPictureIsKeptInOneBytePerPixel) {
  HeadlessPlatform platform(640, 480);
  PictureSheets sheets;
  sheets.SetScreen(CreateDC("DISPLAY", nullptr, nullptr, nullptr));
  // Each catalogue entry is looked up; a non-null grey view means one byte per pixel, and the
  // surface's width must equal the catalogued one.
  for (const CatalogueEntry& entry : Catalogue()) {
    const PixelView pixels = DCPixels(sheets.Lookup(entry.sheet, entry.name, entry.index).dc);
    EXPECT_NE(pixels.grey, nullptr) << PictureFilePath(entry);
    EXPECT_EQ(pixels.width, entry.width) << PictureFilePath(entry);
  }
}

TEST(Sheets, LookupOutsideTheCatalogueGivesAPictureThatDrawsNothing) {
  HeadlessPlatform platform(8, 8);
  PictureSheets sheets;
  // Index 22 of body, an unknown name, and "land" with no index are all outside the catalogue.
  for (const Picture* picture :
       {&sheets.Lookup(Sheet::kyokotsu, "body", 22), &sheets.Lookup(Sheet::dorotabo, "nothing"),
        &sheets.Lookup(Sheet::dorotabo, "land")}) {
    EXPECT_EQ(picture->dc, 0u);
    EXPECT_FALSE(BitBlt(CreateDC("DISPLAY", nullptr, nullptr, nullptr), 0, 0, 8, 8, picture->dc, 0,
                        0, RopCopy));
  }
  // A failed lookup does not load the sheet it names.
  EXPECT_FALSE(sheets.IsLoaded(Sheet::kyokotsu));
}

}  // namespace
}  // namespace noctiva
