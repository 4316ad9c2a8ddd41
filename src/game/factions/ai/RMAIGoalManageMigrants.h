// RMAIGoalManageMigrants: the goal of the migrant faction that keeps bands of migrants camped at their named
// spawn points, topping each up to its quota.
#pragma once

#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAISpawnPoints.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class RMPathRegion;
class VX5ConfigNode;
class VX5XMLTree;

/*
 Each spawn point has a name (its script tag) by which scripts and quests raise its quota, a
 position marked by a "Migrant_Centre" prop, and the migrants it has made. Think visits one spawn
 point a frame in turn; a visited spawn point last served more than three days ago forgets its
 dead migrants and, below its quota and with no migrant of its own standing at the spot, makes one
 more. The goal has no plans and no task force, and never ends by itself. A migrant a city takes
 in leaves its spawn point's list (RemoveMigrant). Main thread only.
*/
class RMAIGoalManageMigrants : public RMAIGoal
{
public:
    using PropLink = RMAISpawnPoints::PropLink;

    struct SpawnPoint
    {
        std::wstring scriptTag;
        VX5Vector position;
        RMPathRegion* region = nullptr;
        int32_t quota = 0;
        std::list<BrigadeLink> migrants;
        std::list<PropLink> props;
        // Game day; 0 after loading.
        float lastSpawnDay = 0.0f;
    };

    // A spawn point is served again only this many days after its last visit.
    static constexpr float SpawnIntervalDays = 3.0f;
    static constexpr const char* MigrantType = "migrantbrigade";
    static constexpr const char* CentrePropType = "Migrant_Centre";
    // Migrants belong to the first faction of the game.
    static constexpr uint32_t MigrantFaction = 0;

    RMAIGoalManageMigrants(RMEntityFaction* faction, const GoalLink& parent);

    void Think(float seconds) override;
    int32_t GetGoalType() const override { return GoalManageMigrants; }
    void ForgetBrigade(uint32_t brigadeId) override { RemoveMigrant(brigadeId); }
    void ResetPlanStage() override {}
    bool IsPlanComplete() const override { return false; }
    bool IsPlanning() const override { return false; }

    // The manage-migrants goal of the game's migrant faction, as the script command "addmigrants"
    // and the migrants quest reward reach it. Raises "Migrant faction not found.", "Spawn migrant
    // goal not found in faction." and "Spawn migrant goal not valid in faction.".
    static RMAIGoalManageMigrants& FindInGame(const RMGame& game);

    // Raises the named spawn point's quota by count and lets it be served at its next visit.
    // Raises "Error spawning migrants. Spawn point not found: %s".
    void SpawnMigrants(const std::wstring& scriptTag, int32_t count);
    // The first spawn point of exactly that tag, or null.
    const SpawnPoint* FindSpawnPoint(const std::wstring& scriptTag) const;
    // Every spawn point forgets the brigade of that id.
    void RemoveMigrant(uint32_t brigadeId);

    // One new migrant at the spawn point, camped there for the migrant faction. Raises "Migrant
    // entity not found." when the entity manager makes no brigade (the manager names a missing
    // type itself).
    void CreateMigrant(SpawnPoint& spawnPoint);
    bool IsSpawnPointClear(const SpawnPoint& spawnPoint) const;
    void PruneDeadMigrants(SpawnPoint& spawnPoint);
    // The centre prop. Raises "Error creating sheep prop. (terrainprop, Migrant_Centre)".
    void CreateMigrantProp(SpawnPoint& spawnPoint);

    std::vector<SpawnPoint>& GetSpawnPoints() { return spawnPoints; }
    const std::vector<SpawnPoint>& GetSpawnPoints() const { return spawnPoints; }
    uint32_t GetCursor() const { return cursor; }

    // The saved form (RMAIGoalManageMigrantsSave.cpp): the base keys, the shared "proptype" list,
    // then one "spawnpoint" per spawn point.
    void Save(VX5XMLTree& element) const;
    // Makes the goal in the faction's list and reads it; a failure leaves no goal behind.
    static RMAIGoalManageMigrants* Load(RMEntityFaction* faction, const VX5XMLTree& element);
    void Load(const VX5XMLTree& element);
    // Raises the region errors of RMAISpawnPoints::FindSpawnRegion, the centre prop's and "Migrant
    // brigade not found: %d".
    void LoadSpawnPoint(const VX5XMLTree& element);
    void SaveSpawnPoint(const SpawnPoint& spawnPoint, VX5XMLTree& element) const;

    // The kind's constants, shared by every goal of the kind: 0 until the rules give them.
    static float GetPropRadius();
    static float GetMinPropSpacing();

private:
    std::vector<SpawnPoint> spawnPoints;
    uint32_t cursor = 0;
};
