// RMCity: the shader values that the city's walls, towers and gates set before they draw.
#include "game/app/RMApp.h"
#include "game/app/RMShaderParams.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5App.h"

namespace
{
constexpr float White[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The direction through the matrix, without its translation.
VX5Vector3D TurnDirection(const float* direction, const VX5Matrix& matrix)
{
    const VX5Vector3D tip = VX5Matrix::TransformCoord(VX5Vector3D(direction[0], direction[1], direction[2]), matrix);
    const VX5Vector3D origin = VX5Matrix::TransformCoord(VX5Vector3D(), matrix);
    return VX5Vector3D(tip.x - origin.x, tip.y - origin.y, tip.z - origin.z);
}
} // namespace

void RMCity::SetMeshShaderValues(VX5Shader& shader, const VX5Matrix& world, float verticalOffset, float alpha) const
{
    VX5ShaderManager* manager = GetApplication() != nullptr ? GetApplication()->GetShaderManager() : nullptr;
    if (manager == nullptr)
        return;
    float* light = nullptr;
    VX5Matrix inverse;
    // The passes, and so the names the shader reads, are known once its method is chosen.
    if (shader.SelectMethod() && shader.UsesName("ObjLightDir") &&
        manager->AccessVectorParam(VX5ShaderParamLightDir, light) && light != nullptr &&
        VX5Matrix::Inverse(inverse, world))
    {
        const VX5Vector3D turned = TurnDirection(light, inverse);
        const float objectLight[4] = {turned.x, turned.y, turned.z, light[3]};
        manager->SetVectorParam(VX5ShaderParamObjLightDir, objectLight);
    }
    // A city whose quarters are all gone has no ambient colour of its own: it is lit plainly.
    const RMEntityBuilding* first = clusterBuildings.empty() ? nullptr : Live(clusterBuildings.front());
    manager->SetVectorParam(RMShaderParamObjAmbient, first != nullptr ? first->ambientSamples : White);
    const VX5Matrix transposed = VX5Matrix::Transpose(world);
    manager->SetMatrixParam(VX5ShaderParamWorldMat, &transposed.m[0][0]);
    const float tint[4] = {hoverFade, fogHidden != 0 ? 1.0f : 0.0f, 0.0f, burnlevel};
    manager->SetVectorParam(VX5ShaderParamTint, tint);
    const float fade[4] = {0.0f, verticalOffset, 0.0f, alpha};
    manager->SetVectorParam(VX5ShaderParamAlpha, fade);
}
