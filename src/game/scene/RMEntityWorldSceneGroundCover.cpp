// RMEntityWorldScene: ground cover, crop fields and water: their caching and their draws.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/app/RMShaderParams.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/scene/RMGroundCover.h"
#include "game/scene/RMGroundCoverCache.h"
#include "game/scene/RMGroundCoverDrawPlan.h"
#include "game/scene/RMGroundCoverInstance.h"
#include "game/scene/RMGroundCoverPatch.h"
#include "game/scene/RMGroundCoverTerrain.h"
#include "game/scene/RMGroundCoverType.h"
#include "game/scene/RMWaterSelection.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5FileReference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

namespace
{
constexpr uint32_t BasicSlot = 9;
constexpr uint32_t TreesSlot = 10;
constexpr uint32_t CropsSlot = 12;
constexpr uint32_t WaterSlot = 14;
// These are bits tested one by one, so they combine: a value of 3 draws only patches marked for
// both reflection and refraction. The first two have the same values as the render pass masks.
constexpr uint32_t ReflectedOnly = 1;
constexpr uint32_t RefractedOnly = 2;
constexpr uint32_t ShadowCastersOnly = 4;
// Position and diffuse colour, 16 bytes.
constexpr uint32_t WaterVertexFormat = 0x42;
// Read, binary.
constexpr uint32_t ReadFlags = 5;

// Ground cover fades out as the strategy map blends in and is gone at blend 0.5.
float BlendFade(float blend)
{
    // Linear in the blend: 0 gives 1 and 0.25 gives 0.5. The result is multiplied into the alpha
    // of every patch and crop field.
    return 1.0f - 2.0f * blend;
}

// Whether the first pass of the shader has a constant for the parameter (by name when it lists
// the name, else by id), on either side.
bool HasConstant(VX5Shader& shader, VX5ShaderPass& pass, uint32_t id, const char* name)
{
    // The name lookup is tried only when a name is given and the shader lists it; a null name goes
    // straight to the id.
    if (name != nullptr && shader.UsesName(name))
        return pass.FindVertexConstant(name) != nullptr || pass.FindPixelConstant(name) != nullptr;
    return pass.FindConstantForParam(id) != nullptr || pass.FindPixelConstantForParam(id) != nullptr;
}

// The shader selected with its declaration and its first pass applied; null when any step fails.
VX5ShaderPass* BeginFirstPass(VX5Shader& shader)
{
    // The steps run in this order and stop at the first that fails. A null result means that the
    // caller must not draw with this shader.
    if (!shader.SelectMethod() || !shader.ApplyVertexDeclaration())
        return nullptr;
    VX5ShaderPass* pass = shader.GetPass(0);
    return pass != nullptr && pass->ApplyRenderStates() ? pass : nullptr;
}

// "WorldViewProjMat" from the current "ViewProjMat", the terrain's animation time and height scale.
void SetFrameParams(VX5ShaderManager& manager, const VX5TerrainEngine* terrain)
{
    float* viewProjection = nullptr;
    // The matrix is read back from the manager, so whichever pass set it last decides the view
    // used here. When none is held, the transposed matrix is left as it was.
    if (manager.AccessMatrixParam(VX5ShaderParamViewProjMat, viewProjection) && viewProjection != nullptr)
    {
        VX5Matrix m;
        std::memcpy(&m.m[0][0], viewProjection, sizeof(m.m));
        RMSceneParams(manager).SetTransposed(VX5ShaderParamWorldViewProjMat, m);
    }
    // Without a terrain the animation stands still at phase 0 and the height scale falls back to
    // 1.
    const float time[4] = {terrain != nullptr ? terrain->GetAnimationPhase() : 0.0f, 0.0f, 0.0f, 0.0f};
    manager.SetVectorParamByName("AniTime", time);
    // The bones carry height samples; the shaders turn them into heights with the terrain's scale.
    const float heights[4] = {terrain != nullptr ? terrain->GetHeightScale() : 1.0f, 0.0f, 0.0f, 0.0f};
    manager.SetVectorParamByName("GroundCoverTerrain", heights);
}

/*
 The terrain and the bones of the placed patches drawn one after another: consecutive patches on
 the same terrain patch share its look-up, and a patch without terrain under it lies level.
*/
class GroundCoverPlacer
{
public:
    GroundCoverPlacer(const RMGame& game, VX5ShaderManager& manager) : m_game(game), m_manager(manager) {}

