// RMBrigade: the previews of each command kind: an aimed move, a resize drag, a siege line, a rotation and an order drag.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadePreviewRules.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Matrix.h"

#include <cmath>
#include <vector>

namespace
{
using Kind = RMEntityCommandType::RMCommand;
using Variable = RMEntityCommandType::RMCommandVariableType;
using VariableData = RMEntityCommandType::RMCommandVariableData;
using PosType = RMFormationManager::PosType;
using Rules = RMBrigadePreviewRules;

constexpr uint32_t GroupLayer = 0;
constexpr uint32_t PreviewLayer = 1;
constexpr uint32_t ErrorSiegeSpace = 43;
// The formation kind of a siege line.
constexpr uint32_t SiegeFormationKind = 15;

VX5Vector PointOf(const VariableData& data) { return VX5Vector(data.GetFloat(0), data.GetFloat(1)); }

// The footprint's alpha factors: an aimed move shows faintly, a dragged brigade fully.
constexpr float AimedFootprint = 0.6f;
constexpr float DraggedFootprint = 2.0f;
constexpr float Pi = 3.14159265358979f;

// The column of the brigades it holds, shown where the order puts it on the strategy map: as wide
// as the brigade's figure, turned with the facing the order gives.
void AddFootprintMarkers(RMBrigade& brigade, RMEntityWorldScene& scene, const VX5Vector& target,
                         const VX5Vector& facing, float alpha)
{
    const float radius = brigade.GetType() != nullptr ? brigade.GetType()->miniatureradius : 1.0f;
    const float heading = std::atan2(facing.y, facing.x);
    const VX5Matrix world =
        VX5Matrix::Multiply(VX5Matrix::Scaling(radius, 1.0f, radius), VX5Matrix::Translation(target.y, 0.0f, target.x));
    brigade.AddContentMarkers(scene, world, VX5Matrix::RotationY(-heading - Pi), alpha);
}

// 1 for a dummy or a brigade outside a layer-0 group, else 2.
uint32_t TargetMode(const RMBrigade& brigade)
{
    return brigade.IsDummy() || !brigade.IsInGroup(GroupLayer) ? PosType::LocalTarget : PosType::GroupTarget;
}
} // namespace

void RMBrigade::PreviewMove(RMEntityWorldScene& scene, RMEntityCommand& command)
{
    ResetTargetFormations(false);
    if (!command.IsTargetChosen())
        return;
    RMApp* application = GetApplication();
    const VX5Vector cursor = application != nullptr ? application->GetCursorManager().GetCursorPosition() : VX5Vector();
    const VX5Vector click =
        PointOf(command.GetVariableValue(Variable::VariableClickGuiPos, VariableData::FromFloats(0.0f, 0.0f)));
    const VX5Vector target = command.GetTargetPoint();
    if (Rules::HasLeftClick(click, cursor))
    {
        VX5Vector mouse;
        scene.GetMouseMapPos(mouse);
        VX5Vector aim = mouse - target;
        aim.Normalize();
        command.SetTargetDir(aim);
        command.SetVariable(Variable::VariableDrag, VariableData::FromInt(1));
    }
    // The land test would read every fleet's place as blocked: a water brigade is not asked.
    const RMGame* game = GetGame();
    if (!dummy && !IsWaterborne() && game != nullptr && command.GetTargetDir().IsUnitLength())
        GetPreviewFormation()->IsFootprintBlocked(*game, target, command.GetTargetDir());
    if (miniature != nullptr && scene.GetStrategyMapBlend() > RMEntityWorldScene::StrategyListingBlend &&
        command.GetTargetDir().IsUnitLength())
        AddFootprintMarkers(*this, scene, target, command.GetTargetDir(),
                            Rules::FootprintAlpha(scene.GetStrategyMapBlend(), AimedFootprint));
}

void RMBrigade::PreviewResize(RMEntityWorldScene& scene, RMEntityCommand& command)
{
    RMGame* game = GetGame();
    RMApp* application = GetApplication();
    const VX5Vector p = PointOf(command.GetVariableValue(Variable::VariableResizePt, VariableData{}));
    const VX5Vector d = PointOf(command.GetVariableValue(Variable::VariableResizeDir, VariableData{}));
    RMBrigade& root = *GetGroupLeader(GroupLayer);
    if (!root.HasFlag(FlagPreviewList))
        root.ResetTargetFormations(root.frontLine != nullptr);
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera != nullptr && application != nullptr)
    {
        const VX5Vector screen =
            Rules::HandleScreenDirection(camera->GetViewMatrix(), camera->GetProjectionMatrix(), p, d, centreHeight);
        // The cursor goes back to the middle every frame, so where it stands is this frame's move.
        VX5CursorManager& cursor = application->GetCursorManager();
        scene.GetMouseAction().dragAmount += Rules::ResizeIncrement(screen, cursor.GetCursorPosition(),
                                                               application->GetSettings().formationResizeScale);
        const int32_t steps = Rules::ResizeSteps(scene.GetMouseAction().dragAmount);
        if (steps != 0)
        {
            RMEntityFormation* preview = GetPreviewFormation();
            if (command.GetCommand() == Kind::CommandFormationResizeNumCols)
                preview->ResizeCols(steps);
            else
                preview->ResizeRows(steps);
            // The preview keeps the steps it took: only the rest waits for the next step.
            scene.GetMouseAction().dragAmount -= static_cast<float>(steps) * Rules::ResizeStep;
        }
        cursor.SetCursorPosition(VX5Vector(0.0f, 0.0f));
    }
    const uint32_t mode = TargetMode(*this);
    if (root.frontLine != nullptr)
        return;
    VX5Vector offset;
    VX5Vector facing;
    root.GetFormationPos(offset, root.IsDummy() ? PosType::LocalTarget : mode, GroupLayer, 0.0f, 0.0f, nullptr,
                         nullptr);
    root.GetFormationDir(facing, root.IsDummy() ? PosType::LocalTarget : mode, GroupLayer, 0.0f, 0.0f, nullptr);
    command.SetTargetOffset(offset);
    command.SetTargetDir(facing);
}

