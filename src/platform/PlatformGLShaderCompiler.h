// PlatformGLShaderCompiler: the shader compiler of the OpenGL device: HLSL through glslang's HLSL front end
// to SPIR-V, D3D9 assembly through MojoShader's assembler.
#pragma once

#include "platform/PlatformShaderCompiler.h"

/*
 Compile reads HLSL in the compatibility mode of the older shader models (sampler2D, tex2D,
 POSITION and COLOR semantics, global constants) and answers PlatformGLShaderCode words: the
 profile's version, the constant table that PlatformReadHLSLConstants reads from the text and the
 SPIR-V of the entry function. Assemble answers the D3D9 code of the assembly text. The flags ask
 nothing of either: both always optimise and validate. Messages are the front end's or the
 assembler's own ("ERROR: 0:5: 'x' : undeclared identifier").
*/
class PlatformGLShaderCompiler final : public PlatformShaderCompiler
{
public:
    PlatformGLShaderCompiler();
    ~PlatformGLShaderCompiler() override;

    PlatformResult Compile(std::string_view source, const std::string& entryPoint, const std::string& profile,
                           uint32_t flags, PlatformCompiledShader& out) override;
    PlatformResult Assemble(std::string_view source, uint32_t flags, PlatformCompiledShader& out) override;
};
