// RMAIGoalRout: the goal that steers one routing brigade: where it flees to, when it gives up and surrenders, and when a surrendered brigade runs off again.
#pragma once

#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <string>

class RMPathRegion;
class VX5XMLTree;

/*
 The brigade code makes a rout goal whenever a brigade with units breaks. From then on the goal
 owns a task force that holds only the fleeing brigade and offers it up to four kinds of refuge,
 each a one-step plan scored by ScoreRetreat: its home, the place its former goal was guarding,
 any other own city or finished fort it knows of, and, on its first plan only, a point about 20
 units away through the path regions, away from the nearby enemies. Routes that run past enemy
 brigades are penalised or rejected.

 While the brigade is protected (until its first plan is carried out, and for half a day after)
 contact with the enemy does not make it surrender, and it carries the invulnerable flag. With
 no acceptable plan it surrenders to a close enemy or is sent home. A surrendered brigade left
 alone for a day runs off again. The goal ends once the brigade is gone, no longer routing or
 surrendered, inside a container or out of its task force.

 Think is a machine of ten stages (see Stage); the plan building and the retreat walk live in
 RMAIGoalRoutStages.cpp, the scoring in RMAIGoalRoutScoring.cpp and the saved form in
 RMAIGoalRoutSave.cpp. Main thread only.
*/
class RMAIGoalRout : public RMAIGoal
{
public:
    enum Stage : int32_t
    {
        StageRestart = 0,
        StageBuildPlans = 1,
        StageWaitScores = 2,
        StageChoose = 3,
        StageWatch = 4,
        StageSurrendered = 5,
        StageFinished = 6,
        StageSearch = 7,
        StageInitialDirection = 8,
        StageRescore = 9
    };

    // The own constants of the kind, after the shared ones.
    enum OwnConstant : int32_t
    {
        ConstSearchRange = SharedConstantCount,
        ConstMoveRank,
        ConstCityRank,
        ConstFortRank,
        ConstHomeRank,
        ConstBaseRank,
        ConstMinBlockDist,
        ConstMaxBlockDist,
        ConstBlockPenalty,
        ConstInitialDirDot,
        ConstMaxSurrenderDist,
        ConstMinReturnDist
    };
    static constexpr int32_t ConstantCount = SharedConstantCount + 12;

    static constexpr uint32_t DataTypeRout = RMAIDataType("ROUT");
    // What the goal keeps on a target's point: whether the brigade left it for another target,
    // which keeps every later plan away from it. Not saved.
    class POIRoutData : public RMAIPointOfInterest::UserDataBase
    {
    public:
        explicit POIRoutData(RMAIPointOfInterest* owner) : UserDataBase(owner) {}
        uint32_t GetDataType() const override { return DataTypeRout; }
        bool tried = false;
    };

    // Days of protection after the first plan.
    static constexpr float ProtectionDays = 0.5f;
    // Plan steps are carried out from this close.
    static constexpr float StepRange = 12.0f;
    // How far the retreat walk goes through the path regions.
    static constexpr float RetreatWalkDistance = 20.0f;
    // Enemies closer than this (edge distance) at the first plan do not block its routes.
    static constexpr float FirstPlanEnemyDistance = 2.0f;
    // The fallback surrenders to an enemy this close (edge distance): a fighting one, any other.
    static constexpr float SurrenderFightingDistance = 2.0f;
    static constexpr float SurrenderDistance = 4.0f;
    // A surrendered brigade runs off again with no fighting enemy and no other enemy this close.
    static constexpr float RecoveryFightingDistance = 4.0f;
    static constexpr float RecoveryDistance = 8.0f;
    // Combat timers: an enemy fighting, the brigade in contact, the brigade still fighting.
    static constexpr float FightingDays = 0.05f;
    static constexpr float ContactDays = 0.1f;
    static constexpr float RecoveryCombatDays = 0.5f;
    // A move of this much (squared) starts a new region search.
    static constexpr float SearchMoveSquared = 100.0f;
    // A move target reached this closely (squared) asks for a new plan.
    static constexpr float MoveTargetSquared = 25.0f;
    static constexpr float ReplanDays = 0.25f;
    static constexpr float RescoreDays = 0.2f;
    static constexpr float RecoveryDays = 1.0f;
    // The block search reaches this far beside the route.
    static constexpr float BlockRange = 3.0f;
    // Points farther than this (squared) from the brigade are let go.
    static constexpr float KeepDistanceSquared = 1000.0f;
    // The debug line: colour and length in units of the initial rout direction.
    static constexpr uint32_t DebugLineColour = 0x00FF00FF;
    static constexpr float DebugLineLength = 2.0f;
    static constexpr float DebugLineHeight = 0.1f;

