/*
 * Compiles HLSL through glslang and assembles shader assembly through MojoShader, both into lists
 * of words. Compile checks the profile and the entry point, reads the constant table from the
 * source, then parses, links and generates SPIR-V, and packs it all as a PlatformGLShaderCode.
 * Assemble returns the assembler's own output without that packing. Both reset the result first
 * and report failure through its messages as well as the returned code.
 */
#include "platform/PlatformGLShaderCompiler.h"

#include "platform/PlatformGLShaderCode.h"
#include "platform/PlatformGraphicsCaps.h"
#include "platform/PlatformHLSLConstantReader.h"

#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <mojoshader.h>

#include <cstring>
#include <memory>
#include <regex>

namespace
{
constexpr int32_t HLSLVersion = 100;

// Joins the errors one to a line, without a newline at the end. A negative position is no line
// number, so such an error is given without one.
std::string AssemblerMessages(const MOJOSHADER_parseData& data)
{
    std::string messages;
    for (int32_t index = 0; index < data.error_count; ++index)
    {
        const MOJOSHADER_error& error = data.errors[index];
        if (!messages.empty())
            messages += '\n';
        if (error.error_position >= 0)
            messages += "line " + std::to_string(error.error_position) + ": ";
        messages += error.error != nullptr ? error.error : "unknown error";
    }
    return messages;
}
} // namespace

// glslang keeps state for the whole process, which must be set up before any shader is parsed; the
// destructor makes the matching call.
PlatformGLShaderCompiler::PlatformGLShaderCompiler()
{
    glslang::InitializeProcess();
}

PlatformGLShaderCompiler::~PlatformGLShaderCompiler()
{
    glslang::FinalizeProcess();
}

PlatformResult PlatformGLShaderCompiler::Compile(std::string_view source, const std::string& entryPoint,
                                                 const std::string& profile, uint32_t,
                                                 PlatformCompiledShader& out)
{
    out = PlatformCompiledShader();
    bool vertex = false;
    uint32_t major = 0;
    uint32_t minor = 0;
    if (!PlatformParseShaderProfile(profile, vertex, major, minor))
    {
        out.messages = "invalid target '" + profile + "'";
        return PlatformResultFail;
    }
    // The front end takes a text without the entry function for one without code; the program is
    // refused as it would be without a front end's check.
    const std::regex entry("\\b" + std::regex_replace(entryPoint, std::regex(R"([^A-Za-z0-9_])"), "") + "\\s*\\(");
    // The name must stand as a whole word before a bracket: main is found in "main (" but not in
    // "domain(". An empty name is refused apart, since its pattern would match other functions.
    if (entryPoint.empty() || !std::regex_search(source.begin(), source.end(), entry))
    {
        out.messages = "entry point '" + entryPoint + "' not found";
        return PlatformResultFail;
    }
    // Gathers version, constants and SPIR-V in turn; it reaches the caller only once all steps
    // have worked.
    PlatformGLShaderCode code;
    code.version =
        vertex ? PlatformVertexShaderVersion(major, minor) : PlatformPixelShaderVersion(major, minor);
    if (!PlatformReadHLSLConstants(source, code.constants, out.messages))
        return PlatformResultFail;

    const EShLanguage stage = vertex ? EShLangVertex : EShLangFragment;
    glslang::TShader shader(stage);
    // The shader keeps pointers to the text rather than a copy, so this string and the two arrays
    // must live until parse is done.
    const std::string text(source);
    const char* const strings[] = {text.c_str()};
    const int lengths[] = {static_cast<int>(text.size())};
    shader.setStringsWithLengths(strings, lengths, 1);
    shader.setEntryPoint(entryPoint.c_str());
    shader.setEnvInput(glslang::EShSourceHlsl, stage, glslang::EShClientOpenGL, HLSLVersion);
    shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    // Keeps the semantics in the SPIR-V, which ties inputs and outputs to vertex elements and
    // to the other side's program.
    shader.setEnvTargetHlslFunctionality1();
    shader.setAutoMapLocations(true);
    shader.setAutoMapBindings(true);
    // The same flags go to parse and to link, so both steps apply the same HLSL and SPIR-V rules.
    const auto messages = static_cast<EShMessages>(EShMsgSpvRules | EShMsgReadHlsl | EShMsgHlslDX9Compatible |
                                                   EShMsgHlslLegalization);
    if (!shader.parse(GetDefaultResources(), HLSLVersion, false, messages))
    {
        out.messages = shader.getInfoLog();
        return PlatformResultFail;
    }
    // glslang wants the program destroyed before the shaders added to it. Declaring it after the
    // shader ensures that.
    glslang::TProgram program;
    program.addShader(&shader);
    if (!program.link(messages))
    {
        out.messages = program.getInfoLog();
        return PlatformResultFail;
    }
    spv::SpvBuildLogger logger;
    glslang::SpvOptions options;
    options.validate = true;
    glslang::GlslangToSpv(*program.getIntermediate(stage), code.spirv, &logger, &options);
    // Messages can be present on success too, such as warnings, so the returned result and not an
    // empty text tells whether it worked.
    out.messages = shader.getInfoLog() + logger.getAllMessages();
    // The table is given twice: here for the caller to read directly, and within the packed words
    // for whoever has only the code.
    out.constants = code.constants;
    out.code = code.Pack();
    return PlatformResultOk;
}

// The version word is already part of the assembler's output, and no constant table is filled in.
PlatformResult PlatformGLShaderCompiler::Assemble(std::string_view source, uint32_t,
                                                  PlatformCompiledShader& out)
{
    out = PlatformCompiledShader();
    const std::string text(source);
    // The parse data is MojoShader's and must go back through its own free function; the pointer
    // does so on every return path.
    const std::unique_ptr<const MOJOSHADER_parseData, void (*)(const MOJOSHADER_parseData*)> data(
        MOJOSHADER_assemble("program", text.c_str(), static_cast<unsigned int>(text.size()), nullptr, 0,
                            nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr),
        MOJOSHADER_freeParseData);
    if (data == nullptr)
    {
        out.messages = "out of memory";
        return PlatformResultOutOfMemory;
    }
    // The output is counted in bytes but handed on as 32-bit words, so it must hold at least one
    // word and no part of one: 8 bytes give 2 words, 10 are refused.
    if (data->error_count > 0 || data->output == nullptr || data->output_len < 4 || data->output_len % 4 != 0)
    {
        out.messages = data->error_count > 0 ? AssemblerMessages(*data) : "the assembler gave no code";
        return PlatformResultFail;
    }
    // Sized before the copy, since memcpy needs the room to exist; copying bytes also avoids
    // reading the output through a pointer of another type.
    out.code.resize(static_cast<size_t>(data->output_len) / 4);
    std::memcpy(out.code.data(), data->output, static_cast<size_t>(data->output_len));
    return PlatformResultOk;
}
