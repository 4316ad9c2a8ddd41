// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the sample game's start-up script opens its welcome scene and its question over the
// window tree, the frame is drawn through the OpenGL device and the picture it shows is read back; left
// mouse button messages handed to the input layer drive the scene's button under the game's cursor.
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformWindow.h"
#include "support/GameCommandStandIns.h"
#include "support/OpenGLSampleApplication.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLanguageTables.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Game.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int32_t Width = 320;
constexpr int32_t Height = 240;

// A pixel of the picture and the colour (0xAARRGGBB) it should show.
struct ExpectedPixel
{
    uint32_t x;
    uint32_t y;
    uint32_t colour;
};

class VX5GUISampleOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        app = std::make_unique<OpenGLSampleApplication>(environment, Width, Height);
        // The start-up script also gives the game's commands, which a plain engine application
        // lacks.
        RegisterGameCommandStandIns(app->GetScriptManager());
        app->GetScriptManager().LoadScriptFile(L"Resources/Scripts/gamestartup.gsc");
        Frame();
    }

    // One frame of the running game (game time passes 100 ms a frame), drawn and shown; the
    // window's messages go to the input layer first.
    void Frame()
    {
        PlatformWindow* window = app->GetDisplay()->GetWindow();
        PlatformMessage message;
        while (window->HasMessage() && window->NextMessage(message))
            app->GetInputManager().HandleWindowMessage(message);
        app->GetInputManager().CheckWindowFocus();
        app->GetScriptManager().Think(16.0f, 100.0f);
        app->Think(16.0f);
        app->Draw(16.0f);
    }

    VX5EntityGUIMessageBox* Box() const
    {
        return dynamic_cast<VX5EntityGUIMessageBox*>(
            app->GetRootWindow()->FindChild("messagebox", VX5EntityBaseType::ClassId, true));
    }

    // Every pixel of the list against what the window shows now.
    void ExpectShown(const std::vector<ExpectedPixel>& pixels) const
    {
        PlatformImage shown;
        ASSERT_EQ(PlatformResultOk, app->GetDisplay()->GetDevice()->GetFrontBufferData(shown));
        ASSERT_EQ(static_cast<uint32_t>(Width), shown.GetWidth());
        ASSERT_EQ(static_cast<uint32_t>(Height), shown.GetHeight());
        for (const ExpectedPixel& pixel : pixels)
        {
            const PlatformRGBA rgba = shown.GetPixel(pixel.x, pixel.y);
            const uint32_t colour = (static_cast<uint32_t>(rgba.a) << 24) | (static_cast<uint32_t>(rgba.r) << 16) |
                                    (static_cast<uint32_t>(rgba.g) << 8) | rgba.b;
            EXPECT_EQ(pixel.colour, colour) << std::hex << "at " << std::dec << pixel.x << "," << pixel.y;
        }
    }

    // The window message of the left mouse button going down or up, handed to the input layer as
    // the frame loop hands it the window's messages, then two frames.
    void LeftButton(bool down)
    {
        PlatformMessage message;
        message.kind = down ? PlatformMessageKind::LeftButtonDown : PlatformMessageKind::LeftButtonUp;
        app->GetInputManager().HandleWindowMessage(message);
        Frame();
        Frame();
    }

    // The shown pixel's red, green and blue are each within 2 of the colour's.
    ::testing::AssertionResult ShowsNear(uint32_t x, uint32_t y, uint32_t colour) const
    {
        PlatformImage shown;
        app->GetDisplay()->GetDevice()->GetFrontBufferData(shown);
        const PlatformRGBA rgba = shown.GetPixel(x, y);
        const int32_t channels[3] = {rgba.r, rgba.g, rgba.b};
        for (int k = 0; k < 3; ++k)
        {
            const int32_t expected = static_cast<int32_t>((colour >> (16 - 8 * k)) & 0xFF);
            if (std::abs(channels[k] - expected) > 2)
                return ::testing::AssertionFailure() << "at " << x << "," << y << " shown " << channels[0] << " "
                                                     << channels[1] << " " << channels[2] << std::hex << " not "
                                                     << colour;
        }
        return ::testing::AssertionSuccess();
    }

    ScopedEnvironment environment;
    ScopedCurrentFolder current{SampleGameDir()};
    ScopedLanguageTables tables;
    std::unique_ptr<OpenGLSampleApplication> app;
};

