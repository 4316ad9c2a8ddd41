// RMBrigadeFieldFixture: brigades of two factions on a field of land beside water, with the commands they are given, for the tests of whom brigades fight, where they go and how they leave their containers.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMGame.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5UTF8Strings.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

/*
 Land (region 1) covers x 0 to 20 of the 3 x 3 patch grid, water (region 2) beyond. Brigades are
 of types of their own whose units (one foot mode with Idle, Dying and Dead actions, 20 hit
 points) stand in a line formation (kind 1), a camp formation (kind 14) being another; they fight in melee, are seen by the player and
 stand registered in the region under them. Faction 0 is the player's, faction 1 the computer's.
*/
class RMBrigadeFieldFixture : public RMUnitFixture
{
protected:
    static constexpr uint32_t LandRegion = 1;
    static constexpr uint32_t WaterRegion = 2;

    RMBrigadeFieldFixture()
    {
        VX5SRand(11);
        m_land = Box(LandRegion, 0x1, 0.0f, 0.0f, 20.0f, 34.56f);
        m_water = Box(WaterRegion, 0x2, 20.0f, 0.0f, 34.56f, 34.56f);
        // The near regions are found in the open-region tree, as the map's reader fills it.
        for (RMPathRegion* region : {m_land, m_water})
            Game().GetOpenRegionTree().Insert(region->GetCenter(), region->GetRadius(), region);
        m_unitType = &Type("<action actiontype=\"Dying\"/><action actiontype=\"Dead\"/>");
        m_lineDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
        m_line = std::make_unique<RMEntityFormationBoxType>(App(), m_lineDefinition.definition);
        m_campDefinition = ParseDefinition(App(), "<entity><class>formationbox</class><type>camp</type></entity>");
        m_camp = std::make_unique<RMEntityFormationBoxType>(App(), m_campDefinition.definition);
    }
    ~RMBrigadeFieldFixture() override
    {
        for (auto& brigade : m_brigades)
            if (brigade != nullptr)
                brigade->SetCurrentCommand(nullptr);
        Game().ClearUnits();
        m_brigades.clear();
    }

    // A melee brigade of the faction at the point facing +y, with count uncached units, seen by
    // the player and registered in its region.
    RMSelfTypedBrigade& Fighter(int32_t faction, const VX5Vector& at, uint32_t count = 0)
    {
        RMSelfTypedBrigade& brigade = Brigade(faction);
        brigade.AssignID(0xFFFF, 0x20000);
        RMBrigadeType& type = brigade.OwnType();
        type.unit = {{m_unitType, 0, 0, 1.0f}};
        type.formation[1] = m_line.get();
        type.defaultformation = 1;
        type.basenumunits = 10;
        type.consts[RMBrigadeType::ConstHitPoints] = 20.0f;
        type.consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        type.consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        type.consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        brigade.fogHidden = 0;
        // Standing: a new brigade starts at its walking speed.
        brigade.speed = 0.0f;
        brigade.SetPosition(at);
        brigade.dir = VX5Vector(0.0f, 1.0f);
        brigade.goalDir = brigade.dir;
        brigade.InitUnits();
        if (count > 0)
            brigade.RecruitUnits(count);
        brigade.UpdateRegion();
        brigade.StampUpdateTime();
        return brigade;
    }
    // Archers: melee and missiles with the missile range.
    RMSelfTypedBrigade& Archers(int32_t faction, const VX5Vector& at, float range)
    {
        RMSelfTypedBrigade& brigade = Fighter(faction, at);
        brigade.OwnType().consts[RMBrigadeType::ConstMissileDamagePerThrow] = 1.0f;
        brigade.OwnType().consts[RMBrigadeType::ConstMissileRange] = range;
        return brigade;
    }
    // A dummy leader of the faction at the point.
    RMSelfTypedBrigade& Leader(int32_t faction, const VX5Vector& at)
    {
        RMSelfTypedBrigade& leader = Brigade(faction);
        leader.AssignID(0xFFFF, 0x20000);
        leader.dummy = true;
        leader.fogHidden = 0;
        leader.speed = 0.0f;
        leader.SetPosition(at);
        leader.dir = VX5Vector(0.0f, 1.0f);
        leader.goalDir = leader.dir;
        leader.StampUpdateTime();
        return leader;
    }
    // The member joins the leader's group in front (its first row), with the line formation of
    // its size as its place's formation unless it has one.
    void Join(RMBrigade& member, RMBrigade& leader)
    {
        member.formationManager.Link(RMFormationManager::front, 0, leader.GetAnchorLink());
        if (member.formationManager.GetFormation(RMFormationManager::GroupTarget) == nullptr)
            member.SetFormation(std::unique_ptr<RMEntityFormation>(m_line->CreateFormation(member.GetUnitCount())),
                                RMFormationManager::GroupTarget);
    }

    // A command of the kind (by its definition name), owned by the caller, aimed at the target
    // (or at the point when there is none).
    RMEntityCommand* Order(const std::string& kind, RMCmdObject* target, const VX5Vector& point = VX5Vector())
    {
        RMEntityCommandType& type = CommandType(kind);
        auto* command = new RMEntityCommand(&type);
        if (target != nullptr)
            command->SetTarget(target->GetGameListLink());
        command->SetTargetOffset(point);
        return command;
    }
    RMEntityCommandType& CommandType(const std::string& kind, const std::string& keys = "")
    {
        std::unique_ptr<RMEntityCommandType>& type = m_commandTypes[kind + keys];
        if (type == nullptr)
        {
            const ScopedSampleGameStrings strings;
            const std::unique_ptr<VX5ConfigNode> node = VX5ConfigNode::FromXMLText(
                App(), "<article>Command_Move</article><command>" + kind + "</command>" + keys);
            type = std::make_unique<RMEntityCommandType>(App(), node.get());
        }
        return *type;
    }

    static std::string ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return VX5ToNarrow(error.GetMessage());
        }
        return "(nothing thrown)";
    }

    RMPathRegion* m_land = nullptr;
    RMPathRegion* m_water = nullptr;
    RMEntityUnitType* m_unitType = nullptr;
    ParsedDefinition m_lineDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    ParsedDefinition m_campDefinition;
    std::unique_ptr<RMEntityFormationBoxType> m_camp;
    // The brigades let their commands go in the destructor, before these types go.
    std::map<std::string, std::unique_ptr<RMEntityCommandType>> m_commandTypes;
};
