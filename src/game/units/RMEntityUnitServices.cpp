// RMEntityUnit: the support services: unit cells and terrain light, fades and tint, speeds and turning, contact shapes, ship ramming and small queries.
#include "game/units/RMEntityUnit.h"

#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/camera/CameraLogic.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float Pi = std::numbers::pi_v<float>;

// Whether the point lies well inside unit cell `cell` (16 x 16 a patch) of the patch, so that
// the game's cell look-up would name that cell of that patch again. Most moves of a unit stay
// inside its cell, and this test costs a fraction of the look-up; the margin leaves a point near
// the cell's edges, where rounding may tip the look-up either way, to the look-up itself.
bool IsWellInsideCell(const VX5TerrainEngine& engine, const RMWorldPatch& patch, uint32_t cell, const VX5Vector& point)
{
    constexpr float n = static_cast<float>(RMEntityUnit::CellsPerSide);
    constexpr float Margin = 1e-3f;
    const float patchWidth = engine.GetPatchSizeU();
    const float patchDepth = engine.GetPatchSizeV();
    const float width = patchWidth / n;
    const float depth = patchDepth / n;
    // Cells are numbered row by row with 16 to a row, so cell 35 is column 3, row 2. The patch's
    // own column and row give the world offset.
    const float x0 = static_cast<float>(patch.GetColumn()) * patchWidth +
                     static_cast<float>(cell % RMEntityUnit::CellsPerSide) * width;
    const float y0 = static_cast<float>(patch.GetRow()) * patchDepth +
                     static_cast<float>(cell / RMEntityUnit::CellsPerSide) * depth;
    return point.x > x0 + Margin * width && point.x < x0 + (1.0f - Margin) * width && point.y > y0 + Margin * depth &&
           point.y < y0 + (1.0f - Margin) * depth;
}

// The distance from point p to the segment a-b.
float DistanceToSegment(const VX5Vector& p, const VX5Vector& a, const VX5Vector& b)
{
    const VX5Vector ab = b - a;
    const float length = ab.LengthSquared();
    // The length is squared, so t is the fraction of the way along the segment. For a (0, 0), b
    // (4, 0) and p (6, 0) it is 24 / 16, clamped to 1, which gives distance 2. A segment of no
    // length falls back to its end a.
    const float t = length > 0.0f ? std::clamp((p - a).Dot(ab) / length, 0.0f, 1.0f) : 0.0f;
    return VX5Vector::Distance(p, a + t * ab);
}

// Whether segments a-b and c-d cross (touching counts).
bool SegmentsCross(const VX5Vector& a, const VX5Vector& b, const VX5Vector& c, const VX5Vector& d)
{
    const auto cross = [](const VX5Vector& u, const VX5Vector& v) { return u.x * v.y - u.y * v.x; };
    const float d1 = cross(b - a, c - a);
    const float d2 = cross(b - a, d - a);
    const float d3 = cross(d - c, a - c);
    const float d4 = cross(d - c, b - c);
    // Each segment must have the other's ends strictly on opposite sides. Ends that just touch
    // give a zero product and return false here; SegmentDistance still arrives at 0 for them
    // through its end distances.
    return ((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) && ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f));
}

// When two segments do not cross, their shortest distance always involves an end of one of them,
// so four point tests are enough.
float SegmentDistance(const VX5Vector& a, const VX5Vector& b, const VX5Vector& c, const VX5Vector& d)
{
    if (SegmentsCross(a, b, c, d))
        return 0.0f;
    return std::min({DistanceToSegment(a, c, d), DistanceToSegment(b, c, d), DistanceToSegment(c, a, b),
                     DistanceToSegment(d, a, b)});
}

// A contact shape placed in the ground plane: its two ends (equal for a circle) and radius.
struct PlacedShape
{
    VX5Vector from;
    VX5Vector to;
    float radius = 0.0f;
    bool segment = false;
};

