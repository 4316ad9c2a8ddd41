// RMCity: what the view makes of a city: its render resources made when it comes into the 3-D view and
// dropped when it leaves, and the render objects of its walls, towers and residential quarters.
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntityLoftMesh.h"
#include "vx5/3d/VX5EntityLoftMeshType.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/VX5Profiler.h"
#include "vx5/types/VX5Matrix.h"

#include <bit>
#include <cstdint>

namespace
{
// The world scene's building slot, and its reflection slot that map flag 1 adds.
constexpr uint32_t BuildingSlot = 33;
constexpr uint32_t BuildingReflectionSlot = 34;

// What places a city mesh, in the record's first value: the mesh's own world matrix (the
// walls), tower transform k (the second value), or a cluster building drawing itself.
enum Placement : uint32_t
{
    OwnMatrix = 0,
    TowerMatrix = 1,
    ClusterBuilding = 2,
};

// The record of a city mesh: its placement, the tower index, its vertical offset and its alpha.
RenderRecord CityRecord(Placement placement, uint32_t index, float verticalOffset, float alpha = 1.0f)
{
    RenderRecord record;
    record.values = {placement, index, std::bit_cast<uint32_t>(verticalOffset), std::bit_cast<uint32_t>(alpha)};
    return record;
}

bool InView(uint32_t viewState)
{
    return viewState == 1 || viewState == 2;
}

bool IsTradeNode(const RMEntityBuilding& building)
{
    const RMEntityBuildingType* type = building.GetBuildingType();
    return type != nullptr && type->tradenode != TradeNodeNone;
}

// A building of a city draws its own model through the shader.
void DrawClusterBuilding(void* building, VX5EntityMesh*, VX5Shader* shader, const RenderRecord&)
{
    static_cast<RMEntityBuilding*>(building)->SetShaderConstants(shader);
}
} // namespace

VX5Shader* RMCity::FindBuildingShader() const
{
    const RMGame* game = GetGame();
    const RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    return scene != nullptr ? scene->GetShader(BuildingSlot) : nullptr;
}

void RMCity::ReleaseResources()
{
    RMCmdObjectNeutralAnswers::ReleaseResources();
    if (InView(viewState) && viewLevel == 1)
    {
        if (!cached)
        {
            const RMGame* game = GetGame();
            if (game != nullptr && game->GetGameScene() != nullptr)
                CacheRenderResources(FindBuildingShader());
            UpdateResidentialStages(true);
        }
    }
    else if (cached)
        ResetRender();
    for (const BuildingLink& link : clusterBuildings)
    {
        RMEntityBuilding* building = Live(link);
        if (building == nullptr || IsTradeNode(*building))
            continue;
        building->viewState = viewState;
        building->viewLevel = viewLevel;
        building->ReleaseResources();
    }
}

bool RMCity::CacheRenderResources(VX5Shader* shader)
{
    if (cached)
        return true;
    if (towerMeshes.size() != wallPoints.size())
    {
        towerMeshes.clear();
        towerMeshes.resize(wallPoints.size());
    }
    SetWallLevel(true);
    for (const BuildingLink& link : clusterBuildings)
        if (RMEntityBuilding* building = Live(link))
            building->CacheMeshes(shader);
    for (const std::unique_ptr<VX5EntityMesh>& tower : towerMeshes)
        if (tower != nullptr)
            RMPrepareForShader(tower->GetType(), shader);
    if (activeTower != nullptr)
        RMPrepareForShader(activeTower->GetType(), shader);
    for (const TurretLink& link : turrets)
        if (RMEntityTurret* turret = link.Get(); turret != nullptr && shader != nullptr)
            turret->PrepareMeshTypes(shader);
    for (VX5EntityLoftMesh* wall : {fullWall.get(), growingWall.get()})
        if (wall != nullptr && shader != nullptr)
        {
            RMPrepareForShader(wall->GetType(), shader);
            wall->CacheGeometry(false, shader);
        }
    cached = true;
    return true;
}

