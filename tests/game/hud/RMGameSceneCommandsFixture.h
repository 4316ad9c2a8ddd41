// RMGameSceneCommandsFixture: a game scene made by code over the sample game's command definitions and error
// texts, with the factions, recording brigades and cities that the tests of the command grid and
// the context wheel give commands to.
#pragma once

#include "game/hud/RMEntityGameScene.h"

#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/objects/RMCommandTestSupport.h"
#include "game/settlements/RMCity.h"
#include "game/sound/RMSoundDesigner.h"
#include "support/AITestWorld.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

inline constexpr float SceneWidth = 1.3333f;
inline constexpr uint32_t RaidersIndex = 1;

// Hears which GUI sounds are asked for.
class RMRecordingGUISounds : public RMSoundDesigner
{
public:
    explicit RMRecordingGUISounds(std::vector<int32_t>& heard) : RMSoundDesigner(nullptr), m_heard(heard) {}
    void PlayGUISound(int32_t type) override { m_heard.push_back(type); }

private:
    std::vector<int32_t>& m_heard;
};

// A brigade with a type of its own that writes the commands it is given into a shared log.
class RMRecordingBrigade : public RMSelfTypedBrigade
{
public:
    RMRecordingBrigade(RMApp* application, std::string name, std::vector<std::string>& log)
        : RMWorldObject(application), RMSelfTypedBrigade(application), m_name(std::move(name)), m_log(log)
    {
    }
    // The menu set here, else the brigade's own.
    void BuildCommandMenu(RMCommandMenu& out) override
    {
        if (menu.has_value())
            out = *menu;
        else
            RMBrigade::BuildCommandMenu(out);
    }
    // The formation's geometry is the brigade layer's; here the call is only told.
    void ArrangeFormation(bool force) override
    {
        m_log.push_back("arrange " + m_name + (force ? " forced" : ""));
        if (onArrange)
            onArrange();
    }
    // The recount of its members is only told.
    void CountContents() override { m_log.push_back("count " + m_name); }
    // The preview's geometry is the brigade layer's; here the commands previewed are only kept.
    using RMBrigade::PreviewCommand;
    bool PreviewCommand(uint32_t, RMEntityCommand* command, float) override
    {
        previewed.push_back(command != nullptr ? command->GetType()->GetSpec().typeName : std::string());
        return true;
    }
    bool ExecuteCommand(RMEntityCommand* command) override
    {
        m_log.push_back(m_name + ":" + command->GetType()->GetSpec().typeName);
        if (onExecute)
            onExecute(*command);
        return true;
    }

