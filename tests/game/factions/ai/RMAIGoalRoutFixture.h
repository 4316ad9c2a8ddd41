// RMAIGoalRoutFixture: the AI combat world with the orders a fleeing brigade is given, the rout goal's constants, and helpers that make a routing brigade, its enemies and refuges and run its goal.
#pragma once

#include "game/factions/ai/RMAICombatFixture.h"
#include "game/factions/ai/RMAIGoalCombatRules.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIGoalRout.h"
#include "game/objects/RMCommandTypeSetup.h"

#include <string>

/*
 The Wardens' brigades rout in the home region; the Raiders are the enemy. A fleeing brigade
 routs with one unit at its point; a refuge is a walled Warden city with its gate at its point. Plans are scored by the target
 manager, which the helpers run every frame with the path finder's requests answered by straight
 lines. The rout constants are those of RoutConstants unless a test sets others.
*/
class RMAIGoalRoutWorld : public RMAICombatWorld
{
protected:
    using Rout = RMAIGoalRout;

    struct RoutConstants
    {
        float searchRange = 50.0f;
        float moveRank = 1.0f;
        float cityRank = 10.0f;
        float fortRank = 8.0f;
        float homeRank = 12.0f;
        float baseRank = 6.0f;
        float minBlockDist = 10.0f;
        float maxBlockDist = 60.0f;
        float blockPenalty = 4.0f;
        float initialDirDot = 0.3f;
    };

    RMAIGoalRoutWorld()
    {
        for (const char* type : {"surrender", "enter", "returnhome"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_AI"));
        RMDefineCommandType(*App(), RMCommandDefinition("return", "returnhome", "Command_AI"));
        SetConstants(RoutConstants{});
    }
    ~RMAIGoalRoutWorld() override { RMDebuggedGoal.Reset(); }

    static void SetConstants(const RoutConstants& values)
    {
        float* record = RMAIGoal::GetKindConstants(RMAIGoal::GoalRout);
        const float own[] = {values.searchRange,  values.moveRank,     values.cityRank,     values.fortRank,
                             values.homeRank,     values.baseRank,     values.minBlockDist, values.maxBlockDist,
                             values.blockPenalty, values.initialDirDot};
        for (size_t i = 0; i < std::size(own); ++i)
            record[Rout::ConstSearchRange + static_cast<int32_t>(i)] = own[i];
    }

    int32_t Own() { return static_cast<int32_t>(Wardens().GetIndex()); }
    int32_t Enemy() { return static_cast<int32_t>(Raiders().GetIndex()); }

    // A routing brigade of the Wardens, not fighting.
    RMBrigade& Fleeing(uint32_t id, const VX5Vector& position)
    {
        RMBrigade& brigade = Fighter(id, position);
        brigade.faction = Own();
        brigade.SetCaptiveState(RMBrigade::CaptiveRouting);
        ListInHome(brigade);
        return brigade;
    }
    // A Raider brigade that can fight, fighting now when told.
    RMBrigade& Raider(uint32_t id, const VX5Vector& position, bool fighting = false)
    {
        RMBrigade& brigade = Fighter(id, position);
        brigade.faction = Enemy();
        if (fighting)
            brigade.meleeTimer = 0.0f;
        ListInHome(brigade);
        return brigade;
    }
    // The region search meets the brigades its regions list.
    void ListInHome(RMBrigade& brigade) { Home().GetBrigades().push_back(RMPathRegion::WorldObjectLink(BrigadeLink(brigade))); }
    // A city the goal knows of, as its search would tell it of a city region's city.
    void Know(Rout& goal, const RMCmdObject& object) { goal.AddObjectPOI(Link(object), false, nullptr, nullptr); }
    RMCity& OwnCity(uint32_t id, const VX5Vector& position)
    {
        RMCity& city = AddCity(id);
        city.faction = Own();
        city.SetPosition(position);
        // Walled, with its one gate where it stands, so that a brigade has a way in.
        city.walls = 1.0f;
        city.entrances.push_back({position, VX5Vector(1.0f, 0.0f), {}});
        return city;
    }
    RMAIGoal::ObjectLink LinkOf(const RMCmdObject* object) const
    {
        return object != nullptr ? Link(*object) : RMAIGoal::ObjectLink();
    }
    Rout& MakeRout(RMBrigade& brigade, const RMCmdObject* home = nullptr, const RMCmdObject* forceBase = nullptr)
    {
        return *Rout::Create(&Wardens(), {}, BrigadeLink(brigade), brigade.GetID(), LinkOf(home), LinkOf(forceBase));
    }

    // One frame: the goal thinks, the manager scores, the requests are answered.
    void Frame(Rout& goal)
    {
        goal.Think(0.0f);
        Manager().Update(0.0f);
        FinishRequests();
    }
    // Frames until the goal reaches the stage; the frames taken, or limit + 1 when it never does.
    uint32_t RunUntil(Rout& goal, int32_t stage, uint32_t limit = 60)
    {
        for (uint32_t frame = 1; frame <= limit; ++frame)
        {
            Frame(goal);
            if (goal.GetStage() == stage)
                return frame;
        }
        return limit + 1;
    }
    // A whole planning pass, from the restart to the watch.
    void Plan(Rout& goal)
    {
        goal.SetStage(Rout::StageRestart);
        ASSERT_LE(RunUntil(goal, Rout::StageWatch), 60u);
    }
    // The name of the plan the goal carries out, "" without one.
    static std::string ActivePlan(Rout& goal)
    {
        const RMAIPlan* plan = goal.GetActivePlans().empty() ? nullptr : goal.GetActivePlans().front().Get();
        return plan != nullptr ? plan->GetName() : "";
    }
    // The object id of the active plan's target, 0 for a place or without a plan.
    static uint32_t ActiveTarget(Rout& goal)
    {
        const RMAIPlan* plan = goal.GetActivePlans().empty() ? nullptr : goal.GetActivePlans().front().Get();
        const RMAIPointOfInterest* target = plan != nullptr ? plan->GetSteps().front()->GetTarget().Get() : nullptr;
        const RMCmdObject* object = target != nullptr ? target->GetObject().Get() : nullptr;
        return object != nullptr ? object->GetID() : 0;
    }
};
