// BenchOrderWorld: a running game with command types, a flat map under a land region, formations, a unit type and brigade types, for the benchmarks of brigades' orders and their previews.
#pragma once

#include "BenchPatchGrid.h"
#include "game/RMLoadedGameBins.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A flat map of 20 x 20 patches (230 across) under the land region, so that units find their region.
constexpr uint32_t BenchOrderPatchesPerSide = 20;
constexpr float BenchOrderPatchSize = 11.52f;

// A running game with the order types, a flat map under one land region, a line and a column
// formation type, a one-mode unit type and the brigade types of a foot brigade and of a general;
// brigades of faction 1, which is not the player's. The game has a path finder; the command types
// named in pathTypes ask for paths.
class BenchOrderWorld
{
public:
    explicit BenchOrderWorld(const std::vector<std::string>& pathTypes = {})
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get())),
          m_patchType(nullptr, nullptr)
    {
        m_application->SetGame(m_game);
        RMSetLoadedGameBins(*m_game);
        auto* entities = new VX5EntityManager();
        m_application->SetEntityManager(entities);
        entities->Init(m_application.get());
        m_application->RegisterPrototypes();
        BenchAddFlatPatchGrid(*m_game, m_patchType, 33, 0.36f, BenchOrderPatchesPerSide);
        m_game->SetPathFinder(std::make_unique<RMPathFinder>(m_application.get()));
        static const char* const names[] = {"Command_Bench"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        RMSetUpCommandEntities(*m_application, m_commands);
        for (const char* type : {"move", "formationcolumn", "formationline", "rout"})
            if (std::find(pathTypes.begin(), pathTypes.end(), type) == pathTypes.end())
                RMDefineCommandType(*m_application, RMCommandDefinition(type, type, "Command_Bench"));
        for (const std::string& type : pathTypes)
            RMDefineCommandType(*m_application,
                                RMCommandDefinition(type, type, "Command_Bench", "<usespath>true</usespath>"));
        m_region = BenchAddLandRegion(*m_game, BenchOrderPatchSize, BenchOrderPatchesPerSide);
        for (const char* formation : {"line", "column"})
        {
            m_formationNodes.push_back(VX5ConfigNode::FromXMLText(
                m_application.get(), std::string("<class>formationbox</class><type>") + formation + "</type>"));
            m_formations.push_back(
                std::make_unique<RMEntityFormationBoxType>(m_application.get(), m_formationNodes.back().get()));
        }
        const std::unique_ptr<VX5ConfigNode> unit = VX5ConfigNode::FromXMLText(
            m_application.get(), "<class>unit</class><type>soldier</type><mode><id>foot</id>"
                                 "<action actiontype=\"Idle\"/><action actiontype=\"Dead\"/></mode>");
        m_unitType = std::make_unique<RMEntityUnitType>(m_application.get(), unit.get());
        m_foot = &DefineBrigadeType("benchfoot");
        m_general = &DefineBrigadeType("benchgeneral");
        m_general->subclass = RMBrigadeType::SubclassGeneral;
    }
    ~BenchOrderWorld()
    {
        m_brigades.clear();
        m_game->ClearUnits();
    }

    // A foot brigade, or a general, in a line of the unit count, cached when it has units.
    RMBrigade& Brigade(const VX5Vector& position, uint32_t units, bool general = false)
    {
        RMBrigadeType& type = general ? *m_general : *m_foot;
        type.IncrementUseCount();
        RMBrigade& brigade = *m_brigades.emplace_back(type.CreateInstance());
        brigade.AssignID(0xFFFF, 0x10000);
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
    // Lets every brigade go, out of its scheduler bin first: a new brigade may take a freed id.
    void Forget()
    {
        for (const std::unique_ptr<RMBrigade>& brigade : m_brigades)
            if (brigade->schedulerPriority != RMBrigade::NoUpdateLevel)
                m_game->GetBrigadeScheduler().Remove(brigade->schedulerPriority, brigade->GetID());
        m_brigades.clear();
    }
    RMApp* Application() const { return m_application.get(); }
    RMGame& Game() const { return *m_game; }
    // Takes over the brigades the game made by itself (a rout's men), so that they go with the others.
    void AdoptNewBrigades()
    {
        std::vector<RMBrigade*> made;
        for (RMBrigade* brigade : m_game->GetBrigades())
            if (std::none_of(m_brigades.begin(), m_brigades.end(),
                             [brigade](const std::unique_ptr<RMBrigade>& own) { return own.get() == brigade; }))
                made.push_back(brigade);
        for (RMBrigade* brigade : made)
            m_brigades.emplace_back(brigade);
    }

private:
    // A brigade type of the entity manager (so that a rout brigade can be made of it) with the unit type,
    // the column in its slot and the line in every other, the rout's too.
    RMBrigadeType& DefineBrigadeType(const char* name)
    {
        VX5EntityManager& entities = *m_application->GetEntityManager();
        const VX5EntitySpec spec{.className = "brigade", .typeName = name};
        entities.DefineType(spec);
        auto& type = *static_cast<RMBrigadeType*>(entities.FindType(spec, RMBrigadeType::ClassId));
        type.unit = {{m_unitType.get(), 0, 0, 1.0f}};
        type.formation.fill(m_formations[0].get());
        type.formation[2] = m_formations[1].get();
        type.defaultformation = 1;
        type.consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
        type.consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        return type;
    }

    RMEntityCommandPrototype m_commands;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMWorldPatchType m_patchType;
    RMPathRegion* m_region = nullptr;
    std::vector<std::unique_ptr<VX5ConfigNode>> m_formationNodes;
    std::vector<std::unique_ptr<RMEntityFormationBoxType>> m_formations;
    std::unique_ptr<RMEntityUnitType> m_unitType;
    RMBrigadeType* m_foot = nullptr;
    RMBrigadeType* m_general = nullptr;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};
