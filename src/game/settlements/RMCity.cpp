// RMCity: construction, reset, the city's place and size, its area tests, fires, residential stages and small answers.
#include "game/settlements/RMCity.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/scene/RMPathMesh.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/3d/VX5EntityLoftMesh.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float CullingMargin = 2.0f;
constexpr float NearbyRegionMargin = 10.0f;
constexpr float DefaultSelectionRadius = 7.0f;
constexpr float SelectionRingWidth = 0.4f;
const VX5Colour SelectionRingColour(0.75f, 0.75f, 0.0f, 1.0f);
constexpr float CityHeight = 2.0f;
constexpr float FireSoundLevel = 0.33f;
constexpr uint32_t MaxNearbyRegions = 256;

// A fraction r / 1000 of a draw of the game's random generator, r from 0 to 999.
float RandomThousandth()
{
    // The remainder stops at 999, so the result stays below 1.0 and an angle scaled from it stays
    // below a full turn.
    return static_cast<float>(VX5Rand() % 1000) / 1000.0f;
}
// The small-icon cells of the defence and the unrest bars of the status lines.
constexpr uint32_t DefenceBarCell = 10;
constexpr uint32_t UnrestBarCell = 12;
} // namespace

RMCity::RMCity(RMApp* application) : RMWorldObject(application), RMCmdObjectNeutralAnswers(application)
{
    // Both this and the angle below take a draw from the shared random generator, so their order
    // decides which draw goes where. Swapping them gives a city other values for the same random
    // sequence.
    rebellionDelay = DrawRebellionDelay();
    const float angle = RandomThousandth() * 3.14159265f * 2.0f;
    miniatureRotation = VX5Matrix::RotationY(angle);
    // For a pure rotation the inverse is the same turn with the angle negated, so no matrix
    // inversion is needed. Both matrices must come from one angle to stay a pair.
    miniatureInverseRotation = VX5Matrix::RotationY(-angle);
}

RMCity::~RMCity()
{
    // The cluster buildings belong to the game's building list and release their own meshes; the
    // city drops its links to them. Its turrets go from the game's turret list with it.
    clusterBuildings.clear();
    ClearTurrets();
    homeBrigades.clear();
    panelBrigades.clear();
}

void RMCity::ResetUpdateState()
{
    RMCmdObjectNeutralAnswers::ResetUpdateState();
    ResetRender();
    homeBrigades.clear();
    daysUnattacked = DaysUnattackedAtStart;
    buildSubtask = nullptr;
    garrisonShotStamp = 0.0f;
    supplylevel = 0;
}

void RMCity::ResetRender()
{
    // Links whose building is gone come back null from Live and are passed over; the links
    // themselves stay in the list.
    for (const BuildingLink& link : clusterBuildings)
        if (RMEntityBuilding* building = Live(link))
            building->FlushMeshes();
    // The wall objects come back at the next SetWallLevel.
    fullWall.reset();
    growingWall.reset();
    towerMeshes.clear();
    activeTower.reset();
    towerDust.reset();
    wallDust.reset();
    cached = false;
}

RMEntityBuilding* RMCity::Live(const BuildingLink& link)
{
    // Validity is tested before Get, so a dead link is not followed. Callers get null for it and
    // must check.
    return link.IsValid() ? link.Get() : nullptr;
}

VX5Vector3D& RMCity::GetPosition3D(VX5Vector3D& out, uint32_t) const
{
    // The ground axes are swapped and the height goes in the middle: an anchor of (3, 8) gives (8,
    // 2, 3). GetMissileTargetPoint uses another order, (x, y, height), so the two results cannot
    // be mixed.
    return out = VX5Vector3D(anchor.y, CityHeight, anchor.x);
}

bool RMCity::IsOutsidePlanes(const Plane2D* planes, uint32_t count) const
{
    // The limit is a distance in world units, which holds for planes with unit-length normals.
    // With radius 10 it is -12: an anchor at -12 is still kept, one at -12.1 is culled. With no
    // planes nothing is culled.
    const float limit = -(radius + CullingMargin);
    for (uint32_t k = 0; k < count; ++k)
        if (planes[k].a * anchor.x + planes[k].b * anchor.y + planes[k].c < limit)
            return true;
    return false;
}

