// RMCity: the walls in the scene: the built and the growing stretch of wall, the towers and gates at the
// wall points, the tower being raised and the dust of the work; and the numbers that depend on the walls.
#include "game/factions/RMEntityFaction.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5LineSegment3D.h"
#include "vx5/3d/VX5EntityLoftMesh.h"
#include "vx5/3d/VX5EntityLoftMeshType.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The wall is raised in quarter units of its length.
constexpr float QuarterUnit = 0.25f;
constexpr float ShotOffset = 0.1f;
constexpr float ShotHeight = 0.6f;
// The unit points that walls take, and the command errors of a Construct order aimed at a city.
constexpr uint32_t WallUnitPoints = 2;
constexpr uint32_t WallsAlreadyBuilt = 25;
constexpr uint32_t InsufficientNativePoints = 10;
constexpr uint32_t InsufficientCapturedPoints = 11;

// The type name of an entity's type; empty without one. The walls are checked at every city
// update, so nothing is copied.
const std::string& TypeNameOf(const VX5EntityBase& entity)
{
    // Callers receive a reference, so the empty name has to outlive the call; a local string would
    // leave it dangling.
    static const std::string none;
    const VX5EntityBaseType* type = entity.GetType();
    return type != nullptr ? type->GetSpec().typeName : none;
}

// Whether CacheEntrances gave the point its tower transform.
bool HasTransform(const std::vector<VX5Matrix>& transforms, uint32_t index)
{
    return index < transforms.size();
}

VX5Matrix TranslationAt(const VX5Vector3D& place)
{
    return VX5Matrix::Translation(place.x, place.y, place.z);
}
} // namespace

