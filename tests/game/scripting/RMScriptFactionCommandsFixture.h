// RMScriptFactionCommandsFixture: a game of three factions with cities, a fort, tagged brigades, a defense
// manager and a migrant spawn point, with a script of its own, for the tests of the faction and AI commands.
#pragma once

#include "RMScriptCommandTestSupport.h"

#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIGoalManageMigrants.h"
#include "game/factions/ai/RMAIGoalOffenseFixture.h"
#include "game/world/RMGame.h"

#include "vx5/VX5Language.h"

#include <exception>
#include <functional>
#include <iterator>
#include <list>
#include <string>

// The text of whatever the action throws (the engine's errors and the lexical conversion's
// "Bad lexical cast."), "(nothing thrown)" when it throws nothing.
inline std::string ErrorText(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return "(nothing thrown)";
}

/*
 Nobody (0, the migrants, with a manage-migrants goal of one spawn point "ford" at quota 1), the
 player's Raiders (1) and the computer's Wardens (2) with a defense manager. The Raiders hold the
 city "city1" (id 12) and the brigade "r1" (201); the Wardens the city "fellhold" (40), the fort
 "hillfort" (41) and the brigades "b1" (101) and "b2" (102). The migrants' brigade 301 has no tag.
 The day is 35.5; the game's strings name the faction-not-found text.
*/
class RMScriptFactionCommandsTest : public RMScriptCommandsOn<RMAIOffenseWorld>
{
protected:
    RMScriptFactionCommandsTest()
    {
        // Into the fixture's own game table, which goes with the test.
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent(
                "factioncommands.str",
                "%%LANGUAGE=en\n%%NAME=Strings::ScriptSwitchFactionExceptionFactionNotFound\n"
                "%%STRING=No faction called %NAME%.\n",
                "en");
        Tagged(CityOf(Player, 12, At(30, 0)), L"city1");
        Tagged(CityOf(Own, 40, At(-20, 0)), L"fellhold");
        Tagged(FortOf(Own, 41, At(0, 20)), L"hillfort");
        Tagged(BrigadeOf(Own, 101, At(1, 0)), L"b1");
        Tagged(BrigadeOf(Own, 102, At(2, 0)), L"b2");
        Tagged(BrigadeOf(Player, 201, At(30, 5)), L"r1");
        BrigadeOf(Nobody, 301, At(-30, 0));
        manager = &MakeManager();
        migrants = new RMAIGoalManageMigrants(&Faction(Nobody), {});
        RMAIGoalManageMigrants::SpawnPoint ford;
        ford.scriptTag = L"ford";
        ford.position = At(-30, 0);
        ford.quota = 1;
        ford.lastSpawnDay = 20.0f;
        migrants->GetSpawnPoints().push_back(ford);
        SetDay(35.5f);
    }
    ~RMScriptFactionCommandsTest() override { RMAIDebugRunMode = RMAIDebugPlay; }

    static void Tagged(RMCmdObject& object, const wchar_t* tag) { object.SetScriptTag(tag); }
    RMCmdObject& Object(const wchar_t* tag) const { return *Game().FindTaggedObject(tag).Get(); }
    RMCmdObject& ObjectById(uint32_t id) const { return *Game().FindCmdObjectById(id).Get(); }
    // The error text the line's run raises.
    std::string RunError(const std::wstring& line)
    {
        return ErrorText([&] { Run(line); });
    }
    size_t GoalCount(const RMEntityFaction& faction) const
    {
        return static_cast<size_t>(std::distance(faction.GetGoals().begin(), faction.GetGoals().end()));
    }
    size_t TaskForceCount(const RMEntityFaction& faction) const
    {
        return static_cast<size_t>(
            std::distance(faction.GetTaskForces().begin(), faction.GetTaskForces().end()));
    }
    // The last goal the faction was given, when it is an offense.
    RMAIGoalOffense* LastOffense(const RMEntityFaction& faction) const
    {
        RMAIGoal* last = nullptr;
        for (RMAIGoal* goal : faction.GetGoals())
            last = goal;
        return dynamic_cast<RMAIGoalOffense*>(last);
    }
    // A task force of the Wardens of b1 with that tag.
    RMFactionTaskForce::Link Band(const std::wstring& tag)
    {
        return Computer().MakeTaskForce(tag, std::list<RMBrigade*>{&static_cast<RMBrigade&>(Object(L"b1"))},
                                        At(1, 0));
    }
    const RMAIGoalManageMigrants::SpawnPoint& Ford() const { return migrants->GetSpawnPoints().front(); }

    RMAIGoalDefenseManager* manager = nullptr;
    RMAIGoalManageMigrants* migrants = nullptr;
};
