// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the sample game's loading scene, made from its own layout with its pictures, fonts,
// shaders, strings and loading tips, drawn and read back while a queue of steps loads under a fake clock: first
// the maker's logo alone on black, then the backdrop with a loading tip in "Status", and a progress bar along
// the bottom that reaches further right from frame to frame.
#include "game/RMSampleGUIOnDisplay.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/frontend/RMEntityLoadingSceneTestSupport.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/sound/RMSoundDesigner.h"
#include "platform/PlatformClock.h"
#include "support/FrameReadBack.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/VirtualDisplay.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Language.h"
#include "vx5/files/VX5FileReference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
using State = RMEntityLoadingScene::LoadingState;

// A square screen: the scene is one unit wide and high, 256 pixels to the unit.
constexpr int32_t Size = 256;
constexpr float FrameTime = 100.0f;

int32_t Pixel(float units)
{
    return static_cast<int32_t>(units * static_cast<float>(Size));
}

// Where the sample layout ("loading scene.xnt") puts the controls on a square screen: the logo 0.4
// square in the middle from 0.2 down; "Status" from 0.1 across and 0.62 down, 0.7 by 0.16; the bar
// from 0.1 across at 0.9 down, 0.04 high and at most 0.8 wide.
const PixelArea LogoCentre{Pixel(0.45f), Pixel(0.35f), Pixel(0.1f), Pixel(0.1f)};
const PixelArea StatusArea{Pixel(0.1f), Pixel(0.62f), Pixel(0.7f), Pixel(0.16f)};
// Near the top left corner, clear of every control but the backdrop (and of the screen's edge
// pixels, which the backdrop's edge may leave out).
const PixelArea Corner{2, 2, Pixel(0.08f), Pixel(0.04f)};
const int32_t BarRow = Pixel(0.92f);

// The logo's gold disc (250, 210, 90).
bool IsGold(const PlatformRGBA& pixel)
{
    return pixel.r > 200 && pixel.g > 160 && pixel.b < 150;
}
// The backdrop's dark blue fade, from (30, 50, 90) down to (10, 15, 30).
bool IsBackdrop(const PlatformRGBA& pixel)
{
    return pixel.b > pixel.r + 10 && pixel.b >= 25 && pixel.b < 120;
}
bool IsBlack(const PlatformRGBA& pixel)
{
    return pixel.r < 8 && pixel.g < 8 && pixel.b < 8;
}
// The white text of "Status".
bool IsWhiteText(const PlatformRGBA& pixel)
{
    return pixel.r > 200 && pixel.g > 200 && pixel.b > 200;
}
// The bar's orange (230, 120, 30).
bool IsBar(const PlatformRGBA& pixel)
{
    return IsPixelNear(pixel, PlatformRGBA{230, 120, 30, 255}, 30);
}

// The last pixel of the bar's colour along the bar's row; -1 when there is none.
int32_t BarRightEnd(const PlatformImage& image)
{
    int32_t end = -1;
    for (int32_t x = 0; x < Size; ++x)
        if (IsBar(image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(BarRow))))
            end = x;
    return end;
}

// A step that is done after a number of calls, each writing its share of progress.
class CountedItem : public LoadItem
{
public:
    explicit CountedItem(uint32_t steps) : LoadItem(nullptr), m_steps(steps) {}
    int32_t Step(float* progress) override
    {
        ++m_done;
        *progress = static_cast<float>(m_done) / static_cast<float>(m_steps);
        return 1;
    }
    bool IsDone() override { return m_done >= m_steps; }

private:
    uint32_t m_steps;
    uint32_t m_done = 0;
};

