// RMEntityGameScene: the preview of the wheel's command on the selected objects, and the preview group of a move.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityArmyLayout.h"
#include "game/world/RMGame.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>
#include <limits>

VX5PtrListIterTypes::tracked_iterator<RMBrigade> g_joinCandidate;
float g_joinOffset = 0.0f;
int32_t g_joinSide = 0;
int32_t g_joinFormationSlot = 0;

namespace
{
constexpr uint32_t GroupLayer = 0;
constexpr uint32_t PreviewLayer = 1;
// The rows of a preview group stand this far apart.
constexpr float PreviewGroupSpacing = 12.0f;
// The error codes of a preview that cannot be shown: a group not wholly selected, a siege
// target without its siege leader.
constexpr uint32_t ErrorNotAllGroup = 50;
constexpr uint32_t ErrorNoSiegeLeader = 6;
// The error of a command whose place is blocked ground.
constexpr uint32_t ErrorBlockedGround = 1;

bool IsSiegeCommand(const RMEntityCommand& command)
{
    return command.GetType()->GetUseSiegeFormation() == RMEntityCommandType::FormationAlways;
}

// Every selected brigade's group leader stands in a siege row round the target.
bool AllLeadersBesiege(RMGame& game, const RMCmdObject* target)
{
    for (const RMCmdObject::Link& link : game.GetSelection())
        if (const auto* brigade = dynamic_cast<const RMBrigade*>(link.Get()))
        {
            const RMBrigade* leader = brigade->GetGroupLeader(GroupLayer);
            if (leader == nullptr || leader->frontLine == nullptr || leader->containerLink.Get() != target)
                return false;
        }
    return true;
}

// Every selected object previews the command.
void PreviewOnSelection(RMGame& game, RMEntityCommand& command, float restSeconds)
{
    const RMGame::CmdLinkList selection = game.GetSelection();
    for (const RMCmdObject::Link& link : selection)
        if (RMCmdObject* object = link.Get())
            object->PreviewCommand(0, &command, restSeconds);
}
} // namespace

void RMEntityGameScene::ResetCommandPreview()
{
    if (RMGame* game = Game())
        game->ClearPreviewList();
    // The preview group's dummy of the last frame goes with the list it was marked in.
    m_previewDummy.reset();
    g_joinOffset = 0.0f;
    g_joinSide = 0;
    g_joinFormationSlot = 0;
    g_joinCandidate = VX5PtrListIterTypes::tracked_iterator<RMBrigade>();
}

void RMEntityGameScene::PreviewWheelCommand()
{
    RMEntityCommand* command = m_contextWheel.GetCurrentCommand();
    ResetCommandPreview();
    RMGame* game = Game();
    if (game == nullptr || game->GetSelection().empty() || command == nullptr || command->HasError())
        return;
    const float restSeconds = GetMouseMapPosAge();
    auto* front = dynamic_cast<RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade));
    if (front == nullptr)
    {
        PreviewOnSelection(*game, *command, restSeconds);
        return;
    }
    const bool siege = IsSiegeCommand(*command);
    // Brigades that already besiege the target stay in their siege rows; others leave their groups
    // to be previewed on their own.
    const bool dragging = mouseAction.mode == ActionMoveBrigade && mouseAction.dragState == PressDragging;
    const bool joining = siege && command->GetTarget().IsValid() && !dragging &&
                         AllLeadersBesiege(*game, command->GetTarget().Get());
    if (siege && !joining)
        DetachSelectedFromGroups(false);
    else if (command->GetType()->ChangesActiveCommand() && !joining)
        DetachSelectedFromGroups(true);
    // The wheel shows every command it holds, so any "Move" of it previews as a group.
    bool merge = command->GetCommand() == RMEntityCommandType::CommandMove;
    if (front->containerLink.IsValid())
    {
        const RMGame::CmdLinkList& selection = game->GetSelection();
        if (siege || !selection.front().IsValid())
            merge = false;
        else if (!command->GetTarget().IsValid() || command->GetTarget().Get() != front->containerLink.Get() ||
                 command->GetType()->MustExitContainer())
            merge = true;
    }
    if (merge)
    {
        if (!PreviewGroupMerge(siege))
        {
            command->SetError(ErrorNotAllGroup);
            return;
        }
        front->GetGroupLeader(PreviewLayer)->PreviewCommand(0, command, restSeconds);
        return;
    }
    const uint32_t code = command->GetCommand();
    if (siege && code != RMEntityCommandType::CommandFormationResizeNumRows &&
        code != RMEntityCommandType::CommandFormationResizeNumCols)
    {
        RMCmdObject* target = command->GetTarget().Get();
        if (target == nullptr ||
            !(target->IsKindOf(RMWorldObject::KindCity) || target->IsKindOf(RMWorldObject::KindBuilding)))
            return;
        RMBrigade* leader = target->FindSiegeLeader(false);
        if (leader == nullptr)
        {
            // A siege the target has no leader for is refused, not previewed.
            VX5WriteLog(VX5FormatString("Error previewing command (%s) siege formation. Siege leader not found for "
                                        "target. (%u)\n",
                                        command->GetType()->GetSpec().typeName.c_str(), target->GetID()));
            command->SetError(ErrorNoSiegeLeader);
            return;
        }
        leader->PreviewCommand(0, command, restSeconds);
        return;
    }
    PreviewOnSelection(*game, *command, restSeconds);
}

