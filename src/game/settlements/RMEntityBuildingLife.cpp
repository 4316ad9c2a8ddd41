// RMEntityBuilding: the stage in force, construction and dismantling work, the fire, capture and
// abandonment, and the building's answers about the trade route it serves as a trade node.
#include "game/settlements/RMEntityBuilding.h"

#include "game/factions/RMEntityFaction.h"
#include "game/frontend/RMTipManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/quests/RMQuestSubTaskBuild.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMTradeRouteSupport.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>

namespace
{
using Command = RMEntityCommandType::RMCommand;

constexpr float FireGrowthWindow = 0.2f;
// Between 0.2 and 1.5 days after an attack the fire neither grows nor fades.
constexpr float FireDecayAfter = 1.5f;
// This and the next two are the days a burn level takes to cross its whole range between 0 and 1.
constexpr float ActiveGrowthDays = 15.0f;
constexpr float ActiveDecayDays = 3.0f;
constexpr float LastingDecayDays = 10.0f;
constexpr uint32_t LastingFireFlag = 1;
constexpr uint32_t AbandonMode = 2;
constexpr uint32_t NewsConstruction = 4;
constexpr uint32_t NewsCaptured = 3;
constexpr uint32_t NewsLost = 5;
constexpr float CapturedMineStage = 1.01f;
constexpr float CapturedStage = 0.01f;
constexpr uint32_t HudRefreshLow = 0xFF;
} // namespace

// Never below 1, so a type that defines no stages can still be worked up to stage 1.
float RMEntityBuilding::GetStageBound() const
{
    return std::max(static_cast<float>(GetBuildingType()->GetStageCount()), 1.0f);
}

const RMBuildingStage* RMEntityBuilding::GetCurrentStage() const
{
    return GetStageRecord();
}

// Wider than IsPlayerEffective: a match in either field is enough, whichever faction is in
// control.
bool RMEntityBuilding::BelongsToPlayer() const
{
    const RMGame* game = GetGame();
    if (game == nullptr)
        return false;
    const auto player = static_cast<int32_t>(game->GetPlayerFaction());
    return faction == player || captorFaction == player;
}

bool RMEntityBuilding::IsPlayerEffective() const
{
    const RMGame* game = GetGame();
    return game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction());
}

void RMEntityBuilding::RecomputeOwnerIncome() const
{
    RMGame* game = GetGame();
    const int32_t owner = GetControllingFaction();
    if (game == nullptr || owner < 0)
        return;
    if (RMEntityFaction* record = game->GetFaction(static_cast<uint32_t>(owner)))
        record->UpdateIncome();
}

void RMEntityBuilding::ShowCompletionTip(uint32_t& shown) const
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    uint32_t tip = 0;
    if (IsKindOf(KindMine) && stage >= 2.0f)
        tip = TipMine;
    else if (IsKindOf(KindVilla) && stage >= 1.0f)
        tip = TipVilla;
    else if (IsKindOf(KindFort) && stage >= 1.0f)
        tip = TipFort;
    if (tip == 0)
        return;
    game->GetTips().ShowTip(tip);
    shown = tip;
}

// PostMessage is called only once a scene is known, so without one no message is made at all.
void RMEntityBuilding::PostNews(RMBuildingMessage kind, RMCmdObject* worker, uint32_t category)
{
    RMGame* game = GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (scene == nullptr)
        return;
    scene->AddLogMessage(PostMessage(kind, worker), category, false);
}

void RMEntityBuilding::ThinkCommand(float work, RMCmdObject* worker)
{
    if (pendingCommand != nullptr && pendingCommand->GetCommand() == Command::CommandConstruct)
        AddWork(work, true, worker);
    else if (pendingCommand != nullptr && pendingCommand->GetCommand() == Command::CommandDestruct)
        AddWork(work, false, worker);
    else
        RMCmdObject::ThinkCommand(work, worker);
}

