// RMAITargetManager: the one owner of every AI plan, which evaluates the queued plans a little each frame.
#pragma once

#include "vx5/types/VX5PtrList.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5PtrListLinkTypes.h"

#include <cstdint>
#include <list>

class RMAIGoal;
class RMAIPlan;
class RMApp;

/*
 Owned by the application, which makes it right after the running game. Goals build candidate
 plans and hand them here; the manager numbers them, keeps them while their goal lives, and once
 a frame asks each queued plan's evaluation function for an answer, so that expensive scoring
 (routes through the path finder, threat sums) is spread over frames. Goals keep only tracked
 references, which read as dead once the manager has deleted a plan.

 The enabled flag is what the script command "enableai" sets; the manager does not read it.
 Main thread only.
*/
class RMAITargetManager
{
public:
    using PlanLink = VX5PtrListIterTypes::tracked_iterator<RMAIPlan>;
    using PlanList = VX5PtrList<RMAIPlan, VX5PtrListLinkTypes::TrackedLink<RMAIPlan>>;

    explicit RMAITargetManager(RMApp* application);
    RMAITargetManager(const RMAITargetManager&) = delete;
    RMAITargetManager& operator=(const RMAITargetManager&) = delete;
    // Deletes every plan; the queue goes with them.
    ~RMAITargetManager();

    // Nothing can fail: answers true.
    bool Init() { return true; }

    // Takes the plan, numbers it and answers the reference to it. When registered, the plan is
    // queued for evaluation and listed among its live goal's pending plans; otherwise it is only
    // owned (and deleted with its goal's other plans).
    PlanLink AddPlan(RMAIPlan* plan, bool registerPlan);
    // Queues a plan for evaluation once more, also one still in the queue.
    void RequeuePlan(const PlanLink& plan);
    // One evaluation pass: the frame's scoring work is renewed, the plans of goals that are gone
    // are deleted, then each queued plan is asked once, in queue order. The frame time is not
    // used. Answers true.
    bool Update(float frameTime);
    // Deletes the plans of that goal, and of every goal that is gone, and empties the goal's
    // pending plans.
    void RemoveGoalPlans(RMAIGoal& goal);
    // Deletes one owned plan; a dead reference is ignored.
    void DeletePlan(const PlanLink& plan);

    // The scoring work that one frame allows, in points weighed at one route sample each: about
    // a millisecond of route threat. Each pass renews it.
    static constexpr uint32_t ScoringWorkPerFrame = 12000;
    // An evaluation function asks before it weighs its route: false once this frame's work is
    // spent, and the function answers "not ready" and is asked again in the next frame. A piece
    // is granted while any work is left, however large, so that no plan waits for ever.
    bool TakeScoringWork(uint32_t work);
    uint32_t GetScoringWorkLeft() const { return m_scoringWorkLeft; }

    RMApp* GetApplication() const { return m_application; }
    uint32_t GetPlanCounter() const { return m_planCounter; }
    const PlanList& GetPlans() const { return m_plans; }
    const std::list<PlanLink>& GetQueue() const { return m_queue; }
    bool IsEnabled() const { return m_enabled != 0; }
    void SetEnabled(bool enabled) { m_enabled = enabled ? 1 : 0; }

private:
    // Deletes every plan whose goal is gone or, when given, is that goal.
    void RemovePlansOf(const RMAIGoal* goal);

    RMApp* m_application;
    uint32_t m_planCounter = 0;
    PlanList m_plans;
    std::list<PlanLink> m_queue;
    uint8_t m_enabled = 1;
    uint32_t m_scoringWorkLeft = ScoringWorkPerFrame;
};
