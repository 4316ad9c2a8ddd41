// RMEntityWorldScene: the blend from the 3-D view to the strategy map, its background planes and the miniatures.
#include "game/scene/RMEntityWorldScene.h"

#include "game/camera/CameraLogic.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/scene/RMVectorMap.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "game/world/RMDirectionToAngles.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderMatrixParam.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace
{
// The zoom distances of the blend and of the miniature factor.
constexpr float BlendSnapLow = 35.0f;
constexpr float BlendSnapHigh = 60.0f;
constexpr float BlendStart = 45.0f;
constexpr float BlendSpan = 15.0f;
constexpr float MiniatureSnapLow = 160.0f;
constexpr float MiniatureSnapHigh = 220.0f;
constexpr float MiniatureStart = 190.0f;
constexpr float MiniatureSpan = 30.0f;
// The slowest the values move, a second.
constexpr float MinimumBlendSpeed = 0.2f;
// The view rectangle is grown by this on each side.
constexpr float BackgroundGrowth = 5.0f;
// From this blend on the vector map's layers are drawn.
constexpr float VectorMapBlend = 0.5f;
// The shader slots of the miniatures, their shadow volumes, the quest pillars' shadow volumes and
// the two map planes.
constexpr uint32_t MiniatureSlot = 23;
constexpr uint32_t MiniatureShadowSlot = 24;
constexpr uint32_t PillarShadowSlot = 25;
constexpr uint32_t MapDetailSlot = 41;
constexpr uint32_t MapBackgroundSlot = 42;
constexpr const char* GUIBasicShader = "GUIBasic.shd";
constexpr size_t MapPlaneIndex = 1;
constexpr size_t MapBackgroundPlaneIndex = 2;

template <class Param> Param* MeshParam(VX5EntityMesh& mesh, const char* name)
{
    return dynamic_cast<Param*>(VX5ShaderManager::RegisterParam(name, Param::ParamType, mesh.GetParams()));
}

void SetMeshTexture(VX5EntityMesh& mesh, const char* name, VX5TextureResource* texture)
{
    if (auto* param = MeshParam<VX5ShaderTextureParam>(mesh, name))
        param->SetTexture(texture);
}

void SetMeshVector(VX5EntityMesh& mesh, const char* name, const std::array<float, 4>& value)
{
    if (auto* param = MeshParam<VX5ShaderVectorParam>(mesh, name))
    {
        param->AccessValue() = value;
        param->RaiseChangeCount();
    }
}

// The plane's unit square laid over the rectangle: local x along v over the height, local z along u
// over the width; "WorldMat" on its own block is the transpose.
void PlaceMeshOver(VX5EntityMesh& mesh, float left, float bottom, float width, float height)
{
    VX5Matrix world;
    world.m[0][0] = height;
    world.m[2][2] = width;
    world.m[3][0] = bottom;
    world.m[3][2] = left;
    mesh.SetWorldMatrix(world);
    if (auto* param = MeshParam<VX5ShaderMatrixParam>(mesh, "WorldMat"))
    {
        const VX5Matrix transposed = VX5Matrix::Transpose(world);
        std::memcpy(param->AccessValue().data(), &transposed.m[0][0], sizeof(transposed.m));
        param->RaiseChangeCount();
    }
}

// A map plane with the shader, all passes; its streams are made ready for the shader first, since
// each plane is drawn with shaders other than the one its background update readies.
void DrawPlane(VX5EntityMesh& plane, VX5Shader* shader)
{
    if (shader == nullptr)
        return;
    if (VX5EntityMeshType* type = plane.GetMeshType(); type == nullptr || !type->CacheShaderResources(false, shader))
        return;
    plane.Draw(shader, -1);
}

// The miniatures of a slot, each with its first two arguments, the slot's shader and its record.
void DrawMiniatures(const RenderList& list, VX5Shader* shader)
{
    for (const RenderObject& object : list.GetObjects())
        if (object.callback != nullptr)
            object.callback(object.a, object.b, shader, object.c);
}
} // namespace