// The heading must be a unit vector, as offsets and length are scaled by it. Offset 0 goes to the
// left of the heading and offset 1 along it. A length of 4 puts the ends 2 ahead of and 2 behind
// the centre.
PlacedShape PlaceShape(const RMUnitBlockShape& shape, const VX5Vector& point, const VX5Vector& heading)
{
    PlacedShape placed;
    const VX5Vector centre = point + shape.offset[0] * VX5Vector(-heading.y, heading.x) + shape.offset[1] * heading;
    placed.radius = shape.radius;
    placed.segment = shape.length > 0.0f;
    placed.from = placed.segment ? centre - (shape.length / 2.0f) * heading : centre;
    placed.to = placed.segment ? centre + (shape.length / 2.0f) * heading : centre;
    return placed;
}

const RMUnitBlockShape& ShapeOf(const RMUnitMode* mode, uint32_t index)
{
    // Static because a reference to it is returned. It stands in when there is no mode or the
    // index is above 1.
    static const RMUnitBlockShape none;
    return mode != nullptr && index < 2 ? mode->blockshape[index] : none;
}
} // namespace

// A unit without a brigade counts as out of the world too, so UpdatePatch takes it out of its cell
// ring.
bool RMEntityUnit::IsOutOfWorld() const
{
    const RMBrigade* brigade = GetBrigade();
    return brigade == nullptr || (brigade->containerLink.IsValid() && brigade->containerLink.Get() != nullptr) ||
           HasFlag(FlagOutOfWorld);
}

// A ring of one points to itself both ways. Null links mean the unit is in no ring, so the two
// states stay distinct.
void RMEntityUnit::LinkAlone()
{
    chainNext = this;
    chainPrev = this;
}

void RMEntityUnit::LinkAfter(RMEntityUnit& other)
{
    chainNext = other.chainNext;
    chainPrev = &other;
    // The old successor must be relinked before other.chainNext is overwritten, or it could no
    // longer be reached. The other unit has to be in a ring already, if only alone.
    other.chainNext->chainPrev = this;
    other.chainNext = this;
}

// Closes the gap between the neighbours and clears both links. The null tests make a second call
// do nothing, and for a unit alone in its ring the writes land on itself.
void RMEntityUnit::Unlink()
{
    if (chainNext != nullptr)
        chainNext->chainPrev = chainPrev;
    if (chainPrev != nullptr)
        chainPrev->chainNext = chainNext;
    chainNext = nullptr;
    chainPrev = nullptr;
}

// Keeps the unit registered in the cell under its position. Cheap tests come first, and a change
// of cell also marks the region's occupancy and starts a blend to the new terrain light.
void RMEntityUnit::UpdatePatch()
{
    if (IsOutOfWorld())
    {
        // The recorded cell stays for the fade of brigade-less units; the ring is left once.
        if (patch != nullptr && IsInCellRing())
            patch->RemoveUnitFromCell(patchEntry, this);
        return;
    }
    const RMGame* game = GetGame();
    if (game == nullptr)
        return;
    // Still registered in the cell it stands well inside: nothing to change.
    if (patch != nullptr && IsInCellRing() && game->GetTerrainEngine() != nullptr &&
        IsWellInsideCell(*game->GetTerrainEngine(), *patch, patchEntry, position))
        return;
    uint32_t column = 0;
    uint32_t row = 0;
    uint32_t cell = 0;
    game->GetTerrainCell(position.x, position.y, column, row, cell, CellsPerSide);
    RMWorldPatch* found = game->FindGridCell(column, row);
    // A unit that left its ring while out of the world registers again in the same cell.
    if (found == patch && cell == patchEntry && (IsInCellRing() || found == nullptr))
        return;
    // A unit has just one pair of chain links, so it has to leave the old ring before it joins
    // another. Otherwise its old neighbours would keep pointing at it.
    if (patch != nullptr && IsInCellRing())
        patch->RemoveUnitFromCell(patchEntry, this);
    // Off the grid there is no patch: the unit then joins no cell and its recorded patch becomes
    // null.
    if (found != nullptr)
        found->AddUnitToCell(cell, this);
    patch = found;
    patchEntry = cell;
    if (region != nullptr)
        region->TouchOccupancy();
    GetTerrainLight(terrainLightTarget, position, patch);
    terrainLightBlending = 1;
    terrainLightDay = GameDay();
}

