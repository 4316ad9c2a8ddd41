// Tests of the FreeType library holder: one library, and faces that outlive the holder at exit.
#include "vx5/VX5FreeTypeLibrary.h"

#include "support/FontTestSupport.h"
#include "vx5/VX5FontManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
TEST(VX5FreeTypeLibrary, ShouldHoldOneLibraryForTheProcess)
{
    EXPECT_NE(nullptr, VX5FreeTypeLibrary::Instance().GetHandle());
    EXPECT_EQ(&VX5FreeTypeLibrary::Instance(), VX5FreeTypeLibrary::Share().get());
}

// A static object made before the library (its faces are opened later) is destroyed after the
// library's holder at exit; its faces and outlines must still close against a live library.
TEST(VX5FreeTypeLibraryDeathTest, ShouldOutliveTheFacesOfAStaticObjectMadeBeforeIt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static FontTestFolder fonts;
            VX5FontManager& manager = fonts.Load(FontFamilyEntry("Body", FontFaceEntry("regular", SansFace)));
            VX5SizedFont& font = manager.GetFamily("body").GetVariant(VX5FontFamily::Regular).GetSizedFont(12);
            font.GetGlyph(font.GetGlyphIndex('a'));
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");
}
} // namespace
