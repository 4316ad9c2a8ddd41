// RMAIGoalHoldGround: the goal of every otherwise idle task force of a computer faction: it watches the brigades around the force and hands it to a combat goal when enemies close in.
#pragma once

#include "game/factions/ai/RMAIGoal.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <string>

/*
 The faction gives each goal-less task force one. The goal searches the regions around the
 force for brigades and holdings, decides its stance from the enemies within reach and hands the
 force to a child combat goal while it fights, taking it back once the enemies are gone. It ends
 when its task force is gone, empty or commanded by a goal outside its family.

 This form holds its ground and fights. Leading the force as one group under a dummy leader, and
 the camp, join, retreat, exit and safe-house plans, come with the group placement and the plan
 builders: until then the first land brigade's point leads, and a stance other than combat only
 watches. Main thread only.
*/
class RMAIGoalHoldGround : public RMAIGoal
{
public:
    enum Stance : int32_t
    {
        StanceHold = 0,
        StanceJoin = 1,
        StanceRetreat = 2,
        StanceCombat = 3
    };
    static constexpr int32_t StageRestart = 0;
    static constexpr int32_t StageDecide = 1;
    static constexpr int32_t StageWatch = 4;
    static constexpr int32_t StageFinished = 5;
    static constexpr int32_t StageSearch = 7;
    // Enemies this close (edge distance) count; the region search reaches this far.
    static constexpr float EnemyReach = 20.0f;
    static constexpr float SearchRange = 25.0f;
    // The search starts again once the leader is this far (squared) from where it started.
    static constexpr float SearchMoveSquared = 10.0f;
    // Days between decisions while no plan runs.
    static constexpr float ReplanDays = 0.3f;

    // Raises "Error creating offense goal. Taskforce is not valid." for a task force that is not
    // live, before any goal is made; the task force is commanded by the new goal.
    static RMAIGoalHoldGround* Create(RMEntityFaction* faction, const TaskForceLink& taskForce);

    void Think(float seconds) override;
    TaskForceLink GetTaskForce(int32_t force) const override;
    int32_t GetGoalType() const override { return GoalHoldGround; }
    bool AcceptsJoin(RMAIGoal* joining) const override;
    void AddBrigade(RMBrigade* brigade) override;
    bool WantsObjectPOI(const ObjectLink& object) override;
    bool KeepPOI(const POILink& poi) override;
    void ResetPlanStage() override
    {
        if (stage != StageFinished)
            stage = StageRestart;
    }
    bool IsPlanComplete() const override { return stage == StageFinished; }
    bool IsPlanning() const override { return stage >= 1 && stage <= 3; }
    // "Goal: %d - Holdground\n" and "Threat: %.2f, %.2f\n" (near threat, own threat).
    std::string& GetDebugText(std::string& text) override;

    // Recomputes the force's figures and the enemies within reach, and the stance from them.
    void UpdateStance();

    int32_t GetStance() const { return stance; }
    int32_t GetStage() const { return stage; }
    void SetStage(int32_t value) { stage = value; }
    const std::list<POILink>& GetEnemies() const { return enemies; }
    const GoalLink& GetCombatGoal() const { return combatGoal; }
    float GetNearThreat() const { return nearThreat; }
    float GetOwnThreat() const { return ownThreat; }

private:
    RMAIGoalHoldGround(RMEntityFaction* faction, const TaskForceLink& taskForce);
    // The task force is gone, empty or no longer of this goal's family.
    bool HasLostTaskForce() const;
    // The point that leads the force: the first live land point.
    POILink Leader() const;
    void Watch();

    int32_t stance = StanceHold;
    int32_t stage = StageWatch;
    TaskForceLink taskForce;
    std::list<POILink> enemies;
    GoalLink combatGoal;
    int32_t force = 0;
    bool rebel = false;
    bool canMelee = false;
    bool canFire = false;
    bool canAttack = false;
    float lastThreatDay = 0.0f;
    float nearThreat = 0.0f;
    float ownThreat = 0.0f;
    float foodDays = 0.0f;
    float lastReplanDay = 0.0f;
    VX5Vector searchOrigin;
};
