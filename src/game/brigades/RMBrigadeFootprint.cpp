// RMBrigade: the footprint of its final target formation in the collision grid, one "FORM" disc per unit while its units exist, else one per slot at its place about the goal.
#include "game/brigades/RMBrigade.h"

#include "game/units/RMCollisionManager.h"
#include "game/units/RMCollisionSystem.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>

namespace
{
// A disc is as wide as the tighter of the formation's two spacings: neighbours touch, never overlap.
constexpr float DiscShare = 0.5f;

bool IsUnitLength(const VX5Vector& v)
{
    const float squared = v.x * v.x + v.y * v.y;
    return squared >= 0.98f && squared <= 1.02f;
}

// A slot may stand in a region of some medium that is neither closed nor a city's and that carries
// the brigade: water for a ship, land for the others.
bool SuitsSlot(const RMPathRegion* region, bool waterborne)
{
    if (region == nullptr)
        return false;
    const uint32_t flags = region->GetFlags();
    if ((flags & RMPathRegion::MediumBits) == 0 ||
        (flags & (RMPathRegion::FlagClosed | RMPathRegion::FlagCity)) != 0)
        return false;
    return (flags & (waterborne ? RMPathRegion::FlagWater : RMPathRegion::FlagLand)) != 0;
}
} // namespace

void RMBrigade::UpdateFormationFootprint()
{
    // The footprint stands until its system is let go.
    if (collisionObject.Get() != nullptr)
        return;
    RMGame* game = GetGame();
    if (game == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Brigade (%d) has no game to make its collision system in.",
                                                static_cast<int32_t>(GetID())));
    // Asked first: a brigade without a final target formation raises before it holds a system.
    const RMEntityFormation* formation = GetFinalTargetFormation();
    const float radius = DiscShare * std::min(formation->GetColSpace(), formation->GetRowSpace());
    collisionObject = game->GetCollisionManager().CreateSystem();
    RMCollisionSystem& system = *collisionObject.Get();
    const auto add = [&](uint32_t id, const VX5Vector& at, RMPathRegion* in) {
        system.AddObject(id, at, in, radius, 1, 0)
            .AddTarget(RMCollisionObject::FormTag, pos, CollisionNear, CollisionFar);
    };

    if (IsCached())
    {
        for (const UnitEntry& entry : units)
            if (const RMEntityUnit* unit = entry.Live(); unit != nullptr)
                add(unit->GetID(), unit->position, unit->GetRegion());
    }
    else
    {
        const VX5Vector facing = IsUnitLength(goalDir) ? goalDir : VX5Vector(0.0f, -1.0f);
        const VX5Vector side(-facing.y, facing.x);
        const bool waterborne = IsWaterborne();
        const std::vector<RMEntityFormation::FormationPos>& slots = formation->GetPositions();
        for (uint32_t i = 0; i < slots.size(); ++i)
        {
            const VX5Vector offset(slots[i].offset.x + slots[i].jitter.x, slots[i].offset.y + slots[i].jitter.y);
            const VX5Vector place(goalPos.x + offset.y * facing.x + offset.x * side.x,
                                  goalPos.y + offset.y * facing.y + offset.x * side.y);
            RMPathRegion* at = region != nullptr && region->ContainsPoint(place) ? region : game->FindPathRegionAt(place);
            // A slot on ground the brigade cannot stand on waits at the goal.
            add(i, SuitsSlot(at, waterborne) ? place : goalPos, at);
        }
    }
    if (system.GetState() == RMCollisionSystem::StateNew)
        system.SetState(RMCollisionSystem::StateActive);
}
