// RMAIGoalOffense: the goal that sends one task force of a computer faction against one target (capture, siege, move, enter, construct or attack) and keeps it there until the job is done.
#pragma once

#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/objects/RMEntityCommandType.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

class RMBrigade;
class RMCmdObject;
class RMAISubPlan;
class RMGame;
class RMPOIRoute;
class RMPathRegion;
class VX5XMLTree;

/*
 The defense manager makes one when it picks a task (with a force base, no task force yet), the
 reinforcement handling makes one to walk a far reinforcement to its point, the defend goal and
 the scripts make one for a task force they have. Think is a staged machine: gather forces
 (stage 0), plan over several frames (stages 1 to 8, RMAIGoalOffensePlanning.cpp), watch the
 task and the plan (stage 9), follow the plan (stage 11) and search the regions around the force
 (stage 12); stage 10 ends it. Enemies around the force go to a child combat goal. Plans are
 scored by ScorePlan (RMAIGoalOffenseScoring.cpp); the saved keys and the link to the faction's
 defense manager are in RMAIGoalOffenseSave.cpp.

 Every reference is tracked: a target, force base or task force that goes is noticed at the
 start of the next think, and the goal falls back to watching and ends when it cannot go on.
 Main thread only.
*/
class RMAIGoalOffense : public RMAIGoal
{
public:
    using Command = RMEntityCommandType::RMCommand;

    enum TaskStatus : int32_t
    {
        TaskActive = 0,
        TaskCompleted = 1,
        TaskCanceled = 2
    };
    // "active", "completed", "canceled"; empty for another value.
    static const char* GetTaskStatusName(int32_t status);
    // The status of that name; raises "Unknown offense task status: %s" for any other.
    static TaskStatus TaskStatusFromName(const std::string& name);

    enum Mode : int32_t
    {
        ModeAttack = 0,
        ModeEngage = 1,
        ModeHoldBack = 2
    };

    // The stages of Think.
    static constexpr int32_t StageGather = 0;
    static constexpr int32_t StageStartPlanning = 1;
    static constexpr int32_t StageClassify = 2;
    static constexpr int32_t StageRoute = 3;
    static constexpr int32_t StageMode = 4;
    static constexpr int32_t StageTargetPlan = 5;
    static constexpr int32_t StageNonCombatPlans = 6;
    static constexpr int32_t StageCollect = 7;
    static constexpr int32_t StageChoose = 8;
    static constexpr int32_t StageMonitor = 9;
    static constexpr int32_t StageFinished = 10;
    static constexpr int32_t StageFollow = 11;
    static constexpr int32_t StageSearch = 12;

    // The own constants of the kind, after the shared ones.
    enum OwnConstant : int32_t
    {
        ConstSearchRange = SharedConstantCount,
        ConstEvalPlanDays,
        ConstEvalPlanDaysDelta,
        ConstMaxBrigades
    };
    static constexpr int32_t ConstantCount = SharedConstantCount + 4;

    // Plan kinds: the plan that carries out the command, and the plans against an enemy.
    static constexpr int32_t TargetPlanKind = 1;
    static constexpr int32_t EnemyPlanKind = 3;
    static constexpr int32_t WithdrawPlanKind = 0;

    // What the planning stages answer.
    static constexpr int32_t AnswerWait = 0;
    static constexpr int32_t AnswerDone = 1;
    static constexpr int32_t AnswerGiveUp = 2;

    // A distance or score that stands for none.
    static constexpr float NoDistanceSquared = 8999999488.0f;

