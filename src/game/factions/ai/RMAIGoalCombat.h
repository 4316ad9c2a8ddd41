// RMAIGoalCombat: the goal that fights a battle for its parent goal: pairs the task force's brigades with enemy brigades and commands each.
#pragma once

#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

class RMBrigade;
class RMEntityCommand;
class VX5XMLTree;

/*
 A parent goal (defend, hold ground, offense, raid) that meets enemy brigades hands its task
 force and those enemies to a combat goal; when it sees no more enemies it takes the task force
 back and cancels the combat goal. The agents are the task force's brigades, seen through their
 points; the enemies are points of this goal for the enemy brigades.

 The work is spread over frames: a full evaluation (stage 0) is followed by the melee contacts,
 route requests, one route check a frame, one score a frame, the assignment by enemy and by agent
 and the planning of one agent a frame (stages 1, 3, 4, 2, 5, 6, 7, 9); then the goal waits in
 stage 10, plans again after a day and evaluates again after three. Every command is made by its
 type's name, handed to the brigade and let go by the goal. Main thread only.
*/
class RMAIGoalCombat : public RMAIGoal
{
public:
    using BrigadeLink = RMAIGoal::BrigadeLink;

    enum CombatTask : int32_t
    {
        TaskAttack = 0,
        TaskRange = 5,
        TaskEvade = 6,
        TaskHold = 7,
        TaskMergeGeneral = 8
    };
    // The debug name of a task; empty for the values without one.
    static const char* GetTaskName(int32_t task);

    static constexpr uint32_t DataTypeAgent = RMAIDataType("CBTA");
    static constexpr uint32_t DataTypeEnemy = RMAIDataType("CBTE");

    // A score and the point it was given to, in a list kept best first.
    struct Candidate
    {
        float score = 0.0f;
        POILink poi;
    };
    using CandidateList = std::list<Candidate>;
    // Files the candidate behind every entry of equal or higher score.
    static void InsertCandidate(CandidateList& list, float score, const POILink& poi);

    // The 'CBTA' item of an agent's point.
    class POIAgentCombatData : public RMAIPointOfInterest::UserDataBase
    {
    public:
        explicit POIAgentCombatData(RMAIPointOfInterest* owner) : UserDataBase(owner) {}
        uint32_t GetDataType() const override { return DataTypeAgent; }
        void SetTask(int32_t newTask, const POILink& newTarget, const VX5Vector& newPoint, const VX5Vector& newDirection);
        // No target, no direction, hold.
        void Clear();
        // Clear, and no candidate enemies; the enemy paths stay.
        void Reset();

        // Enemy object id: whether the route to it is blocked.
        std::map<uint32_t, bool> enemyPaths;
        CandidateList candidateEnemies;
        POILink target;
        VX5Vector approachDirection;
        // The target's centre for an attack, the agent's own centre or its firing spot at range.
        VX5Vector point;
        int32_t task = TaskHold;
    };

    // The 'CBTE' item of an enemy's point.
    class POIEnemyCombatData : public RMAIPointOfInterest::UserDataBase
    {
    public:
        explicit POIEnemyCombatData(RMAIPointOfInterest* owner) : UserDataBase(owner) {}
        uint32_t GetDataType() const override { return DataTypeEnemy; }
        void AddAttacker(const POILink& agent) { attackers.push_back(agent); }

        CandidateList candidateAgents;
        std::list<POILink> attackers;
    };

    // Stages of the think (see the class comment).
    static constexpr int32_t StageEvaluate = 0;
    static constexpr int32_t StageContacts = 1;
    static constexpr int32_t StageRouteChecksDone = 2;
    static constexpr int32_t StageRouteRequests = 3;
    static constexpr int32_t StageRouteChecks = 4;
    static constexpr int32_t StageScoring = 5;
    static constexpr int32_t StageAssignByEnemy = 6;
    static constexpr int32_t StageAssignByAgent = 7;
    static constexpr int32_t StagePlanning = 9;
    static constexpr int32_t StageWaiting = 10;
    static constexpr int32_t StageFinished = 11;
    // Days after which the waiting goal plans again, and evaluates again.
    static constexpr float ReplanDays = 1.0f;
    static constexpr float ReevaluateDays = 3.0f;
    // The kind's constants: the shared ones, then its own three.
    static constexpr int32_t ConstantCount = SharedConstantCount + 3;

    // An empty goal, to be loaded by its parent: stage 10, no task force, no enemies.
    RMAIGoalCombat(RMEntityFaction* faction, const GoalLink& parent);
    // The goal a parent makes on first meeting enemies: it commands the task force from then on
    // and has a point for each live enemy brigade. Raises "Error creating Combat goal. Taskforce
    // is not valid." (before any goal is made) for a task force that is not live.
    static RMAIGoalCombat* Create(RMEntityFaction* faction, const GoalLink& parent, const TaskForceLink& taskForce,
                                  const std::list<BrigadeLink>& enemies);
    // Gives the task force up when it still commands it.
    ~RMAIGoalCombat() override;

