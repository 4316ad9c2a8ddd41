// VX5ShaderVectorParam: a shader parameter holding four floats (x, y, z, w).
#pragma once

#include "vx5/3d/VX5ShaderParam.h"

#include <array>

// Its value starts as all zeros.
class VX5ShaderVectorParam final : public VX5ShaderParam
{
public:
    static constexpr VX5ShaderParamType ParamType = VX5ShaderParamType::Vector;
    static constexpr size_t FloatCount = 4;

    explicit VX5ShaderVectorParam(const std::string& name) : VX5ShaderParam(name, VX5ShaderParamType::Vector)
    {
    }

    const std::array<float, FloatCount>& GetValue() const { return m_value; }
    std::array<float, FloatCount>& AccessValue() { return m_value; }

private:
    std::array<float, FloatCount> m_value{};
};