    std::optional<RMCommandMenu> menu;
    std::vector<std::string> previewed;
    // Runs with every command the brigade is given.
    std::function<void(const RMEntityCommand&)> onExecute;
    std::function<void()> onArrange;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The channels of a packed colour 0xAARRGGBB.
inline std::array<uint32_t, 4> Channels(uint32_t packed)
{
    return {packed >> 24, (packed >> 16) & 0xFFu, (packed >> 8) & 0xFFu, packed & 0xFFu};
}

inline std::string TextOf(const VX5XMLTree& tree)
{
    std::stringbuf out;
    tree.WriteContent(out);
    return out.str();
}

// The game scene with the pointer-over-world flag set by the test, as the world scene's pointer
// test would.
class RMTestGameScene : public RMEntityGameScene
{
public:
    using RMEntityGameScene::RMEntityGameScene;
    void SetMouseOverWorld(bool over) { mouseOverWorld = over; }
    // The shown HUD panel mask, as the scene's panel placement would leave it.
    void SetPanelsShown(uint32_t mask) { panelsShown = mask; }
};

/*
 The sample's commands and error texts, the factions "Wardens" and "Raiders" (the player's), and a
 game scene of width 1.3333 made by code with its "Items" window; the scene's GUI sounds are
 recorded. Brigades and cities made here are in the game's lists.
*/
class RMGameSceneCommandsFixture : public RMCommandFixture
{
protected:
    RMGameSceneCommandsFixture()
    {
        // The buttons cache their meshes' shaders on the headless device, which draws one flat pass:
        // a command button shader of that kind is found first, in a file system searched before the
        // sample's shaders.
        m_folder.Write("shaders/resources/shaders/CommandButton.shd",
                       "<shader><method><vertexstream>"
                       "<vertexelement type=\"stringlist\">position, position, float3</vertexelement>"
                       "<vertexelement type=\"stringlist\">texcoord, texcoord, float2</vertexelement>"
                       "</vertexstream><pass><culling>none</culling></pass></method></shader>");
        App()->GetFileManager()->Mount(new VX5Win32FileSystem((m_folder.Path() / "shaders").wstring()),
                                       VX5FourCC("DATA"));
        // The buttons cache their meshes' shaders on the headless device.
        EXPECT_EQ(1u, App()->VX5App::Init());
        App()->RegisterShaderParams();
        App()->GetResourceManager()->CreateSharedVB(256 * 1024);
        App()->GetResourceManager()->CreateSharedIB(64 * 1024);
        AIEntities(*App());
        AIAddFaction(*App(), Game(), "Wardens");
        AIAddFaction(*App(), Game(), "Raiders");
        Game().SetPlayerFaction("Raiders");
        RMEntityCommand::LoadCommandErrors(App());
        App()->SetSoundDesigner(new RMRecordingGUISounds(m_sounds));
        m_scene = std::make_unique<RMTestGameScene>(App());
        m_scene->SetSize(SceneWidth, 1.0f);
        m_items = new VX5EntityGUIWindow(App());
        m_scene->AddChild(m_items, "Items", 0.0f);
        g_GUIUpdateFlags = 0;
    }
    ~RMGameSceneCommandsFixture() override
    {
        Game().ClearSelection();
        m_scene.reset();
        Game().GetFactions().clear();
        Game().GetBrigades().clear();
        m_brigades.clear();
        for (const auto& entry : m_cityEntries)
            if (entry.IsValid())
                Game().GetCities().Remove(entry);
        m_cities.clear();
        RMEntityCommand::ClearCommandErrors();
        App()->SetSoundDesigner(nullptr);
    }
    RMRecordingBrigade& Brigade(const std::string& name, uint32_t faction = RaidersIndex)
    {
        auto& brigade = *m_brigades.emplace_back(std::make_unique<RMRecordingBrigade>(App(), name, m_executed));
        brigade.CheckIDConflict(0x100 + static_cast<uint32_t>(m_brigades.size()));
        brigade.faction = static_cast<int32_t>(faction);
        return brigade;
    }
    RMCity& City()
    {
        RMCity& city = *m_cities.emplace_back(std::make_unique<RMCity>(App()));
        city.CheckIDConflict(0x200 + static_cast<uint32_t>(m_cities.size()));
        city.faction = static_cast<int32_t>(RaidersIndex);
        m_cityEntries.push_back(Game().GetCities().Add(&city, false));
        return city;
    }
    void Select(std::initializer_list<RMCmdObject*> objects)
    {
        Game().ClearSelection();
        for (RMCmdObject* object : objects)
        {
            Game().GetSelection().push_back(object->GetGameListLink());
            object->SetSelectedFlag();
        }
    }
    // The live objects of the selection, in its order.
    std::vector<const RMCmdObject*> SelectedObjects() const
    {
        std::vector<const RMCmdObject*> out;
        for (const auto& entry : Game().GetSelection())
            if (entry.IsValid())
                out.push_back(entry.Get());
        return out;
    }
    // The group of a dummy leader L with the brigades in a row to its right.
    static void Row(RMBrigade& leader, std::initializer_list<RMBrigade*> members)
    {
        leader.dummy = true;
        RMBrigade* left = &leader;
        for (RMBrigade* member : members)
        {
            left->formationManager.Link(RMFormationManager::LinkDir::right, 0, member->GetAnchorLink());
            left = member;
        }
    }
    std::string SlotType(uint32_t slot) const
    {
        const RMEntityCommand* command = m_scene->GetCommandSlot(slot).GetCommand();
        return command != nullptr ? command->GetType()->GetSpec().typeName : std::string();
    }
    bool Shown(uint32_t slot) const
    {
        const VX5EntityGUIButton* button = m_scene->GetCommandSlot(slot).GetButton();
        return button != nullptr && button->IsVisible();
    }
    static std::string GameString(const char* name)
    {
        const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        return strings.GetString(strings.FindIndex(name)).GetBytes();
    }
    std::unique_ptr<RMEntityCommand> Make(const std::string& type) const { return Command(type); }
    // Defines the entity types of the "entity" elements of the text.
    void Define(const std::string& xml) const
    {
        VX5ConfigNode root(App(), "", 0);
        root.ParseXML(xml.c_str(), static_cast<uint32_t>(xml.size()));
        root.Rewind();
        while (root.NextChild("entity"))
            if (Entities().CreateTypeFromNode(root.CurrentChild(), false) == nullptr)
                throw std::runtime_error("A definition was refused: " + xml);
    }
    // The two sprite group types of the context wheel, as the sample's game scene defines them.
    void DefineWheelGroups() const
    {
        Define("<entity><class>guispritegroup</class><type>contextwheelsprites</type><usecolour>true</usecolour>"
               "</entity><entity><class>guispritegroup</class><type>contextwheelframesprites</type>"
               "<usecolour>true</usecolour></entity>");
    }

    std::vector<int32_t> m_sounds;
    std::vector<std::string> m_executed;
    std::unique_ptr<RMTestGameScene> m_scene;
    VX5EntityGUIWindow* m_items = nullptr;
    std::vector<std::unique_ptr<RMRecordingBrigade>> m_brigades;
    std::vector<std::unique_ptr<RMCity>> m_cities;
    std::vector<RMSpatialObjectList<RMCity>::Handle> m_cityEntries;
};
