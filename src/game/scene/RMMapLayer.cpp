// RMMapLayer: the common attributes of a vector map layer, its zoom band and its fading.
#include "game/scene/RMMapLayer.h"

#include "game/app/RMApp.h"
#include "game/scene/RMVectorMap.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Display.h"
#include "vx5/types/VX5Matrix.h"
#include "vx5/types/VX5ValueKinds.h"

#include <algorithm>
#include <cstring>

namespace
{
// The share of a band end over which a layer fades.
constexpr float FadeShare = 0.25f;
} // namespace

RMMapLayer::RMMapLayer(RMVectorMap& owner, const VX5ConfigNode& node, int32_t kind)
    : m_owner(owner), m_application(owner.GetApplication()), m_kind(kind), m_id(node.GetAttribute("id"))
{
    node.GetAttributeValue("quendral:minviewdist", &m_minViewDistance, VX5ValueKindFloat);
    node.GetAttributeValue("quendral:maxviewdist", &m_maxViewDistance, VX5ValueKindFloat);
}

bool RMMapLayer::IsInBand(float zoom) const
{
    // With the default band of 50 to 500 the layer is drawn for zooms between 37.5 and 625, both
    // ends excluded.
    return m_minViewDistance * (1.0f - FadeShare) < zoom && zoom < m_maxViewDistance * (1.0f + FadeShare);
}

float RMMapLayer::GetFade(float zoom) const
{
    // With a minimum of 50, zoom 40 gives 1 - 10 / 12.5 = 0.2. A minimum of 0 is not divided by
    // unless the zoom is negative.
    if (zoom < m_minViewDistance)
        return 1.0f - (m_minViewDistance - zoom) / (FadeShare * m_minViewDistance);
    // With a maximum of 500, zoom 550 gives 1 - 50 / 125 = 0.6. Nothing is clamped, so the result
    // is an opacity only where IsInBand holds.
    if (zoom > m_maxViewDistance)
        return 1.0f - (zoom - m_maxViewDistance) / (FadeShare * m_maxViewDistance);
    return 1.0f;
}

float RMMapLayer::GetMapFactor(float blend)
{
    // A blend of 0.75 gives 0.5 and a blend of 1 gives 1; up to one half the map stays invisible.
    return std::max(0.0f, (blend - 0.5f) * 2.0f);
}

float RMMapLayer::GetAlpha() const
{
    return GetFade(m_owner.GetCameraZoom()) * GetMapFactor(m_owner.GetStrategyMapBlend());
}

void RMMapLayer::SetViewParams() const
{
    VX5ShaderManager* shaders = m_application != nullptr ? m_application->GetShaderManager() : nullptr;
    float* viewProjection = nullptr;
    // Without a source matrix the parameter keeps its former value.
    if (shaders == nullptr || !shaders->AccessMatrixParam(VX5ShaderParamViewProjMat, viewProjection) ||
        viewProjection == nullptr)
        return;
    // Transposes a copy, so the shader manager's own view-projection matrix stays unchanged. No
    // world matrix is multiplied in.
    VX5Matrix matrix;
    std::memcpy(&matrix.m[0][0], viewProjection, sizeof(float) * 16);
    const VX5Matrix transposed = VX5Matrix::Transpose(matrix);
    shaders->SetMatrixParam(VX5ShaderParamWorldViewProjMat, &transposed.m[0][0]);
}

bool RMMapLayer::CanDraw(VX5Shader* shader) const
{
    VX5Display* display = m_application != nullptr ? m_application->GetDisplay() : nullptr;
    // The shader's method is selected last, and only when there is a device to draw on.
    return shader != nullptr && display != nullptr && display->GetDevice() != nullptr && shader->SelectMethod();
}
