// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): two news tags at once in their column above the message log, drawn and read back;
// each background in its own notice's colour (the value the tag gives its background part's own shader
// parameter), each icon, each title laid out in the sample's font, and nothing between the two.
#include "game/RMSampleGUIOnDisplay.h"
#include "game/RMTagTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/world/RMEventNoticeExplicit.h"
#include "game/world/RMNewsTag.h"
#include "game/world/RMProcessWideObjects.h"
#include "support/FrameReadBack.h"
#include "support/ImageFiles.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// A square screen: the scene is one unit wide and high, 256 pixels to the unit.
constexpr int32_t Size = 256;
// Where the scene's message log begins: the column of tags stands on it.
constexpr float LogTop = 0.7f;

// The two notices' colours, and the icon's plain green.
constexpr PlatformRGBA Red{204, 51, 51, 255};
constexpr PlatformRGBA Blue{51, 77, 230, 255};
constexpr PlatformRGBA Green{40, 200, 60, 255};

bool IsWhite(const PlatformRGBA& pixel)
{
    return pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
}
bool IsBlack(const PlatformRGBA& pixel)
{
    return pixel.r < 8 && pixel.g < 8 && pixel.b < 8;
}
// The pixels inside the rectangle, without margin pixels on each side.
PixelArea Inside(const VX5IntRect& rect, int32_t margin = 1)
{
    return {rect.left + margin, rect.top + margin, rect.right - rect.left - 2 * margin,
            rect.bottom - rect.top - 2 * margin};
}

/*
 The game's application on a real square display with the sample game's files behind the test's
 own folder (its fonts, strings and default GUI shader) and the tag parts of the test data (a
 background whose shader draws the tag's window colour, a plain icon and the text page). The scene
 window holds "Items" and the message log's background at LogTop, as the game scene's layout does.
*/
class RMNewsTagsOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        App()->GetFileManager()->Mount(
            new VX5Win32FileSystem(VX5ToWide((TestDataDir() / "game" / "newstags").string())), 0);
        RMMountSampleGUI(*App());
        m_folder.Write("resources/images/tagplain.png", MakePNGFile(MakeSolidTexels(8, 8, 255, 255, 255, 255)));
        m_folder.Write("resources/images/tagicon.png", MakePNGFile(MakeSolidTexels(8, 8, Green.b, Green.g, Green.r, 255)));
        App()->GetEntityManager()->LoadEntityFile(VX5FileReference(L"resources\\entities\\newstags.xnt"));
        for (VX5EntitySpec& spec : Game().GetTagSpecs())
            spec = VX5EntitySpec();
        Game().GetTagSpecs()[RMTagBase::Background] = {.className = "guisprite", .typeName = "tagbackground"};
        Game().GetTagSpecs()[RMTagBase::Icon] = {.className = "guisprite", .typeName = "tagicon"};
        Game().GetTagSpecs()[RMTagBase::Text] = {.className = "guipage", .typeName = "tagtext"};

        // The root window owns the scene window from here on.
        VX5EntityGUIWindow* window = RMMakeTagSceneWindow(*App(), 1.0f, LogTop).release();
        ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(window, "Scene", 0.5f));
        m_scene = std::make_unique<RMEntityGameScene>(App());
        m_scene->SetWindow(window);
    }
    void TearDown() override
    {
        m_scene.reset();
        Game().GetNotices().clear();
        // The shared tooltip texts refer to this test's strings.
        g_newsTagTooltip.Clear();
        for (VX5MacroString& text : g_newsTooltipTexts)
            text.Reset();
    }

    RMNewsTag& Post(const PlatformRGBA& colour)
    {
        const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        const uint32_t headline = strings.FindIndex("Strings::LoadingEntity");
        const RMEventNotice::Colour shade{static_cast<float>(colour.r) / 255.0f, static_cast<float>(colour.g) / 255.0f,
                                          static_cast<float>(colour.b) / 255.0f, 1.0f};
        m_scene->AddEventNotice(std::make_unique<RMEventNoticeExplicit>(App(), 10, 3, shade, 4, 5.0f, 6.0f, headline,
                                                                        headline, 0, L"", L"", L""),
                                60.0f, false, false);
        return static_cast<RMNewsTag&>(*m_scene->GetTags().back());
    }
    PlatformImage Frame() const
    {
        App()->Think(16.0f);
        return RMDrawScreen(*App(), 16.0f);
    }
    // The part's rectangle on the screen in pixels.
    static VX5IntRect PixelsOf(const RMTagBase& tag, RMTagBase::Part part)
    {
        VX5EntityGUIWindow* window = tag.GetPart(part);
        auto* root = dynamic_cast<VX5RootWindow*>(window->GetRoot());
        return root->ScreenRectToPixels(window->LocalToScreen(VX5Vector(0.0f, 0.0f)),
                                        window->LocalToScreen(window->GetSize()));
    }
    // The background's band to the right of the icon, a pixel in from its edges: the colour and the title.
    static PixelArea BandOf(const RMTagBase& tag)
    {
        const VX5IntRect background = PixelsOf(tag, RMTagBase::Background);
        const VX5IntRect icon = PixelsOf(tag, RMTagBase::Icon);
        return Inside({icon.right, background.top, background.right, background.bottom});
    }

    ScopedSampleGameStrings m_strings;
    std::unique_ptr<RMEntityGameScene> m_scene;
};