    // Timers of the watch (days).
    static constexpr float GatherAgainDays = 2.0f;
    static constexpr float ReplanWithoutPlanDays = 0.3f;
    static constexpr float ReevaluateDays = 0.25f;
    static constexpr float ChangedReplanDays = 2.0f;
    // A force that moved farther than this has its regions searched again.
    static constexpr float ForceMoveDistance = 5.0f;
    static constexpr float SearchRange = 25.0f;
    // A brigade this close to the target stands at it; more than this share must.
    static constexpr float AtTargetDistance = 4.0f;
    static constexpr float AtTargetShare = 0.75f;
    // The route is sampled this often up to this length.
    static constexpr float RouteSampleStep = 2.0f;
    static constexpr float RouteSampleLength = 20.0f;
    static constexpr float OnRouteDistanceSquared = 100.0f;
    static constexpr float OnRouteReach = 4.0f;
    // Non-combat plans are made for places this close (squared) to the force.
    static constexpr float NonCombatDistanceSquared = 400.0f;
    // A running plan gives way to one that scores more than this many times as much.
    static constexpr float ReplaceRatio = 1.2f;
    // The radius of the target plan's group.
    static constexpr float GroupRadius = 3.0f;
    // A point farther than this (squared) from every brigade of the force is forgotten.
    static constexpr float ForgetDistanceSquared = 1000.0f;

    // What an offense goal keeps on a point of interest while it plans: its 'OFNS' item.
    static constexpr uint32_t DataTypeOffense = RMAIDataType("OFNS");
    class POIOffenseData : public RMAIPointOfInterest::UserDataBase
    {
    public:
        enum Category : int32_t
        {
            CategoryOwn = 0,
            CategoryFighter = 1,
            CategoryFortified = 2,
            CategoryUndefended = 3
        };
        explicit POIOffenseData(RMAIPointOfInterest* owner) : UserDataBase(owner) {}
        uint32_t GetDataType() const override { return DataTypeOffense; }

        int32_t category = CategoryOwn;
        // The least squared distance from the sampled start of the force's route.
        float routeDistanceSquared = NoDistanceSquared;
        // How far along the route the object first reaches it.
        float routePosition = 0.0f;
        bool onRoute = false;
    };
    // The point's offense item; made when there is none and create is set, else null for none.
    static POIOffenseData* GetOffenseData(const POILink& poi, bool create);
    // Stores the item; raises "Can't set POI user data. Data of same type already exists." when
    // the point has one already or the item is null (the item is deleted then).
    static void SetOffenseData(const POILink& poi, POIOffenseData* data);
    static void RemoveOffenseData(const POILink& poi);
    // Every point of the goal loses its offense item.
    void ClearOffenseData();

    // For loading: stage 9, no target, command "siege" until loaded.
    explicit RMAIGoalOffense(RMEntityFaction* faction, const GoalLink& parent = GoalLink());
    // With a task force, at the object's point. Raises "Error creating offense goal. Target
    // object is not valid." and "Error creating offense goal. Taskforce is not valid." before
    // the goal joins the faction.
    RMAIGoalOffense(RMEntityFaction* faction, const GoalLink& parent, const TaskForceLink& taskForce, Command command,
                    const ObjectLink& target);
    // With a task force, at a point made at the position.
    RMAIGoalOffense(RMEntityFaction* faction, const GoalLink& parent, const TaskForceLink& taskForce, Command command,
                    const VX5Vector& position);
    // With a force base and no task force yet (stage 0 gathers one). Raises "Error creating
    // offense goal. Target object is not valid." and "Error creating offense goal. Force base
    // must be defined if no task force is given.".
    RMAIGoalOffense(RMEntityFaction* faction, const GoalLink& parent, const ObjectLink& forceBase, Command command,
                    const ObjectLink& target);
    RMAIGoalOffense(RMEntityFaction* faction, const GoalLink& parent, const ObjectLink& forceBase, Command command,
                    const VX5Vector& position);
    // Lets go of a task force still its own and cancels the combat goal.
    ~RMAIGoalOffense() override;

