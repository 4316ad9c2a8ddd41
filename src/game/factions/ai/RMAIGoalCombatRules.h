// RMAIGoalCombatRules: what the fighting goals ask of a brigade: its point's brigade, its threat, whether it fights in melee, fires, is a general or can be captured; and how a plan's orders reach its brigades.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/settlements/RMEntityBuilding.h"
#include "vx5/types/VX5Vector.h"

#include <list>

// A brigade whose melee timer is below this many days is in contact.
inline constexpr float RMAIInContactDays = 0.05f;

// The point's live brigade, or null.
inline RMBrigade* RMAIBrigadeOf(const RMAIGoal::POILink& poi)
{
    const RMAIPointOfInterest* point = poi.Get();
    return point != nullptr ? dynamic_cast<RMBrigade*>(point->GetObject().Get()) : nullptr;
}

// Every live brigade of each step's agent (its members, or the agent itself when it has none) is
// given the step's command; the step keeps owning the command.
inline void RMAIGiveStepCommands(const RMAIPlan& plan)
{
    for (const auto& step : plan.GetSteps())
    {
        RMEntityCommand* command = step->GetCommand();
        if (command == nullptr)
            continue;
        std::list<RMAIGoal::POILink> agents = step->GetAgentMembers();
        if (agents.empty())
            agents.push_back(step->GetAgent());
        for (const RMAIGoal::POILink& agent : agents)
            if (RMBrigade* brigade = RMAIBrigadeOf(agent))
                brigade->ExecuteCommand(command);
    }
}

// Deletes every point of the goal that the goal's KeepPOI lets go, as a planning pass starts.
inline void RMAIDropUnkeptPOIs(RMAIGoal& goal)
{
    for (auto position = goal.GetPOIs().begin(); position != goal.GetPOIs().end();)
    {
        RMAIPointOfInterest* poi = *position;
        ++position;
        if (!goal.KeepPOI(poi->GetSelf()))
            goal.DeletePOI(poi->GetSelf());
    }
}

// The brigade's threat by the game-wide table, without its group.
inline float RMAIGameThreat(const RMBrigade& brigade)
{
    return RMAIGoal::CalcBrigadeThreat(brigade, false, RMAIGoal::GetGameThreatTable());
}

// Neither routing, surrendered nor a slave.
inline bool RMAIIsFree(const RMBrigade& brigade)
{
    const RMBrigade::BrigadeCaptiveState state = brigade.GetCaptiveState();
    return state != RMBrigade::CaptiveRouting && state != RMBrigade::CaptiveSurrendered &&
           state != RMBrigade::CaptiveSlave;
}

inline bool RMAICanMelee(const RMBrigade& brigade)
{
    return brigade.GetType()->GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) > 0.0f && RMAIIsFree(brigade);
}

inline bool RMAICanFire(const RMBrigade& brigade)
{
    return brigade.GetType()->GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f && RMAIIsFree(brigade);
}

// The type deals melee or missile damage.
inline bool RMAITypeHasAttackValue(const RMBrigadeType& type)
{
    return type.GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) > 0.0f ||
           type.GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f;
}

// Melee or missile damage, and no slave.
inline bool RMAIHasAttackValue(const RMBrigade& brigade)
{
    const RMBrigadeType& type = *brigade.GetType();
    return (type.GetConstant(RMBrigadeType::ConstMeleeDamagePerDay) > 0.0f ||
            type.GetConstant(RMBrigadeType::ConstMissileDamagePerThrow) > 0.0f) &&
           brigade.GetCaptiveState() != RMBrigade::CaptiveSlave;
}

// An enemy that can still fight back: an attack value, neither routing nor surrendered.
inline bool RMAICanFight(const RMBrigade& brigade)
{
    return RMAIHasAttackValue(brigade) && !brigade.IsRoutingOrSurrendered();
}

inline bool RMAIIsGeneral(const RMBrigade& brigade)
{
    return brigade.GetSubclass() == RMBrigadeType::SubclassGeneral;
}

// The category that is captured, not fought: sheep.
inline bool RMAIIsCapturable(const RMBrigade& brigade)
{
    return brigade.GetSubclass() == RMBrigadeType::SubclassSheep;
}

// A squared length from 0.98 up to, not including, 1.02.
inline bool RMAIIsUnitDirection(const VX5Vector& direction)
{
    const float squared = direction.LengthSquared();
    return squared >= 0.98f && squared < 1.02f;
}

// A place a beaten force can shelter in: a city, or a fort built to stage 1.0 or more.
inline bool RMAIIsRefuge(const RMCmdObject& object)
{
    if (object.IsKindOf(RMWorldObject::KindCity))
        return true;
    const auto* fort = dynamic_cast<const RMEntityBuilding*>(&object);
    return fort != nullptr && object.GetKind() == RMWorldObject::KindFort && fort->GetStage() >= 1.0f;
}
