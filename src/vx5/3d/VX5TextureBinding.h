// VX5TextureBinding: a texture parameter bound to a sampler by a pass with a pixel program.
#pragma once

#include <cstdint>
#include <string>

class VX5ShaderParam;

// param is the shader manager's texture parameter of the name, found on first use.
struct VX5TextureBinding
{
    std::string name;
    VX5ShaderParam* param = nullptr;
    uint32_t sampler = 0;
};
