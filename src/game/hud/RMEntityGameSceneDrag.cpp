// RMEntityGameScene: the formation handles a press starts and the drag of a brigade to a new place.
#include "game/hud/RMEntityGameScene.h"

#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityFormation.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <cmath>

namespace
{
using Variable = RMEntityCommand::Variable;
using VariableData = RMEntityCommand::VariableData;
using PosType = RMFormationManager::PosType;

// Squared distance from the pivot within which a rotation keeps its angle (0.548 units).
constexpr float RotateDeadZoneSquared = 0.3f;
// A target direction is taken as a unit vector within these squared lengths.
constexpr float UnitLengthLow = 0.98f;
constexpr float UnitLengthHigh = 1.02f;
constexpr uint32_t GroupLayer = 0;
constexpr uint32_t PreviewLayer = 1;
constexpr uint32_t AllGUIUpdates = 0xff;

// The limits apply to the squared length, which saves the root: a vector of length 0.995 gives
// 0.990 and passes, one of 0.98 gives 0.960 and fails, as does a zero vector.
bool IsUnitVector(const VX5Vector& v)
{
    const float length = v.LengthSquared();
    return length >= UnitLengthLow && length <= UnitLengthHigh;
}

// A point or direction as a command variable: (x, z, 0).
VariableData PointVariable(const VX5Vector& v) { return VariableData::FromFloats(v.x, v.y, 0.0f); }

// The depth of the brigade's formation in the slot; 0 without one.
float SlotDepth(const RMBrigade& brigade, uint32_t slot)
{
    // With a depth of 0 the side and back handles fall on the same row as the front one.
    const RMEntityFormation* formation = brigade.formationManager.GetFormation(slot);
    return formation != nullptr ? formation->GetLength() : 0.0f;
}
} // namespace

// Offsets run back from the front row: with a depth of 10 the front handle lies at 0, the side
// handles at -5 and the back one at -10. The left and back directions are the negated side and
// facing, so opposite handles pull opposite ways. Any other mode returns false and leaves both
// outputs untouched.
bool RMEntityGameScene::ResizeHandle(const RMBrigade& brigade, uint32_t mode, uint32_t slot, VX5Vector& point,
                                     VX5Vector& direction)
{
    const float depth = SlotDepth(brigade, slot);
    switch (mode)
    {
    case ActionResizeRight:
    case ActionResizeLeft:
        brigade.GetFormationPos(point, slot, GroupLayer, -0.5f * depth, 0.0f, nullptr, nullptr);
        brigade.GetFormationSide(direction, slot, GroupLayer, -0.5f * depth, 0.0f, nullptr);
        if (mode == ActionResizeLeft)
            direction = direction * -1.0f;
        return true;
    case ActionResizeFront:
        brigade.GetFormationPos(point, slot, GroupLayer, 0.0f, 0.0f, nullptr, nullptr);
        brigade.GetFormationDir(direction, slot, GroupLayer, 0.0f, 0.0f, nullptr);
        return true;
    case ActionResizeBack:
        brigade.GetFormationPos(point, slot, GroupLayer, -depth, 0.0f, nullptr, nullptr);
        brigade.GetFormationDir(direction, slot, GroupLayer, -depth, 0.0f, nullptr);
        direction = direction * -1.0f;
        return true;
    default:
        return false;
    }
}

// Gives the signed angle in radians from reference to the pointer as seen from the pivot;
// reference must be a unit vector. With reference (0, 1) the normal is (-1, 0): a pointer at
// offset (2, 0) gives +1.571 and one at (-2, 0) gives -1.571. Inside the dead zone it returns
// false and angle keeps its value.
bool RMEntityGameScene::RotateAngle(const VX5Vector& pivot, const VX5Vector& reference, const VX5Vector& pointer,
                                    float& angle)
{
    VX5Vector v = pointer - pivot;
    if (v.LengthSquared() <= RotateDeadZoneSquared)
        return false;
    v.Normalize();
    const VX5Vector normal(-reference.y, reference.x);
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN; the clamp prevents that. The result has no sign, so the normal decides it next.
    angle = std::acos(std::clamp(v.Dot(reference), -1.0f, 1.0f));
    if (v.Dot(normal) > 0.0f)
        angle = -angle;
    return true;
}

