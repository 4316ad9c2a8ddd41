// RMAIPlan: construction, steps and equality of plans.
#include "game/factions/ai/RMAIPlan.h"

#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAISubPlan.h"

#include <utility>

RMAIPlan::RMAIPlan(EvaluationFunction evaluate, const GoalLink& goal, std::string name, int32_t kind)
    : goal(goal), name(std::move(name)), kind(kind), evaluate(evaluate)
{
    // Uses up one number of a live goal, even if the plan is later dropped; a dead link leaves 0.
    if (RMAIGoal* owningGoal = goal.Get())
        goalPlanNumber = owningGoal->NextPlanNumber();
}

// Defaulted here because deleting the steps needs the full RMAISubPlan type.
RMAIPlan::~RMAIPlan() = default;

void RMAIPlan::AddStep(RMAISubPlan* step)
{
    steps.emplace_back(step);
}

bool RMAIPlan::operator==(const RMAIPlan& other) const
{
    // Must come first: the loop indexes both lists by this size.
    if (steps.size() != other.steps.size())
        return false;
    for (size_t index = 0; index < steps.size(); ++index)
        if (*steps[index] != *other.steps[index])
            return false;
    return true;
}
