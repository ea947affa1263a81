#include <gtest/gtest.h>

#include "dialog/font_lookup.h"

namespace noctiva {
namespace {

TEST(DesktopFonts, TheDialogsMinchoFamilyResolvesToAnInstalledMinchoFace) {
  const std::optional<FontFace> face = FindFontFace({"ＭＳ 明朝", "serif", true, true});
  ASSERT_TRUE(face.has_value());
  EXPECT_NE(face->family.find("Mincho"), std::string::npos) << face->family << " " << face->file;
  // The face has no bold of its own: the regular one is made bold.
  EXPECT_TRUE(face->embolden) << face->file;
}

TEST(DesktopFonts, TheDefaultFaceIsARegularSansFace) {
  const std::optional<FontFace> face = FindFontFace({"sans-serif", "", false, false});
  ASSERT_TRUE(face.has_value());
  EXPECT_FALSE(face->file.empty());
  EXPECT_FALSE(face->embolden);
}

}  // namespace
}  // namespace noctiva
