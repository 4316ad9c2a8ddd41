// VX5ShaderTextureParam: the texture size variables.
#include "vx5/3d/VX5ShaderTextureParam.h"

#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ValueKinds.h"

void VX5ShaderTextureParam::SetTexture(uint32_t width, uint32_t height)
{
    m_hasTexture = true;
    m_textureWidth = width;
    m_textureHeight = height;
}

void VX5ShaderTextureParam::ClearTexture()
{
    m_hasTexture = false;
    m_textureWidth = 0;
    m_textureHeight = 0;
}

uint32_t VX5ShaderTextureParam::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                                uint32_t mode)
{
    if (variable == nullptr || value == nullptr || !m_hasTexture || mode != ModeRead)
        return 0;
    switch (variable->GetBuiltInId())
    {
    case VX5ExpressionVar::Aspect:
    {
        const double aspect =
            m_textureWidth == 0 ? 0.0
                                : static_cast<double>(m_textureWidth) / static_cast<double>(m_textureHeight);
        const float result = static_cast<float>(aspect);
        return ConvertValue(value, kind, &result, VX5ValueKindFloat) != 0 ? 1 : 0;
    }
    case VX5ExpressionVar::Width:
        return ConvertValue(value, kind, &m_textureWidth, VX5ValueKindUInt) != 0 ? 1 : 0;
    case VX5ExpressionVar::Height:
        return ConvertValue(value, kind, &m_textureHeight, VX5ValueKindUInt) != 0 ? 1 : 0;
    default:
        return 0;
    }
}
