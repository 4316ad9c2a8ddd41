// RMUnitMovementTestSupport: soldiers that walk, run and shuffle, in brigades of two sides standing in a box formation on land beside water, for the tests of unit movement.
#pragma once

#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitActionTestSupport.h"
#include "support/EntityTestSupport.h"

#include <memory>
#include <string>

/*
 The skeleton "marchbones" plays each of Idle, IdleCombat, Walk, WalkCombat, Run, RunCombat,
 Shuffle and ShuffleCombat for one state. Land covers (0, 0)-(30, 30) as in the action fixture;
 water lies beside it, (30, 0)-(40, 30). A game day is one second of game time.
 Brigades are armed (melee damage 10 a day) and marked cached, their units listed among theirs.
*/
class RMUnitMovementFixture : public RMUnitActionFixture
{
protected:
    static constexpr float StepDays = 0.02f;
    static constexpr float Spacing = BoxSpacing;

    RMUnitMovementFixture()
    {
        Box(2, RMPathRegion::FlagWater, 30.0f, 0.0f, 40.0f, 30.0f);
        DefineSkeleton("marchbones", {{"Idle", ""}, {"IdleCombat", ""}, {"Walk", ""}, {"WalkCombat", ""},
                                      {"Run", ""}, {"RunCombat", ""}, {"Shuffle", ""}, {"ShuffleCombat", ""}});
    }

    RMEntityUnitType& MarchType(const std::string& modeBody = "")
    {
        return Type(SkeletonKey("marchbones") + modeBody, false);
    }
    // An armed brigade of the faction standing at the point (not moving), facing +x, with a box formation of
    // count slots as its current and its target formation.
    RMSelfTypedBrigade& Army(int32_t faction, const VX5Vector& at, uint32_t count)
    {
        RMSelfTypedBrigade& brigade = Brigade(faction);
        brigade.OwnType().consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 10.0f;
        StandAt(brigade, at, count);
        brigade.SetFlag(RMBrigade::FlagCached, true);
        brigade.fogHidden = 0;
        return brigade;
    }
    // A soldier of the brigade in the slot, standing at the point, its update stamped now.
    RMEntityUnit& Soldier(RMBrigade& brigade, const VX5Vector& at, uint32_t slot = 0, RMEntityUnitType* type = nullptr)
    {
        if (type == nullptr)
        {
            if (m_marchType == nullptr)
                m_marchType = &MarchType();
            type = m_marchType;
        }
        RMEntityUnit& unit = Unit(*type);
        unit.SetBrigade(&brigade);
        unit.SetPosition(at);
        unit.formationSlot = slot;
        unit.hitPoints = 20.0f;
        brigade.units.emplace_back(unit.GetType(), &unit);
        unit.StampUpdateTime();
        return unit;
    }
    // The world point of the unit's slot in its brigade's current formation.
    static VX5Vector SlotPoint(const RMEntityUnit& unit)
    {
        return unit.GetFormationSlotWorldPos();
    }
    // The action type the unit shows or is about to.
    static int32_t Shown(const RMEntityUnit& unit)
    {
        const RMUnitAction* action = unit.nextAction != nullptr ? unit.nextAction : unit.currentAction;
        return action != nullptr ? action->type : RMUnitAction::None;
    }
    // One movement step of the unit after days: the action it shows is what it is given.
    void Step(RMEntityUnit& unit, float days = StepDays)
    {
        AdvanceDays(days);
        unit.UpdateMovement(Shown(unit));
        unit.UpdateAction();
        unit.StampUpdateTime();
    }

    RMEntityUnitType* m_marchType = nullptr;
};
