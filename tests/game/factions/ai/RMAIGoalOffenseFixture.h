// RMAIGoalOffenseFixture: the defense world with a path finder whose requests the test finishes, the commands an offense gives, mines, the offense constants and offense goals of the Wardens.
#pragma once

#include "game/factions/ai/RMAIDefenseFixture.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/ai/RMAIGoalOffense.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMEntityMine.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "support/AIGroupSupport.h"
#include "vx5/2d/VX5LineSegment.h"

#include <list>
#include <memory>
#include <vector>

/*
 The Wardens (index 2, the computer) go against the Raiders (index 1, the player) in the home
 region (-1000 to -900 both ways). The path finder answers every request with the straight line
 when the test finishes them. The offense constants: at most four brigades, a route threat over
 one day in half-day steps.
*/
class RMAIOffenseWorld : public RMAIDefenseWorld
{
protected:
    using Offense = RMAIGoalOffense;
    static constexpr float HomeX = -950.0f;
    static constexpr float HomeZ = -950.0f;

    RMAIOffenseWorld()
    {
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
        for (const char* type : {"capture", "siege", "enter", "construct", "destruct"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_AI"));
        float* constants = RMAIGoal::GetKindConstants(RMAIGoal::GoalOffense);
        constants[Offense::ConstMaxBrigades] = 4.0f;
        constants[Offense::ConstEvalPlanDays] = 1.0f;
        constants[Offense::ConstEvalPlanDaysDelta] = 0.5f;
        m_regions.Add(Game(), {&Home()});
    }
    ~RMAIOffenseWorld() override
    {
        Game().GetFactions().clear();
        for (const auto& entry : m_mineEntries)
            if (entry.IsValid())
                Game().GetBuildings().Remove(entry);
        m_mines.clear();
    }

    // A point of the home region, offset from its middle.
    static VX5Vector At(float dx, float dz) { return VX5Vector(HomeX + dx, HomeZ + dz); }

    // A mine of the faction at the position, built to the stage.
    RMEntityMine& MineOf(int32_t owner, uint32_t id, const VX5Vector& position, float stage = 2.0f)
    {
        auto mine = std::make_unique<RMBooksBuilding<RMEntityMine>>(App());
        RMEntityMine& made = *mine;
        made.CheckIDConflict(id);
        made.faction = owner;
        made.SetStage(stage);
        made.position = position;
        made.region = &Home();
        m_mineEntries.push_back(Game().GetBuildings().Add(&made, false));
        if (owner != Nobody)
            Faction(owner).AddObject(Link(made));
        m_mines.push_back(std::move(mine));
        return made;
    }
    // A task force of the Wardens' brigades, at the first one.
    RMFactionTaskForce::Link ForceOf(const std::list<RMBrigade*>& brigades)
    {
        return Computer().MakeTaskForce(L"", brigades, brigades.front()->GetWorldPosition());
    }
    // An offense of the Wardens for the task force against the object; its new groups are led by
    // the world's dummies.
    Offense& OffenseOn(const RMFactionTaskForce::Link& force, RMEntityCommandType::RMCommand command,
                       const RMCmdObject& target)
    {
        return *new AITestLeaders<Offense>(DummyMaker(), &Computer(), RMAIGoal::GoalLink(), force, command, Link(target));
    }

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
    // Thinks, the requests and the target manager answered each frame, until the goal reaches the
    // stage; false when it never does.
    bool ThinkUntil(Offense& goal, int32_t stage, uint32_t limit = 100)
    {
        for (uint32_t frame = 0; frame < limit; ++frame)
        {
            goal.Think(0.0f);
            FinishRequests();
            App()->GetAITargetManager()->Update(0.0f);
            if (goal.GetStage() == stage)
                return true;
        }
        return false;
    }
    // The brigade's current command type name and target id ("" without a command).
    static std::string Order(const RMBrigade& brigade)
    {
        const RMEntityCommand* command = brigade.currentCommand;
        if (command == nullptr)
            return "";
        const RMCmdObject* target = command->GetTarget().Get();
        return command->GetType()->GetSpec().typeName + (target != nullptr ? " " + std::to_string(target->GetID()) : "");
    }

private:
    AIRegionIndex m_regions;
    std::vector<std::unique_ptr<RMBooksBuilding<RMEntityMine>>> m_mines;
    std::vector<RMSpatialObjectList<RMEntityBuilding>::Handle> m_mineEntries;
};