/*
 The game's application on a real square display with the sample game's files (its shaders from
 their archive) behind the test's own folder, its font registry, loading-scene layout, strings and
 tip files, and a sound designer. The scene runs a queue of counted steps under a fake clock.
*/
class RMEntityLoadingSceneOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        RMMountSampleGUI(*App());
        App()->GetEntityManager()->LoadEntityFile(
            VX5FileReference(L"resources\\entities\\gui\\scenes\\loading scene.xnt"));
        ASSERT_EQ(1u, Game().GetTips().Load());
        App()->SetSoundDesigner(new RMSoundDesigner(App()));
    }

    void Start(uint32_t logoSteps, uint32_t tipSteps)
    {
        m_scene = RMMakeLoadingScene(*App(), m_clock);
        ASSERT_NE(nullptr, m_scene);
        m_scene->AddItem(std::make_unique<CountedItem>(logoSteps));
        m_scene->AddItem(std::make_unique<CountedItem>(tipSteps));
        m_scene->SetSize(1.0f, 1.0f);
        ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(m_scene, std::string(), 0.0f));
    }
    // Thinks frames until the scene is in that state; false when it never gets there.
    bool RunTo(State state)
    {
        for (int frame = 0; frame < 1000; ++frame)
        {
            if (m_scene->GetState() == state)
                return true;
            Think();
        }
        return false;
    }
    void Think()
    {
        m_clock.Advance(static_cast<uint32_t>(FrameTime));
        App()->Think(FrameTime);
    }
    PlatformImage Frame()
    {
        Think();
        return RMDrawScreen(*App(), FrameTime);
    }
    std::wstring StatusText() const
    {
        return dynamic_cast<VX5EntityGUIPageLayout&>(*m_scene->FindChild("Status", VX5FourCC("UNKN"), false)).GetText();
    }

    ScopedSampleGameStrings m_strings;
    PlatformFakeClock m_clock;
    RMEntityLoadingScene* m_scene = nullptr;
};

TEST_F(RMEntityLoadingSceneOnDisplay, ShouldShowTheLogoThenTheBackdropWithATipAndAGrowingBar)
{
    // 100 ms frames: the first step ends after more than 3 s, so the logo gives way to the backdrop.
    ASSERT_NO_FATAL_FAILURE(Start(35, 60));
    ASSERT_TRUE(RunTo(State::LoadWithLogo));
    for (int frame = 0; frame < 10; ++frame)
        Think();
    const PlatformImage logo = Frame();
    ASSERT_EQ(State::LoadWithLogo, m_scene->GetState());
    EXPECT_GT(CountPixelsIn(logo, LogoCentre, IsGold), LogoCentre.Size() * 3 / 4) << "the logo's disc is lit";
    EXPECT_EQ(Corner.Size(), CountPixelsIn(logo, Corner, IsBlack)) << "no backdrop behind the logo yet";
    const int32_t logoBar = BarRightEnd(logo);
    EXPECT_GE(logoBar, Pixel(0.1f)) << "the bar shows from the start";

    ASSERT_TRUE(RunTo(State::LoadWithTips));
    const PlatformImage tips = Frame();
    EXPECT_EQ(Corner.Size(), CountPixelsIn(tips, Corner, IsBackdrop)) << "the backdrop fills the screen";
    EXPECT_EQ(0, CountPixelsIn(tips, LogoCentre, IsGold)) << "the logo has gone";
    std::wstring tip;
    VX5Language::FindTable(VX5LanguageGameTable).GetStringByName("LoadingTip1").ToWString(tip);
    EXPECT_EQ(L"<p align=\"center\">" + tip + L"</p>", StatusText());
    EXPECT_GT(CountPixelsIn(tips, StatusArea, IsWhiteText), 50) << "the tip's text in \"Status\"";
    const int32_t tipsBar = BarRightEnd(tips);
    EXPECT_GT(tipsBar, logoBar);

    for (int frame = 0; frame < 20; ++frame)
        Think();
    const PlatformImage later = Frame();
    ASSERT_EQ(State::LoadWithTips, m_scene->GetState());
    EXPECT_GT(BarRightEnd(later), tipsBar) << "the bar reaches further right as the steps go on";
    EXPECT_LT(BarRightEnd(later), Pixel(0.9f)) << "and stays short of its full width while loading";
}
} // namespace

TEST(RMEntityLoadingSceneOnVirtualDisplay, ShouldPassTheLoadingSceneDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the loading scene's drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The loading scene is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMEntityLoadingSceneOnDisplay.*"));
}