float RMCity::GetSoundLayerLevel(uint32_t layer) const
{
    if (viewState != 1 && viewState != 2)
        return 0.0f;
    if (layer == LayerConstruction)
    {
        const bool working = pendingCommand != nullptr &&
                             (pendingCommand->GetCommand() == RMEntityCommandType::CommandConstruct ||
                              pendingCommand->GetCommand() == RMEntityCommandType::CommandDestruct) &&
                             pendingCommand->IsProgressRecent();
        return working ? 1.0f : 0.0f;
    }
    // This follows activeburnlevel, not burnlevel. In UpdateFires it gains 1/30 a day, so from 0
    // the sound starts after about 10 days; it loses 1/3 a day, so from 1.0 the sound ends after
    // about 2 days.
    if (layer == LayerFire)
        return activeburnlevel > FireSoundLevel ? 1.0f : 0.0f;
    return 0.0f;
}

float RMCity::GetSelectionRadius() const
{
    float bounds[6] = {};
    VX5EntityMesh* mesh = GetMiniatureMesh();
    if (mesh != nullptr && mesh->GetBounds(bounds, true))
        return bounds[1];
    return DefaultSelectionRadius;
}

void RMCity::BuildOutline()
{
    // An existing ring is kept even if the radius changes afterwards, so ComputeRadius has to run
    // before the first call. A radius of 10 with the spacing of 4 puts the ring at 13.75.
    if (outline != nullptr)
        return;
    // One full circle a quarter unit inside the city's spacing beyond its walls.
    VX5ArcSegment ring;
    ring.SetFromAngles(anchor, radius + GetSpacing() - 0.25f, 0.0f, VX5ArcSegment::FullTurn, false);
    outline = std::make_unique<RMPathMesh>(GetApplication());
    outline->Build(&ring, 0.0f, SelectionRingWidth, 0, {RMPathMesh::ColourKey{0.0f, SelectionRingColour}});
}

void RMCity::UpdateCommandState()
{
    if (currentCommand != nullptr && currentCommand->GetCommand() == RMEntityCommandType::CommandCreateTradeRoute &&
        !IsSelected())
        SetCurrentCommand(nullptr);
}

bool RMCity::PreviewCommand(uint32_t passThrough, RMEntityCommand* command, float pointerMove)
{
    if (command == nullptr)
        return true;
    return RMCmdObjectNeutralAnswers::PreviewCommand(passThrough, command, pointerMove);
}

int32_t RMCity::GetIconSlot(uint32_t line) const
{
    constexpr int32_t Slots[] = {48, 4, 43, 29, 27, -1, 6, 71, 4, 26};
    return line < std::size(Slots) ? Slots[line] : -1;
}

// barCell is written for kinds 0 and 2 only; for other kinds the caller's value stays and the
// amount is 0.
float RMCity::GetAmountFor(uint32_t kind, uint32_t& barCell) const
{
    if (kind == 0)
    {
        barCell = DefenceBarCell;
        // A city without walls has no defences to fill a bar with.
        const float most = GetMaxHitpoints();
        return most > 0.0f ? hitpoints / most : 0.0f;
    }
    if (kind == 2)
    {
        barCell = UnrestBarCell;
        return unrest / RMTradeRouteSupport::RuleConstant("constcityrebeldelay");
    }
    return 0.0f;
}

uint32_t RMCity::GetRolloverBars(float bars[][3]) const
{
    // Each row is x, y and fill, and the caller must supply room for at least two rows.
    bars[0][0] = 277.0f;
    bars[0][1] = 156.0f;
    // The rollover draws its own bar cells; the status lines' ones are not wanted here.
    uint32_t statusCell = 0;
    bars[0][2] = GetAmountFor(0, statusCell);
    bars[1][0] = 308.0f;
    bars[1][1] = 158.0f;
    bars[1][2] = GetAmountFor(2, statusCell);
    return 2;
}

