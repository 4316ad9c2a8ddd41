// RMAIGoalManageSheep: the season, the upkeep of the flock list, the pass over the spawn points and the
// making of flocks and their props.
#include "game/factions/ai/RMAIGoalManageSheep.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityFormation.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace
{
// Radians in a circle; CreateSheepProp walks its angle from 0 up to this to close the ring.
constexpr float FullTurn = 6.2831855f;
} // namespace

RMAIGoalManageSheep::RMAIGoalManageSheep(RMEntityFaction* faction) : RMAIGoal(faction, GoalLink())
{
    // ServeSheepList compares the cursor with the end before using it, and an iterator that was
    // never set may not be compared.
    sheepCursor = sheep.end();
}

float RMAIGoalManageSheep::GetMaxSheepBrigades()
{
    return GetKindValue(GoalManageSheep, "maxsheepbrigades");
}

float RMAIGoalManageSheep::GetPropRadius()
{
    return GetKindValue(GoalManageSheep, "propradius");
}

float RMAIGoalManageSheep::GetMinPropSpacing()
{
    return GetKindValue(GoalManageSheep, "minpropspacing");
}

bool RMAIGoalManageSheep::IsInSeason(float dayOfYear)
{
    return dayOfYear >= SeasonStartDay && dayOfYear <= SeasonEndDay;
}

RMBrigade* RMAIGoalManageSheep::LiveSheep(const BrigadeLink& link)
{
    RMBrigade* flock = link.Get();
    return flock != nullptr && !flock->deleted ? flock : nullptr;
}

void RMAIGoalManageSheep::Think(float)
{
    const RMGame* game = GetGame();
    const float today = GetCurrentDay();
    const float year = game != nullptr ? game->GetGameTime().GetDaysInYear() : 0.0f;
    // The season is tested on the day within the year: with a year of 260 days, day 300 becomes
    // day 40. A year length of 0 would break the remainder, so the running day is then used as it
    // is.
    const float dayOfYear = year > 0.0f ? std::fmod(today, year) : today;
    CheckReinforcement();
    if (!IsInSeason(dayOfYear))
        return;
    ServeSheepList();
    // The size counts dead entries until ServeSheepList reaches them, one a think, so a lost flock
    // frees its place with some delay. At the limit the scan pauses and keeps its index.
    if (static_cast<float>(sheep.size()) < GetMaxSheepBrigades())
        ScanSpawnPoints();
}

void RMAIGoalManageSheep::ServeSheepList()
{
    if (sheepCursor == sheep.end())
        sheepCursor = sheep.begin();
    if (sheepCursor == sheep.end())
        return;
    // Erasing gives the next entry, so the cursor stays valid and no entry is skipped; a push_back
    // elsewhere does not disturb a list iterator.
    if (LiveSheep(*sheepCursor) == nullptr)
        sheepCursor = sheep.erase(sheepCursor);
    else
        ++sheepCursor;
}

// A pass is spread over thinks: 25 spawn points take three, of 10, 10 and 5, and the flock is made
// in the third.
void RMAIGoalManageSheep::ScanSpawnPoints()
{
    const auto count = static_cast<uint32_t>(spawnPoints.size());
    // Every pass starts with no spawn point found, so only one that passed the rest and the
    // clearance tests in this pass gets a flock.
    if (scanIndex == 0)
        bestIndex = count;
    const float today = GetCurrentDay();
    for (uint32_t examined = 0; examined < SpawnPointsPerFrame && scanIndex < count; ++examined, ++scanIndex)
    {
        const SpawnPoint& point = spawnPoints[scanIndex];
        // The strict comparison leaves a tie with the earlier index. The area test comes last in
        // the condition below, so it runs just for a point that would win.
        const bool earlier = bestIndex >= count || point.lastSpawnDay < spawnPoints[bestIndex].lastSpawnDay;
        if (earlier && today - point.lastSpawnDay > RestDays && IsSpawnPointClear(point))
            bestIndex = scanIndex;
    }
    if (scanIndex < count)
        return;
    if (bestIndex < count)
        CreateSheepBrigade(spawnPoints[bestIndex]);
    // Reset after the flock is made: if CreateSheepBrigade raises, the index stays at the end and
    // the next scan tries the same spawn point again.
    bestIndex = count;
    scanIndex = 0;
}

