// RMEntityGameScene: the formation outlines of the player's brigades on the terrain overlay.
#include "game/hud/RMEntityGameScene.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/Resources/VX5DynamicIBResource.h"
#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/VX5Profiler.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
using PosType = RMFormationManager::PosType;

constexpr uint32_t GroupLayer = 0;
constexpr uint32_t PreviewLayer = 1;
// The world scene's shader slot of the brigade outlines.
constexpr uint32_t BrigadeOutlineSlot = 6;
// Passed as the room of RMBrigade's staging arrays in DrawFormationOutlines, so neither limit may
// exceed the size of the array it goes with.
constexpr uint32_t OutlineVertexLimit = RMBrigade::OutlineVertexLimit;
constexpr uint32_t OutlineIndexLimit = RMBrigade::OutlineIndexLimit;
// Outline kinds: a selected brigade's own outline, a candidate's or group member's.
constexpr uint32_t OutlineSelected = 1;
constexpr uint32_t OutlineCandidate = 2;
// Brigade type kinds that draw no outline of their own: generals when dragged, and kind 6.
constexpr int32_t GeneralKind = 1;
constexpr int32_t UnoutlinedKind = 6;
constexpr float OutlineViewMargin = 5.0f;
// Above these blends the strategy map hides the outlines.
constexpr float OutlineBlend = 0.0f;
// Bounds on a squared length, so the length itself may lie between about 0.990 and 1.010.
constexpr float UnitLengthLow = 0.98f;
constexpr float UnitLengthHigh = 1.02f;

// A brigade without a type gives 0, which matches neither kind above, so it is treated as an
// ordinary brigade.
int32_t TypeKind(const RMBrigade& brigade)
{
    return brigade.GetType() != nullptr ? brigade.GetType()->subclass : 0;
}

// The outline slot: 1 for a dummy or a brigade in no group, else 2.
uint32_t OutlineSlot(const RMBrigade& brigade)
{
    return brigade.IsDummy() || !brigade.IsInGroup(GroupLayer) ? PosType::LocalTarget : PosType::GroupTarget;
}

// No current command, or one whose target direction is a unit vector.
bool AimsSettled(const RMBrigade& leader)
{
    if (leader.currentCommand == nullptr)
        return true;
    // Comparing the squared length avoids a square root. A direction of (0.6, 0.8) gives 1.0 and
    // passes; (1.0, 0.2) gives 1.04 and fails, as does a zero direction.
    const float length = leader.currentCommand->GetTargetDir().LengthSquared();
    return length >= UnitLengthLow && length <= UnitLengthHigh;
}

// Leaves placed, origin and facing at their defaults; only the previewed branch of
// CollectFormationOutlines fills them in.
RMEntityGameScene::OutlineRequest Request(RMBrigade& brigade, uint32_t slot, uint32_t outlineKind)
{
    RMEntityGameScene::OutlineRequest request;
    request.brigade = &brigade;
    request.slot = slot;
    request.layer = GroupLayer;
    request.outlineKind = outlineKind;
    return request;
}
} // namespace

