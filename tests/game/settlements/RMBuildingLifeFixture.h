// RMBuildingLifeFixture: a running game with factions, a game scene and the command types, building types
// read from definition text, buildings of the game's building list, and the texts of their names and news.
#pragma once

#include "game/objects/RMCommandHintStrings.h"
#include "game/objects/RMCommandWorkSupport.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMGameRules.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

/*
 Factions red (the player's, index 0), blue and green. The article "Building_Test" names a
 building "Tower of %NAME%" and its ruins "Ruins of %NAME%"; every default news entry is a small
 tree with the elements "title", "agentfaction", "factionname" and "gotoanchor". Buildings are
 entered into the game's building list and taken out again before they go.
*/
class RMBuildingLifeFixture : public RMCommandWorkFixture
{
protected:
    static constexpr const char* News =
        "<p><span id=\"title\"></span>|<span id=\"agentfaction\"></span>|<span id=\"factionname\"></span>"
        "<a id=\"gotoanchor\"></a></p>";

    RMBuildingLifeFixture()
    {
        Define("deletetraderoute:deletetraderoute", "");
        RMResetGameRules();
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        std::vector<const char*> names = {"Building_Test", "NAME", "RUINEDNAME", "Building_Test::NAME",
                                          "Building_Test::RUINEDNAME", "Formatting", "constructionstats",
                                          "Formatting::constructionstats", "Message_Bare", "WorldObjects",
                                          "Building", "WorldObjects::Building", "TITLE",
                                          "tagprogress", "Formatting::tagprogress", "tagsiegeprogress",
                                          "Formatting::tagsiegeprogress", "TOOLTIP", "RUINEDTOOLTIP",
                                          "Building_Test::TOOLTIP", "Building_Test::RUINEDTOOLTIP", "BasicTooltip",
                                          "Formatting::BasicTooltip", "ShrineTooltip", "Formatting::ShrineTooltip"};
        for (const char* name : RMEntityBuildingType::DefaultMessageNames)
            names.push_back(name);
        strings.RegisterNames(names, VX5MakeNameCodes(names));
        std::string content = "%%LANGUAGE=en\n%%NAME=Building_Test::NAME\n%%STRING=Tower of %NAME%\n"
                              "%%NAME=Building_Test::RUINEDNAME\n%%STRING=Ruins of %NAME%\n"
                              "%%NAME=Formatting::constructionstats\n%%STRING=Built %STAGE% of 100\n"
                              "%%NAME=Message_Bare\n%%STRING=<p>bare</p>\n"
                              "%%NAME=Building_Test::TOOLTIP\n%%STRING=A tower\n"
                              "%%NAME=Building_Test::RUINEDTOOLTIP\n%%STRING=Fallen stones\n"
                              "%%NAME=Formatting::BasicTooltip\n%%STRING=%TITLE%: %TOOLTIP%\n"
                              "%%NAME=Formatting::ShrineTooltip\n%%STRING=%TITLE% of %FACTION%: %TOOLTIP%%BUFFS%\n"
                              "%%NAME=Formatting::tagprogress\n%%STRING=%COMMAND%[%PROGRESS%]\n"
                              "%%NAME=Formatting::tagsiegeprogress\n%%STRING=%COMMAND%[%PROGRESS1%/%PROGRESS2%]\n";
        for (const char* name : RMEntityBuildingType::DefaultMessageNames)
            content += std::string("%%NAME=") + name + "\n%%STRING=<p>" + name + News + "</p>\n";
        strings.LoadLanguageContent("buildings.str", content, "en");
        RMAddCommandHintStrings();
        RMCmdObject::SetRefreshMask(0);
        // The buffs the building's update keeps: a ruined site and its route's building and block.
        for (const char* kind : {"ruined", "traderoutebuilding", "traderouteblocked"})
        {
            const std::unique_ptr<VX5ConfigNode> buff = VX5ConfigNode::FromXMLText(
                App(), std::string("<class>buff</class><type>") + kind + "</type>");
            m_buffTypes.push_back(std::make_unique<RMEntityBuffType>(App(), buff.get()));
        }
    }
    ~RMBuildingLifeFixture() override
    {
        for (const auto& entry : m_entries)
            if (entry.IsValid())
                Game().GetBuildings().Remove(entry);
        m_buildings.clear();
        // The shared tooltip and status texts that the buildings filled start empty for whoever
        // runs next.
        g_cmdObjectTooltip.Clear();
        for (VX5MacroString& text : g_statusTexts)
            text.Reset();
        RMResetGameRules();
        RMCmdObject::SetRefreshMask(0);
    }

    static void SetRule(std::string_view name, float value)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }

    // A type of the type class T read from definition keys, kept by the fixture.
    template <class T = RMEntityBuildingType> T& TypeFrom(const std::string& keys)
    {
        const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(App(), keys);
        auto type = std::make_unique<T>(App(), node.get());
        T& kept = *type;
        m_types.push_back(std::move(type));
        return kept;
    }
    // A type of two stages and the article, 10 man-days a stage.
    RMEntityBuildingType& TwoStageType()
    {
        RMEntityBuildingType& type =
            TypeFrom("<article>Building_Test</article><buildingstage><meshlayer>1</meshlayer></buildingstage>"
                     "<buildingstage><meshlayer>2</meshlayer></buildingstage>");
        type.constconstructmandays = 10.0f;
        return type;
    }
    // A building of the type for the faction at the stage, with the next id, in the game's list
    // (and its quad tree) at the position.
    RMEntityBuilding& Place(RMEntityBuildingType& type, int32_t faction, float stage, const VX5Vector& at = VX5Vector())
    {
        type.IncrementUseCount();
        std::unique_ptr<RMEntityBuilding> building(static_cast<RMEntityBuilding*>(type.CreateEntity()));
        building->CheckIDConflict(0x30000 + static_cast<uint32_t>(m_buildings.size()));
        building->faction = faction;
        building->stage = stage;
        building->position = at;
        building->SetName(L"Ost");
        m_entries.push_back(Game().GetBuildings().Add(building.get(), false));
        Game().AddObjectToFaction(static_cast<uint32_t>(faction), building.get());
        m_buildings.push_back(std::move(building));
        return *m_buildings.back();
    }
    // The log messages posted so far, as (category, the tree written as XML).
    std::vector<std::pair<uint32_t, std::string>> LogTexts() const
    {
        std::vector<std::pair<uint32_t, std::string>> texts;
        for (const auto& message : m_scene->GetLogMessages())
        {
            std::ostringstream out;
            message.message->WriteText(out, "");
            texts.emplace_back(message.sound, out.str());
        }
        return texts;
    }
    size_t LogCount() const { return m_scene->GetLogMessages().size(); }

    std::vector<std::unique_ptr<RMEntityBuffType>> m_buffTypes;
    std::vector<std::unique_ptr<RMEntityBuildingType>> m_types;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_entries;
};