float RMEntityWorldScene::StepTowards(float value, float target, float seconds)
{
    const float speed = std::max(2.0f * std::fabs(target - value), MinimumBlendSpeed);
    if (value < target)
        return std::min(value + speed * seconds, target);
    if (value > target)
        return std::max(value - speed * seconds, target);
    return value;
}

void RMEntityWorldScene::UpdateBlendFactors()
{
    RMGame* game = GetGame();
    if (game == nullptr)
        return;
    const float zoom = game->GetStrategyCamera().GetZoom();
    const float seconds = game->GetGameTime().GetFrameTime() / 1000.0f;
    if (zoom < BlendSnapLow)
        strategyMapBlend = 0.0f;
    else if (zoom > BlendSnapHigh)
        strategyMapBlend = 1.0f;
    else
        strategyMapBlend =
            StepTowards(strategyMapBlend, std::clamp((zoom - BlendStart) / BlendSpan, 0.0f, 1.0f), seconds);
    if (zoom < MiniatureSnapLow)
        miniatureFactor = 1.0f;
    else if (zoom > MiniatureSnapHigh)
        miniatureFactor = 0.0f;
    else
        miniatureFactor = StepTowards(
            miniatureFactor, 1.0f - std::clamp((zoom - MiniatureStart) / MiniatureSpan, 0.0f, 1.0f), seconds);
}

void RMEntityWorldScene::CreateMapPlanes()
{
    VX5EntityManager* entities = GetApplication()->GetEntityManager();
    if (entities == nullptr)
        return;
    for (const auto& [index, name] : {std::pair{MapPlaneIndex, "mapplane"}, std::pair{MapBackgroundPlaneIndex, "mapbgplane"}})
    {
        const VX5EntitySpec spec{.className = "objectmesh", .typeName = name};
        if (entities->FindType(spec, VX5EntityMeshType::ClassId) == nullptr)
        {
            // Without it the strategy map is drawn without that plane.
            VX5WriteLog(std::string("World scene: no map plane definition (objectmesh, ") + name +
                        "); the strategy map is drawn without it.");
            continue;
        }
        sceneMeshes[index].reset(entities->AddEntity(spec, VX5EntityMeshType::ClassId));
    }
}

VX5EntityMesh* RMEntityWorldScene::GetMapPlane() const
{
    return dynamic_cast<VX5EntityMesh*>(sceneMeshes[MapPlaneIndex].get());
}

VX5EntityMesh* RMEntityWorldScene::GetMapBackgroundPlane() const
{
    return dynamic_cast<VX5EntityMesh*>(sceneMeshes[MapBackgroundPlaneIndex].get());
}

