// RMBrigade: its collision system, made through the game's collision manager, kept in line with
// its units and let go.
#include "game/brigades/RMBrigade.h"

#include "game/units/RMCollisionManager.h"
#include "game/units/RMCollisionSystem.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <vector>

// Chooses between three steps: release the system when the brigade does not use one, make it when
// it is missing, or else only move its targets. The last neither adds nor removes objects, so a
// change in the units needs RebuildCollisionObjects or RemoveUnitCollisionObject.
void RMBrigade::UpdateCollisionSystem()
{
    if (!UsesCollisionSystem())
    {
        ReleaseCollisionSystem();
        return;
    }
    if (collisionObject.Get() == nullptr)
        MakeCollisionSystem();
    else
        MoveCollisionTargets();
}

void RMBrigade::ReleaseCollisionSystem()
{
    // The state is set before the reference is dropped, since the brigade cannot reach the system
    // afterwards.
    if (RMCollisionSystem* system = collisionObject.Get(); system != nullptr)
        system->SetState(RMCollisionSystem::StateReleased);
    collisionObject.Reset();
}

// A system that already exists is kept, filled anew and set active again.
void RMBrigade::MakeCollisionSystem()
{
    if (collisionObject.Get() == nullptr)
    {
        RMGame* game = GetGame();
        if (game == nullptr)
            VX5_THROW(VX5Exception, VX5FormatString("Brigade (%d) has no game to make its collision system in.",
                                                    static_cast<int32_t>(GetID())));
        collisionObject = game->GetCollisionManager().CreateSystem();
    }
    RebuildCollisionObjects();
    // Activated last, when the objects are already in place.
    collisionObject.Get()->SetState(RMCollisionSystem::StateActive);
}

void RMBrigade::MoveCollisionTargets()
{
    RMCollisionSystem* system = collisionObject.Get();
    if (system == nullptr)
        return;
    // Entries with no live unit, and units with no object in the system, are passed over.
    for (const UnitEntry& entry : units)
        if (const RMEntityUnit* unit = entry.Live(); unit != nullptr)
            if (RMCollisionObject* object = system->FindObject(unit->GetID()); object != nullptr)
                object->SetTargetPoint(RMCollisionObject::FormTag, pos);
}

void RMBrigade::RebuildCollisionObjects()
{
    RMCollisionSystem* system = collisionObject.Get();
    if (system == nullptr)
        return;
    std::vector<RMCollisionMember> members;
    members.reserve(units.size());
    for (const UnitEntry& entry : units)
        if (RMEntityUnit* unit = entry.Live(); unit != nullptr)
            members.push_back(RMCollisionMember{unit->GetID(), unit->position, unit->GetRegion()});
    // One pattern serves all members: the same radius and the same target at the brigade's
    // position.
    RMCollisionObject pattern;
    pattern.radius = CollisionRadius;
    pattern.soft = 1;
    pattern.fixed = 0;
    pattern.AddTarget(RMCollisionObject::FormTag, pos, CollisionNear, CollisionFar);
    system->RebuildObjects(members, pattern);
}

// Without a unit the last object in the system's list is removed instead, so the count still drops
// by one; an empty list is left alone.
void RMBrigade::RemoveUnitCollisionObject(const RMEntityUnit* unit)
{
    RMCollisionSystem* system = collisionObject.Get();
    if (system == nullptr)
        return;
    if (unit != nullptr)
        system->RemoveObject(unit->GetID());
    else if (!system->GetObjects().empty())
        system->RemoveObject(system->GetObjects().rbegin()->first);
}
