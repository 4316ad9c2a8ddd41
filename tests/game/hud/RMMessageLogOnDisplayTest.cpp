// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): three lines entering the message log one after another, as the scene lets them in,
// drawn in the sample's log font and read back: three lines of text in the log's page, set apart from the
// black behind them, with the newest (the longest) at the bottom of the page and the oldest at the top.
#include "game/RMSampleGUIOnDisplay.h"
#include "game/hud/RMMessageLog.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "support/FrameReadBack.h"
#include "support/VirtualDisplay.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A square screen: the scene is one unit wide and high, 768 pixels to the unit.
constexpr int32_t Size = 768;
// "game scene.xnt"'s "MessageLog" page and its type "gamescenelog".
constexpr float LogLeft = 0.02f;
constexpr float LogTop = 0.45f;
constexpr float LogWidth = 0.5f;
constexpr float LogHeight = 0.25f;
constexpr const char* LogType = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entity><class>guipage</class>"
                                "<type>gamescenelog</type><font><family>Body</family><colour>#ffffff</colour>"
                                "</font><emsize>0.02</emsize></entity>\n";

int32_t Pixel(float units)
{
    return static_cast<int32_t>(units * static_cast<float>(Size));
}

// The log's white text, with the anti-aliased edges that are mostly white.
bool IsText(const PlatformRGBA& pixel)
{
    return pixel.r > 120 && pixel.g > 120 && pixel.b > 120;
}

// One line of text as drawn: its rows and the columns its text spans.
struct Band
{
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t left = 0;
    int32_t right = 0;
    int32_t Width() const { return right - left; }
};

// The runs of rows of the area that hold text pixels, top to bottom; a gap of a row or more ends a run.
std::vector<Band> TextBands(const PlatformImage& image, const PixelArea& area)
{
    std::vector<Band> bands;
    bool open = false;
    for (int32_t y = area.top; y < area.top + area.height; ++y)
    {
        int32_t left = area.left + area.width;
        int32_t right = area.left - 1;
        for (int32_t x = area.left; x < area.left + area.width; ++x)
            if (IsText(image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y))))
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        if (right < left)
        {
            open = false;
            continue;
        }
        if (!open)
            bands.push_back(Band{y, y, left, right});
        Band& band = bands.back();
        band.bottom = y;
        band.left = std::min(band.left, left);
        band.right = std::max(band.right, right);
        open = true;
    }
    return bands;
}

/*
 The game's application on a real square display with the sample game's files behind the test's
 own folder (its fonts and default GUI shader), and the log's page of the sample's type placed under
 the root window where the game scene's layout puts it.
*/
class RMMessageLogOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        RMMountSampleGUI(*App());
        m_folder.Write("resources/entities/logtest.xnt", LogType);
        VX5EntityManager& entities = *App()->GetEntityManager();
        entities.LoadEntityFile(VX5FileReference(L"resources\\entities\\logtest.xnt"));
        auto* type = dynamic_cast<VX5EntityGUIPageLayoutType*>(
            entities.FindType(VX5EntitySpec{"guipage", "gamescenelog"}, VX5EntityGUIPageLayoutType::ClassId));
        ASSERT_NE(nullptr, type);
        m_page = dynamic_cast<VX5EntityGUIPageLayout*>(entities.CreateFromType(type));
        ASSERT_NE(nullptr, m_page);
        // The root window owns the page from here on.
        ASSERT_EQ(1u, App()->GetRootWindow()->AddChild(m_page, "MessageLog", 0.5f));
        m_page->SetRect(LogLeft, LogTop, LogWidth, LogHeight);
        RMMessageLog::SetTimer(0.0f);
    }
    void TearDown() override { RMMessageLog::SetTimer(0.0f); }

    // The message enters the log as the game scene's frame lets a due line in.
    void Post(const wchar_t* text)
    {
        m_log.Add(std::make_unique<VX5XMLTree>(L"line", new VX5XMLCData(text)), RMMessageLog::NoSound, false, true);
        ASSERT_TRUE(m_log.Advance(1.0f, false));
        m_log.EnterNext(m_page->GetDocument());
        m_page->InvalidateText();
        m_page->ScrollToEnd();
        m_page->Think(0.0f);
    }
    PlatformImage Frame() const
    {
        App()->Think(16.0f);
        return RMDrawScreen(*App(), 16.0f);
    }

    RMMessageLog m_log;
    VX5EntityGUIPageLayout* m_page = nullptr;
};

TEST_F(RMMessageLogOnDisplay, ShouldShowThreeLinesWithTheNewestAtTheBottomOfThePage)
{
    const std::vector<const wchar_t*> lines{L"Ford held", L"Ford held by the Wardens",
                                            L"Ford held by the Wardens all day"};
    for (const wchar_t* line : lines)
        Post(line);
    // A frame or two for the page's texture to take the new text.
    PlatformImage image = Frame();
    image = Frame();

    const PixelArea page{Pixel(LogLeft), Pixel(LogTop), Pixel(LogWidth), Pixel(LogHeight)};
    const std::vector<Band> bands = TextBands(image, page);
    ASSERT_EQ(lines.size(), bands.size()) << "the ten blank lines the log starts with show nothing";
    for (size_t k = 1; k < bands.size(); ++k)
    {
        EXPECT_GT(bands[k].top, bands[k - 1].bottom) << "line " << k << " below the one before it";
        EXPECT_GT(bands[k].Width(), bands[k - 1].Width() + 20) << "line " << k << " is the longer text";
    }
    // The newest line ends near the page's bottom: the log is scrolled to its end, under which one
    // line's height at most stays free.
    const int32_t lineHeight = bands.back().bottom - bands.back().top + 1;
    EXPECT_LT(page.top + page.height - bands.back().bottom, 3 * lineHeight)
        << "the newest line's bottom at " << bands.back().bottom << " in a page ending at " << page.top + page.height;
    EXPECT_GT(bands.front().top, page.top + lineHeight) << "the oldest line below the blank lines above it";
    // Outside the page nothing of the log is drawn.
    const PixelArea below{page.left, page.top + page.height + 2, page.width, Pixel(0.05f)};
    EXPECT_EQ(0, CountPixelsIn(image, below, IsText));
}
} // namespace

TEST(RMMessageLogOnVirtualDisplay, ShouldPassTheMessageLogDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the message log's drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The message log is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMMessageLogOnDisplay.*"));
}
