// RMBrigade: the previews of each command kind: an aimed move, a resize drag, a siege line, a rotation and an order drag.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadePreviewRules.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/brigades/RMMiniatureFigure.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMMarkerRecordStore.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRequest.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputManager.h"
#include "vx5/types/VX5Matrix.h"

#include <cmath>
#include <cstring>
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
// The front and back of a group's bounds (left, front, right, back).
constexpr size_t FrontEdge = 1;
constexpr size_t BackEdge = 3;
constexpr uint32_t ShiftKey = 0x10;
// A brigade this near its place on the siege line (squared) goes there without a path, unless the
// way crosses a region border or leaves a holder.
constexpr float SiegeHopSquared = 3.0f;
// The formation kind of a siege line.
constexpr uint32_t SiegeFormationKind = 15;

VX5Vector PointOf(const VariableData& data) { return VX5Vector(data.GetFloat(0), data.GetFloat(1)); }

// The footprint's alpha factors: an aimed move shows faintly, a dragged brigade fully.
constexpr float AimedFootprint = 0.6f;
constexpr float DraggedFootprint = 2.0f;
constexpr float Pi = 3.14159265358979f;
// The strategy map's figure pass and the copy its shadow is drawn from.
constexpr uint32_t FootprintPass = 23;
constexpr uint32_t FootprintCopyPass = 24;

// Draws the footprint: the brigade's figure as its record places and colours it.
void DrawFootprint(void* object, VX5EntityMesh* mesh, VX5Shader* shader, const RenderRecord& reference)
{
    const RMMarkerRecord* record = RMMarkerRecordStore::Find(reference);
    VX5Shader* own = record != nullptr && record->shader != nullptr ? record->shader : shader;
    if (object == nullptr || mesh == nullptr || own == nullptr || record == nullptr)
        return;
    VX5Matrix world;
    std::memcpy(&world.m[0][0], record->world, sizeof(record->world));
    RMDrawMiniatureFigure(
        *mesh, *own, world,
        VX5Colour(record->colour[0], record->colour[1], record->colour[2], record->colour[3]));
}

// Where the order puts the brigade, on the strategy map: its figure turned to the facing the order
// gives, in the owner's colour at the alpha, in the figure pass and its copy, with the ring of the
// brigades it holds at the same place.
void AddFootprint(RMBrigade& brigade, RMEntityWorldScene& scene, const VX5Vector& target,
                  const VX5Vector& facing, float alpha)
{
    const float heading = std::atan2(facing.y, facing.x);
    const VX5Matrix turn = VX5Matrix::RotationY(heading + Pi);
    const VX5Matrix inverse = VX5Matrix::RotationY(-heading - Pi);
    const VX5Matrix place = VX5Matrix::Translation(target.y, brigade.ComputeLoadFactor(), target.x);
    if (auto* mesh = dynamic_cast<VX5EntityMesh*>(brigade.miniature.get()))
    {
        RMMarkerRecord record;
        const VX5Matrix world = VX5Matrix::Multiply(turn, place);
        std::memcpy(record.world, &world.m[0][0], sizeof(record.world));
        std::memcpy(record.objectSpace, &inverse.m[0][0], sizeof(record.objectSpace));
        const VX5Colour colour = brigade.GetFactionColour();
        record.colour[0] = colour.r;
        record.colour[1] = colour.g;
        record.colour[2] = colour.b;
        record.colour[3] = alpha;
        const auto key = reinterpret_cast<uintptr_t>(mesh->GetType());
        RMMarkerRecordStore& records = scene.GetMarkerRecords();
        // Each pass draws its own record: the render objects never share one.
        for (const uint32_t pass : {FootprintPass, FootprintCopyPass})
            scene.AddRenderObject(pass, key, 0, &DrawFootprint, &brigade, mesh, records.Add(record), 0);
    }
    const float radius = brigade.GetType() != nullptr ? brigade.GetType()->miniatureradius : 1.0f;
    const VX5Matrix ring =
        VX5Matrix::Multiply(VX5Matrix::Multiply(VX5Matrix::Scaling(radius, 1.0f, radius), turn), place);
    brigade.AddContentMarkers(scene, ring, inverse, alpha);
}

