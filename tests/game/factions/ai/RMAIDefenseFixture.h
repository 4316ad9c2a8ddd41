// RMAIDefenseFixture: a campaign of three factions (nobody, the player's Raiders and the computer's Wardens) with a defense manager for the Wardens, their holdings and the player's, garrison brigades and an AI difficulty row.
#pragma once

#include "game/factions/RMFactionBooksFixture.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFort.h"
#include "game/settlements/RMRaidNode.h"
#include "game/world/RMGameRules.h"
#include "support/AIForcesSupport.h"

#include <bit>
#include <memory>
#include <vector>

/*
 Faction 0 stands for nobody, 1 is the player's (the Raiders), 2 the computer's (the Wardens),
 so that the offense-control queue holds index 2 alone. The campaign is in its last phase and
 the AI difficulty row (for every difficulty) has a threat ratio of 1.0, raid and offense delays
 of 5 days and room for two primary offensives. Holdings stand in the home region; brigades are
 made with a type of their own whose threat class is light melee, worth 1.0 a unit in the game's
 threat table. The shared state of the managers and the rule table start afresh.
*/
class RMAIDefenseWorld : public AIForcesWorld
{
protected:
    using Manager = RMAIGoalDefenseManager;
    using Target = RMAIGoalDefenseManager::POITargetData;
    static constexpr int32_t Nobody = 0;
    static constexpr int32_t Player = 1;
    static constexpr int32_t Own = 2;

    RMAIDefenseWorld()
    {
        RMResetGameRules();
        Manager::ResetSharedState();
        AddFaction("Nobody");
        AddFaction("Raiders");
        Wardens();
        Game().SetPlayerFaction("Raiders");
        SetRow(AIRow{});
        Game().SetGamePhase(RMGame::GamePhase::Game);
        RMAIGoal::GetGameThreatTable()[RMBrigadeType::ThreatLightMelee] = 1.0f;
    }
    ~RMAIDefenseWorld() override
    {
        // The commands under way on objects are the test's: they go while their objects are whole.
        for (RMCmdObject* object : m_busy)
            object->pendingCommand = nullptr;
        Game().GetFactions().clear();
        for (const auto& entry : m_holdingEntries)
            if (entry.IsValid())
                Game().GetBuildings().Remove(entry);
        m_holdings.clear();
        Game().GetRaidNodes().clear();
        m_raidNodes.clear();
        Manager::ResetSharedState();
        RMResetGameRules();
    }

    struct AIRow
    {
        float threatRatio = 1.0f;
        float raidThreatRatio = 1.0f;
        float minRaidDelay = 5.0f;
        float minOffenseDelay = 5.0f;
        float maxPrimaryOffenses = 2.0f;
    };
    void SetRow(const AIRow& values)
    {
        RMGame::AIDifficultyRow row{};
        const float settings[] = {values.threatRatio, values.raidThreatRatio, values.minRaidDelay,
                                  values.minOffenseDelay, values.maxPrimaryOffenses, 1.0f, 1.0f};
        for (uint32_t i = 0; i < RMGame::AISettingCount; ++i)
            row[i + 1] = std::bit_cast<uint32_t>(settings[i]);
        for (const auto difficulty : {RMGame::Difficulty::Casual, RMGame::Difficulty::Normal, RMGame::Difficulty::Expert})
        {
            Game().GetAIDifficultyTable(difficulty).clear();
            Game().GetAIDifficultyTable(difficulty).push_back(row);
        }
    }

    RMEntityFaction& Faction(int32_t index) { return *Game().GetFactions()[static_cast<size_t>(index)]; }
    RMEntityFaction& Computer() { return Wardens(); }

    // The Wardens' manager, as the loader makes it: the faction's defense manager.
    Manager& MakeManager()
    {
        auto* manager = new Manager(&Computer());
        Computer().SetDefenseManager(manager->GetSelf());
        return *manager;
    }
    // The manager thinks until its seeding and search are over (the targets are seeded).
    void Settle(Manager& manager)
    {
        for (int frame = 0; frame < 20 && (manager.NeedsSeeding() || manager.GetStage() == Manager::StageSearch); ++frame)
            manager.Think(0.0f);
    }

