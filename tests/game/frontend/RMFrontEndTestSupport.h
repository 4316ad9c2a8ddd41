// RMFrontEndTestSupport: a running game on a headless screen with the sample game's front-end layouts and strings.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/frontend/RMFrontEndLayouts.h"
#include "game/frontend/RMTitleSceneWindow.h"
#include "game/sound/RMSoundDesigner.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIMessageBox.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUISceneType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/xml/VX5XMLTree.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The application of RMLoadingFixture rendering headless on 64 x 48, with the sample game's
// strings, its title scene, difficulty box and message box layouts, a sound designer and the
// sound detail off (clicks are silent unless a test turns it on). The saved-games folder lies in
// the test's own user folders.
class RMFrontEndFixture : public RMLoadingFixture
{
protected:
    static constexpr const char* TitleLayoutPath = "resources/entities/gui/scenes/title scene window.xnt";

    RMFrontEndFixture()
    {
        // Headless rendering with a plain GUI shader, so that the sprites the scenes rely on can
        // make their meshes.
        AttachHeadlessRendering(*App(), 64, 48);
        App()->VX5App::Init();
        App()->RegisterShaderParams();
        App()->GetResourceManager()->CreateSharedVB(64 * 1024);
        App()->GetResourceManager()->CreateSharedIB(16 * 1024);
        m_folder.Write("resources/shaders/GUIBasic.shd",
                       "<shader><method><pass><culling>none</culling></pass></method></shader>");
        App()->SetSoundDesigner(new RMSoundDesigner(App()));
        App()->GetSettings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::Off;
        for (const std::filesystem::directory_entry& image :
             std::filesystem::directory_iterator(SampleGameDir() / "Resources" / "images" / "gui"))
        {
            std::ifstream in(image.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            m_folder.Write("resources/images/gui/" + image.path().filename().string(), bytes.str());
        }
        m_folder.Write(TitleLayoutPath, RMHeadlessFrontEndLayout("scenes/title scene window.xnt", {}));
        m_folder.Write("resources/entities/gui/dialogs/difficulty box.xnt",
                       RMHeadlessFrontEndLayout("dialogs/difficulty box.xnt", {"checked", "unchecked", "checkedlit",
                                                                               "uncheckedlit"}));
        m_folder.Write("resources/entities/gui/dialogs/message box.xnt",
                       RMHeadlessFrontEndLayout("dialogs/message box.xnt", {}));
        m_folder.Write("resources/entities/gui/scenes/options scene.xnt",
                       RMHeadlessFrontEndLayout("scenes/options scene.xnt", {}));
        m_folder.Write("resources/entities/gui/gui elements/scroll bars.xnt",
                       RMHeadlessFrontEndLayout("gui elements/scroll bars.xnt", {}));
        m_folder.Write("resources/entities/gui/gui elements/panels.xnt",
                       RMHeadlessFrontEndLayout("gui elements/panels.xnt", {}));
    }
    // Reads the definitions written so far (a test may write its own title layout first).
    void LoadDefinitions() const
    {
        VX5EntityManager& entities = *App()->GetEntityManager();
        for (const wchar_t* file : {L"resources\\entities\\gui\\gui elements\\panels.xnt",
                                    L"resources\\entities\\gui\\gui elements\\scroll bars.xnt",
                                    L"resources\\entities\\gui\\scenes\\options scene.xnt",
                                    L"resources\\entities\\gui\\dialogs\\message box.xnt",
                                    L"resources\\entities\\gui\\dialogs\\difficulty box.xnt",
                                    L"resources\\entities\\gui\\scenes\\title scene window.xnt"})
            entities.LoadEntityFile(VX5FileReference(file));
    }
    // A title scene of the sample layout added under the root, 1.3333 x 1 (the definitions are
    // read on first use); m_result holds what adding it answered.
    RMTitleSceneWindow& OpenTitle(bool startMenu)
    {
        if (!m_loaded)
            LoadDefinitions();
        m_loaded = true;
        VX5EntityBase* made = App()->GetEntityManager()->AddEntity(
            {.className = "RMTitleSceneWindow", .typeName = "RMTitleSceneWindow"}, VX5EntityGUISceneType::ClassId);
        auto* title = dynamic_cast<RMTitleSceneWindow*>(made);
        EXPECT_NE(nullptr, title);
        title->SetSize(1.3333f, 1.0f);
        title->SetStartMenu(startMenu);
        title->SetModal(true);
        m_result = Root().AddChild(title, std::string(), 0.0f);
        return *title;
    }
    // A click on the menu entry of that id.
    static void ClickEntry(RMTitleSceneWindow& title, const wchar_t* id)
    {
        ASSERT_TRUE(title.FindPageLayout("Buttons", true)->ClickLink(id)) << id;
    }
    VX5RootWindow& Root() const { return *App()->GetRootWindow(); }
    std::filesystem::path SavedGamesFolder() const
    {
        return std::filesystem::path(VX5ToNarrow(App()->GetFileManager()->GetSavedGamesFolder()));
    }
    // The message boxes among the window's children, in child order.
    static std::vector<VX5EntityGUIMessageBox*> Boxes(const VX5EntityGUIWindow& window)
    {
        std::vector<VX5EntityGUIMessageBox*> boxes;
        for (VX5EntityGUIWindow* child : window.GetChildren())
            if (auto* box = dynamic_cast<VX5EntityGUIMessageBox*>(child); box != nullptr && !box->IsMarkedForDestruction())
                boxes.push_back(box);
        return boxes;
    }
    // The name of the element of that id in the page's document; empty when there is none.
    static std::wstring ElementName(VX5EntityGUIPageLayout& page, const wchar_t* id)
    {
        const VX5XMLTree* element = page.GetDocument().FindChildByAttribute(id, true);
        return element != nullptr ? element->GetName() : std::wstring();
    }

    ScopedSampleGameStrings m_strings;
    bool m_loaded = false;
    uint32_t m_result = 0;
};
