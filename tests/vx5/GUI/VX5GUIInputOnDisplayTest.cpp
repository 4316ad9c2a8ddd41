// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the sample's welcome scene takes a name typed through the input layer into its text
// field, and the script console opened over it runs a typed command and shows its output; what changed on
// the screen is read back.
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformMessage.h"
#include "platform/PlatformVirtualKeys.h"
#include "support/OpenGLSampleApplication.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedLanguageTables.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/GUI/VX5ConsoleState.h"
#include "vx5/GUI/VX5ConsoleWindow.h"
#include "vx5/GUI/VX5EntityGUIInput.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// Synthesised window messages go straight to the input manager, frames are stepped by hand, and
// the result is checked twice: as text held by the windows and as pixels read from the front
// buffer. The fixture builds the application, loads the key bindings and opens the scene before
// each test body. Without a display those tests skip themselves, and the last test reruns them in
// a child run under Xvfb. Pixel checks compare a count taken before typing with one taken after
// it, so a frame has to be drawn in between.
constexpr int32_t Width = 320;
constexpr int32_t Height = 240;
// Packed as 0xAARRGGBB, the same layout CountOtherThan builds from a shown pixel: red 0x2A, green
// 0x5C, blue 0x3A.
constexpr uint32_t Panel = 0xFF2A5C3Au;

class VX5GUIInputOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        // This state is reached through a singleton and outlives the application, so without the
        // reset one test's console could affect the next.
        VX5ConsoleState::Instance().Reset();
        app = std::make_unique<OpenGLSampleApplication>(environment, Width, Height);
        VX5XMLTree controls;
        controls.LoadFile(L"controls.xml");
        app->GetInputManager().LoadSettings(controls);
        app->GetScriptManager().RunScriptText(L"addwindow welcomescene", L"test");
        Frame();
        Frame();
    }
    // GoogleTest calls this even when SetUp skipped, so it must not touch app, which is null then.
    void TearDown() override { VX5ConsoleState::Instance().Reset(); }

    void Frame()
    {
        // Scripts go first, so a window opened by a command is already in the tree when the
        // application thinks and draws in the same frame.
        app->GetScriptManager().Think(16.0f, 16.0f);
        app->Think(16.0f);
        app->Draw(16.0f);
    }
    void Send(const PlatformMessage& message) { app->GetInputManager().HandleWindowMessage(message); }
    void Type(const std::u32string& text)
    {
        // One message per code point with no key down or up around it; a backspace travels the
        // same way, as the character \b.
        for (char32_t character : text)
            Send(PlatformMessage::Char(character));
    }
    void Key(uint32_t virtualKey)
    {
        // Sends no character message, so it suits keys that act rather than write, such as Home,
        // End, Return and Up.
        Send(PlatformMessage::Key(PlatformMessageKind::KeyDown, virtualKey));
        Send(PlatformMessage::Key(PlatformMessageKind::KeyUp, virtualKey));
    }
    // A click of the left button with the cursor at the window's local point.
    void Click(VX5EntityGUIWindow& window, const VX5Vector& local)
    {
        const VX5Vector screen = window.LocalToScreen(local);
        app->GetCursorManager().SetCursorPosition(screen);
        // Screen coordinates run from -1 to 1 with y upwards, pixels from the top left with y
        // downwards: (0.5, 0.5) becomes x = 1.5 / 2 * 320 = 240 and y = 0.5 / 2 * 240 = 60.
        const auto x = static_cast<int32_t>((screen.x + 1.0f) / 2.0f * Width);
        const auto y = static_cast<int32_t>((1.0f - screen.y) / 2.0f * Height);
        Send(PlatformMessage::Mouse(PlatformMessageKind::LeftButtonDown, x, y));
        Send(PlatformMessage::Mouse(PlatformMessageKind::LeftButtonUp, x, y));
    }
    VX5EntityGUIInput* Name() const { return app->GetRootWindow()->FindTextInput("Name", true); }
    // Pixels of the window's rectangle on the screen that differ from the colour.
    uint32_t CountOtherThan(VX5EntityGUIWindow& window, uint32_t colour) const
    {
        PlatformImage shown;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns a count.
        EXPECT_EQ(PlatformResultOk, app->GetDisplay()->GetDevice()->GetFrontBufferData(shown));
        const VX5IntRect rect = app->GetRootWindow()->ScreenRectToPixels(
            window.LocalToScreen(VX5Vector(0.0f, 0.0f)), window.LocalToScreen(window.GetSize()));
        uint32_t count = 0;
        // Clamping to the screen keeps GetPixel within the picture when a window hangs over an
        // edge; right and bottom are excluded.
        for (int32_t y = std::max(0, rect.top); y < std::min(Height, rect.bottom); ++y)
            for (int32_t x = std::max(0, rect.left); x < std::min(Width, rect.right); ++x)
            {
                const PlatformRGBA rgba = shown.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
                // Alpha is forced to 0xFF, so only red, green and blue decide; a difference of 1
                // in one of them is enough to count the pixel.
                const uint32_t pixel = 0xFF000000u | (static_cast<uint32_t>(rgba.r) << 16) |
                                       (static_cast<uint32_t>(rgba.g) << 8) | rgba.b;
                if (pixel != colour)
                    ++count;
            }
        return count;
    }

    // Members are destroyed in reverse order, so the application goes before the environment,
    // folder and language tables it was started with.
    ScopedEnvironment environment;
    ScopedCurrentFolder current{SampleGameDir()};
    ScopedLanguageTables tables;
    std::unique_ptr<OpenGLSampleApplication> app;
};
} // namespace

