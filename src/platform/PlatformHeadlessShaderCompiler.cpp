#include "platform/PlatformHeadlessShaderCompiler.h"

#include "platform/PlatformGraphicsCaps.h"
#include "platform/PlatformShaderRegisterAllocator.h"

#include <cctype>
#include <cstring>
#include <regex>

namespace
{
// The statements outside every brace: function and struct bodies dropped with their heads.
std::vector<std::string> TopLevelStatements(std::string_view source)
{
    std::vector<std::string> statements;
    std::string current;
    int32_t depth = 0;
    bool lineComment = false;
    for (size_t index = 0; index < source.size(); ++index)
    {
        const char c = source[index];
        if (lineComment)
        {
            lineComment = c != '\n';
            continue;
        }
        if (c == '/' && index + 1 < source.size() && source[index + 1] == '/')
        {
            lineComment = true;
            continue;
        }
        if (c == '#' && depth == 0 && (index == 0 || source[index - 1] == '\n'))
        {
            lineComment = true;
            continue;
        }
        if (c == '{')
        {
            if (depth == 0)
                current.clear();
            ++depth;
        }
        else if (c == '}')
        {
            if (depth > 0 && --depth == 0)
                current.clear();
        }
        else if (depth == 0 && c == ';')
        {
            statements.push_back(current);
            current.clear();
        }
        else if (depth == 0)
            current += c;
    }
    return statements;
}

struct Shape
{
    PlatformShaderRegisterSet set = PlatformShaderRegisterSet::Float4;
    uint32_t rows = 1;
    uint32_t columns = 1;
};

// The register set and shape of a type name; false for a type that is no constant.
bool ShapeOf(const std::string& type, Shape& shape)
{
    static const std::regex sampler("sampler(1D|2D|3D|CUBE)?|texture(1D|2D|3D|CUBE)?");
    if (std::regex_match(type, sampler))
    {
        shape.set = PlatformShaderRegisterSet::Sampler;
        return true;
    }
    static const std::regex numeric("(float|half|int|bool|double)([1-4])?(x([1-4]))?");
    std::smatch match;
    if (!std::regex_match(type, match, numeric))
        return false;
    shape.set = match[1] == "bool"  ? PlatformShaderRegisterSet::Bool
                : match[1] == "int" ? PlatformShaderRegisterSet::Int4
                                    : PlatformShaderRegisterSet::Float4;
    if (match[4].matched)
    {
        shape.rows = static_cast<uint32_t>(std::stoul(match[2]));
        shape.columns = static_cast<uint32_t>(std::stoul(match[4]));
    }
    else if (match[2].matched)
        shape.columns = static_cast<uint32_t>(std::stoul(match[2]));
    return true;
}

// The constants of the statements; false, with the reason, for one the registers cannot hold.
bool ReadConstants(std::string_view source, PlatformShaderConstantTable& table, std::string& error)
{
    static const std::regex declaration(
        R"(^\s*((?:uniform|extern|const|row_major|column_major)\s+)*([A-Za-z_][A-Za-z0-9_]*)\s+)"
        R"(([A-Za-z_][A-Za-z0-9_]*)\s*(?:\[\s*([0-9]+)\s*\])?\s*)"
        R"((?::\s*register\s*\(\s*([bcis])([0-9]+)\s*\))?[\s\S]*$)");
    PlatformShaderRegisterAllocator allocator;
    for (const std::string& statement : TopLevelStatements(source))
    {
        std::smatch match;
        if (statement.find("static") != std::string::npos || !std::regex_match(statement, match, declaration))
            continue;
        Shape shape;
        if (!ShapeOf(match[2], shape))
            continue;
        const bool rowMajor = match[1].str().find("row_major") != std::string::npos;
        const uint32_t length =
            match[4].matched ? static_cast<uint32_t>(std::stoul(match[4].str().substr(0, 6))) : 1;
        std::optional<uint32_t> fixed;
        if (match[6].matched)
            fixed = static_cast<uint32_t>(std::stoul(match[6].str().substr(0, 6)));
        const uint32_t count = PlatformShaderRegisterCount(shape.rows, shape.columns, rowMajor, length);
        const std::optional<uint32_t> first = allocator.Allocate(shape.set, count, fixed);
        if (!first)
        {
            error = "error X4500: constant '" + match[3].str() + "' does not fit in the registers";
            return false;
        }
        table.Add({match[3], shape.set, *first, count});
    }
    return true;
}

// The version word of the first instruction of an assembly text; none when it names none.
std::optional<uint32_t> AssemblyVersion(std::string_view source)
{
    static const std::regex version(R"(^\s*(?:(?://|;)[^\n]*\n\s*)*(vs|ps)[._]([1-3])[._]([0-4x]|sw)\b)");
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(source.begin(), source.end(), match, version))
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
    if (!ReadConstants(source, table, out.messages))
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
