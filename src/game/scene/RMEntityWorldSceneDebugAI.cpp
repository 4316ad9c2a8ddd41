// RMEntityWorldScene: the overlays of the watched AI goal with its plans and of the raid routes.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/factions/RMAITargetManager.h"
#include "game/factions/ai/RMAIGoalDebug.h"
#include "game/factions/ai/RMAIPlan.h"
#include "game/factions/RMEntityFaction.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/settlements/RMRaidNode.h"
#include "game/world/RMGame.h"
#include "vx5/VX5StringUtils.h"

#include <unordered_set>

namespace
{
// The plan walk ends once more labels than this are filled.
constexpr size_t PlanLabelLimit = 2995;
constexpr uint32_t RaidCross = 0xFFFFFFFF;
constexpr uint32_t RaidLanding = 0xFFFF0000;
constexpr uint32_t RaidLink = 0xFF0000FF;
constexpr float RaidLineLift = 0.1f;
constexpr float RaidCrossHalf = 0.5f;
constexpr float RaidLabelLift = 2.0f;

// The goal's growable lists into the overlay's bounded ones, as far as they have room.
void CopyDebugBuffers(const RMAIDebugBuffers& buffers, DebugLineList& lines, DebugLabelList& labels)
{
    // Labels and lines are cut independently: a refused label ends this loop only, so a full label
    // list does not keep the lines below from being copied.
    for (const RMAIDebugLabel& label : buffers.labels)
        if (!labels.Add(VX5Vector3D(label.x, label.height, label.z), label.text))
            break;
    for (size_t i = 0; i + 1 < buffers.vertices.size(); i += 2)
    {
        const RMAIDebugVertex& a = buffers.vertices[i];
        const RMAIDebugVertex& b = buffers.vertices[i + 1];
        if (!lines.Add(VX5Vector3D(a.x, a.height, a.z), VX5Vector3D(b.x, b.height, b.z), a.colour))
            break;
    }
}

// The plans the goal's own drawing has shown already: its active and its scored plans.
std::unordered_set<const RMAIPlan*> PlansDrawnByGoal(RMAIGoal& goal)
{
    // The pointers serve as identities only and are not followed here. A plan that is both active
    // and scored is held once, and a null from an empty link does no harm, since the walk tests
    // for null before it looks in the set.
    std::unordered_set<const RMAIPlan*> drawn;
    for (const RMAIGoal::PlanLink& plan : goal.GetActivePlans())
        drawn.insert(plan.Get());
    for (const auto& [score, plan] : goal.GetScoredPlans())
        drawn.insert(plan.Get());
    return drawn;
}
} // namespace

void RMEntityWorldScene::CollectAIGoalDebug(DebugLineList& lines, DebugLabelList& labels) const
{
    RMAIDebugBuffers buffers;
    // The call needs a string to write to, but the overlay makes no use of it; the goal's text
    // reaches the screen through AppendAIDebugText.
    std::string text;
    if (!RMCollectWatchedGoalDebug(buffers, text))
        return;
    // The goal's own drawing goes in first, so when room is short it is the plans of the walk
    // below that are cut.
    CopyDebugBuffers(buffers, lines, labels);
    // Dereferenced below without a test of its own: this counts on RMCollectWatchedGoalDebug
    // answering true only while a goal is being watched.
    RMAIGoal* watched = RMDebuggedGoal.Get();
    const RMAITargetManager* manager = GetApp() != nullptr ? GetApp()->GetAITargetManager() : nullptr;
    if (manager == nullptr)
        return;
    // The goal has drawn its active and scored plans; the walk adds the rest of its plans, those
    // the target manager holds still unscored, so that each plan is drawn once.
    const std::unordered_set<const RMAIPlan*> drawn = PlansDrawnByGoal(*watched);
    for (const RMAIPlan* plan : manager->GetPlans())
    {
        if (plan == nullptr || plan->GetGoal().Get() != watched || drawn.contains(plan))
            continue;
        // Fresh buffers for each plan; shared ones would copy the earlier plans' labels and lines
        // again with every further plan.
        RMAIDebugBuffers planBuffers;
        plan->GetDebugText(planBuffers);
        plan->AddDebugLines(planBuffers);
        CopyDebugBuffers(planBuffers, lines, labels);
        // Tested after the copy, so the plan that crosses the limit still goes in as far as the
        // list has room. The goal's own labels count too: from 2990 labels, a plan that adds six
        // ends the walk at 2996.
        if (labels.GetCount() > PlanLabelLimit)
            break;
    }
}

