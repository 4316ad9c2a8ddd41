// RMTagTestSupport: a game scene with its window tree ("Items" and "MessageLogBackground"), the nine tag parts' types and the strings the tags show, for the tests of the tags.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMEventNoticeExplicit.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMSoundKeys.h"
#include "platform/PlatformOpenALSoundDevice.h"
#include "support/ScopedLanguageTables.h"
#include "support/SoundTestSupport.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/Sound/VX5SoundHandleBase.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

// A game scene's window as its layout makes it for the tags: width x 1.0 with the children "Items"
// and "Log", whose child "MessageLogBackground" stands at y logTop.
inline std::unique_ptr<VX5EntityGUIWindow> RMMakeTagSceneWindow(RMApp& application, float width, float logTop)
{
    auto window = std::make_unique<VX5EntityGUIWindow>(&application);
    window->SetSize(width, 1.0f);
    window->AddChild(std::make_unique<VX5EntityGUIWindow>(&application), "Items", 0.5f);
    auto* log = new VX5EntityGUIWindow(&application);
    window->AddChild(log, "Log", 0.5f);
    auto background = std::make_unique<VX5EntityGUIWindow>(&application);
    background->SetPosition(0.0f, logTop);
    log->AddChild(std::move(background), "MessageLogBackground", 0.5f);
    return window;
}

/*
 The scene window is 1.5 x 1.0 with the children "Items" and "Log", whose child
 "MessageLogBackground" stands at y 0.7. The tag parts are sprites without meshes, the text part a
 page. The game
 table holds the tag formats with short texts ("Formatting::tagevent" is "News: %TEXT%"); a key
 that no binding has reads "unbound". The sound design plays the GUI sound of type t as one tone at
 -t dB on a loopback device, so that the sound manager's handles tell which types were played.
*/
class RMTagFixture : public RMLoadingFixture
{
protected:
    static constexpr float LogTop = 0.7f;

    RMTagFixture() : m_tables({VX5LanguageGameTable, VX5LanguageEngineTable})
    {
        // The input manager names a binding that has no keys with the engine's string 17.
        VX5Language& engine = VX5Language::FindTable(VX5LanguageEngineTable);
        engine.RegisterNames(VX5EngineStrings::Names, VX5MakeNameCodes(VX5EngineStrings::Names));
        std::string unbound = engine.GetName(17);
        static const char unboundText[] = "unbound";
        engine.AddString(unbound, unboundText, unboundText + 7, true);
        static const char* const names[] = {"Formatting",
                                            "CategoryEvent_Notices",
                                            "Raid",
                                            "TITLE",
                                            "COMMAND",
                                            "Headline",
                                            "Formatting::tagevent",
                                            "Formatting::NewsTooltip",
                                            "Formatting::PressCommand",
                                            "Formatting::DualTipCommand",
                                            "Formatting::SingleTipCommand",
                                            "CategoryEvent_Notices::DeleteCommand",
                                            "Raid::TITLE",
                                            "Raid::COMMAND"};
        VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
        table.RegisterNames(names, {});
        Text("Headline", "Rome burns");
        Text("Formatting::tagevent", "News: %TEXT%");
        Text("Formatting::NewsTooltip", "%TITLE%|%TOOLTIP%|%TIPCOMMAND%");
        Text("Formatting::PressCommand", "[%KEY%] %COMMAND%");
        Text("Formatting::DualTipCommand", "%COMMAND1% / %COMMAND2%");
        Text("Formatting::SingleTipCommand", "%COMMAND1%");
        Text("CategoryEvent_Notices::DeleteCommand", "Dismiss");
        Text("Raid::TITLE", "A raid");
        Text("Raid::COMMAND", "Go there");

        const std::array<const char*, 9> parts = {"tagbackground", "tagicon",       "tagarrow",
                                                  "tagtext",       "tagprogressbar", "tagbuttonclose",
                                                  "tagbuttonset",  "taggearlarge",   "taggearsmall"};
        for (size_t k = 0; k < parts.size(); ++k)
        {
            const std::wstring className = k == 3 ? L"guipage" : L"guisprite";
            const std::string typeName = parts[k];
            auto* element = new VX5XMLTree(L"entity", new VX5XMLTree(L"class", new VX5XMLCData(className)),
                                           new VX5XMLTree(L"type", new VX5XMLCData(std::wstring(typeName.begin(), typeName.end()))));
            VX5EntitySpec spec;
            App()->GetEntityManager()->DefineTypeFromElement(*element, spec);
            delete element;
            Game().GetTagSpecs()[k] = VX5EntitySpec{.className = std::string(className.begin(), className.end()), .typeName = typeName};
        }
        m_window = RMMakeTagSceneWindow(*App(), 1.5f, LogTop);
        m_sceneWindow = m_window.get();
        m_scene = std::make_unique<RMEntityGameScene>(App());
        m_scene->SetWindow(m_sceneWindow);
        SetUpSoundDesign();
    }
    ~RMTagFixture() override
    {
        m_scene.reset();
        m_window.reset();
        Game().GetNotices().clear();
        // The shared tooltip texts refer to this test's strings.
        g_newsTagTooltip.Clear();
        for (VX5MacroString& text : g_newsTooltipTexts)
            text.Reset();
    }