// Brings the wall meshes, towers and turrets in line with the walls value, where 0 is no wall and
// 1 a closed circuit. It can run again at any time, as it keeps entities that still fit. The tower
// transforms must have been cached before a tower is due, or it throws.
void RMCity::SetWallLevel(bool immediate)
{
    const auto n = static_cast<uint32_t>(wallPoints.size());
    if (n == 0)
        return;
    RMApp* application = GetApplication();
    // Starts at zero on each call, and ShowGrowingWall alone raises it. A city with no walls or
    // full walls therefore has no tower in progress.
    activeTowerProgress = 0.0f;
    uint32_t built = 0;

    if (walls <= 0.0f)
    {
        fullWall.reset();
        growingWall.reset();
        wallDust.reset();
    }
    else if (walls >= 1.0f)
    {
        built = n;
        if (fullWall == nullptr)
            fullWall = RMMakeBuildingEntity<VX5EntityLoftMesh>(application, tallWallSpec, VX5EntityLoftMeshType::ClassId);
        if (fullWall != nullptr)
        {
            // The path is added once per mesh. Without this test each city update would append the
            // whole circuit again and lengthen the path.
            if (!fullWall->HasPath())
                AddWallPath(*fullWall);
            fullWall->SetRange(0.0f, fullWall->GetPathLength());
        }
        wallDust.reset();
    }
    else
    {
        if (fullWall == nullptr)
            fullWall = RMMakeBuildingEntity<VX5EntityLoftMesh>(application, tallWallSpec, VX5EntityLoftMeshType::ClassId);
        // Both stretches must be drawn with the same wall type, so a growing stretch that no
        // longer matches the full wall is thrown away and made anew just below.
        if (growingWall != nullptr && (fullWall == nullptr || growingWall->GetType() != fullWall->GetType()))
            growingWall.reset();
        if (growingWall == nullptr)
            growingWall =
                RMMakeBuildingEntity<VX5EntityLoftMesh>(application, tallWallSpec, VX5EntityLoftMeshType::ClassId);
        for (VX5EntityLoftMesh* wall : {fullWall.get(), growingWall.get()})
            if (wall != nullptr && !wall->HasPath())
                AddWallPath(*wall);
        // Without both meshes the built count stays 0, and the loop below then removes the towers.
        if (fullWall != nullptr && growingWall != nullptr)
            built = ShowGrowingWall();
    }

    // Towers and gates stand at the points up to the built one.
    if (towerMeshes.size() != n)
    {
        // Clearing before the resize drops the old meshes too; a plain resize would keep towers
        // that were made for the former points.
        towerMeshes.clear();
        towerMeshes.resize(n);
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        std::unique_ptr<VX5EntityMesh>& slot = towerMeshes[i];
        // Points beyond the built count lose their mesh, so towers vanish again one by one as the
        // walls are taken down.
        if (i >= built)
        {
            slot.reset();
            continue;
        }
        const VX5EntitySpec& spec = wallPoints[i].gate ? tallGateSpec : tallTowerSpec;
        if (slot != nullptr && TypeNameOf(*slot) != spec.typeName)
            slot.reset();
        if (slot == nullptr)
            slot = RMMakeBuildingEntity<VX5EntityMesh>(application, spec, VX5EntityMeshType::ClassId);
        // If no mesh could be made the slot stays empty, and the next call tries again.
        if (slot == nullptr)
            continue;
        if (!HasTransform(towerTransforms, i))
            VX5_THROW(VX5Exception, VX5FormatString("Wall level set before city was cached. (%s, Tower: %d)",
                                                    VX5ToNarrow(name).c_str(), static_cast<int32_t>(i)));
        slot->SetWorldMatrix(towerTransforms[i]);
    }

    // The tower being raised: the one after the last standing.
    activeTowerIndex = std::min(n - 1, built);
    // With 6 points and 3 built, towers stand at points 0 to 2 and point 3 is being raised. With
    // all 6 built the index is held at 5, which keeps this access in range, and the tests below
    // raise nothing.
    const VX5EntitySpec& activeSpec = wallPoints[activeTowerIndex].gate ? tallGateSpec : tallTowerSpec;
    const auto slots = static_cast<uint32_t>(towerMeshes.size());
    // A tower whose type no longer fits is dropped here and, if work is still going on, made again
    // with the right type by the next block in the same call.
    if (built >= slots || activeTowerProgress <= 0.0f ||
        (activeTower != nullptr && TypeNameOf(*activeTower) != activeSpec.typeName))
    {
        activeTower.reset();
        towerDust.reset();
    }
    if (built < slots && activeTowerProgress > 0.0f)
    {
        if (activeTower == nullptr)
            activeTower = RMMakeBuildingEntity<VX5EntityMesh>(application, activeSpec, VX5EntityMeshType::ClassId);
        if (activeTower != nullptr)
        {
            if (!HasTransform(towerTransforms, activeTowerIndex))
                VX5_THROW(VX5Exception,
                          VX5FormatString("Wall level set before city was cached. (%s, Active Tower: %d)",
                                          VX5ToNarrow(name).c_str(), static_cast<int32_t>(activeTowerIndex)));
            activeTower->SetWorldMatrix(towerTransforms[activeTowerIndex]);
        }
        if (towerDust == nullptr)
            towerDust = RMMakeBuildingEntity<VX5EntityParticleSystem>(application, {.className = "dustparticles", .typeName = "dustparticles"},
                                                                       VX5EntityParticleSystemType::ClassId);
        if (towerDust != nullptr && HasTransform(towerTransforms, activeTowerIndex))
            towerDust->SetWorldMatrix(towerTransforms[activeTowerIndex]);
    }

    UpdateWallTurrets(immediate);
}

// Turrets stand on a complete circuit only, so a single breach removes them all. The slots keep
// the numbering of the wall points, and those of gates stay empty.
void RMCity::UpdateWallTurrets(bool immediate)
{
    const auto n = static_cast<uint32_t>(wallPoints.size());
    if (turrets.size() != n)
    {
        // The old turrets are taken out of the game before the slots change; dropping the links
        // alone would leave them there.
        ClearTurrets();
        turrets.resize(n);
    }
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    for (uint32_t i = 0; i < n; ++i)
    {
        TurretLink& slot = turrets[i];
        if (walls < 1.0f)
        {
            game->RemoveTurret(slot);
            slot = TurretLink();
            continue;
        }
        if (wallPoints[i].gate)
            continue;
        if (!HasTransform(towerTransforms, i) || i >= cornerAngles.size() || i >= outwardNormals.size())
            VX5_THROW(VX5Exception, VX5FormatString("Wall level set before city was cached. (%s, Tower: %d)",
                                                    VX5ToNarrow(name).c_str(), static_cast<int32_t>(i)));
        // PlaceTurret either fills the slot or throws, so the turret can be used below without
        // another null test.
        if (slot.Get() == nullptr)
            PlaceTurret(*game, i);
        RMEntityTurret* turret = slot.Get();
        const float offset = turret->GetHeightOffset();
        const float towerHeight = towerTransforms[i].m[3][1];
        if (offset != towerHeight)
        {
            // A turret climbs one height unit a game day to its tower's top, or jumps there.
            const float days = GetDaysSinceUpdate();
            // With an offset of 2, a tower height of 5 and 1.5 days passed, the turret reaches
            // 3.5. The min and max stop it at the tower's height, so a long update does not carry
            // it past.
            turret->SetHeightOffset(immediate                ? towerHeight
                                    : offset < towerHeight ? std::min(offset + days, towerHeight)
                                                           : std::max(offset - days, towerHeight));
        }
        turret->mode = RMEntityTurret::Armed;
    }
}

