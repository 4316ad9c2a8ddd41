// VX5ShaderMatrixParam: a shader parameter holding sixteen floats, row by row.
#pragma once

#include "vx5/3d/VX5ShaderParam.h"

#include <array>

// Its value starts as all zeros.
class VX5ShaderMatrixParam final : public VX5ShaderParam
{
public:
    static constexpr VX5ShaderParamType ParamType = VX5ShaderParamType::Matrix;
    static constexpr size_t FloatCount = 16;

    explicit VX5ShaderMatrixParam(const std::string& name) : VX5ShaderParam(name, VX5ShaderParamType::Matrix)
    {
    }

    const std::array<float, FloatCount>& GetValue() const { return m_value; }
    std::array<float, FloatCount>& AccessValue() { return m_value; }

private:
    std::array<float, FloatCount> m_value{};
};
