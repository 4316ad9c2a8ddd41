// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the buttons of two commands drawn through the OpenGL device show, read back, the
// colour of their own icon cell of the sample game's button texture and not the other's.
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/objects/RMEntityCommandType.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformMessage.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/OpenGLSampleApplication.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5InputManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
constexpr int32_t Width = 128;
constexpr int32_t Height = 64;
// Each button leaves this much of its half of the screen free on every side.
constexpr float Inset = 0.05f;

// The centre colour of icon cell (column, row) of the sample game's button texture.
PlatformRGBA IconColour(int32_t column, int32_t row)
{
    return OpaqueRGB(static_cast<uint8_t>(40 + column * 30), static_cast<uint8_t>(40 + row * 30),
                     static_cast<uint8_t>(230 - (column + row) * 12));
}

// The commands "first" (slot 0) and "fourteenth" (slot 13), their buttons side by side: the
// left one over the left half of the screen, the right one over the right half.
class RMEntityCommandButtonOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        app = std::make_unique<OpenGLSampleApplication>(environment, Width, Height);
        app->GetEntityManager()->RegisterPrototype(&prototype, RMEntityCommandPrototype::ClassKeyword);
        app->Define("<entity><class>command</class><type>first</type><command>move</command>"
                    "<article>Command_Move</article><btniconslot>0</btniconslot></entity>"
                    "<entity><class>command</class><type>fourteenth</type><command>siege</command>"
                    "<article>Command_Siege</article><btniconslot>13</btniconslot></entity>");
        Place("first", 0.0f);
        Place("fourteenth", 1.0f);
        // The mouse rests in the bottom right corner, on neither button, so that both show their
        // normal state.
        const VX5Vector corner(static_cast<float>(Width - 1), static_cast<float>(Height - 1));
        app->GetCursorManager().SetPixelPosition(corner);
        app->GetInputManager().HandleWindowMessage(
            PlatformMessage::Mouse(PlatformMessageKind::MouseMove, Width - 1, Height - 1));
        app->Think(16.0f);
        app->Draw(16.0f);
        PlatformImage image;
        ASSERT_EQ(PlatformResultOk, app->GetDisplay()->GetDevice()->GetFrontBufferData(image));
        frame = image;
    }
    // A button of the command's type over most of one half of the 2 x 1 screen (x 0 or 1).
    void Place(const std::string& command, float x)
    {
        auto* type = dynamic_cast<RMEntityCommandType*>(app->GetEntityManager()->FindType(
            {.className = "command", .typeName = command}, RMEntityCommandType::ClassId));
        ASSERT_NE(nullptr, type);
        ASSERT_TRUE(type->CreateButtonMesh());
        std::unique_ptr<VX5EntityGUIWindow> button(
            dynamic_cast<VX5EntityGUIButton*>(app->GetEntityManager()->CreateFromType(type->GetButtonType())));
        ASSERT_NE(nullptr, button);
        button->SetRect(x + Inset, Inset, 1.0f - 2.0f * Inset, 1.0f - 2.0f * Inset);
        app->GetRootWindow()->AddChild(std::move(button), command, 0.5f);
    }

    ScopedSampleGameStrings strings;
    ScopedEnvironment environment;
    ScopedCurrentFolder current{SampleGameDir()};
    RMEntityCommandPrototype prototype;
    std::unique_ptr<OpenGLSampleApplication> app;
    PlatformImage frame;
};

TEST_F(RMEntityCommandButtonOnDisplay, ShouldShowEachCommandsOwnIconCell)
{
    const PlatformRGBA first = IconColour(0, 0);
    const PlatformRGBA fourteenth = IconColour(5, 1);
    ExpectPixelNear(first, frame.GetPixel(Width / 4, Height / 2), "the centre of the slot 0 button");
    ExpectPixelNear(fourteenth, frame.GetPixel(3 * Width / 4, Height / 2), "the centre of the slot 13 button");
    // The icon square covers the middle half of each button; neither shows the other's colour.
    const auto side = static_cast<int32_t>((1.0f - 2.0f * Inset) * Height / 2.0f);
    const int32_t icon = side * side;
    EXPECT_NEAR(icon, CountPixelsNear(frame, first), icon / 4);
    EXPECT_NEAR(icon, CountPixelsNear(frame, fourteenth), icon / 4);
    for (int32_t y = 0; y < Height; ++y)
    {
        for (int32_t x = 0; x < Width / 2; ++x)
        {
            const PlatformRGBA c = frame.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
            ASSERT_FALSE(std::abs(c.r - fourteenth.r) <= 2 && std::abs(c.g - fourteenth.g) <= 2 &&
                         std::abs(c.b - fourteenth.b) <= 2)
                << "slot 13's colour on the slot 0 button at " << x << ", " << y;
        }
    }
}
} // namespace

TEST(RMEntityCommandButtonOnVirtualDisplay, ShouldPassTheButtonDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the button drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Command buttons are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMEntityCommandButtonOnDisplay.*"));
}
