// RMAIPlan: one candidate course of action of an AI goal: a named, scored list of steps.
#pragma once

#include "vx5/types/VX5PtrListIterTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RMAIGoal;
struct RMAIDebugBuffers;
class RMAISubPlan;
class RMAITargetManager;

/*
 A goal builds plans, hands them to the target manager, which owns them and runs their
 evaluation function over as many frames as it needs, and keeps only tracked references to them.
 A plan keeps its data only: choosing and carrying it out are the goal's business.
*/
class RMAIPlan
{
public:
    // Neither scored nor accepted; read as a float, the number the plans have always compared with.
    static constexpr float UnscoredScore = -8999999488.0f;

    enum State : int32_t
    {
        StateQueued = 0,
        StateFailed = 1,
        StateEvaluated = 2
    };
    // What an evaluation answers: 0 not ready, 2 failed, any other value done.
    static constexpr int32_t EvaluationPending = 0;
    static constexpr int32_t EvaluationFailed = 2;

    using EvaluationFunction = int32_t (*)(RMAIPlan* plan);
    using GoalLink = VX5PtrListIterTypes::tracked_iterator<RMAIGoal>;

    // Unowned, unnumbered, unscored and queued; takes the goal's next plan number when the goal
    // is live.
    RMAIPlan(EvaluationFunction evaluate, const GoalLink& goal, std::string name, int32_t kind);
    RMAIPlan(const RMAIPlan&) = delete;
    RMAIPlan& operator=(const RMAIPlan&) = delete;
    // Deletes the steps.
    virtual ~RMAIPlan();

    virtual void ResetScore() { score = UnscoredScore; }

    // The plan takes the step.
    void AddStep(RMAISubPlan* step);

    // The same number of steps, equal pairwise in order; names, kinds and scores do not count.
    bool operator==(const RMAIPlan& other) const;
    bool operator!=(const RMAIPlan& other) const { return !(*this == other); }

    RMAITargetManager* GetOwner() const { return owner; }
    void SetOwner(RMAITargetManager* manager) { owner = manager; }
    const GoalLink& GetGoal() const { return goal; }
    const std::vector<std::unique_ptr<RMAISubPlan>>& GetSteps() const { return steps; }
    const std::string& GetName() const { return name; }
    int32_t GetKind() const { return kind; }
    uint32_t GetNumber() const { return number; }
    void SetNumber(uint32_t value) { number = value; }
    uint32_t GetGoalPlanNumber() const { return goalPlanNumber; }
    float GetScore() const { return score; }
    void SetScore(float value) { score = value; }
    int32_t GetState() const { return state; }
    void SetState(int32_t value) { state = value; }
    // Runs the evaluation function; a plan without one fails.
    int32_t Evaluate() { return evaluate != nullptr ? evaluate(this) : EvaluationFailed; }

    // The debug view (RMAIGoalDebug.cpp). One label at the first live target: "%d %s (%.3f)" with
    // the goal plan number, the name and the score, and a line per step naming its command and
    // its target; none without a live target.
    virtual void GetDebugText(RMAIDebugBuffers& buffers) const;
    // Per step with a live target and a command of unit direction: an arrow along the direction
    // and a cross-bar across it at the target.
    virtual void AddDebugLines(RMAIDebugBuffers& buffers) const;

private:
    RMAITargetManager* owner = nullptr;
    GoalLink goal;
    std::vector<std::unique_ptr<RMAISubPlan>> steps;
    std::string name;
    int32_t kind;
    uint32_t number = 0;
    uint32_t goalPlanNumber = 0;
    float score = UnscoredScore;
    int32_t state = StateQueued;
    EvaluationFunction evaluate;
};
