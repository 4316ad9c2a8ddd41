// RMEntityBuilding: the render items a building in view hands the world scene: its ruins or its model up to the layers its stage has raised, its scaffolding, its banner and its cargo piles in the 3-D view, and its miniature on the strategic map.
#include "game/app/RMApp.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMHoldingMiniature.h"
#include "game/settlements/RMHoldingRenderRecords.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/VX5Profiler.h"

#include <algorithm>
#include <cmath>

namespace
{
using RMHoldingKeys::ColourTexture;
using RMHoldingKeys::RenderData;

// The highest vertical coordinate among a mesh's six bounds (x, y, z minimum and maximum).
constexpr size_t MaxYBound = 3;
// The miniature of a ruin, and of a mine not yet past its first stage.
const VX5Colour MiniatureGrey(0.3f, 0.3f, 0.3f, 1.0f);
// The ring under a miniature on the strategic map: a mine's is wider than any other building's.
constexpr float MineRingScale = 2.5f;
constexpr float RingScale = 1.4f;

bool InView(uint32_t viewState)
{
    return viewState == 1 || viewState == 2;
}

uint32_t LastLayerOf(const VX5EntityObjectMesh& mesh)
{
    const size_t layers = mesh.GetObjectType()->GetLayers().size();
    return layers > 0 ? static_cast<uint32_t>(layers - 1) : 0;
}
} // namespace

// The items of one building frame, with what every item of the call shares.
struct RMEntityBuilding::RenderFrame
{
    RMEntityWorldScene& scene;
    float alpha;
    uint32_t flags;

    // An item of the mesh with the render data of dataMesh (the mesh's own when null).
    void Add(RMEntityBuilding& building, uint32_t slot, VX5EntityMesh* mesh, uintptr_t texture,
             const RMBuildingMeshRecord& record, uint32_t itemFlags, const VX5EntityMesh* dataMesh = nullptr) const
    {
        scene.AddRenderObject(slot, texture, RenderData(dataMesh != nullptr ? dataMesh : mesh),
                              &RMEntityBuilding::DrawMeshRenderObject, &building, mesh, record.Pack(), itemFlags);
    }
    // The colour item, then the two shadow items, of a mesh; the shadow items may name another mesh
    // and alpha.
    void AddColourAndShadows(RMEntityBuilding& building, uint32_t colourSlot, VX5EntityMesh* mesh,
                             RMBuildingMeshRecord record, uint32_t colourFlags, float shadowAlpha) const
    {
        Add(building, colourSlot, mesh, ColourTexture(mesh), record, colourFlags);
        record.passMark = 1;
        record.alpha = shadowAlpha;
        Add(building, RMHoldingSlot::Shadow, mesh, 0, record, 0);
        Add(building, RMHoldingSlot::ShadowCopy, mesh, 0, record, 0);
    }
};

void RMEntityBuilding::GetRenderObjects(RMEntityWorldScene& scene)
{
    const VX5ProfilerScope section("RMEntityBuilding::GetRenderObjects", __LINE__);
    if (!InView(viewState))
        return;
    if (viewLevel == 1)
        FileModelRenderObjects(scene);
    else if (viewLevel == 2)
        FileMiniatureRenderObjects(scene);
}

VX5EntityObjectMesh* RMEntityBuilding::ChooseDetailMesh() const
{
    const RMEntityBuildingType* type = GetBuildingType();
    const RMApp* application = GetApplication();
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    const float offset = application != nullptr ? application->GetLodOffset() : 0.0f;
    const float limit = std::max(type->loddist + offset, 0.0f);
    bool far = false;
    if (camera != nullptr)
    {
        const VX5Vector3D eye = camera->GetPosition();
        const VX5Vector3D at = RMMapPointTo3D(position, height);
        const float dx = at.x - eye.x;
        const float dy = at.y - eye.y;
        const float dz = at.z - eye.z;
        far = dx * dx + dy * dy + dz * dz >= limit * limit;
    }
    VX5EntityObjectMesh* chosen = meshes[far ? RMEntityBuildingType::LowDetail : RMEntityBuildingType::HighDetail].get();
    if (chosen == nullptr)
        chosen = meshes[far ? RMEntityBuildingType::HighDetail : RMEntityBuildingType::LowDetail].get();
    return chosen;
}

