// RMCity: the shader values that the city's walls, towers, gates and turret bows set before they draw.
#include "game/app/RMApp.h"
#include "game/app/RMShaderParams.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMTurretBowShading.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5App.h"

#include <algorithm>

namespace
{
constexpr float White[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The direction through the matrix, without its translation.
VX5Vector3D TurnDirection(const float* direction, const VX5Matrix& matrix)
{
    // TransformCoord moves a point as well as turning it, so the moved origin is taken off again.
    // With a matrix that only shifts by (5, 0, 0), the direction (0, 0, 1) gives (5, 0, 1) less
    // (5, 0, 0), which is (0, 0, 1) as before.
    const VX5Vector3D tip = VX5Matrix::TransformCoord(VX5Vector3D(direction[0], direction[1], direction[2]), matrix);
    const VX5Vector3D origin = VX5Matrix::TransformCoord(VX5Vector3D(), matrix);
    return VX5Vector3D(tip.x - origin.x, tip.y - origin.y, tip.z - origin.z);
}

// "ObjLightDir": the light direction turned by the matrix, when the shader reads it.
void SetObjectLight(VX5ShaderManager& manager, VX5Shader& shader, const VX5Matrix& turn)
{
    float* light = nullptr;
    // The passes, and so the names the shader reads, are known once its method is chosen.
    if (!shader.SelectMethod() || !shader.UsesName("ObjLightDir") ||
        !manager.AccessVectorParam(VX5ShaderParamLightDir, light) || light == nullptr)
        return;
    const VX5Vector3D turned = TurnDirection(light, turn);
    // Only the first three components are turned; the fourth is handed on as the light direction
    // has it.
    const float objectLight[4] = {turned.x, turned.y, turned.z, light[3]};
    manager.SetVectorParam(VX5ShaderParamObjLightDir, objectLight);
}
} // namespace

void RMDrawTurretBow(VX5ShaderManager& manager, VX5Shader& shader, RMEntityTurret& turret, VX5EntityMesh& bow,
                     const RMTurretBowLook& look)
{
    // The turret's bowLightMatrix is used as it stands, whereas SetMeshShaderValues has to invert
    // the world matrix first.
    SetObjectLight(manager, shader, turret.bowLightMatrix);
    const float offset[4] = {look.textureOffsetU, look.textureOffsetV, 0.0f, 0.0f};
    manager.SetVectorParam(VX5ShaderParamTexOffset, offset);
    manager.SetVectorParam(RMShaderParamObjAmbient, look.ambient.data());
    if (VX5EntitySkeleton* skeleton = turret.GetSkeleton())
    {
        // Stale bone transforms are worked out before the upload, or the bow would be drawn in an
        // earlier pose.
        if (skeleton->IsDirty())
            skeleton->UpdateBoneTransforms();
        skeleton->UploadBoneMatrices(0, 0, skeleton->GetSkeletonType()->GetNumBones());
    }
    const VX5Matrix transposed = VX5Matrix::Transpose(bow.GetWorldMatrix());
    manager.SetMatrixParam(VX5ShaderParamWorldMat, &transposed.m[0][0]);
    manager.SetVectorParam(VX5ShaderParamTint, look.tint.data());
    // Same layout as in SetMeshShaderValues: the second component is the vertical offset, which a
    // bow leaves at 0, and the fourth is the alpha.
    const float fade[4] = {0.0f, 0.0f, 0.0f, look.alpha};
    manager.SetVectorParam(VX5ShaderParamAlpha, fade);
    bow.Draw(&shader, -1);
}

// Hands out a pointer to four floats, not a copy: into the first quarter's own samples or to
// White. Use it at once, since the samples live no longer than their building.
const float* RMCity::GetAmbientColour() const
{
    // A city whose quarters are all gone has no ambient colour of its own: it is lit plainly.
    const RMEntityBuilding* first = clusterBuildings.empty() ? nullptr : Live(clusterBuildings.front());
    return first != nullptr ? first->ambientSamples : White;
}

void RMCity::DrawTurretBow(VX5Shader& shader, RMEntityTurret& turret, VX5EntityMesh& bow, float alpha,
                           float textureOffsetU, float textureOffsetV) const
{
    // Without an application or shader manager nothing is set and the bow is not drawn.
    VX5ShaderManager* manager = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (manager == nullptr)
        return;
    // The tint carries the hover fade, 1 or 0 for hidden by fog, an unused 0 and the burn level.
    // SetMeshShaderValues packs the same four in the same order, so a change to one must be made
    // in both for bows and walls to match.
    RMTurretBowLook look{.tint = {hoverFade, fogHidden != 0 ? 1.0f : 0.0f, 0.0f, burnlevel},
                         .alpha = alpha,
                         .textureOffsetU = textureOffsetU,
                         .textureOffsetV = textureOffsetV};
    std::copy_n(GetAmbientColour(), 4, look.ambient.begin());
    RMDrawTurretBow(*manager, shader, turret, bow, look);
}

// Only sets values; the draw call is left to the caller, unlike in DrawTurretBow.
void RMCity::SetMeshShaderValues(VX5Shader& shader, const VX5Matrix& world, float verticalOffset, float alpha) const
{
    VX5ShaderManager* manager = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (manager == nullptr)
        return;
    VX5Matrix inverse;
    // The inverse of the world matrix brings the light into the mesh's own space. A matrix without
    // one, such as a mesh scaled to zero, skips the object light, and the other values are still
    // set.
    if (VX5Matrix::Inverse(inverse, world))
        SetObjectLight(*manager, shader, inverse);
    manager->SetVectorParam(RMShaderParamObjAmbient, GetAmbientColour());
    const VX5Matrix transposed = VX5Matrix::Transpose(world);
    manager->SetMatrixParam(VX5ShaderParamWorldMat, &transposed.m[0][0]);
    const float tint[4] = {hoverFade, fogHidden != 0 ? 1.0f : 0.0f, 0.0f, burnlevel};
    manager->SetVectorParam(VX5ShaderParamTint, tint);
    const float fade[4] = {0.0f, verticalOffset, 0.0f, alpha};
    manager->SetVectorParam(VX5ShaderParamAlpha, fade);
}