TEST_F(RMNewsTagsOnDisplay, ShouldDrawTwoTagsAtOnceEachInItsOwnColourWithItsIconAndTitle)
{
    RMNewsTag& lower = Post(Red);
    RMNewsTag& upper = Post(Blue);
    // A tag is placed a second after the one before it; both rise into the column and settle.
    for (int frame = 0; frame < 2000; ++frame)
        m_scene->UpdateTags(16.0f);
    ASSERT_TRUE(lower.IsPlaced());
    ASSERT_TRUE(upper.IsPlaced());
    EXPECT_EQ(0u, lower.GetStackIndex());
    EXPECT_EQ(1u, upper.GetStackIndex());
    const PlatformImage image = Frame();

    const PixelArea lowerBand = BandOf(lower);
    const PixelArea upperBand = BandOf(upper);
    ASSERT_LT(upperBand.top + upperBand.height, lowerBand.top) << "the second tag stands above the first";
    // The title is measured by the page: "News: Reading definitions" is far wider than the margin alone.
    EXPECT_GT(lower.GetTextWidth(), 0.1f);
    ASSERT_GT(lowerBand.width, Size / 10);
    struct Band
    {
        PixelArea pixels;
        PlatformRGBA own;
        PlatformRGBA other;
        const char* name;
    };
    for (const Band& band : {Band{lowerBand, Red, Blue, "lower"}, Band{upperBand, Blue, Red, "upper"}})
    {
        const PlatformRGBA own = band.own;
        const PlatformRGBA other = band.other;
        EXPECT_GT(CountPixelsIn(image, band.pixels, [own](const PlatformRGBA& p) { return IsPixelNear(p, own, 12); }),
                  band.pixels.Size() / 3)
            << band.name << ": the background in its notice's colour";
        EXPECT_EQ(0, CountPixelsIn(image, band.pixels, [other](const PlatformRGBA& p) { return IsPixelNear(p, other, 12); }))
            << band.name;
        EXPECT_GT(CountPixelsIn(image, band.pixels, IsWhite), 20) << band.name << ": its title's white text";
    }
    for (const RMNewsTag* tag : {&lower, &upper})
    {
        const PixelArea middle = Inside(PixelsOf(*tag, RMTagBase::Icon), 2);
        EXPECT_EQ(middle.Size(), CountPixelsIn(image, middle, [](const PlatformRGBA& p) { return IsPixelNear(p, Green, 12); }));
    }
    // Between the two backgrounds, right of the icons, the screen stays black.
    const int32_t gapTop = upperBand.top + upperBand.height + 2;
    const PixelArea gap{lowerBand.left, gapTop, lowerBand.width, lowerBand.top - 4 - gapTop};
    ASSERT_GT(gap.height, 0);
    EXPECT_EQ(gap.Size(), CountPixelsIn(image, gap, IsBlack));
}
} // namespace

TEST(RMNewsTagsOnVirtualDisplay, ShouldPassTheNewsTagDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the news tags' drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The news tags are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMNewsTagsOnDisplay.*"));
}