    // Bones uploaded from register 0 and Position set for the instance.
    void Place(RMGroundCoverInstance& instance, uint32_t size, const VX5Vector& centre)
    {
        // A negative column or row means the patch has no terrain cell. It is tested before the
        // division, because a negative value cast to unsigned would become a huge cell index.
        if (instance.column >= 0 && instance.row >= 0)
        {
            const auto cellX = static_cast<uint32_t>(instance.column / RMGroundCoverPatch::TerrainPatchCells);
            const auto cellZ = static_cast<uint32_t>(instance.row / RMGroundCoverPatch::TerrainPatchCells);
            // Only the last terrain patch is remembered, so the saving depends on neighbours being
            // drawn one after another. The empty optional forces the look-up on the first call.
            if (!m_cell || m_cell->first != cellX || m_cell->second != cellZ)
            {
                m_cell = {cellX, cellZ};
                m_terrain = RMGroundCoverTerrain::Around(m_game, cellX, cellZ);
            }
            if (m_terrain.HasPatch())
                RMGroundCover::UpdateBones(instance, m_terrain, size);
        }
        // Without terrain under it the patch lies level at height 0 rather than on the bones of
        // whatever was drawn before.
        const float* bones = instance.bonesComputed ? instance.bones.data() : LevelBones().data();
        // Each cell of the patch takes one register of four floats, so a patch of size 4 fills
        // registers 0 to 15. Every instance overwrites the same registers and must therefore be
        // drawn before the next is placed.
        if (PlatformGraphicsDevice* device = m_manager.GetDevice())
            device->SetVertexShaderConstantF(0, bones, size * size);
        // The map point's y becomes the world z. The height stays 0 because the bones carry the
        // heights.
        const float position[4] = {centre.x, 0.0f, centre.y, 1.0f};
        m_manager.SetVectorParam(VX5ShaderParamPosition, position);
    }

private:
    // Height 0 and the level normal packed, for every cell of the largest patch.
    static const std::array<float, RMGroundCover::MaxBoneFloats>& LevelBones()
    {
        // Built on the first call and shared by all placers afterwards.
        static const std::array<float, RMGroundCover::MaxBoneFloats> level = [] {
            std::array<float, RMGroundCover::MaxBoneFloats> bones{};
            // Packed components run from 0 to 255, with 127.5 standing for 0 and 255 for 1, so
            // these three make the normal (0, 1, 0). The fourth float keeps the 0 it was
            // initialised with, which is the height.
            for (size_t k = 0; k < bones.size(); k += 4)
            {
                bones[k] = 127.5f;
                bones[k + 1] = 255.0f;
                bones[k + 2] = 127.5f;
            }
            return bones;
        }();
        return level;
    }

    // Held by reference: the game and the manager must outlive the placer, which the draws ensure
    // by keeping it local.
    const RMGame& m_game;
    VX5ShaderManager& m_manager;
    std::optional<std::pair<uint32_t, uint32_t>> m_cell;
    RMGroundCoverTerrain m_terrain{nullptr};
};

float Distance(const VX5Vector3D& camera, const VX5Vector& centre)
{
    // The patch is taken to lie at height 0, so the camera's full height counts: a camera at (0,
    // 4, 0) is 5 away from a centre at (3, 0).
    const float dx = camera.x - centre.x;
    const float dz = camera.z - centre.y;
    return std::sqrt(dx * dx + camera.y * camera.y + dz * dz);
}

void DrawLevels(VX5EntityObjectMesh& mesh, VX5Shader& shader, uint32_t first, uint32_t last)
{
    // The range is stored in the mesh and patches share meshes between instances, so it is set
    // anew before every draw.
    mesh.SetLayerRange(first, last);
    mesh.Draw(&shader, 0);
}

// The bytes of "groundcover.xnt", empty when it cannot be read.
std::string DefinitionBytes(VX5FileManager& files)
{
    const VX5ConfigFilePtr file(files.LoadFile(VX5FileReference(RMGame::GroundCoverFile), ReadFlags));
    if (file == nullptr)
        return {};
    std::string bytes(file->GetSize(), '\0');
    // Cut to the bytes really read, so that a short read does not leave zero bytes at the end of
    // the text that goes into the cache key.
    bytes.resize(file->ReadRaw(static_cast<uint32_t>(bytes.size()), bytes.data()));
    return bytes;
}
} // namespace