float RMCity::GetMaxHitpoints() const
{
    if (walls <= 0.0f)
        return 0.0f;
    // The added 10 gives walls hit points even with an empty garrison, and men above the maximum
    // add nothing: with a maximum of 40, a garrison of 25 counts as 35 and one of 60 as 50. As the
    // maximum moves with the garrison, the defence bar can change while hitpoints does not.
    const uint32_t held = std::min(GetMaxGarrison(), garrison) + 10;
    return static_cast<float>(held) * RMTradeRouteSupport::RuleConstant("constwall1defenseval") * walls *
           wallsdefensemult;
}

float RMCity::GetAreaRadius() const
{
    return RMTradeRouteSupport::RuleConstant("constcityviewrange");
}

VX5EntityMesh* RMCity::GetMiniatureMesh() const
{
    // Without a game or a game scene the answer is null, which GetSelectionRadius turns into its
    // default.
    const RMGame* game = GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    return scene != nullptr ? MiniatureMeshIn(*scene) : nullptr;
}

void RMCity::UpdateFires(float days)
{
    // Between 0.2 and 1.5 days after an attack, with no rebellion, neither branch runs and both
    // levels hold still.
    if (daysUnattacked < 0.2f || GetRebelling())
    {
        // activeburnlevel is raised first because it is the ceiling for burnlevel, which climbs
        // faster, by up to 1 a day. A burnlevel already above that ceiling is left alone, not
        // pulled down.
        activeburnlevel = std::min(activeburnlevel + days / 30.0f, 1.0f);
        if (burnlevel < activeburnlevel)
            burnlevel = std::min(burnlevel + days, activeburnlevel);
    }
    else if (daysUnattacked > 1.5f)
    {
        // From 1.0, activeburnlevel reaches 0 in three days and burnlevel in ten, so burnlevel
        // lingers after the fires have died down.
        activeburnlevel = std::max(activeburnlevel - days / 3.0f, 0.0f);
        burnlevel = std::max(burnlevel - days / 10.0f, 0.0f);
    }
}

float RMCity::GetFilledStages() const
{
    if (totalStages == 0)
        return 0.0f;
    // The casts come before the division, since whole numbers would cut the share to 0 below a
    // full population. With 12 of 50 people and 20 stages, 4.8 is rounded up to 5, so even a small
    // population fills one stage.
    const float share = static_cast<float>(totnatpop) / static_cast<float>(maxpop);
    return std::ceil(share * static_cast<float>(totalStages));
}

void RMCity::UpdateResidentialStages(bool)
{
    // The stages are handed out in list order until they run out: 5 stages over quarters of 3, 3
    // and 2 give 3, 2 and 0. A dead link takes none, which leaves its share to the quarters after
    // it.
    float remaining = GetFilledStages();
    for (const BuildingLink& link : clusterBuildings)
    {
        RMEntityBuilding* building = Live(link);
        if (building == nullptr)
            continue;
        const RMEntityBuildingType* type = building->GetBuildingType();
        // Trade nodes are settled before the count is touched, so they use up none of the
        // population's stages.
        if (type->tradenode != TradeNodeNone)
        {
            building->stage = building->tradeRouteLink.IsValid() ? 2.0f : 1.0f;
            continue;
        }
        const float stages = static_cast<float>(type->GetStageCount());
        if (stages <= remaining)
        {
            building->stage = stages;
            remaining -= stages;
        }
        else
        {
            building->stage = remaining;
            remaining = 0.0f;
        }
    }
}

void RMCity::ComputeRadius()
{
    // Squares are compared and one root is taken at the end. Without wall points the radius
    // becomes 0. Culling, the outline and the nearby regions read the stored value, so run this
    // again after the wall points change.
    float largest = 0.0f;
    for (const WallPoint& point : wallPoints)
        largest = std::max(largest, point.x * point.x + point.y * point.y);
    radius = std::sqrt(largest);
}