    // A city of the faction at the position; filed with the faction when it is a side's.
    RMCity& CityOf(int32_t owner, uint32_t id, const VX5Vector& position = VX5Vector())
    {
        RMCity& city = AddCity(id);
        city.faction = owner;
        city.SetPosition(position);
        if (owner != Nobody)
            Faction(owner).AddObject(Link(city));
        return city;
    }
    // A holding of that building kind of the faction at the position, built to the stage.
    template <class T> T& HoldingOf(int32_t owner, uint32_t id, const VX5Vector& position, float stage)
    {
        auto holding = std::make_unique<RMBooksBuilding<T>>(App());
        T& made = *holding;
        made.CheckIDConflict(id);
        made.faction = owner;
        made.SetStage(stage);
        made.position = position;
        made.region = &Home();
        m_holdingEntries.push_back(Game().GetBuildings().Add(&made, false));
        if (owner != Nobody)
            Faction(owner).AddObject(Link(made));
        m_holdings.push_back(std::move(holding));
        return made;
    }
    RMEntityFort& FortOf(int32_t owner, uint32_t id, const VX5Vector& position = VX5Vector(), float stage = 1.0f)
    {
        return HoldingOf<RMEntityFort>(owner, id, position, stage);
    }
    RMEntityFarm& FarmOf(int32_t owner, uint32_t id, const VX5Vector& position = VX5Vector())
    {
        return HoldingOf<RMEntityFarm>(owner, id, position, 1.0f);
    }
    // The object works on a command of that defined type, last advanced on that day. The fixture
    // keeps the command and takes it off the object before the object goes.
    void Pending(RMCmdObject& object, const char* command, float day)
    {
        m_commands.push_back(Command(command, VX5Vector()));
        m_busy.push_back(&object);
        object.pendingCommand = m_commands.back().get();
        object.pendingCommand->SetLastProgressDay(day);
    }
    // A raid node in the game's list.
    RMRaidNode& RaidNode(uint32_t id)
    {
        RMRaidNode& node = *m_raidNodes.emplace_back(std::make_unique<RMRaidNode>(App()));
        node.CheckIDConflict(id);
        node.region = &Home();
        Game().GetRaidNodes().push_back(&node);
        return node;
    }
    // A brigade of the side at the position, of that many units; fights unless told otherwise.
    RMBrigade& BrigadeOf(int32_t side, uint32_t id, const VX5Vector& position = VX5Vector(), uint32_t units = 10,
                         bool fights = true)
    {
        RMBrigade& brigade = fights ? Melee(id, position) : Plain(id, position);
        RMBrigadeType& type = TypeOf(brigade);
        type.threatclass = RMBrigadeType::ThreatLightMelee;
        type.basenumunits = static_cast<int32_t>(units);
        brigade.SetUnitCount(units);
        brigade.faction = side;
        if (side != Nobody)
            Faction(side).AddBrigade(BrigadeLink(brigade));
        return brigade;
    }
    // A garrison brigade of the holding's controller, costing that much gold and those recruits.
    RMBrigade& Garrison(RMCmdObject& holding, uint32_t id, uint32_t units = 10, float cost = 0.0f, int32_t points = 0)
    {
        RMBrigade& brigade = BrigadeOf(holding.GetControllingFaction(), id, holding.GetWorldPosition(), units);
        TypeOf(brigade).consts[RMBrigadeType::ConstCostPerDay] = cost;
        TypeOf(brigade).unitpointcost = points;
        Hold(holding, brigade);
        return brigade;
    }
    // The object's target record with the manager (made with its point).
    Target& TargetOf(Manager& manager, const RMCmdObject& object)
    {
        manager.AddFactionTarget(Link(object));
        return *manager.FindObjectPOI(static_cast<int32_t>(object.GetID()))->GetTargetData(true);
    }
    RMAIGoal::POILink POIOf(const Manager& manager, const RMCmdObject& object) const
    {
        return manager.FindObjectPOI(static_cast<int32_t>(object.GetID()));
    }
    // The Wardens' books worked out again from their holdings and brigades.
    void Recount()
    {
        Computer().UpdateIncome();
        Computer().RecountRecruits();
    }

private:
    std::vector<std::unique_ptr<RMEntityBuilding>> m_holdings;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_holdingEntries;
    std::vector<std::unique_ptr<RMEntityCommand>> m_commands;
    std::vector<RMCmdObject*> m_busy;
    std::vector<std::unique_ptr<RMRaidNode>> m_raidNodes;
};
