// BenchAIWorld: a running game with two factions (or as many as asked), one land region and the AI's command types, for
// the benchmarks of the AI's goals. Brigades fight hand to hand with one unit each; path requests
// are finished at once along a straight line.
#pragma once

#include "BenchDefinitionFolder.h"
#include "game/RMLoadedGameBins.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/factions/RMEntityFactionType.h"
#include "game/factions/ai/RMAIDummyGroups.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/objects/RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormation.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "support/AIGroupSupport.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Language.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <list>
#include <memory>
#include <string_view>
#include <vector>

// The CPU time this thread has used, in microseconds: a frame's figure without the time the loaded
// machine gave to other work while the frame ran.
inline double ThreadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// A goal of the benchmarks that does nothing by itself, with shared constants of 1.0 that give
// every brigade some weight.
class BenchAIGoal : public RMAIGoal
{
public:
    explicit BenchAIGoal(RMEntityFaction* faction) : RMAIGoal(faction, {}) {}
    void Think(float) override {}
    int32_t GetGoalType() const override { return GoalHoldGround; }
    void ResetPlanStage() override {}
    bool IsPlanComplete() const override { return false; }
    bool IsPlanning() const override { return false; }
    const float* GetConstants() const override { return constants.data(); }

    std::array<float, SharedConstantCount> constants = []
    {
        std::array<float, SharedConstantCount> values{};
        values.fill(1.0f);
        return values;
    }();
};