bool RMCity::ContainsPoint(const VX5Vector& point, float margin) const
{
    // The margin has no effect on this path.
    if (region != nullptr)
        return region->ContainsPoint(point);
    const size_t count = wallPoints.size();
    if (count < 3)
        return false;
    std::vector<VX5Vector> corners;
    corners.reserve(count);
    for (const WallPoint& wallPoint : wallPoints)
    {
        VX5Vector offset(wallPoint.x, wallPoint.y);
        if (margin != 0.0f)
        {
            // Corners move away from the anchor, not square to the walls: an offset of (3, 4) with
            // margin 5 becomes (6, 8). The edges between them may therefore move out by less than
            // the margin.
            const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y);
            // A point on the anchor has no direction of its own to grow along.
            if (length > 0.0f)
                offset = VX5Vector(offset.x + offset.x / length * margin, offset.y + offset.y / length * margin);
        }
        corners.emplace_back(anchor.x + offset.x, anchor.y + offset.y);
    }
    bool inside = false;
    // Starting previous at the last corner closes the ring with the edge from last to first.
    for (size_t i = 0, previous = count - 1; i < count; previous = i++)
    {
        const VX5Vector& a = corners[previous];
        const VX5Vector& b = corners[i];
        // One end of each edge counts and the other does not, so a ray through a corner where the
        // wall carries on up or down is counted once. Level edges fail both tests, which keeps a.y
        // - b.y below from being zero.
        const bool crosses = (point.y > b.y && point.y <= a.y) || (point.y > a.y && point.y <= b.y);
        if (!crosses)
            continue;
        const float crossing = b.x + (point.y - b.y) * (a.x - b.x) / (a.y - b.y);
        if (point.x > crossing)
            inside = !inside;
    }
    return inside;
}

void RMCity::BuildNearbyRegions()
{
    // This return comes before the clear, so an earlier list survives a missing region, while a
    // missing game leaves the list empty.
    if (region == nullptr)
    {
        PlatformDebugOutput(VX5FormatString("Could not find region to build nearby region list for city %s\n",
                                            VX5ToNarrow(name).c_str()));
        return;
    }
    nearRegions.clear();
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    // The query covers a square, not a circle: a radius of 20 asks for 60 by 60 units, so regions
    // off its corners can lie farther away than r.
    const float r = radius + NearbyRegionMargin;
    RMPathRegion* found[MaxNearbyRegions];
    // The query gets its own cursor, so found still marks the start of the array for the copy at
    // the end.
    RMPathRegion** cursor = found;
    uint32_t remaining = MaxNearbyRegions;
    const VX5LooseQuadTree::Rect square{anchor.x - r, anchor.y - r, anchor.x + r, anchor.y + r};
    const uint32_t count = game->GetOpenRegionTree().QueryRect(square, cursor, remaining);
    nearRegions.assign(found, found + count);
}

VX5Vector3D RMCity::GetMissileTargetPoint(const VX5Vector& point) const
{
    // Missiles fly over unfinished walls into the city itself.
    constexpr float CompleteWalls = 1.0f;
    constexpr float TowardShooter = 0.1f;
    constexpr float AboveWall = 0.6f;
    if (walls < CompleteWalls || wallPoints.empty())
        return VX5Vector3D(anchor.x, anchor.y, 0.0f);
    const WallPoint* nearest = nullptr;
    float least = 0.0f;
    for (const WallPoint& wallPoint : wallPoints)
    {
        // Squared distances order the points just as true ones would. Gates take part like other
        // wall points, and of equally near points the first is kept.
        const float d = VX5Vector::DistanceSquared(anchor + VX5Vector(wallPoint.x, wallPoint.y), point);
        if (nearest == nullptr || d < least)
        {
            nearest = &wallPoint;
            least = d;
        }
    }
    const VX5Vector onWall = anchor + VX5Vector(nearest->x, nearest->y);
    const VX5Vector aim = onWall + VX5Vector::DirectionTo(onWall, point) * TowardShooter;
    return VX5Vector3D(aim.x, aim.y, nearest->height + AboveWall);
}
