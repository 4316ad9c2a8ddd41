// RMCity: what the view makes of a city: its render resources made when it comes into the 3-D view and
// dropped when it leaves, and the render objects of its walls, towers and residential quarters.
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/settlements/RMBuildingEntities.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMHoldingMiniature.h"
#include "game/settlements/RMHoldingRenderRecords.h"
#include "game/app/RMApp.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/3d/VX5EntityLoftMesh.h"
#include "vx5/3d/VX5EntityLoftMeshType.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/VX5Profiler.h"
#include "vx5/types/VX5Matrix.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace
{
using RMHoldingKeys::ColourTexture;
using RMHoldingKeys::RenderData;

// The building slot's shader, with which the city's meshes are readied.
constexpr uint32_t BuildingSlot = RMHoldingSlot::Building;
// Turrets farther than this beyond the level-of-detail offset show their low-detail meshes.
constexpr float TurretDetailMargin = 10.0f;
// The ring under the miniature on the strategic map is this much wider than the miniature.
constexpr float RingScale = 1.6f;
// The scaffold meshes the scene keeps for every city.
const VX5EntitySpec ScaffoldSpecs[2] = {{.className = "objectmesh", .typeName = "WallScaffold_1A"},
                                         {.className = "objectmesh", .typeName = "WallScaffold_1B"}};

// The scene's mesh of that kind, made from its entity name when the scene has none yet; null when the
// entity manager cannot make it.
VX5EntityMesh* HoldingMesh(RMEntityWorldScene& scene, RMEntityWorldScene::HoldingMesh kind, RMApp* application,
                           const VX5EntitySpec& spec)
{
    // A reference to the scene's own slot, so a mesh made here is kept by the scene and shared by
    // later calls. A failed attempt leaves the slot null and is tried again next time.
    std::unique_ptr<VX5EntityBase>& mesh = scene.AccessHoldingMeshes()[kind];
    if (mesh == nullptr)
        mesh = RMMakeBuildingEntity<VX5EntityMesh>(application, spec, VX5EntityMeshType::ClassId);
    return dynamic_cast<VX5EntityMesh*>(mesh.get());
}

bool InView(uint32_t viewState)
{
    // The two view states in which a city has anything to draw; ReleaseResources and
    // GetRenderObjects both rely on this test.
    return viewState == 1 || viewState == 2;
}

bool IsTradeNode(const RMEntityBuilding& building)
{
    // Trade nodes are passed over both when view state is handed down and when render objects are
    // gathered. A building without a type doesn't count as one.
    const RMEntityBuildingType* type = building.GetBuildingType();
    return type != nullptr && type->tradenode != TradeNodeNone;
}
} // namespace

// What every item of one call shares.
struct RMCity::RenderFrame
{
    // Holds references to the scene and city, so a frame must not outlive the GetRenderObjects
    // call that builds it.
    RMEntityWorldScene& scene;
    RMCity& city;
    // Opacity of the full model, written into each record by Add.
    float alpha;
    // Bit 0 is mapFlag1 and bit 1 is mapFlag2; AddSet tests bit 0 for the reflection.
    uint32_t flags;

    void Add(uint32_t slot, VX5EntityMesh* mesh, uintptr_t texture, uintptr_t data, RMCityMeshRecord record,
             uint32_t itemFlags) const
    {
        // The record is a copy, so AddSet can pass the same one to several slots while the alpha
        // and the shadow mark are set for each item alone.
        record.alpha = alpha;
        record.passMark = RMHoldingSlot::IsShadowSlot(slot) ? 1 : 0;
        // The city goes along as a bare pointer and comes back as the object of
        // DrawWallRenderObject, so it has to live until the filed items are drawn.
        scene.AddRenderObject(slot, texture, data, &RMCity::DrawWallRenderObject, &city, mesh, record.Pack(),
                              itemFlags);
    }
    // The colour item in the slot, the two shadow items and, when asked and map flag 1 is set, the
    // reflection item.
    void AddSet(uint32_t colourSlot, VX5EntityMesh* mesh, uintptr_t data, const RMCityMeshRecord& record,
                uint32_t colourFlags, bool reflected) const
    {
        // With bit 0 set, a reflected mesh files four items, otherwise three. The shadow items
        // take neither texture nor flags.
        Add(colourSlot, mesh, ColourTexture(mesh), data, record, colourFlags);
        Add(RMHoldingSlot::Shadow, mesh, 0, data, record, 0);
        Add(RMHoldingSlot::ShadowCopy, mesh, 0, data, record, 0);
        if (reflected && (flags & 1u) != 0)
            Add(RMHoldingSlot::Reflection, mesh, ColourTexture(mesh), data, record, flags);
    }
};

