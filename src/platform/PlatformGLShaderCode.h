// PlatformGLShaderCode: the code the OpenGL device's compiler gives for an HLSL program: its version, its
// constant table and its SPIR-V.
#pragma once

#include "platform/PlatformShaderCompiler.h"

#include <cstdint>
#include <vector>

/*
 A compiled HLSL program as one list of words, so that it travels as D3D9 code does: the version
 word of its profile, the marker word "HLSL", the constant table (a count, then per constant its
 register set, first register, register count, name length in bytes and the name four bytes to
 a word) and the SPIR-V (a count, then the words). Assembled D3D9 code starts with its version
 word too but never with this marker after it.
*/
struct PlatformGLShaderCode
{
    static constexpr uint32_t Marker = 0x4C534C48u; // "HLSL"

    uint32_t version = 0;
    PlatformShaderConstantTable constants;
    std::vector<uint32_t> spirv;

    std::vector<uint32_t> Pack() const;
    // Whether the words are a packed program (nothing read past their end); out filled when so.
    static bool Unpack(const std::vector<uint32_t>& words, PlatformGLShaderCode& out);
    // Whether the words start as a packed program does.
    static bool IsPacked(const std::vector<uint32_t>& words)
    {
        return words.size() >= 2 && words[1] == Marker;
    }
};