TEST_F(VX5GUIInputOnDisplay, ShouldShowTheNameTypedIntoTheWelcomeField)
{
    VX5EntityGUIInput* name = Name();
    ASSERT_NE(nullptr, name);
    const uint32_t before = CountOtherThan(*name, Panel);
    // Nothing has been clicked yet, so these characters must not reach the field.
    Type(U"ignored");
    EXPECT_EQ(L"", name->GetText());
    Click(*name, VX5Vector(0.25f, 0.03f));
    Frame();
    ASSERT_TRUE(name->HasFocus());
    // Home puts the caret before "Tarvic", so "Lord " lands in front; End moves it to 11, x makes
    // it 12 and the backspace takes it back to 11.
    Type(U"Tarvic");
    Key(PlatformVK_HOME);
    Type(U"Lord ");
    Key(PlatformVK_END);
    Type(U"x\b");
    // Half a second on, the focused caret is in the visible half of its blink.
    for (int frame = 0; frame < 32; ++frame)
        Frame();
    EXPECT_EQ(L"Lord Tarvic", name->GetText());
    EXPECT_EQ(11u, name->GetCaret());
    const uint32_t after = CountOtherThan(*name, Panel);
    // The margin of 100 pixels asks for visible glyphs, not just a stray changed pixel or the thin
    // caret.
    EXPECT_GT(after, before + 100) << "before " << before << ", after " << after;
}

TEST_F(VX5GUIInputOnDisplay, ShouldRunACommandTypedIntoTheConsoleAndShowItsOutput)
{
    auto* console = dynamic_cast<VX5ConsoleWindow*>(
        app->GetRootWindow()->OpenDialog(VX5EntitySpec{.className = "console", .typeName = "console"}));
    ASSERT_NE(nullptr, console);
    Frame();
    const uint32_t background = 0xFF202830u;
    const uint32_t before = CountOtherThan(*console->GetOutput(), background);
    // No click comes first: the opened console must take the keyboard by itself.
    Type(U"echo \"Forward, banners!\"");
    EXPECT_EQ(L"echo \"Forward, banners!\"", console->GetInput()->GetText());
    Key(PlatformVK_RETURN);
    // The frames let the command run and its output be laid out and drawn before the text and
    // pixels are checked.
    Frame();
    Frame();
    EXPECT_EQ(L"", console->GetInput()->GetText());
    const auto& lines = console->GetOutput()->GetDocument().GetChildren();
    ASSERT_GE(lines.size(), 3u);
    // The newest line is at the back, and its first child holds the echoed text; the cast is there
    // because the list is read through a const reference.
    const auto* last = const_cast<VX5XMLElement*>(lines.back())->AsTree();
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(L"Forward, banners!", last->GetChildren().front()->AsCData()->text);
    const uint32_t after = CountOtherThan(*console->GetOutput(), background);
    EXPECT_GT(after, before + 100) << "before " << before << ", after " << after;
    // The input was emptied by Return, so the text can only come back from the console's history.
    Key(PlatformVK_UP);
    EXPECT_EQ(L"echo \"Forward, banners!\"", console->GetInput()->GetText());
}

TEST(VX5GUIInputOnVirtualDisplay, ShouldPassTheDisplayTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the display tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty())
        << "The text input on OpenGL is tested under Xvfb, which is missing.";
    // The system libraries' leaks are only known by them when the whole stack is walked.
    const char* options = std::getenv("ASAN_OPTIONS");
    ScopedEnvironment environment;
    // The string is built before Set changes the environment; with no options set it is just
    // ":fast_unwind_on_malloc=0", as std::string must not be given a null pointer.
    environment.Set("ASAN_OPTIONS",
                    std::string(options != nullptr ? options : "") + ":fast_unwind_on_malloc=0");
    // The filter matches the fixture's tests but not this one, whose suite name differs, so the
    // child run does not start another.
    EXPECT_EQ(0, RunTestsUnderVirtualDisplay("VX5GUIInputOnDisplay.*", "1024x768x24"));
}
