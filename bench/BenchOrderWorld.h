// BenchOrderWorld: a running game with command types, a land region, formations and a unit type, for the benchmarks of brigades' orders and their previews.
#pragma once

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Language.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A running game with the order types, one land region, a line and a column formation type and a
// one-mode unit type; brigades of faction 1, which is not the player's. The types named in pathTypes
// ask for paths.
class BenchOrderWorld
{
public:
    explicit BenchOrderWorld(const std::vector<std::string>& pathTypes = {})
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        static const char* const names[] = {"Command_Bench"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        RMSetUpCommandEntities(*m_application, m_commands);
        for (const char* type : {"move", "formationcolumn", "rout"})
            if (std::find(pathTypes.begin(), pathTypes.end(), type) == pathTypes.end())
                RMDefineCommandType(*m_application, RMCommandDefinition(type, type, "Command_Bench"));
        for (const std::string& type : pathTypes)
            RMDefineCommandType(*m_application,
                                RMCommandDefinition(type, type, "Command_Bench", "<usespath>true</usespath>"));
        auto region = std::make_unique<RMPathRegion>(nullptr, 1);
        region->SetFlags(RMPathRegion::FlagLand);
        region->SetOutline({VX5Vector(-500, -500), VX5Vector(500, -500), VX5Vector(500, 500), VX5Vector(-500, 500)});
        m_region = m_game->AddPathRegion(std::move(region));
        for (const char* formation : {"line", "column"})
        {
            m_formationNodes.push_back(VX5ConfigNode::FromXMLText(
                m_application.get(), std::string("<class>formationbox</class><type>") + formation + "</type>"));
            m_formations.push_back(
                std::make_unique<RMEntityFormationBoxType>(m_application.get(), m_formationNodes.back().get()));
        }
        const std::unique_ptr<VX5ConfigNode> unit = VX5ConfigNode::FromXMLText(
            m_application.get(), "<class>unit</class><type>soldier</type><mode><id>foot</id>"
                                 "<action actiontype=\"Idle\"/></mode>");
        m_unitType = std::make_unique<RMEntityUnitType>(m_application.get(), unit.get());
    }
    ~BenchOrderWorld()
    {
        m_brigades.clear();
        m_game->ClearUnits();
    }

    // A brigade in a line of the unit count, cached when it has units.
    RMSelfTypedBrigade& Brigade(const VX5Vector& position, uint32_t units)
    {
        auto& brigade = *m_brigades.emplace_back(std::make_unique<RMSelfTypedBrigade>(m_application.get()));
        brigade.AssignID(0xFFFF, 0x10000);
        RMBrigadeType& type = brigade.OwnType();
        type.unit = {{m_unitType.get(), 0, 0, 1.0f}};
        type.formation[1] = m_formations[0].get();
        type.formation[2] = m_formations[1].get();
        type.defaultformation = 1;
        type.consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        type.consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        brigade.faction = 1;
        brigade.SetPosition(position);
        brigade.region = m_region;
        brigade.InitUnits();
        if (units > 0)
        {
            brigade.RecruitUnits(units);
            brigade.Cache();
        }
        return brigade;
    }
    std::unique_ptr<RMEntityCommand> Order(const char* type, const VX5Vector& point) const
    {
        std::unique_ptr<RMEntityCommand> command =
            RMEntityCommand::CreateIfKnown(m_application.get(), type, RMEntityCommandType::ClassId);
        command->SetTargetOffset(point);
        return command;
    }
    void Forget() { m_brigades.clear(); }
    RMApp* Application() const { return m_application.get(); }
    RMGame& Game() const { return *m_game; }

private:
    RMEntityCommandPrototype m_commands;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMPathRegion* m_region = nullptr;
    std::vector<std::unique_ptr<VX5ConfigNode>> m_formationNodes;
    std::vector<std::unique_ptr<RMEntityFormationBoxType>> m_formations;
    std::unique_ptr<RMEntityUnitType> m_unitType;
    std::vector<std::unique_ptr<RMSelfTypedBrigade>> m_brigades;
};

