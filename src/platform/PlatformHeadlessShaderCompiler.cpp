#include "platform/PlatformHeadlessShaderCompiler.h"

#include "platform/PlatformGraphicsCaps.h"
#include "platform/PlatformHLSLConstantReader.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <regex>

namespace
{
// The version word of the first instruction of an assembly text; none when it names none.
std::optional<uint32_t> AssemblyVersion(std::string_view source)
{
    // Spaces and comment lines ("//" or ";") come first.
    size_t position = 0;
    while (position < source.size())
    {
        const char c = source[position];
        if (std::isspace(static_cast<unsigned char>(c)))
            ++position;
        else if (c == ';' || source.substr(position, 2) == "//")
            position = std::min(source.find('\n', position), source.size());
        else
            break;
    }
    static const std::regex version(R"((vs|ps)[._]([1-3])[._]([0-4x]|sw)\b[\s\S]*)");
    const std::string head(source.substr(position, 8));
    std::smatch match;
    if (!std::regex_match(head, match, version))
        return std::nullopt;
    const uint32_t major = static_cast<uint32_t>(match[2].str()[0] - '0');
    const uint32_t minor = std::isdigit(static_cast<unsigned char>(match[3].str()[0]))
                               ? static_cast<uint32_t>(match[3].str()[0] - '0')
                               : 0;
    return match[1] == "vs" ? PlatformVertexShaderVersion(major, minor)
                            : PlatformPixelShaderVersion(major, minor);
}
} // namespace

std::vector<uint32_t> PlatformHeadlessShaderCode(uint32_t versionWord, std::string_view source)
{
    std::vector<uint32_t> code(1 + (source.size() + 3) / 4 + 1, 0);
    code.front() = versionWord;
    std::memcpy(code.data() + 1, source.data(), source.size());
    code.back() = 0x0000FFFFu;
    return code;
}

std::optional<std::string> PlatformHeadlessShaderCompiler::FailureOf(std::string_view source) const
{
    if (m_failure)
        return m_failure;
    size_t start = 0;
    while (start < source.size())
    {
        size_t end = source.find('\n', start);
        if (end == std::string_view::npos)
            end = source.size();
        std::string_view line = source.substr(start, end - start);
        const size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line.substr(first, 6) == "#error")
        {
            std::string_view message = line.substr(first + 6);
            const size_t text = message.find_first_not_of(" \t");
            return std::string(text == std::string_view::npos ? std::string_view() : message.substr(text));
        }
        start = end + 1;
    }
    return std::nullopt;
}

PlatformResult PlatformHeadlessShaderCompiler::Compile(std::string_view source, const std::string& entryPoint,
                                                       const std::string& profile, uint32_t flags,
                                                       PlatformCompiledShader& out)
{
    ++m_compileCount;
    m_lastFlags = flags;
    m_lastEntryPoint = entryPoint;
    m_lastProfile = profile;
    out = PlatformCompiledShader();
    bool vertex = false;
    uint32_t major = 0;
    uint32_t minor = 0;
    if (!PlatformParseShaderProfile(profile, vertex, major, minor))
    {
        out.messages = "error X3523: invalid target '" + profile + "'";
        return PlatformResultFail;
    }
    if (const std::optional<std::string> failure = FailureOf(source))
    {
        out.messages = *failure;
        return PlatformResultFail;
    }
    if (entryPoint.empty() || source.find(entryPoint) == std::string_view::npos)
    {
        out.messages = "error X3501: '" + entryPoint + "': entrypoint not found";
        return PlatformResultFail;
    }
    PlatformShaderConstantTable table;
    if (!PlatformReadHLSLConstants(source, table, out.messages))
        return PlatformResultFail;
    out.constants = std::move(table);
    out.code = PlatformHeadlessShaderCode(vertex ? PlatformVertexShaderVersion(major, minor)
                                                 : PlatformPixelShaderVersion(major, minor),
                                          source);
    return PlatformResultOk;
}

PlatformResult PlatformHeadlessShaderCompiler::Assemble(std::string_view source, uint32_t flags,
                                                        PlatformCompiledShader& out)
{
    ++m_assembleCount;
    m_lastFlags = flags;
    out = PlatformCompiledShader();
    if (const std::optional<std::string> failure = FailureOf(source))
    {
        out.messages = *failure;
        return PlatformResultFail;
    }
    const std::optional<uint32_t> version = AssemblyVersion(source);
    if (!version)
    {
        out.messages = "error X5500: the program does not start with its version";
        return PlatformResultFail;
    }
    out.code = PlatformHeadlessShaderCode(*version, source);
    return PlatformResultOk;
}