    // The slots.
    // An active task becomes canceled; the goal ends through its watch.
    void Cancel() override;
    void Think(float seconds) override;
    TaskForceLink GetTaskForce(int32_t force) const override;
    ObjectLink GetForceBase() const override { return forceBase; }
    const float* GetConstants() const override;
    const float* GetThreatTable(int32_t argument) const override;
    int32_t GetGoalType() const override { return GoalOffense; }
    bool WantsReinforcements() const override;
    bool IsInterruptible(RMAIGoal*) const override { return !dontInterrupt; }
    // Into the task force; without one a new task force is founded at the force base. Raises
    // "Error recieving offense reinforcements. Neither forcebase nor taskforce are defined.".
    void AddBrigade(RMBrigade* brigade) override;
    bool WantsObjectPOI(const ObjectLink& object) override;
    bool KeepPOI(const POILink& poi) override;
    // The steps' live brigades stop what they were told.
    void ClearPlanCommands(RMAIPlan* plan) override;
    // The argument is a point reference (POILink*): true when its object is a brigade of the
    // task force.
    bool OwnsObject(void* argument) const override;
    // Raises "Error return offense reinforcement pos. Neither taskforce or forcebase are defined.".
    POILink GetReinforcementPOI() override;
    void ResetPlanStage() override { stage = StageStartPlanning; }
    bool IsPlanComplete() const override { return stage == StageFinished; }
    bool IsPlanning() const override { return stage >= StageClassify && stage <= StageChoose; }
    std::string& GetDebugText(std::string& text) override;

    // The task is done (see the source). Raises "Target of siege goal is not valid." and
    // "Target of construct goal is not valid.".
    bool IsTaskComplete() const;
    // The target object's threat, with its hit points / 20.0 for a city or a fort.
    float CalcTargetThreat() const;
    bool NeedsMoreForces() const;

    // The target moves to the object's point, or to a point at the position; the active plans go
    // and the goal plans again at once.
    void SetTargetObject(const ObjectLink& object);
    void SetTargetPosition(const VX5Vector& position);
    // A city or fort of the faction's becomes the force base, with its point. Raises "Error
    // setting offense force base. Force base must be a city or fort." for anything else.
    void SetForceBase(const ObjectLink& base);

    // Registers the goal with the faction's defense manager (RMAIGoalOffenseSave.cpp). Raises
    // VX5ScriptException "Faction does not have defense manager goal." and "Error linking offense
    // goal (%d) to faction (%s). Target (%d) already has goal %d.".
    void LinkToFaction();
    // The own keys after the base's; Load skips the link to the defense manager when noLink is
    // set (a load that only reads the goals). Raises "Error loading offense goal. Force base POI
    // is not an object.".
    void Save(VX5XMLTree& element) const;
    void Load(const VX5XMLTree& element, bool noLink = false);
    // A new offense of the faction (its list owns it) read from a saved game's element, linked to the
    // defense manager; a refused one leaves the list again and the error passes on.
    static RMAIGoalOffense* Load(RMEntityFaction* faction, const VX5XMLTree& element);

    // The planning pass (RMAIGoalOffensePlanning.cpp).
    int32_t ClassifyPOIs();
    int32_t AnalyseRoute();
    void UpdateForceAtTarget();
    void SetMode();
    // The plan that carries out the command (added to the target manager).
    void MakeTargetPlan();
    // The scoring of the target manager (RMAIGoalOffenseScoring.cpp): 0 not ready, 1 scored,
    // 2 rejected (score -8999999488.0).
    static int32_t ScorePlan(RMAIPlan* plan);

    int32_t GetStage() const { return stage; }
    void SetStage(int32_t value) { stage = value; }
    int32_t GetMode() const { return mode; }
    bool IsForceAtTarget() const { return forceAtTarget; }
    const POILink& GetTarget() const { return target; }
    Command GetCommand() const { return command; }
    int32_t GetTaskStatus() const { return taskStatus; }
    const POILink& GetForceBasePOI() const { return forceBasePOI; }
    const GoalLink& GetCombatGoal() const { return combatGoal; }
    float GetEnemyThreat() const { return enemyThreat; }
    const std::list<POILink>& GetEnemies() const { return enemies; }
    float GetInfluenceResult() const { return influenceResult; }
    bool IsTargetPlanImplemented() const { return targetPlanImplemented; }
    float GetGatherDay() const { return gatherDay; }
    float GetReplanDay() const { return replanDay; }
    float GetCheckDay() const { return checkDay; }
    void SetCheckDay(float day) { checkDay = day; }
    void SetReplanDay(float day) { replanDay = day; }
    void SetGatherDay(float day) { gatherDay = day; }

