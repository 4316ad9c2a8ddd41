// RMBrigade: the outlines of the formations an aimed command would make, written into the shared staging arrays and drawn in one batch.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadePreviewRules.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/Resources/VX5DynamicIBResource.h"
#include "vx5/Resources/VX5DynamicVBResource.h"

#include <cstring>

namespace
{
using Kind = RMEntityCommandType::RMCommand;
using PosType = RMFormationManager::PosType;

constexpr uint32_t PreviewLayer = 1;
constexpr const char* OutlineShader = "brigadeoutlines.shd";
// Position, diffuse colour and one texture coordinate pair.
constexpr uint32_t OutlineVertexFormat = 0x142;
// A builder needs a row of four vertices at least.
constexpr uint32_t RowVertices = 4;
constexpr uint32_t RowIndices = 6;
// Outline kinds: a selected brigade's own outline, another member's.
constexpr uint32_t OutlineSelected = 1;
constexpr uint32_t OutlineMember = 2;

static_assert(sizeof(RMBrigade::OutlineVertex) == 24, "the outline buffers hold 24-byte vertices");

bool IsOneOf(uint32_t kind, std::initializer_list<uint32_t> kinds)
{
    for (uint32_t k : kinds)
        if (kind == k)
            return true;
    return false;
}

// A builder that stopped for want of room cut the batch; anything else is a failure.
bool IsCut(const RMBrigade::OutlineWriter& out)
{
    return out.vertexRoom - out.vertexCount < RowVertices || out.indexRoom - out.indexCount < RowIndices;
}

// Whether the kind shows outlines while it is aimed.
bool ShowsOutline(const RMEntityCommand& command, bool dragging, bool siege)
{
    const uint32_t kind = command.GetCommand();
    if (kind == Kind::CommandMove &&
        ((command.IsTargetChosen() && command.GetTargetDir().IsUnitLength()) || dragging))
        return true;
    return siege || IsOneOf(kind, {Kind::CommandFormationResizeNumRows, Kind::CommandFormationResizeNumCols,
                                   Kind::CommandFormationRotate, Kind::CommandFormationRotateTarget});
}
} // namespace

RMBrigade::OutlineStaging& RMBrigade::GetOutlineStaging()
{
    static OutlineStaging staging;
    return staging;
}

bool RMBrigade::DrawOutlineBatch(VX5App* application, VX5DynamicVBResource& vertexBuffer,
                                 VX5DynamicIBResource& indexBuffer, VX5Shader& shader, const OutlineStaging& staging,
                                 uint32_t vertexCount, uint32_t indexCount)
{
    PlatformGraphicsDevice* device = RMDeviceOf(application);
    VX5ShaderManager* manager = RMShaderManagerOf(application);
    if (device == nullptr || manager == nullptr)
        return false;
    void* locked = nullptr;
    if (!vertexBuffer.Lock(locked) || locked == nullptr)
        return false;
    std::memcpy(locked, staging.vertices.data(), size_t{vertexCount} * sizeof(OutlineVertex));
    vertexBuffer.Unlock();
    locked = nullptr;
    if (!indexBuffer.Lock(locked) || locked == nullptr)
        return false;
    std::memcpy(locked, staging.indices.data(), size_t{indexCount} * sizeof(uint16_t));
    indexBuffer.Unlock();
    vertexBuffer.SetStreamSource(0, sizeof(OutlineVertex));
    indexBuffer.SetIndices();
    device->SetFVF(OutlineVertexFormat);
    manager->SetParams(shader.GetParams());
    PlatformIndexedDraw draw;
    draw.numVertices = vertexCount;
    draw.startIndex = indexBuffer.GetBaseOffset();
    draw.primCount = indexCount / 3;
    RMDrawIndexedEachPass(shader, *device, draw);
    return true;
}