// The whole part of stage counts finished stages and the fraction is progress on the next. With 20
// man-days per stage, 5 of construction work adds 0.25. Construction stops at GetStageBound,
// dismantling at 0.
void RMEntityBuilding::AddWork(float work, bool construct, RMCmdObject* worker)
{
    const RMEntityBuildingType* type = GetBuildingType();
    const float stages = GetStageBound();
    const float manDays = type->constconstructmandays;
    bool post = false;
    RMBuildingMessage kind = MessageConstructionStarted;
    uint32_t category = NewsConstruction;
    uint32_t tip = 0;
    if (construct)
    {
        // Leaves before any news is chosen, so more work on a finished building does not report
        // completion again.
        if (std::trunc(stage) >= stages)
            return;
        // Must be tested before the stage is raised, as afterwards it would no longer be 0.
        if (stage <= 0.0f && work > 0.0f)
        {
            post = true;
            kind = MessageConstructionStarted;
            RecomputeOwnerIncome();
        }
        // Guards the division; with 0 man-days the work leaves the stage as it is.
        if (manDays != 0.0f)
        {
            stage = std::min(stage + work / manDays, stages);
            hitpoints = GetMaxHitpoints();
        }
        // Comes after the start test, so a single stretch of work from 0 to the last stage reports
        // only the completion.
        if (stage >= stages && !containerLink.IsValid() && IsPlayerEffective())
        {
            post = true;
            kind = MessageConstructionCompleted;
            ShowCompletionTip(tip);
        }
    }
    else
    {
        if (stage <= 0.0f)
            return;
        if (manDays != 0.0f)
            stage = std::max(stage - RMTradeRouteSupport::RuleConstant("constdestructmult") * work / manDays, 0.0f);
        if (stage <= 0.0f)
        {
            RecomputeOwnerIncome();
            post = true;
            // A worker of another faction makes this a destruction; no worker at all counts as
            // dismantling.
            if (worker != nullptr && worker->GetControllingFaction() != GetControllingFaction())
            {
                kind = MessageDestroyed;
                category = NewsLost;
            }
            else
                kind = MessageDismantled;
        }
    }
    if (post && BelongsToPlayer())
        PostNews(kind, worker, category);
    if (buildSubtask != nullptr && IsPlayerEffective())
        ConsiderBuildSubtask();
}

// A step of 1.5 days soon after an attack raises activeburnlevel from 0 by 1.5 / 15 = 0.1.
// burnlevel could rise by the full 1.5 but is held to that 0.1.
void RMEntityBuilding::UpdateFire(float days)
{
    if (daysUnattacked < FireGrowthWindow)
    {
        activeburnlevel = std::min(activeburnlevel + days / ActiveGrowthDays, 1.0f);
        if (burnlevel < activeburnlevel)
            burnlevel = std::min(burnlevel + days, activeburnlevel);
    }
    else if (daysUnattacked > FireDecayAfter)
    {
        activeburnlevel = std::max(activeburnlevel - days / ActiveDecayDays, 0.0f);
        // burnlevel fades more slowly than the active level, over 10 days against 3, and not at
        // all while the flag is set.
        if (!HasFlag(LastingFireFlag))
            burnlevel = std::max(burnlevel - days / LastingDecayDays, 0.0f);
    }
}

void RMEntityBuilding::Capture(Link& result, int32_t newHolder, uint32_t mode)
{
    RMGame* game = GetGame();
    const int32_t player = game != nullptr ? static_cast<int32_t>(game->GetPlayerFaction()) : NoFaction;
    // Read before faction is overwritten, because the old holder's list, the check below and the
    // news all depend on it.
    const int32_t old = GetControllingFaction();
    const bool playerInvolved = old == player || newHolder == player;
    // Thrown before anything changes, so a refused capture leaves the building and result as they
    // were.
    if (newHolder == old)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Cannot capture a building that is already controlled. %d, %d", GetID(), newHolder));
    if (faction == player || newHolder == player)
        UpdateRevealedCells(position.x, position.y, true);
    if (game != nullptr && old >= 0)
        if (RMEntityFaction* record = game->GetFaction(static_cast<uint32_t>(old)))
            record->RemoveBuilding(GetID());
    faction = newHolder;
    // Must follow the assignment above, as GetControllingFaction chooses the list the building
    // joins.
    if (game != nullptr && GetControllingFaction() >= 0)
        game->AddObjectToFaction(static_cast<uint32_t>(GetControllingFaction()), this);
    DetachTradeRoute();
    if (playerInvolved)
    {
        // Tested first because Abandon hands the building to faction 0, which would otherwise be
        // reported as a loss.
        if (mode == AbandonMode)
            PostNews(MessageAbandoned, nullptr, NewsConstruction);
        else if (newHolder == player)
            PostNews(MessageCaptured, nullptr, NewsCaptured);
        else
            PostNews(MessageLost, nullptr, NewsLost);
    }
    // The hooks see the new holder but still the old stage and active fire, which are reset
    // further down.
    for (const auto& hook : captureHooks)
        if (hook)
            hook(*this);
    if (buildSubtask != nullptr)
        ConsiderBuildSubtask();
    UpdateLinks();
    // Lets burnlevel fade again in UpdateFire. That level is not cleared here; only
    // activeburnlevel is.
    SetFlag(LastingFireFlag, false);
    daysUnattacked = DaysUnattackedAfterReset;
    // Linked objects whose current command is a capture drop it, as the holder has now changed.
    for (const Link& linked : linkedObjects)
        if (linked.IsValid() && linked->currentCommand != nullptr &&
            linked->currentCommand->GetCommand() == Command::CommandCapture)
            linked->SetCurrentCommand(nullptr);
    // Never lowers the stage: a building at 0 goes to 0.01, a mine at 0.4 to 1.01, and one at 2.5
    // stays. Being above 0, it gets no construction start news from later work.
    stage = std::max(stage, IsKindOf(KindMine) ? CapturedMineStage : CapturedStage);
    activeburnlevel = 0.0f;
    SetPendingCommand(nullptr);
    if (IsSelected())
        RaiseRefreshMask(HudRefreshLow);
    ClearCommandQueue();
    // Judged after the stage is raised. A mine just lifted to 1.01 still shows no tip, since it
    // needs 2, while a shrine shows one at any stage.
    if (game != nullptr && newHolder == player)
    {
        uint32_t tip = 0;
        if (IsKindOf(KindShrine))
            tip = TipShrine;
        else if (IsKindOf(KindMine) && stage >= 2.0f)
            tip = TipMine;
        else if (IsKindOf(KindVilla) && stage >= 1.0f)
            tip = TipVilla;
        else if (IsKindOf(KindFort) && stage >= 1.0f)
            tip = TipFort;
        if (tip != 0)
            game->GetTips().ShowTip(tip);
    }
    result = GetListLink();
}

