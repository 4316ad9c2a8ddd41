// RMEntityWorldScene: the trade route lines through the roads shader, and the selected routes' ribbons.
#include "game/scene/RMEntityWorldScene.h"

#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/scene/RMPathMesh.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformGraphicsIndexedDraw.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"

namespace
{
constexpr uint32_t RoadsSlot = 47;
constexpr uint32_t PathLineSlot = 48;
// The tint every route line is drawn at: the line's texture carries the colour of its band.
constexpr float RoadTint = 1.0f;
} // namespace

uint32_t RMEntityWorldScene::DrawRoads(bool waterRouteFilter)
{
    VX5Shader* shader = shaders[RoadsSlot];
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    PlatformGraphicsDevice* device = RMDeviceOf(GetApplication());
    if (device == nullptr || manager == nullptr || !spriteIndices || shader == nullptr ||
        !shader->SelectMethod())
        return 0;
    shader->ApplyVertexDeclaration();
    manager->SetParams(shader->GetParams());
    float tint = -1.0f;
    for (uint32_t index = 0; index < GetVisibleTradeRouteCount(); ++index)
    {
        const RMTradeRoute* route = GetVisibleTradeRoute(index);
        uint32_t startIndex = 0;
        // A route whose buffers were lost with the device is drawn again once it has rebuilt them.
        if (route == nullptr || route->waterroute == waterRouteFilter ||
            !route->SelectLineBuffers(startIndex))
            continue;
        if (tint != RoadTint)
        {
            tint = RoadTint;
            const float value[4] = {tint, 0.0f, 0.0f, 0.0f};
            manager->SetVectorParam(VX5ShaderParamTint, value);
        }
        PlatformIndexedDraw draw;
        draw.numVertices = route->GetLineVertexCount();
        draw.startIndex = startIndex;
        draw.primCount = route->GetLineTriangleCount();
        RMDrawIndexedEachPass(*shader, *device, draw);
    }
    return 1;
}

void RMEntityWorldScene::DrawSelectedRouteRibbons()
{
    RMGame* game = GetGame();
    VX5Shader* shader = shaders[PathLineSlot];
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    if (game == nullptr || manager == nullptr || shader == nullptr || !shader->SelectMethod())
        return;
    manager->SetParams(shader->GetParams());
    // A route keeps no entry of its own in the selection list: its selected flag tells.
    for (const RMTradeRoute* route : game->GetTradeRoutes())
    {
        if (route == nullptr || !route->IsSelected() || !IsPlayerControlled(*route))
            continue;
        if (RMPathMesh* ribbon = route->GetRibbon())
            ribbon->Draw(shader);
    }
}