// Snapping shows the sampled light at once, while the other path sets the target and leaves the
// shown light to blend towards it.
void RMEntityUnit::SampleTerrainLight(bool snap)
{
    GetTerrainLight(terrainLightTarget, position, patch);
    terrainLightDay = GameDay();
    if (snap)
    {
        terrainLight = terrainLightTarget;
        terrainLightBlending = 0;
    }
    else
        terrainLightBlending = 1;
}

// A negative opacity means keep the current one and change only the state.
void RMEntityUnit::SetFade(int32_t state, float newOpacity)
{
    fadeState = state;
    if (newOpacity >= 0.0f)
        opacity = newOpacity;
}

void RMEntityUnit::RefreshDisplayState()
{
    UpdateFade();
    poseDirty = 1;
}

void RMEntityUnit::UpdateFade()
{
    RMGame* game = GetGame();
    const RMEntityWorldScene* scene = game != nullptr ? game->GetStrategyCamera().GetScene() : nullptr;
    // Frame time is turned from milliseconds into seconds. With no game the step is 0, so a state
    // may still be chosen but a timed fade does not move.
    UpdateFade(scene != nullptr ? scene->GetStrategyMapBlend() : 0.0f,
               game != nullptr ? game->GetGameTime().GetFrameTime() / 1000.0f : 0.0f);
}

// First chooses the fade state, then moves the opacity. State 6 fades out and 5 fades in. A
// visible brigade unit is switched to 5 only from 0 or 6, so the special fades 1 to 4 run on
// undisturbed.
void RMEntityUnit::UpdateFade(float blend, float dt)
{
    const RMBrigade* brigade = GetBrigade();
    if (brigade != nullptr && brigade->hidden && blend >= 1.0f)
        fadeState = 6;
    else if (brigade != nullptr && (fadeState == 0 || fadeState == 6))
        fadeState = 5;
    else if (brigade == nullptr && patch != nullptr)
    {
        // Fog has 8 cells a side against 16 for units, so the index is converted. This reads the
        // cell recorded before the unit left its ring, which is why UpdatePatch keeps it.
        const uint8_t flags = patch->GetFog()[RMWorldPatch::ConvertCellIndex(patchEntry, CellsPerSide, 8)];
        if ((flags & RMWorldPatch::Fogged) != 0)
            fadeState = opacity <= 0.0f ? 0 : 6;
        else
            fadeState = opacity >= 1.0f ? 0 : 5;
    }
    if (carrierLink.IsValid() && carrierLink.Get() != nullptr)
    {
        // A carried unit mirrors its carrier's opacity. Returning here keeps ApplyFade from
        // changing it a second time.
        fadeState = 0;
        opacity = carrierLink.Get()->opacity;
        return;
    }
    ApplyFade(dt);
}

// The states differ in speed: a full rise takes half a second in state 1, two seconds in 3 and one
// in 5; a full fall takes two seconds in 2 and one in 6. Only a finished rise resets the state to
// 0.
void RMEntityUnit::ApplyFade(float dt)
{
    const auto rise = [this](float amount) {
        opacity = std::min(opacity + amount, 1.0f);
        if (opacity >= 1.0f)
            fadeState = 0;
    };
    switch (fadeState)
    {
    case 1:
        rise(2.0f * dt);
        break;
    case 2:
        opacity = std::max(opacity - 0.5f * dt, 0.0f);
        break;
    case 3:
        rise(0.5f * dt);
        break;
    case 4:
    {
        const VX5Vector& target = targetIndex == 0 ? goal : leadPoint;
        const float d = VX5Vector::Distance(position, target);
        // Fades with the distance left to the target: full from 0.5 away, half at 0.35, gone at
        // 0.2. Taking the smaller value means the unit never brightens again if it moves back.
        opacity = std::max(std::min(opacity, (d - 0.2f) / 0.3f), 0.0f);
        break;
    }
    case 5:
        rise(dt);
        break;
    case 6:
        opacity = std::max(opacity - dt, 0.0f);
        break;
    default:
        break;
    }
}

