// Tests of the load-game scene: the load asked for by a click and done on the next frame, a saved game that cannot be read, and the scene after a load.
#include "game/frontend/RMLoadGameScene.h"

#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMSavedGameScenesTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

class RMLoadGameSceneTest : public RMSavedGameScenesFixture
{
protected:
    // A saved game written by the running game, modified at that time.
    void SaveByGame(const std::string& name, int seconds)
    {
        Game().SaveGame(std::wstring(name.begin(), name.end()), false);
        Touch(name, seconds);
    }
};

TEST_F(RMLoadGameSceneTest, ActivateShouldOnlyAskAndTheNextFrameLoadOnce)
{
    SaveByGame("good", 10);
    RMLoadGameScene& scene = OpenLoad();
    ClickRow(scene, L"good");
    ClickAction(scene, L"activate");
    ClickAction(scene, L"activate");
    EXPECT_TRUE(scene.IsLoadRequested());
    EXPECT_FALSE(scene.IsClosing()) << "nothing loads in the click";
    Game().SetPaused(false);
    scene.Think(16.0f);
    EXPECT_FALSE(scene.IsLoadRequested());
    EXPECT_TRUE(scene.IsClosing());
    EXPECT_TRUE(m_title->IsClosing());
    EXPECT_TRUE(Game().GetGameTime().IsPaused());
    EXPECT_TRUE(Boxes(scene).empty());
    EXPECT_EQ(L"", scene.GetSelectedName());
    EXPECT_FALSE(Shown(scene, "Activate"));
    // The closing scene takes no more clicks, and the request was used up.
    ClickRow(scene, L"good");
    EXPECT_EQ(L"", scene.GetSelectedName());
    ClickAction(scene, L"activate");
    EXPECT_FALSE(scene.IsLoadRequested());
}

TEST_F(RMLoadGameSceneTest, AnUnreadableSavedGameShouldShowErrorAndKeepTheSelection)
{
    SaveByGame("good", 10);
    WriteSavedGame("broken<&>", 20, L"Casual", true, "<scenario><unclosed></scenario>");
    RMLoadGameScene& scene = OpenLoad();
    ClickRow(scene, L"broken<&>");
    ClickAction(scene, L"activate");
    scene.Think(16.0f);
    EXPECT_FALSE(scene.IsClosing());
    EXPECT_FALSE(m_title->IsClosing());
    ASSERT_EQ(1u, Boxes(scene).size());
    VX5EntityGUIMessageBox& error = *Boxes(scene).front();
    EXPECT_EQ(RMErrorBoxFlags, error.GetFlags());
    EXPECT_EQ(0u, error.GetMessage().rfind(L"<p align='left'>", 0));
    EXPECT_EQ(std::wstring::npos, error.GetMessage().find(L"broken<&>")) << "escaped";
    EXPECT_EQ(L"broken<&>", scene.GetSelectedName());
    EXPECT_EQ((std::vector<bool>{true, true, true}), Selection(scene));

    ASSERT_TRUE(error.FindPageLayout("Buttons", true)->ClickLink(L"ok"));
    Root().Think(16.0f);
    ClickRow(scene, L"good");
    ClickAction(scene, L"activate");
    scene.Think(16.0f);
    EXPECT_TRUE(scene.IsClosing());
    EXPECT_TRUE(Boxes(scene).empty());
}

TEST_F(RMLoadGameSceneTest, ActionsShouldDoNothingWithoutASelection)
{
    SaveByGame("good", 10);
    RMLoadGameScene& scene = OpenLoad();
    MakeClicksAudible();
    EXPECT_NO_THROW(ClickAction(scene, L"activate")) << "no click either";
    EXPECT_NO_THROW(ClickAction(scene, L"delete"));
    EXPECT_FALSE(scene.IsLoadRequested());
    EXPECT_TRUE(Boxes(scene).empty());
    EXPECT_TRUE(fs::exists(FileOf("good")));
}
} // namespace
