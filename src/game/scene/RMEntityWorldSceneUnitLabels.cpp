// RMEntityWorldSceneUnitLabels: the texts and anchors of the brigade and unit debug labels.
#include "game/scene/RMEntityWorldSceneUnitLabels.h"

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMDebugLines.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitAction.h"
#include "game/world/RMCommandKeys.h"
#include "game/world/RMGame.h"
#include "vx5/VX5StringUtils.h"

namespace
{
// Builds the debug label texts and their world anchors from the current state of brigades and
// units. RMAddBrigadeLabels walks the game's brigades and adds the anchor and text of each listed
// one; the unit functions serve one unit at a time and leave the loop to their caller. Brigades
// and units are only read, and each text is returned as a string of its own. Map positions are
// two-dimensional, so both anchors put map y into world x and map x into world z.
constexpr float BrigadeLabelLead = 0.2f;
constexpr float DummyLabelHeight = 2.5f;
constexpr float BrigadeLabelRise = 1.5f;
constexpr float UnitLabelRise = 0.5f;

const char* Marker(bool shown, const char* text)
{
    // The result goes straight into a %s, so the hidden case must be an empty string and not null.
    return shown ? text : "";
}

// The movement behaviour as the role the label shows.
const char* RoleMarker(int32_t behaviour)
{
    switch (behaviour)
    {
    case RMEntityUnit::BehaviourStand:
        return "Hp";
    case RMEntityUnit::BehaviourFightInPlace:
        return "Cl";
    case RMEntityUnit::BehaviourClose:
        return "Sk";
    case RMEntityUnit::BehaviourHalt:
        return "Sh";
    // Every behaviour without a case above ends here, so a new one reads as "Fm" until it gets its
    // own.
    default:
        return "Fm";
    }
}

std::string ActionText(const RMUnitAction& action)
{
    return std::string(RMUnitAction::ActionTypeName(action.type)) + "_" + action.variant;
}

const RMEntityUnit* Live(const VX5PtrListIterTypes::tracked_iterator<RMEntityUnit>& link)
{
    return link.Get();
}
} // namespace

std::string RMBrigadeLabelText(const RMBrigade& brigade)
{
    const float toGoal = VX5Vector::Distance(brigade.pos, brigade.goalPos);
    // Held in a local string because the format call below takes its c_str(), which must stay
    // valid until the text is made.
    const std::string command =
        brigade.currentCommand != nullptr ? RMCommandName(brigade.currentCommand->GetCommand()) : "";
    const RMBrigade* leader = brigade.GetGroupLeader(0);
    const uint32_t leaderId = leader != nullptr && leader != &brigade ? leader->GetID() : 0;
    return VX5FormatString("%d (%s%s%s)\n%.2f, %.2f, %.2f\n%s\n%d", static_cast<int>(brigade.GetID()),
                           Marker(brigade.enemyNear, "E"), Marker(brigade.TestStateB(), "B"),
                           Marker(brigade.TestStateC(), "C"), brigade.speed, toGoal, brigade.moveAmount,
                           command.c_str(), static_cast<int>(leaderId));
}

VX5Vector3D RMBrigadeLabelAnchor(const RMBrigade& brigade)
{
    VX5Vector centre;
    brigade.GetPosition(centre);
    const VX5Vector at = centre + brigade.dir * BrigadeLabelLead;
    const float height = brigade.IsDummy() ? DummyLabelHeight : brigade.centreHeight + BrigadeLabelRise;
    // For a brigade at map (3, 7) with dir (1, 0), the lead makes it (3.2, 7), and the anchor gets
    // x = 7 and z = 3.2.
    return VX5Vector3D(at.y, height, at.x);
}

std::optional<std::string> RMUnitLabelText(const RMEntityUnit& unit)
{
    const RMUnitAction* current = unit.currentAction.Get();
    const RMUnitAction* next = unit.nextAction.Get();
    // Both actions are dereferenced below without another test, so a unit lacking either must
    // leave here.
    if (current == nullptr || next == nullptr || unit.IsDyingOrDead())
        return std::nullopt;
    const std::string head =
        VX5FormatString("%d%s%s%s%s, %d/%d, %.2f, %.2f, %.1f\n", static_cast<int>(unit.GetID()),
                        RoleMarker(unit.moveBehaviour), Marker(unit.targetIndex == 1, "(Fp)"),
                        Marker(unit.combatStance != 0, "(F)"), Marker(unit.contactBlocked != 0, "(B)"),
                        static_cast<int>(unit.currentState), static_cast<int>(unit.nextState),
                        unit.speedFactor, unit.exertion, unit.hitPoints);
    // The formats in their order: a sync partner's, a melee target's, a queued next type's, plain.
    const RMEntityUnit* partner = Live(unit.syncPartner);
    // Looked up only without a partner, so at most one of the two is set and the label gets one
    // ending.
    const RMEntityUnit* target = partner == nullptr ? Live(unit.meleeTarget) : nullptr;
    const bool queued =
        partner == nullptr && target == nullptr && current->nextactiontype != RMUnitAction::None;
    const std::string actions = ActionText(*current) + (queued ? " => " : "/") + ActionText(*next) + "\n";
    std::string text = head + actions +
                       VX5FormatString("%d (%d) %.2f/%.2f", static_cast<int>(unit.formationSlot),
                                       static_cast<int>(unit.modeIndex), unit.stateTime, unit.stateDuration);
    if (partner != nullptr)
    {
        const RMUnitAction* partnerAction = partner->currentAction.Get();
        // Unlike the unit's own action, the partner's has not been tested yet; "_" stands in for a
        // missing one.
        text += ", " + (partnerAction != nullptr ? ActionText(*partnerAction) : std::string("_")) +
                VX5FormatString(", %.3f", partner->stateTime);
    }
    else if (target != nullptr)
        text += VX5FormatString(", %d", static_cast<int>(target->GetID()));
    // The cut takes the end of the text, so the partner or target part goes first.
    if (text.size() > UnitLabelTextLimit)
        text.resize(UnitLabelTextLimit);
    return text;
}

VX5Vector3D RMUnitLabelAnchor(const RMEntityUnit& unit)
{
    return VX5Vector3D(unit.position.y, unit.height + UnitLabelRise, unit.position.x);
}

void RMAddBrigadeLabels(const RMGame& game, DebugLabelList& labels)
{
    for (const RMBrigade* brigade : game.GetBrigades())
    {
        // Tested before the label is built, so a full list ends the walk without formatting texts
        // it cannot take.
        if (labels.IsFull())
            return;
        if (brigade != nullptr && RMIsListedForThreeDView(*brigade))
            labels.Add(RMBrigadeLabelAnchor(*brigade), RMBrigadeLabelText(*brigade));
    }
}