// Builds the patch meshes of the enabled types and caches their resources. The definition file and
// the cache are touched only while an enabled type has no patches yet, which keeps the later calls
// cheap.
void RMEntityWorldScene::CacheGroundCover()
{
    RMGame* game = GetGame();
    RMApp* application = GetApp();
    if (game == nullptr || application == nullptr)
        return;
    const auto& types = game->GetGroundCoverTypes();
    VX5Shader* shader = shaders[BasicSlot];
    // Disabled types do not count. Otherwise a type that failed to build would have the file read
    // again on every call.
    const bool unbuilt = std::any_of(types.begin(), types.end(), [](const auto& type) {
        return type->enabled && type->patches.empty();
    });
    RMGroundCoverCache cache;
    VX5FileManager* files = application->GetFileManager();
    if (unbuilt && files != nullptr && application->GetEntityManager() != nullptr)
    {
        std::vector<const VX5EntityObjectMeshType*> meshes;
        // Meshes of all types go into the key, disabled ones included, so switching a type off
        // does not by itself change the key.
        for (const auto& type : types)
            for (const VX5EntityObjectMeshType* mesh : RMGroundCover(*type).ResolveMeshes())
                meshes.push_back(mesh);
        cache = RMGroundCoverCache::ForKey(*files, RMGroundCoverCache::Key(DefinitionBytes(*files), meshes));
        cache.LoadDefinitions(*application->GetEntityManager());
    }
    for (const auto& type : types)
    {
        if (!type->enabled)
            continue;
        // The try block is inside the loop so that one failing type does not keep the types after
        // it from being built.
        try
        {
            RMGroundCover(*type, cache).BuildAllPatchMeshes(shader);
            type->CacheResources(shader);
        }
        catch (const VX5Exception& error)
        {
            // Caching runs every frame: a type that cannot be built or whose texture is missing is
            // told once and not drawn.
            PlatformDebugOutput(VX5ToNarrow(error.GetMessage()) + "\n");
            type->enabled = false;
        }
    }
}

void RMEntityWorldScene::ReleaseGroundCover()
{
    // Disabled types are released too: a type may have been built in part before the failure that
    // disabled it.
    if (RMGame* game = GetGame())
        for (const auto& type : game->GetGroundCoverTypes())
            type->ReleaseResources();
}

