// RMAIGoalManageSheep: the goal that keeps the countryside stocked with flocks of sheep at spawn points
// ringed with props, during the season of each year.
#pragma once

#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAISpawnPoints.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class RMPathRegion;
class VX5XMLTree;

/*
 From day 0 to day 90 of each year the goal looks at one of its flocks a frame (forgetting the
 gone and the removed) and, while it has fewer flocks than "maxsheepbrigades", at ten spawn points
 a frame; at the end of each full pass the spawn point that rested longest (more than 150 days,
 the earlier one on a tie) and has no flock of the goal standing on it gets one new flock. Each
 spawn point is marked by a "Sheep_Centre" prop and a ring of props drawn from the shared type
 list. No plans, no task force; it never ends by itself. Main thread only.
*/
class RMAIGoalManageSheep : public RMAIGoal
{
public:
    using PropLink = RMAISpawnPoints::PropLink;

    struct SpawnPoint
    {
        VX5Vector position;
        RMPathRegion* region = nullptr;
        std::list<PropLink> props;
        float lastSpawnDay = 0.0f;
    };

    // A game week, and the season and the rest counted in weeks.
    static constexpr float WeekDays = 5.0f;
    static constexpr float SeasonStartDay = 0.0f * WeekDays;
    static constexpr float SeasonEndDay = 18.0f * WeekDays;
    static constexpr float RestDays = 30.0f * WeekDays;
    static constexpr uint32_t SpawnPointsPerFrame = 10;
    // A ring has at most this many props, whatever the constants say.
    static constexpr uint32_t MaxRingProps = 256;
    static constexpr const char* SheepType = "sheep";
    static constexpr const char* CentrePropType = "Sheep_Centre";

    explicit RMAIGoalManageSheep(RMEntityFaction* faction);

    void Think(float seconds) override;
    int32_t GetGoalType() const override { return GoalManageSheep; }
    void ResetPlanStage() override {}
    bool IsPlanComplete() const override { return false; }
    bool IsPlanning() const override { return false; }

    // A flock filled to capacity, standing on the spawn point, listed. Raises "Could not create
    // sheep brigade." when the entity manager makes no brigade and "Error spawning sheep at pos:
    // %.2f, %.2f\n%s" when it cannot be placed.
    void CreateSheepBrigade(SpawnPoint& spawnPoint);
    // The centre prop and the ring, unless the spawn point has props or the shared type list is
    // empty. Raises "Error creating sheep prop. (terrainprop, Sheep_Centre)" and "Error creating
    // sheep prop. (terrainprop, %s)".
    void CreateSheepProp(SpawnPoint& spawnPoint);
    bool IsSpawnPointClear(const SpawnPoint& spawnPoint) const;
    // Whether the day of the year lies in the season, both ends included.
    static bool IsInSeason(float dayOfYear);

    std::vector<SpawnPoint>& GetSpawnPoints() { return spawnPoints; }
    const std::vector<SpawnPoint>& GetSpawnPoints() const { return spawnPoints; }
    const std::list<BrigadeLink>& GetSheep() const { return sheep; }
    uint32_t GetScanIndex() const { return scanIndex; }
    // The number of spawn points when no spawn point has been found in this pass.
    uint32_t GetBestIndex() const { return bestIndex; }

    // The saved form (RMAIGoalManageSheepSave.cpp): the base keys, the shared "proptype" list, the
    // "spawnpoint" records and the "sheep" ids.
    void Save(VX5XMLTree& element) const;
    // Makes the goal in the faction's list and reads it; a failure leaves no goal behind.
    static RMAIGoalManageSheep* Load(RMEntityFaction* faction, const VX5XMLTree& element);
    void Load(const VX5XMLTree& element);
    void LoadSpawnPoint(const VX5XMLTree& element);
    void SaveSpawnPoint(const SpawnPoint& spawnPoint, VX5XMLTree& element) const;

    // The kind's constants, shared by every goal of the kind: 0 until the rules give them.
    static float GetMaxSheepBrigades();
    static float GetPropRadius();
    static float GetMinPropSpacing();

private:
    // The live flock of the entry, or null for one gone or flagged as removed.
    static RMBrigade* LiveSheep(const BrigadeLink& link);
    void ServeSheepList();
    void ScanSpawnPoints();
    // Places one ring prop at the angle around the spawn point.
    void PlaceRingProp(SpawnPoint& spawnPoint, float angle);

    std::vector<SpawnPoint> spawnPoints;
    std::list<BrigadeLink> sheep;
    std::list<BrigadeLink>::iterator sheepCursor;
    uint32_t scanIndex = 0;
    uint32_t bestIndex = 0;
};
