// RMSavedGameScenesTestSupport: the load-game and save-game scenes opened from the sample's menu on a headless screen, over a saved-games folder of fixtures.
#pragma once

#include "game/frontend/RMFrontEndTestSupport.h"
#include "game/frontend/RMLoadGameScene.h"
#include "game/frontend/RMSaveGameScene.h"
#include "support/ImageFiles.h"
#include "vx5/VX5SavedGame.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The list as words: "new" for the new-saved-game row, "br", and each saved game's name.
inline std::vector<std::wstring> RMSavedGameRows(VX5EntityGUIWindow& scene)
{
    std::vector<std::wstring> rows;
    VX5XMLTree& document = scene.FindPageLayout("Files", true)->GetDocument();
    EXPECT_EQ(L"p", document.GetName());
    for (const VX5XMLElement* child : document.GetChildren())
    {
        const VX5XMLTree* element = child->AsTree();
        if (element == nullptr)
            continue;
        if (element->GetName() == L"br")
            rows.push_back(L"br");
        else if (element->GetAttribute(L"newgame") != nullptr)
            rows.push_back(L"new");
        else if (const VX5XMLDataAny* file = element->GetAttribute(L"filename"))
            rows.push_back(*file->GetText());
    }
    return rows;
}
// A click on the row of that saved game (or on the new-saved-game row for "new").
template <class Scene> void RMClickSavedGameRow(Scene& scene, const std::wstring& name)
{
    VX5EntityGUIPageLayout& files = *scene.FindPageLayout("Files", true);
    for (const VX5XMLElement* child : files.GetDocument().GetChildren())
    {
        const VX5XMLTree* element = child->AsTree();
        if (element == nullptr || element->GetName() != L"a")
            continue;
        const VX5XMLDataAny* file = element->GetAttribute(L"filename");
        if ((name == L"new" && element->GetAttribute(L"newgame") != nullptr) ||
            (file != nullptr && *file->GetText() == name))
        {
            scene.OnFileLink({&files, element});
            return;
        }
    }
    ADD_FAILURE() << "no row for the saved game";
}

/*
 The front-end fixture with the sample's two saved-game scene layouts (the screenshot stays a
 sprite). The scenes are opened as the player opens them: the in-game menu's "load" or "save".
 Saved games are written by hand: a header (with or without a thumbnail) and a document, or any
 bytes, each with its own modification time.
*/
class RMSavedGameScenesFixture : public RMFrontEndFixture
{
protected:
    static constexpr const char* LoadLayoutPath = "resources/entities/gui/scenes/load game scene.xnt";
    static constexpr const char* SaveLayoutPath = "resources/entities/gui/scenes/save game scene.xnt";

    RMSavedGameScenesFixture()
    {
        // Headless, the screenshot is a page layout: an element that takes the texture as a sprite
        // does, without a sprite mesh to cache.
        m_folder.Write(LoadLayoutPath, HeadlessLayout("scenes/load game scene.xnt"));
        m_folder.Write(SaveLayoutPath, HeadlessLayout("scenes/save game scene.xnt"));
        std::filesystem::create_directories(SavedGamesFolder());
    }

    static std::string HeadlessLayout(const std::string& file)
    {
        std::string layout = RMHeadlessFrontEndLayout(file, {});
        const std::string from = "guiwindow, savedgamescreenshot";
        for (size_t at = layout.find(from); at != std::string::npos; at = layout.find(from))
            layout.replace(at, from.size(), "guipage, savedgamedetails");
        return layout;
    }
    template <class Scene> Scene& OpenScene(const wchar_t* entry, const char* name)
    {
        if (!m_loaded)
        {
            LoadDefinitions();
            for (const wchar_t* file : {L"resources\\entities\\gui\\scenes\\load game scene.xnt",
                                        L"resources\\entities\\gui\\scenes\\save game scene.xnt"})
                App()->GetEntityManager()->LoadEntityFile(VX5FileReference(file));
            m_loaded = true;
        }
        m_title = &OpenTitle(false);
        ClickEntry(*m_title, entry);
        VX5EntityGUIWindow* items = m_title->FindChild("Items", VX5EntityBaseType::ClassId, false);
        auto* scene = dynamic_cast<Scene*>(items != nullptr ? items->FindChild(name, VX5EntityBaseType::ClassId, false) : nullptr);
        EXPECT_NE(nullptr, scene);
        return *scene;
    }
    RMLoadGameScene& OpenLoad() { return OpenScene<RMLoadGameScene>(L"load", "RMLoadGameScene"); }
    RMSaveGameScene& OpenSave() { return OpenScene<RMSaveGameScene>(L"save", "RMSaveGameScene"); }

    std::filesystem::path FileOf(const std::string& name) const
    {
        return SavedGamesFolder() / (name + ".QuendralSaveGame");
    }
    void Touch(const std::string& name, int seconds) const
    {
        std::filesystem::last_write_time(FileOf(name),
                                         std::filesystem::file_time_type(std::chrono::seconds(1700000000 + seconds)));
    }
    void WriteBytes(const std::string& name, const std::string& bytes, int seconds) const
    {
        std::ofstream(FileOf(name), std::ios::binary) << bytes;
        Touch(name, seconds);
    }
    // A header with the save name and description (and a 4 x 4 picture unless told), then the
    // document's bytes.
    void WriteSavedGame(const std::string& name, int seconds, const std::wstring& description = L"Casual",
                        bool thumbnail = true, const std::string& document = "<scenario/>") const
    {
        VX5SavedGame header;
        header.SetText(2, std::wstring(name.begin(), name.end()));
        header.SetText(3, description);
        if (thumbnail)
            header.SetThumbnail(MakePNGFile(MakeSolidTexels(4, 4, 0x20, 0xC0, 0x40, 0xFF)));
        {
            std::ofstream out(FileOf(name), std::ios::binary);
            header.Write(out);
            out << document;
        }
        Touch(name, seconds);
    }

    static std::vector<std::wstring> Rows(VX5EntityGUIWindow& scene) { return RMSavedGameRows(scene); }
    template <class Scene> static void ClickRow(Scene& scene, const std::wstring& name)
    {
        RMClickSavedGameRow(scene, name);
    }
    template <class Scene> static void ClickAction(Scene& scene, const wchar_t* id)
    {
        VX5EntityGUIPageLayout& activate = *scene.FindPageLayout("Activate", true);
        const VX5XMLTree* link = activate.GetDocument().FindChildByAttribute(id, true);
        ASSERT_NE(nullptr, link) << "the action link";
        scene.OnActionLink({&activate, link});
    }
    static bool Shown(const VX5EntityGUIWindow& scene, const char* name)
    {
        const VX5EntityGUIWindow* control = scene.FindChild(name, VX5EntityBaseType::ClassId, true);
        EXPECT_NE(nullptr, control) << name;
        return control != nullptr && control->IsVisible();
    }
    // Whether "Screenshot", "Details" and "Activate" are shown.
    static std::vector<bool> Selection(const VX5EntityGUIWindow& scene)
    {
        return {Shown(scene, "Screenshot"), Shown(scene, "Details"), Shown(scene, "Activate")};
    }
    // With sound detail on and no GUI sounds loaded, a click is the sound designer's error.
    void MakeClicksAudible() const { App()->GetSettings().advancedSoundDetail = RMSettings::AdvancedSoundDetail::High; }

    RMTitleSceneWindow* m_title = nullptr;
};
