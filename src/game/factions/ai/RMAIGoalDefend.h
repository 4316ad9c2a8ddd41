// RMAIGoalDefend: the goal that keeps one holding of a computer faction in its hands with a land force and, at a coastal city, a water force.
#pragma once

#include "game/factions/ai/RMAIGoal.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <list>
#include <set>
#include <string>

class RMBrigade;
class VX5XMLTree;

/*
 The defense manager makes one defend goal per threatened holding (the target, also its base)
 and tells it the places to watch. For each force the goal decides a mode (hold, combat,
 retreat): in combat the force goes to a child combat goal, in retreat the goal builds plans to
 take the force into the holding. It asks for reinforcements when enemies close in, keeps the
 holding's garrison in balance with its income and food, and ends once the holding is lost or
 nothing is left to watch.

 The work is spread over frames and game days: the region search runs one step a frame, the
 modes are looked at every quarter day, the garrison every three days. Topics: the life and
 think here, the modes and plans in RMAIGoalDefendModes.cpp, the garrison and the ships in
 RMAIGoalDefendGarrison.cpp, the saved keys, the link to the manager and the debug text in
 RMAIGoalDefendSave.cpp. Every reference is tracked and tested before use. Main thread only.
*/
class RMAIGoalDefend : public RMAIGoal
{
public:
    static constexpr int32_t ForceLand = 0;
    static constexpr int32_t ForceWater = 1;
    static constexpr int32_t ForceCount = 2;

    enum Mode : int32_t
    {
        ModeHold = 0,
        ModeCombat = 1,
        ModeRetreat = 2
    };
    enum Stage : int32_t
    {
        StageRestart = 0,
        StageModes = 1,
        StageWaitScores = 2,
        StageAdopt = 3,
        StageWatch = 4,
        StageFinished = 5,
        StageReevaluate = 6,
        StageSearch = 7
    };
    // The kind's own constants, after the shared ones.
    enum OwnConstant : int32_t
    {
        ConstSearchRange = SharedConstantCount,
        ConstMaxBrigades = SharedConstantCount + 10,
        ConstMaxShips = SharedConstantCount + 11
    };
    // What EvaluatePlan answers.
    static constexpr int32_t PlanKept = 1;
    static constexpr int32_t PlanFailed = 2;
    // The plan kind of the enter plan this goal builds, and the kind of a holding plan it keeps.
    static constexpr int32_t EnterPlanKind = 5;
    static constexpr int32_t HoldPlanKind = 4;
    // Enemies farther than this from the target's edge do not count.
    static constexpr float EnemyEdgeReach = 40.0f;
    // The nearest enemy distance while none counts.
    static constexpr float NoEnemyDistance = 8999999488.0f;
    // The required ratio where nothing asks for a fight.
    static constexpr float NoFightRatio = 100.0f;
    // Days between re-evaluations, reinforcement requests and garrison balances.
    static constexpr float ReevaluateDays = 0.25f;
    static constexpr float RequestDays = 3.0f;
    static constexpr float GarrisonDays = 3.0f;
    // The request options of the land force's reinforcements.
    static constexpr int32_t LandRequestOptions = 0x33;
    // Scores at or above this keep a brigade in the garrison candidates and the surplus.
    static constexpr float ScoreFloor = -500.0f;
    static constexpr float ScoreUnfit = -1000.0f;

    // The form the defense manager uses: the target's point is made, the water force is used
    // only when the faction can build ships and the target is a coastal city.
    RMAIGoalDefend(RMEntityFaction* faction, const GoalLink& parent, const ObjectLink& target);
    // The form a saved game is read into (Load fills it).
    RMAIGoalDefend(RMEntityFaction* faction, const GoalLink& parent);
    // Releases the task forces that still name this goal and cancels the combat goals.
    ~RMAIGoalDefend() override;

    void Think(float seconds) override;
    TaskForceLink GetTaskForce(int32_t force) const override;
    ObjectLink GetForceBase() const override { return target; }
    const float* GetConstants() const override;
    const float* GetThreatTable(int32_t argument) const override;
    int32_t GetGoalType() const override { return GoalDefend; }
    // Ships join the water force, others the land force; a force without a task force gets one.
    void AddBrigade(RMBrigade* brigade) override;
    bool WantsObjectPOI(const ObjectLink& object) override;
    bool KeepPOI(const POILink& poi) override;
    // The argument is a point reference (POILink*).
    bool OwnsObject(void* argument) const override;
    float GetWeight(void*) override { return 1.0f; }
    POILink GetReinforcementPOI() override { return targetPOI; }
    void ResetPlanStage() override { stage = StageRestart; }
    bool IsPlanComplete() const override { return stage == StageFinished; }
    bool IsPlanning() const override { return stage >= StageModes && stage <= StageAdopt; }
    std::string& GetDebugText(std::string& text) override;
    void DrawExtraDebug(RMAIDebugBuffers&) override {}

    // The faction's first defend goal whose target is the object of that id; null when none.
    static RMAIGoalDefend* FindDefendGoalFor(const RMEntityFaction& faction, int32_t objectId);

    // The places to watch. Adding an object watched already does nothing.
    void AddDefendTarget(const ObjectLink& object);
    void RemoveDefendTarget(int32_t objectId);
    // The fewer days since either force last went into combat, at most 1000.0.
    float GetDaysSinceCombat() const;