void RMEntityWorldScene::DrawAIGoalOverlay()
{
    if (RMDeviceOf(GetApplication()) == nullptr || RMDebuggedGoal.Get() == nullptr)
        return;
    DebugLineList lines(OverlayLineCapacity);
    DebugLabelList labels(OverlayLabelCapacity);
    CollectAIGoalDebug(lines, labels);
    RMDrawDebugLinesAndLabels(*this, lines, labels);
}

void RMEntityWorldScene::CollectRaidRoutes(DebugLineList& lines, DebugLabelList& labels) const
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    for (const RMRaidNode* node : game->GetRaidNodes())
    {
        if (node == nullptr)
            continue;
        const float u = node->position.x;
        const float v = node->position.y;
        // Sampled once, at the node. The cross and the landing line lie flat at this height,
        // whatever the ground does at their far ends; only the links to nearby objects sample the
        // terrain again.
        const float h = game->GetTerrainHeight(u, v, true);
        const float y = h + RaidLineLift;
        lines.AddMapLine(u - RaidCrossHalf, v - RaidCrossHalf, y, u + RaidCrossHalf, v + RaidCrossHalf, y, RaidCross);
        lines.AddMapLine(u - RaidCrossHalf, v + RaidCrossHalf, y, u + RaidCrossHalf, v - RaidCrossHalf, y, RaidCross);
        // A region id of 0 stands for no landing place, and the node then gets no landing line.
        if (node->landingRegionId != 0)
            lines.AddMapLine(u, v, y, node->landingPosition.x, node->landingPosition.y, y, RaidLanding);
        // The text ends in a line break so that each faction name added below starts on a line of
        // its own. Node 7 may read "7, 1.50/0.25", then "12.00", then the names of the factions
        // whose defence goal has a point of interest for it.
        std::string text = VX5FormatString("%d, %.2f/%.2f\n%.2f\n", static_cast<int32_t>(node->GetID()),
                                           node->raidValue, node->evaluationValue, node->GetLastRaid());
        for (const std::unique_ptr<RMEntityFaction>& faction : game->GetFactions())
        {
            const RMAIGoal* defense = faction != nullptr ? faction->FindGoalByType(RMAIGoal::GoalDefenseManager) : nullptr;
            if (defense != nullptr && defense->FindObjectPOI(static_cast<int32_t>(node->GetID())).Get() != nullptr)
                text += faction->GetTypeName() + "\n";
        }
        // Map coordinates go into a 3-D position as (v, height, u), whereas AddMapLine takes them
        // as u, v. Swapping them here would put the label away from its cross.
        labels.Add(VX5Vector3D(v, h + RaidLabelLift, u), std::move(text));
        for (const RMCmdObject::Link& link : node->nearbyObjects)
        {
            const RMCmdObject* object = link.Get();
            if (object == nullptr)
                continue;
            VX5Vector to;
            object->GetPosition(to);
            lines.AddMapLine(u, v, y, to.x, to.y, game->GetTerrainHeight(to.x, to.y, true) + RaidLineLift, RaidLink);
        }
    }
}

void RMEntityWorldScene::DrawRaidRouteOverlay()
{
    if (RMDeviceOf(GetApplication()) == nullptr)
        return;
    DebugLineList lines(OverlayLineCapacity);
    DebugLabelList labels(OverlayLabelCapacity);
    CollectRaidRoutes(lines, labels);
    RMDrawDebugLinesAndLabels(*this, lines, labels);
}
