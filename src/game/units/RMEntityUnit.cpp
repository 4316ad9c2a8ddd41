// RMEntityUnit: construction and destruction, the unit's answers to its three tables and its small queries.
#include "game/units/RMEntityUnit.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/sound/RMSoundPlacement.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitActionSync.h"
#include "game/units/RMUnitMode.h"
#include "game/units/RMUnitScriptedAction.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Runs while the bases are being initialised, so a null type throws before the constructor body
// uses it. A type without an application is accepted and gives null.
RMApp* ApplicationOf(const RMEntityUnitType* type)
{
    if (type == nullptr)
        VX5_THROW(VX5Exception, "A unit needs a unit type.");
    // Units live in the game's lists, which only the game's application has; a unit of no
    // application stands in no game at all.
    VX5App* owner = type->GetApplication();
    auto* application = dynamic_cast<RMApp*>(owner);
    if (owner != nullptr && application == nullptr)
        VX5_THROW(VX5Exception, "A unit needs the game's application: " + type->GetTypeName() + ".");
    return application;
}
} // namespace

RMEntityUnit::RMEntityUnit(RMEntityUnitType* type)
    : RMWorldObject(ApplicationOf(type)), VX5EntityBase(type), RMMobileObject(ApplicationOf(type))
{
    speed = 0.5f;
    // The unit enters the game's list before it is complete. Every later failure in this
    // constructor must therefore take it out again, since the destructor does not run for an
    // object whose constructor throws.
    if (RMGame* game = GetGame(); game != nullptr)
        unitListLink = game->AddUnit(this);
    // Maps the remainder to steps of a thousandth: 0 gives -1.0, 1500 gives 0.5 and 1999 gives
    // 0.999.
    randomFactor = static_cast<float>((VX5Rand() % 2000) - 1000) / 1000.0f;
    modeIndex = type->defaultmode;
    if (const RMUnitMode* mode = type->GetMode(modeIndex); mode != nullptr)
    {
        currentAction = mode->FindAction(RMUnitAction::Idle, "", RMUnitAction::None, "");
        if (currentAction == nullptr)
        {
            // The half-built unit leaves the unit list without being deleted by it.
            ReleaseFromUnitList();
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error: Missing Idle Action (%s)", type->GetTypeName().c_str()));
        }
        currentAction->AddUser(*this);
        actionChangeTime = 0.0;
        // Current and next action start out the same, so both are set before ChangeMode is called.
        nextAction = currentAction;
        actionTypeStartTime.fill(0.0);
        try
        {
            ChangeMode(modeIndex, RMUnitAction::None);
        }
        catch (...)
        {
            // Without this release the list would keep a pointer to a unit that never came into
            // being; the exception then goes on to the caller.
            ReleaseFromUnitList();
            throw;
        }
    }
}

RMEntityUnit::~RMEntityUnit()
{
    // Must be set first: erasing this unit's own list node later reaches ReleaseUnit, which would
    // otherwise delete the unit a second time.
    m_beingDestroyed = true;
    RMGame* game = GetGame();
    // Linked units go down with this one. Their nodes are erased from the game's list, but only
    // where the link is still live and a game exists.
    for (RMLinkedUnit& linked : linkedUnits)
        if (linked.unit.IsValid() && linked.unit.Get() != nullptr && game != nullptr)
            game->GetUnits().erase(linked.unit);
    lodMesh.reset();
    lowLodMesh.reset();
    skeleton.reset();
    attachment.reset();
    particleEmitters.clear();
    // The cell ring holds plain pointers that the missile hit test follows, so the unit must leave
    // it before its memory goes.
    if (patch != nullptr && IsInCellRing())
        patch->RemoveUnitFromCell(patchEntry, this);
    ClearMeleeTarget();
    actionSync.reset();
    linkedUnits.clear();
    linkedUnits.shrink_to_fit();
    carrierLink.Reset();
    attackers.clear();
    meleeBrigadeLink.Reset();
    meleeTarget.Reset();
    lastAttacker.Reset();
    scriptedAction.reset();
    syncPartner.Reset();
    turnHistory.clear();
    moveHistory.clear();
    ReleaseFromUnitList();
    brigadeLink.Reset();
}

