// RMAIGoalHoldGround: the goal of every otherwise idle task force of a computer faction: it watches the brigades around the force and hands it to a combat goal when enemies close in.
#pragma once

#include "game/factions/ai/RMAIGoal.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>

class RMAISubPlan;
class RMPOIRoute;
#include <list>
#include <string>

/*
 The faction gives each goal-less task force one. The goal searches the regions around the
 force for brigades and holdings, decides its stance from the enemies within reach and builds
 plans by stance: holding (camp, face the enemy, forage or take weak targets near by), joining a
 friendly force, retreating (away from the enemy, to an exit region or into a safe holding). The
 target manager scores them with EvaluatePlan and the goal carries out the best. While it fights
 it hands the force to a child combat goal and takes it back once the enemies are gone. It ends
 when its task force is gone, empty or commanded by a goal outside its family, when the force
 has gone into a holding, or once an "enter" plan was carried out.

 The plan builders live in RMAIGoalHoldGroundPlans.cpp, the scoring in
 RMAIGoalHoldGroundScoring.cpp. Hold-ground goals are never saved: after a load the faction gives
 each goal-less task force a new one. Main thread only.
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
    static constexpr int32_t StageWaitScores = 2;
    static constexpr int32_t StageChoose = 3;
    static constexpr int32_t StageWatch = 4;
    static constexpr int32_t StageFinished = 5;
    static constexpr int32_t StageReevaluate = 6;
    static constexpr int32_t StageSearch = 7;
    // The own constants of the kind, after the shared ones.
    enum OwnConstant : int32_t
    {
        ConstSearchRange = SharedConstantCount,
        ConstEvalPlanDays,
        ConstEvalPlanDaysDelta,
        ConstRetreatBonus,
        ConstHavenBonus
    };
    // Plan steps are carried out from this close.
    static constexpr float StepRange = 12.0f;
    // A friendly force nearer than this (squared) is joined, a farther one approached.
    static constexpr float JoinDistanceSquared = 25.0f;
    // The retreat leads this far from the leader.
    static constexpr float RetreatDistance = 10.0f;
    // Enemies this close (edge distance) count; the region search reaches this far.
    static constexpr float EnemyReach = 20.0f;
    static constexpr float SearchRange = 25.0f;
    // The search starts again once the leader is this far (squared) from where it started.
    static constexpr float SearchMoveSquared = 10.0f;
    // Days between decisions while no plan runs; between looks at the plan that runs; between
    // new plans while one runs, when the points changed and when they did not.
    static constexpr float ReplanDays = 0.3f;
    static constexpr float ReevaluateDays = 0.25f;
    static constexpr float ChangedReplanDays = 1.5f;
    static constexpr float SteadyReplanDays = 3.0f;
    // The part of the first decision interval that a new goal of the task force of that id has
    // already waited, in [0, 1): the goals made on the campaign's first day come due spread over
    // that interval instead of in one frame. Steps of the golden ratio spread any run of ids evenly.
    static float FirstDecisionShare(uint32_t taskForceId);
    // A running plan gives way to one that scores this many times as much.
    static constexpr float ReplaceRatio = 1.2f;

    // Raises "Error creating offense goal. Taskforce is not valid." for a task force that is not
    // live, before any goal is made; the task force is commanded by the new goal.
    static RMAIGoalHoldGround* Create(RMEntityFaction* faction, const TaskForceLink& taskForce);
    // A combat goal fighting for this one ends with it: it has no other goal to answer to.
    ~RMAIGoalHoldGround() override;

    void Think(float seconds) override;
    TaskForceLink GetTaskForce(int32_t force) const override;
    const float* GetConstants() const override;
    const float* GetThreatTable(int32_t argument) const override;
    int32_t GetGoalType() const override { return GoalHoldGround; }
    bool AcceptsJoin(RMAIGoal* joining) const override;
    void AddBrigade(RMBrigade* brigade) override;
    bool WantsObjectPOI(const ObjectLink& object) override;
    bool KeepPOI(const POILink& poi) override;
    // A plan whose first step enters a holding sends the leader's group (or the leader) in on its
    // own and ends the goal; one whose first step joins a friend moves the step's brigades into
    // the friend's task force and ends the goal (false when that force's goal refuses them or
    // there is none); any other plan the base carries out.
    bool ImplementPlan(const PlanLink& plan) override;
    // The argument is a point reference (POILink*): true when its object is a brigade of the
    // task force.
    bool OwnsObject(void* argument) const override;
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
    // Settles the force and its leader: the brigades that can no longer serve leave; the only
    // brigade leads itself, two or more follow a dummy leader laid out by the army layout (the
    // first brigade leads where no group can be formed); true when the leader changed.
    bool UpdateGroup();

    // The plan builders (RMAIGoalHoldGroundPlans.cpp): each hands its plans to the target manager.
    void MakeMovePlan();
    void MakeCampPlan();
    void MakeJoinPlans();
    void MakeRetreatPlan();
    void MakeExitPlan();
    void MakeSafehousePlans();
    // How much an enemy at that straight distance drives the retreat: 1.0 close by, falling off.
    static float RetreatWeight(float distance);

    // The scoring of the target manager (RMAIGoalHoldGroundScoring.cpp): 0 not ready, 1 done,
    // 2 failed; the score is written to the plan.
    static int32_t EvaluatePlan(RMAIPlan* plan);

    int32_t GetStance() const { return stance; }
    int32_t GetStage() const { return stage; }
    void SetStage(int32_t value) { stage = value; }
    const std::list<POILink>& GetEnemies() const { return enemies; }
    const GoalLink& GetCombatGoal() const { return combatGoal; }
    float GetNearThreat() const { return nearThreat; }
    float GetOwnThreat() const { return ownThreat; }
    float GetFoodDays() const { return foodDays; }
    float GetLastThreatDay() const { return lastThreatDay; }
    void SetLastThreatDay(float day) { lastThreatDay = day; }
    float GetAggression() const { return aggression; }
    const POILink& GetLeader() const { return leader; }
    int32_t GetForce() const { return force; }

protected:
    // The task force must be live; Create checks it and hands the force to the goal.
    RMAIGoalHoldGround(RMEntityFaction* faction, const TaskForceLink& taskForce);

private:
    // The leader of a force of two or more: its live dummy, joined by those that do not follow
    // it yet, else a new dummy at the force's position; the first brigade when neither can be had.
    POILink LeadForce(RMFactionTaskForce& held, const std::list<POILink>& agents);
    // The task force is gone, empty or no longer of this goal's family.
    bool HasLostTaskForce() const;
    // The leader point's live brigade, or null.
    RMBrigade* LeaderBrigade() const;
    void BuildPlans();
    void ChoosePlan();
    void Watch();
    void Reevaluate();
    // One plan of one step by the leader for the force, handed to the target manager.
    void AddLeaderPlan(const char* name, RMEntityCommand* command, const POILink& target, bool flag);
    // The straight route from the leader to the point; null when it cannot be had now.
    RMPOIRoute* StraightRoute(const POILink& poi, bool water);
    // The scoring of one step, of its command's term (into term) and of the attack and move terms.
    int32_t ScoreStep(RMAIPlan& plan, const RMAISubPlan& step);
    int32_t ScoreCommand(RMAIPlan& plan, const RMAISubPlan& step, RMBrigade& agent, float length, float& term);
    int32_t ScoreAttack(RMAIPlan& plan, const RMAISubPlan& step, float length, float& term);
    int32_t ScoreMove(const RMAISubPlan& step, RMBrigade& agent, float& term);

    int32_t stance = StanceHold;
    int32_t stage = StageWatch;
    POILink leader;
    TaskForceLink taskForce;
    std::list<POILink> enemies;
    GoalLink combatGoal;
    int32_t force = 0;
    bool rebel = false;
    bool canMelee = false;
    bool canFire = false;
    bool canAttack = false;
    float aggression = 0.75f;
    float lastThreatDay = 0.0f;
    float nearThreat = 0.0f;
    float ownThreat = 0.0f;
    float foodDays = 0.0f;
    float lastReevaluationDay = 0.0f;
    float lastReplanDay = 0.0f;
    VX5Vector searchOrigin;
};
