// RMHoldingKindsFixture: the mines, outposts, shrines and villas of a faction, with the texts their names, tooltips, status lines and messages use.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMFactionBooksFixture.h"
#include "game/hud/ContextCommandRecord.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLTree.h"

#include <cstring>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

/*
 The factions of RMFactionBooksFixture ("Wardens" 0, "Raiders" 1, the player's) and two named
 ones, a game scene for the message log, the command types of the holdings' grids, and the
 game's texts below, each entry's text marking its own arguments. Every
 holding made here has the article "Holding_Test" ("Works of %NAME%", its site "Site of
 %NAME%") and the name "Ost". The news of capture has an "expenses" and an "income" element; the
 news of a completed building has neither.
*/
class RMHoldingKindsFixture : public RMFactionBooksFixture
{
protected:
    // The factions here have no names of their own: a holding of an index the game lacks shows
    // an empty one in its tooltips.
    static constexpr int32_t NamelessFaction = 7;
    // Two factions whose types have articles, so that news naming them can be built: "Guards"
    // (index 2, "The Wardens") and "Reavers" (index 3, "The Raiders").
    static constexpr uint32_t Guards = 2;
    static constexpr uint32_t Reavers = 3;

    RMHoldingKindsFixture()
    {
        static const std::pair<const char*, const char*> Texts[] = {
            {"Holding_Test", ""},
            {"Holding_Test::NAME", "Works of %NAME%"},
            {"Holding_Test::RUINEDNAME", "Site of %NAME%"},
            {"Holding_Test::TOOLTIP", "Busy"},
            {"Holding_Test::RUINEDTOOLTIP", "Fallen"},
            {"Formatting::BasicTooltip", "%TITLE%: %TOOLTIP%"},
            {"Formatting::MineTooltip", "%TITLE% of %FACTION%: %TOOLTIP% %MINERS%/%MAXMINERS%"},
            {"Formatting::VillaTooltip", "%TITLE% of %FACTION% %ROUTES%/%MAXROUTES%: %GENERAL% %TOOLTIP%"},
            {"Formatting::income", "%DIR%%INCOME% %CLR%"},
            {"Formatting::constructionstats", "Built %STAGE%"},
            {"Formatting::unitcapstats", "%UNITS%/%MAXUNITS%"},
            {"Mines::RUINEDTOOLTIP", "Old shafts"},
            {"Mines::TOOLTIP", "Ore is dug"},
            {"Stat_Construction::TITLE", "Construction"},
            {"Stat_Construction::TOOLTIP", "Being built"},
            {"Stat_Mine_NoTrade::TOOLTIP", "No route"},
            {"Stat_Mine_Ore::TITLE", "Ore"},
            {"Stat_Mine_Ore::TOOLTIP", "Ore sent"},
            {"Stat_Unit_Capacity::TITLE", "Capacity"},
            {"Stat_Unit_Capacity::MineUnits", "Miners"},
            {"Stat_Outpost_Cost::TITLE", "Upkeep"},
            {"Stat_Outpost_Cost::TOOLTIP", "The post costs"},
            {"Stat_Shrine_Income::TITLE", "Offerings"},
            {"Stat_Shrine_Income::TOOLTIP", "The shrine costs"},
            {"Stat_Villa_Income::TITLE", "Rents"},
            {"Stat_Villa_Income::TOOLTIP", "The estate pays"},
            {"MessageLogHomelessVilla",
             "<p><span id=\"villa\"></span> is lost to <span id=\"general\"></span>. <a id=\"selectanchor\">Find</a></p>"},
            {"MessageLogBuildingCaptured",
             "<p><span id=\"title\"></span> taken; <span id=\"expenses\"></span><span id=\"income\"></span></p>"},
            {"MessageLogBuildingCompleted", "<p><span id=\"title\"></span> done</p>"},
            {"MessageLogBuildingLost", "<p><span id=\"title\"></span> lost</p>"},
            {"Command_Test", "Test"},
        };
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        for (const auto& [name, text] : Texts)
        {
            std::string key = name;
            strings.AddString(key, text, text + std::strlen(text), true);
        }
        m_scene = OpenGameScene();
        for (const auto& [type, article] : {std::pair("Guards", "Wardens"), std::pair("Reavers", "Raiders")})
        {
            AIDefineFactionType(*App(), type, std::string("<article>") + article + "</article>");
            AddFaction(type);
        }
        // The prototype outlives the application's entity manager.
        static RMEntityCommandPrototype commands;
        RMSetUpCommandEntities(*App(), commands);
        for (const char* type : {"centercameraselect", "abandon", "disband", "setvillageneral", "selectvillageneral"})
            EXPECT_TRUE(RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_Test"))) << type;
    }
    ~RMHoldingKindsFixture() override
    {
        // The holdings go before the brigades they hold: the brigades let them go first.
        for (RMBrigade* crew : m_crews)
            crew->containerLink = RMCmdObject::Link();
        g_cmdObjectTooltip.Clear();
        for (VX5MacroString& text : g_statusTexts)
            text.Reset();
    }

    // A holding of kind T of the faction at the stage, named "Ost", with the test's article.
    template <class T> T& Holding(float stage, uint32_t faction = 0)
    {
        T& made = BuildingOf<T>(Faction(faction), ++m_nextId, stage);
        made.GetBuildingType()->article = VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Holding_Test");
        made.SetName(L"Ost");
        return made;
    }
    // A brigade of the faction with that many units, of the brigade subclass and captive state.
    RMSelfTypedBrigade& Crew(uint32_t units, uint32_t subclass = 0,
                             RMBrigade::BrigadeCaptiveState state = RMBrigade::CaptiveNormal, uint32_t faction = 0)
    {
        RMSelfTypedBrigade& brigade = BrigadeOf(Faction(faction), ++m_nextId, 0.0f);
        brigade.OwnType().subclass = static_cast<int32_t>(subclass);
        brigade.SetUnitCount(units);
        brigade.SetCaptiveState(state);
        m_crews.push_back(&brigade);
        return brigade;
    }
    // The grid's cells as (command type, error code).
    static std::vector<std::pair<std::string, uint32_t>> Cells(RMCmdObject& holding)
    {
        RMCommandMenu menu;
        holding.BuildCommandMenu(menu);
        std::vector<std::pair<std::string, uint32_t>> cells;
        for (size_t k = 0; k < RMCommandMenu::SlotCount; ++k)
            cells.emplace_back(menu[k].commandType, menu[k].error);
        return cells;
    }
    static std::wstring Expanded(const VX5MacroString& text) { return text.Expand(); }
    // The message as XML text on one line: the writer's indentation and the nameless root that
    // holds the message's nodes left out, attribute values in double quotes.
    static std::string Written(const VX5XMLTree& tree)
    {
        std::ostringstream out;
        tree.WriteText(out, "");
        std::string text;
        for (const char c : out.str())
            if (c != '\t' && c != '\n')
                text += c == '\'' ? '"' : c;
        for (const char* wrapper : {"<>", "</>"})
            if (const size_t at = text.find(wrapper); at != std::string::npos)
                text.erase(at, std::strlen(wrapper));
        return text;
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
    uint32_t m_nextId = 0x6000;
    std::vector<RMBrigade*> m_crews;
};
