// RMAIGoalManageSheep: the saved keys of the goal and of its spawn points, and how a loaded goal finds its
// regions and flocks again.
#include "game/factions/ai/RMAIGoalManageSheep.h"

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMEntityFaction.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

namespace
{
// Save and Load share these names, so changing one stops Load from finding what older saves hold
// under it.
constexpr const wchar_t* SpawnPointKey = L"spawnpoint";
constexpr const wchar_t* PositionKey = L"pos";
constexpr const wchar_t* RegionKey = L"region";
constexpr const wchar_t* LastSpawnDayKey = L"lastspawnday";
constexpr const wchar_t* SheepKey = L"sheep";
} // namespace

void RMAIGoalManageSheep::Save(VX5XMLTree& element) const
{
    RMAIGoal::Save(element);
    RMAISpawnPoints::SavePropTypes(g_sheepPropNames, element);
    for (const SpawnPoint& point : spawnPoints)
        SaveSpawnPoint(point, RMAISpawnPoints::AddChild(SpawnPointKey, element));
    // Dead flocks are left out because Load raises on an id that finds no brigade.
    for (const BrigadeLink& link : sheep)
        if (const RMBrigade* flock = LiveSheep(link))
        {
            uint32_t id = flock->GetID();
            VX5Serializer<uint32_t>().Bind(id)->SaveChild(SheepKey, element);
        }
}

void RMAIGoalManageSheep::SaveSpawnPoint(const SpawnPoint& spawnPoint, VX5XMLTree& element) const
{
    VX5Vector position = spawnPoint.position;
    // 0 stands for no region; LoadSpawnPoint hands the id together with the position to
    // FindSpawnRegion.
    uint32_t regionId = spawnPoint.region != nullptr ? spawnPoint.region->GetID() : 0;
    float lastSpawnDay = spawnPoint.lastSpawnDay;
    // The props are not written: LoadSpawnPoint lays a new ring, whose random gaps and types may
    // differ from the one before the save.
    VX5Serializer<VX5Vector>().Bind(position)->SaveChild(PositionKey, element);
    VX5Serializer<uint32_t>().Bind(regionId)->SaveChild(RegionKey, element);
    VX5Serializer<float>().Bind(lastSpawnDay)->SaveChild(LastSpawnDayKey, element);
}

RMAIGoalManageSheep* RMAIGoalManageSheep::Load(RMEntityFaction* faction, const VX5XMLTree& element)
{
    return RMAISpawnPoints::LoadGoal(new RMAIGoalManageSheep(faction), faction, element, g_sheepPropNames);
}

void RMAIGoalManageSheep::Load(const VX5XMLTree& element)
{
    RMAIGoal::Load(element);
    // The type list is every sheep goal's: the last goal loaded gives it.
    RMAISpawnPoints::LoadPropTypes(element, g_sheepPropNames);
    // The type list has to be in place by now, since LoadSpawnPoint calls CreateSheepProp, which
    // places nothing while the list is empty.
    for (VX5XMLChildIterator child(element, SpawnPointKey); !child.AtEnd(); child.Next())
        LoadSpawnPoint(child.Current());
    const RMGame* game = GetGame();
    for (VX5XMLChildIterator child(element, SheepKey); !child.AtEnd(); child.Next())
    {
        uint32_t id = 0;
        VX5Serializer<uint32_t>().Bind(id)->LoadFrom(child.Current());
        // The flocks are looked up by id, so the game's brigades have to exist before the goal is
        // loaded; an unknown id raises and stops the load.
        BrigadeLink flock = game->FindBrigadeLink(id);
        if (flock.Get() == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Sheep brigade not found: %d", static_cast<int32_t>(id)));
        sheep.push_back(flock);
    }
    // A loaded goal starts a fresh pass with no spawn point found yet.
    scanIndex = 0;
    bestIndex = static_cast<uint32_t>(spawnPoints.size());
    // The end makes the next ServeSheepList start from the first loaded flock.
    sheepCursor = sheep.end();
}

void RMAIGoalManageSheep::LoadSpawnPoint(const VX5XMLTree& element)
{
    SpawnPoint point;
    uint32_t regionId = 0;
    // The position is read before the region is sought, because FindSpawnRegion takes it too. The
    // spawn point is built in a local and appended at the end, so a failure on the way adds
    // nothing to the vector.
    VX5Serializer<VX5Vector>().Bind(point.position)->LoadChildren(PositionKey, element);
    VX5Serializer<uint32_t>().Bind(regionId)->LoadChildren(RegionKey, element);
    point.region = RMAISpawnPoints::FindSpawnRegion(*GetGame(), regionId, point.position, "sheep");
    VX5Serializer<float>().Bind(point.lastSpawnDay)->LoadChildren(LastSpawnDayKey, element);
    // The props come last, once nothing more can refuse the spawn point.
    CreateSheepProp(point);
    spawnPoints.push_back(std::move(point));
}