    // Modes and plans (RMAIGoalDefendModes.cpp).
    void SetMode();
    void SetPlan(int32_t force);
    float GetRequiredRatio(const POILink& defended) const;
    static int32_t EvaluatePlan(RMAIPlan* plan);
    // How much more the land force asks for against the player's larger realms.
    float GetThreatFactor() const;

    // The garrison and the ships (RMAIGoalDefendGarrison.cpp). At most every 3 days, for a city:
    // in unrest with too small a garrison the city raises brigades and the land force's fittest
    // go in, each its own task force under a reinforcement offense goal that enters the city;
    // otherwise, short of food, the surplus of the garrison is disbanded.
    void BalanceGarrison();
    void RequestShips();
    static float ScoreGarrisonCandidate(void* goal, void* unused, RMBrigade* brigade);
    static float ScoreSurplusBrigade(void* goal, void* unused, RMBrigade* brigade);

    // Saved keys after the base's (RMAIGoalDefendSave.cpp). Load links the manager's records.
    void Save(VX5XMLTree& element) const;
    void Load(const VX5XMLTree& element);
    // A new defend goal of the faction (its list owns it) read from a saved element; a refused one
    // leaves the list again and the error passes on.
    static RMAIGoalDefend* Load(RMEntityFaction* faction, const VX5XMLTree& element);
    void LinkToFaction();

    int32_t GetStage() const { return stage; }
    void SetStage(int32_t value) { stage = value; }
    int32_t GetMode(int32_t force) const { return mode[Index(force)]; }
    bool DefendsWater() const { return defendWater; }
    void SetDefendWater(bool value) { defendWater = value; }
    const POILink& GetTargetPOI() const { return targetPOI; }
    const std::list<POILink>& GetDefendTargets() const { return defendTargets; }
    float GetEnemyThreat(int32_t force) const { return enemyThreat[Index(force)]; }
    const std::list<POILink>& GetEnemies(int32_t force) const { return enemies[Index(force)]; }
    const GoalLink& GetCombatGoal(int32_t force) const { return combatGoal[Index(force)]; }
    const PlanLink& GetCurrentPlan(int32_t force) const { return currentPlan[Index(force)]; }
    const PlanLink& GetNewPlan(int32_t force) const { return newPlan[Index(force)]; }
    float GetLastCombatDay(int32_t force) const { return lastCombatDay[Index(force)]; }
    void SetLastCombatDay(int32_t force, float day) { lastCombatDay[Index(force)] = day; }
    float GetLastGarrisonCheck() const { return lastGarrisonCheck; }
    void SetLastGarrisonCheck(float day) { lastGarrisonCheck = day; }
    float GetLastLandRequestDay() const { return lastLandRequestDay; }
    float GetLastWaterRequestDay() const { return lastWaterRequestDay; }
    bool NeedsRecompute() const { return recompute; }
    const VX5Vector& GetCentre() const { return centre; }
    float GetRadius() const { return radius; }

private:
    // The brigade, out of the land force, goes into the city as a task force of its own under a
    // reinforcement offense goal of this goal that nothing interrupts.
    void SendToGarrison(RMBrigade& brigade);
    static size_t Index(int32_t force);
    // The forces this goal uses: land, and water with defend water.
    int32_t UsedForces() const { return defendWater ? ForceCount : 1; }
    // Stages 3, 4 and 6.
    void AdoptPlans();
    void Watch();
    void Reevaluate();
    void RequestLandForces();
    void RecomputeArea();
    // Whether the force must be given a new plan after a re-evaluation.
    bool NeedsNewPlan(int32_t force) const;
    // The plan's group commands are cleared and the manager deletes it.
    void DiscardPlan(PlanLink& plan);
    // The mode of one force by the rules, from the figures SetMode gathered.
    struct ForceFigures
    {
        bool engaged = false;
        bool shaken = false;
        float strength = 0.0f;
        float nearest = NoEnemyDistance;
    };
    int32_t DecideMode(int32_t force, const ForceFigures& figures, float ratio, bool hungry, float foodDays) const;

    int32_t stage = StageWatch;
    std::array<int32_t, ForceCount> mode = {ModeRetreat, ModeRetreat};
    std::array<PlanLink, ForceCount> currentPlan;
    std::array<PlanLink, ForceCount> newPlan;
    std::array<TaskForceLink, ForceCount> taskForce;
    std::array<GoalLink, ForceCount> combatGoal;
    std::array<float, ForceCount> enemyThreat = {0.0f, 0.0f};
    std::array<std::list<POILink>, ForceCount> enemies;
    ObjectLink target;
    POILink targetPOI;
    bool defendWater = false;
    std::list<POILink> defendTargets;
    VX5Vector centre;
    float radius = 0.0f;
    bool recompute = true;
    std::array<float, ForceCount> lastCombatDay = {0.0f, 0.0f};
    float lastReplanDay = 0.0f;
    float lastGarrisonCheck = 0.0f;
    float lastLandRequestDay = 0.0f;
    float lastWaterRequestDay = 0.0f;
    float landThreatAtRequest = 0.0f;
    float waterValueAtRequest = 0.0f;
};
