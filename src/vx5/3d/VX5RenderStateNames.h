// VX5RenderStateNames: the words of shader files and mesh definitions for device states, texture-stage
// operations, sampler states, vertex data and vertex-declaration types, and the values they stand for.
#pragma once

#include "platform/PlatformShaderStates.h"

#include <cstdint>
#include <string>

/*
 Each lookup compares a word with its table ignoring letter case, in table order, and answers the
 value of the first match; any other word (the empty word included) gives the lookup's default.
 None of them fails. The values are the device's own numbers for the states they feed.
*/

// "culling": none 1 ("false", "none", "off", "no"), counter-clockwise 3 ("true", "on", "ccw"),
// clockwise 2 ("cw"); default 1.
uint32_t VX5ParseCullMode(const std::string& word);
// "srcblend", "dstblend": the blend factors 1 (zero) to 10, 14 and 15; default 2 (one).
uint32_t VX5ParseBlend(const std::string& word);
// "alphafunc", "stencilfunc": the compare functions 1 (never) to 8 (always); default 8.
uint32_t VX5ParseCompareFunc(const std::string& word);
// "stencilfail", "stencilzfail", "stencilpass": the stencil operations 1 (keep) to 8; default 1.
uint32_t VX5ParseStencilOp(const std::string& word);
// "colourop", "alphaop": the texture operations; default 2 (select argument 1).
uint32_t VX5ParseTextureOp(const std::string& word);
// The "colourarg" and "alphaarg" entries: the texture arguments; default 1 (current).
uint32_t VX5ParseTextureArg(const std::string& word);
// "texturewrapping": the texture address modes 1 (wrap) to 5 (mirror once); default 1.
uint32_t VX5ParseTextureAddress(const std::string& word);
// "texturefilter": the texture filters 0 (none) to 3, 6 and 7; default 2 (linear).
uint32_t VX5ParseTextureFilter(const std::string& word);
// The third word of "texturewrapping" and "texturefilter": the sampler states 1 (address u) to
// 13; default 0, which makes the entry set the address or filter states of its kind.
uint32_t VX5ParseSamplerState(const std::string& word);

// The languages of inline shader programs; 0 means none (a program file), and a pass treats an
// inline program of language 0 as assembly.
enum VX5ShaderLanguage : uint32_t
{
    VX5ShaderLanguageNone = 0,
    VX5ShaderLanguageAsm = 1,
    VX5ShaderLanguageHLSL = 2,
};
// The attribute "language": "asm" 1, "hlsl" 2; default 0.
uint32_t VX5ParseShaderLanguage(const std::string& word);

// The engine's vertex data ids: which vertex map feeds an element ("position" 1 to "texcoord4"
// 18); default 1 (position).
uint32_t VX5ParseVertexUsage(const std::string& word);
// The declaration usages 0 (position) to 13 (sample); default 5 (texture coordinate).
uint32_t VX5ParseVertexSemantic(const std::string& word);
// The word of a declaration usage 0 to 13; "unknown" for any other value.
std::string VX5VertexUsageName(uint32_t usage);

// A declaration type and the number of 4-byte values it holds.
struct VX5VertexType
{
    uint32_t type;
    uint32_t floatCount;

    bool operator==(const VX5VertexType&) const = default;
};
// "float"/"float1" (0, 1), "float2" (1, 2), "float3" (2, 3), "float4" (3, 4), "color"/"colour"
// (4, 1: a packed colour); default float3.
VX5VertexType VX5ParseVertexType(const std::string& word);
