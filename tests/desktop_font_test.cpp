#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "dialog/font_lookup.h"

namespace noctiva {
namespace {

// fontconfig keeps its configuration for the life of the process; releasing it
// after each test leaves the leak checker with only what a lookup itself left.
class DesktopFonts : public ::testing::Test {
 protected:
  void TearDown() override { FcFini(); }
};

TEST_F(DesktopFonts, TheDialogsMinchoFamilyResolvesToAnInstalledMinchoFace) {
  const std::optional<FontFace> face = FindFontFace({"ＭＳ 明朝", "serif", true, true});
  ASSERT_TRUE(face.has_value());
  EXPECT_NE(face->family.find("Mincho"), std::string::npos) << face->family << " " << face->file;
  // The face has no bold of its own: the regular one is made bold.
  EXPECT_TRUE(face->embolden) << face->file;
}

TEST_F(DesktopFonts, TheDefaultFaceIsARegularSansFace) {
  const std::optional<FontFace> face = FindFontFace({"sans-serif", "", false, false});
  ASSERT_TRUE(face.has_value());
  EXPECT_FALSE(face->file.empty());
  EXPECT_FALSE(face->embolden);
}

}  // namespace
}  // namespace noctiva