// withTargetManager gives the application the AI target manager, which scores the goals' plans;
// withDummyLeaders the dummy types of GiveDummyLeaderTypes.
class BenchAIWorld
{
public:
    explicit BenchAIWorld(bool withTargetManager, uint32_t factions = 2, bool withDummyLeaders = false)
        : m_application(std::make_unique<RMApp>(nullptr)), m_game(new RMGame(m_application.get()))
    {
        m_application->SetGame(m_game);
        static const char* const names[] = {"Command_AI"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        RMSetUpCommandEntities(*m_application, m_commands);
        m_application->GetEntityManager()->RegisterPrototype(&m_factions, RMEntityFactionPrototype::ClassKeyword);
        for (const char* type : {"move", "attack", "attackrange", "merge", "capture", "execute", "enter", "camp",
                                 "movenear", "joingoal", "destruct"})
            RMDefineCommandType(*m_application, RMCommandDefinition(type, type, "Command_AI"));
        RMDefineCommandType(*m_application, RMCommandDefinition("movesupplyrange", "pickupcargo", "Command_AI"));
        if (withTargetManager)
            m_application->SetAITargetManager(new RMAITargetManager(m_application.get()));
        m_game->SetPathFinder(std::make_unique<RMPathFinder>(m_application.get()));
        const VX5EntitySpec spec{.className = RMEntityFactionPrototype::ClassKeyword, .typeName = "bench"};
        m_application->GetEntityManager()->DefineType(spec);
        for (uint32_t side = 0; side < factions; ++side)
        {
            m_game->GetFactions().emplace_back(static_cast<RMEntityFaction*>(
                m_application->GetEntityManager()->AddEntity(spec, RMEntityFactionType::ClassId)));
            m_game->GetFactions().back()->SetIndex(static_cast<uint32_t>(side));
        }
        auto region = std::make_unique<RMPathRegion>(nullptr, 1);
        region->SetFlags(RMPathRegion::FlagLand);
        region->SetOutline({VX5Vector(-500, -500), VX5Vector(500, -500), VX5Vector(500, 500), VX5Vector(-500, 500)});
        m_region = m_game->AddPathRegion(std::move(region));
        // Found by position too, as goals placing their groups look regions up.
        m_regionIndex.Add(*m_game, {m_region});
        RMAIGoal::GetGameThreatTable()[RMBrigadeType::ThreatLightMelee] = 1.0f;
        m_lineNode = VX5ConfigNode::FromXMLText(m_application.get(), "<class>formationbox</class><type>line</type>");
        m_line = std::make_unique<RMEntityFormationBoxType>(m_application.get(), m_lineNode.get());
        if (withDummyLeaders)
            GiveDummyLeaderTypes();
        m_withDummyLeaders = withDummyLeaders;
    }
    ~BenchAIWorld()
    {
        m_game->GetFactions().clear();
        m_application->SetAITargetManager(nullptr);
        m_brigades.clear();
    }

    RMEntityFaction& Faction(uint32_t side) { return *m_game->GetFactions()[side]; }
    RMGame& Game() { return *m_game; }
    RMBrigade& Brigade(const VX5Vector& position, uint32_t side)
    {
        auto& brigade = *m_brigades.emplace_back(std::make_unique<RMSelfTypedBrigade>(m_application.get()));
        // Each its own id, as in a game: the goals know their points by their objects' ids.
        brigade.AssignID(0xFFFF, 0x10000);
        brigade.OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        brigade.OwnType().threatclass = RMBrigadeType::ThreatLightMelee;
        if (m_withDummyLeaders)
        {
            // In a game's rules the brigades that dummies lead know their formations and speeds.
            brigade.OwnType().formation[1] = m_line.get();
            brigade.OwnType().defaultformation = 1;
            brigade.OwnType().consts[RMBrigadeType::ConstWalkSpeed] = 6.0f;
            brigade.OwnType().consts[RMBrigadeType::ConstRunSpeed] = 12.0f;
        }
        brigade.SetUnitCount(1);
        // Its formation, which a brigade in the field always has and the group plans narrow.
        brigade.SetFormation(std::unique_ptr<RMEntityFormation>(m_line->CreateFormation(1)),
                             RMFormationManager::LocalTarget);
        brigade.SetPosition(position);
        brigade.region = m_region;
        brigade.faction = static_cast<int32_t>(side);
        return brigade;
    }
    void DropBrigades() { m_brigades.clear(); }
    // The dummy brigade types that lead the groups a goal forms, which a game's rules define: the
    // game looks them up when it reads its rules file, here one of its own without further rules.
    // A dummy enters the brigade scheduler, with the bins of a loaded game.
    void GiveDummyLeaderTypes()
    {
        RMSetLoadedGameBins(*m_game);
        VX5EntityManager& entities = *m_application->GetEntityManager();
        entities.RegisterPrototype(&m_brigadePrototype, RMBrigadePrototype::ClassKeyword);
        for (const char* name : {"dummy", "waterdummy"})
        {
            const VX5EntitySpec spec{.className = RMBrigadePrototype::ClassKeyword, .typeName = name};
            entities.DefineType(spec);
            static_cast<RMBrigadeType*>(entities.FindType(spec, RMBrigadeType::ClassId))->waterunit =
                std::string_view(name) == "waterdummy";
        }
        m_rules = std::make_unique<BenchDefinitionFolder>("bench-ai-rules-");
        m_rules->Write("resources/data/globals.xnt", "<?xml version=\"1.0\"?>\n<globals>\n</globals>\n");
        auto* files = new VX5FileManager(&m_application->GetIdentity());
        m_application->SetFileManager(files);
        files->Mount(new VX5Win32FileSystem(m_rules->WideText()), VX5FourCC("DFLT"));
        if (m_game->LoadGlobals() != 1 || m_game->GetDummyBrigadeType() == nullptr)
            VX5_THROW(VX5Exception, L"The benchmark's game found no dummy brigade type.");
    }
    // Deletes the dummies that lead the goals' groups, their groups dissolved and their factions
    // and the brigade scheduler (where only they entered) rid of them first, so that the next run
    // starts without them.
    void DropDummyLeaders()
    {
        m_game->GetBrigadeScheduler().Clear();
        std::vector<RMBrigade*> dummies;
        for (RMBrigade* brigade : m_game->GetBrigades())
            if (brigade->IsDummy())
                dummies.push_back(brigade);
        for (RMBrigade* dummy : dummies)
        {
            const auto side = static_cast<size_t>(dummy->faction);
            RMAIDisbandDummyGroup(
                *dummy, side < m_game->GetFactions().size() ? m_game->GetFactions()[side].get() : nullptr);
            delete dummy;
        }
    }
    void FinishRequests()
    {
        for (const auto& request : m_game->GetPathFinder()->GetRequests())
            if (request->GetState() != RMPathRequest::StateDone)
            {
                auto line = std::make_unique<VX5LineSegment>();
                line->SetPoints(request->GetStartPoint().x, request->GetStartPoint().y, request->GetEndPoint().x,
                                request->GetEndPoint().y);
                request->Finish(false, std::move(line));
            }
    }
    // Thinks the goal a frame at a time, with a pass of the application's target manager and the path requests
    // finished after each, until the frame that began in the choosing stage (at most 5,000 frames). Answers the
    // frames it took; slowestUs keeps the slowest frame's think and target pass.
    template <class Goal> uint32_t ThinkUntilChosen(Goal& goal, int32_t choosingStage, double& slowestUs)
    {
        RMAITargetManager& manager = *m_application->GetAITargetManager();
        uint32_t frame = 0;
        bool chosen = false;
        while (!chosen && frame < 5000)
        {
            const bool choosing = goal.GetStage() == choosingStage;
            const auto start = std::chrono::steady_clock::now();
            goal.Think(0.0f);
            manager.Update(0.0f);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            slowestUs = std::max(slowestUs, us);
            FinishRequests();
            chosen = choosing;
            ++frame;
        }
        return frame;
    }

private:
    RMEntityCommandPrototype m_commands;
    RMBrigadePrototype m_brigadePrototype;
    std::unique_ptr<BenchDefinitionFolder> m_rules;
    bool m_withDummyLeaders = false;
    RMEntityFactionPrototype m_factions;
    // Before the application, so that it outlives the game's patch made of its type.
    AIRegionIndex m_regionIndex;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game;
    RMPathRegion* m_region = nullptr;
    std::unique_ptr<VX5ConfigNode> m_lineNode;
    std::unique_ptr<RMEntityFormationBoxType> m_line;
    std::vector<std::unique_ptr<RMSelfTypedBrigade>> m_brigades;
};

