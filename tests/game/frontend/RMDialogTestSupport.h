// RMDialogTestSupport: a game scene with its "Items" window and the in-game dialogs' types, for the dialog tests.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/app/RMApp.h"
#include "game/frontend/RMDialogBase.h"
#include "game/frontend/RMDialogManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "support/EntityTestSupport.h"
#include "support/HeadlessApplication.h"
#include "support/TestPaths.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5UTF8String.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <memory>
#include <string>
#include <utility>

// The engine's button row as the sample game has it: the five answers, "ok" shown.
inline constexpr const char* RMDialogTestButtonRow =
    "<p><a id=\"yes\">Yes</a> <a id=\"no\">No</a> <a id=\"ok\">OK</a> <a id=\"cancel\">Cancel</a> "
    "<a id=\"next\">Next</a></p>";

// A message window of plain page layouts: its title, "Message" and "Buttons".
inline constexpr const char* RMDialogTestMessageLayout =
    "<entity><class>RMMessageWindow</class><type>RMMessageWindow</type>"
    "<guielement><ent type=\"stringlist\">guipage, dialogtext</ent><name>Title</name>"
    "<pos type=\"stringlist\">0.02, 0.01, 0.4, 0.05</pos></guielement>"
    "<guielement><ent type=\"stringlist\">guipage, dialogtext</ent><name>Message</name>"
    "<pos type=\"stringlist\">0.02, 0.07, 0.4, 0.3</pos></guielement>"
    "<guielement><ent type=\"stringlist\">guipage, dialogtext</ent><name>Buttons</name>"
    "<pos type=\"stringlist\">0.02, 0.4, 0.4, 0.05</pos></guielement>"
    "</entity>";

// The strings that the quest log, the encyclopedia, the asset list, the level-up sheet and the general
// pool need to open and show a selection (the asset list without rows, the sheet without a brigade,
// the pool empty), for tests whose game table lacks them; the sample game's language file has its own.
inline constexpr std::pair<const char*, const char*> RMDialogTestStrings[] = {
    {"QuestLog::TITLE", "Quests"},
    {"Pedia::TITLE", "Encyclopedia"},
    {"Table_of_Contents", "<p>Contents</p>"},
    {"QuestObjective", "<p id='objectivetitle'/>"},
    {"QuestTaskComplete", "<p id='tasktitle'/>"},
    {"QuestTaskIncomplete", "<p id='tasktitle'/>"},
    {"QuestTaskUndiscovered", "<p id='tasktitle'/>"},
    {"AssetList::Title", "Assets"},
    {"AssetList::TabTroops", "Troops"},
    {"AssetList::TabBuildings", "Buildings"},
    {"AssetList::Refresh", "Refresh"},
    {"AssetList::ColumnTroopClassAndName", "Name"},
    {"AssetList::ColumnTroopHome", "Home"},
    {"AssetList::ColumnTroopFaction", "Hired"},
    {"AssetList::ColumnTroopStation", "Station"},
    {"AssetList::ColumnTroopSkillPoints", "Points"},
    {"AssetList::ColumnTroopInitiative", "Ini"},
    {"AssetList::ColumnTroopLogistics", "Log"},
    {"AssetList::ColumnTroopHeroics", "Her"},
    {"AssetList::ColumnTroopEngineering", "Eng"},
    {"AssetList::ColumnTroopXp", "Xp"},
    {"AssetList::ColumnTroopSize", "Size"},
    {"AssetList::ColumnBuildingType", "Kind"},
    {"AssetList::ColumnBuildingName", "Name"},
    {"AssetList::ColumnBuildingOccupancy", "Manned"},
    {"AssetList::ColumnBuildingFood", "Food"},
    {"AssetList::ColumnBuildingUnrest", "Unrest"},
    {"LevelUp::TITLE", "Skills"},
    {"LevelUp::NoneSelected", "<p>None</p>"},
    {"General_Pool::TITLE", "Generals"},
    {"General_Pool::ListEmpty", "<p>Nobody</p>"},
};

// Makes a game scene a host of the in-game dialogs as far as the tests need: of aspect 4:3, with
// its "Items" window and its manager initialised, the dialog types of slots 1 to 6 defined (the
// message window from the layout above, the quest log, the encyclopedia, the asset list, the level-up
// sheet and the general pool from the sample game's layouts). An application without a screen gets
// a headless one of 1024 x 768 pixels, on which the sample's pages lay their texts out and its
// frames are made.
class RMDialogHost
{
public:
    RMDialogHost(RMApp& application, RMEntityGameScene& scene) : m_scene(scene)
    {
        // A game of the command tests may run without the managers that windows are made by.
        if (application.GetExpressionManager() == nullptr)
        {
            auto* expressions = new VX5ExpressionManager();
            application.SetExpressionManager(expressions);
            expressions->Initialize(&application);
        }
        if (application.GetDisplay() == nullptr && application.GetResourceManager() == nullptr)
        {
            AttachHeadlessRendering(application, 1024, 768);
            // The vertex pool the game makes for the sprites' quads.
            application.GetResourceManager()->CreateSharedVB(0x102, 1024);
        }
        // The pages take their pixel sizes from the root window's screen.
        if (application.GetRootWindow() == nullptr)
            application.VX5App::Init();
        if (application.GetFileManager() == nullptr)
            application.SetFileManager(new VX5FileManager(&application.GetIdentity()));
        if (application.GetEntityManager() == nullptr)
        {
            auto* entities = new VX5EntityManager();
            application.SetEntityManager(entities);
            entities->Init(&application);
            application.RegisterPrototypes();
        }
        // A game of the command tests may know only the classes its own tests need.
        if (!application.GetEntityManager()->HasPrototype("guisprite"))
            application.RegisterPrototypes();
        scene.SetSize(4.0f / 3.0f, 1.0f);
        m_items = new VX5EntityGUIWindow(&application);
        scene.AddChild(m_items, "Items", 0.0f);
        RMDialogManager& dialogs = scene.GetDialogManager();
        dialogs.Init(&scene);
        VX5EntityManager& entities = *application.GetEntityManager();
        LoadSampleLayouts(application);
        ProvideDialogStrings();
        entities.DefineType({.className = "guipage", .typeName = "dialogtext"});
        for (int32_t slot : {1, 2, 3, 5, 6})
            entities.DefineType(dialogs.GetDialogDef(slot).spec);
        m_layout = ParseDefinition(&application, RMDialogTestMessageLayout);
        entities.CreateTypeFromNode(m_layout.definition, false);
    }