void RMEntityUnit::UpdateTint()
{
    const RMBrigade* brigade = GetBrigade();
    if (brigade == nullptr)
        return;
    // Types that keep their native colour use the brigade's own faction, the others the faction
    // that controls it now.
    const RMEntityFaction* faction =
        brigade->GetType()->keepnativecolour ? brigade->GetFaction() : brigade->GetControllingFactionEntity();
    if (faction == nullptr)
        return;
    const RMEntityFactionType* type = faction->GetType();
    const VX5Colour a = type->GetUnitColour(0);
    const VX5Colour b = type->GetUnitColour(1);
    // Turns the unit's random factor from -1 to 1 into a blend from 0 to 1, so 0.5 gives 0.75 of
    // the way to the second colour. Units of one brigade thus differ slightly in shade.
    const float t = (randomFactor + 1.0f) * 0.5f;
    tint = VX5Colour(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    // Linked units copy the finished tint and do not mix one from their own random factor, so the
    // parts match.
    for (RMLinkedUnit& linked : linkedUnits)
        if (linked.unit.IsValid() && linked.unit.Get() != nullptr)
            linked.unit.Get()->tint = tint;
}

// Kinds 4 and 5 map to 1024 and 512, against the rising order of the others, so the flag cannot be
// had by shifting. Unlisted kinds give no flag.
uint32_t RMEntityUnit::GroundKindSoundFlags(int32_t kind)
{
    switch (kind)
    {
    case 1:
        return 64;
    case 2:
        return 128;
    case 3:
        return 256;
    case 4:
        return 1024;
    case 5:
        return 512;
    default:
        return 0;
    }
}

float RMEntityUnit::GetWalkSpeed() const
{
    const RMBrigade* brigade = GetBrigade();
    return brigade != nullptr ? brigade->walkSpeed : DefaultWalkSpeed;
}

float RMEntityUnit::GetRunSpeed() const
{
    const RMBrigade* brigade = GetBrigade();
    return brigade != nullptr ? brigade->runSpeed : DefaultRunSpeed;
}

void RMEntityUnit::SetContactBlocked(bool blocked)
{
    // Repeating the current state must not renew the time stamp, or GetContactBlockedTime would
    // never grow while a unit stays blocked.
    if ((contactBlocked != 0) == blocked)
        return;
    contactBlocked = blocked ? 1 : 0;
    contactBlockedTime = GameDay();
}

float RMEntityUnit::GetContactBlockedTime() const
{
    return GameDay() - contactBlockedTime;
}

// Turns the facing towards a direction by at most the class's turn rate for the time since the
// last update. The direction should be a unit vector, since its dot product with the facing is
// read as a cosine.
void RMEntityUnit::TurnTowards(const VX5Vector& direction)
{
    const float dt = GetDaysSinceUpdate();
    float theta = std::acos(std::clamp(facing.Dot(direction), -1.0f, 1.0f));
    // The angle from acos is never negative, so the cross product supplies the sign. Facing (1, 0)
    // and wanting (0, 1) gives a positive, anticlockwise quarter turn.
    if (direction.y * facing.x - direction.x * facing.y < 0.0f)
        theta = -theta;
    const auto rotate = [this](float step) {
        const float c = std::cos(step);
        const float s = std::sin(step);
        facing = VX5Vector(facing.x * c - facing.y * s, facing.x * s + facing.y * c);
    };
    const int32_t style = GetMovementClass();
    if (style == RMUnitMode::MoveShip)
    {
        // Ships turn at up to two full circles a game day, with no random spread, and leave the
        // turn state untouched.
        const float limit = 4.0f * Pi * dt;
        if (theta != 0.0f)
            rotate(std::clamp(theta, -limit, limit));
        facing.Normalize();
        poseDirty = 1;
        return;
    }
    const float base = style == RMUnitMode::MoveVehicle ? 8.0f : style == RMUnitMode::MoveCavalry ? 12.0f : 20.0f;
    // The random factor spreads the rate by up to 30 percent either way, so units given the same
    // order do not turn in step. A base of 20 ranges from 14 to 26.
    const float rate = base * Pi * (1.0f + 0.3f * randomFactor);
    if (theta > 0.0f)
        rotate(std::min(theta, rate * dt));
    else if (theta < 0.0f)
        rotate(std::max(theta, -rate * dt));
    facing.Normalize();
    // Holds the sense of the turn in x and the day it was made in y.
    turnState = VX5Vector(theta > 0.0f ? 1.0f : -1.0f, GameDay());
    poseDirty = 1;
}

VX5Vector& RMEntityUnit::GetBlockShapeCentre(VX5Vector& out, uint32_t index, const VX5Vector& point,
                                            const VX5Vector& heading) const
{
    const RMUnitBlockShape& shape = ShapeOf(GetCurrentMode(), index);
    // Uses the same offset rule as PlaceShape; the two must agree, or push and contact would work
    // with different centres.
    return out = point + shape.offset[0] * VX5Vector(-heading.y, heading.x) + shape.offset[1] * heading;
}

// Gap between two contact shapes, negative when they overlap. This unit is placed at the given
// point and heading, so a step can be tried before it is taken, while the other unit is taken
// where it stands.
float RMEntityUnit::GetClearance(uint32_t index, const VX5Vector& point, const VX5Vector& heading,
                                 const RMEntityUnit& other, uint32_t otherIndex) const
{
    const PlacedShape mine = PlaceShape(ShapeOf(GetCurrentMode(), index), point, heading);
    const PlacedShape theirs = PlaceShape(ShapeOf(other.GetCurrentMode(), otherIndex), other.position, other.facing);
    const float radii = mine.radius + theirs.radius;
    if (!mine.segment && !theirs.segment)
        return VX5Vector::Distance(mine.from, theirs.from) - radii;
    if (!mine.segment)
        return DistanceToSegment(mine.from, theirs.from, theirs.to) - radii;
    if (!theirs.segment)
        return DistanceToSegment(theirs.from, mine.from, mine.to) - radii;
    return SegmentDistance(mine.from, mine.to, theirs.from, theirs.to) - radii;
}

float RMEntityUnit::GetBlockWeight() const
{
    const RMUnitMode* mode = GetCurrentMode();
    if (mode == nullptr)
        return 1.0f;
    // The running test comes first, as a running unit would pass the walking test too. With walk
    // speed 5 and run speed 10, speed 8 takes weight 2, speed 2 takes weight 1 and speed 1.5 takes
    // weight 0.
    if (speed >= 0.8f * GetRunSpeed())
        return mode->blockweight[2];
    if (speed > 0.3f * GetWalkSpeed())
        return mode->blockweight[1];
    return mode->blockweight[0];
}

// Calls visit for waterborne units of other sides whose stance shapes touch or overlap this one,
// until visit returns false. Units without a brigade are passed over.
template <class Visit> void RMEntityUnit::ScanTouchingEnemyShips(int32_t side, Visit visit)
{
    if (patch == nullptr)
        return;
    RMCellScan scan;
    RMWorldPatch::BeginCellScan(scan, patch, patchEntry, CellsPerSide);
    constexpr uint32_t Limit = 7;
    while (RMEntityUnit* other = RMWorldPatch::NextUnit(scan, Limit))
    {
        const RMBrigade* brigade = other->GetBrigade();
        if (other == this || brigade == nullptr || brigade->GetControllingFaction() == side || !other->IsWaterborne() ||
            GetClearance(1, position, facing, *other, 1) > 0.0f)
            continue;
        if (!visit(*other))
            return;
    }
}

// The blow struck on contact: the visitor returns false, so a single ship is hit per call. Contact
// at speed 10 or less does no damage but still resets both hit timers and returns true.
bool RMEntityUnit::CheckShipRam()
{
    const RMBrigade* brigade = GetBrigade();
    if (brigade == nullptr)
        return false;
    const float damage = brigade->GetType()->GetConstant(RMBrigadeType::ConstMeleeDamagePerDay);
    bool rammed = false;
    ScanTouchingEnemyShips(brigade->GetControllingFaction(), [&](RMEntityUnit& other) {
        if (speed > 10.0f)
        {
            // Strength rises from 0 at speed 10 to 1 at speed 20 and falls as the ships line up.
            // At speed 15, a hit at right angles gives 0.5 of the damage, while ships that are
            // parallel or head-on give 0.
            const float f = std::min((speed - 10.0f) / 10.0f, 1.0f) * (1.0f - std::fabs(facing.Dot(other.facing)));
            other.hitPoints -= f * damage;
            const float side = facing.y * other.facing.x - other.facing.y * facing.x >= 0.0f ? 1.0f : -1.0f;
            // The struck ship heels over by up to 45 degrees, to the side given by the sign of the
            // cross product of the two facings.
            other.tiltRollRest = f * side * Pi / 4.0f;
        }
        other.sinceHit = 0.0f;
        sinceHit = 0.0f;
        rammed = true;
        return false;
    });
    return rammed;
}

// Continuous damage while ships stay in contact, dealt to every touching ship the scan yields,
// unlike the single blow of CheckShipRam.
void RMEntityUnit::RamStep()
{
    const RMBrigade* brigade = GetBrigade();
    // A brigade of no faction (or one whose record is gone) deals no ram damage.
    const RMEntityFaction* faction = brigade != nullptr ? brigade->GetControllingFactionEntity() : nullptr;
    // A faction can only come from a brigade, so this test also covers the brigade used below.
    if (faction == nullptr)
        return;
    const float dt = GetDaysSinceUpdate();
    // The daily damage is scaled to the time passed and to pay: nothing unpaid gives the full
    // amount, 0.4 unpaid gives 0.7, and all unpaid still leaves a quarter.
    const float damage = brigade->GetType()->GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) * dt *
                         ((1.0f - faction->GetUnpaidFraction()) * 0.75f + 0.25f);
    ScanTouchingEnemyShips(brigade->GetControllingFaction(), [&](RMEntityUnit& other) {
        other.hitPoints -= damage;
        other.sinceHit = 0.0f;
        sinceHit = 0.0f;
        return true;
    });
}