bool RMEntityGameScene::PreviewGroupMerge(bool siege)
{
    RMGame* game = Game();
    if (game == nullptr)
        return true;
    auto* group = dynamic_cast<RMBrigade*>(game->GetSelectedGroupLeader(GroupLayer));
    if (group != nullptr && group->frontLine != nullptr)
        group = nullptr;
    if (group != nullptr && !group->IsSelected())
        game->Select(RMGame::CmdLinkList{group->GetGameListLink()}, true, false);
    if (game->CountSelected(RMWorldObject::KindBrigade) == 1)
    {
        auto* alone = dynamic_cast<RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade));
        if (alone != nullptr)
        {
            alone->ResetTargetFormations(siege);
            alone->AddToPreviewList();
        }
        return true;
    }
    if (group != nullptr)
    {
        group->ResetTargetFormations(siege);
        return true;
    }
    RMEntityArmyLayout::Brigades loose;
    const RMGame::CmdLinkList selection = game->GetSelection();
    for (const RMCmdObject::Link& link : selection)
    {
        auto* brigade = dynamic_cast<RMBrigade*>(link.Get());
        if (brigade == nullptr)
            continue;
        brigade->AddToPreviewList();
        if (!brigade->IsDummy())
        {
            loose.push_back(brigade);
            continue;
        }
        if (!brigade->TestGroupFlags(GroupLayer, 1, 0, false, true))
        {
            // A group moved in part has no one preview place; the move is refused instead.
            VX5WriteLog("Error previewing group merge. Sub-group is not all selected.\n");
            return false;
        }
        brigade->formationManager.ClearLinks(PreviewLayer);
    }
    if (loose.size() < 2)
    {
        // One brigade beside whole groups previews as it stands.
        for (RMFormationOwner* brigade : loose)
            static_cast<RMBrigade*>(brigade)->ResetTargetFormations(siege);
        return true;
    }
    auto* first = static_cast<RMBrigade*>(loose[0]);
    auto* second = static_cast<RMBrigade*>(loose[1]);
    m_previewDummy = MakePreviewDummy(*first);
    RMBrigade& dummy = *m_previewDummy;
    dummy.AddToPreviewList();
    // A dummy leads a group of two at least; the layout then places every brigade afresh.
    dummy.formationManager.Link(RMFormationManager::right, PreviewLayer, first->GetAnchorLink());
    first->formationManager.Link(RMFormationManager::right, PreviewLayer, second->GetAnchorLink());
    RMEntityArmyLayout::AddBrigades(&dummy, loose, true, PreviewGroupSpacing);
    // The member nearest the group's middle places the dummy.
    RMBrigade* centre = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (RMBrigade* member = dummy.GetNextGroupMember(PreviewLayer, 0); member != nullptr;
         member = member->GetNextGroupMember(PreviewLayer, 0))
    {
        const float offset = member->GetGroupOffset(RMFormationManager::Preview).Length();
        if (offset < nearest)
        {
            nearest = offset;
            centre = member;
        }
    }
    if (centre == nullptr)
        VX5_THROW(VX5Exception, "Error finding sub-leader to place preview group.");
    // A group leaving a holder is previewed from the holder, facing south. The dummy only stands
    // there: it lives for one frame, so the holder's contents are not changed for it.
    VX5Vector place = centre->pos;
    VX5Vector facing = centre->GetDirection();
    if (centre->containerLink.IsValid())
    {
        place = centre->GetOutermostContainer()->GetWorldPosition();
        facing = VX5Vector(0.0f, -1.0f);
    }
    dummy.SetPosition(place);
    dummy.SetDirection(facing);
    dummy.goalPos = place;
    dummy.goalDir = facing;
    return true;
}

