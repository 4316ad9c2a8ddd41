// RMAIGoalRaid: the goal that sends one task force of a computer faction from one of its places to a raid node, plunders the targets there and brings the force back.
#pragma once

#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <string>

class RMRaidNode;
class VX5XMLTree;

/*
 The defense manager makes a raid for a node, the home the force starts from and whether it
 goes by sea. The raid gathers its force at the home, marches or sails to the node, captures,
 burns, plunders or besieges the targets there, falls on helpless enemy brigades near by and
 goes home when it is in danger, out of food or out of targets. While it fights it hands the
 force to a combat sub-goal.

 Think is a machine of eleven stages (see Stage); all orders go out as plans that the target
 manager scores with ScorePlan. The reading of the situation and the plan builders live in
 RMAIGoalRaidTargets.cpp and RMAIGoalRaidPlans.cpp, the saved form in RMAIGoalRaidSave.cpp. The
 raid writes its decisions to the debugger output. Main thread only.
*/
class RMAIGoalRaid : public RMAIGoal
{
public:
    // Saved by name.
    enum AIMode : int32_t
    {
        ModeGatherForces = 0,
        ModeMoveNode = 1,
        ModeRaid = 2,
        ModeRetreat = 3
    };
    static constexpr int32_t ModeCount = 4;
    // The mode's saved name; empty outside the table.
    static const char* GetModeName(int32_t mode);
    // The mode of that name, or -1.
    static int32_t FindMode(const std::string& name);

    enum Stage : int32_t
    {
        StageGatherForces = 0,
        StageStartPlanning = 1,
        StageRegisterTargets = 2,
        StagePlan = 3,
        StageWaitScores = 4,
        StageChoose = 5,
        StageMonitor = 6,
        StageFinished = 7,
        StageRegions = 8,
        StageWaitRescores = 9,
        StageAdopt = 10
    };

    // The own constants of the kind, after the shared ones.
    enum OwnConstant : int32_t
    {
        ConstSearchRange = SharedConstantCount,
        ConstEvalPlanDays,
        ConstEvalPlanDaysDelta,
        ConstTargetValueRange,
        ConstMaxBrigades
    };
    static constexpr int32_t ConstantCount = SharedConstantCount + 5;

    static constexpr uint32_t DataTypeRaid = RMAIDataType("RAID");
    // What the raid keeps on a target's point: the enemy influence there and the plan carried out
    // against it, which keeps the target from getting another while it lives.
    class POIRaidData : public RMAIPointOfInterest::UserDataBase
    {
    public:
        explicit POIRaidData(RMAIPointOfInterest* owner) : UserDataBase(owner) {}
        uint32_t GetDataType() const override { return DataTypeRaid; }
        float targetThreat = 0.0f;
        PlanLink plan;
    };

    // The plan kinds: a target plan, the move to the node.
    static constexpr int32_t KindTarget = 0;
    static constexpr int32_t KindMoveNode = 1;
    // Plan steps are carried out from this close.
    static constexpr float StepRange = 12.0f;
    // The city that no raid touches.
    static constexpr const char* SparedCityName = "Velmar";

    // For loading: stage 6, mode "movenode", everything else empty; Load fills it.
    RMAIGoalRaid(RMEntityFaction* faction, const GoalLink& parent);
    // For the defense manager: stage 0, mode "gatherforces"; the node and the home get their
    // points and the node refers to this raid from now on.
    RMAIGoalRaid(RMEntityFaction* faction, const GoalLink& parent, RMRaidNode* node, const ObjectLink& home,
                 bool amphibious);
    // Releases the task force when it still obeys this raid, cancels the combat goal and clears
    // the node's reference when it names this raid.
    ~RMAIGoalRaid() override;

    void Think(float seconds) override;
    TaskForceLink GetTaskForce(int32_t force) const override;
    ObjectLink GetForceBase() const override { return home; }
    const float* GetConstants() const override;
    const float* GetThreatTable(int32_t argument) const override;
    int32_t GetGoalType() const override { return GoalRaid; }
    bool WantsReinforcements() const override { return !IsFinished() && mode != ModeRetreat; }
    // A sea raid takes nobody in on the way.
    bool AcceptsJoin(RMAIGoal*) const override { return !amphibious; }
    // Into the task force; without one, a new task force of the brigade at the home's point.
    void AddBrigade(RMBrigade* brigade) override;
    bool WantsObjectPOI(const ObjectLink& object) override;
    bool KeepPOI(const POILink& poi) override;
    // Carried out as every goal's plan is (each step's group formed and commanded), then also
    // recorded as the plan of the task force's side its first step moves.
    bool ImplementPlan(const PlanLink& plan) override;
    // The argument is a point reference (POILink*): true when its live object is a brigade of the
    // task force.
    bool OwnsObject(void* argument) const override;
    POILink GetReinforcementPOI() override { return homePOI; }
    void ResetPlanStage() override { stage = StageStartPlanning; }
    bool IsPlanComplete() const override { return stage == StageFinished; }
    bool IsPlanning() const override { return stage >= StageRegisterTargets && stage <= StageChoose; }
    std::string& GetDebugText(std::string& text) override;
    // A square and a label at the node and a line to each of its targets.
    void DrawExtraDebug(RMAIDebugBuffers& buffers) override;