bool RMAIGoalManageSheep::IsSpawnPointClear(const SpawnPoint& spawnPoint) const
{
    return RMAISpawnPoints::IsAreaClear(sheep, spawnPoint.position);
}

void RMAIGoalManageSheep::CreateSheepBrigade(SpawnPoint& spawnPoint)
{
    RMGame* game = GetGame();
    RMBrigade* flock = RMAISpawnPoints::AddBrigade(game, SheepType);
    if (flock == nullptr)
        VX5_THROW(VX5Exception, L"Could not create sheep brigade.");
    const uint32_t capacity = flock->GetCapacity();
    flock->SetUpUnits(capacity);
    // The formation's front stands at the position; half its depth forward centres it on the spot.
    const RMEntityFormation* formation = flock->GetTargetFormation();
    const float depth = formation != nullptr ? formation->GetLength() : 0.0f;
    // With a formation 8 deep, the position moves 4 along the flock's direction.
    const VX5Vector position = spawnPoint.position + flock->dir * (0.5f * depth);
    try
    {
        flock->SetPosition(position);
        flock->UpdateRegion();
    }
    catch (const VX5Exception& error)
    {
        VX5_THROW(VX5Exception, VX5FormatString("Error spawning sheep at pos: %.2f, %.2f\n%s",
                                                static_cast<double>(spawnPoint.position.x),
                                                static_cast<double>(spawnPoint.position.y),
                                                VX5ToNarrow(error.GetMessage()).c_str()));
    }
    flock->CalcSpeeds();
    flock->cargo[RMCmdObject::CargoSupplies].amount +=
        static_cast<float>(capacity) *
        flock->GetType()->GetConstant(RMBrigadeType::ConstCargoCapacityPerUnit);
    flock->UpdateMode();
    // Written after the placing, so a failure above leaves the spawn point's rest and the flock
    // list as they were.
    spawnPoint.lastSpawnDay = GetCurrentDay();
    sheep.push_back(game->FindBrigadeLink(flock->GetID()));
}

void RMAIGoalManageSheep::CreateSheepProp(SpawnPoint& spawnPoint)
{
    if (!spawnPoint.props.empty() || g_sheepPropNames.empty())
        return;
    RMGame* game = GetGame();
    if (game == nullptr ||
        RMAISpawnPoints::PlaceTerrainProp(*game, CentrePropType, spawnPoint.position).Get() == nullptr)
        VX5_THROW(VX5Exception, L"Error creating sheep prop. (terrainprop, Sheep_Centre)");
    const float radius = GetPropRadius();
    const float spacing = GetMinPropSpacing();
    // Without a positive radius and spacing the ring has no size to step round.
    if (radius <= 0.0f || spacing <= 0.0f)
        return;
    float angle = 0.0f;
    for (uint32_t placed = 0; placed < MaxRingProps && angle < FullTurn; ++placed)
    {
        // Stretches the spacing at random: a remainder of 500 gives 1.5 spacings, 0 gives exactly
        // one.
        const float jittered = spacing * (1.0f + static_cast<float>(VX5Rand() % 1000) / 1000.0f);
        const float step = std::min(jittered / radius, FullTurn - angle);
        // The last step is cut to what is left of the circle. With radius 10 and spacing 4 the
        // least step is 0.4 radians, so a rest of 0.3 stays open instead of crowding the first
        // prop.
        if (step < spacing / radius)
            break;
        PlaceRingProp(spawnPoint, angle + step / 2.0f);
        angle += step;
    }
}

void RMAIGoalManageSheep::PlaceRingProp(SpawnPoint& spawnPoint, float angle)
{
    const float radius = GetPropRadius();
    const VX5Vector position = spawnPoint.position + VX5Vector(std::cos(angle), std::sin(angle)) * radius;
    auto type = g_sheepPropNames.begin();
    // The remainder needs a list that is not empty, which CreateSheepProp has checked before it
    // calls here.
    std::advance(type, VX5Rand() % static_cast<int32_t>(g_sheepPropNames.size()));
    const PropLink prop = RMAISpawnPoints::PlaceTerrainProp(*GetGame(), *type, position);
    if (prop.Get() == nullptr)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error creating sheep prop. (terrainprop, %s)", type->c_str()));
    spawnPoint.props.push_back(prop);
}
