// RMBrigade: the preview of a command being aimed: hand-over to the group root, the preview paths and the kind's own preview.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadePreviewRules.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputManager.h"

#include <string>

namespace
{
using Kind = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;
using Dir = RMFormationManager::LinkDir;

constexpr uint32_t GroupLayer = 0;
constexpr uint32_t PreviewLayer = 1;
constexpr uint32_t ShiftKey = 0x10;
// Error codes a player causes while aiming.
constexpr uint32_t ErrorTerrainBlocked = 1;
constexpr uint32_t ErrorPathNotFound = 4;
// A standing brigade at its goal keeps its preview paths within this squared distance of it.
constexpr float AtGoalSquared = 0.1f;

bool IsOneOf(uint32_t kind, std::initializer_list<uint32_t> kinds)
{
    for (uint32_t k : kinds)
        if (kind == k)
            return true;
    return false;
}

// A player's error is written once: the first reason stays.
void SetErrorOnce(RMEntityCommand& command, uint32_t error)
{
    if (!command.HasError())
        command.SetError(error);
}

bool IsPlayersOrDebug(const RMBrigade& brigade)
{
    const RMApp* application = brigade.GetApplication();
    return brigade.IsPlayersBrigade() || (application != nullptr && application->IsDebugMode());
}
} // namespace

// Finds the game scene and passes on to the overload that does the work. Both overloads return
// true on every path, so the result does not tell whether anything was previewed; problems are
// reported through the command's error.
bool RMBrigade::PreviewCommand(uint32_t, RMEntityCommand* command, float hold)
{
    RMGame* game = GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    if (command == nullptr || scene == nullptr)
        return true;
    return PreviewCommand(*scene, command, hold);
}

// Only the front and left links count; a brigade linked in another direction alone gets false.
bool RMBrigade::HasPreviewLink(uint32_t layer) const
{
    return formationManager.IsLinked(Dir::front, layer) || formationManager.IsLinked(Dir::left, layer);
}

// The result has three meanings: this brigade previews the command itself, another brigade does it
// instead, or, when null, this call previews nothing.
RMBrigade* RMBrigade::FindPreviewHandler(uint32_t commandKind, bool handOverAlways) const
{
    RMBrigade* self = const_cast<RMBrigade*>(this);
    if (!handOverAlways)
        return self;
    if (HasPreviewLink(PreviewLayer))
    {
        RMBrigade* root = GetGroupLeader(PreviewLayer);
        // A selected root is not called from here; null just keeps this member out of the preview.
        return root != nullptr && root != this && !root->IsSelected() ? root : nullptr;
    }
    (void)commandKind;
    // A member of a wholly selected group: the group's root speaks for it.
    if (!IsInGroup(PreviewLayer) && HasPreviewLink(GroupLayer) && TestGroupFlags(GroupLayer, 1, 0, false, true))
        return nullptr;
    return self;
}

bool RMBrigade::PreviewCommand(RMEntityWorldScene& scene, RMEntityCommand* command, float hold)
{
    if (command == nullptr)
        return true;
    RMGame* game = GetGame();
    RMApp* application = GetApplication();
    // A command that already carries an error is left as it is, so the first reason survives later
    // calls.
    if (game == nullptr || command->HasError())
        return true;
    const bool shift = application != nullptr && application->GetInputManager().IsKeyDown(ShiftKey);
    const uint32_t kind = command->GetCommand();

    // With at most one object selected, these four kinds concern the brigade itself, even when it
    // is linked into a group. A lone selected member aiming CommandSiege previews itself; with
    // CommandMove its links decide.
    const bool single = game->GetSelection().size() <= 1 &&
                        IsOneOf(kind, {Kind::CommandMoveDrag, Kind::CommandFormationResizeNumCols,
                                       Kind::CommandFormationResizeNumRows, Kind::CommandSiege});
    RMBrigade* handler = FindPreviewHandler(kind, !single);
    if (handler != this)
    {
        if (handler != nullptr)
            handler->PreviewCommand(scene, command, hold);
        return true;
    }

    // The order matters. Stale requests go first, because PreviewPath does nothing while the
    // command still holds requests under this brigade's ID. The shared exit comes next, because
    // PreviewPath may start from the exit point it writes.
    ReleaseStalePreviewPaths(*command);
    bool sharedContainer = false;
    if (!PreviewSharedExit(*command, sharedContainer))
        return true;
    PreviewPath(*command, hold, shift, sharedContainer);
    // This runs after PreviewPath so that a blocked goal keeps its error 1 and is not overwritten
    // with 4.
    if (!command->HasError() && command->HasFailedPathRequest())
        command->SetError(ErrorPathNotFound);

    const RMEntityWorldScene::MouseAction& action = scene.GetMouseAction();
    const bool orderDrag = action.dragState == RMEntityWorldScene::PressDragging &&
                           action.mode == RMEntityWorldScene::ActionMoveBrigade;
    // CommandMove splits in two: without an order drag it ends here, with one it falls through to
    // the last branch. The siege test lies between them, so a dragged move whose type calls for
    // the siege formation goes to PreviewSiege.
    if (kind == Kind::CommandMove && !orderDrag)
        PreviewMove(scene, *command);
    else if (kind == Kind::CommandFormationResizeNumCols || kind == Kind::CommandFormationResizeNumRows)
        PreviewResize(scene, *command);
    else if (IsSiegePreview(*command))
        PreviewSiege(scene, *command);
    else if (kind == Kind::CommandFormationRotate || kind == Kind::CommandFormationRotateTarget)
        PreviewRotate(scene, *command);
    else if (kind == Kind::CommandMove)
        PreviewOrderDrag(scene, *command);
    return true;
}