// Draws the listed patches type by type, then patch mesh by patch mesh, then instance by instance.
// A given shader replaces the types' own, and passFlags narrows what is drawn; with a null shader
// each type's style picks one.
void RMEntityWorldScene::DrawGroundCover2(VX5Shader* shader, uint32_t passFlags)
{
    const VX5ProfilerScope section("RMEntityWorldScene::DrawGroundCover2", __LINE__);
    RMGame* game = GetGame();
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    // The camera is null whenever the game is, so the test below covers both.
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (manager == nullptr || camera == nullptr)
        return;
    SetFrameParams(*manager, game->GetTerrainEngine());
    const auto& types = game->GetGroundCoverTypes();
    const float bias = GetApp() != nullptr ? GetApp()->GetSettings().groundCoverLODBias : 0.0f;
    const float blendFade = BlendFade(strategyMapBlend);
    GroundCoverPlacer placer(*game, *manager);
    VX5Shader* current = nullptr;
    bool constantsFound = false;
    for (uint32_t t = 0; t < GroundCoverTypeLimit && t < types.size(); ++t)
    {
        // The low bit of the buffer counter picks one of the type's two lists.
        std::vector<RMGroundCoverInstance*>& list = GroundCoverList(t, groundCoverBuffer & 1);
        RMGroundCoverType& type = *types[t];
        if (list.empty() || ((passFlags & ShadowCastersOnly) != 0 && !type.castShadows))
            continue;
        VX5Shader* typeShader = shader;
        if (typeShader == nullptr)
            typeShader = shaders[type.shaderStyle == RMGroundCoverType::StyleTrees  ? TreesSlot
                                 : type.shaderStyle == RMGroundCoverType::StyleCrops ? CropsSlot
                                                                                     : BasicSlot];
        if (typeShader == nullptr)
            continue;
        // The pass is begun only when the shader changes, so types that share a shader should stay
        // next to each other. The result of the check is kept with it: if a shader lacks a
        // constant, every following type with that shader is skipped as well.
        if (typeShader != current)
        {
            current = typeShader;
            VX5ShaderPass* pass = BeginFirstPass(*current);
            constantsFound = pass != nullptr && HasConstant(*current, *pass, VX5ShaderParamPosition, nullptr) &&
                             HasConstant(*current, *pass, VX5ShaderParamAlpha, "Alpha") &&
                             pass->FindTextureBindingForParam(VX5ShaderParamTexClr) != nullptr;
        }
        if (!constantsFound)
            continue;
        manager->SetTextureParam(VX5ShaderParamTexClr, type.GetColourTexture());
        const float shadowFlag = type.castShadows ? 1.0f : 0.0f;
        // The whole list is walked once for each patch, so that all instances of one mesh are
        // drawn together and its resources are prepared once.
        for (uint32_t j = 0; j < type.patches.size(); ++j)
        {
            RMGroundCoverPatch& patch = *type.patches[j];
            VX5EntityObjectMesh* mesh = patch.mesh;
            if (mesh == nullptr || mesh->GetObjectType() == nullptr)
                continue;
            // A mesh without layers still counts as one level, so that it is drawn at all.
            const uint32_t levels = std::max<uint32_t>(1, static_cast<uint32_t>(mesh->GetObjectType()->GetLayers().size()));
            bool begun = false;
            for (RMGroundCoverInstance* instance : list)
            {
                if (instance->patchIndex != j || ((passFlags & ReflectedOnly) != 0 && (instance->flags & RMGroundCoverInstance::ReflectFlag) == 0) ||
                    ((passFlags & RefractedOnly) != 0 && (instance->flags & RMGroundCoverInstance::RefractFlag) == 0))
                    continue;
                // Done at the first instance that passes the filters; a patch with no instance to
                // draw prepares nothing.
                if (!begun)
                {
                    mesh->GetObjectType()->CacheShaderResources(false, current);
                    begun = true;
                }
                const VX5Vector centre = instance->GetCentre(types);
                // A positive bias makes patches count as nearer: a distance of 50 with a bias of
                // 20 is faded as 30. The lower bound of 0 keeps a patch closer than the bias from
                // getting a negative distance.
                const float distance = std::max(0.0f, Distance(camera->GetPosition(), centre) - bias);
                bool placed = false;
                RMGroundCoverDrawPlan::ForEachLevelRange(
                    levels, [&](uint32_t level) { return type.GetFade(level, distance); },
                    [&](uint32_t first, uint32_t last, float alpha) {
                        // Placing waits for the first range to draw, so an instance with none
                        // costs no terrain look-up or upload. Further ranges of the same instance
                        // reuse the bones already in the registers.
                        if (!placed)
                        {
                            placer.Place(*instance, patch.size, centre);
                            placed = true;
                        }
                        // The level's own fade and the strategy map's fade multiply: an alpha of
                        // 0.8 at blend 0.25 is drawn with 0.4.
                        const float values[4] = {alpha * blendFade, shadowFlag, 0.0f, 0.0f};
                        manager->SetVectorParam(VX5ShaderParamAlpha, values);
                        DrawLevels(*mesh, *current, first, last);
                    });
            }
        }
    }
}

