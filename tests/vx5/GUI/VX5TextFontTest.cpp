// Tests of the plain screen font: its creation from the font registry, measuring multi-line text, and drawing
// it on the headless device through the device-lost and device-reset steps.
#include "vx5/GUI/VX5TextFont.h"

#include "platform/PlatformGraphicsStates.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "support/CallLogTexts.h"
#include "support/GUIFontTestApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The fixture joins a folder of test fonts, an application on a headless device and the font under
// test. Every test starts with a font that has not been created, so a test that needs a usable one
// calls Created() first, while the creation tests call Create themselves to see its answer.
class VX5TextFontTest : public testing::Test
{
protected:
    // A font of the registry's "sans" family at 12 pixels.
    VX5TextFont& Created()
    {
        // An EXPECT rather than an ASSERT, because the fatal assertions of GoogleTest return
        // without a value and this method answers a reference.
        EXPECT_TRUE(font.Create("sans", 12)) << font.GetErrorText();
        return font;
    }
    // The right edge serves as the width because the measurement starts at column 0 when no corner
    // is given.
    int32_t WidthOf(const std::string& text) const { return font.Measure(text).right; }
    std::vector<std::string> Draws()
    {
        // Keeps the draw calls alone, so the state and texture calls around them do not matter to
        // the tests.
        return CallTexts(app.Device().GetCallLog(), PlatformGraphicsCall::DrawPrimitive);
    }

    // The order of these three matters: the application is built from the folder and the font from
    // the application, and destruction runs the other way round.
    FontTestFolder fonts;
    GUIFontTestApplication app{fonts, 320, 240};
    VX5TextFont font{&app};
};
} // namespace

TEST_F(VX5TextFontTest, ShouldTakeAFamilyOfTheRegistryWithoutRegardToCaseAtItsHeight)
{
    ASSERT_TRUE(font.Create("SANS", 12)) << font.GetErrorText();
    EXPECT_TRUE(font.IsCreated());
    EXPECT_EQ(12u, font.GetPixelHeight());
    // DejaVu Sans's line is a little taller than its em.
    EXPECT_GE(font.GetLineHeight(), 12);
    EXPECT_LE(font.GetLineHeight(), 16);
}

TEST_F(VX5TextFontTest, ShouldRefuseWhatItCannotMakeAndThenMeasureAndDrawNothing)
{
    struct Case
    {
        const char* family;
        uint32_t height;
        const char* reason;
    };
    // Both cases run on the same font object, so the second also follows an earlier refusal.
    for (const Case& refused : {Case{"arial", 12, "Couldn't find font family: arial"},
                                Case{"sans", 0, "No font at a height of 0 pixels"}})
    {
        EXPECT_FALSE(font.Create(refused.family, refused.height)) << refused.family;
        EXPECT_FALSE(font.IsCreated());
        EXPECT_NE(std::string::npos, font.GetErrorText().find(refused.reason)) << font.GetErrorText();
        // A font that was not created measures an empty rectangle at the requested corner: left
        // equals right at 5 and top equals bottom at 7.
        EXPECT_EQ((VX5TextFont::Rect{5, 7, 5, 7}), font.Measure("text", 5, 7));
        // The scene is open, so the refused draw cannot be blamed on drawing outside one.
        ASSERT_EQ(PlatformResultOk, app.Device().BeginScene());
        EXPECT_FALSE(font.Draw("text", 0, 0, 0xFFFFFFFF));
        app.Device().EndScene();
    }
    EXPECT_TRUE(Draws().empty());
}

TEST_F(VX5TextFontTest, ShouldMeasureTheWidestLineAndOneLineHeightPerLineFromTheCorner)
{
    Created();
    const int32_t line = font.GetLineHeight();
    const int32_t one = WidthOf("M");
    EXPECT_GT(one, 0);
    EXPECT_GT(WidthOf("MM"), one);
    EXPECT_EQ(WidthOf("MM"), WidthOf("M\nMM\nM"));
    struct Case
    {
        std::string text;
        int32_t lines;
    };
    // The height counts lines, not glyphs: with a line height of 14, three lines from row 20 end
    // at row 62. A trailing newline opens a second, empty line, so "MM\n" is two lines high.
    for (const Case& measured : {Case{"MM", 1}, Case{"M\nMM\nM", 3}, Case{"MM\n", 2}})
        EXPECT_EQ((VX5TextFont::Rect{10, 20, 10 + WidthOf("MM"), 20 + measured.lines * line}),
                  font.Measure(measured.text, 10, 20))
            << measured.text;
    // Empty text has no line at all, so not even one line height is added.
    EXPECT_EQ((VX5TextFont::Rect{10, 20, 10, 20}), font.Measure("", 10, 20));
    // A malformed byte stands as one replacement character rather than failing the text.
    EXPECT_GT(WidthOf("M\xFFM"), WidthOf("MM"));
}

TEST_F(VX5TextFontTest, ShouldDrawOneScreenQuadAndPutTheRenderStatesBack)
{
    Created();
    PlatformGraphicsDevice& device = app.Device();
    // Both states get known values before the draw, so reading 0 and 1 afterwards shows that Draw
    // leaves them as it found them.
    device.SetRenderState(PlatformRenderState::AlphaBlendEnable, 0);
    device.SetRenderState(PlatformRenderState::ZEnable, 1);
    ASSERT_EQ(PlatformResultOk, device.BeginScene());
    EXPECT_TRUE(font.Draw("Debug\ntext", 4, 8, 0xFF00FF00));
    device.EndScene();
    // Two lines of text still make a single draw call, since the whole text goes on one quad.
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive 5 0 2"}), Draws());
    EXPECT_EQ(0u, device.GetRenderState(PlatformRenderState::AlphaBlendEnable));
    EXPECT_EQ(1u, device.GetRenderState(PlatformRenderState::ZEnable));
}

TEST_F(VX5TextFontTest, ShouldDrawNothingWhileTheDeviceIsLostAndAgainAfterItsReset)
{
    Created();
    PlatformGraphicsDevice& device = app.Device();
    ASSERT_EQ(PlatformResultOk, device.BeginScene());
    EXPECT_TRUE(font.Draw("a", 0, 0, 0xFFFFFFFF));
    font.OnLostDevice();
    EXPECT_TRUE(font.IsLost());
    EXPECT_FALSE(font.Draw("a", 0, 0, 0xFFFFFFFF));
    // Measuring needs no device.
    EXPECT_GT(font.Measure("a").right, 0);
    font.OnResetDevice();
    EXPECT_TRUE(font.Draw("a", 0, 0, 0xFFFFFFFF));
    // A text too large for the first texture gets a larger one.
    EXPECT_TRUE(font.Draw(std::string(40, 'W'), 0, 0, 0xFFFFFFFF));
    device.EndScene();
    // Three of the four draws reach the device: "a" before the loss, "a" after the reset and the
    // forty capitals. The one refused while lost logs nothing.
    EXPECT_EQ(3u, Draws().size());
}