// Null when there is no game, no game scene or no such shader.
VX5Shader* RMCity::FindBuildingShader() const
{
    const RMGame* game = GetGame();
    const RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    return scene != nullptr ? scene->GetShader(BuildingSlot) : nullptr;
}

// Brings resources in line with the current view, so it makes them as well as drops them. In view
// at level 1 they are made once; in any other state whatever was cached is reset.
void RMCity::ReleaseResources()
{
    RMCmdObjectNeutralAnswers::ReleaseResources();
    if (InView(viewState) && viewLevel == 1)
    {
        if (!cached)
        {
            const RMGame* game = GetGame();
            // Without a game scene there is no shader to look for, so caching is passed over here.
            // The residential stages are updated either way.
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
        // The view state is copied down before the call, so the building's own ReleaseResources
        // runs with the city's current values in place.
        building->viewState = viewState;
        building->viewLevel = viewLevel;
        building->ReleaseResources();
    }
}

// Runs once until the render state is reset; cached guards against repeating it. The result is
// true on each path, so it doesn't tell whether a shader was there.
bool RMCity::CacheRenderResources(VX5Shader* shader)
{
    if (cached)
        return true;
    // Towers match wall points by index. When the counts differ all old towers are dropped rather
    // than a few added or cut, since a kept mesh could belong to a different point; the new slots
    // start out null.
    if (towerMeshes.size() != wallPoints.size())
    {
        towerMeshes.clear();
        towerMeshes.resize(wallPoints.size());
    }
    // Comes before the loops below because they ready only the towers and walls that exist by
    // then.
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
    // The finished wall and the one being built are treated alike: first the mesh type is readied
    // for the shader, then the geometry is built for it.
    for (VX5EntityLoftMesh* wall : {fullWall.get(), growingWall.get()})
        if (wall != nullptr && shader != nullptr)
        {
            RMPrepareForShader(wall->GetType(), shader);
            wall->CacheGeometry(false, shader);
        }
    // Set last, once the whole pass is through.
    cached = true;
    return true;
}

void RMCity::GetRenderObjects(RMEntityWorldScene& scene)
{
    const VX5ProfilerScope section("RMCity::GetRenderObjects", __LINE__);
    if (!InView(viewState))
        return;
    // Level 2 is the strategic map, where the miniature stands for the whole city; walls, turrets
    // and buildings are filed only at level 1.
    if (viewLevel == 2)
    {
        FileMiniature(scene);
        return;
    }
    if (viewLevel != 1)
        return;
    // The model fades out over the first half of the blend to the strategic map: blend 0 gives
    // alpha 1, 0.25 gives 0.5 and 0.5 gives 0. FileMiniature fades in from 0.5 on, so the two meet
    // at nothing.
    const RenderFrame frame{scene, *this, 1.0f - 2.0f * scene.GetStrategyMapBlend(),
                            (mapFlag1 ? 1u : 0u) | (mapFlag2 ? 2u : 0u)};
    FileWallRenderObjects(frame);
    FileTurretRenderObjects(frame);
    // A fractional wall level means work under way: 1.5 gets scaffolds, 1.0 and 2.0 don't.
    if (walls != std::floor(walls))
        FileScaffoldRenderObjects(frame);
    for (const BuildingLink& link : clusterBuildings)
        if (RMEntityBuilding* building = Live(link); building != nullptr && !IsTradeNode(*building))
            building->GetRenderObjects(scene);
}

void RMCity::FileWallRenderObjects(const RenderFrame& frame)
{
    using Record = RMCityMeshRecord;
    // The two wall sections time the walls' filing; the walls keep the textures they were made with.
    if (fullWall != nullptr)
    {
        const VX5ProfilerScope caching("cachingwallmesh", __LINE__);
        frame.AddSet(BuildingSlot, fullWall.get(), 0, Record{}, frame.flags, true);
    }
    // The quarter unit under construction rises out of the ground as it is built.
    if (growingWall != nullptr)
    {
        // The offset runs from -0.5 at progress 0 through -0.25 at half to 0 when done. The part
        // under construction is filed without flags or reflection.
        const VX5ProfilerScope caching("cachingactivewallmesh", __LINE__);
        frame.AddSet(BuildingSlot, growingWall.get(), 0,
                     Record{Record::OwnMatrix, 0, -0.5f * (1.0f - wallConstructionProgress)}, 0, false);
    }
    // The record carries the index, not the transform; DrawWallRenderObject looks up
    // towerTransforms at draw time, so the two lists must keep the same order.
    for (uint32_t i = 0; i < towerMeshes.size(); ++i)
        if (VX5EntityMesh* tower = towerMeshes[i].get())
            frame.AddSet(BuildingSlot, tower, RenderData(tower), Record{Record::TowerMatrix, i}, frame.flags, true);
    // The tower being built sinks by up to 0.75: at progress 0.2 it stands 0.6 below its place.
    // Its index must lie within the towers, which match the wall points.
    if (activeTower != nullptr && activeTowerIndex < towerMeshes.size())
        frame.AddSet(BuildingSlot, activeTower.get(), RenderData(activeTower.get()),
                     Record{Record::TowerMatrix, activeTowerIndex, -0.75f * (1.0f - activeTowerProgress)}, 0, false);
}

void RMCity::FileTurretRenderObjects(const RenderFrame& frame)
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    // Without an application the offset is 0, and without a camera the turrets keep full detail.
    const float offset = GetApplication() != nullptr ? GetApplication()->GetLodOffset() : 0.0f;
    bool far = false;
    if (camera != nullptr)
    {
        // Distance from the eye to the city's anchor at ground height, with the anchor's y as
        // world x and its x as world z. It is measured once, so all turrets switch detail
        // together.
        const VX5Vector3D& eye = camera->GetPosition();
        const float dx = anchor.y - eye.x;
        const float dy = -eye.y;
        const float dz = anchor.x - eye.z;
        const float limit = offset + TurretDetailMargin;
        // Squares are compared, which saves the root: with offset 0 the limit is 10, and a city 12
        // away has 144 against 100 and goes to low detail.
        far = dx * dx + dy * dy + dz * dz >= limit * limit;
    }
    const uint32_t detail = far ? 1 : 0;
    // Every turret of a city is of one kind: the first one's texture and render data serve all.
    bool first = true;
    uintptr_t baseTexture = 0;
    uintptr_t baseData = 0;
    uintptr_t bowData = 0;
    for (uint32_t i = 0; i < turrets.size(); ++i)
    {
        RMEntityTurret* turret = turrets[i].Get();
        if (turret == nullptr)
            continue;
        // A turret lacking either mesh at this detail is left out whole, so no base is filed
        // without its bow.
        VX5EntityMesh* base = turret->GetBaseMesh(detail);
        VX5EntityMesh* bow = turret->GetBowMesh(detail);
        if (base == nullptr || bow == nullptr)
            continue;
        // A turret not updated in view since it was placed stands where it was made until then.
        if (turret->transformDirty)
            turret->UpdateTransform();
        // Taken from the first turret that is really filed; missing ones before it don't count.
        if (first)
        {
            baseTexture = ColourTexture(base);
            baseData = RenderData(base);
            bowData = RenderData(bow);
            first = false;
        }
        // MeshMatrix makes the draw use the mesh's own world matrix, which is why the transform
        // has to be brought up to date above.
        const RMCityMeshRecord record{RMCityMeshRecord::MeshMatrix, i};
        frame.Add(BuildingSlot, base, baseTexture, baseData, record, 0);
        // The shadows always take the full-detail base.
        if (VX5EntityMesh* full = turret->GetBaseMesh(0))
        {
            frame.Add(RMHoldingSlot::Shadow, full, 0, baseData, record, 0);
            frame.Add(RMHoldingSlot::ShadowCopy, full, 0, baseData, record, 0);
        }
        // The bow has a slot and draw function of its own. It shares the base's texture but has
        // its own render data, and its record carries the index into turrets, by which the draw
        // finds the turret again.
        frame.scene.AddRenderObject(RMHoldingSlot::Animated, baseTexture, bowData, &RMCity::DrawTurretBowRenderObject,
                                    this, bow, RMTurretBowRecord{i, frame.alpha, 0.0f, 0.0f}.Pack(), 0);
    }
}

