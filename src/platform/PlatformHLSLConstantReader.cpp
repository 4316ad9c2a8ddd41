/*
 * Reads the constants an HLSL text declares by cutting it into statements outside braces, matching
 * each against a declaration pattern and asking one allocator for registers. ShapeOf turns the
 * type name into a register set with rows and columns, from which the register count follows.
 * Statements that do not look like a constant are passed over; a constant that finds no room ends
 * the reading with an error.
 */
#include "platform/PlatformHLSLConstantReader.h"

#include "platform/PlatformShaderRegisterAllocator.h"

#include <regex>

namespace
{
constexpr size_t MaxDeclarationLength = 512;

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
        // Directives have no semicolon; left in, their text would join the next declaration and
        // spoil its match.
        if (c == '#' && depth == 0 && (index == 0 || source[index - 1] == '\n'))
        {
            lineComment = true;
            continue;
        }
        if (c == '{')
        {
            // What was collected since the last semicolon is the head of the function or struct
            // that opens here.
            if (depth == 0)
                current.clear();
            ++depth;
        }
        else if (c == '}')
        {
            // A stray closing brace at depth 0 is ignored, which keeps depth from going negative.
            // The semicolon after a struct's brace yields an empty statement that matches no
            // declaration.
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
    // "floatx3" names no type.
    if (match[4].matched && !match[2].matched)
        return false;
    // float4x3 gives 4 rows and 3 columns; float3 gives 1 row and 3 columns; float keeps 1 and 1.
    if (match[4].matched)
    {
        shape.rows = static_cast<uint32_t>(std::stoul(match[2]));
        shape.columns = static_cast<uint32_t>(std::stoul(match[4]));
    }
    else if (match[2].matched)
        shape.columns = static_cast<uint32_t>(std::stoul(match[2]));
    return true;
}

} // namespace

bool PlatformReadHLSLConstants(std::string_view source, PlatformShaderConstantTable& table,
                               std::string& error)
{
    // Groups: 1 a qualifier, 2 the type, 3 the name, 4 the array length, 5 and 6 the register's
    // letter and number. The open tail lets a semantic or annotation follow.
    static const std::regex declaration(
        R"(^\s*((?:uniform|extern|const|row_major|column_major)\s+)*([A-Za-z_][A-Za-z0-9_]*)\s+)"
        R"(([A-Za-z_][A-Za-z0-9_]*)\s*(?:\[\s*([0-9]+)\s*\])?\s*)"
        R"((?::\s*register\s*\(\s*([bcis])([0-9]+)\s*\))?[\s\S]*$)");
    // One allocator serves the whole text, as placing a constant depends on what earlier ones
    // took.
    PlatformShaderRegisterAllocator allocator;
    for (const std::string& statement : TopLevelStatements(source))
    {
        // What follows "=" initialises the constant; a head longer than any declaration's is none (and
        // would cost the matcher a deep recursion).
        const std::string head = statement.substr(0, statement.find('='));
        std::smatch match;
        if (head.size() > MaxDeclarationLength || head.find("static") != std::string::npos ||
            !std::regex_match(head, match, declaration))
            continue;
        Shape shape;
        if (!ShapeOf(match[2], shape))
            continue;
        const bool rowMajor = match[1].str().find("row_major") != std::string::npos;
        // Six digits at most are converted, which keeps std::stoul from throwing on a huge number;
        // no brackets mean a length of 1.
        const uint32_t length =
            match[4].matched ? static_cast<uint32_t>(std::stoul(match[4].str().substr(0, 6))) : 1;
        std::optional<uint32_t> fixed;
        if (match[6].matched)
            fixed = static_cast<uint32_t>(std::stoul(match[6].str().substr(0, 6)));
        const uint32_t count = PlatformShaderRegisterCount(shape.rows, shape.columns, rowMajor, length);
        const std::optional<uint32_t> first = allocator.Allocate(shape.set, count, fixed);
        if (!first)
        {
            // Constants added before this one stay in the table.
            error = "error X4500: constant '" + match[3].str() + "' does not fit in the registers";
            return false;
        }
        table.Add({match[3], shape.set, *first, count});
    }
    return true;
}
