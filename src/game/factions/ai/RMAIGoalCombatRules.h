// RMAIGoalCombatRules: what the combat goal asks of a brigade: whether it fights in melee, fires, is a general or can be captured.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "vx5/types/VX5Vector.h"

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
