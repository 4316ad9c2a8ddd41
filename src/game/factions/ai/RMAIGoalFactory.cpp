// RMAIGoalFactory: the table of the saved goal kinds and the look-ups over it.
#include "game/factions/ai/RMAIGoalFactory.h"

#include "game/factions/ai/RMAIGoalDefend.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/factions/ai/RMAIGoalManageMigrants.h"
#include "game/factions/ai/RMAIGoalManageSheep.h"
#include "game/factions/ai/RMAIGoalOffense.h"
#include "game/factions/ai/RMAIGoalRaid.h"
#include "game/factions/ai/RMAIGoalRout.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

// Holds the one table behind saving and loading goals: the reader finds a kind by name, the writer
// by goal type, and each entry carries the functions of its class. The table is built at the first
// call and then shared. A new line needs KindCount raised with it, since too many entries do not
// compile and too few leave an empty one at the end.
const std::array<RMAIGoalFactory::Kind, RMAIGoalFactory::KindCount>& RMAIGoalFactory::GetKinds()
{
    static const std::array<Kind, KindCount> kinds = {
        Built<RMAIGoalManageSheep>(RMAIGoal::GoalManageSheep),
        Built<RMAIGoalManageMigrants>(RMAIGoal::GoalManageMigrants),
        Built<RMAIGoalDefenseManager>(RMAIGoal::GoalDefenseManager),
        Built<RMAIGoalOffense>(RMAIGoal::GoalOffense),
        Built<RMAIGoalRaid>(RMAIGoal::GoalRaid),
        Built<RMAIGoalRout>(RMAIGoal::GoalRout),
        Built<RMAIGoalDefend>(RMAIGoal::GoalDefend),
    };
    return kinds;
}

const RMAIGoalFactory::Kind* RMAIGoalFactory::FindBuiltKind(std::string_view name)
{
    for (const Kind& kind : GetKinds())
        if (kind.load != nullptr && RMAIGoal::GetGoalTypeName(kind.goalType) == name)
            return &kind;
    return nullptr;
}

const RMAIGoalFactory::Kind* RMAIGoalFactory::FindKind(int32_t goalType)
{
    for (const Kind& kind : GetKinds())
        if (kind.goalType == goalType)
            return &kind;
    return nullptr;
}

bool RMAIGoalFactory::IsSaved(const RMAIGoal& goal)
{
    const Kind* kind = FindKind(goal.GetGoalType());
    // A kind without a test of its own counts as saved for each of its goals.
    return kind != nullptr && kind->save != nullptr && (kind->isSaved == nullptr || kind->isSaved(goal));
}

void RMAIGoalFactory::Save(const RMAIGoal& goal, VX5XMLTree& element)
{
    if (!IsSaved(goal))
        VX5_THROW(VX5Exception, VX5FormatString("Error saving ai goal. Goal type not saved: %s",
                                                RMAIGoal::GetGoalTypeName(goal.GetGoalType()).c_str()));
    // IsSaved has just passed, so the kind and its save function are there to be called without
    // another test.
    FindKind(goal.GetGoalType())->save(goal, element);
}