bool RMBrigade::FillCommandOutlines(OutlineWriter& out, const RMEntityCommand& command)
{
    const auto build = [&](RMBrigade& member, uint32_t outlineKind, const VX5Vector* origin, const VX5Vector* facing) {
        return member.BuildFormationOutline(out, PosType::Preview, PreviewLayer, outlineKind, false, 0.0f, 0.0f,
                                            origin, facing) ||
               IsCut(out);
    };
    if (IsSiegePreview(command))
    {
        // Each brigade of the siege line where the preview placed it.
        for (RMBrigade* member = GetGroupLeader(PreviewLayer)->GetNextGroupMember(PreviewLayer, 0);
             member != nullptr && !IsCut(out); member = member->GetNextGroupMember(PreviewLayer, 0))
            if (!build(*member, member->IsSelected() ? OutlineSelected : OutlineMember, nullptr, nullptr))
                return false;
        return true;
    }
    // A brigade dragged next to a line shows where it would join it: the marker on that line's side,
    // which stands where the target of the line's head puts it.
    if (const RMBrigade* candidate = g_joinCandidate.Get())
    {
        const RMBrigade* head = candidate->GetGroupLeader(PreviewLayer);
        VX5Vector place;
        VX5Vector ahead;
        head->GetFormationPos(place, PosType::LocalTarget, PreviewLayer, 0.0f, 0.0f, nullptr, nullptr);
        head->GetFormationDir(ahead, PosType::LocalTarget, PreviewLayer, 0.0f, 0.0f, nullptr);
        return BuildJoinMarker(out, candidate, static_cast<uint32_t>(g_joinSide), g_joinOffset, &place,
                               &ahead) ||
               IsCut(out);
    }
    const VX5Vector origin = command.GetTargetPoint();
    const bool aimed = command.GetTargetDir().IsUnitLength();
    const VX5Vector facing = aimed ? command.GetTargetDir() : VX5Vector(0.0f, -1.0f);
    if (IsInGroup(PreviewLayer))
    {
        RMBrigade* root = GetGroupLeader(PreviewLayer);
        for (RMBrigade* member = root; member != nullptr && !IsCut(out);
             member = member->GetNextGroupMember(PreviewLayer, 0))
        {
            if (member->IsDummy())
                continue;
            // The rows of a group that does not besiege are tied together by the bracket band round
            // each of them, drawn from the brigade that begins the row. The band fails only for want of
            // room, which cuts the batch there.
            if (root->frontLine == nullptr && member->IsRowStart(PreviewLayer))
                member->BuildRowBrackets(out, PosType::Preview, PreviewLayer, &origin, &facing);
            if (!build(*member, member->IsSelected() ? OutlineSelected : OutlineMember, &origin, &facing))
                return false;
        }
        return true;
    }
    if (!aimed)
        return true;
    return build(*this, OutlineSelected, &origin, &facing);
}

bool RMBrigade::DrawOutline(RMEntityWorldScene& scene, RMEntityCommand* command)
{
    if (command == nullptr)
        return true;
    RMGame* game = GetGame();
    RMApp* application = GetApplication();
    if (game == nullptr || application == nullptr)
        return false;
    const VX5Camera* camera = game->GetCamera();
    const float distance = camera != nullptr ? camera->GetPosition().y : 0.0f;
    if (command->HasPathRequests(static_cast<int32_t>(GetID())))
        DrawPreviewRibbons(scene, *command, RMBrigadePreviewRules::RibbonWidth(distance));

    const uint32_t kind = command->GetCommand();
    if (!IsOneOf(kind, {Kind::CommandFormationResizeNumCols, Kind::CommandFormationResizeNumRows}))
    {
        RMBrigade* handler = FindPreviewHandler(kind, true);
        if (handler != this)
            return handler == nullptr || handler->DrawOutline(scene, command);
    }
    if (!RMBrigadePreviewRules::ShowsOutlines(distance, game->GetMaxUnitSelDist(), scene.GetStrategyMapBlend()))
        return true;
    const bool dragging = scene.GetMouseAction().dragState == RMEntityWorldScene::PressDragging;
    if (!ShowsOutline(*command, dragging, IsSiegePreview(*command)))
        return true;

    VX5ShaderManager* manager = application->GetShaderManager();
    VX5Shader* shader = manager != nullptr ? manager->LoadShader(OutlineShader) : nullptr;
    VX5DynamicVBResource* vertexBuffer = scene.GetBrigadeOutlineVB();
    VX5DynamicIBResource* indexBuffer = scene.GetBrigadeOutlineIB();
    if (vertexBuffer == nullptr || !vertexBuffer->IsCached() || indexBuffer == nullptr || !indexBuffer->IsCached() ||
        shader == nullptr || !shader->SelectMethod())
        return false;
    if (command->HasError())
        return true;

    OutlineStaging& staging = GetOutlineStaging();
    OutlineWriter writer{staging.vertices.data(), OutlineVertexLimit, staging.indices.data(), OutlineIndexLimit};
    if (!FillCommandOutlines(writer, *command))
        return false;
    if (writer.vertexCount == 0 || writer.indexCount == 0)
        return true;
    DrawOutlineBatch(application, *vertexBuffer, *indexBuffer, *shader, staging, writer.vertexCount,
                     writer.indexCount);
    return true;
}