// The member takes its place in its real row into the preview grouping: a brigade previewed on
// its own starts outside it.
void TakeRowPlaceIntoPreview(RMBrigade& member)
{
    member.formationManager.CopyLinks(PreviewLayer, GroupLayer);
    member.formationManager.SetGroupOffset(PosType::Preview, member.GetGroupOffset(PosType::GroupTarget));
}

// The siege leader's real row, as it stands, becomes its preview row: the members not yet
// previewed take their row places and formations into the preview, the resized one its place,
// so that the row can be laid out again without touching the real one.
void MirrorSiegeRowForPreview(RMBrigade& leader, RMBrigade& resized)
{
    leader.formationManager.CopyLinks(PreviewLayer, GroupLayer);
    RMBrigade* first = leader.GetLinkedBrigade(RMFormationManager::behind, GroupLayer);
    for (RMBrigade* member = first; member != nullptr;
         member = member->GetLinkedBrigade(RMFormationManager::right, GroupLayer))
    {
        if (!member->HasFlag(RMBrigade::FlagPreviewList))
        {
            TakeRowPlaceIntoPreview(*member);
            member->formationManager.CopyFormation(PosType::Preview, PosType::GroupTarget);
            member->AddToPreviewList();
        }
        else if (member == &resized && resized.GetGroupLeader(PreviewLayer) != &leader)
            TakeRowPlaceIntoPreview(resized);
        // A row whose links come round to its start (a closed one) ends there.
        if (member->GetLinkedBrigade(RMFormationManager::right, GroupLayer) == first)
            break;
    }
}

