// RMEntityWorldScene: the screen pass, drawing the 3-D world and the strategy map in their blend bands.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/scene/ShaderSlot.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Profiler.h"

#include <algorithm>

namespace
{
// The bands of the strategy-map blend: below the first, the close-up extras (shadow overlay,
// missiles, shadow volumes) show; below the second, objects; above the third, the miniatures'
// shadows and the enlarged buff icons.
constexpr float CloseBand = 0.25f;
constexpr float ObjectBand = 0.5f;
constexpr float MiniatureBand = 0.75f;
constexpr float ShadowVolumeStrength = 0.4f;
constexpr uint32_t TerrainLowPass = 2;
constexpr uint32_t CropsSlot = 12;
constexpr uint32_t ShadowVolumeFrontSlot = 21;
constexpr uint32_t ShadowVolumeBackSlot = 22;
constexpr uint32_t ShadowVolumePlaneSlot = 26;
constexpr uint32_t BuildingSlot = 33;
constexpr uint32_t SkinnedObjectSlot = 36;
constexpr uint32_t SkinnedShadowVolumeSlot = 37;
constexpr uint32_t MissileSlot = 38;
constexpr float ShadowOverlayScale = 4.0f;
} // namespace

// strategyMapBlend is read once and picks what is drawn: at 0 the 3-D world alone, between 0 and 1
// the world with the strategy map over it, at 1 the map alone.
void RMEntityWorldScene::DrawScreen()
{
    const VX5ProfilerScope section("RMEntityWorldScene::DrawScreen", __LINE__);
    RMGame* game = GetGame();
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    // Leaving here also skips the debug text and the base scene's drawing at the end.
    if (manager == nullptr || camera == nullptr || terrain == nullptr)
        return;
    const RMSettings& settings = GetApp()->GetSettings();
    const float blend = strategyMapBlend;
    RMSceneParams params(*manager);
    const VX5Matrix& view = camera->GetViewMatrix();
    // DrawTextures leaves its mirrored and overlay matrices in the manager's parameters, so the
    // camera's own are set before anything is drawn to the screen.
    params.SetTransposed(VX5ShaderParamViewMat, view);
    params.SetTransposed(VX5ShaderParamProjMat, camera->GetProjectionMatrix());
    params.SetTransposed("WorldViewMat", view);
    params.SetViewProjection(VX5Matrix::Multiply(view, camera->GetProjectionMatrix()));
    const bool cities = (drawFlags & DrawFlag::DrawCities) != 0;

    if (blend < 1.0f)
    {
        params.SetLights(*terrain, camera->GetPosition());
        // DrawTextures fills both: the first holds the terrain overlay, the second the land routes
        // and blood decals.
        manager->SetTextureParamByName("TexOverlay", renderTargets[TargetOverlayA].Get());
        manager->SetTextureParamByName("TexDecals", renderTargets[TargetOverlayB].Get());
        {
            const VX5ProfilerScope drawTerrain("drawterrain", __LINE__);
            terrain->Draw(shaders[ShaderSlot::Terrain],
                          settings.terrainShader == RMSettings::TerrainShader::Low ? TerrainLowPass : 0);
        }
        if (settings.shadowMap && blend < CloseBand)
        {
            // The factor 4 is one over CloseBand, so the last component runs from 0 towards 1
            // across the band: a blend of 0.1 gives 0.4.
            params.SetVector(VX5ShaderParamAlpha, VX5Vector4{1.0f, 1.0f, 1.0f, 4.0f * blend});
            DrawScreenPlane(shaders[ShaderSlot::TerrainShadowOverlay], ShadowOverlayScale);
        }
        if ((drawFlags & DrawFlag::DrawWater) != 0)
        {
            const VX5ProfilerScope water("drawwater", __LINE__);
            if (settings.waterShader == RMSettings::WaterShader::High)
            {
                manager->SetTextureParamByName("FXMap", renderTargets[TargetRefraction].Get());
                manager->SetTextureParamByName("FXMap2", renderTargets[TargetReflection].Get());
            }
            DrawWater();
        }
        // Objects end exactly where DrawStrategyMap starts the vector map's layers: at a blend of
        // 0.5 this test fails and the map's test passes.
        if (blend < ObjectBand)
        {
            if (cities)
            {
                const VX5ProfilerScope buildings("drawcitiesbuildings", __LINE__);
                for (uint32_t slot : {BuildingSlot, SkinnedObjectSlot, ShaderSlot::Props})
                    DrawCities(slot, 0);
            }
            if ((drawFlags & DrawFlag::DrawUnits) != 0)
            {
                const VX5ProfilerScope units("drawunits", __LINE__);
                // The screen uses slots 0 and 1; DrawTextures calls the same method with 2 for the
                // reflection and 3 for the refraction.
                DrawUnits(0);
                DrawUnits(1);
            }
            if ((drawFlags & DrawFlag::DrawGroundCover) != 0)
            {
                const VX5ProfilerScope groundCover("drawgroundcover", __LINE__);
                // The water step may have left the refraction target in FXMap, so the blurred
                // shadows are bound again before the ground cover is drawn.
                if (settings.shadowMap)
                    manager->SetTextureParamByName("FXMap", renderTargets[TargetBlurA].Get());
                DrawGroundCover2(nullptr, 0);
                DrawCrops(shaders[CropsSlot]);
            }
            DrawDebugOverlays();
        }
        if (blend < CloseBand)
            DrawMissiles(shaders[MissileSlot]);
        // The volumes follow the objects and must be finished before the darkening plane below is
        // drawn.
        if (cities && blend < CloseBand && settings.shadowVolumes)
            for (uint32_t slot : {ShadowVolumeBackSlot, ShadowVolumeFrontSlot, SkinnedShadowVolumeSlot})
                DrawCities(slot, 0);
    }
    if (settings.shadowVolumes && blend < CloseBand)
    {
        // The darkening fades out as the map fades in: its strength is 0.4 at a blend of 0, 0.2 at
        // 0.125, and reaches 0 at CloseBand.
        params.SetVector(VX5ShaderParamTint,
                         VX5Vector4{0.0f, 0.0f, 0.0f, ShadowVolumeStrength * (1.0f - 4.0f * blend)});
        DrawScreenPlane(shaders[ShadowVolumePlaneSlot], 1.0f);
    }
    // This stands outside the block above so that the particles come after the shadow plane and
    // are not darkened by it.
    if (blend < 1.0f && (drawFlags & DrawFlag::DrawParticles) != 0)
        DrawParticles(false);
    if (blend > 0.0f)
    {
        // Only depth and stencil are cleared, so the 3-D picture stays visible under a
        // half-blended map while its depths no longer hide the map. At a blend of 1 no world was
        // drawn, and the clear is left out.
        PlatformGraphicsDevice* device = RMDeviceOf(GetApplication());
        // The strategy map is drawn over the 3-D view; the clear's result does not matter.
        if (blend < 1.0f && device != nullptr)
            (void)device->Clear(PlatformClearZBuffer | PlatformClearStencil, 0, 1.0f, 0);
        DrawStrategyMap();
        DrawParticles(true);
    }
    if (settings.shadowVolumes && blend > MiniatureBand)
    {
        // The miniatures' shadows grow over the last quarter of the blend and shrink with
        // miniatureFactor. With a factor of 1, a blend of 0.875 gives 0.2 and a blend of 1 gives
        // 0.4; a factor of 0 gives 0 and the plane is skipped.
        const float strength =
            std::clamp(4.0f * (blend - MiniatureBand) * ShadowVolumeStrength * miniatureFactor, 0.0f, 1.0f);
        if (strength > 0.0f)
        {
            params.SetVector(VX5ShaderParamTint, VX5Vector4{0.0f, 0.0f, 0.0f, strength});
            DrawScreenPlane(shaders[ShadowVolumePlaneSlot], 1.0f);
        }
    }
    // Buffs show at both ends of the blend and are hidden from 0.25 to 0.75, both limits included.
    if ((drawFlags & DrawFlag::DrawBuffs) != 0 && (blend < CloseBand || blend > MiniatureBand))
        DrawBuffs();
    // The debug text shows under the debug switch, never in a screenshot.
    if (GetApplication()->IsDebugMode() && !GetApplication()->IsGUIHidden())
        DrawDebugInfo();
    {
        const VX5ProfilerScope base("guiscene_drawscreen", __LINE__);
        VX5EntityGUIScene::DrawScreen();
    }
}