// Draws the fields of the visible farms with the crop type's patches. Unlike the other ground
// cover it takes its positions from the farms, applies no distance bias and always uses the shader
// it is given.
void RMEntityWorldScene::DrawCrops(VX5Shader* shader)
{
    RMGame* game = GetGame();
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    const int32_t cropIndex = RMGame::GetCropIndex();
    // The order matters: the camera test stands before the game is used, and a negative index is
    // rejected before it is cast to an unsigned type.
    if (manager == nullptr || camera == nullptr || shader == nullptr || cropIndex < 0 ||
        static_cast<size_t>(cropIndex) >= game->GetGroundCoverTypes().size() || !shader->SelectMethod())
        return;
    RMGroundCoverType& crops = *game->GetGroundCoverTypes()[static_cast<size_t>(cropIndex)];
    const RMGameTime& time = game->GetGameTime();
    const RMGroundCoverDrawPlan::CropSeason season =
        RMGroundCoverDrawPlan::SeasonOfDay(time.GetDay(), time.GetDaysInYear());
    SetFrameParams(*manager, game->GetTerrainEngine());
    manager->SetTextureParam(VX5ShaderParamTexClr, crops.GetColourTexture());
    if (BeginFirstPass(*shader) == nullptr)
        return;
    const float blendFade = BlendFade(strategyMapBlend);
    // A field's patch has no placed-patch record of its own: its bones are worked out as it is drawn.
    RMGroundCoverInstance field;
    for (RMEntityBuilding* building : game->GetBuildings().GetVisible())
    {
        // The cast gives null both for a null entry and for a building that is not a farm, so one
        // test skips both.
        const auto* farm = dynamic_cast<const RMEntityFarm*>(building);
        if (farm == nullptr)
            continue;
        GroundCoverPlacer placer(*game, *manager);
        // Counts every field, including those skipped below, so a field's place in the harvest
        // does not change with the distance of the camera.
        const auto fields = static_cast<uint32_t>(farm->cropFields.size());
        for (uint32_t i = 0; i < fields; ++i)
        {
            const RMCropField& crop = farm->cropFields[i];
            const VX5Vector centre(crop.x, crop.z);
            const float fade = crops.GetFade(0, Distance(camera->GetPosition(), centre));
            // The variant is checked against the patch count before it is used as an index. Fields
            // that have faded out are dropped here, before any bones are computed.
            if (fade <= 0.0f || crop.variant >= crops.patches.size() || crops.patches[crop.variant]->mesh == nullptr)
                continue;
            RMGroundCoverPatch& patch = *crops.patches[crop.variant];
            VX5EntityObjectMesh& mesh = *patch.mesh;
            mesh.GetObjectType()->CacheShaderResources(false, shader);
            // The record is reused, so it is cleared for each field. Otherwise a field without
            // terrain would be drawn on the bones of the field before it.
            field = RMGroundCoverInstance();
            field.column = crop.cellX;
            field.row = crop.cellZ;
            placer.Place(field, patch.size, centre);
            const float alpha[4] = {fade * blendFade, 0.0f, 0.0f, 0.0f};
            manager->SetVectorParam(VX5ShaderParamAlpha, alpha);
            const auto levels = std::max<uint32_t>(1, static_cast<uint32_t>(mesh.GetObjectType()->GetLayers().size()));
            // The harvest progress depends on the field's index among the farm's fields, so fields
            // of one farm can be at different stages on the same day.
            const RMGroundCoverDrawPlan::CropDraws draws = RMGroundCoverDrawPlan::PlanCropDraws(
                levels, RMGroundCoverDrawPlan::HarvestProgress(season.harvest, fields, i), crop.burnt, crop.growth);
            for (uint32_t d = 0; d < draws.count; ++d)
            {
                // Only the shader's burnt value is capped, so 0.9 is sent as 0.75; the plan above
                // gets the full value. The last component repeats the fade already sent as alpha.
                const float level[4] = {draws.draws[d].value, std::min(crop.burnt, 0.75f), season.ripening,
                                        fade * blendFade};
                manager->SetVectorParam(RMShaderParamCropLevel, level);
                DrawLevels(mesh, *shader, draws.draws[d].first, draws.draws[d].last);
            }
        }
    }
}