// The preview row of a resized group member: its neighbours make room for a wider formation or
// close up on a narrower one, the rows behind move by what the row gained in depth, and the group
// is centred again about its root. Answers the lateral middle taken off, where the root now stands.
float FitResizedRow(RMBrigade& brigade, RMBrigade& root)
{
    if (brigade.GetGroupLeader(PreviewLayer) != &root)
        TakeRowPlaceIntoPreview(brigade);
    const RMEntityFormation* preview = brigade.formationManager.GetFormation(PosType::Preview);
    const RMEntityFormation* target = brigade.formationManager.GetFormation(PosType::GroupTarget);
    const float d =
        (preview != nullptr ? preview->GetWidth() : 0.0f) - (target != nullptr ? target->GetWidth() : 0.0f);
    for (const RMFormationManager::LinkDir side : {RMFormationManager::right, RMFormationManager::left})
    {
        if (d > 0.0f)
            brigade.PushBrigades(side, true, 0.0f);
        else
            brigade.PushBrigadesToGap(side, -d / 2.0f, true);
    }
    RMBrigade* first = brigade.GetRowStart(GroupLayer);
    float before[4];
    float after[4];
    first->CalcGroupBounds(before, PosType::GroupTarget, GroupLayer, 1);
    first->CalcGroupBounds(after, PosType::Preview, PreviewLayer, 1);
    const float deeper = (after[FrontEdge] - after[BackEdge]) - (before[FrontEdge] - before[BackEdge]);
    if (deeper != 0.0f)
        first->ShiftGroupDepth(-deeper, PosType::Preview, PosType::Preview, PreviewLayer);
    const float middle = root.CentreGroup(true);
    root.formationManager.SetGroupOffset(PosType::Preview, VX5Vector(middle, 0.0f));
    return middle;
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
        AddFootprint(*this, scene, target, command.GetTargetDir(),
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
    {
        // The siege row takes the new width along its path; a row that cannot take it has no room.
        MirrorSiegeRowForPreview(root, *this);
        if (!root.ArrangeSiegeRow(*this, root.IsSiegeLineLoop(), true))
            command.SetError(ErrorSiegeSpace);
        return;
    }
    const float index = &root == this ? 0.0f : FitResizedRow(*this, root);
    VX5Vector offset;
    VX5Vector facing;
    root.GetFormationPos(offset, root.IsDummy() ? PosType::LocalTarget : mode, GroupLayer, 0.0f, index,
                         nullptr, nullptr);
    root.GetFormationDir(facing, root.IsDummy() ? PosType::LocalTarget : mode, GroupLayer, 0.0f, index,
                         nullptr);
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
    float widths = 0.0f;
    for (const RMCmdObject::Link& link : selection)
    {
        auto* brigade = dynamic_cast<RMBrigade*>(link.Get());
        if (brigade == nullptr)
            VX5_THROW(VX5Exception, "Non-brigade selected when trying to preview siege formation.");
        if (brigade->IsDummy() || brigade->IsInSameGroup(*this, PreviewLayer))
            continue;
        brigade->PreviewFormationType(SiegeFormationKind);
        widths += brigade->GetPreviewFormation()->GetWidth();
        brigade->AddToPreviewList();
        joining.push_back(brigade);
    }
    if (joining.empty())
        return;
    // Where the batch joins the line: under the pointer while it is dragged there, else nearest the
    // first brigade, moved into a gap of the line wide enough for the whole batch.
    float position = 0.0f;
    if (orderDrag)
    {
        VX5Vector mouse;
        scene.GetMouseMapPos(mouse);
        frontLine->ClosestPointOnChain(mouse, position, nullptr);
    }
    else
    {
        frontLine->ClosestPointOnChain(joining.front()->centre, position, nullptr);
        position = ClampSiegePosition(position, widths);
    }
    if (!containerLink.Get()->AddBrigadeToSiege(joining, *this, position, true))
    {
        if (!command.HasError())
            command.SetError(ErrorSiegeSpace);
        return;
    }
    RMApp* application = GetApplication();
    const bool shift = application != nullptr && application->GetInputManager().IsKeyDown(ShiftKey);
    RMPathFinder* finder = game->GetPathFinder();
    // Each brigade's way to its place on the line, asked once for each place.
    const auto previewPath = [&](RMBrigade& brigade)
    {
        const auto key = static_cast<int32_t>(brigade.GetID());
        VX5Vector end;
        brigade.GetFormationPos(end, PosType::Preview, PreviewLayer, 0.0f, 0.0f, nullptr, nullptr);
        RMCmdObject* holder = brigade.containerLink.Get();
        VX5Vector start = brigade.pos;
        VariableData exitPoint;
        if (shift)
            start = brigade.GetLastOrderedPosition();
        else if (holder != nullptr && command.FindVariable(Variable::VariableExitPt, exitPoint))
            start = PointOf(exitPoint);
        else if (holder != nullptr)
        {
            VX5Vector direction;
            float width = 0.0f;
            uint32_t gate = 0;
            if (!holder->GetExitPosition(end, brigade.IsWaterborne(), start, direction, width, gate))
                VX5_THROW(VX5Exception, "Can't find container exit.");
        }
        // A way found to another place, or from where a moving brigade no longer is, is asked again.
        if (command.HasPathRequests(key) &&
            ((brigade.TestStateB() && !shift) || command.GetPathEndPoint(key) != end))
            command.ReleasePathRequests(key);
        if (command.HasPathRequests(key) || finder == nullptr)
            return;
        const bool crosses = game->FindPathRegionAt(start) != game->FindPathRegionAt(end);
        if (!(VX5Vector::DistanceSquared(start, end) > SiegeHopSquared || crosses || holder != nullptr))
            return;
        RMPathRequest* request =
            finder->CreatePath(start, end, brigade.IsWaterborne(), brigade.GetTargetFormation()->GetWidth(),
                               true, true, true, RMPathRequest::LabelBrigadeSiegePreview);
        if (request != nullptr)
            command.AddPathRequest(key, request);
    };
    for (RMBrigade* brigade : joining)
        previewPath(*brigade);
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
        AddFootprint(*this, scene, command.GetTargetPoint(), dir,
                     Rules::FootprintAlpha(scene.GetStrategyMapBlend(), DraggedFootprint));
        return;
    }
    command.SetTargetOffset(mouse + action.dragOffset);
    command.SetTargetDir(action.formationDrag);
    // One brigade dragged near another's line may join it; a general goes where it is put.
    if (game->CountSelected(KindBrigade) > 1 || GetSubclass() == SubclassGeneral)
        return;
    FindLineJoinCandidate(scene, command.GetTargetPoint());
    // The join marker stands in the candidate's preview frame: a line that no preview moved is
    // shown where its target puts it.
    if (RMBrigade* candidate = g_joinCandidate.Get())
        if (RMBrigade* head = candidate->GetGroupLeader(GroupLayer); !head->HasFlag(FlagPreviewList))
            head->ResetTargetFormations(false);
}