// Locking the wheel comes before reading its current command, so the command filled here is the
// one in force under the lock. The whole group turns, so all is measured on the leader, whichever
// member is selected first.
void RMEntityGameScene::BeginRotateDrag()
{
    mouseAction.dragState = PressDragging;
    m_contextWheel.Lock("formationrotate");
    RMEntityCommand* command = m_contextWheel.GetCurrentCommand();
    RMGame* game = Game();
    auto* front = game != nullptr ? dynamic_cast<RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade))
                                  : nullptr;
    if (command == nullptr || front == nullptr)
        return;
    RMBrigade& leader = *front->GetGroupLeader(GroupLayer);
    // A target direction that is not of unit length cannot serve as a facing, so the formation's
    // own facing at its local target replaces it before the target formations are reset.
    if (leader.currentCommand != nullptr && !IsUnitVector(leader.currentCommand->GetTargetDir()))
    {
        VX5Vector facing;
        leader.GetFormationDir(facing, PosType::LocalTarget, GroupLayer, 0.0f, 0.0f, nullptr);
        leader.currentCommand->SetTargetDir(facing);
    }
    leader.ResetTargetFormations(false);
    float depth = 0.0f;
    // A dummy leader takes its depth from the bounds of the group, as the extent between the
    // second and fourth values. Any other leader uses its final target formation, and without one
    // the depth stays 0 and the pivot lies on the front row.
    if (leader.IsDummy())
    {
        float bounds[4] = {};
        leader.CalcGroupBounds(bounds, PosType::GroupTarget, GroupLayer, 0);
        depth = std::fabs(bounds[3] - bounds[1]);
    }
    else if (const RMEntityFormation* target = leader.GetFinalTargetFormation())
        depth = target->GetLength();
    VX5Vector pivot;
    VX5Vector reference;
    // The pivot is the middle of the depth: for a depth of 8 it lies 4 behind the front.
    leader.GetFormationPos(pivot, PosType::LocalTarget, GroupLayer, -0.5f * depth, 0.0f, nullptr, nullptr);
    leader.GetFormationDir(reference, PosType::LocalTarget, GroupLayer, -0.5f * depth, 0.0f, nullptr);
    VX5Vector pointer;
    GetMouseMapPos(pointer);
    // A press too close to the pivot gives no angle, and the variable is then not written.
    if (float angle = 0.0f; RotateAngle(pivot, reference, pointer, angle))
        command->SetVariable(Variable::VariableDirOffset, VariableData::FromFloats(angle));
    // The target direction is the leader's present one and the turn travels apart from it in
    // VariableDirOffset. The preview comes last because it reads the finished command.
    command->SetTargetDir(leader.GetDirection());
    command->SetShown(true);
    leader.PreviewCommand(0, command, 0.0f);
}