void RMEntityBuilding::FileModelRenderObjects(RMEntityWorldScene& scene)
{
    const RenderFrame frame{scene, 1.0f - 2.0f * scene.GetStrategyMapBlend(),
                            (mapFlag1 ? 1u : 0u) | (mapFlag2 ? 2u : 0u)};
    if (stage == 0.0f)
    {
        if (ruinsMesh != nullptr)
        {
            const RMBuildingMeshRecord record{frame.alpha, 0.0f, 0, LastLayerOf(*ruinsMesh), 0};
            frame.AddColourAndShadows(*this, RMHoldingSlot::Props, ruinsMesh.get(), record, frame.flags, frame.alpha);
            if (mapFlag1)
                frame.Add(*this, RMHoldingSlot::Reflection, ruinsMesh.get(), ColourTexture(ruinsMesh.get()), record,
                          frame.flags);
        }
    }
    else if (VX5EntityObjectMesh* model = ChooseDetailMesh())
        FileStageLayers(frame, *model);

    if (IsUnderConstruction() && scaffoldMesh != nullptr)
        frame.AddColourAndShadows(*this, RMHoldingSlot::Props, scaffoldMesh.get(),
                                  {frame.alpha, 0.0f, 0, LastLayerOf(*scaffoldMesh), 0}, frame.flags, 1.0f);
    FileFlag(frame);
    if (fogHidden == 0 && discovered != 0)
        for (const Link& object : contents)
            if (object.IsValid() && object->IsKindOf(KindCargoPile))
                object->GetRenderObjects(scene);
}

void RMEntityBuilding::FileStageLayers(const RenderFrame& frame, VX5EntityObjectMesh& model)
{
    float fraction = 0.0f;
    const int32_t layer = std::max(GetStageMeshLayer(fraction), 0);
    const auto top = static_cast<uint32_t>(layer);
    if (top > 0 || fraction >= 1.0f)
    {
        const uint32_t lastWhole = fraction >= 1.0f ? top : top - 1;
        const RMBuildingMeshRecord record{frame.alpha, 0.0f, 0, lastWhole, 0};
        frame.AddColourAndShadows(*this, RMHoldingSlot::Building, &model, record, frame.flags, frame.alpha);
        if (mapFlag1)
        {
            // The reflection draws the far model where there is one, with the chosen one's data.
            VX5EntityObjectMesh* low = meshes[RMEntityBuildingType::LowDetail].get();
            VX5EntityObjectMesh* reflected = low != nullptr ? low : &model;
            frame.Add(*this, RMHoldingSlot::Reflection, reflected, ColourTexture(reflected), record, frame.flags,
                      &model);
        }
    }
    if (fraction < 1.0f)
    {
        // The layer under work rises out of the ground as it is built.
        // A model with fewer layers than its stages name has no height to lower the layer by.
        const size_t layers = model.GetObjectType()->GetLayers().size();
        float bounds[6] = {};
        const bool measured = (top < layers || (top == 0 && layers == 0)) && model.GetLayerBounds(top, bounds, true) != 0;
        const float layerTop = measured ? bounds[MaxYBound] : 0.0f;
        const RMBuildingMeshRecord record{frame.alpha, -(1.0f - fraction) * layerTop, top, top, 0};
        frame.AddColourAndShadows(*this, RMHoldingSlot::Building, &model, record, 0, frame.alpha);
    }
}

void RMEntityBuilding::FileFlag(const RenderFrame& frame)
{
    const RMGame* game = GetGame();
    const int32_t index = GetControllingFaction();
    RMEntityFaction* faction =
        game != nullptr && index >= 0 ? game->GetFaction(static_cast<uint32_t>(index)) : nullptr;
    const auto reached = static_cast<uint32_t>(std::max(std::floor(stage), 0.0f));
    if (reached < static_cast<uint32_t>(GetBuildingType()->flagstage) || faction == nullptr ||
        flagMesh == nullptr || flagSkeleton == nullptr || fogHidden != 0)
        return;
    VX5TextureResource* banner = faction->GetBannerTexture();
    if (banner == nullptr)
        return;
    // The flag's own colour texture is the banner of whoever holds the building now; the mesh's
    // parameters are set after the shader's and its type's, so they win.
    if (auto* colour = dynamic_cast<VX5ShaderTextureParam*>(
            VX5ShaderManager::RegisterParam("TexClr", VX5ShaderParamType::Texture, flagMesh->GetParams()));
        colour != nullptr && colour->GetTexture() != banner)
        colour->SetTexture(banner);
    const VX5Vector& offset = faction->GetBannerOffset();
    const RMFlagRecord record{frame.alpha, offset.x, offset.y};
    frame.scene.AddRenderObject(RMHoldingSlot::Animated, reinterpret_cast<uintptr_t>(banner), RenderData(flagMesh.get()),
                                &RMEntityBuilding::DrawFlagRenderObject, this, flagMesh.get(), record.Pack(),
                                mapFlag1 ? 1u : 0u);
}

