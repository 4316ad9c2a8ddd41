// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): two lines of text in the sample game's 12-pixel debug face are drawn through the
// OpenGL device and read back where the font measured them, in their colour.
#include "vx5/GUI/VX5TextFont.h"

#include "platform/PlatformGraphicsDevice.h"
#include "support/OpenGLSampleApplication.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FontManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int32_t Width = 160;
constexpr int32_t Height = 120;

class VX5TextFontOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        app = std::make_unique<OpenGLSampleApplication>(environment, Width, Height);
        app->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
    }

    // Draws over black and answers the frame read back.
    template <class Work> PlatformImage Frame(Work work) const
    {
        PlatformGraphicsDevice& device = *app->GetDisplay()->GetDevice();
        EXPECT_EQ(PlatformResultOk, device.BeginScene());
        EXPECT_EQ(PlatformResultOk, device.Clear(PlatformClearTarget, 0xFF000000u, 1.0f, 0));
        work();
        EXPECT_EQ(PlatformResultOk, device.EndScene());
        PlatformImage image;
        EXPECT_EQ(PlatformResultOk, device.ReadSurface(device.GetBackBuffer(), image));
        return image;
    }

    // The pixels of the rows top to bottom (exclusive) and columns left to right that are lit
    // green (the text's colour) and those that show any red or blue (no shade of it).
    struct Lit
    {
        int32_t green = 0;
        int32_t other = 0;
    };
    static Lit Count(const PlatformImage& image, int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        Lit lit;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x)
            {
                const PlatformRGBA pixel = image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                if (pixel.g > 160 && pixel.r < 40 && pixel.b < 40)
                    ++lit.green;
                else if (pixel.r > 40 || pixel.b > 40)
                    ++lit.other;
            }
        return lit;
    }

    ScopedEnvironment environment;
    ScopedCurrentFolder current{SampleGameDir()};
    std::unique_ptr<OpenGLSampleApplication> app;
};
} // namespace

TEST_F(VX5TextFontOnDisplay, ShouldShowBothLinesInTheirColourInsideTheMeasuredRectangleOnly)
{
    VX5TextFont font(app.get());
    ASSERT_TRUE(font.Create("Arial", 12)) << font.GetErrorText();
    const std::string text = "HELLO\nWORLD";
    const VX5TextFont::Rect rect = font.Measure(text, 20, 30);
    ASSERT_GT(rect.right - rect.left, 30);
    const int32_t middle = (rect.top + rect.bottom) / 2;
    const PlatformImage frame = Frame([&] { EXPECT_TRUE(font.Draw(text, rect.left, rect.top, 0xFF00FF00)); });

    // Each line's capitals cover a good part of its half of the rectangle.
    EXPECT_GT(Count(frame, rect.left, rect.top, rect.right, middle).green, 40);
    EXPECT_GT(Count(frame, rect.left, middle, rect.right, rect.bottom).green, 40);
    EXPECT_EQ(0, Count(frame, rect.left, rect.top, rect.right, rect.bottom).other);
    // Nothing outside it.
    EXPECT_EQ(0, Count(frame, 0, 0, Width, rect.top - 1).green);
    EXPECT_EQ(0, Count(frame, rect.right + 1, 0, Width, Height).green);
    EXPECT_EQ(0, Count(frame, 0, rect.bottom + 1, Width, Height).green);
}

TEST(VX5TextFontOnVirtualDisplay, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Screen text on OpenGL is tested under Xvfb, which is missing.";
    const char* options = std::getenv("ASAN_OPTIONS");
    ScopedEnvironment environment;
    environment.Set("ASAN_OPTIONS", std::string(options != nullptr ? options : "") + ":fast_unwind_on_malloc=0");
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("VX5TextFontOnDisplay.*", "1024x768x24"));
}
