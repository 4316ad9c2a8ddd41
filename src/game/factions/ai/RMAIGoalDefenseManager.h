// RMAIGoalDefenseManager: a computer faction's strategic goal: it keeps the faction's targets, assesses them on the game clock, keeps its garrisons in balance and shares the offense-control token with the other factions.
#pragma once

#include "game/factions/ai/RMAIFactionTarget.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPointOfInterest.h"

#include <cstdint>
#include <deque>
#include <list>
#include <string>
#include <utility>

class RMCity;
class RMRaidNode;
class VX5XMLTree;

/*
 The manager plans nothing itself and owns no task force. Its points are the faction's targets
 (holdings, raid nodes, the places the scripts name) and the enemy brigades its region search
 finds around them. Its Think is a staged pass on the game clock: from the fourth campaign phase
 on, every half day it assesses every target (RMAIGoalDefenseManagerTargets.cpp) and turns the
 tasks into goals; every six days it checks the faction's budget and recruit pools and disbands
 garrison brigades when one runs over (RMAIGoalDefenseManagerGarrison.cpp).

 All managers of the process share the offense-control token, which lets one computer faction at
 a time start a primary offensive, and the list of running primary offensives
 (RMAIGoalDefenseManagerShared.cpp). That state is not saved; a new or loaded game starts it
 afresh. Only the scenario and saved-game reader makes managers, at most one per faction. Main
 thread only.
*/
class RMAIGoalDefenseManager : public RMAIGoal
{
public:
    // What the manager knows of one target, hung on its point as 'TRGT' data.
    using POITargetData = RMAIFactionTarget;

    // The stages of Think.
    enum Stage : int32_t
    {
        StageWait = 0,
        StageSearch = 1,
        StageAssess = 3,
        StageStartGoals = 4,
        StageGoals = 5,
        StageRankBudget = 6,
        StageReliefBudget = 7,
        StageRankHome = 8,
        StageReliefHome = 9,
        StageRankForeign = 10,
        StageReliefForeign = 11
    };
    // The modes of DisbandOneBrigade: what the disbanding should free.
    enum DisbandMode : int32_t
    {
        DisbandGold = 1,
        DisbandRecruits = 2,
        DisbandFood = 3
    };

    // The scenario rules the manager follows: the factions that act on their holdings and raid
    // before the last campaign phase, and the first faction that takes part in the token (the
    // two before it are the nobody and the player slots).
    static constexpr int32_t EarlyHoldingsFactionA = 7;
    static constexpr int32_t EarlyHoldingsFactionB = 6;
    static constexpr int32_t EarlyRaidFactionA = 7;
    static constexpr int32_t EarlyRaidFactionB = 2;
    static constexpr int32_t FirstTokenFaction = 2;
    // The clock of the pass.
    static constexpr float PassIntervalDays = 0.5f;
    static constexpr float BudgetIntervalDays = 6.0f;
    static constexpr uint32_t PointsPerFrame = 5;
    // A point whose object moved less than this (squared) in the same region keeps its routes.
    static constexpr float POIMoveSquared = 0.3f;
    // The index of the search range in the kind's constants.
    static constexpr int32_t ConstSearchRange = 23;

    // Joins the faction's goal list; does not yet become its defense manager (Load does).
    explicit RMAIGoalDefenseManager(RMEntityFaction* faction);
    ~RMAIGoalDefenseManager() override;

    // A manager read from a "defensemanager" goal element. Raises "Error loading defense manager.
    // Faction already has a defense manager." when the faction has one, taking the new goal out
    // of its list again; else the faction's reference names the new manager.
    static RMAIGoalDefenseManager* Load(RMEntityFaction* faction, const VX5XMLTree& element);

    bool IsAvailable(void*) const override { return true; }
    void Think(float seconds) override;
    int32_t GetGoalType() const override { return GoalDefenseManager; }
    bool WantsObjectPOI(const ObjectLink& object) override;
    bool KeepPOI(const POILink& poi) override;
    void ResetPlanStage() override { stage = StageWait; }
    bool IsPlanComplete() const override { return false; }
    bool IsPlanning() const override { return false; }
    // One label per target, 3.0 above the ground.
    void DrawExtraDebug(RMAIDebugBuffers& buffers) override;