void RMEntityWorldScene::UpdateStrategyBackground()
{
    VX5EntityMesh* plane = GetMapPlane();
    VX5EntityMesh* background = GetMapBackgroundPlane();
    RMVectorMap* map = GetGame() != nullptr ? GetGame()->GetVectorMap() : nullptr;
    if (plane == nullptr || background == nullptr || map == nullptr)
        return;
    if (VX5EntityMeshType* type = plane->GetMeshType())
        type->CacheShaderResources(false, shaders[MapBackgroundSlot]);
    SetMeshTexture(*plane, "TexClr", map->GetBackgroundTexture());
    SetMeshTexture(*plane, "TexDetail", map->GetDetailTexture());
    SetMeshTexture(*plane, "TexFog", map->GetFogOverlay());
    SetMeshTexture(*background, "TexClr", map->GetTableTexture());

    const std::unique_ptr<VX5StaticPoly> view = GetViewPolygon(1.0f, 0.0f);
    // Looking above the horizon the view has no four corners on the ground.
    if (view == nullptr || view->GetCount() != 4)
        return;
    float bounds[4];
    view->GetBoundingRect(bounds);
    const float umin = bounds[0] - BackgroundGrowth;
    const float vmin = bounds[1] - BackgroundGrowth;
    const float umax = bounds[2] + BackgroundGrowth;
    const float vmax = bounds[3] + BackgroundGrowth;
    const float W = umax - umin;
    const float H = vmax - vmin;
    map->SetVisibleRect({umin, vmin, umax, vmax});

    const RMVectorMap::Background& values = map->GetBackground();
    const float sx = values.sizeX;
    const float sy = values.sizeY;
    const float ox = values.offsetX;
    const float oy = values.offsetY;
    const float e = values.borderSize;
    const float S = std::max(sx, sy);
    const float d = values.detailScale;
    const float t = values.tableScale;
    // The offsets' magnitudes place the clip and their signs the texture start; campaign maps use
    // offsets of 0 or below, for which both agree.
    const float L = std::max(std::fabs(ox) - e, umin);
    const float B = std::max(std::fabs(oy) - e, vmin);
    const float Wc = std::min(2.0f * e + sx - std::max(0.0f, umin - (std::fabs(ox) - e)), W);
    const float Hc = std::min(2.0f * e + sy - std::max(0.0f, vmin - (std::fabs(oy) - e)), H);
    const float a = std::max(-e, ox + umin);
    const float c = std::max(-e, oy + vmin);
    const float blend = strategyMapBlend;

    SetMeshVector(*plane, "BackgroundOffset", {Wc / S, Hc / S, a / S, c / S});
    SetMeshVector(*plane, "DetailOffset", {Wc / d, Hc / d, a / d, c / d});
    SetMeshVector(*plane, "Alpha", {1.0f, 1.0f, 1.0f, blend});
    PlaceMeshOver(*plane, L, B, Wc, Hc);

    SetMeshVector(*background, "Alpha", {1.0f, 1.0f, 1.0f, blend});
    // The GUI's shader that draws it tints by the weight of "Tint": the table shows untinted.
    SetMeshVector(*background, "Tint", {0.0f, 0.0f, 0.0f, 0.0f});
    SetMeshVector(*background, "TextureOffset", {W / t, H / t, umin / t, vmin / t});
    PlaceMeshOver(*background, umin, vmin, W, H);
}

void RMEntityWorldScene::DrawStrategyMap()
{
    const VX5ProfilerScope section("RMEntityWorldScene::DrawStrategyMap", __LINE__);
    RMGame* game = GetGame();
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    VX5EntityMesh* plane = GetMapPlane();
    if (VX5EntityMesh* background = GetMapBackgroundPlane(); background != nullptr && manager != nullptr)
        DrawPlane(*background, manager->LoadShader(GUIBasicShader));
    if (plane != nullptr)
        DrawPlane(*plane, shaders[MapBackgroundSlot]);
    if (strategyMapBlend >= VectorMapBlend && game != nullptr && game->GetVectorMap() != nullptr)
        game->GetVectorMap()->RenderMap();
    if (plane != nullptr)
        DrawPlane(*plane, shaders[MapDetailSlot]);
    if (miniatureFactor <= 0.0f)
        return;
    VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (manager != nullptr && terrain != nullptr && game->GetCamera() != nullptr)
    {
        RMSceneParams params(*manager);
        params.SetVector(VX5ShaderParamLightDir, terrain->GetLightVector(VX5TerrainEngine::LightDirection));
        params.SetVector(VX5ShaderParamCamPos, game->GetCamera()->GetPosition());
    }
    DrawTerrainOverlay(true);
    const VX5ProfilerScope miniatures("drawminiatures", __LINE__);
    VX5Profiler::Instance().AddSectionNote(VX5FormatString(
        "Num: %d", static_cast<int>(renderLists[MiniatureSlot].GetCount() +
                                    renderLists[MiniatureShadowSlot].GetCount())));
    DrawMiniatures(renderLists[MiniatureSlot], shaders[MiniatureSlot]);
    if (manager != nullptr && terrain != nullptr)
        RMSceneParams(*manager).SetVector(
            VX5ShaderParamLightDir, DirectionToAngles(terrain->GetLightVector(VX5TerrainEngine::LightDirection)));
    DrawMiniatures(renderLists[MiniatureShadowSlot], shaders[MiniatureShadowSlot]);
    DrawMiniatures(renderLists[PillarShadowSlot], shaders[PillarShadowSlot]);
}
