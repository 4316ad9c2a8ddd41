// RMUnitActionTestSupport: units whose foot mode plays the actions of a small skeleton, on the unit fixture's regions, for the tests of action control, movement behaviour and the update cycle.
#pragma once

#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMTestSkeletons.h"
#include "game/units/RMUnitTestSupport.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <string>
#include <utility>
#include <vector>

/*
 The skeleton "bones" of 13 states, each of duration 1 (a blend of 0.1 game days):
   0-1 Idle, 2-4 Walk, 5-6 Run, 7-8 the transition Idle into Walk, 9-11 AttackMelee, 12 Dead.
 The skeleton "runbones" of 4 states: 0-1 Idle, 2-3 Walk (for a second mode).
 The region grid of the unit fixture holds the points units stand on.
*/
class RMUnitActionFixture : public RMUnitFixture
{
protected:
    static constexpr float StateBlend = 0.1f;

    RMUnitActionFixture()
    {
        // The engine's entity classes, skeletons among them.
        App()->RegisterPrototypes();
        DefineSkeleton("bones", {{"Idle", ""}, {"", ""}, {"Walk", ""}, {"", ""}, {"", ""}, {"Run", ""}, {"", ""},
                                 {"Idle", "Walk"}, {"", ""}, {"AttackMelee", ""}, {"", ""}, {"", ""}, {"Dead", ""}});
        DefineSkeleton("runbones", {{"Idle", ""}, {"", ""}, {"Walk", ""}, {"", ""}});
        Box(1, RMPathRegion::FlagLand, 0.0f, 0.0f, 30.0f, 30.0f);
        // Whole milliseconds a game day, so that the steps' days add up exactly.
        Game().GetGameTime().SetMsecInDay(1000.0f);
    }

    // A skeleton type of states given as (name, next name); every state lasts 1.
    void DefineSkeleton(const std::string& name, const std::vector<std::pair<std::string, std::string>>& states) const
    {
        DefineTestSkeleton(*App(), name, states);
    }

    static std::string SkeletonKey(const std::string& name) { return TestSkeletonKey(name); }

    // A type whose foot mode plays "bones" with the extra mode body, and the further type body.
    RMEntityUnitType& BonesType(const std::string& modeBody = "", const std::string& typeBody = "")
    {
        return Type(SkeletonKey("bones") + modeBody, false, typeBody);
    }
    // A unit of the bones type standing at (5, 5), its update stamped now.
    RMEntityUnit& BonesUnit(RMEntityUnitType* type = nullptr)
    {
        if (type == nullptr)
        {
            if (m_bonesType == nullptr)
                m_bonesType = &BonesType();
            type = m_bonesType;
        }
        RMEntityUnit& unit = Unit(*type);
        unit.SetPosition(VX5Vector(5.0f, 5.0f));
        unit.StampUpdateTime();
        return unit;
    }
    // The foot mode's first plain action of the type.
    static RMUnitAction* Action(const RMEntityUnit& unit, int32_t type, int32_t nextType = RMUnitAction::None)
    {
        return unit.GetType()->FindModeAction(unit.modeIndex, type, "", nextType, "");
    }
    // Lets days of game time pass, then runs the unit's action step and stamps it.
    void StepAction(RMEntityUnit& unit, float days)
    {
        AdvanceDays(days);
        unit.UpdateAction();
        unit.StampUpdateTime();
    }
    // The same for the whole update.
    void StepUpdate(RMEntityUnit& unit, float days)
    {
        AdvanceDays(days);
        unit.Update();
        unit.StampUpdateTime();
    }

    RMEntityUnitType* m_bonesType = nullptr;
};