uint32_t RMEntityWorldScene::WaterVertexCount(const RMPathRegion& region)
{
    // Whole triangles of the records the region holds: a stray vertex would shift every triangle
    // of the regions copied after it.
    const auto held = static_cast<uint32_t>(
        std::min<size_t>(region.GetShoreVertexCount(), region.GetShoreVertices().size() / sizeof(RMWaterVertex)));
    // The smaller of the stated count and the whole records in the data wins, then the remainder
    // is dropped. A region stating 10 vertices but holding 128 bytes has 8 records of 16 bytes,
    // and 6 are used.
    return held - held % 3;
}

// Selects regions by their distance to the map point at the screen centre, gathers their triangles
// in a staging array, copies them to the vertex buffer and draws them in one call.
void RMEntityWorldScene::DrawWater()
{
    RMGame* game = GetGame();
    PlatformGraphicsDevice* device = RMDeviceOf(GetApplication());
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (manager == nullptr || device == nullptr || camera == nullptr)
        return;
    RMWaterSelection<RMPathRegion> chosen;
    const VX5Vector focus = GetScreenCentreMapPos();
    for (const RMPathRegion* region : GetPathRegionsInView())
        if (region != nullptr)
            chosen.Offer(region->DistanceTo(focus), WaterVertexCount(*region), region);
    // Sized for the full budget up front. The copies below do no bounds check and rely on the
    // selection keeping its total within that budget.
    waterStaging.resize(RMWaterSelection<RMPathRegion>::VertexBudget);
    uint32_t total = 0;
    chosen.ForEachNearestFirst([&](const RMPathRegion* region, uint32_t count) {
        // The count is the one offered above, already limited to what the region holds, so the
        // copy does not read past the region's data.
        std::memcpy(waterStaging.data() + total, region->GetShoreVertices().data(), size_t{count} * sizeof(RMWaterVertex));
        total += count;
    });
    VX5Shader* shader = shaders[WaterSlot];
    if (total == 0 || !waterBuffer)
        return;
    void* locked = nullptr;
    // A buffer that cannot be written is not drawn: it would show another frame's water.
    if (!waterBuffer->Lock(locked) || locked == nullptr)
        return;
    // The regions were joined in the staging array first, so the buffer is locked for this single
    // copy only, and it is unlocked before the draw.
    std::memcpy(locked, waterStaging.data(), size_t{total} * sizeof(RMWaterVertex));
    waterBuffer->Unlock();
    if (shader == nullptr || !shader->SelectMethod())
        return;
    // The season value is turned round: 0.25 gives a winter blend of 0.75, and 1 gives none.
    const float winter[4] = {1.0f - game->GetGameTime().RMSeasonOfTime(), 0.0f, 0.0f, 0.0f};
    manager->SetVectorParam(RMShaderParamWinterBlend, winter);
    // The pass's view-projection, which the screen pass takes from the camera.
    SetFrameParams(*manager, game->GetTerrainEngine());
    manager->SetParams(shader->GetParams());
    waterBuffer->SetStreamSource(0, sizeof(RMWaterVertex));
    device->SetFVF(WaterVertexFormat);
    VX5ShaderPass* pass = BeginFirstPass(*shader);
    if (pass == nullptr)
        return;
    // The division leaves no remainder because each region adds a multiple of 3: 6 and 9 vertices
    // make 15, which is 5 triangles.
    device->DrawPrimitive(PlatformPrimitiveType::TriangleList, 0, total / 3);
    pass->End();
}