void RMCity::FileScaffoldRenderObjects(const RenderFrame& frame)
{
    VX5EntityMesh* meshes[2] = {};
    uintptr_t data[2] = {};
    // Both scaffold meshes are fetched before the loop, so the pieces share them and differ only
    // by transform.
    for (uint32_t k = 0; k < 2; ++k)
    {
        meshes[k] = HoldingMesh(frame.scene, static_cast<RMEntityWorldScene::HoldingMesh>(RMEntityWorldScene::WallScaffoldA + k),
                                GetApplication(), ScaffoldSpecs[k]);
        data[k] = RenderData(meshes[k]);
    }
    for (uint32_t j = 0; j < wallPieceTransforms.size(); ++j)
    {
        // Picks one of the two scaffolds from the id and the piece, so the choice is the same each
        // frame. With id 7 pieces 0, 1, 2 take meshes 0, 1, 0; with an even id the product is even
        // and each piece takes mesh 0.
        const uint32_t k = (GetID() * j) & 1u;
        if (meshes[k] != nullptr)
            frame.AddSet(RMHoldingSlot::Props, meshes[k], data[k], RMCityMeshRecord{RMCityMeshRecord::WallPieceMatrix, j},
                         frame.flags, true);
    }
}

VX5EntityMesh* RMCity::MiniatureMeshIn(RMEntityWorldScene& scene) const
{
    // The walled miniature needs a finished first wall level: walls at 0.9 still gives the plain
    // one.
    return walls >= 1.0f ? HoldingMesh(scene, RMEntityWorldScene::WalledCityMiniature, GetApplication(),
                                       g_walledCityMiniature)
                         : HoldingMesh(scene, RMEntityWorldScene::CityMiniature, GetApplication(), g_cityMiniature);
}