// Appends to out without clearing it. While a single brigade is dragged for a move, the requests
// are the rows it could join; otherwise they are the selected brigades' own outlines. One call
// never mixes the two.
void RMEntityGameScene::CollectFormationOutlines(std::vector<OutlineRequest>& out)
{
    RMGame* game = Game();
    if (game == nullptr)
        return;
    const RMEntityFaction* player = game->GetFaction(game->GetPlayerFaction());
    if (player == nullptr)
        return;
    // The same condition lets DrawAimedCommandOutlines draw the selected brigades' preview, so
    // they are skipped below; if the two tests drift apart, a brigade shows two outlines or none.
    const RMEntityCommand* wheelCommand = m_contextWheel.GetCurrentCommand();
    const bool wheelHolds = wheelCommand != nullptr && (m_contextWheel.GetState() == RMContextWheel::StateLocked ||
                                                        wheelCommand->IsTargetChosen());
    // Null unless exactly one brigade is selected. With two selected, moveDrag is false and the
    // drag test further down then drops every brigade, so no outlines are collected.
    auto* dragged = game->CountSelected(RMWorldObject::KindBrigade) == 1
                        ? dynamic_cast<RMBrigade*>(game->GetFirstSelectedOfKind(RMWorldObject::KindBrigade))
                        : nullptr;
    // The test for a non-null dragged brigade must stay part of this, because the joinable test
    // dereferences it whenever moveDrag holds.
    const bool moveDrag = mouseAction.dragState == PressDragging && mouseAction.mode == ActionMoveBrigade &&
                          wheelCommand != nullptr &&
                          wheelCommand->GetCommand() == RMEntityCommandType::CommandMove && dragged != nullptr &&
                          TypeKind(*dragged) != GeneralKind;
    for (const RMEntityFaction::BrigadeEntry& entry : player->GetBrigades())
    {
        RMBrigade* brigade = entry.brigade.Get();
        if (brigade == nullptr || brigade->containerLink.IsValid() || (brigade->IsSelected() && wheelHolds))
            continue;
        if (moveDrag)
        {
            // A brigade on the preview list is judged by its place in the preview layer, any other
            // by its place in the real group layer. Accepting only ungrouped brigades and row
            // starts keeps the walk below from adding the same row once for each member.
            const bool previewed = brigade->HasFlag(RMWorldObject::FlagPreviewList);
            const bool joinable =
                dragged->CanJoinGroupOf(*brigade) &&
                (!previewed ? !brigade->IsInGroup(GroupLayer) || brigade->IsRowStart(GroupLayer)
                            : brigade->IsRowStart(PreviewLayer) && !brigade->TestGroupFlags(PreviewLayer, 1, 0, true, false));
            if (!joinable)
                continue;
            // The slot of the row's head, used to place a previewed row; each member's request
            // starts with the member's own slot.
            const uint32_t slot = OutlineSlot(*brigade);
            // Runs once for a brigade with no next member, so ungrouped candidates need no
            // separate case.
            for (RMBrigade* member = brigade; member != nullptr; member = member->GetNextGroupMember(GroupLayer, 1))
            {
                if (member == dragged)
                    continue;
                OutlineRequest request = Request(*member, OutlineSlot(*member), OutlineCandidate);
                if (previewed)
                {
                    // Drawn where the preview puts its group: the slot-3 offset of its head.
                    const VX5Vector& offset = brigade->GetGroupLeader(GroupLayer)->GetGroupOffset(PosType::Preview);
                    // The offset holds the sideways part in x and the forward part in y, as
                    // JoinLineOnMove stores it, and y is passed first. Position and facing are
                    // both asked of the row's head, so all members share them.
                    brigade->GetFormationPos(request.origin, slot, GroupLayer, offset.y, offset.x, nullptr, nullptr);
                    brigade->GetFormationDir(request.facing, slot, GroupLayer, 0.0f, 0.0f, nullptr);
                    request.slot = PosType::Preview;
                    request.placed = true;
                }
                out.push_back(request);
            }
            continue;
        }
        // Reached only outside a move drag. Any other press-drag hides the selected outlines too.
        if (mouseAction.dragState == PressDragging || !brigade->IsSelected() || brigade->IsDummy() ||
            TypeKind(*brigade) == UnoutlinedKind)
            continue;
        RMBrigade& leader = *brigade->GetGroupLeader(GroupLayer);
        // Taken with the next test, an outline is drawn only if the leader has no front line and
        // is either idle or carrying out a move with a settled direction.
        const bool leaderFree = leader.frontLine != nullptr || leader.currentCommand == nullptr ||
                                leader.currentCommand->GetCommand() == RMEntityCommandType::CommandMove;
        // A siege row shows the siege outline, which the siege rows draw themselves.
        if (!leaderFree || leader.frontLine != nullptr || !AimsSettled(leader))
            continue;
        const uint32_t slot = OutlineSlot(*brigade);
        // Only this one point is tested against the view, so the margin keeps outlines whose front
        // lies just off screen. Drag candidates are not tested.
        VX5Vector front;
        brigade->GetFormationPos(front, slot, GroupLayer, 0.0f, 0.0f, nullptr, nullptr);
        if (!IsPointInView(front, OutlineViewMargin))
            continue;
        out.push_back(Request(*brigade, slot, OutlineSelected));
    }
}