    // Gives the engine's table the button row when it has none, its compiled names first when it
    // has no names at all; for tests whose engine table is a scoped one of their own.
    static void ProvideButtonRow()
    {
        VX5Language& engine = VX5Language::FindTable(VX5LanguageEngineTable);
        if (engine.GetCount() == 0)
            for (const VX5LanguageNameList& list : VX5CompiledNameLists())
                if (list.tableId == VX5LanguageEngineTable)
                    engine.RegisterNames(list.names, VX5MakeNameCodes(list.names));
        VX5UTF8String row;
        if (!engine.TryGetString(VX5EngineStrings::MessageBoxButtons, row) || !row.HasText())
        {
            std::string name = "MessageBoxButtons";
            engine.AddString(name, RMDialogTestButtonRow,
                             RMDialogTestButtonRow + std::char_traits<char>::length(RMDialogTestButtonRow), true);
        }
    }

    // Gives the game's table the strings above that it lacks.
    static void ProvideDialogStrings()
    {
        VX5Language& game = VX5Language::FindTable(VX5LanguageGameTable);
        for (const auto& [name, text] : RMDialogTestStrings)
        {
            uint32_t index = 0;
            if (game.TryFindIndex(name, index))
                continue;
            std::string key = name;
            game.AddString(key, text, text + std::char_traits<char>::length(text), true);
        }
    }

    // The sample game's folder behind the application's own files (which come first), its font
    // registry, the layouts of the quest log, the encyclopedia, the asset list, the level-up sheet
    // and the general pool, the scroll bars
    // of the asset list's rows and the images of the quest log's lines.
    static void LoadSampleLayouts(VX5App& application)
    {
        VX5FileManager& files = *application.GetFileManager();
        files.Mount(new VX5Win32FileSystem(VX5ToWide(SampleGameDir().string())), VX5FourCC("SMPL"));
        if (application.GetFontManager().FindFamily("Body") == nullptr)
            application.GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        for (const wchar_t* layout : {L"resources\\entities\\gui\\gui elements\\quest images.xnt",
                                      L"resources\\entities\\gui\\gui elements\\dialog images.xnt",
                                      L"resources\\entities\\gui\\gui elements\\scroll bars.xnt",
                                      L"resources\\entities\\gui\\dialogs\\quest log.xnt",
                                      L"resources\\entities\\gui\\dialogs\\encyclopedia.xnt",
                                      L"resources\\entities\\gui\\dialogs\\asset list.xnt",
                                      L"resources\\entities\\gui\\dialogs\\level up.xnt",
                                      L"resources\\entities\\gui\\dialogs\\general pool.xnt"})
            application.GetEntityManager()->LoadEntityFile(VX5FileReference(layout));
    }

    VX5EntityGUIWindow& Items() const { return *m_items; }
    // The next frame of "Items": the windows marked for destruction leave the tree.
    void NextFrame() const { m_items->Think(0.0f); }
    RMDialogBase* Window(int32_t slot) const { return m_scene.GetDialogManager().GetDialogDef(slot).window; }
    // The text of the page layout of that name inside the slot's window.
    std::wstring PageText(int32_t slot, const std::string& name) const
    {
        VX5EntityGUIPageLayout* page = Window(slot) != nullptr ? Window(slot)->FindPageLayout(name, true) : nullptr;
        return page != nullptr ? page->GetText() : L"(no page)";
    }

private:
    RMEntityGameScene& m_scene;
    VX5EntityGUIWindow* m_items = nullptr;
    ParsedDefinition m_layout;
};

// A game scene whose hovered quest marker the test sets, as the highlight step would find it.
class RMMarkerHoverScene : public RMEntityGameScene
{
public:
    using RMEntityGameScene::RMEntityGameScene;
    void HoverQuestMarker(RMQuestTask* task) { hoveredQuestTask = task; }
};

// A running game with a game scene that hosts the dialogs, and an engine and a game table of their
// own, with the button row and the dialogs' strings.
class RMDialogFixture : public RMLoadingFixture
{
protected:
    RMDialogFixture() : m_scene(std::make_unique<RMMarkerHoverScene>(App())), m_host(*App(), *m_scene)
    {
        RMDialogHost::ProvideButtonRow();
    }

    RMDialogManager& Dialogs() const { return m_scene->GetDialogManager(); }
    void SetAspect(float aspect) const { m_scene->SetSize(aspect, 1.0f); }
    void NextFrame() const { m_host.NextFrame(); }
    RMDialogBase* Window(int32_t slot) const { return m_host.Window(slot); }
    std::wstring PageText(int32_t slot, const std::string& name) const { return m_host.PageText(slot, name); }

    ScopedLanguageTables m_tables{VX5LanguageEngineTable, VX5LanguageGameTable};
    std::unique_ptr<RMMarkerHoverScene> m_scene;
    RMDialogHost m_host;
    VX5EntityGUIWindow* m_items = &m_host.Items();
};
