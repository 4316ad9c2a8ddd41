// Tests of the development command of the display "clipping": its line and write-back, and its answers
// without a game or a display.
#include "RMScriptCommandTestSupport.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>

namespace
{
class RMScriptDisplayCommandsTest : public RMScriptCommandFixture
{
protected:
    RMScriptDisplayCommandsTest() : m_scene(std::make_unique<RMEntityGameScene>(App())) {}

    std::unique_ptr<RMEntityGameScene> m_scene;
};

TEST_F(RMScriptDisplayCommandsTest, ShouldWriteBackWhatTheyReadAndRefuseWhatDoesNot)
{
    for (const wchar_t* line : {L"clipping true", L"clipping false"})
    {
        const std::wstring written = RoundTrip(line);
        EXPECT_EQ(RoundTrip(written), written) << VX5ToNarrow(line);
        EXPECT_FALSE(Parse(line)->IsAllowedInSavedGame()) << VX5ToNarrow(line);
    }
    for (const wchar_t* line : {L"clipping", L"clipping maybe"})
        EXPECT_THROW(Parse(line), std::exception) << VX5ToNarrow(line);
}

TEST(RMScriptDisplayCommandsWithoutGameTest, ShouldAnswerCannotActWithoutAGame)
{
    RMApp application(nullptr);
    VX5Script script(&application.GetScriptManager(), L"test");
    for (const wchar_t* line : {L"clipping true", L"clipping false"})
        EXPECT_EQ(application.GetScriptManager().ParseCommand(line)->Execute(0.0f, 0.0f, script),
                  VX5ScriptCommand::CannotAct)
            << VX5ToNarrow(line);
}

// Nothing is switched in a program without a display, and the command says so.
TEST_F(RMScriptDisplayCommandsTest, ShouldNotReportClippingSwitchedWithoutADisplay)
{
    ASSERT_EQ(App()->GetShaderManager(), nullptr);
    EXPECT_EQ(Run(L"clipping false"), VX5ScriptCommand::CannotAct);
}

} // namespace
