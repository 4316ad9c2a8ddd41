// RMAICombatFixture: the AI forces world with a path finder whose requests the test finishes, the command types a fight gives, and a game-wide threat table.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/factions/RMFactionTaskForce.h"
#include "game/factions/ai/RMAIGoalCombat.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRequest.h"
#include "support/AIForcesSupport.h"
#include "vx5/2d/VX5LineSegment.h"

#include <list>
#include <memory>
#include <string>

/*
 The Wardens fight the Raiders in the home region (-1000 to -900 both ways). Every brigade's type
 has the light-melee threat class, one unit a threat of 1.0 by the game-wide table. The path
 finder answers every request with the straight line when the test finishes them.
*/
class RMAICombatWorld : public AIForcesWorld
{
protected:
    static constexpr float HomeX = -950.0f;
    static constexpr float HomeZ = -950.0f;

    RMAICombatWorld()
    {
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
        for (const char* type : {"attackrange", "merge", "capture", "execute"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_AI"));
        RMAIGoal::GetGameThreatTable()[RMBrigadeType::ThreatLightMelee] = 1.0f;
        Raiders();
    }

    // A point of the home region, offset from its middle.
    static VX5Vector At(float dx, float dz) { return VX5Vector(HomeX + dx, HomeZ + dz); }

    RMBrigade& Threatening(RMBrigade& brigade, uint32_t units = 1)
    {
        TypeOf(brigade).threatclass = RMBrigadeType::ThreatLightMelee;
        brigade.SetUnitCount(units);
        return brigade;
    }
    RMBrigade& Fighter(uint32_t id, const VX5Vector& position, uint32_t units = 1)
    {
        return Threatening(Melee(id, position), units);
    }
    RMBrigade& Archer(uint32_t id, const VX5Vector& position, float range = 30.0f)
    {
        RMBrigade& brigade = Threatening(Missile(id, position));
        TypeOf(brigade).consts[RMBrigadeType::ConstMissileRange] = range;
        return brigade;
    }

    RMFactionTaskForce::Link Force(const std::list<RMBrigade*>& brigades)
    {
        return Wardens().MakeTaskForce(L"", brigades, brigades.front()->GetWorldPosition());
    }
    std::list<RMAIGoal::BrigadeLink> Links(const std::list<RMBrigade*>& brigades) const
    {
        std::list<RMAIGoal::BrigadeLink> links;
        for (RMBrigade* brigade : brigades)
            links.push_back(BrigadeLink(*brigade));
        return links;
    }
    // A combat goal under a test parent of the Wardens, for the task force against the enemies.
    RMAIGoalCombat& Combat(const RMFactionTaskForce::Link& force, const std::list<RMBrigade*>& enemies)
    {
        RMTestGoal& parent = MakeGoal(RMAIGoal::GoalHoldGround);
        return *RMAIGoalCombat::Create(&Wardens(), parent.GetSelf(), force, Links(enemies));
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
    // Thinks, the requests answered each frame, until the goal reaches the stage; the frames
    // taken, or limit + 1 when it never does.
    uint32_t ThinkUntil(RMAIGoalCombat& goal, int32_t stage, uint32_t limit = 200)
    {
        for (uint32_t frame = 1; frame <= limit; ++frame)
        {
            goal.Think(0.0f);
            FinishRequests();
            if (goal.GetStage() == stage)
                return frame;
        }
        return limit + 1;
    }
    // A whole evaluation and planning pass.
    void Fight(RMAIGoalCombat& goal)
    {
        goal.ResetPlanStage();
        ThinkUntil(goal, RMAIGoalCombat::StagePlanning);
        ThinkUntil(goal, RMAIGoalCombat::StageWaiting);
    }

    RMAIGoalCombat::POIAgentCombatData* Record(RMAIGoalCombat& goal, const RMBrigade& brigade) const
    {
        return RMAIGoalCombat::AgentData(goal.FindObjectPOI(static_cast<int32_t>(brigade.GetID())), false);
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
    static bool Sprints(const RMBrigade& brigade)
    {
        RMEntityCommand::VariableData value;
        return brigade.currentCommand != nullptr &&
               brigade.currentCommand->FindVariable(RMEntityCommand::Variable::VariableSprint, value);
    }
};