void RMEntityBuilding::FileMiniatureRenderObjects(RMEntityWorldScene& scene)
{
    const float fog = scene.GetFogBlend();
    if ((discovered == 0 && fog >= 1.0f) || containerLink.IsValid())
        return;
    VX5EntityMesh* mesh = GetMiniatureMesh();
    if (mesh == nullptr)
        return;
    RefreshTransforms();
    VX5Matrix world = worldTransform;
    world.m[3][1] = fogHidden != 0 ? 0.0f : RMHoldingMiniature::MarkerHeight(*this);
    const bool mine = IsKindOf(KindMine);
    VX5Colour colour = stage == 0.0f || (mine && stage <= 1.0f) ? MiniatureGrey : GetControllingFactionColour();
    colour.a = 2.0f * (scene.GetStrategyMapBlend() - 0.5f) * scene.GetMiniatureFactor();
    RMHoldingMiniature::File(scene, *this, mesh, world, reverseRotation, colour);
    // What lies under fog shows no ring of what it holds.
    if (fogHidden != 0)
        return;
    const float scale = mine ? MineRingScale : RingScale;
    VX5Matrix ring = VX5Matrix::Multiply(VX5Matrix::Scaling(scale, 1.0f, scale), worldTransform);
    const VX5Vector3D at = RMMapPointTo3D(position, height);
    ring.m[3][0] = at.x;
    ring.m[3][2] = at.z;
    AddContentMarkers(scene, ring, reverseRotation, colour.a);
}

void RMEntityBuilding::SetItemShaderValues(VX5Shader& shader, const VX5Matrix& world, float verticalOffset,
                                           float alpha) const
{
    RMApp* application = GetApplication();
    VX5ShaderManager* manager = application != nullptr ? application->GetShaderManager() : nullptr;
    if (manager == nullptr)
        return;
    float* light = nullptr;
    if (VX5ShaderManager::FindParam("ObjLightDir", shader.GetParams()) &&
        manager->AccessVectorParam(VX5ShaderParamLightDir, light) && light != nullptr)
    {
        const VX5Vector3D turned =
            VX5Matrix::TransformCoord(VX5Vector3D(light[0], light[1], light[2]), reverseRotation);
        const float objectLight[4] = {turned.x, turned.y, turned.z, light[3]};
        manager->SetVectorParam(VX5ShaderParamObjLightDir, objectLight);
    }
    const float tint[4] = {hoverFade, fogHidden != 0 ? 1.0f : 0.0f, 0.0f, activeburnlevel};
    const float fade[4] = {0.0f, verticalOffset, 0.0f, alpha};
    manager->SetMatrixParam(VX5ShaderParamWorldMat, &world.m[0][0]);
    manager->SetVectorParam(VX5ShaderParamTint, tint);
    manager->SetVectorParam(VX5ShaderParamAlpha, fade);
}

void RMEntityBuilding::DrawMeshRenderObject(void* object, VX5EntityMesh* mesh, VX5Shader* shader,
                                            const RenderRecord& values)
{
    auto* building = static_cast<RMEntityBuilding*>(object);
    auto* model = dynamic_cast<VX5EntityObjectMesh*>(mesh);
    if (building == nullptr || model == nullptr || shader == nullptr)
        return;
    const RMBuildingMeshRecord record = RMBuildingMeshRecord::Unpack(values);
    // The layers follow the stages of the full model; a far model of fewer layers shows what it
    // has of them whole, and has no layer left to raise.
    const size_t layers = model->GetObjectType()->GetLayers().size();
    if (layers > 0 && record.firstLayer >= layers)
        return;
    building->RefreshTransforms();
    VX5Matrix world = building->worldTransform;
    world.m[3][1] += record.verticalOffset;
    building->SetItemShaderValues(*shader, world, record.verticalOffset, record.alpha);
    model->SetLayerRange(record.firstLayer,
                         layers > 0 ? std::min<uint32_t>(record.lastLayer, static_cast<uint32_t>(layers - 1))
                                    : record.lastLayer);
    model->SetWorldMatrix(world);
    model->Draw(shader, -1);
}

void RMEntityBuilding::DrawFlagRenderObject(void* object, VX5EntityMesh* mesh, VX5Shader* shader,
                                            const RenderRecord& values)
{
    auto* building = static_cast<RMEntityBuilding*>(object);
    if (building == nullptr || mesh == nullptr || shader == nullptr)
        return;
    const RMFlagRecord record = RMFlagRecord::Unpack(values);
    building->RefreshTransforms();
    const VX5Matrix world = VX5Matrix::Multiply(building->reverseRotation, building->flagTransform);
    building->SetItemShaderValues(*shader, world, 0.0f, record.alpha);
    if (RMApp* application = building->GetApplication(); application != nullptr)
        if (VX5ShaderManager* manager = application->GetShaderManager())
        {
            const float offset[4] = {record.bannerOffsetU, record.bannerOffsetV, 0.0f, 0.0f};
            manager->SetVectorParam(VX5ShaderParamTexOffset, offset);
        }
    mesh->SetWorldMatrix(world);
    mesh->Draw(shader, -1);
}