    // Targets (RMAIGoalDefenseManagerTargets.cpp).
    // The object's point gets a target record when it has none; a new record asks for seeding.
    void AddFactionTarget(const ObjectLink& object);
    // The assessment of one point: threat, exposure, garrison and task. 1.
    int32_t AssessTarget(const POILink& poi);
    // 2 without a record; raises "Target is not a raid node." for another object; else 1.
    int32_t AssessRaidNode(const POILink& poi);
    // The node's raid value and threat from its nearby objects, stamped with the day.
    static void EvaluateRaidNode(RMRaidNode& node, float day, int32_t player);
    bool IsUnderAttack(const POILink& poi) const;
    bool WantsTradeRoute(const POILink& poi) const;
    // The exposure sum of the player's holdings around the position.
    float MeasureExposure(const VX5Vector& position) const;
    // Task goals (RMAIGoalDefenseManagerTasks.cpp). Keeps the running goal of the point's task
    // when it still fits, else gives it up and makes the goal the task asks for: 1 when the point
    // was handled, 2 when its goal cannot be made now (no record, base, token or budget).
    // Raises "Cannot create ai goal. Unrecognized task." for an offense of another task.
    int32_t CreateTaskGoal(const POILink& poi);
    // The faction's holding the point's task is best started from; empty when none scores above 0.
    POILink FindBestBase(const POILink& poi);
    // How well the base suits the target's task: 0 or below is of no use. Raid evaluations are
    // written to the debugger output; raises "Error raid task assigned to non-raid POI.".
    float EvaluateBase(const POITargetData& target, const POILink& base);
    // The running goal (live) fits the record's task.
    static bool GoalFitsTask(const RMAIGoal& goal, int32_t task);
    // The steps after a new raid or offense goal is made for the record: its reference, status
    // and stamps, the debugger line and the primary offensives. 1.
    int32_t AdoptRaid(POITargetData& target, RMAIGoal& raid, const RMCmdObject& node, RMCmdObject& base,
                      bool amphibious);
    int32_t AdoptOffense(POITargetData& target, RMAIGoal& offense);
    // The command numbers of the offense tasks.
    static int32_t OffenseCommand(int32_t task);
    // The free land brigades of the holding by kind (0 or 1 fighters, 2 workers and slaves, 3
    // all of these without generals and catapults), less the city's income reserve of fighters
    // unless the options say OptionNoReserve (RMAIGoalSpareBrigades.cpp).
    Reinforcement CollectSpareBrigades(const RMCmdObject& holding, int32_t kind, int32_t options) const;

    // Garrisons (RMAIGoalDefenseManagerGarrison.cpp).
    void UpdateGarrison(POITargetData& target);
    void RecruitGarrison(POITargetData& target);
    void DisbandOneBrigade(POITargetData& target, int32_t mode);

    // The shared state (RMAIGoalDefenseManagerShared.cpp).
    void TakeOffenseControl();
    void ReleaseOffenseControl();
    static void ShuffleOffenseOrder(const RMGame& game);
    // Once a frame before the factions think: prunes the primary offensives.
    static void UpdateSharedState(RMGame& game);
    // Back to the start, when a game starts or is loaded.
    static void ResetSharedState();
    static std::string& GetDebugOverview(std::string& out, const RMGame& game);
    static std::list<GoalLink>& GetPrimaryOffensives();
    static int32_t GetOffenseControlHolder();
    static float GetLastPrimaryOffenseDay();
    static void SetLastPrimaryOffenseDay(float day);

    // The faction's figures against the AI difficulty row.
    static int32_t BudgetMargin(int32_t expenses);
    // The minimum of armed brigades and the food days an exposure asks for.
    static uint32_t MinimumArmedBrigades(int32_t exposure);
    static float RequiredFoodDays(int32_t exposure);

    int32_t GetStage() const { return stage; }
    void SetStage(int32_t value) { stage = value; }
    bool NeedsSeeding() const { return needsSeeding; }
    float GetLastOffensePassDay() const { return lastOffensePassDay; }
    float GetLastBudgetCheckDay() const { return lastBudgetCheckDay; }
    using ReliefList = std::list<std::pair<float, RMAIPointOfInterest*>>;
    const ReliefList& GetReliefList() const { return reliefList; }

private:
    void Seed();
    void StartTargetPass(const RMGame& game);
    void CheckBudget();
    void AssessNext();
    void CreateNextGoals();
    void RankNext(int32_t next);
    // Stages 7, 9 and 11.
    void Relieve(int32_t reliefStage);
    // The ranking score of a point for the relief list, or false when it does not qualify.
    bool ReliefScore(const RMAIPointOfInterest& poi, float& score) const;
    // The faction's type may build ships.
    bool CanBuildTriremes() const;
    // The AI row's setting (one of RMGame's indices).
    float Setting(uint32_t index) const;

    int32_t stage = StageWait;
    bool needsSeeding = true;
    POILink cursor;
    float lastOffensePassDay = 0.0f;
    float lastBudgetCheckDay = 0.0f;
    ReliefList reliefList;
};
