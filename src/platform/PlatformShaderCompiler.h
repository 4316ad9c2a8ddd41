// PlatformShaderCompiler: turns program text (HLSL or D3D9 assembly) into code a graphics device makes
// vertex and pixel programs from, with the table of the program's constants.
#pragma once

#include "platform/PlatformGraphicsTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The register file a constant lives in.
enum class PlatformShaderRegisterSet : uint32_t
{
    Bool = 0,
    Int4 = 1,
    Float4 = 2,
    Sampler = 3,
};

// One constant of a compiled program: its name in the source and the registers it takes.
struct PlatformShaderConstant
{
    std::string name;
    PlatformShaderRegisterSet registerSet = PlatformShaderRegisterSet::Float4;
    uint32_t registerIndex = 0;
    uint32_t registerCount = 0;

    bool operator==(const PlatformShaderConstant&) const = default;
};

// The constants of a compiled program, in the order the source declares them.
class PlatformShaderConstantTable
{
public:
    void Add(PlatformShaderConstant constant) { m_constants.push_back(std::move(constant)); }
    const std::vector<PlatformShaderConstant>& GetConstants() const { return m_constants; }
    // The constant of the name (names compare exactly); null when the program has none of it.
    const PlatformShaderConstant* Find(std::string_view name) const
    {
        for (const PlatformShaderConstant& constant : m_constants)
            if (constant.name == name)
                return &constant;
        return nullptr;
    }

private:
    std::vector<PlatformShaderConstant> m_constants;
};

// What a compile or an assembly gives: the code, the constants (empty after an assembly) and the
// compiler's messages (warnings after a success, the errors after a failure).
struct PlatformCompiledShader
{
    std::vector<uint32_t> code;
    PlatformShaderConstantTable constants;
    std::string messages;
};

// Compile flags by their numbers.
inline constexpr uint32_t PlatformShaderFlagDebug = 0x0001;
inline constexpr uint32_t PlatformShaderFlagSkipValidation = 0x0002;
inline constexpr uint32_t PlatformShaderFlagSkipOptimisation = 0x0004;
// Compile as the compiler of the older shader models would (asked for the 1.x profiles).
inline constexpr uint32_t PlatformShaderFlagUseLegacyCompiler = 0x10000;

/*
 The compiler of a graphics device's programs. Compile takes HLSL text, the name of its entry
 function and a profile ("vs_1_1", "vs_2_0", "vs_2_a", "vs_3_0", "ps_1_1" ... "ps_1_4", "ps_2_0",
 "ps_2_a", "ps_2_b", "ps_3_0"); Assemble takes a D3D9 assembly program whose first instruction
 names its version ("vs_1_1" ... "ps_3_0"). Both answer PlatformResultOk with the code, or
 PlatformResultFail with the compiler's messages in out.messages (code and constants empty); an
 unknown profile is a failure too. The code is what the same device's CreateVertexShader or
 CreatePixelShader takes, for the side the profile names.
*/
class PlatformShaderCompiler
{
public:
    virtual ~PlatformShaderCompiler() = default;

    virtual PlatformResult Compile(std::string_view source, const std::string& entryPoint,
                                   const std::string& profile, uint32_t flags,
                                   PlatformCompiledShader& out) = 0;
    virtual PlatformResult Assemble(std::string_view source, uint32_t flags, PlatformCompiledShader& out) = 0;

protected:
    PlatformShaderCompiler() = default;
};

// Whether the profile names a vertex program ("vs_...") or a pixel program ("ps_..."), its shader
// model in major and minor; false for a profile no compiler takes.
bool PlatformParseShaderProfile(std::string_view profile, bool& vertex, uint32_t& major, uint32_t& minor);
