// RMAIGoalRaidFixture: the defense world with a raid node in the home region, a path finder whose requests the test finishes, the command types a raid gives and brigades that eat one food a unit a day.
#pragma once

#include "game/factions/RMAITargetManager.h"
#include "game/factions/ai/RMAIDefenseFixture.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIGoalRaid.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/ai/RMAISubPlan.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "vx5/2d/VX5LineSegment.h"
#include "support/AIGroupSupport.h"
#include "support/AIPlanSteps.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

/*
 The Wardens (faction 2) raid the player's Raiders (1). The raid node 700 stands in the middle of
 the home region (-1000 to -900 both ways); the Wardens' city 500 is the home, 30 to the west.
 Each unit of a brigade eats one food a day, so a brigade's days of food are its food over its
 units. The raid's constants have a time step, so that the route threat is measured.
*/
class RMAIRaidWorld : public RMAIDefenseWorld
{
protected:
    using Raid = RMAIGoalRaid;
    static constexpr float NodeX = -950.0f;
    static constexpr float NodeZ = -950.0f;
    static constexpr uint32_t NodeId = 700;
    static constexpr uint32_t HomeId = 500;

    RMAIRaidWorld()
    {
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
        for (const char* type : {"capture", "execute", "burncrops", "pickupcargo", "destruct", "siege", "enter"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_AI"));
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constunitsupplyconsumption"))] = 1.0f;
        float* constants = RMAIGoal::GetKindConstants(RMAIGoal::GoalRaid);
        constants[Raid::ConstSearchRange] = 30.0f;
        constants[Raid::ConstEvalPlanDays] = 1.0f;
        constants[Raid::ConstEvalPlanDaysDelta] = 0.5f;
        constants[Raid::ConstMaxBrigades] = 4.0f;
        m_regions.Add(Game(), {&Home()});
        node.position = At(0.0f, 0.0f);
        home.SetPosition(At(-30.0f, 0.0f));
    }

    // A point of the home region, offset from the node.
    static VX5Vector At(float dx, float dz) { return VX5Vector(NodeX + dx, NodeZ + dz); }

    // A raid of the Wardens on the node from the home, as the defense manager makes it; its new
    // groups are led by the world's dummies.
    Raid& MakeRaid(bool amphibious = false)
    {
        return *new AITestLeaders<Raid>(DummyMaker(), &Computer(), RMAIGoal::GoalLink(), &node, Link(home), amphibious);
    }
    // A land fighter of the Wardens of that many units with food for that many days.
    RMBrigade& Raider(uint32_t id, const VX5Vector& position, uint32_t units = 10, float foodDays = 10.0f)
    {
        RMBrigade& brigade = BrigadeOf(Own, id, position, units);
        brigade.cargo[RMCmdObject::CargoSupplies].amount = foodDays * static_cast<float>(units);
        return brigade;
    }
    // The raid's task force of those brigades, commanded by the raid.
    RMFactionTaskForce& Force(Raid& raid, const std::list<RMBrigade*>& brigades)
    {
        for (RMBrigade* brigade : brigades)
            raid.AddBrigade(brigade);
        RMFactionTaskForce& force = *raid.GetTaskForceLink().Get();
        force.SetPosition(RMFactionTaskForce::SideLand, brigades.front()->GetWorldPosition());
        return force;
    }
    // A building of the kind, of the owner, at the position, built to the stage.
    template <class T> T& Building(uint32_t id, int32_t owner, const VX5Vector& at, float stage = 1.0f)
    {
        auto made = std::make_unique<RMBooksBuilding<T>>(App());
        T& building = *made;
        building.CheckIDConflict(id);
        building.faction = owner;
        building.SetStage(stage);
        building.position = at;
        building.entrance = at;
        building.region = &Home();
        m_buildingEntries.push_back(Game().GetBuildings().Add(&building, false));
        m_ownBuildings.push_back(std::move(made));
        return building;
    }
    // The object is one of the node's targets.
    void AddTarget(const RMCmdObject& object) { node.nearbyObjects.push_back(Link(object)); }
    RMAITargetManager& TargetManager() const { return *App()->GetAITargetManager(); }

    // The names of the goal's plans waiting for their scores, in the order they were made.
    static std::vector<std::string> PlanNames(RMAIGoal& goal)
    {
        std::vector<std::string> names;
        for (const auto& plan : goal.GetPendingPlans())
            if (plan.Get() != nullptr)
                names.push_back(plan->GetName());
        return names;
    }
    static RMAIPlan* LastPlan(RMAIGoal& goal)
    {
        return goal.GetPendingPlans().empty() ? nullptr : goal.GetPendingPlans().back().Get();
    }
    static std::string CommandOf(const RMAISubPlan& step) { return AIStepCommandName(step); }
    // The ids of the brigades of the step's agent members, in order.
    static std::vector<uint32_t> MemberIds(const RMAISubPlan& step) { return AIStepMemberIds(step); }
    // Every waiting request answered with the straight line from its start to its end.
    void FinishRequests() const
    {
        for (const auto& request : Game().GetPathFinder()->GetRequests())
            if (request->GetState() != RMPathRequest::StateDone)
            {
                auto line = std::make_unique<VX5LineSegment>();
                line->SetPoints(request->GetStartPoint().x, request->GetStartPoint().y, request->GetEndPoint().x,
                                request->GetEndPoint().y);
                request->Finish(false, std::move(line));
            }
    }
    // The plan's evaluation, the path requests answered, until it gives an answer.
    int32_t Evaluate(RMAIPlan& plan)
    {
        for (int frame = 0; frame < 20; ++frame)
        {
            const int32_t answer = plan.Evaluate();
            if (answer != RMAIPlan::EvaluationPending)
                return answer;
            FinishRequests();
        }
        return RMAIPlan::EvaluationPending;
    }

    RMRaidNode& node = RaidNode(NodeId);
    RMCity& home = CityOf(Own, HomeId);

private:
    AIRegionIndex m_regions;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_ownBuildings;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_buildingEntries;

protected:
    ~RMAIRaidWorld() override
    {
        Game().GetFactions().clear();
        for (const auto& entry : m_buildingEntries)
            if (entry.IsValid())
                Game().GetBuildings().Remove(entry);
    }
};