void RMBrigade::PreviewSiege(RMEntityWorldScene& scene, RMEntityCommand& command)
{
    if (frontLine == nullptr)
        VX5_THROW(VX5Exception, "Error trying to preview siege command with non siege leader");
    const RMCmdObject* target = command.GetTarget().Get();
    const RMCmdObject* container = containerLink.Get();
    if (target == nullptr || container == nullptr || target->GetID() != container->GetID())
        VX5_THROW(VX5Exception, "Siege targets don't match when preview siege command.");
    RMGame* game = GetGame();
    const RMEntityWorldScene::MouseAction& action = scene.GetMouseAction();
    const bool orderDrag = action.dragState == RMEntityWorldScene::PressDragging &&
                           action.mode == RMEntityWorldScene::ActionMoveBrigade;
    const RMGame::CmdLinkList selection = game->GetSelection();
    if (!orderDrag)
    {
        bool allOurs = true;
        for (const RMCmdObject::Link& link : selection)
        {
            const auto* brigade = dynamic_cast<const RMBrigade*>(link.Get());
            allOurs = allOurs && brigade != nullptr && brigade->GetGroupLeader(GroupLayer) == this;
        }
        if (allOurs)
            return;
    }
    if (!HasFlag(FlagPreviewList))
        ResetTargetFormations(true);
    std::vector<RMBrigade*> joining;
    for (const RMCmdObject::Link& link : selection)
    {
        auto* brigade = dynamic_cast<RMBrigade*>(link.Get());
        if (brigade == nullptr)
            VX5_THROW(VX5Exception, "Non-brigade selected when trying to preview siege formation.");
        if (brigade->IsDummy() || brigade->IsInSameGroup(*this, PreviewLayer))
            continue;
        brigade->PreviewFormationType(SiegeFormationKind);
        brigade->AddToPreviewList();
        joining.push_back(brigade);
    }
    if (!joining.empty() && !HasSiegeSpace(joining, *this))
    {
        if (!command.HasError())
            command.SetError(ErrorSiegeSpace);
    }
}

void RMBrigade::PreviewRotate(RMEntityWorldScene& scene, RMEntityCommand& command)
{
    ResetTargetFormations(false);
    float length = 0.0f;
    if (IsGroupRoot(GroupLayer))
    {
        float bounds[4] = {};
        CalcGroupBounds(bounds, PosType::Preview, GroupLayer, 0);
        length = std::fabs(bounds[3] - bounds[1]);
    }
    else
        length = GetPreviewFormation()->GetLength();
    VX5Vector pivot;
    GetFormationPos(pivot, TargetMode(*this), GroupLayer, -0.5f * length, 0.0f, nullptr, nullptr);
    VX5Vector mouse;
    scene.GetMouseMapPos(mouse);
    const VX5Vector aim =
        Rules::RotateAim(pivot, mouse, dir, command.GetVariableFloat(Variable::VariableDirOffset));
    command.SetTargetDir(aim);
    command.SetTargetOffset(pivot + aim * (0.5f * length));
    command.SetTarget(RMEntityCommand::TargetLink());
}

void RMBrigade::PreviewOrderDrag(RMEntityWorldScene& scene, RMEntityCommand& command)
{
    RMGame* game = GetGame();
    VX5Vector mouse;
    scene.GetMouseMapPos(mouse);
    const RMEntityWorldScene::MouseAction& action = scene.GetMouseAction();
    if (game->CountSelected(KindBrigade) <= 1 && scene.GetStrategyMapBlend() > RMEntityWorldScene::StrategyListingBlend)
    {
        AddFootprintMarkers(*this, scene, command.GetTargetPoint(), dir,
                            Rules::FootprintAlpha(scene.GetStrategyMapBlend(), DraggedFootprint));
        return;
    }
    command.SetTargetOffset(mouse + action.dragOffset);
    command.SetTargetDir(action.formationDrag);
    // One brigade dragged near another's line may join it; a general goes where it is put.
    if (game->CountSelected(KindBrigade) <= 1 && GetSubclass() != SubclassGeneral)
        FindLineJoinCandidate(scene, command.GetTargetPoint());
}
