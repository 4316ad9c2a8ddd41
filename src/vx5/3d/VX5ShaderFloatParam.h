// VX5ShaderFloatParam: a shader parameter holding one float.
#pragma once

#include "vx5/3d/VX5ShaderParam.h"

// Its value starts at 0.
class VX5ShaderFloatParam final : public VX5ShaderParam
{
public:
    static constexpr VX5ShaderParamType ParamType = VX5ShaderParamType::Float;
    explicit VX5ShaderFloatParam(const std::string& name) : VX5ShaderParam(name, VX5ShaderParamType::Float) {}

    float GetValue() const { return m_value; }
    float& AccessValue() { return m_value; }
    void SetValue(float value) { m_value = value; }

private:
    float m_value = 0.0f;
};
