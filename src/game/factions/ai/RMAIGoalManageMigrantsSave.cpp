// RMAIGoalManageMigrants: the saved keys of the goal and of its spawn points, and how a loaded spawn point
// finds its region and migrants again.
#include "game/factions/ai/RMAIGoalManageMigrants.h"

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
// These keys are shared by SaveSpawnPoint and LoadSpawnPoint and form the saved format, so
// renaming one cuts the goal off from games saved under the old name. The migrant key repeats,
// once for each living migrant, while the other keys of a spawn point are written once.
constexpr const wchar_t* SpawnPointKey = L"spawnpoint";
constexpr const wchar_t* ScriptTagKey = L"scripttag";
constexpr const wchar_t* PositionKey = L"pos";
constexpr const wchar_t* RegionKey = L"region";
constexpr const wchar_t* QuotaKey = L"nummigrants";
constexpr const wchar_t* MigrantKey = L"migrant";
} // namespace

void RMAIGoalManageMigrants::Save(VX5XMLTree& element) const
{
    RMAIGoal::Save(element);
    RMAISpawnPoints::SavePropTypes(g_migrantPropNames, element);
    for (const SpawnPoint& point : spawnPoints)
        SaveSpawnPoint(point, RMAISpawnPoints::AddChild(SpawnPointKey, element));
}

// Neither the props nor the last spawn day are written. Loading places a new centre prop and
// leaves the day at 0, so a game loaded on day 40 finds every point due at its first visit.
void RMAIGoalManageMigrants::SaveSpawnPoint(const SpawnPoint& spawnPoint, VX5XMLTree& element) const
{
    // The serializers are bound to local copies because the spawn point is const, and the same
    // Bind is used in loading to write into its variable.
    std::wstring tag = spawnPoint.scriptTag;
    VX5Vector position = spawnPoint.position;
    // Id 0 stands for a point without a region.
    uint32_t regionId = spawnPoint.region != nullptr ? spawnPoint.region->GetID() : 0;
    int32_t quota = spawnPoint.quota;
    VX5Serializer<std::wstring>().Bind(tag)->SaveChild(ScriptTagKey, element);
    VX5Serializer<VX5Vector>().Bind(position)->SaveChild(PositionKey, element);
    VX5Serializer<uint32_t>().Bind(regionId)->SaveChild(RegionKey, element);
    VX5Serializer<int32_t>().Bind(quota)->SaveChild(QuotaKey, element);
    for (const BrigadeLink& link : spawnPoint.migrants)
        if (const RMBrigade* migrant = link.Get())
        {
            uint32_t id = migrant->GetID();
            VX5Serializer<uint32_t>().Bind(id)->SaveChild(MigrantKey, element);
        }
}

// This static overload creates the goal, with no parent, and passes it on to be read; the member
// overload below does the reading of the keys.
RMAIGoalManageMigrants* RMAIGoalManageMigrants::Load(RMEntityFaction* faction, const VX5XMLTree& element)
{
    return RMAISpawnPoints::LoadGoal(new RMAIGoalManageMigrants(faction, GoalLink()), faction, element,
                                     g_migrantPropNames);
}

// Points are appended to those already held, so this is meant for a freshly made goal; a second
// call on the same goal would double its points.
void RMAIGoalManageMigrants::Load(const VX5XMLTree& element)
{
    RMAIGoal::Load(element);
    RMAISpawnPoints::LoadPropTypes(element, g_migrantPropNames);
    for (VX5XMLChildIterator child(element, SpawnPointKey); !child.AtEnd(); child.Next())
        LoadSpawnPoint(child.Current());
}

// The point is built in a local variable and joins the goal's list only at the end, so an error on
// the way leaves the list as it was.
void RMAIGoalManageMigrants::LoadSpawnPoint(const VX5XMLTree& element)
{
    const RMGame* game = GetGame();
    SpawnPoint point;
    uint32_t regionId = 0;
    VX5Serializer<std::wstring>().Bind(point.scriptTag)->LoadChildren(ScriptTagKey, element);
    VX5Serializer<VX5Vector>().Bind(point.position)->LoadChildren(PositionKey, element);
    VX5Serializer<uint32_t>().Bind(regionId)->LoadChildren(RegionKey, element);
    // The position has to be read before this, since the region search takes it along with the
    // saved id.
    point.region = RMAISpawnPoints::FindSpawnRegion(*game, regionId, point.position, "migrant");
    VX5Serializer<int32_t>().Bind(point.quota)->LoadChildren(QuotaKey, element);
    for (VX5XMLChildIterator child(element, MigrantKey); !child.AtEnd(); child.Next())
    {
        uint32_t id = 0;
        VX5Serializer<uint32_t>().Bind(id)->LoadFrom(child.Current());
        // The saved ids are looked up among the game's brigades, so those must be loaded before
        // this goal is.
        BrigadeLink migrant = game->FindBrigadeLink(id);
        if (migrant.Get() == nullptr)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Migrant brigade not found: %d", static_cast<int32_t>(id)));
        point.migrants.push_back(migrant);
    }
    // The prop comes last, once nothing more can refuse the spawn point, so a refused one leaves
    // no prop behind.
    CreateMigrantProp(point);
    spawnPoints.push_back(std::move(point));
}
