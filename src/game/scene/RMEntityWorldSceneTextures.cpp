// RMEntityWorldScene: the render-to-texture passes (shadow map and its blur, reflection, refraction,
// overlays) and the full-screen plane.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/scene/ShaderSlot.h"
#include "game/world/RMDirectionToAngles.h"
#include "game/world/RMGame.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Profiler.h"

#include <algorithm>
#include <array>

namespace
{
// The shadow camera stands this far from the ground point it looks at, along the sun.
constexpr float ShadowEyeDistance = 50.0f;
// The footprint's top edge on screen and the height its box reaches up to.
constexpr float ShadowFootprintTop = 0.9f;
constexpr float ShadowFootprintHeight = 10.0f;
// The light projection is this much wider on each side than the footprint.
constexpr float ShadowSideMargin = 3.0f;
constexpr float ShadowBlurHScale = 0.25f;
constexpr float ShadowBlurVScale = 1.0f;
// The water surface the reflection mirrors, and the plane just above it the refraction keeps below.
constexpr float ReflectionPlaneHeight = 0.11f;
constexpr float RefractionPlaneHeight = 0.12f;
// The overlay camera steps back along its view so that the ground's near edge is covered.
constexpr float OverlayStepBack = 5.0f;
// The passes' terrain draws, passes and slots.
constexpr uint32_t GroundCoverShadowSlot = 11;
constexpr uint32_t GroundCoverShadowPass = 4;
constexpr uint32_t GroundCoverWaterSlot = 9;
constexpr uint32_t GroundCoverReflectPass = 1;
constexpr uint32_t GroundCoverRefractPass = 2;
constexpr uint32_t TerrainReflectSlot = 16;
constexpr uint32_t TerrainReflectPass = 7;
constexpr uint32_t TerrainRefractSlot = 17;
constexpr uint32_t TerrainRefractPass = 5;
constexpr uint32_t UnitReflectSlot = 2;
constexpr uint32_t UnitRefractSlot = 3;
constexpr uint32_t BuildingReflectSlot = 34;
// The refraction draws buildings with the same slot as the screen pass, while the reflection has a
// slot of its own.
constexpr uint32_t BuildingSlot = 33;
} // namespace

// The result points from the ground towards the sun, as GetShadowLightMatrices needs it to place
// its eye. Without a game or terrain it is straight up.
VX5Vector3D RMEntityWorldScene::GetShadowLightDirection() const
{
    const RMGame* game = GetGame();
    const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (terrain == nullptr)
        return VX5Vector3D(0.0f, 1.0f, 0.0f);
    return DirectionToAngles(terrain->GetLightVector(VX5TerrainEngine::LightDirection));
}