// Works on exactly one selected brigade; with none or several it returns before the wheel is
// locked or the drag state changes.
void RMEntityGameScene::BeginResizeDrag()
{
    RMGame* game = Game();
    if (game == nullptr || game->CountSelected(RMWorldObject::KindBrigade) != 1)
        return;
    auto* brigade = dynamic_cast<RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade));
    if (brigade == nullptr)
        return;
    RMBrigade& leader = *brigade->GetGroupLeader(GroupLayer);
    // A real member of a group is measured at its place in the group, while a dummy or a brigade
    // on its own is measured at its local target.
    const uint32_t slot =
        !brigade->IsDummy() && brigade->IsInGroup(GroupLayer) ? PosType::GroupTarget : PosType::LocalTarget;
    if (brigade->CheckLeaderCommand())
    {
        mouseAction.dragState = PressDragging;
        mouseAction.dragAmount = 0.0f;
    }
    // The side handles change the number of columns, the front and back handles the number of
    // rows.
    const bool columns = mouseAction.mode == ActionResizeLeft || mouseAction.mode == ActionResizeRight;
    m_contextWheel.Lock(columns ? "formationresizenumcols" : "formationresizenumrows");
    RMEntityCommand* command = m_contextWheel.GetCurrentCommand();
    if (command == nullptr)
        return;
    command->SetShown(true);
    // A siege row resizes against the walls it besieges: the command is shown as theirs, and its
    // preview reads them as its target.
    if (leader.frontLine != nullptr && leader.containerLink.IsValid())
    {
        command->SetOwner(leader.containerLink);
        command->SetTarget(leader.containerLink);
    }
    VX5Vector point;
    VX5Vector direction;
    // Point and direction are written together or not at all, as ResizeHandle fills both or
    // returns false.
    if (ResizeHandle(*brigade, mouseAction.mode, slot, point, direction))
    {
        command->SetVariable(Variable::VariableResizePt, PointVariable(point));
        command->SetVariable(Variable::VariableResizeDir, PointVariable(direction));
    }
}

// Turns a press on a brigade into a drag. It records the facing of what is dragged and the offset
// from the pressed map point to its formation, so the formation need not jump to the pointer.
void RMEntityGameScene::StartFormationDrag()
{
    RMGame* game = Game();
    if (game == nullptr || game->CountHoveredOfKind(RMWorldObject::KindBrigade) == 0)
        return;
    mouseAction.dragState = PressDragging;
    auto* hovered = dynamic_cast<RMBrigade*>(game->FindHoveredObject(RMWorldObject::KindBrigade));
    if (hovered == nullptr)
        return;
    // Read before the selection below changes, and used afterwards to pick the slot to measure
    // from.
    const uint32_t slotInUse = hovered->GetActualPosType(PosType::Current);
    if (!hovered->IsSelected())
    {
        // A siege row is taken out alone; any other brigade brings its whole group.
        const bool sieging = hovered->GetGroupLeader(GroupLayer)->frontLine != nullptr;
        game->Select(RMGame::CmdLinkList{hovered->GetGameListLink()}, false, !sieging);
    }
    VX5Vector point;
    auto* group = dynamic_cast<RMBrigade*>(game->GetSelectedGroupLeader(GroupLayer));
    if (group != nullptr && group->frontLine == nullptr)
    {
        // The slot was found for the hovered brigade, but the leader is the one measured. A
        // brigade standing by its group target therefore maps to the leader's local target, and
        // any other case to the leader's current place.
        const uint32_t slot = slotInUse == PosType::GroupTarget ? PosType::LocalTarget : PosType::Current;
        group->GetFormationDir(mouseAction.formationDrag, slot, PreviewLayer, 0.0f, 0.0f, nullptr);
        group->GetFormationPos(point, slot, PreviewLayer, 0.0f, 0.0f, nullptr, nullptr);
        // A press at (10, 4) on a formation at (12, 5) gives the offset (2, 1).
        mouseAction.dragOffset = point - mouseAction.pressMap;
    }
    else if (auto* brigade = game->CountSelected(RMWorldObject::KindBrigade) == 1
                                 ? dynamic_cast<RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade))
                                 : nullptr)
    {
        brigade->GetFormationDir(mouseAction.formationDrag, slotInUse, GroupLayer, 0.0f, 0.0f, nullptr);
        brigade->GetFormationPos(point, slotInUse, GroupLayer, 0.0f, 0.0f, nullptr, nullptr);
        mouseAction.dragOffset = point - mouseAction.pressMap;
    }
    else
    {
        // With neither a usable group nor a single brigade there is no common formation to
        // measure, so the drag starts at the pointer itself with a fixed facing.
        mouseAction.dragOffset = VX5Vector(0.0f, 0.0f);
        mouseAction.formationDrag = VX5Vector(0.0f, -1.0f);
    }
    g_GUIUpdateFlags |= AllGUIUpdates;
}