bool RMBrigade::IsSiegePreview(const RMEntityCommand& command)
{
    const int32_t use = command.GetType()->GetUseSiegeFormation();
    if (use == RMEntityCommandType::FormationAlways)
        return true;
    if (use != RMEntityCommandType::SiegeFormationInformation)
        return false;
    // A missing target, or one that is not a brigade, makes the cast null and the answer false.
    const auto* target = dynamic_cast<const RMBrigade*>(command.GetTarget().Get());
    return target != nullptr && target->IsInGroup(GroupLayer);
}

// The newest order wins: the back of the queue, then the running command, then the place where the
// brigade stands. A null entry at the back falls through to the running command.
VX5Vector RMBrigade::GetLastOrderedPosition() const
{
    if (!commandQueue.empty() && commandQueue.back() != nullptr)
        return commandQueue.back()->GetTargetPoint();
    if (currentCommand != nullptr)
        return currentCommand->GetTargetPoint();
    return pos;
}

void RMBrigade::ReleaseStalePreviewPaths(RMEntityCommand& command)
{
    const auto key = static_cast<int32_t>(GetID());
    if (!command.HasPathRequests(key))
        return;
    // Each condition must hold to keep the paths. A goal 0.3 away gives 0.09 squared and passes,
    // one 0.4 away gives 0.16 and fails. The end point is compared exactly, so moving the target
    // point drops the paths.
    const bool keep = IsPlayersOrDebug(*this) && currentCommand == nullptr &&
                      VX5Vector::DistanceSquared(pos, goalPos) <= AtGoalSquared &&
                      command.GetPathEndPoint(key) == command.GetTargetPoint();
    // This clears the requests of the whole command, not just those under this brigade's key.
    if (!keep)
        command.ReleaseAllPathRequests();
}

// Writes the exit of the container that the whole selection shares into the command. True with
// sharedContainer unset means there is no such container, or the brigade is in a front line. False
// means the container itself sits in another one, and the caller then ends the preview.
bool RMBrigade::PreviewSharedExit(RMEntityCommand& command, bool& sharedContainer)
{
    sharedContainer = false;
    RMGame* game = GetGame();
    RMCmdObject* shared = RMCmdObject::GetCommonContainer(game->GetSelection()).Get();
    if (shared == nullptr || frontLine != nullptr)
        return true;
    sharedContainer = true;
    if (shared->containerLink.Get() != nullptr)
        return false;
    VX5Vector point;
    VX5Vector direction;
    float width = 0.0f;
    uint32_t gate = 0;
    // The exit depends on the target point and on whether the brigade is waterborne. Finding none
    // is treated as an exception, not as a player's error on the command.
    if (!shared->GetExitPosition(command.GetTargetPoint(), IsWaterborne(), point, direction, width, gate))
        VX5_THROW(VX5Exception, "Can't find container exit.");
    command.SetVariable(Variable::VariableExitPt, VariableData::FromFloats(point.x, point.y));
    command.SetVariable(Variable::VariableExitDir, VariableData::FromFloats(direction.x, direction.y));
    command.SetVariable(Variable::VariableExitWidth, VariableData::FromFloats(width));
    command.SetVariable(Variable::VariableExitGate, VariableData::FromInt(static_cast<int32_t>(gate)));
    if (!HasFlag(FlagPreviewList))
        ResetTargetFormations(IsSiegePreview(command));
    return true;
}