// Expects the cached transform, corner angle and outward normal of the point, which
// UpdateWallTurrets has checked. The link goes into the slot before placing, so a failure can
// still remove the turret.
void RMCity::PlaceTurret(RMGame& game, uint32_t point)
{
    TurretLink& slot = turrets[point];
    slot = RMEntityTurret::Create(game, turretSpec);
    const VX5Matrix& tower = towerTransforms[point];
    // The transform's translation is the 3-D point (map y, height, map x).
    const VX5Vector ground(tower.m[3][2], tower.m[3][0]);
    if (!slot->Place(GetGameListLink(), ground, tower.m[3][1], cornerAngles[point], outwardNormals[point]))
    {
        // An unplaced turret would never be placed again: it goes before the error.
        game.RemoveTurret(slot);
        slot = TurretLink();
        VX5_THROW(VX5Exception, L"Error initiating city turret.");
    }
}

// Splits the circuit into a finished stretch and one growing quarter unit, and returns how many
// points have their tower. Both meshes must exist and have their path. With a length of 10 and
// walls at 0.51 the built length is 5.1: the finished part ends at 5.0, the growing one at 5.25,
// and its progress is about 0.4.
uint32_t RMCity::ShowGrowingWall()
{
    const float length = fullWall->GetPathLength();
    const float builtLength = length * walls;
    const float quarters = std::floor(builtLength * 4.0f) * QuarterUnit;
    wallConstructionProgress = std::fmod(builtLength, QuarterUnit) * 4.0f;
    fullWall->SetRange(0.0f, quarters);
    // The last quarter is cut off at the end of the path, whose length need not be a multiple of
    // 0.25.
    growingWall->SetRange(quarters, std::min(quarters + QuarterUnit, length));

    const VX5PathSegment3D* path = fullWall->GetPath();
    const VX5PathSegment3D* segment = path != nullptr ? path->FindSegmentAt(quarters) : nullptr;
    if (segment == nullptr)
        return 0;
    // Segment i starts at point i, so a wall that has reached segment 1 has towers at points 0 and
    // 1. On the last segment the count equals the number of points and no further tower is raised,
    // as the circuit closes at point 0.
    const uint32_t built = path->IndexOf(segment) + 1;
    // The segment was found with the rounded length but progress uses the exact one, which can lie
    // just past the segment's end; the clamp catches that. A built length of 5.1 in a segment of
    // length 4 that starts at 4 gives 0.275. A segment without length counts as finished.
    activeTowerProgress =
        segment->length > 0.0f ? std::clamp((builtLength - segment->pathOffset) / segment->length, 0.0f, 1.0f) : 1.0f;

    if (wallDust == nullptr)
        wallDust = RMMakeBuildingEntity<VX5EntityParticleSystem>(
            GetApplication(), {.className = "dustparticles", .typeName = "dustparticles"},
            VX5EntityParticleSystemType::ClassId);
    if (wallDust != nullptr)
    {
        // The path's z is up; the scene's 3-D point is (path y, path z, path x).
        VX5Vector3D point;
        // The dust sits in the middle of the growing quarter, 0.125 past the finished stretch.
        segment->GetPointAt(quarters + 0.5f * QuarterUnit, point);
        wallDust->SetWorldMatrix(TranslationAt(VX5Vector3D(point.y, point.z, point.x)));
    }
    return built;
}