constexpr uint32_t Black = 0xFF000000u;
constexpr uint32_t Panel = 0xFF2A5C3Au;
constexpr uint32_t BoxFace = 0xFFD8C8A0u;
constexpr uint32_t ButtonRow = 0xFF7A5A30u;
// The button's grey (100) times the brightness of its state; the frame's border and centre.
constexpr uint32_t ButtonNormal = 0xFF646464u;
constexpr uint32_t ButtonLit = 0xFF828282u;
constexpr uint32_t ButtonPressedLit = 0xFF4B4B4Bu;
constexpr uint32_t FrameBorder = 0xFFC8A03Cu;
constexpr uint32_t FrameCentre = 0xFF281E14u;
} // namespace

TEST_F(VX5GUISampleOnDisplay, ShouldShowTheWelcomePanelAndTheQuestionWhereTheirLayoutPutsThem)
{
    ASSERT_NE(nullptr, Box());
    // 320 x 240: the root is 4/3 wide. The panel spans (0.05, 0.05) to (width - 0.05, 0.25): pixels
    // 12 to 308 across, 12 to 60 down. The box, 0.5 x 0.25 in the middle: x 100 to 220, y 90 to 150,
    // its buttons' row along the bottom from y 133 to 145. The question's text starts at the box's
    // left, below its title, so the face shows right of and below its one line.
    ExpectShown({{160, 36, Panel},
                 {14, 14, Panel},
                 {306, 58, Panel},
                 {10, 10, Black},
                 {310, 36, Black},
                 {160, 64, Black},
                 {210, 128, BoxFace},
                 {101, 91, BoxFace},
                 {218, 148, BoxFace},
                 {160, 139, ButtonRow},
                 {160, 148, BoxFace},
                 {98, 110, Black},
                 {222, 110, Black},
                 {160, 152, Black},
                 {0, 0, Black},
                 {319, 239, Black}});
}

TEST_F(VX5GUISampleOnDisplay, ShouldShowAnEmptyScreenOnceTheAnswerClosesTheQuestionAndTheScene)
{
    ASSERT_NE(nullptr, Box());
    Box()->FindPageLayout("Buttons", true)->ClickLink(L"yes");
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ(nullptr, Box());
    EXPECT_EQ(nullptr, app->GetRootWindow()->FindChild("Welcome", VX5EntityBaseType::ClassId, true));
    ExpectShown({{160, 36, Black}, {12, 12, Black}, {160, 110, Black}, {160, 139, Black}});
}

TEST_F(VX5GUISampleOnDisplay, ShouldLightPressAndClickTheWelcomeButtonUnderTheMouseAndHideTheFrame)
{
    VX5XMLTree controls;
    controls.LoadFile(L"controls.xml");
    app->GetInputManager().LoadSettings(controls);
    // The button spans pixels 12 to 60 across and 192 to 216 down; the frame 216 to 300 and 180
    // to 228, its border 0.02 (about 5 pixels) wide.
    ExpectShown({{36, 204, ButtonNormal}, {218, 204, FrameBorder}, {258, 182, FrameBorder}, {258, 204, FrameCentre}});
    // The game's cursor goes over the button's centre: it lights.
    app->GetCursorManager().SetCursorPosition(VX5Vector(36.0f / 160.0f - 1.0f, 1.0f - 204.0f / 120.0f));
    Frame();
    Frame();
    EXPECT_TRUE(ShowsNear(36, 204, ButtonLit));
    LeftButton(true);
    EXPECT_TRUE(ShowsNear(36, 204, ButtonPressedLit));
    EXPECT_TRUE(ShowsNear(258, 204, FrameCentre));
    LeftButton(false);
    // The click script hid the frame; the button is lit again.
    EXPECT_TRUE(ShowsNear(36, 204, ButtonLit));
    ExpectShown({{218, 204, Black}, {258, 204, Black}});
    // Pressed over the button and released away from it, the button does not click.
    LeftButton(true);
    app->GetCursorManager().SetCursorPosition(VX5Vector(0.5f, 0.5f));
    Frame();
    LeftButton(false);
    EXPECT_TRUE(ShowsNear(36, 204, ButtonNormal));
}

TEST(VX5GUISampleOnVirtualDisplay, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty())
        << "The window tree on OpenGL is tested under Xvfb, which is missing.";
    // The system libraries' leaks are only known by them when the whole stack is walked.
    const char* options = std::getenv("ASAN_OPTIONS");
    ScopedEnvironment environment;
    environment.Set("ASAN_OPTIONS",
                    std::string(options != nullptr ? options : "") + ":fast_unwind_on_malloc=0");
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("VX5GUISampleOnDisplay.*", "1024x768x24"));
}