void RMBrigade::PreviewPath(RMEntityCommand& command, float hold, bool shift, bool sharedContainer)
{
    const auto key = static_cast<int32_t>(GetID());
    VariableData exitPoint;
    const bool hasExit = command.FindVariable(Variable::VariableExitPt, exitPoint);
    const bool contained = containerLink.Get() != nullptr;
    // An existing request under this key ends the call, so repeated calls while aiming do not
    // start the same search again. A contained brigade goes on only with a shared container and a
    // stored exit point, since its path starts there unless shift is held.
    if (!command.GetType()->UsesPath() || command.HasPathRequests(key) ||
        captiveState == CaptiveRouting || captiveState == CaptiveSurrendered ||
        !IsPlayersOrDebug(*this) ||
        (currentCommand != nullptr && currentCommand->GetCommand() != Kind::CommandMove) || frontLine != nullptr ||
        (dummy && !IsInGroup(GroupLayer)) || (contained && !(sharedContainer && hasExit)))
        return;
    RMGame* game = GetGame();
    // Shift comes first: the path then continues from the last ordered position, even for brigades
    // in a shared container.
    const VX5Vector start = shift             ? GetLastOrderedPosition()
                            : sharedContainer ? VX5Vector(exitPoint.GetFloat(0), exitPoint.GetFloat(1))
                                              : pos;
    const VX5Vector end = command.GetTargetPoint();
    const RMPathRegion* endRegion = game->FindPathRegionAt(end);
    const uint32_t medium = IsWaterborne() ? RMPathRegion::FlagWater : RMPathRegion::FlagLand;
    // The goal's region must carry the flag of the brigade's own medium, so a land brigade aimed
    // at a region with only the water flag gets the blocked error and no search.
    if (endRegion == nullptr || (endRegion->GetFlags() & medium) == 0)
    {
        SetErrorOnce(command, ErrorTerrainBlocked);
        return;
    }
    const RMCmdObject* target = command.GetTarget().Get();
    const auto* mover = dynamic_cast<const RMMobileObject*>(target);
    // A chosen target that cannot move, or has speed 0, is searched at once. Other goals must
    // first be held longer than the threshold, which avoids a search for each point the pointer
    // passes.
    const bool standingChoice = command.IsTargetChosen() && target != nullptr && (mover == nullptr || mover->speed == 0.0f);
    if (!standingChoice && !(hold > RMBrigadePreviewRules::HoldThreshold))
        return;
    // A short hop needs no path only within one region. Across a region border, or out of a
    // container, even a short way is searched.
    if (VX5Vector::DistanceSquared(start, end) <= RMBrigadePreviewRules::ShortHopSquared &&
        game->FindPathRegionAt(start) == endRegion && !contained)
        return;
    float width = 0.0f;
    if (dummy)
    {
        float bounds[4] = {};
        CalcGroupBounds(bounds, RMFormationManager::GroupTarget, GroupLayer, 0);
        // A dummy has the width of its whole group at the target: bounds of 4 and 12 give 8, and
        // the absolute value makes their order irrelevant.
        width = std::fabs(bounds[2] - bounds[0]);
    }
    else
        width = GetTargetFormation()->GetWidth();
    RMPathFinder* finder = game->GetPathFinder();
    if (finder == nullptr)
        return;
    RMPathRequest* request =
        finder->CreatePath(start, end, IsWaterborne(), width, true, true, true, RMPathRequest::LabelBrigadePreview);
    if (request == nullptr)
        return;
    // The request's region test is bound to this brigade through its pointer, so the brigade has
    // to outlive the test's use.
    request->GetObjectTest() = RMPathRequest::ObjectTest{&RMBrigade::TestPathRegion, this};
    // The key is the brigade's ID, the same one DrawPreviewRibbons uses to find the requests it
    // draws.
    command.AddPathRequest(key, request);
}