void RMEntityUnit::ReleaseFromUnitList()
{
    // A unit destroyed by its owner takes its node out of the game's list itself; the list's
    // release function passes over a unit being destroyed, so it is deleted once.
    m_beingDestroyed = true;
    // Erases only when the link is live and really names this unit, so another unit's node is
    // never taken out.
    if (unitListLink.IsValid() && unitListLink.Get() == this)
        if (RMGame* game = GetGame(); game != nullptr)
        {
            // The node is copied because the member is emptied before the erase; anything called
            // during the erase then sees a unit that is no longer listed.
            const VX5PtrListIterTypes::tracked_iterator<RMEntityUnit> node = unitListLink;
            unitListLink.Reset();
            game->GetUnits().erase(node);
        }
    unitListLink.Reset();
}

// The flag breaks the circle of delete, destructor, list erase and release. A unit erased from the
// list by others has the flag unset and is deleted here.
void RMEntityUnit::ReleaseUnit(RMEntityUnit* unit)
{
    if (unit != nullptr && !unit->IsBeingDestroyed())
        delete unit;
}

// The static cast holds because the constructor accepts no other kind of type.
RMEntityUnitType* RMEntityUnit::GetType() const
{
    return static_cast<RMEntityUnitType*>(VX5EntityBase::GetType());
}

// The brigade can raise the speed but not lower it: a walk speed of 2 gives 2.5, a brigade speed
// of 3 raises that to 3, and one of 1 leaves it at 2.5.
float RMEntityUnit::GetSpeed() const
{
    const RMBrigade* brigade = GetBrigade();
    const float walk = 1.25f * GetWalkSpeed();
    return brigade != nullptr ? std::max(walk, brigade->speed) : walk;
}

VX5Vector& RMEntityUnit::GetGroupPosition(VX5Vector& out) const
{
    if (const RMBrigade* brigade = GetBrigade(); brigade != nullptr)
        return brigade->GetGroupPosition(out);
    return out = position;
}

// Answers 1 even when the unit cannot move and the goal stays as it was, so the result does not
// tell whether the point was taken.
int32_t RMEntityUnit::SetGoal(const VX5Vector& point)
{
    if (CanMove())
        goal = point;
    return 1;
}

bool RMEntityUnit::IsWaterborne() const
{
    const RMBrigade* brigade = GetBrigade();
    return brigade != nullptr && brigade->IsWaterborne();
}

int32_t RMEntityUnit::GetMovementClass() const
{
    const RMUnitMode* mode = GetCurrentMode();
    return mode != nullptr ? mode->movestyle : RMUnitMode::MovePlain;
}

bool RMEntityUnit::TestStateB() const
{
    const RMBrigade* brigade = GetBrigade();
    return brigade != nullptr && brigade->TestStateB();
}

// Gives the render order (y, height, x), the same as the missile's, so both can be placed in one
// scene.
VX5Vector3D& RMEntityUnit::GetPosition3D(VX5Vector3D& out, uint32_t) const
{
    out = VX5Vector3D(position.y, height, position.x);
    return out;
}

bool RMEntityUnit::PositionSound(VX5SoundHandleBase& sound)
{
    VX5Vector3D at;
    return RMPlaceSound(sound, GetPosition3D(at, 0));
}

bool RMEntityUnit::ModeHasAction(int32_t actionType) const
{
    const RMUnitMode* mode = GetCurrentMode();
    // The range is tested before the cast, because a negative type would become a huge index.
    return mode != nullptr && actionType >= 0 && actionType < RMUnitAction::ActionTypeCount &&
           !mode->actions[static_cast<size_t>(actionType)].empty();
}

// The next action counts as well, so a unit about to die is reported before the action begins.
bool RMEntityUnit::IsDyingOrDead() const
{
    const auto isOf = [](const RMUnitAction* action, int32_t type) { return action != nullptr && action->type == type; };
    return isOf(currentAction, RMUnitAction::Dying) || isOf(nextAction, RMUnitAction::Dying) ||
           isOf(currentAction, RMUnitAction::Dead) || isOf(nextAction, RMUnitAction::Dead);
}

// Needs a brigade that can fight itself; routing, surrendered and slave units are then ruled out
// by the brigade's captive state, not by anything kept in the unit.
bool RMEntityUnit::CanFight() const
{
    const RMBrigade* brigade = GetBrigade();
    if (brigade == nullptr || !brigade->CanFight())
        return false;
    const RMBrigade::BrigadeCaptiveState state = brigade->GetCaptiveState();
    return state != RMBrigade::CaptiveRouting && state != RMBrigade::CaptiveSurrendered &&
           state != RMBrigade::CaptiveSlave;
}

// Day 0 is also the answer without a game, so it does not prove that a game has just begun.
float RMEntityUnit::GameDay() const
{
    const RMGame* game = GetGame();
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}
