// RMUnitFightTestSupport: two armed brigades of two factions with soldiers whose foot and routing modes play every action the state decision and the fighting ask for, on flat ground with a javelin missile type.
#pragma once

#include "game/brigades/RMBrigadeType.h"
#include "game/units/RMMissileTestSupport.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitActionSync.h"
#include "game/world/RMGameRules.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

/*
 The skeleton "fightbones" has one state for each action type it names (duration 1 each), so the
 foot mode (0) and the routing mode (2) of the "fighter" type hold one plain action of each. Both
 brigades' types have 20 hit points, 10 melee damage a day, 10 missile damage a throw and a missile
 range of 20; they are each other's enemy. Units stand at (5, 5) unless placed elsewhere, each brigade
 in a box of one slot where its first fighter stands.
*/
class RMUnitFightFixture : public RMMissileFixture
{
protected:
    static constexpr float FullHitPoints = 20.0f;

    RMUnitFightFixture() : m_ours(Armed(0)), m_theirs(Armed(1))
    {
        MakeEnemies(m_ours, m_theirs);
        std::vector<std::pair<std::string, std::string>> states;
        for (const char* name : ActionNames())
            states.emplace_back(name, "");
        DefineSkeleton("fightbones", states);
        const std::string mode = SkeletonKey("fightbones") + "<meleerange>0.3</meleerange>";
        m_fighter = &Type(mode, false,
                          "<mode><id>routing</id>" + mode + "</mode><missileent type=\"stringlist\">missile, javelin</missileent>");
        SetRule("constunithealrate", 0.0f);
        SetRule("constcatapultsiegedamage", 2.0f);
    }

    static std::vector<const char*> ActionNames()
    {
        return {"Idle",   "IdleCombat", "IdleCrouch",    "Walk",          "Shuffle",    "ShuffleCombat", "Stop",
                "DefendMelee", "DefendRange", "AttackMelee", "AttackRange", "Dying",   "Dead",   "Routed",
                "SurrenderIdle", "Rebel", "Mounted", "Dismounted", "SwordDrawn", "SwordSheathed", "Work",
                "Camp",   "CargoPickUp", "CargoDropped", "Taunt", "Dance"};
    }

    static void SetRule(const char* name, float value)
    {
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }

    RMSelfTypedBrigade& Armed(int32_t faction)
    {
        RMSelfTypedBrigade& brigade = Brigade(faction);
        brigade.OwnType().consts[RMBrigadeType::ConstHitPoints] = FullHitPoints;
        brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 10.0f;
        brigade.OwnType().consts[RMBrigadeType::ConstMissileDamagePerThrow] = 10.0f;
        brigade.OwnType().consts[RMBrigadeType::ConstMissileRange] = 20.0f;
        return brigade;
    }

    // A fighter of the brigade at the point, facing east, listed among its units, resting in Idle.
    RMEntityUnit& Fighter(RMBrigade& brigade, const VX5Vector& point = VX5Vector(5.0f, 5.0f))
    {
        RMEntityUnit& unit = BonesUnit(m_fighter);
        unit.facing = VX5Vector(1.0f, 0.0f);
        Enlist(brigade, unit, point);
        Play(unit, RMUnitAction::Idle);
        return unit;
    }
    // The unit plays an action of the type now, with nothing queued after it.
    static void Play(RMEntityUnit& unit, int32_t type)
    {
        unit.currentAction = unit.nextAction = Action(unit, type);
    }
    static int32_t NextType(const RMEntityUnit& unit)
    {
        return unit.nextAction != nullptr ? unit.nextAction->type : RMUnitAction::None;
    }
    // The attacker engaged with the target at the distance, its facing at the dot product with the
    // melee direction (east).
    static void Engage(RMEntityUnit& attacker, RMEntityUnit& target, float distance, float facingDot = 1.0f)
    {
        attacker.SetMeleeTarget(target.unitListLink, target.brigadeLink);
        attacker.meleeDistance = distance;
        attacker.meleeDirection = VX5Vector(1.0f, 0.0f);
        attacker.facing = VX5Vector(facingDot, std::sqrt(std::max(0.0f, 1.0f - facingDot * facingDot)));
    }
    size_t MissileCount() const
    {
        size_t count = 0;
        for (auto it = Game().GetMissiles().begin(); it != Game().GetMissiles().end(); ++it)
            ++count;
        return count;
    }

    RMSelfTypedBrigade& m_ours;
    RMSelfTypedBrigade& m_theirs;
    RMEntityUnitType* m_fighter = nullptr;
};