bool RMEntityUnit::IsWithinMissileRange(const VX5Vector& point) const
{
    const RMBrigade* brigade = GetBrigade();
    if (brigade == nullptr)
        return false;
    const float range = brigade->GetType()->GetConstant(RMBrigadeType::ConstMissileRange);
    // Comparing squares saves a square root. A point exactly at the range is outside.
    return VX5Vector::DistanceSquared(position, point) < range * range;
}

bool RMEntityUnit::IsInFrontRow() const
{
    const RMBrigade* brigade = GetBrigade();
    if (brigade == nullptr)
        return false;
    const RMEntityFormation* formation = brigade->GetFormation();
    return formation != nullptr && formation->GetPos(formationSlot).row == 0;
}

// A filter of -1 lets everything through. When both filters are set the unit must match both, and
// a unit without a brigade fails a brigade filter.
bool RMEntityUnit::PassesActionDebugFilter() const
{
    const DebugActionOverride& filter = g_debugActionOverride;
    if (filter.unitFilter != -1 && static_cast<uint32_t>(filter.unitFilter) != GetID())
        return false;
    if (filter.brigadeFilter == -1)
        return true;
    const RMBrigade* brigade = GetBrigade();
    return brigade != nullptr && static_cast<uint32_t>(filter.brigadeFilter) == brigade->GetID();
}

bool RMEntityUnit::IsStandingActionType(int32_t type)
{
    return type == RMUnitAction::Idle || type == RMUnitAction::IdleCombat || type == RMUnitAction::IdleCrouch ||
           type == RMUnitAction::SurrenderIdle;
}

// Not the opposite of IsStandingActionType: a type such as Dead is in neither list, so test for
// the one that is meant.
bool RMEntityUnit::IsMovingActionType(int32_t type)
{
    switch (type)
    {
    case RMUnitAction::Walk:
    case RMUnitAction::WalkCombat:
    case RMUnitAction::WalkDefend:
    case RMUnitAction::Run:
    case RMUnitAction::RunCombat:
    case RMUnitAction::Shuffle:
    case RMUnitAction::ShuffleCombat:
    case RMUnitAction::RunAttackMelee:
        return true;
    default:
        return false;
    }
}