void RMCity::FileMiniature(RMEntityWorldScene& scene)
{
    // An undiscovered city shows nothing under full fog; while the fog is still blending in it is
    // filed all the same.
    const bool fullFog = scene.GetFogBlend() >= 1.0f;
    if (discovered == 0 && fullFog)
        return;
    VX5EntityMesh* mesh = MiniatureMeshIn(scene);
    if (mesh == nullptr)
        return;
    // The rotation is copied and its translation row filled in, leaving the member free of any
    // position for the ring below. A city hidden under full fog is set at height 0 instead of its
    // marker height.
    VX5Matrix world = miniatureRotation;
    world.m[3][0] = anchor.y;
    world.m[3][1] = fogHidden != 0 && fullFog ? 0.0f : RMHoldingMiniature::MarkerHeight(*this);
    world.m[3][2] = anchor.x;
    VX5Colour colour = GetControllingFactionColour();
    // Fades in over the second half of the blend: 0.5 gives 0, 0.75 gives half the miniature
    // factor and 1 gives all of it. The controlling faction gives the colour itself.
    colour.a = 2.0f * (scene.GetStrategyMapBlend() - 0.5f) * scene.GetMiniatureFactor();
    RMHoldingMiniature::File(scene, *this, mesh, world, miniatureInverseRotation, colour);
    // The ring of what the city holds stands on the ground under the miniature, turned with it;
    // a city hidden under full fog shows none.
    if (fogHidden != 0 && fullFog)
        return;
    // Scaled before it is turned, and only in x and z, so the ring grows wider by 1.6 but no
    // taller.
    VX5Matrix ring = VX5Matrix::Multiply(VX5Matrix::Scaling(RingScale, 1.0f, RingScale), miniatureRotation);
    ring.m[3][0] = anchor.y;
    ring.m[3][1] = 0.0f;
    ring.m[3][2] = anchor.x;
    AddContentMarkers(scene, ring, miniatureInverseRotation, colour.a);
}

