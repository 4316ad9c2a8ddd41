// RMEntityMissile: construction, launches, the flight step with its impacts and sounds, the unit hit test and the render matrix.
#include "game/units/RMEntityMissile.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntitySplinterParticlesType.h"
#include "game/scene/RMEntityStoneImpactParticlesType.h"
#include "game/sound/RMObjectSound.h"
#include "game/sound/RMSoundPlacement.h"
#include "game/units/RMEntityMissileType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMMissileCells.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMUnitAction.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace
{
// Yields null both for a null type and for a type whose application is not an RMApp, so the
// constructor can pass the result straight to its world-object base.
RMApp* ApplicationOf(const RMEntityMissileType* type)
{
    return type != nullptr ? dynamic_cast<RMApp*>(type->GetApplication()) : nullptr;
}

float Length(const VX5Vector3D& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A null action counts as neither dying nor dead, so a unit without actions can still be struck.
bool IsDyingOrDeadAction(const RMUnitAction* action)
{
    return action != nullptr && (action->type == RMUnitAction::Dying || action->type == RMUnitAction::Dead);
}

// The neighbour step direction of RMWorldPatch::Step for a step of (dx, dy), each -1, 0 or 1.
uint32_t StepDirection(int32_t dx, int32_t dy)
{
    // The first index is dx + 1, the second dy + 1: a step of (1, -1) reads directions[2][0],
    // which is 2. The centre entry 8 stands for no step at all, which lets FindStruckUnit send its
    // own cell through the same call as the neighbours.
    static constexpr uint32_t directions[3][3] = {{0, 7, 6}, {1, 8, 5}, {2, 3, 4}};
    return directions[dx + 1][dy + 1];
}
} // namespace

// The bases are built before m_type is set, so the application is taken from the parameter. A null
// type is tolerated here and leaves a missile without application or mesh; later uses of m_type
// test for null again.
RMEntityMissile::RMEntityMissile(RMEntityMissileType* type)
    : RMWorldObject(ApplicationOf(type)), VX5EntityBase(type), m_type(type)
{
    if (m_type != nullptr)
        m_type->ResolveMeshType();
}

// Only lets go of the link to the list entry; the entry itself is erased by AdvanceAll.
RMEntityMissile::~RMEntityMissile()
{
    listLink = {};
}

VX5Vector3D& RMEntityMissile::GetPosition3D(VX5Vector3D& out, uint32_t) const
{
    out = Render(position);
    return out;
}

bool RMEntityMissile::PositionSound(VX5SoundHandleBase& sound)
{
    return RMPlaceSound(sound, Render(position));
}

// Solves the ballistic arc for tan(angle), which has two roots. With speed 50, distance 10 and no
// height difference, v2 is 2500, the discriminant 4687500 and its root about 2165, giving about 75
// and 15 degrees; the 15 is returned. The distance must be positive because it is a divisor, which
// Launch checks first.
float RMEntityMissile::LaunchAngle(float distance, float heightDifference, float speed)
{
    const float v2 = speed * speed;
    const float discriminant = v2 * v2 - Gravity * (2.0f * heightDifference * v2 + Gravity * distance * distance);
    // A negative discriminant means that no angle reaches the point at this speed. Pi cannot come
    // out of the arctangents below, so Launch can recognise it as failure.
    if (discriminant < 0.0f)
        return std::numbers::pi_v<float>;
    const float root = std::sqrt(discriminant);
    const float steep = std::atan((v2 + root) / (Gravity * distance));
    const float flat = std::atan((v2 - root) / (Gravity * distance));
    return steep <= flat ? steep : flat;
}

bool RMEntityMissile::Launch(const VX5Vector3D& from, RMPathRegion* launchRegion, const VX5Vector3D& to, float speed,
                             Kind launchKind)
{
    region = launchRegion;
    kind = launchKind;
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Written as a negated comparison so that a NaN distance is refused along with zero; both
    // would spoil the divisions below.
    if (!(distance > 0.0f))
        return false;
    const float angle = LaunchAngle(distance, to.z - from.z, speed);
    if (angle >= std::numbers::pi_v<float> / 2.0f)
        return false;
    const float horizontal = speed * std::cos(angle);
    // Horizontal speed stays constant in flight, so distance over horizontal speed is the arrival
    // time. At speed 50, distance 10 and 15 degrees that is 10 / 48.3, about 0.207 game days.
    // Think compares it with elapsed, which no launch resets, so time spent in Think before the
    // launch counts too.
    flightTime = distance / horizontal;
    velocity = VX5Vector3D(horizontal * dx / distance, horizontal * dy / distance, speed * std::sin(angle));
    position = from;
    return true;
}

// There is no target and so no reach test. With direction (1, 0) and an elevation whose sine is
// 0.5, the vector (1, 0, 0.5) is normalized to about (0.894, 0, 0.447) and then multiplied by
// speed, so the total speed is exact whatever the direction's length. The zero flight time is
// harmless because Think reads it for the timed kinds only.
bool RMEntityMissile::LaunchDirect(const VX5Vector3D& from, RMPathRegion* launchRegion, const VX5Vector& direction,
                                   float elevation, float speed)
{
    position = from;
    region = launchRegion;
    velocity = VX5Matrix::Normalize(VX5Vector3D(direction.x, direction.y, std::sin(elevation))) * speed;
    kind = Contact;
    flightTime = 0.0f;
    return true;
}

void RMEntityMissile::Think(float frameDays)
{
    elapsed += frameDays;
    // A missile at rest no longer moves or tests anything; it stays in the list until the linger
    // time has passed, then becomes Finished for AdvanceAll to remove.
    if (state == Stuck || state == Impacted)
    {
        lingerTimer += frameDays;
        if (lingerTimer > LingerDays)
            state = Finished;
        return;
    }
    if (state != Flying || Length(velocity) == 0.0f)
        return;
    // The position must be advanced with the old velocity before gravity changes it; together the
    // two steps are exact for constant gravity, whatever the frame length. With a vertical
    // velocity of 10 and a frame of 0.01, the height grows by 0.1 - 0.00625 = 0.09375 and the
    // velocity falls to 8.75.
    position += velocity * frameDays + VX5Vector3D(0.0f, 0.0f, -0.5f * Gravity * frameDays * frameDays);
    dirty = 1;
    velocity.z -= Gravity * frameDays;
    // Has to run before UpdateRegion, which uses patch without a null test. When no patch is found
    // the state is Finished, and the return below keeps the rest of the step from running.
    UpdatePatch();
    if (state == Finished)
        return;
    const RMGame* game = GetGame();
    const float ground = game != nullptr ? game->GetTerrainHeight(position.x, position.y, false) : 0.0f;
    UpdateRegion();
    // Timed kinds end by the clock alone and return before the contact test, so they pass through
    // units and ground on the way.
    if (kind == Timed || kind == TimedImpact)
    {
        if (elapsed > flightTime)
        {
            if (kind == Timed)
                state = Finished;
            else
                StoneImpact();
        }
        return;
    }
    // Requiring descent keeps a missile launched close to the ground from striking units around
    // its starting point while it still rises.
    if (velocity.z < 0.0f && position.z < ground + ContactHeight)
        TestContact(ground);
}

void RMEntityMissile::UpdatePatch()
{
    const RMGame* game = GetGame();
    const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    uint32_t column = 0, row = 0, cellX = 0, cellY = 0;
    if (terrain != nullptr)
        terrain->GetGridPosition(position.x, position.y, column, row, cellX, cellY);
    // The cached patch is kept as long as the grid position is unchanged, which spares the lookup
    // on most short steps.
    if (patch != nullptr && patch->GetColumn() == column && patch->GetRow() == row)
        return;
    patch = game != nullptr ? game->FindGridCell(column, row) : nullptr;
    if (patch != nullptr)
        return;
    // A missile that left the map ends here, once, instead of failing every frame after.
    VX5WriteLog(VX5FormatString("Missile patch not found. (%.2f, %.2f) (%d, %d)\n", position.x, position.y,
                                static_cast<int32_t>(column), static_cast<int32_t>(row)));
    state = Finished;
}

// Tries the current region first, then those of the current patch. If none contains the point, the
// old region is kept, so region may name one the missile has already left.
void RMEntityMissile::UpdateRegion()
{
    const VX5Vector point(position.x, position.y);
    if (region != nullptr && region->ContainsPoint(point))
        return;
    for (RMPathRegion* candidate : patch->GetPathRegions())
        if (candidate != nullptr && candidate->ContainsPoint(point))
        {
            region = candidate;
            return;
        }
}

// Turns the map position into unit-cell coordinates within the patch, then tests up to four cells.
// It relies on UpdatePatch having run for this position; a point outside the patch's cells gives
// null.
RMEntityUnit* RMEntityMissile::FindStruckUnit() const
{
    const RMGame* game = GetGame();
    const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (terrain == nullptr || patch == nullptr || !patch->HasUnitCells())
        return nullptr;
    constexpr uint32_t n = RMWorldPatch::UnitDivisions;
    const float spacing = terrain->GetSpacing();
    // Map x runs along the patch's columns (the engine's u), map y along its rows (v).
    const float patchWidth = static_cast<float>(terrain->GetSamplesU() - 1) * spacing;
    const float patchDepth = static_cast<float>(terrain->GetSamplesV() - 1) * spacing;
    const RMMissileCells cells = RMMissileCells::Of(*terrain);
    const float cellWidth = cells.width;
    const float cellDepth = cells.depth;
    if (!(cellWidth > 0.0f) || !(cellDepth > 0.0f))
        return nullptr;
    const float localX = (position.x - static_cast<float>(patch->GetColumn()) * patchWidth) / cellWidth;
    const float localY = (position.y - static_cast<float>(patch->GetRow()) * patchDepth) / cellDepth;
    // Rounding down with floor matters below zero: -0.3 becomes -1 and is rejected, while a plain
    // cast would make it cell 0.
    const auto column = static_cast<int32_t>(std::floor(localX));
    const auto row = static_cast<int32_t>(std::floor(localY));
    if (column < 0 || row < 0 || column >= static_cast<int32_t>(n) || row >= static_cast<int32_t>(n))
        return nullptr;
    // Picks the neighbour on the side the point is nearer to: a localX of 2.7 lies in column 2
    // with a fraction of 0.7, so the step is +1; 2.2 gives -1. Neighbours are needed because a
    // unit's hit circle can reach over the border of the cell it is filed in.
    const int32_t stepX = localX - static_cast<float>(column) > 0.5f ? 1 : -1;
    const int32_t stepY = localY - static_cast<float>(row) > 0.5f ? 1 : -1;
    const RMCellPosition own{patch, static_cast<uint32_t>(row) * n + static_cast<uint32_t>(column), n};
    // The own cell, then the nearer row, the nearer column and the diagonal between them.
    const int32_t order[4][2] = {{0, 0}, {0, stepY}, {stepX, 0}, {stepX, stepY}};
    RMEntityUnit* struck = nullptr;
    for (const auto& [dx, dy] : order)
    {
        RMCellPosition cell;
        // A step that finds no cell is skipped, and struck is written only on a hit.
        if (RMWorldPatch::Step(own, StepDirection(dx, dy), cell) && FindUnitHit(cell, struck))
            return struck;
    }
    return nullptr;
}

// Units are tested before the ground, so a missile that meets both in one step strikes the unit.
// It then finishes at once without lingering, whereas a stuck one stays visible for LingerDays.
void RMEntityMissile::TestContact(float groundHeight)
{
    RMEntityUnit* struck = FindStruckUnit();
    if (struck != nullptr)
    {
        state = Finished;
        if (auto* splinters = dynamic_cast<RMEntitySplinterParticlesType*>(
                FindParticleType("splinterparticles", "javelinparticles", RMEntitySplinterParticlesType::ClassId)))
            splinters->SpawnSplinters(Render(position), Render(axis));
        struck->PlayMissileImpactSounds(static_cast<int32_t>(ImpactSoundDelay));
        return;
    }
    // Tests a point 0.22 ahead of the position along the flight axis. The axis carries MeshScale
    // from UpdateRenderMatrix, and the division takes it out again: pointing straight down, axis.z
    // is -0.075 and the point lies 0.22 lower. Until the matrix has been computed once the axis is
    // zero and the position itself is tested.
    if (groundHeight > position.z + axis.z * 0.22f / MeshScale)
    {
        state = Stuck;
        if (m_type != nullptr)
            PlayImpactSound(RMEntityMissileType::Bound(m_type->groundSound));
    }
}

// Walks the cell's units, which form a ring, and stops on returning to the first one or on null. A
// unit whose next action is dying is already passed over.
bool RMEntityMissile::FindUnitHit(const RMCellPosition& cell, RMEntityUnit*& out) const
{
    RMEntityUnit* first = cell.patch != nullptr ? cell.patch->GetUnitCell(cell.index) : nullptr;
    RMEntityUnit* unit = first;
    while (unit != nullptr)
    {
        if (!IsDyingOrDeadAction(unit->currentAction) && !IsDyingOrDeadAction(unit->nextAction))
        {
            const float aheadX = unit->position.x + 0.1f * unit->facing.x;
            const float aheadY = unit->position.y + 0.1f * unit->facing.y;
            const float dx = position.x - aheadX;
            const float dy = position.y - aheadY;
            // 0.050625 is 0.225 squared, which saves a square root. For a unit at (5, 5) facing
            // (1, 0) the circle's centre is (5.1, 5): a missile at x 5.3 hits with 0.04, one at x
            // 4.85 misses with 0.0625.
            if (position.z < unit->height + 0.375f && dx * dx + dy * dy < 0.050625f)
            {
                out = unit;
                return true;
            }
        }
        unit = unit->GetNextInCell();
        if (unit == first)
            break;
    }
    return false;
}

// Sound and particles are optional: a missing type, group or particle type is skipped and the
// state still changes, so the missile lingers and ends.
void RMEntityMissile::StoneImpact()
{
    if (m_type != nullptr)
        PlayImpactSound(RMEntityMissileType::Bound(m_type->buildingSound));
    if (auto* chips = dynamic_cast<RMEntityStoneImpactParticlesType*>(
            FindParticleType("stoneimpactparticles", "stoneimpactparticles", VX5EntityBaseType::ClassId)))
    {
        const VX5Vector3D at = Render(position);
        // The chips fly back against the flight direction; this vector keeps the axis's length of
        // MeshScale.
        const VX5Vector3D away = Render(axis) * -1.0f;
        for (uint32_t k = 0; k < RMEntityStoneImpactParticlesType::ImpactSize; ++k)
            chips->SpawnImpact(at, away);
    }
    state = Impacted;
}

VX5EntityBaseType* RMEntityMissile::FindParticleType(const char* className, const char* typeName,
                                                     uint32_t classId) const
{
    const RMApp* application = GetApplication();
    const VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    return entities != nullptr ? entities->FindType({.className = className, .typeName = typeName}, classId) : nullptr;
}

void RMEntityMissile::PlayImpactSound(RMSoundGroup* group)
{
    if (group == nullptr)
        return;
    const RMApp* application = GetApplication();
    const VX5SoundManager* sounds = application != nullptr ? application->GetSoundManager() : nullptr;
    const uint32_t now = sounds != nullptr ? sounds->GetTime() : 0;
    RMObjectSound::PlayLayerAt(ImpactSoundLayer, this, now + ImpactSoundDelay, group);
}

void RMEntityMissile::AdvanceAll(RMGame& game, float frameDays)
{
    auto& missiles = game.GetMissiles();
    for (auto entry = missiles.begin(); entry != missiles.end();)
    {
        auto* missile = dynamic_cast<RMEntityMissile*>(*entry);
        bool finished = missile == nullptr;
        if (missile != nullptr)
        {
            try
            {
                missile->Think(frameDays);
                finished = missile->state == Finished;
            }
            catch (const VX5Exception& error)
            {
                // One broken missile must not stop the others, nor fail every frame after.
                VX5WriteLog(VX5FormatString("A missile failed and was removed: %s\n", error.what()));
                finished = true;
            }
        }
        // Erasing invalidates the entry, so the loop continues from the iterator that erase
        // returns. Entries that are no missile are dropped the same way.
        entry = finished ? missiles.erase(entry) : std::next(entry);
    }
}

void RMEntityMissile::UpdateRenderMatrix()
{
    if (dirty == 0)
        return;
    axis = VX5Matrix::Normalize(velocity);
    // Perpendicular to the axis by construction: an axis of (0.6, 0, -0.8) gives (0.8, 0, 0.6),
    // whose dot product with it is 0.48 - 0.48 = 0.
    side = VX5Matrix::Normalize(VX5Vector3D(-axis.z, 0.0f, axis.x));
    VX5Vector3D across;
    VX5Vector3D::Cross(across, axis, side);
    up = VX5Matrix::Normalize(across);
    // Scaling comes after the cross product so that the three axes are built from unit vectors and
    // all end with length MeshScale. TestContact depends on this scale being in axis.
    axis = axis * MeshScale;
    side = side * MeshScale;
    up = up * MeshScale;
    const VX5Vector3D rows[4] = {Render(up), Render(axis), Render(side), Render(position)};
    for (int r = 0; r < 4; ++r)
    {
        renderMatrix.m[r][0] = rows[r].x;
        renderMatrix.m[r][1] = rows[r].y;
        renderMatrix.m[r][2] = rows[r].z;
        renderMatrix.m[r][3] = r == 3 ? 1.0f : 0.0f;
    }
    dirty = 0;
}