    // The enemies become those brigades: entries that went or are no longer listed go (the agents
    // on the latter are released first), new brigades get points.
    void SetEnemies(const std::list<BrigadeLink>& enemies);
    // Every agent aimed at that enemy is cleared.
    void ReleaseAgentsOf(uint32_t enemyObjectId);

    void Think(float seconds) override;
    // 1 when the agent was handled, 2 when skipped.
    int32_t MakePlan(const POILink& agent);
    // Scores the pair into both candidate lists; 2 when skipped, else 1.
    int32_t ScoreEnemyForAgent(const POILink& agent, const POILink& enemy);
    // The proposed direction turned away from the enemy's attackers: a side drawn once, tried
    // first, then the other; each live attacker with a unit approach within 60 degrees of the
    // candidate turns it to 60 degrees beside that attacker, on the attempt's side, and an attempt
    // that strays below the limit (a cosine) from the proposal fails. (0, 0) when both fail.
    VX5Vector SpreadApproach(const POILink& enemy, const VX5Vector& proposed, float limit) const;

    TaskForceLink GetTaskForce(int32_t) const override { return taskForce; }
    const float* GetConstants() const override;
    const float* GetThreatTable(int32_t argument) const override;
    int32_t GetGoalType() const override { return GoalCombat; }
    bool AcceptsJoin(RMAIGoal*) const override { return false; }
    // Into the task force; false without a live one.
    void AddBrigade(RMBrigade* brigade) override;
    void ResetPlanStage() override { stage = StageEvaluate; }
    bool IsPlanComplete() const override { return stage == StageFinished; }
    bool IsPlanning() const override { return stage >= StageContacts && stage <= StagePlanning; }
    // "%d - Combat (Parent: %d)\n\n" and one line per agent with a brigade.
    std::string& GetDebugText(std::string& text) override;

    // The "combatgoal" element's own keys after the base's: "taskforceid" and one "enemy" per
    // enemy with a live point. Load raises "Error loading combat goal enemy. ID %d was not found
    // or is not a brigade." for an enemy id without a point of a live brigade.
    void Save(VX5XMLTree& element) const;
    void Load(const VX5XMLTree& element);

    int32_t GetStage() const { return stage; }
    void SetStage(int32_t value) { stage = value; }
    bool GetEnemyCanFight() const { return enemyCanFight; }
    const std::list<POILink>& GetEnemies() const { return enemies; }
    float GetLastEvaluationDay() const { return lastEvaluationDay; }
    float GetLastPlanningDay() const { return lastPlanningDay; }
    static POIAgentCombatData* AgentData(const POILink& poi, bool create);
    static POIEnemyCombatData* EnemyData(const POILink& poi, bool create);

private:
    // The stages.
    void Evaluate();
    void FindMeleeContacts();
    void RequestRoutes();
    void CheckNextRoute();
    void ScoreNextPair();
    void AssignByEnemy();
    void AssignByAgent();
    void PlanNextAgent();
    void Wait();

    // The agents of both forces, land first; the enemies as they are.
    void RebuildWorkLists();
    // The agent under the cursor is still in the task force and the enemy under it is a live
    // brigade still listed.
    bool IsValidPair(const POILink& agent, const POILink& enemy) const;
    // The enemy cursor moves on; at its end the agent cursor does and the enemy cursor restarts.
    // True when the agent cursor has reached its end.
    bool AdvancePair();
    bool IsEnemyListed(const RMAIPointOfInterest* enemy) const;
    // The arrival direction of the agent's route at the enemy.
    VX5Vector ArrivalDirection(const POILink& agent, const POILink& enemy) const;
    // Enemy can fight, from the enemies; skipContained leaves out the contained ones.
    void UpdateEnemyCanFight(bool skipContained);

    // The parts of MakePlan.
    void PlanAttack(RMBrigade& brigade, POIAgentCombatData& record, RMBrigade* enemy);
    void PlanRange(RMBrigade& brigade, POIAgentCombatData& record, RMBrigade* enemy);
    void PlanMergeGeneral(RMBrigade& brigade);
    // A command of that name aimed at the object or the point, handed to the brigade.
    void Command(RMBrigade& brigade, const char* name, const RMCmdObject* target, const VX5Vector& point,
                 bool sprint) const;
    // E's free frontage for the direction: the least 2 acos(a . d) over its other attackers.
    float FreeFrontage(const POILink& enemy, const VX5Vector& direction, const RMAIPointOfInterest* self) const;

    int32_t stage = StageWaiting;
    TaskForceLink taskForce;
    bool enemyCanFight = false;
    std::list<POILink> enemies;
    std::list<POILink> agentWork;
    std::list<POILink> enemyWork;
    std::list<POILink>::iterator agentCursor = agentWork.end();
    std::list<POILink>::iterator enemyCursor = enemyWork.end();
    float lastEvaluationDay = 0.0f;
    float lastPlanningDay = 0.0f;
};