    // For loading: stage 0, first plan set, everything else empty or 0.
    RMAIGoalRout(RMEntityFaction* faction, const GoalLink& parent);
    // The goal for a newly routing brigade: its task force, its points for the brigade, the home
    // and the force base, and the region search around the brigade run to its end. Raises
    // "Error creating rout goal. Brigade is not valid." (before any goal is made) for a brigade
    // that is not live.
    static RMAIGoalRout* Create(RMEntityFaction* faction, const GoalLink& parent, const BrigadeLink& brigade,
                                uint32_t parentBrigadeId, const ObjectLink& home, const ObjectLink& forceBase);
    // Releases the references; the task force is left to the faction.
    ~RMAIGoalRout() override;

    // The staged update (see the class comment). Raises "Rout AI lost control of brigade. This
    // shouldn't happen ..." when the brigade's task force obeys another goal, and "There should not
    // be more than one active rout plan for any unit." when it watches more than one plan.
    void Think(float seconds) override;
    const float* GetConstants() const override;
    const float* GetThreatTable(int32_t argument) const override;
    int32_t GetGoalType() const override { return GoalRout; }
    bool AcceptsJoin(RMAIGoal*) const override { return false; }
    // Enemy brigades that can fight and are on land, and own cities and finished forts other
    // than the home and the force base.
    bool WantsObjectPOI(const ObjectLink& object) override;
    bool KeepPOI(const POILink& poi) override;
    // The one step's command goes to the rout brigade, whose own orders are cleared first, and the
    // plan becomes active. False when the step's target or brigade is gone.
    bool ImplementPlan(const PlanLink& plan) override;
    // The argument is a point reference (POILink*): true when its object is the live rout brigade.
    bool OwnsObject(void* argument) const override;
    // Only the goal's own agent point, and its brigade only while it routs or has surrendered
    // outside any container.
    bool IsBrigadeUsable(const POILink& agent) override;
    void ResetPlanStage() override { stage = StageRestart; }
    bool IsPlanComplete() const override { return stage == StageFinished; }
    bool IsPlanning() const override { return stage >= StageBuildPlans && stage <= StageChoose; }
    // A line from the brigade along twice the initial rout direction.
    void DrawExtraDebug(RMAIDebugBuffers& buffers) override;
    // When the object is the rout brigade: the goal lets it go, drops its plans and ends.
    virtual void ReleaseBrigade(const RMCmdObject* object);

    // The evaluation function of every rout plan: 0 not ready, 1 scored, 2 failed.
    static int32_t ScoreRetreat(RMAIPlan* plan);
    // The point's 'ROUT' data, made when create is set and it has none; null otherwise.
    static POIRoutData* GetRoutData(const POILink& poi, bool create);
    // Where the retreat walk from the start through the path regions along the direction ends:
    // about RetreatWalkDistance on, crossing corridors through their exit and other regions
    // through the edge that faces the direction best. The region holding the end (as far as the
    // walk knows it) goes to region.
    static VX5Vector FindRetreatPoint(const VX5Vector& start, RMPathRegion*& region, VX5Vector direction);

