// RMScenarioWriter: the document's elements in their order, each object through its own routine.
#include "game/world/RMScenarioWriter.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalFactory.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMScenarioDocument.h"
#include "vx5/VX5ScriptManager.h"

#include <cmath>
#include <ctime>
#include <string>

using namespace RMScenarioDocument;

// Appends the state of the running game to the element, which serves as the document's root.
// Single settings go through SaveValue and are left out at their default, while larger objects get
// a child from AddElement and fill it themselves. The reader finds children by name, so the order
// of the steps matters mainly among elements of one name. Writing also changes the game: the play
// clock is brought up to date on the way.
void RMScenarioWriter::Write(VX5XMLTree& element)
{
    WriteCampaign(element);
    WriteFactions(element);
    m_game.SaveMapRegions(element);
    WriteObjects(element);
    WriteManagers(element);
    WriteGoals(element);
    m_game.SaveBoundary(element);
    m_game.SaveMessages(element);
}

// Serves both the brigade list and the task forces, which receive it as a predicate, so the two go
// by one rule. A dummy is left out only when it was also made for an object; the flag excludes a
// brigade by itself.
bool RMScenarioWriter::IsSaved(const RMBrigade& brigade)
{
    if (brigade.dummy && brigade.IsMadeForObject())
        return false;
    return (brigade.GetFlags() & UnsavedBrigadeFlag) == 0;
}

void RMScenarioWriter::WriteCampaign(VX5XMLTree& element)
{
    // The defaults 1 and 0 match those in RMScenarioReader::CheckVersion, so a number left out
    // reads back as the same value.
    SaveValue(MajorVersion, DocumentMajorVersion, 1u, element);
    SaveValue(MinorVersion, DocumentMinorVersion, 0u, element);
    SaveValue(Difficulty, m_game.m_difficulty, DefaultDifficulty, element);
    SaveValue(GamePhase, m_game.m_gamePhase, DefaultPhase, element);
    SaveValue(CanBuildCatapults, m_game.m_canBuildCatapults, false, element);
    SaveValue(CanBuildTriremes, m_game.m_canBuildTriremes, false, element);
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // Moving the start to now keeps a second save from counting the same time twice: with a start
    // of 1000, a save at 1600 adds 600 and one at 1900 adds 300. The absolute value keeps the
    // total from shrinking when the system clock was set back.
    m_game.m_timePlayed += std::fabs(static_cast<double>(now - m_game.m_startTime));
    m_game.m_startTime = now;
    SaveValue(TimePlayed, m_game.m_timePlayed, 0.0, element);
    SaveValue(SeasonPart, m_game.m_seasonPart, 0u, element);
    m_game.m_gameTime.Save(AddElement(Time, element));
}

void RMScenarioWriter::WriteFactions(VX5XMLTree& element)
{
    // The reader numbers factions by their position in the document, so this loop must keep the
    // list's order.
    for (const std::unique_ptr<RMEntityFaction>& faction : m_game.m_factions)
        faction->Save(AddElement(Faction, element));
    for (const std::unique_ptr<RMEntityFaction>& faction : m_game.m_factions)
        for (const RMFactionTaskForce* taskForce : faction->GetTaskForces())
            taskForce->Save(AddElement(TaskForce, element), &IsSaved);
    // Only a game that never read a scenario has no player faction; it writes none.
    if (const RMEntityFaction* player = m_game.GetFaction(m_game.m_playerFaction))
    {
        std::string name = player->GetTypeName();
        VX5Serializer<std::string>().Bind(name)->SaveChild(PlayerFaction, element);
    }
}

void RMScenarioWriter::WriteObjects(VX5XMLTree& element)
{
    for (RMCity* city : m_game.m_cities.GetList())
        city->Save(AddElement(City, element));
    for (RMEntityBuilding* building : m_game.m_buildings.GetList())
        building->Save(AddElement(Building, element));
    m_game.m_pressurePlates.Save(element);
    for (RMBrigade* brigade : m_game.m_brigades)
        if (IsSaved(*brigade))
            brigade->Save(AddElement(Brigade, element));
    m_game.SaveBrigadeReferences(element);
    m_game.SaveGeneralPool(element);
    for (RMTradeRoute* route : m_game.m_tradeRoutes)
        route->Save(AddElement(TradeRoute, element));
    m_game.SaveRaidNodes(element);
}

void RMScenarioWriter::WriteManagers(VX5XMLTree& element)
{
    m_game.m_camera.SaveState(AddElement(Camera, element));
    m_game.m_questManager.Save(AddElement(Quest, element));
    if (m_game.m_app != nullptr)
        m_game.m_app->GetScriptManager().Save(AddElement(ScriptManager, element));
    // Only flags that are set are written; the reader takes a missing one as false.
    for (uint32_t flag = 0; flag < RMGame::CampaignFlagCount; ++flag)
        SaveValue(CampaignFlags[flag], m_game.m_campaignFlags[flag], false, element);
    m_game.m_tips.SaveShown(AddElement(TipManager, element));
    m_game.SaveQuickSelectGroups(element);
}

void RMScenarioWriter::WriteGoals(VX5XMLTree& element)
{
    // Finished goals and kinds the factory does not save are skipped.
    for (const std::unique_ptr<RMEntityFaction>& faction : m_game.m_factions)
        for (const RMAIGoal* goal : faction->GetGoals())
            if (!goal->IsFinished() && RMAIGoalFactory::IsSaved(*goal))
                RMAIGoalFactory::Save(*goal, AddElement(Goal, element));
}