void RMEntityGameScene::JoinLineOnMove()
{
    RMGame* game = Game();
    RMBrigade* candidate = g_joinCandidate.Get();
    RMEntityCommand* command = m_contextWheel.GetCurrentCommand();
    if (game == nullptr || candidate == nullptr || game->CountSelected(RMWorldObject::KindBrigade) != 1 ||
        m_contextWheel.GetState() == RMContextWheel::StateClosed || command == nullptr ||
        command->GetCommand() != RMEntityCommandType::CommandMove)
        return;
    auto* brigade = dynamic_cast<RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade));
    if (brigade == nullptr)
        return;
    RMBrigade* head = candidate->GetGroupLeader(GroupLayer);
    if (!head->HasFlag(RMWorldObject::FlagPreviewList))
        head->ResetTargetFormations(false);
    const float growth = brigade->ComputeLineJoin(*candidate, static_cast<uint32_t>(g_joinSide), 0.0f, g_joinOffset, true);
    RMBrigade* leader = brigade->GetGroupLeader(PreviewLayer);
    if (leader->IsDummy())
    {
        const float centring = leader->CentreGroup(true);
        leader->formationManager.SetGroupOffset(RMFormationManager::Preview,
                                                leader->GetGroupOffset(RMFormationManager::Preview) +
                                                    VX5Vector(centring, growth));
        return;
    }
    RMBrigade* dummy = game->CreateDummyLeader(*leader);
    if (dummy == nullptr)
        return;
    leader->formationManager.Link(RMFormationManager::front, PreviewLayer, dummy->GetAnchorLink());
    const VX5Vector facing = candidate->GetDirection();
    dummy->SetDirection(facing);
    VX5Vector place;
    candidate->GetFormationPos(place, static_cast<uint32_t>(g_joinFormationSlot), GroupLayer, 0.0f, 0.0f, nullptr,
                               nullptr);
    dummy->SetPosition(place);
    dummy->AddToPreviewList();
    const float centring = dummy->CentreGroup(true);
    // The dummy moves forward by the growth and sideways by the centring; a candidate on the
    // move passes its order on, shifted the same way along where it is going.
    const RMEntityCommand* moving = candidate->currentCommand;
    if (moving != nullptr && moving->GetCommand() == RMEntityCommandType::CommandMove)
    {
        dummy->SetCurrentCommand(candidate->currentCommand->Clone());
        if (RMEntityCommand* passed = dummy->currentCommand)
        {
            const VX5Vector& ahead = candidate->goalDir;
            passed->SetTargetOffset(passed->GetTargetOffset() + VX5Vector(facing.x * growth - ahead.y * centring,
                                                                          facing.y * growth + ahead.x * centring));
        }
    }
    else
        dummy->SetPosition(dummy->pos + VX5Vector(facing.x * growth - facing.y * centring,
                                                  facing.y * growth + facing.x * centring));
    command->SetTargetOffset(dummy->pos);
    // The dummy stands in the candidate's line: the candidate's region is where the ground is
    // looked up first.
    const uint32_t medium = dummy->IsWaterborne() ? 1 : 2;
    if (game->IsPositionBlocked(dummy->pos, candidate->region, medium))
    {
        command->SetError(ErrorBlockedGround);
        dummy->formationManager.SetTargetBlocked(true);
    }
}

std::unique_ptr<RMBrigade> RMEntityGameScene::MakePreviewDummy(const RMBrigade& first)
{
    VX5EntityManager* entities = m_application != nullptr ? m_application->GetEntityManager() : nullptr;
    VX5EntityBase* entity =
        entities != nullptr
            ? entities->AddEntity(VX5EntitySpec{.className = "brigade", .typeName = "dummy"}, VX5EntityBaseType::ClassId)
            : nullptr;
    std::unique_ptr<RMBrigade> dummy(dynamic_cast<RMBrigade*>(entity));
    if (dummy == nullptr)
    {
        delete entity;
        VX5_THROW(VX5Exception, "Failed to create dummy brigade.");
    }
    dummy->AssignID(0xFFFF, 0x10000);
    dummy->dummy = true;
    dummy->faction = first.faction;
    dummy->SetPosition(first.pos);
    dummy->SetDirection(first.GetDirection());
    return dummy;
}