// Lays a closed circuit with one segment per wall point, in point order, on which the tower count
// of ShowGrowingWall relies. With 4 points the last segment runs from point 3 back to point 0. The
// points are offsets from the city's anchor, but their heights are used as they are.
void RMCity::AddWallPath(VX5EntityLoftMesh& wall) const
{
    const size_t n = wallPoints.size();
    for (size_t i = 0; i < n; ++i)
    {
        const WallPoint& from = wallPoints[i];
        const WallPoint& to = wallPoints[(i + 1) % n];
        auto segment = std::make_unique<VX5LineSegment3D>();
        segment->SetPoints(anchor.x + from.x, anchor.y + from.y, from.height, anchor.x + to.x, anchor.y + to.y,
                           to.height);
        wall.AddPathSegment(std::move(segment));
    }
}

// The turrets are removed from the game while the links still lead to them; without a game just
// the links are dropped.
void RMCity::ClearTurrets()
{
    if (RMGame* game = GetGame())
        for (const TurretLink& turret : turrets)
            game->RemoveTurret(turret);
    turrets.clear();
}

// Gives 0 when walls may be built, else the error to show. Walls already begun may be continued
// without a look at the unit points.
uint32_t RMCity::GetCommandCodeA() const
{
    if (walls >= 1.0f)
        return WallsAlreadyBuilt;
    if (walls > 0.0f)
        return 0;
    const bool captured = captorFaction != NoFaction;
    const RMEntityFaction* holder = GetControllingFactionEntity();
    // A captured city draws on its holder's foreign recruits, any other on the home recruits.
    // Without a holder both numbers are 0 and the order is refused.
    const uint32_t capacity =
        holder == nullptr ? 0 : (captured ? holder->GetForeignRecruitCapacity() : holder->GetHomeRecruitCapacity());
    const uint32_t used =
        holder == nullptr ? 0 : (captured ? holder->GetForeignRecruitsUsed() : holder->GetHomeRecruitsUsed());
    // The sum avoids subtracting unsigned numbers, which would wrap round if more were used than
    // the capacity allows. With 4 used, a capacity of 6 is enough and 5 is not.
    if (holder != nullptr && capacity >= used + WallUnitPoints)
        return 0;
    return captured ? InsufficientCapturedPoints : InsufficientNativePoints;
}

// Strength grows in step with the walls: with a constant of 2 and a multiplier of 1.5, half-built
// walls give 0.5 * 20 * 1.5 = 15.
float RMCity::GetWallStrength() const
{
    return walls * (RMTradeRouteSupport::RuleConstant("constwall1defenseval") * 10.0f) * wallsdefensemult;
}

float RMCity::GetGarrisonFill() const
{
    const uint32_t most = GetMaxGarrison();
    // A city that can hold no garrison counts as full, which also avoids a division by zero.
    // Otherwise 30 of 40 gives 0.75, and a garrison above its maximum is held at 1.
    if (most == 0)
        return 1.0f;
    return std::min(static_cast<float>(garrison) / static_cast<float>(most), 1.0f);
}

// Shots start at the wall point nearest to the target, or at the anchor on height 0 while the
// circuit is not complete. The result is ordered map x, map y, height, unlike the tower
// transforms.
VX5Vector3D RMCity::GetWallShotOrigin(const VX5Vector& target) const
{
    if (walls < 1.0f || wallPoints.empty())
        return VX5Vector3D(anchor.x, anchor.y, 0.0f);
    float best = std::numeric_limits<float>::max();
    const WallPoint* nearest = &wallPoints.front();
    for (const WallPoint& point : wallPoints)
    {
        const float dx = target.x - (anchor.x + point.x);
        const float dy = target.y - (anchor.y + point.y);
        // Squared distances are enough to find the nearest point and save a root for each; of two
        // equally near points the first is kept.
        const float d2 = dx * dx + dy * dy;
        if (d2 < best)
        {
            best = d2;
            nearest = &point;
        }
    }
    const VX5Vector at(anchor.x + nearest->x, anchor.y + nearest->y);
    const float dx = target.x - at.x;
    const float dy = target.y - at.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A target on the wall point itself is shot at from the point.
    const float step = length > 0.0f ? ShotOffset / length : 0.0f;
    // Moves the origin 0.1 from the wall point towards the target: for a target 3 and 4 away the
    // step is 0.1 / 5 = 0.02, which gives an offset of 0.06 and 0.08.
    return VX5Vector3D(at.x + dx * step, at.y + dy * step, nearest->height + ShotHeight);
}