    // The saved form (RMAIGoalRoutSave.cpp): the base keys, then "taskforceid", "firstplan",
    // "invulnerabledays", "initialroutdir", "parentbrigade" and "home".
    void Save(VX5XMLTree& element) const;
    void Load(const VX5XMLTree& element);
    // A new rout goal of the faction (its list owns it) read from a saved element; a refused one
    // leaves the list again and the error passes on.
    static RMAIGoalRout* Load(RMEntityFaction* faction, const VX5XMLTree& element);

    int32_t GetStage() const { return stage; }
    void SetStage(int32_t value) { stage = value; }
    const TaskForceLink& GetTaskForceLink() const { return taskForce; }
    const POILink& GetAgentPOI() const { return agentPOI; }
    RMBrigade* GetRoutBrigade() const;
    bool IsFirstPlan() const { return firstPlan; }
    const VX5Vector& GetInitialRoutDirection() const { return initialRoutDirection; }
    void SetInitialRoutDirection(const VX5Vector& direction) { initialRoutDirection = direction; }
    const POILink& GetCurrentTarget() const { return currentTarget; }
    float GetInvulnerableDays() const { return invulnerableDays; }
    void SetInvulnerableDays(float days) { invulnerableDays = days; }
    uint32_t GetParentBrigadeId() const { return parentBrigadeId; }
    const std::list<POILink>& GetEnemies() const { return enemies; }
    const ObjectLink& GetHome() const { return home; }
    const POILink& GetHomePOI() const { return homePOI; }
    const ObjectLink& GetForceBaseObject() const { return forceBase; }
    const POILink& GetForceBasePOI() const { return forceBasePOI; }
    const VX5Vector& GetLastPosition() const { return lastPosition; }
    float GetPositionDay() const { return positionDay; }
    float GetRescoreDay() const { return rescoreDay; }
    float GetReplanDay() const { return replanDay; }
    // Until the first plan is carried out and while invulnerable days are left.
    bool IsProtected() const { return firstPlan || invulnerableDays > 0.0f; }

private:
    // The stages (RMAIGoalRoutStages.cpp).
    void FindInitialDirection();
    void BuildPlans();
    void Choose();
    void Fallback();
    void Watch();
    void Rescore();
    void CheckRecovery();
    // The enemy brigades that block routes: every point of an enemy that can fight, leaving out,
    // when firstPlanException is set, those already at the brigade's side.
    void RebuildEnemies(bool firstPlanException);
    // One plan of one step for the rout brigade.
    void AddRetreatPlan(const char* name, RMEntityCommand* command, const POILink& target);
    void AddEnterPlan(const char* name, RMCmdObject& holding, const POILink& target);
    void MakeRetreatPlan();
    // The first enemy point, in list order, whose brigade can fight and stands closer to the rout
    // brigade than the limit (fightingLimit for an enemy fighting now); null when there is none.
    RMBrigade* FindCloseEnemy(float fightingLimit, float limit) const;
    // A command of that type aimed at the rout brigade itself, handed to it and let go.
    void GiveOwnCommand(const char* typeName);
    // A region search for the brigade's path region, starting afresh.
    void StartRegionSearch(RMBrigade& brigade);
    // The first active plan, or null.
    RMAIPlan* CurrentPlan() const;
    int32_t OwnFaction() const;
    bool IsHomeOrForceBase(const RMCmdObject& object) const;
    bool IsPOI(const POILink& poi, const POILink& other) const;
    float SearchRange() const;

    int32_t stage = StageRestart;
    TaskForceLink taskForce;
    POILink agentPOI;
    BrigadeLink routBrigade;
    bool firstPlan = true;
    VX5Vector initialRoutDirection;
    POILink currentTarget;
    float invulnerableDays = 0.0f;
    uint32_t parentBrigadeId = 0;
    std::list<POILink> enemies;
    ObjectLink home;
    POILink homePOI;
    ObjectLink forceBase;
    POILink forceBasePOI;
    VX5Vector lastPosition;
    float positionDay = 0.0f;
    float rescoreDay = 0.0f;
    float replanDay = 0.0f;
};