    // The reading and the plans (RMAIGoalRaidTargets.cpp, RMAIGoalRaidPlans.cpp).
    // Weighs the enemies around the force and the targets around the node; may change the mode.
    void SelectTarget();
    // Whether the target still deserves a raid.
    bool IsValidTarget(const POILink& poi) const;
    // The plans against the node's targets and the helpless player brigades near it.
    void MakeRaidPlan();
    // One plan of free agents against the target, taken from the lowest score up (score 100 / q,
    // or 200 / q plus its threat for a threatened target, q its squared distance) until their
    // threat reaches the raid threat ratio times the target's threat.
    void AssignTargetPlan(const POILink& target, const char* planName, const char* commandName);
    // The land brigades that no active plan uses yet.
    void UpdateFreeAgents();
    // The march (water false) or the sea move (water true) to the node. Raises "No landing region
    // defined for amphibious raid node (%d)." for a sea move to a node without a landing region.
    void MoveToNode(bool water);
    // The evaluation function of every raid plan: 0 not ready, 1 done, 2 failed.
    static int32_t ScorePlan(RMAIPlan* plan);
    // The point's 'RAID' data, made when create is set and it has none; null otherwise.
    static POIRaidData* GetRaidData(const POILink& poi, bool create);
    // Whether a siege of the holding is within the force's days of food: its defence value over
    // the force's combat strength, at most min(5, food days / 2).
    static bool SiegeFitsSupplies(float defence, float strength, float foodDays);

    // The saved form (RMAIGoalRaidSave.cpp): the base keys, then "ambphibious", "mode", "nodeid",
    // "homeid", "taskforceid" and "combatgoal".
    void Save(VX5XMLTree& element) const;
    // Raises "Raid node not found.", "Raid node (%d) already has a raid goal." and what
    // LinkToDefenseManager raises; starts in stage 6.
    void Load(const VX5XMLTree& element);
    // A new raid of the faction (its list owns it) read from a saved element; a refused one leaves
    // the list again and the error passes on.
    static RMAIGoalRaid* Load(RMEntityFaction* faction, const VX5XMLTree& element);
    // Hangs the loaded raid on the defense manager's record of its node and lists it among the
    // primary offensives. Raises VX5ScriptException "Faction does not have defense manager goal."
    // and "Error linking raid goal (%d) to faction (%s). Target (%d) already has goal %d.".
    void LinkToDefenseManager();

    int32_t GetStage() const { return stage; }
    void SetStage(int32_t value) { stage = value; }
    int32_t GetMode() const { return mode; }
    void SetMode(int32_t value) { mode = value; }
    bool IsAmphibious() const { return amphibious; }
    bool IsEmbarked() const { return embarked; }
    bool IsInCombat() const { return inCombat; }
    const TaskForceLink& GetTaskForceLink() const { return taskForce; }
    RMRaidNode* GetNode() const;
    const POILink& GetNodePOI() const { return nodePOI; }
    const ObjectLink& GetHome() const { return home; }
    const POILink& GetHomePOI() const { return homePOI; }
    const std::list<POILink>& GetFreeAgents() const { return freeAgents; }
    const std::list<POILink>& GetEnemies() const { return enemies; }
    const GoalLink& GetCombatGoal() const { return combatGoal; }
    uint32_t GetFailedPlanPasses() const { return failedPlanPasses; }
    void SetFailedPlanPasses(uint32_t value) { failedPlanPasses = value; }
    float GetPlanDay() const { return planDay; }
    void SetPlanDay(float day) { planDay = day; }
    float GetRetargetDay() const { return retargetDay; }
    void SetRetargetDay(float day) { retargetDay = day; }
    const VX5Vector& GetRegionPosition(bool water) const { return water ? waterRegionPosition : landRegionPosition; }

private:
    void GatherForces();
    void StartPlanning();
    void RegisterTargets();
    void Plan();
    void Choose();
    void Monitor();
    void Adopt();
    // The influence of the enemies at the position, by the route threat of the goal.
    float InfluenceAt(const VX5Vector& position, RMAISubPlan* step);
    // The POIs whose objects took their places again, those that are no longer kept gone.
    void RefreshAndPrunePOIs();
    // The force's group point of the side, at the side's position.
    void PreviewForce(int32_t side);
    // The shared siege plan of the whole land force against the holding's point, a true siege
    // without a march first; the free agents are all taken.
    void PlanSiege(const POILink& target);
    // Whether a siege of the holding may be planned now: nobody else besieges it, every land
    // brigade is free and the force has some combat strength.
    bool MaySiege(const RMCmdObject& holding) const;
    // The landing plan of the ships at the node, of that kind.
    void MakeLandingPlan(int32_t kind);
    // Region refresh of stage 6: true when the regions were seeded again.
    bool RefreshRegions();
    // Whether the object belongs to the player or to nobody.
    bool IsPlayerOrUnowned(const RMCmdObject& object) const;
    // One score of ScorePlan's modes for one step.
    int32_t ScoreStep(RMAIPlan& plan, const RMAISubPlan& step, float& score);
    // The route of the step, requested: 0 pending, 1 ready, 2 failed.
    int32_t RequestRoute(const POILink& from, const POILink& to, bool water, float range, RMPOIRoute** route);
    // The AI difficulty row's raid threat ratio.
    float RaidThreatRatio() const;

    int32_t stage = StageMonitor;
    int32_t mode = ModeMoveNode;
    TaskForceLink taskForce;
    std::list<POILink> freeAgents;
    bool amphibious = false;
    bool embarked = false;
    ObjectLink node;
    POILink nodePOI;
    ObjectLink home;
    POILink homePOI;
    VX5Vector landRegionPosition;
    VX5Vector waterRegionPosition;
    float retargetDay = 0.0f;
    float planDay = 0.0f;
    uint32_t failedPlanPasses = 0;
    bool inCombat = false;
    std::list<POILink> enemies;
    GoalLink combatGoal;
};
