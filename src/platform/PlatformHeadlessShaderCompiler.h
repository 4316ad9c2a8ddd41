// PlatformHeadlessShaderCompiler: the shader compiler of the headless graphics device, which reads just
// enough of a program to answer its constants.
#pragma once

#include "platform/PlatformShaderCompiler.h"

#include <optional>
#include <string>

/*
 A compiler that does not translate programs. Compile accepts any HLSL text under a known
 profile and answers a constant table of the constants declared outside functions and structs
 (float, int, bool, half and their vectors and matrices, arrays of them, samplers and textures;
 "static" ones excluded), placed by PlatformShaderRegisterAllocator with any "register(...)" they
 name. Assemble accepts a text whose first instruction is a version ("vs_2_0", "ps.1.4"...).

 The code either gives is the version word of the profile, the text's bytes four to a word, and
 the end word 0x0000FFFF; the headless device takes such code (or any code that starts with a
 version word).

 A text with a line starting "#error" fails with the rest of that line as the message, and a
 test can make every compile and assembly fail with a message of its choosing (FailWith). The
 compiler counts what it was asked.
*/
class PlatformHeadlessShaderCompiler final : public PlatformShaderCompiler
{
public:
    PlatformResult Compile(std::string_view source, const std::string& entryPoint, const std::string& profile,
                           uint32_t flags, PlatformCompiledShader& out) override;
    PlatformResult Assemble(std::string_view source, uint32_t flags, PlatformCompiledShader& out) override;

    // Every compile and assembly from now on fails with the message; none stops it.
    void FailWith(std::optional<std::string> message) { m_failure = std::move(message); }
    uint32_t GetCompileCount() const { return m_compileCount; }
    uint32_t GetAssembleCount() const { return m_assembleCount; }
    // The flags, entry point and profile of the last compile.
    uint32_t GetLastFlags() const { return m_lastFlags; }
    const std::string& GetLastEntryPoint() const { return m_lastEntryPoint; }
    const std::string& GetLastProfile() const { return m_lastProfile; }

private:
    // The message a failure of the text answers; none when it compiles.
    std::optional<std::string> FailureOf(std::string_view source) const;

    std::optional<std::string> m_failure;
    uint32_t m_compileCount = 0;
    uint32_t m_assembleCount = 0;
    uint32_t m_lastFlags = 0;
    std::string m_lastEntryPoint;
    std::string m_lastProfile;
};

// The code the headless compiler gives for a text of the version word.
std::vector<uint32_t> PlatformHeadlessShaderCode(uint32_t versionWord, std::string_view source);