void RMEntityBuilding::DetachTradeRoute()
{
    if (!tradeRouteLink.IsValid())
        return;
    RMTradeRoute* route = tradeRouteLink.Get();
    // Cleared before Detach, so a call coming back here from the route would find no link and
    // return.
    tradeRouteLink = VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>();
    route->Detach();
}

bool RMEntityBuilding::ExecuteCommand(RMEntityCommand* command)
{
    if (RMCmdObject::ExecuteCommand(command))
        return true;
    if (command == nullptr)
        return false;
    switch (command->GetCommand())
    {
    case Command::CommandDeleteTradeRoute:
        DetachTradeRoute();
        RaiseRefreshMask(HudRefreshLow);
        return true;
    case Command::CommandAbandon:
        Abandon();
        return true;
    default:
        return false;
    }
}

void RMEntityBuilding::Abandon()
{
    RMGame* game = GetGame();
    // Read before Capture changes the holder, because the income updated at the end is the old
    // owner's.
    const int32_t owner = GetControllingFaction();
    // Abandoned buildings go to faction 0, so Capture would throw for one that 0 already controls.
    if (owner <= 0)
        return;
    Link dropped;
    Capture(dropped, 0, AbandonMode);
    if (RMEntityFaction* record = game != nullptr ? game->GetFaction(static_cast<uint32_t>(owner)) : nullptr)
        record->UpdateIncome();
}

void RMEntityBuilding::FindFreeTradeNode(Link& out, const VX5Vector&, bool water)
{
    const RMTradeNodeKind kind = GetBuildingType()->tradenode;
    // The building can offer only itself. A water request needs TradeNodeWater, any other request
    // takes the remaining kinds except none, and a node that already has a route yields an empty
    // link.
    if (kind != TradeNodeNone && (kind == TradeNodeWater) == water && !tradeRouteLink.IsValid())
        out = GetListLink();
    else
        out = Link();
}

bool RMEntityBuilding::IsConnectedTo(const RMCmdObject* other) const
{
    const RMTradeRoute* route = tradeRouteLink.Get();
    if (route == nullptr || other == nullptr)
        return false;
    const uint32_t objectId = other->GetID();
    // Either end of the route counts, whether other is its object or its node.
    return route->GetStartObjId() == objectId || route->GetStartNodeId() == objectId ||
           route->GetEndObjId() == objectId || route->GetEndNodeId() == objectId;
}

void RMEntityBuilding::CheckStageRange() const
{
    const float stages = GetStageBound();
    // Only the whole part is held against the bound: with 3 stages, 3.9 passes and 4.0 throws. Any
    // negative stage throws too.
    if (stage < 0.0f || std::floor(stage) > stages)
        VX5_THROW(VX5Exception, VX5FormatString("Building (ID:%d) stage (%.2f) is outside of range of defined stages (%d).",
                                                GetID(), stage, static_cast<int32_t>(stages)));
}

// Called once work or a capture may have changed the stage or the holder, so the subtask judges
// the new state.
void RMEntityBuilding::ConsiderBuildSubtask()
{
    if (buildSubtask != nullptr)
        buildSubtask->Consider();
}
