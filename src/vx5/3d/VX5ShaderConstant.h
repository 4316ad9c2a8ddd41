// VX5ShaderConstant: a shader parameter fed to a program's constant registers by a pass.
#pragma once

#include <cstdint>
#include <string>

class VX5ShaderParam;

/*
 param is the shader manager's parameter of the name, found on first use. A program compiled
 from HLSL has a constant table: the constant is found there by the parameter's name (handle, on
 first use) and uploaded only when the parameter's change count differs from the one of the last
 upload. A program without a table gets it at the given registers on every apply.
*/
struct VX5ShaderConstant
{
    // lastUploadedCount of a constant never uploaded.
    static constexpr uint32_t NeverUploaded = 0xFFFF;

    std::string name;
    VX5ShaderParam* param = nullptr;
    // Index of the constant in the program's table plus 1; 0 until it is looked up.
    uint32_t handle = 0;
    uint8_t registerIndex = 0;
    uint8_t count = 0;
    uint32_t lastUploadedCount = NeverUploaded;
};