// Fits an orthographic light camera around the part of the ground the player sees, so the shadow
// map's area follows the view. It returns false, with both matrices untouched, when there is no
// view polygon. The eye distance holds only for a sunDirection of length 1.
bool RMEntityWorldScene::GetShadowLightMatrices(const VX5Vector3D& sunDirection, VX5Matrix& view,
                                                VX5Matrix& projection) const
{
    const std::unique_ptr<VX5StaticPoly> footprint = GetViewPolygon(ShadowFootprintTop, 0.0f);
    if (footprint == nullptr)
        return false;
    // Map points (u, v) lie at x = v, z = u.
    const VX5Vector centre = GetScreenCentreMapPos();
    // For example, a centre at u 10, v 20 becomes the world point (20, 0, 10).
    const VX5Vector3D target(centre.y, 0.0f, centre.x);
    const VX5Vector3D eye(target.x + ShadowEyeDistance * sunDirection.x, target.y + ShadowEyeDistance * sunDirection.y,
                          target.z + ShadowEyeDistance * sunDirection.z);
    view = VX5Matrix::LookAtLH(eye, target, VX5Vector3D(0.0f, 1.0f, 0.0f));
    // Both corners start beyond any expected value on the wrong side, so the first transformed
    // point replaces them.
    VX5Vector3D low(9e9f, 9e9f, 9e9f);
    VX5Vector3D high(-9e9f, -9e9f, -9e9f);
    const VX5Vector* corners = footprint->GetPoints();
    // Each corner is taken at the ground and again at the footprint's height, so a view with four
    // corners gives eight points. With the ground points alone, things standing on it could fall
    // outside the light's box.
    for (uint32_t i = 0; i < footprint->GetCount(); ++i)
        for (float height : {0.0f, ShadowFootprintHeight})
        {
            const VX5Vector3D p = VX5Matrix::TransformCoord(VX5Vector3D(corners[i].y, height, corners[i].x), view);
            low = VX5Vector3D(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = VX5Vector3D(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
    // Only the sides get the margin: x from -20 to 30 becomes -23 to 33, while height and depth
    // fit the points exactly.
    projection = VX5Matrix::OrthoOffCenterLH(low.x - ShadowSideMargin, high.x + ShadowSideMargin, low.y, high.y,
                                             low.z, high.z);
    return true;
}

// Carries a world-space plane into clip space for RMClipPlaneScope, first through the view and
// then through the projection. If either matrix cannot be inverted, the plane comes back
// unchanged, still in world space.
VX5Vector4 RMEntityWorldScene::ClipSpacePlane(const VX5Vector4& plane, const VX5Matrix& view,
                                              const VX5Matrix& projection)
{
    VX5Matrix inverseView;
    VX5Matrix inverseProjection;
    if (!VX5Matrix::Inverse(inverseView, view) || !VX5Matrix::Inverse(inverseProjection, projection))
        return plane;
    // A plane transforms by the inverse transpose of the matrix that moves the points. With the
    // point matrix itself, the plane would no longer pass through the same points.
    const VX5Vector4 viewPlane = VX5Matrix::TransformPlane(plane, VX5Matrix::Transpose(inverseView));
    return VX5Matrix::TransformPlane(viewPlane, VX5Matrix::Transpose(inverseProjection));
}

// Draws the first scene mesh flat on the screen by replacing the view-projection for one draw.
// Callers such as DrawScreen set their camera once and go on drawing afterwards, so the old matrix
// is put back. When something is missing it returns before any parameter has changed.
void RMEntityWorldScene::DrawScreenPlane(VX5Shader* shader, float scale)
{
    VX5EntityMesh* plane = dynamic_cast<VX5EntityMesh*>(sceneMeshes[0].get());
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    if (plane == nullptr || manager == nullptr)
        return;
    VX5EntityMeshType* type = plane->GetMeshType();
    if (type == nullptr || !type->RequestVertexStream(false, shader) || shader == nullptr || !shader->SelectMethod())
        return;
    float* current = nullptr;
    if (!manager->AccessMatrixParam(VX5ShaderParamViewProjMat, current) || current == nullptr)
        return;
    // The sixteen values are copied out before the scaling is set, because the pointer may lead to
    // the very storage that the set overwrites.
    std::array<float, 16> remembered;
    std::copy(current, current + 16, remembered.begin());
    // Clip space runs from -1 to 1, hence the factor 2 for a plane one unit wide; a scale of 4
    // gives a factor of 8. A diagonal matrix is its own transpose, so it is passed as it is.
    const VX5Matrix scaling = VX5Matrix::Scaling(2.0f * scale, 2.0f * scale, 1.0f);
    manager->SetMatrixParam(VX5ShaderParamViewProjMat, &scaling.m[0][0]);
    // The plane mesh lies in x-z; the screen is x-y.
    VX5Matrix swap;
    // Exchanges y and z: the mesh point (1, 0, 0.5) lands at (1, 0.5, 0).
    swap.m[1][1] = 0.0f;
    swap.m[1][2] = 1.0f;
    swap.m[2][1] = 1.0f;
    swap.m[2][2] = 0.0f;
    plane->SetWorldMatrix(swap);
    plane->Draw(shader, -1);
    // Without this, the world drawn next would be projected with the bare scaling.
    manager->SetMatrixParam(VX5ShaderParamViewProjMat, remembered.data());
}

// Fills the targets that DrawScreen samples, in the order shadows, reflection, refraction,
// overlays. Each pass sets the view-projection it needs and leaves it behind, so a new pass must
// set its own and not count on finding the camera's.
void RMEntityWorldScene::DrawTextures()
{
    // With the map fully blended in, DrawScreen skips the 3-D part that reads these targets, so
    // they keep their old contents.
    if (strategyMapBlend >= 1.0f)
        return;
    RMGame* game = GetGame();
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (manager == nullptr || camera == nullptr || terrain == nullptr)
        return;
    const VX5ProfilerScope section("RMEntityWorldScene::DrawTextures", __LINE__);
    const RMSettings& settings = GetApp()->GetSettings();
    RMSceneParams params(*manager);
    const VX5Matrix& view = camera->GetViewMatrix();
    const VX5Matrix& projection = camera->GetProjectionMatrix();
    const auto selectable = [this](uint32_t slot) { return shaders[slot] != nullptr && shaders[slot]->SelectMethod(); };

    {
        const VX5ProfilerScope shadows("rendershadowmaps", __LINE__);
        VX5RenderTextureResource* shadowMap = renderTargets[TargetShadowMap].Get();
        VX5RenderTextureResource* blurA = renderTargets[TargetBlurA].Get();
        VX5RenderTextureResource* blurB = renderTargets[TargetBlurB].Get();
        VX5Matrix lightView;
        VX5Matrix lightProjection;
        const VX5Vector3D sun = GetShadowLightDirection();
        // Begin stands last in the condition, so the target is opened only when all else is ready,
        // and each successful Begin meets its End.
        if (settings.shadowMap && blurA != nullptr && blurB != nullptr && shadowMap != nullptr &&
            GetShadowLightMatrices(sun, lightView, lightProjection) && shadowMap->Begin(0))
        {
            params.SetVector(VX5ShaderParamLightDir, sun);
            const VX5Matrix lightViewProjection = VX5Matrix::Multiply(lightView, lightProjection);
            params.SetViewProjection(lightViewProjection);
            // This stays set after the shadow map is closed, so the terrain draw into blurA has
            // the light's matrix beside the camera's.
            params.SetTransposed("LightWVPMat", lightViewProjection);
            manager->SetTextureParamByName("ShadowMap", shadowMap);
            if ((drawFlags & DrawFlag::DrawGroundCover) != 0)
                DrawGroundCover2(shaders[GroundCoverShadowSlot], GroundCoverShadowPass);
            if ((drawFlags & DrawFlag::DrawUnits) != 0)
                DrawUnitShadowMap();
            // The map is closed here because the terrain draw below runs with it bound as a
            // texture.
            shadowMap->End();

            const VX5ProfilerScope blurring("blurringshadows", __LINE__);
            if (blurA->Begin(0))
            {
                // The terrain is now drawn through the camera, not the light, so the shadows in
                // blurA line up with the screen.
                params.SetTransposed(VX5ShaderParamWorldViewProjMat, VX5Matrix::Multiply(view, projection));
                if (selectable(ShaderSlot::TerrainShadowMap))
                    terrain->DrawWithShader(shaders[ShaderSlot::TerrainShadowMap], 0);
                blurA->End();
            }
            if (blurB->Begin(0))
            {
                // The two blur steps swap targets because a target cannot be read while it is
                // being written: blurA goes into blurB here, then blurB back into blurA.
                manager->SetTextureParam(VX5ShaderParamTexClr, blurA);
                DrawScreenPlane(shaders[ShaderSlot::BlurH], ShadowBlurHScale);
                blurB->End();
            }
            if (blurA->Begin(0))
            {
                manager->SetTextureParam(VX5ShaderParamTexClr, blurB);
                DrawScreenPlane(shaders[ShaderSlot::BlurV], ShadowBlurVScale);
                blurA->End();
            }
            // The finished shadows end up in blurA, whichever way the blur went through blurB.
            manager->SetTextureParamByName("FXMap", blurA);
        }
    }

    {
        const VX5ProfilerScope reflections("renderreflections", __LINE__);
        VX5RenderTextureResource* target = renderTargets[TargetReflection].Get();
        if (ShaderSlot::ReflectionsOn(settings) && target != nullptr && target->Begin(0))
        {
            // The normal points up, so the side kept is above the water: a point at height 1.11
            // lies 1 in front of the plane, one at height 0 lies 0.11 behind it.
            const VX5Vector4 water = VX5Matrix::PlaneFromPointNormal(VX5Vector3D(0.0f, ReflectionPlaneHeight, 0.0f),
                                                                    VX5Vector3D(0.0f, 1.0f, 0.0f));
            // The mirroring comes before the camera's view: a point at height 1.11 is moved to
            // -0.89 and then seen by the usual camera.
            const VX5Matrix reflectedView = VX5Matrix::Multiply(VX5Matrix::Reflect(water), view);
            params.SetTransposed(VX5ShaderParamViewMat, reflectedView);
            params.SetTransposed("WorldViewMat", reflectedView);
            params.SetViewProjection(VX5Matrix::Multiply(reflectedView, projection));
            // Because the plane goes through the mirrored view, it tests points as they stood
            // before mirroring. What is above the water is kept, and the ground below it cannot
            // cover the reflection.
            RMClipPlaneScope clip(*manager, ClipSpacePlane(water, reflectedView, projection));
            if (settings.terrainReflections)
                terrain->DrawWithShader(shaders[TerrainReflectSlot], TerrainReflectPass);
            if (settings.unitReflections)
                DrawUnits(UnitReflectSlot);
            if (settings.cityReflections)
            {
                DrawCities(BuildingReflectSlot, RenderPassReflection);
                DrawCities(ShaderSlot::Props, RenderPassReflection);
            }
            if (settings.groundCoverReflections)
                DrawGroundCover2(shaders[GroundCoverWaterSlot], GroundCoverReflectPass);
            // The plane is switched off while this target is still open, so later draws are not
            // cut by it.
            clip.Disable();
            target->End();
        }
    }

    {
        const VX5ProfilerScope refractions("renderrefactions", __LINE__);
        VX5RenderTextureResource* target = renderTargets[TargetRefraction].Get();
        if (ShaderSlot::RefractionsOn(settings) && target != nullptr && target->Begin(0))
        {
            // The normal points down here, so the lower side is kept: height 0 lies 0.12 in front,
            // height 0.5 lies 0.38 behind and is cut. The reflection starts at 0.11, so the two
            // share a thin strip at the surface.
            const VX5Vector4 below = VX5Matrix::PlaneFromPointNormal(VX5Vector3D(0.0f, RefractionPlaneHeight, 0.0f),
                                                                    VX5Vector3D(0.0f, -1.0f, 0.0f));
            // The shadow and reflection passes left their own matrices here, so the camera's is
            // set again.
            params.SetViewProjection(VX5Matrix::Multiply(view, projection));
            params.SetLights(*terrain, camera->GetPosition());
            RMClipPlaneScope clip(*manager, ClipSpacePlane(below, view, projection));
            if (settings.terrainRefractions)
                terrain->Draw(shaders[TerrainRefractSlot], TerrainRefractPass);
            if (settings.unitRefractions)
                DrawUnits(UnitRefractSlot);
            if (settings.cityRefractions)
            {
                DrawCities(BuildingSlot, RenderPassRefraction);
                DrawCities(ShaderSlot::Props, RenderPassRefraction);
            }
            if (settings.groundCoverRefractions)
                DrawGroundCover2(shaders[GroundCoverWaterSlot], GroundCoverRefractPass);
            clip.Disable();
            target->End();
        }
    }

    {
        const VX5ProfilerScope overlays("renderoverlays", __LINE__);
        VX5RenderTextureResource* overlay = renderTargets[TargetOverlayA].Get();
        VX5RenderTextureResource* decals = renderTargets[TargetOverlayB].Get();
        // Both overlays share one camera and are made together; if either target is missing,
        // neither is drawn.
        if (overlay != nullptr && decals != nullptr)
        {
            const VX5Vector3D& forward = camera->GetDirection();
            const VX5Vector3D& position = camera->GetPosition();
            // For example, a camera at (0, 20, 0) looking along (0, -0.8, 0.6) steps back to (0,
            // 24, -3).
            const VX5Vector3D eye(position.x - OverlayStepBack * forward.x, position.y - OverlayStepBack * forward.y,
                                  position.z - OverlayStepBack * forward.z);
            const VX5Matrix overlayView = RMOverlayView(eye, VX5Matrix::Normalize(forward));
            const VX5Matrix overlayViewProjection = VX5Matrix::Multiply(overlayView, projection);
            params.SetViewProjection(overlayViewProjection);
            // DrawScreen sets a new view-projection but leaves OverlayMat alone, so the matrix the
            // overlays were drawn with is still there when the terrain uses them.
            params.SetTransposed("OverlayMat", overlayViewProjection);
            if (overlay->Begin(0))
            {
                DrawTerrainOverlay(false);
                overlay->End();
            }
            if (decals->Begin(0))
            {
                // DrawRoads skips the routes whose waterroute flag equals its argument, so true
                // leaves the land routes. The blood decals are drawn after them into the same
                // target.
                DrawRoads(true);
                DrawBloodDecals();
                decals->End();
            }
        }
    }
}
