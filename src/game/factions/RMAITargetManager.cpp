// RMAITargetManager: adding, requeuing, evaluating and deleting the AI's plans.
#include "game/factions/RMAITargetManager.h"

#include "game/factions/ai/RMAIGoal.h"
#include "game/factions/ai/RMAIPlan.h"

#include <algorithm>

RMAITargetManager::RMAITargetManager(RMApp* application) : m_application(application) {}

RMAITargetManager::~RMAITargetManager()
{
    // Queue entries are tracked references into the plan list, so they go before the plans they
    // point at.
    m_queue.clear();
    m_plans.clear();
}

RMAITargetManager::PlanLink RMAITargetManager::AddPlan(RMAIPlan* plan, bool registerPlan)
{
    // The counter rises before use, so the first plan gets number 1.
    plan->SetNumber(++m_planCounter);
    plan->SetOwner(this);
    const PlanLink link(m_plans.push_back(plan));
    if (registerPlan)
        RequeuePlan(link);
    return link;
}

void RMAITargetManager::RequeuePlan(const PlanLink& plan)
{
    if (!plan.IsValid())
        return;
    plan->SetState(RMAIPlan::StateQueued);
    // A plan whose goal is gone is still queued, but the next pass deletes it before evaluating
    // anything.
    if (RMAIGoal* goal = plan->GetGoal().Get())
        goal->GetPendingPlans().push_back(plan);
    m_queue.push_back(plan);
}

bool RMAITargetManager::Update(float)
{
    m_scoringWorkLeft = ScoringWorkPerFrame;
    // With null only orphaned plans go; their queue entries then read null and are dropped in the
    // loop below.
    RemovePlansOf(nullptr);
    for (auto entry = m_queue.begin(); entry != m_queue.end();)
    {
        RMAIPlan* plan = entry->Get();
        if (plan == nullptr)
        {
            entry = m_queue.erase(entry);
            continue;
        }
        const int32_t answer = plan->Evaluate();
        if (answer == RMAIPlan::EvaluationPending)
        {
            // A pending plan keeps its place, so it is asked ahead of later arrivals next frame.
            ++entry;
            continue;
        }
        if (answer == RMAIPlan::EvaluationFailed)
        {
            plan->SetState(RMAIPlan::StateFailed);
            plan->ResetScore();
        }
        else
            plan->SetState(RMAIPlan::StateEvaluated);
        // Only the queue's reference goes; the plan itself stays owned until its goal dies or it
        // is deleted.
        entry = m_queue.erase(entry);
    }
    return true;
}

bool RMAITargetManager::TakeScoringWork(uint32_t work)
{
    if (m_scoringWorkLeft == 0)
        return false;
    // The clamp stops the unsigned count wrapping: with 500 left, a request for 3000 is granted
    // and leaves 0, and the next is refused.
    m_scoringWorkLeft -= std::min(work, m_scoringWorkLeft);
    return true;
}

void RMAITargetManager::RemoveGoalPlans(RMAIGoal& goal)
{
    RemovePlansOf(&goal);
    goal.GetPendingPlans().clear();
}

void RMAITargetManager::DeletePlan(const PlanLink& plan)
{
    if (plan.IsValid())
        m_plans.erase(plan);
}

void RMAITargetManager::RemovePlansOf(const RMAIGoal* goal)
{
    for (auto position = m_plans.begin(); position != m_plans.end();)
    {
        const RMAIGoal* owner = (*position)->GetGoal().Get();
        if (owner == nullptr || owner == goal)
            position = m_plans.erase(position);
        else
            ++position;
    }
}