// All requests share one writer, so its counts run on from outline to outline and the result is a
// single batch. Indices are 16-bit and can address at most 65,536 vertices.
uint32_t RMEntityGameScene::BuildOutlineBatch(const std::vector<OutlineRequest>& requests,
                                              RMBrigade::OutlineVertex* vertices, uint32_t vertexRoom,
                                              uint16_t* indices, uint32_t indexRoom, uint32_t& indexCount)
{
    RMBrigade::OutlineWriter writer;
    writer.vertices = vertices;
    writer.vertexRoom = vertexRoom;
    writer.indices = indices;
    writer.indexRoom = indexRoom;
    // The builders write nothing past the room: a full batch takes no more outlines.
    for (const OutlineRequest& request : requests)
        request.brigade->BuildFormationOutline(writer, request.slot, request.layer, request.outlineKind, false, 0.0f,
                                               0.0f, request.placed ? &request.origin : nullptr,
                                               request.placed ? &request.facing : nullptr);
    indexCount = writer.indexCount;
    return writer.vertexCount;
}

// Returns the number of vertices drawn, or 0 if a resource is absent, nothing was collected or the
// draw fails.
uint32_t RMEntityGameScene::DrawFormationOutlines()
{
    VX5DynamicVBResource* vertexBuffer = GetBrigadeOutlineVB();
    VX5DynamicIBResource* indexBuffer = GetBrigadeOutlineIB();
    VX5Shader* shader = GetShader(BrigadeOutlineSlot);
    if (vertexBuffer == nullptr || indexBuffer == nullptr || shader == nullptr || !shader->SelectMethod())
        return 0;
    std::vector<OutlineRequest> requests;
    CollectFormationOutlines(requests);
    RMBrigade::OutlineStaging& staging = RMBrigade::GetOutlineStaging();
    uint32_t indexCount = 0;
    const uint32_t vertexCount = BuildOutlineBatch(requests, staging.vertices.data(), OutlineVertexLimit,
                                                   staging.indices.data(), OutlineIndexLimit, indexCount);
    if (vertexCount == 0 || indexCount == 0 ||
        !RMBrigade::DrawOutlineBatch(m_application, *vertexBuffer, *indexBuffer, *shader, staging, vertexCount,
                                     indexCount))
        return 0;
    return vertexCount;
}

void RMEntityGameScene::DrawAimedCommandOutlines()
{
    RMEntityCommand* command = m_contextWheel.GetCurrentCommand();
    RMGame* game = Game();
    // Only an aim the wheel holds is previewed; otherwise the selection shows its own outlines.
    if (command == nullptr || game == nullptr ||
        !(m_contextWheel.GetState() == RMContextWheel::StateLocked || command->IsTargetChosen()))
        return;
    // A preview group draws once, from its root, however many of its members are selected.
    std::vector<RMBrigade*> drawn;
    // A copy of the selection, so the loop does not depend on the game's list staying unchanged
    // while outlines are drawn.
    const RMGame::CmdLinkList selection = game->GetSelection();
    for (const RMCmdObject::Link& link : selection)
    {
        auto* brigade = dynamic_cast<RMBrigade*>(link.Get());
        RMBrigade* root = brigade != nullptr ? brigade->GetGroupLeader(PreviewLayer) : nullptr;
        // Objects that are not brigades have a null root and are skipped here. Three selected
        // members of one preview group share a root, so it is drawn for the first and found in the
        // list for the other two.
        if (root == nullptr || std::find(drawn.begin(), drawn.end(), root) != drawn.end())
            continue;
        drawn.push_back(root);
        root->DrawOutline(*this, command);
    }
}

void RMEntityGameScene::DrawTerrainOverlay(bool strategy)
{
    const VX5ProfilerScope section("RMEntityGameScene::DrawTerrainOverlay", __LINE__);
    RMEntityWorldScene::DrawTerrainOverlay(strategy);
    // The formation outlines vanish as soon as the blend rises above 0, whereas the selection
    // overlays stay in this pass until 0.25.
    if (!strategy && strategyMapBlend <= OutlineBlend)
        DrawFormationOutlines();
    const RMGame* game = Game();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    // The camera's height serves as its distance. At height 150, a blend of 0.5 shows the overlays
    // in neither pass and 0.8 only in the strategy pass; at 200 or more they are not drawn at all.
    if (camera != nullptr && ShowsSelectionOverlays(strategy, strategyMapBlend, camera->GetPosition().y))
        DrawSelectionOverlays();
}
