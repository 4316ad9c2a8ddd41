// PlatformGLShaderTranslation: a program of the device's code turned into GLSL 3.30, with what feeds it.
#pragma once

#include "platform/PlatformGraphicsShader.h"
#include "platform/PlatformShaderCompiler.h"
#include "platform/PlatformShaderStates.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/*
 What the OpenGL device needs of a vertex or pixel program: its GLSL source and how the device's
 state reaches it. Every vertex program's GLSL writes the varyings "vx5_v_TEXCOORD0" to
 "vx5_v_TEXCOORD7", "vx5_v_COLOR0" and "vx5_v_COLOR1" (vec4, zero where the program writes
 nothing) and every pixel program reads them, so that any vertex program links with any pixel
 program. Vertex programs map depth from 0..1 to OpenGL's range and move pixel centres by the
 uniform "vx5_pixelOffset"; pixel programs apply the alpha test of the uniforms "vx5_alphaFunc"
 and "vx5_alphaRef" to "vx5_f_COLOR0".

 Translate reads the OpenGL compiler's code: PlatformGLShaderCode words (HLSL through
 SPIRV-Cross) or D3D9 code (through MojoShader). False, the reason in error, for code that is
 neither, is of the other side, or cannot be translated.
*/
struct PlatformGLShaderTranslation
{
    // A GLSL uniform fed from consecutive registers.
    struct Uniform
    {
        std::string name;
        PlatformShaderRegisterSet set = PlatformShaderRegisterSet::Float4;
        // For a register-file array: the register behind each element (relative addressing keeps them in
        // order). For a named value: its first register only.
        std::vector<uint32_t> registers;
        bool registerFile = false;
        // The GLSL shape of a named value: components per column, columns, elements.
        uint32_t vectorSize = 4;
        uint32_t columns = 1;
        uint32_t arrayLength = 1;
        // Whether each register holds a column of the HLSL matrix (its default layout).
        bool columnMajor = true;
        // The GLSL scalar: 'f' float, 'i' int, 'u' unsigned (the bools of a constant block).
        char scalar = 'f';
    };
    // A sampler uniform and the sampler it reads.
    struct Sampler
    {
        std::string name;
        uint32_t unit = 0;
    };
    // A vertex input and the element usage and usage index it reads.
    struct Input
    {
        std::string name;
        uint8_t usage = 0;
        uint8_t usageIndex = 0;
    };

    PlatformShaderKind kind = PlatformShaderKind::Vertex;
    std::string source;
    std::vector<Uniform> uniforms;
    std::vector<Sampler> samplers;
    std::vector<Input> inputs;
    // Constants the program itself defines, by float register: replace what the device holds.
    std::vector<std::pair<uint32_t, std::array<float, 4>>> definedConstants;

    static bool Translate(PlatformShaderKind kind, const std::vector<uint32_t>& code,
                          PlatformGLShaderTranslation& out, std::string& error);
};

// The varyings every vertex program writes and every pixel program reads.
inline constexpr const char* PlatformGLVaryings[] = {"TEXCOORD0", "TEXCOORD1", "TEXCOORD2", "TEXCOORD3",
                                                     "TEXCOORD4", "TEXCOORD5", "TEXCOORD6", "TEXCOORD7",
                                                     "COLOR0",    "COLOR1"};
// The GLSL lines every vertex program (or pixel program) starts with after its version and
// extensions: the varyings, the uniforms of the pixel offset (or of the alpha test).
std::string PlatformGLShaderPrologue(PlatformShaderKind kind);
// The name of the vertex input of an element usage and usage index ("vx5_in_5_0").
std::string PlatformGLInputName(uint32_t usage, uint32_t usageIndex);
