// RMEntityFaction: the faction's AI goals: adding and finding them and running them each frame.
#include "game/factions/RMEntityFaction.h"

#include "game/app/RMApp.h"
#include "game/factions/ai/RMAIGoalDefenseManager.h"
#include "game/factions/ai/RMAIPointOfInterest.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"

// Keeps the faction's list of AI goals and runs it once per ThinkGoals call. A goal is tied to
// this faction as it joins the list, and the link returned by AddGoal is what RemoveGoal takes
// back. ThinkGoals drops goals marked finished and lets the others think, so finishing a goal and
// erasing it are separate steps.
RMEntityFaction::GoalLink RMEntityFaction::AddGoal(RMAIGoal* goal)
{
    goal->SetFaction(this);
    return GoalLink(m_goals.push_back(goal));
}

// Returns the first match in list order, so with several goals of one type the earliest added
// wins; null when none matches.
RMAIGoal* RMEntityFaction::FindGoalByType(int32_t goalType) const
{
    for (RMAIGoal* goal : m_goals)
        if (goal->GetGoalType() == goalType)
            return goal;
    return nullptr;
}

RMAIGoal* RMEntityFaction::FindGoalById(int32_t goalId) const
{
    for (RMAIGoal* goal : m_goals)
        if (goal->GetId() == goalId)
            return goal;
    return nullptr;
}

void RMEntityFaction::RemoveGoal(const GoalLink& goal)
{
    if (goal.IsValid())
        m_goals.erase(goal);
}

bool RMEntityFaction::IsDefenseTarget(uint32_t objectId) const
{
    // No manager, no point of interest for the object, no target data on it, or dontCapture set
    // all give false.
    const RMAIGoal* manager = m_defenseManager.Get();
    if (manager == nullptr)
        return false;
    const RMAIGoal::POILink poi = manager->FindObjectPOI(static_cast<int32_t>(objectId));
    const auto* target = poi.IsValid() ? static_cast<const RMAIGoalDefenseManager::POITargetData*>(
                                             poi->FindUserData(RMAIPointOfInterest::DataTypeTarget))
                                       : nullptr;
    return target != nullptr && !target->dontCapture;
}

void RMEntityFaction::ThinkGoals()
{
    const RMApp* application = GetApp();
    const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    // Frame time is divided down to seconds, so 50 becomes 0.05; without an application or game
    // the goals still think, with zero time.
    const float seconds = game != nullptr ? game->GetGameTime().GetFrameTime() / 1000.0f : 0.0f;
    // The walk reads the next entry only after a goal has thought, so goals it appends are
    // reached too.
    for (auto position = m_goals.begin(); position != m_goals.end();)
    {
        RMAIGoal* goal = *position;
        if (goal->IsFinished())
        {
            // A goal that finishes during its own Think stays listed until the next call reaches
            // this test.
            position = m_goals.erase(position);
            continue;
        }
        try
        {
            goal->Think(seconds);
        }
        catch (const VX5Exception& error)
        {
            VX5WriteLog(VX5FormatString("AI goal %d (%s) stopped: %s", goal->GetId(),
                                        RMAIGoal::GetGoalTypeName(goal->GetGoalType()).c_str(), error.what()));
            // One failing goal must not stop the rest: it is marked finished here and erased on
            // the next walk. Exceptions of other kinds still leave the loop.
            goal->SetFinished(true);
        }
        ++position;
    }
}