    bool GetDontReinforce() const { return dontReinforce; }
    void SetDontReinforce(bool value) { dontReinforce = value; }
    bool GetDontInterrupt() const { return dontInterrupt; }
    void SetDontInterrupt(bool value) { dontInterrupt = value; }
    bool GetAlwaysSprint() const { return alwaysSprint; }
    void SetAlwaysSprint(bool value) { alwaysSprint = value; }
    bool IsReinforcement() const { return reinforcement; }
    void SetReinforcement(bool value) { reinforcement = value; }
    bool GetDontLink() const { return dontLink; }
    void SetDontLink(bool value) { dontLink = value; }

private:
    // The constructors' checks, run before the goal joins the faction's list, so that a refused
    // goal is never listed.
    static RMEntityFaction* CheckTaskForce(RMEntityFaction* faction, const TaskForceLink& taskForce);
    static RMEntityFaction* CheckTarget(RMEntityFaction* faction, const ObjectLink& target);
    static RMEntityFaction* CheckForceBase(RMEntityFaction* faction, const ObjectLink& forceBase);
    // Raises "Error creating offense goal. No region at (%.2f, %.2f)." for a place outside every
    // region of the faction's game.
    static RMEntityFaction* CheckPosition(RMEntityFaction* faction, const VX5Vector& position);
    // The region of the game that holds the position: the terrain's own lookup, else the first
    // region whose outline holds it (a region outside the terrain's cells); null for none.
    static RMPathRegion* FindRegion(RMGame* game, const VX5Vector& position);
    // The task force becomes this goal's.
    void AttachTaskForce(const TaskForceLink& taskForce);
    void TakeForceBase(const ObjectLink& base);

    // The parts of Think.
    void CheckReferences();
    void Gather();
    void StartPlanning();
    void Monitor();
    void Follow();
    // The stages of the planning pass (RMAIGoalOffensePlanning.cpp).
    void BuildTargetOrWithdrawPlan();
    void BuildNextNonCombatPlan();
    void ChoosePlan();
    // The points take their objects' positions and regions.
    void MovePOIsToObjects();
    // The stage 9 refresh of the task force's positions.
    void RefreshForcePositions();
    // The regions around a moved force; raises "Region not found at (%.2f, %.2f) for %s force.".
    void SearchAroundForce(const VX5Vector& position, const char* forceName);
    // The parts of MakeTargetPlan.
    void AddCommandPlan(const char* commandName, const char* planName, const POILink& destination, bool sprint);
    // The shared siege plan against the holding with the command, after a march to its line.
    void AddSiegePlan(RMCmdObject& holding, const char* commandName);
    // Some brigade of the used force has fought in the last 0.05 days.
    bool ForceSprints() const;
    // The target's live object, or null.
    RMCmdObject* TargetObject() const;
    // The target point lives and, when it was made for an object, the object lives too.
    bool IsTargetValid() const;
    // The parts of ScorePlan.
    int32_t ScoreStep(RMAIPlan& plan, const RMAISubPlan& step, float& score);
    int32_t ScoreAttackStep(const RMAISubPlan& step, RMPOIRoute& route, RMPOIRoute& direct, float& value);

    int32_t stage = StageMonitor;
    int32_t mode = ModeAttack;
    bool forceAtTarget = false;
    POILink target;
    Command command = RMEntityCommandType::CommandSiege;
    int32_t taskStatus = TaskActive;
    ObjectLink forceBase;
    POILink forceBasePOI;
    TaskForceLink taskForce;
    bool dontReinforce = false;
    bool dontInterrupt = false;
    bool alwaysSprint = false;
    bool reinforcement = false;
    bool dontLink = false;
    GoalLink combatGoal;
    float enemyThreat = 0.0f;
    std::list<POILink> enemies;
    // The points stage 6 walks (taken when stage 4 sets the cursor to the start) and the next
    // one's place; at the end when the place is the size.
    std::vector<POILink> cursorPOIs;
    size_t poiCursor = 0;
    float influenceResult = 0.0f;
    bool targetPlanImplemented = false;
    float gatherDay = 0.0f;
    float replanDay = 0.0f;
    float checkDay = 0.0f;
    VX5Vector landPosition;
    VX5Vector waterPosition;
};
