// RMAIGoalManageMigrants: the visit of one spawn point a frame, the making of migrants and their centre
// props, and the quota raised by scripts and quests.
#include "game/factions/ai/RMAIGoalManageMigrants.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/world/RMGame.h"
#include "vx5/Core/VX5ScriptException.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <memory>

// Keeps each spawn point's list of migrants filled up to its quota, one migrant at a time. Think
// steps a shared cursor through the points and, when one is due, prunes its dead links, compares
// the list's size with the quota and calls CreateMigrant if the spot is clear. SpawnMigrants only
// raises a quota, and RemoveMigrant only drops a list entry, so both take effect through later
// visits by Think. The lists hold links rather than brigades, and a link that yields null stands
// for a migrant that is gone.
RMAIGoalManageMigrants::RMAIGoalManageMigrants(RMEntityFaction* faction, const GoalLink& parent)
    : RMAIGoal(faction, parent)
{
}

float RMAIGoalManageMigrants::GetPropRadius()
{
    return GetKindValue(GoalManageMigrants, "propradius");
}

float RMAIGoalManageMigrants::GetMinPropSpacing()
{
    return GetKindValue(GoalManageMigrants, "minpropspacing");
}

void RMAIGoalManageMigrants::Think(float)
{
    CheckReinforcement();
    // With no spawn points the cursor, 0, already equals the size; returning here also keeps the
    // modulo below from dividing by zero.
    if (cursor >= spawnPoints.size())
        return;
    SpawnPoint& spawnPoint = spawnPoints[cursor];
    const float today = GetCurrentDay();
    // The gap must exceed three days: a point stamped on day 10 is passed over at 13.0 and served
    // at 13.1.
    if (today - spawnPoint.lastSpawnDay > SpawnIntervalDays)
    {
        // The dead go before the quota is counted: a full list of which some have died is a
        // spawn point to top up, not a full one.
        PruneDeadMigrants(spawnPoint);
        // The size is compared as a signed number, so a quota below zero counts as already met
        // instead of turning into a huge unsigned value.
        if (static_cast<int64_t>(spawnPoint.migrants.size()) < spawnPoint.quota)
        {
            if (IsSpawnPointClear(spawnPoint))
                CreateMigrant(spawnPoint);
            // The day is stamped even when the spot was occupied, so a blocked point waits out the
            // interval too. A full point is not stamped and is looked at again on every round.
            spawnPoint.lastSpawnDay = today;
        }
    }
    cursor = (cursor + 1) % static_cast<uint32_t>(spawnPoints.size());
}

RMAIGoalManageMigrants& RMAIGoalManageMigrants::FindInGame(const RMGame& game)
{
    const RMEntityFaction* faction = game.GetFaction(MigrantFaction);
    if (faction == nullptr)
        VX5_THROW(VX5ScriptException, L"Migrant faction not found.");
    RMAIGoal* goal = faction->FindGoalByType(GoalManageMigrants);
    if (goal == nullptr)
        VX5_THROW(VX5ScriptException, L"Spawn migrant goal not found in faction.");
    // The goal was found by its type number alone; the cast confirms its class before a reference
    // to it is handed out.
    auto* migrants = dynamic_cast<RMAIGoalManageMigrants*>(goal);
    if (migrants == nullptr)
        VX5_THROW(VX5ScriptException, L"Spawn migrant goal not valid in faction.");
    return *migrants;
}

void RMAIGoalManageMigrants::SpawnMigrants(const std::wstring& scriptTag, int32_t count)
{
    auto found = std::find_if(spawnPoints.begin(), spawnPoints.end(),
                              [&scriptTag](const SpawnPoint& point) { return point.scriptTag == scriptTag; });
    if (found == spawnPoints.end())
        VX5_THROW(VX5Exception, VX5FormatString("Error spawning migrants. Spawn point not found: %s",
                                                VX5ToNarrow(scriptTag).c_str()));
    // The count is added to a standing level, so migrants lost later are replaced too. A quota of
    // 4 raised by 3 becomes 7, and a point holding 4 then needs three separate servings to fill.
    found->quota += count;
    // Day 0 makes the interval test pass at the next visit once the game day is beyond 3.
    found->lastSpawnDay = 0.0f;
}

const RMAIGoalManageMigrants::SpawnPoint*
RMAIGoalManageMigrants::FindSpawnPoint(const std::wstring& scriptTag) const
{
    for (const SpawnPoint& point : spawnPoints)
        if (point.scriptTag == scriptTag)
            return &point;
    return nullptr;
}

// The quota stays as it was, so the place this frees is filled again by a later visit.
void RMAIGoalManageMigrants::RemoveMigrant(uint32_t brigadeId)
{
    for (SpawnPoint& point : spawnPoints)
        point.migrants.remove_if(
            [brigadeId](const BrigadeLink& link)
            {
                const RMBrigade* migrant = link.Get();
                // Dead links are kept here, since they have no id to compare; PruneDeadMigrants
                // drops them.
                return migrant != nullptr && migrant->GetID() == brigadeId;
            });
}

bool RMAIGoalManageMigrants::IsSpawnPointClear(const SpawnPoint& spawnPoint) const
{
    return RMAISpawnPoints::IsAreaClear(spawnPoint.migrants, spawnPoint.position);
}

void RMAIGoalManageMigrants::PruneDeadMigrants(SpawnPoint& spawnPoint)
{
    spawnPoint.migrants.remove_if([](const BrigadeLink& link) { return link.Get() == nullptr; });
}

void RMAIGoalManageMigrants::CreateMigrant(SpawnPoint& spawnPoint)
{
    RMGame* game = GetGame();
    RMBrigade* migrant = RMAISpawnPoints::AddBrigade(game, MigrantType);
    if (migrant == nullptr)
        VX5_THROW(VX5ScriptException, L"Migrant entity not found.");
    migrant->SetPosition(spawnPoint.position);
    game->AddObjectToFaction(MigrantFaction, migrant);
    // The clamp comes before the cast because a negative base number, say -1, would otherwise
    // become over four billion units.
    migrant->SetUpUnits(static_cast<uint32_t>(std::max(0, migrant->GetType()->basenumunits)));
    migrant->UpdateGeneralSkills();
    migrant->CalcSpeeds();
    migrant->UpdateRegion();
    migrant->UpdateMode();
    migrant->Camp();
    migrant->UpdateBuffs(0.0f);
    // This entry is what fills a place in the quota; without it Think would go on making migrants
    // here.
    spawnPoint.migrants.push_back(game->FindBrigadeLink(migrant->GetID()));
}

void RMAIGoalManageMigrants::CreateMigrantProp(SpawnPoint& spawnPoint)
{
    RMGame* game = GetGame();
    // Having no game gives an empty link, which raises the same error as a prop that could not be
    // placed.
    const PropLink prop = game != nullptr
                              ? RMAISpawnPoints::PlaceTerrainProp(*game, CentrePropType, spawnPoint.position)
                              : PropLink();
    if (prop.Get() == nullptr)
        VX5_THROW(VX5Exception, L"Error creating sheep prop. (terrainprop, Migrant_Centre)");
    spawnPoint.props.push_back(prop);
}
