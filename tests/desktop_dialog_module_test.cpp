#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dialog/setform_layout.h"
#include "hosts/linux/dialog_painter.h"

namespace noctiva {
namespace {

TEST(DialogModule, IsLookedForOnlyBesideTheProgramAndInItsInstalledLibraryFolder) {
  const std::vector<std::filesystem::path> places = DialogModulePlaces("/opt/n2/bin/noctiva2");
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0], "/opt/n2/bin/noctiva2-dialog.so");
  const std::string installed = places[1].string();
  EXPECT_TRUE(installed.starts_with("/opt/n2/lib")) << installed;
  EXPECT_TRUE(installed.ends_with("/noctiva2/noctiva2-dialog.so")) << installed;
  EXPECT_EQ(installed.find(".."), std::string::npos) << installed;
}

// The module beside this test program paints the Wayland dialog's image: the
// title strip above the client area, at a device scale of 2. In a child
// process, since the text libraries it loads keep caches and threads for the
// rest of the process's life; the child tells each wrong pixel and ends with
// status 1.
void PaintAndCheckImage() {
  const DialogPainter painter;
  const PixelRect client = ToPixels(kSetformClient);
  constexpr int kStrip = 20, kScale = 2;
  const int width = client.w * kScale, height = (client.h + kStrip) * kScale;
  std::vector<std::uint32_t> pixels(width * height, 0x123456);
  const NoctivaDialogImage image{pixels.data(), width, height, width * 4, kScale};
  int wrong = 0;
  const auto expect = [&](int x, int y, std::uint32_t colour, const char* what) {
    const std::uint32_t found = pixels[y * kScale * width + x * kScale] & 0xFFFFFF;
    if (found == colour) return;
    std::fprintf(stderr, "%s at %d,%d: %06X, not %06X\n", what, x, y, found, colour);
    ++wrong;
  };

  painter.PaintStripOnImage(image, kStrip, 16, kSetformCaption);
  painter.PaintOnImage(image, kStrip, false);
  expect(40, 2, 0x000080, "the strip's dark blue");
  expect(client.w - 10, 4, 0xD4D0C8, "the close box");
  expect(2, kStrip + 2, 0x000000, "the black client area");
  expect(125, kStrip + 157, 0xD4D0C8, "the face of OK");
  expect(121, kStrip + 153, 0xFFFFFF, "OK's raised edge");

  painter.PaintOnImage(image, kStrip, true);
  expect(121, kStrip + 153, 0x808080, "OK's pushed edge");
  expect(40, 2, 0x000080, "the strip, left alone");
  std::fflush(stderr);
  _exit(wrong == 0 ? 0 : 1);
}

TEST(DialogModule, PaintsTheTitleStripAndTheClientAreaOnAnImage) {
  EXPECT_EXIT(PaintAndCheckImage(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace noctiva