    // Positions are sums of floats: compared within rounding.
    static void ExpectAt(const VX5Vector& actual, float x, float y)
    {
        EXPECT_NEAR(actual.x, x, 1e-6f);
        EXPECT_NEAR(actual.y, y, 1e-6f);
    }
    static uint32_t String(const char* name) { return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name); }
    static void Text(const char* name, const char* text)
    {
        std::string key = name;
        VX5Language::FindTable(VX5LanguageGameTable).AddString(key, text, text + std::char_traits<char>::length(text), true);
    }
    VX5EntityGUIWindow& Items() const { return *m_sceneWindow->FindChild("Items", VX5EntityBaseType::ClassId, false); }
    // An explicit notice with portrait 10, mask 3 and the headline "Headline".
    std::unique_ptr<RMEventNoticeExplicit> Notice(uint32_t command = 0) const
    {
        return std::make_unique<RMEventNoticeExplicit>(App(), 10, 3, RMEventNotice::Colour{0.2f, 0.4f, 0.6f, 0.8f}, 4,
                                                       5.0f, 6.0f, String("Raid::TITLE"), String("Headline"), command,
                                                       L"They came at night.", L"wait 1", L"wait 2");
    }

    void SetUpSoundDesign()
    {
        auto* manager = new VX5SoundManager(App());
        App()->SetSoundManager(manager);
        manager->Init(App(), OpenLoopbackDevice());
        m_folder.Write("resources/sounds/tag.wav", MakeWaveFile(MakeToneSamples(4410, 1, 44100, 440.0, 8000.0), 1, 44100));
        m_folder.Write("resources/sounds/SoundsGroups.xnt",
                       "<?xml version=\"1.0\"?>\n<soundgroupcache><soundgroup name=\"tag\"><sound wildcard=\"false\">"
                       "<file>Resources\\Sounds\\tag.wav</file></sound></soundgroup></soundgroupcache>\n");
        std::string records = "<?xml version=\"1.0\"?>\n<guisounds>";
        for (size_t type = 0; type < GUISoundTypeNames.size(); ++type)
            records += std::string("<guisound soundtype=\"") + GUISoundTypeNames[type] +
                       "\"><soundgroup name=\"tag\"/><volumedb>-" + std::to_string(type) + "</volumedb></guisound>";
        m_folder.Write("resources/sounds/gui sounds.xnt", records + "</guisounds>\n");
        WriteQuietMusicAndAtmosphere();
        auto* designer = new RMSoundDesigner(App());
        App()->SetSoundDesigner(designer);
        EXPECT_EQ(1, designer->Init());
        RMSoundGroup& tag = *designer->FindSoundGroup("tag").Get();
        EXPECT_EQ(1u, tag.CacheAll());
        tag.MarkCached(tag.GetSounds()[0].soundId);
    }
    // The GUI sound types played so far, oldest first, read from the volumes of the playing sounds.
    std::vector<uint32_t> PlayedGUISounds() const
    {
        std::vector<uint32_t> played;
        for (VX5SoundHandleBase* handle : App()->GetSoundManager()->GetHandles())
            played.push_back(static_cast<uint32_t>(std::lround(-handle->GetVolume())));
        return played;
    }

    ScopedLanguageTables m_tables;
    // Owned by the fixture until a test hands it to the root window.
    std::unique_ptr<VX5EntityGUIWindow> m_window;
    VX5EntityGUIWindow* m_sceneWindow = nullptr;
    std::unique_ptr<RMEntityGameScene> m_scene;
};