void RMCity::GetRenderObjects(RMEntityWorldScene& scene)
{
    const VX5ProfilerScope section("RMCity::GetRenderObjects", __LINE__);
    if (InView(viewState) && viewLevel == 2)
        FileContentMarkers(scene);
    if (!InView(viewState) || viewLevel != 1)
        return;
    // The walls fade out as the strategic map blends in.
    const float alpha = ClampFraction(1.0f - 2.0f * scene.GetStrategyMapBlend());
    const auto file = [&](VX5EntityMesh* mesh, RenderRecord record, bool reflected) {
        record.values[3] = std::bit_cast<uint32_t>(alpha);
        const auto key = reinterpret_cast<uintptr_t>(mesh != nullptr ? mesh->GetType() : nullptr);
        scene.AddRenderObject(BuildingSlot, key, key, &RMCity::DrawWallRenderObject, this, mesh, record, 0);
        if (reflected && mapFlag1)
            scene.AddRenderObject(BuildingReflectionSlot, key, key, &RMCity::DrawWallRenderObject, this, mesh, record,
                                  0);
    };
    if (fullWall != nullptr)
        file(fullWall.get(), CityRecord(OwnMatrix, 0, 0.0f), true);
    // The quarter unit under construction rises out of the ground as it is built.
    if (growingWall != nullptr)
        file(growingWall.get(), CityRecord(OwnMatrix, 0, -0.5f * (1.0f - wallConstructionProgress)), false);
    for (uint32_t i = 0; i < towerMeshes.size(); ++i)
        if (towerMeshes[i] != nullptr)
            file(towerMeshes[i].get(), CityRecord(TowerMatrix, i, 0.0f), true);
    if (activeTower != nullptr && activeTowerIndex < towerMeshes.size())
        file(activeTower.get(), CityRecord(TowerMatrix, activeTowerIndex, -0.75f * (1.0f - activeTowerProgress)),
             false);
    for (const BuildingLink& link : clusterBuildings)
    {
        RMEntityBuilding* building = Live(link);
        if (building == nullptr || IsTradeNode(*building))
            continue;
        // A quarter whose meshes are not made yet files nothing.
        VX5EntityObjectMesh* model = building->GetMeshInstance(RMEntityBuildingType::HighDetail);
        const auto key = reinterpret_cast<uintptr_t>(building->GetBuildingType());
        scene.AddRenderObject(BuildingSlot, key, key, &DrawClusterBuilding, building, model,
                              CityRecord(ClusterBuilding, 0, 0.0f), 0);
    }
}

void RMCity::FileContentMarkers(RMEntityWorldScene& scene)
{
    // As a brigade's miniature: shown where the player has seen the city, fading in with the map.
    if ((discovered == 0 || fogHidden != 0) && scene.GetFogBlend() >= 1.0f)
        return;
    const float alpha = (scene.GetStrategyMapBlend() - 0.5f) * 2.0f * scene.GetMiniatureFactor();
    VX5Vector at;
    GetPosition(at);
    AddContentMarkers(scene, VX5Matrix::Translation(at.y, 0.0f, at.x), VX5Matrix(), alpha);
}

void RMCity::DrawWallRenderObject(void* object, VX5EntityMesh* mesh, VX5Shader* shader, const RenderRecord& record)
{
    auto* city = static_cast<RMCity*>(object);
    if (city == nullptr || mesh == nullptr || shader == nullptr)
        return;
    const float offset = std::bit_cast<float>(record.values[2]);
    VX5Matrix world;
    if (record.values[0] == TowerMatrix)
    {
        if (record.values[1] >= city->towerTransforms.size())
            return;
        world = city->towerTransforms[record.values[1]];
    }
    world.m[3][1] += offset;
    RMPrepareForShader(mesh->GetType(), shader);
    // A wall is lofted for the shader before it draws; nothing is built again unless its range
    // changed.
    if (auto* wall = dynamic_cast<VX5EntityLoftMesh*>(mesh); wall != nullptr && !wall->CacheGeometry(false, shader))
        return;
    city->SetMeshShaderValues(*shader, world, offset, std::bit_cast<float>(record.values[3]));
    mesh->SetWorldMatrix(world);
    mesh->Draw(shader, -1);
}