// The scene calls this for each item that RenderFrame::Add filed, with the city as object. The
// record says which matrix places the mesh.
void RMCity::DrawWallRenderObject(void* object, VX5EntityMesh* mesh, VX5Shader* shader, const RenderRecord& values)
{
    auto* city = static_cast<RMCity*>(object);
    if (city == nullptr || mesh == nullptr || shader == nullptr)
        return;
    const RMCityMeshRecord record = RMCityMeshRecord::Unpack(values);
    // The index is checked again because the lists belong to the city and may have changed since
    // filing; an item whose entry is gone draws nothing.
    const auto entry = [&](const std::vector<VX5Matrix>& list) -> const VX5Matrix* {
        return record.index < list.size() ? &list[record.index] : nullptr;
    };
    VX5Matrix world;
    switch (record.placement)
    {
    case RMCityMeshRecord::TowerMatrix:
    case RMCityMeshRecord::WallPieceMatrix:
    {
        const VX5Matrix* placed = entry(record.placement == RMCityMeshRecord::TowerMatrix ? city->towerTransforms
                                                                                          : city->wallPieceTransforms);
        if (placed == nullptr)
            return;
        world = *placed;
        break;
    }
    case RMCityMeshRecord::MeshMatrix:
        world = mesh->GetWorldMatrix();
        break;
    // The wall under construction has no placement of its own, so the matrix stays as constructed
    // and only the offset below moves it.
    case RMCityMeshRecord::OwnMatrix:
        break;
    }
    // Applied to a local copy, so the stored tower and piece transforms stay as they are.
    // MeshMatrix is different: its matrix is read from the mesh and written back below, so an
    // offset in such a record would add up with each draw.
    world.m[3][1] += record.verticalOffset;
    RMPrepareForShader(mesh->GetType(), shader);
    // A wall is lofted for the shader before it draws; nothing is built again unless its range
    // changed.
    if (auto* wall = dynamic_cast<VX5EntityLoftMesh*>(mesh); wall != nullptr && !wall->CacheGeometry(false, shader))
        return;
    // The shader values and the mesh get the same matrix, and both must be set before the draw. A
    // shared mesh such as a scaffold is placed anew for each item.
    city->SetMeshShaderValues(*shader, world, record.verticalOffset, record.alpha);
    mesh->SetWorldMatrix(world);
    mesh->Draw(shader, -1);
}

void RMCity::DrawTurretBowRenderObject(void* object, VX5EntityMesh* mesh, VX5Shader* shader,
                                       const RenderRecord& values)
{
    auto* city = static_cast<RMCity*>(object);
    if (city == nullptr || mesh == nullptr || shader == nullptr)
        return;
    const RMTurretBowRecord record = RMTurretBowRecord::Unpack(values);
    // The link is followed again at draw time: a turret that has gone since filing, or an index
    // past the end, draws nothing.
    RMEntityTurret* turret = record.wallPoint < city->turrets.size() ? city->turrets[record.wallPoint].Get() : nullptr;
    if (turret == nullptr)
        return;
    city->DrawTurretBow(*shader, *turret, *mesh, record.alpha, record.textureOffsetU, record.textureOffsetV);
}
