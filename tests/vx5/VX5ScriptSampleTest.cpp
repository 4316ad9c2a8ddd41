// System test: the sample game folder's start-up script, run frame by frame over the sample's entity definitions and the real window tree, against its expected console and the screen it draws.
#include "support/GUITestApplication.h"
#include "support/GameCommandStandIns.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedLanguageTables.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "vx5/Core/VX5LogConsole.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5Game.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/files/VX5ArchiveSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The sample's loose files mounted as start-up mounts them, its definitions loaded, and a game.
class VX5ScriptSample : public testing::Test
{
protected:
    VX5ScriptSample()
    {
        auto* files = new VX5FileManager(nullptr);
        files->Init();
        auto* loose = new VX5Win32FileSystem(VX5ToWide(SampleGameDir().string()));
        files->Mount(loose, VX5FourCC("DFLT"));
        // The shaders that the definitions name.
        files->Mount(new VX5ArchiveSystem(loose, L"", "resources\\shaders.vxa"), VX5FourCC("SHDR"));
        app.SetFileManager(files);
        // Definitions name font families, which must be known when they are read.
        app.GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        app.Entities().LoadAllEntityFiles();
        app.SetGame(new VX5Game(&app));
        // The start-up script also gives the game's commands, which a plain engine application
        // lacks.
        RegisterGameCommandStandIns(app.GetScriptManager());
    }

    // One frame of the running game: game time passes 100 ms a frame.
    void Frame()
    {
        app.GetScriptManager().Think(16.0f, 100.0f);
        app.Think(16.0f);
    }
    std::string Console()
    {
        std::string console;
        for (const std::wstring& line :
             static_cast<VX5LogConsole&>(app.GetScriptManager().GetConsoleLog()).GetBuffer().GetLines())
            console += VX5ToNarrow(line) + "\n";
        return console;
    }
    VX5EntityGUIMessageBox* Box()
    {
        return dynamic_cast<VX5EntityGUIMessageBox*>(
            app.GetRootWindow()->FindChild("messagebox", VX5EntityBaseType::ClassId, true));
    }

    ScopedCurrentFolder current{SampleGameDir()};
    ScopedLanguageTables tables;
    GUITestApplication app{320, 240};
};
} // namespace

TEST_F(VX5ScriptSample, ShouldRunTheStartUpScriptOfTheSampleGameAsItsExpectedConsoleSays)
{
    app.GetScriptManager().LoadScriptFile(L"Resources/Scripts/gamestartup.gsc");
    Frame();
    ASSERT_NE(nullptr, Box());
    EXPECT_NE(nullptr, app.GetRootWindow()->FindChild("Welcome", VX5FourCC("SCNE"), false));
    EXPECT_EQ(L"Take command of the army?", Box()->GetMessage());
    EXPECT_EQ(MsgBox::Yes | MsgBox::No, Box()->GetFlags());
    // The script waits for the answer.
    Frame();
    Frame();
    EXPECT_EQ(1u, app.GetScriptManager().GetScripts().size());
    Box()->FindPageLayout("Buttons", true)->ClickLink(L"yes");
    // The box goes, then the delay ends in the fifth frame after it.
    for (int frame = 0; frame < 8; ++frame)
        Frame();
    EXPECT_EQ(nullptr, Box());
    EXPECT_EQ(nullptr, app.GetRootWindow()->FindChild("Welcome", VX5EntityBaseType::ClassId, true));
    EXPECT_EQ(0u, app.GetScriptManager().GetScripts().size());
    EXPECT_EQ(ReadWholeFile(TestDataDir() / "scripts/gamestartup.console.txt"), Console());
}

TEST_F(VX5ScriptSample, ShouldPlaceTheWelcomePanelAndTheMessageBoxWhereTheirLayoutPutsThem)
{
    app.GetScriptManager().LoadScriptFile(L"Resources/Scripts/gamestartup.gsc");
    Frame();
    ASSERT_NE(nullptr, Box());
    auto* root = dynamic_cast<VX5RootWindow*>(app.GetRootWindow());
    const auto pixels = [root](const VX5EntityGUIWindow* window) {
        EXPECT_NE(nullptr, window);
        return window != nullptr ? root->ScreenRectToPixels(const_cast<VX5EntityGUIWindow*>(window)->LocalToScreen(
                                                                VX5Vector(0.0f, 0.0f)),
                                                            const_cast<VX5EntityGUIWindow*>(window)->LocalToScreen(
                                                                window->GetSize()))
                                 : VX5IntRect();
    };
    // 320 x 240: the root is 4/3 wide. The panel spans (0.05, 0.05) to (width - 0.05, 0.25).
    EXPECT_EQ(VX5IntRect(12, 12, 308, 60), pixels(app.GetRootWindow()->FindChild("Panel", VX5FourCC("GSPR"), true)));
    // The box, 0.5 x 0.25 in the middle: x 100 to 220, y 90 to 150, its buttons' row along the
    // bottom from y 133 to 145.
    EXPECT_EQ(VX5IntRect(100, 90, 220, 150), pixels(Box()->FindChild("Background", VX5FourCC("GSPR"), false)));
    EXPECT_EQ(VX5IntRect(105, 133, 215, 145), pixels(Box()->FindChild("ButtonsBackground", VX5FourCC("GSPR"), false)));
}

TEST_F(VX5ScriptSample, ShouldRunTheFinishingLineOfTheStartUpScriptWhenItIsCutShort)
{
    app.GetScriptManager().LoadScriptFile(L"resources\\scripts\\GameStartup.gsc");
    Frame();
    ASSERT_NE(nullptr, Box());
    app.GetScriptManager().EraseScript(app.GetScriptManager().ScriptsBegin());
    // The box goes with the script that waited for it.
    EXPECT_EQ(nullptr, Box());
    const std::string console = Console();
    EXPECT_NE(std::string::npos,
              console.find("scriptman: resources\\scripts\\GameStartup.gsc: The start-up script has finished.\n"));
    EXPECT_EQ(std::string::npos, console.find("takes the field"));
}
