// Tests of the development command "debugfontsize": the game scene's debug font made anew at the height,
// no font for a height the registry cannot give, its read errors, and its answers without a game or a scene.
#include "RMScriptCommandTestSupport.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/GUI/VX5TextFont.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"

#include "support/ScopedLanguageTables.h"
#include "support/TestPaths.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
// A game scene, with the sample game's font registry, whose "Arial" is DejaVu Sans, read through a file
// manager on the sample game's folder for as long as the test runs (so that the application, as it goes,
// writes no settings).
class RMScriptDebugFontSizeTest : public RMScriptCommandFixture
{
protected:
    RMScriptDebugFontSizeTest() : m_scene(std::make_unique<RMEntityGameScene>(App()))
    {
        auto* files = new VX5FileManager(&App()->GetIdentity());
        App()->SetFileManager(files);
        files->Mount(new VX5Win32FileSystem(SampleGameDir().wstring()), VX5FourCC("DFLT"));
        try
        {
            App()->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        }
        catch (...)
        {
            App()->SetFileManager(nullptr);
            throw;
        }
    }
    ~RMScriptDebugFontSizeTest() override
    {
        m_scene.reset();
        App()->SetFileManager(nullptr);
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
};

struct HeightCase
{
    const wchar_t* line;
    uint32_t height;
};

class RMScriptDebugFontHeightTest : public RMScriptDebugFontSizeTest, public testing::WithParamInterface<HeightCase>
{
};

TEST_P(RMScriptDebugFontHeightTest, ShouldMakeTheDebugFontAnewAtTheHeight)
{
    ASSERT_EQ(Run(L"debugfontsize 30"), VX5ScriptCommand::Done);
    const VX5TextFont* before = m_scene->GetDebugFont();
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(Run(GetParam().line), VX5ScriptCommand::Done);
    const VX5TextFont* font = m_scene->GetDebugFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetPixelHeight(), GetParam().height);
    EXPECT_GT(font->GetLineHeight(), 0);
    EXPECT_EQ(RoundTrip(GetParam().line), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMScriptDebugFontHeightTest,
                         testing::Values(HeightCase{L"debugfontsize 12", 12}, HeightCase{L"debugfontsize 1", 1},
                                         HeightCase{L"debugfontsize 30", 30},
                                         HeightCase{L"debugfontsize 96", 96}));

// A font the registry cannot give leaves the scene without one; the debug texts are then left out.
TEST_F(RMScriptDebugFontSizeTest, ShouldLeaveTheSceneWithoutADebugFontForAHeightOfZero)
{
    ASSERT_EQ(Run(L"debugfontsize 20"), VX5ScriptCommand::Done);
    ASSERT_NE(m_scene->GetDebugFont(), nullptr);
    EXPECT_EQ(Run(L"debugfontsize 0"), VX5ScriptCommand::Done);
    EXPECT_EQ(m_scene->GetDebugFont(), nullptr);
    EXPECT_FALSE(m_scene->DrawDebugLabel("label", 0, 0, 0xFFFFFFFF));
    ASSERT_EQ(Run(L"debugfontsize 14"), VX5ScriptCommand::Done);
    ASSERT_NE(m_scene->GetDebugFont(), nullptr);
    EXPECT_EQ(m_scene->GetDebugFont()->GetPixelHeight(), 14u);
}

TEST_F(RMScriptDebugFontSizeTest, ShouldRefuseALineWithoutAWholeHeightAndNotBeASavedGamesCommand)
{
    struct Case
    {
        const wchar_t* line;
        const wchar_t* message;
    };
    for (const Case& c : {Case{L"debugfontsize", L"Unexpected end of parameters."},
                          Case{L"debugfontsize big", L"Bad lexical cast."},
                          Case{L"debugfontsize 12.5", L"Bad lexical cast."}})
        EXPECT_EQ(ThrownMessage([&] { Parse(c.line); }), c.message) << VX5ToNarrow(c.line);
    EXPECT_FALSE(Parse(L"debugfontsize 12")->IsAllowedInSavedGame());
}

TEST_F(RMScriptDebugFontSizeTest, ShouldRaiseTheNoSceneTextWithoutAScene)
{
    ScopedNoSceneText noSceneText;
    m_scene.reset();
    EXPECT_EQ(ThrownMessage([this] { Run(L"debugfontsize 12"); }), L"No scene.");
}

TEST(RMScriptDebugFontSizeWithoutGameTest, ShouldAnswerCannotActWithoutAGame)
{
    RMApp application(nullptr);
    VX5Script script(&application.GetScriptManager(), L"test");
    EXPECT_EQ(application.GetScriptManager().ParseCommand(L"debugfontsize 12")->Execute(0.0f, 0.0f, script),
              VX5ScriptCommand::CannotAct);
}
} // namespace
