/*
 * Turns compiled shader code of either kind into GLSL 3.30 with one common interface. Translate
 * checks the side and sends packed HLSL code through SPIRV-Cross and plain D3D9 code through
 * MojoShader. Both paths rename the program's main to vx5_main, put the prologue's declarations in
 * front and append a main of their own that calls it. Because both sides use the same vx5_v_
 * varyings, a vertex program from one path can be linked with a pixel program from the other.
 * Along with the text they record inputs, uniforms, samplers and defined constants, which
 * PlatformGLShaderProgram binds by name.
 */
#include "platform/PlatformGLShaderTranslation.h"

#include "platform/PlatformGLShaderCode.h"

#include <mojoshader.h>
#include <spirv_cross_c.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>

namespace
{
// A semantic split into its usage word and index ("TEXCOORD1" is TEXCOORD and 1).
struct Semantic
{
    std::string word;
    uint32_t index = 0;
    // The index is always written, so "COLOR" and "COLOR0" give the same name and match the same
    // varying.
    std::string Name() const { return word + std::to_string(index); }
};

// Works on an upper-case copy, since HLSL semantics ignore case. A null text gives an empty word
// with index 0, which UsageOf and IsVarying then judge like any other word.
Semantic ParseSemantic(const char* text)
{
    Semantic semantic;
    std::string word = text != nullptr ? text : "";
    // The parameter is unsigned char because toupper is undefined for negative char values.
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    size_t digits = word.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(word[digits - 1])))
        --digits;
    // At most three digits are read, which keeps stoul from throwing on a number too long for it.
    // "TEXCOORD12" gives 12; without digits the index stays 0.
    if (digits < word.size())
        semantic.index = static_cast<uint32_t>(std::stoul(word.substr(digits, 3)));
    semantic.word = word.substr(0, digits);
    // The newer system names are mapped after the index is split off, so "SV_Target1" becomes
    // COLOR with index 1 and the code below handles a single spelling.
    if (semantic.word == "SV_POSITION")
        semantic.word = "POSITION";
    else if (semantic.word == "SV_TARGET")
        semantic.word = "COLOR";
    else if (semantic.word == "SV_DEPTH")
        semantic.word = "DEPTH";
    return semantic;
}

// The element usage of a semantic's word; none for a word that names none.
std::optional<uint8_t> UsageOf(const std::string& word)
{
    // The place in this table is the usage number that vertex declarations use: POSITION is 0,
    // TEXCOORD 5, COLOR 10. Reordering or inserting words would attach vertex data to the wrong
    // inputs.
    static const char* const words[] = {"POSITION", "BLENDWEIGHT", "BLENDINDICES", "NORMAL",     "PSIZE",
                                        "TEXCOORD", "TANGENT",     "BINORMAL",     "TESSFACTOR", "POSITIONT",
                                        "COLOR",    "FOG",         "DEPTH",        "SAMPLE"};
    for (uint8_t usage = 0; usage < std::size(words); ++usage)
        if (word == words[usage])
            return usage;
    return std::nullopt;
}

// Compares the whole name with its index, so the list decides for each index separately whether it
// is passed between the sides.
bool IsVarying(const std::string& name)
{
    return std::any_of(std::begin(PlatformGLVaryings), std::end(PlatformGLVaryings),
                       [&name](const char* varying) { return name == varying; });
}

// A GLSL vector of the size as a vec4 (the missing components 0, the last 1) or back.
std::string Widen(const std::string& value, uint32_t size)
{
    switch (size)
    {
    case 1:
        return "vec4(" + value + ", 0.0, 0.0, 1.0)";
    case 2:
        return "vec4(" + value + ", 0.0, 1.0)";
    case 3:
        return "vec4(" + value + ", 1.0)";
    default:
        return value;
    }
}

std::string Narrow(const std::string& value, uint32_t size)
{
    switch (size)
    {
    case 1:
        return value + ".x";
    case 2:
        return value + ".xy";
    case 3:
        return value + ".xyz";
    default:
        return value;
    }
}

// Puts the text after the version and extension lines the source starts with.
std::string InsertAfterDirectives(const std::string& source, const std::string& text)
{
    // GLSL wants #version before everything else and #extension before the first declaration, so
    // inserted declarations must come after both. Blank lines among the directives are passed over
    // too.
    size_t position = 0;
    while (position < source.size())
    {
        const size_t end = std::min(source.find('\n', position), source.size());
        const std::string line = source.substr(position, end - position);
        const size_t first = line.find_first_not_of(" \t\r");
        if (first != std::string::npos && line.compare(first, 8, "#version") != 0 &&
            line.compare(first, 10, "#extension") != 0)
            break;
        position = end + 1;
    }
    // When the last line has no newline, end + 1 lies one past the size, and substr would throw
    // for it.
    position = std::min(position, source.size());
    return source.substr(0, position) + text + source.substr(position);
}

// Renames the program's own main function, which the device's main calls; false when it has none.
bool RenameMain(std::string& source)
{
    // Accepts "void main()" and "void main(void)" with any spacing. It must run before Epilogue's
    // text is appended, or the source would hold two functions called main.
    static const std::regex main(R"(\bvoid\s+main\s*\(\s*(void)?\s*\))");
    std::smatch match;
    if (!std::regex_search(source, match, main))
        return false;
    source.replace(static_cast<size_t>(match.position(0)), static_cast<size_t>(match.length(0)),
                   "void vx5_main()");
    return true;
}

// The device's main of a side: copies before and after the program's main.
std::string Epilogue(PlatformShaderKind kind, const std::string& before, const std::string& after)
{
    std::string text = "\nvoid main()\n{\n";
    // The pixel side may read a varying that this vertex program never writes, and its value would
    // then be undefined. Zeroing them all first gives such reads a fixed value.
    if (kind == PlatformShaderKind::Vertex)
        for (const char* varying : PlatformGLVaryings)
            text += "    vx5_v_" + std::string(varying) + " = vec4(0.0);\n";
    // The order is fixed: inputs are copied into the program's globals, the program runs, then its
    // outputs are copied out. On the vertex side the depth step then turns z from 0 to w into -w
    // to w: z = 0 becomes -w and z = w stays w. The pixel offset is multiplied by w so that the
    // later division by w leaves it constant on the screen.
    text += before + "    vx5_main();\n" + after;
    // The user clip plane lies in the zero-to-one clip space the programs are written for, so it
    // is measured before depth is moved to OpenGL's range.
    if (kind == PlatformShaderKind::Vertex)
        text += "    gl_ClipDistance[0] = dot(vx5_clipPlane, gl_Position);\n"
                "    gl_Position.z = 2.0 * gl_Position.z - gl_Position.w;\n"
                "    gl_Position.xy += vx5_pixelOffset * gl_Position.w;\n"
                "    gl_Position.y *= vx5_flipY;\n";
    else
        text += "    if (!vx5_AlphaPasses(vx5_f_COLOR0.a))\n        discard;\n";
    return text + "}\n";
}

// Strips the in or out of the declarations of the program's own interface variables ("vx5_o_..." and
// "vx5_i_..."), which become plain globals that the device's main copies.
std::string Privatise(const std::string& source)
{
    // "layout(location = 0) out vec2 vx5_o_1_TEXCOORD0;" becomes "vec2 vx5_o_1_TEXCOORD0;". Vertex
    // inputs such as "vx5_in_5_0" don't match, because an underscore must follow the single
    // letter, and so they stay real attributes; the vx5_f_COLOR outputs stay real for the same
    // reason.
    static const std::regex declaration(
        R"(^\s*(?:layout\s*\([^)]*\)\s*)?(?:(?:flat|noperspective|centroid|smooth|sample)\s+)*(?:in|out)\s+(\w+)\s+(vx5_[oi]_\w+);\s*$)");
    std::istringstream lines(source);
    std::string result;
    std::string line;
    // The pattern has to cover a whole line, so the source is taken line by line; each line gets
    // its newline back.
    while (std::getline(lines, line))
    {
        std::smatch match;
        if (std::regex_match(line, match, declaration))
            line = match[1].str() + " " + match[2].str() + ";";
        result += line + "\n";
    }
    return result;
}

// SPIRV-Cross's context, gone with the object.
using CrossContext = std::unique_ptr<spvc_context_s, void (*)(spvc_context)>;

// Reflects the SPIR-V, renames its interface to the device's names, and gathers the copy lines for
// Epilogue in before and after. All renaming and decorating has to be done before
// spvc_compiler_compile, which writes the GLSL from the names as they are then.
bool TranslateHLSL(PlatformShaderKind kind, const PlatformGLShaderCode& code,
                   PlatformGLShaderTranslation& out, std::string& error)
{
    spvc_context raw = nullptr;
    if (spvc_context_create(&raw) != SPVC_SUCCESS)
    {
        error = "SPIRV-Cross could not start";
        return false;
    }
    // The context owns the IR, the compiler, the resource lists and the strings it returns, so all
    // of these end with this object. Anything that goes into out is copied into strings first.
    const CrossContext context(raw, spvc_context_destroy);
    spvc_parsed_ir ir = nullptr;
    spvc_compiler compiler = nullptr;
    spvc_compiler_options options = nullptr;
    spvc_resources resources = nullptr;
    // Each call needs the handle the one before it made, and || stops at the first failure, so the
    // error text read below belongs to that call.
    if (spvc_context_parse_spirv(raw, code.spirv.data(), code.spirv.size(), &ir) != SPVC_SUCCESS ||
        spvc_context_create_compiler(raw, SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP,
                                     &compiler) != SPVC_SUCCESS ||
        spvc_compiler_create_compiler_options(compiler, &options) != SPVC_SUCCESS ||
        spvc_compiler_create_shader_resources(compiler, &resources) != SPVC_SUCCESS)
    {
        error = spvc_context_get_last_error_string(raw);
        return false;
    }
    spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, 330);
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
    // Binding layouts in the source would need more than GLSL 3.30, so samplers get their units
    // through glUniform1i instead.
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ENABLE_420PACK_EXTENSION, SPVC_FALSE);
    // Constants come out as a plain uniform struct rather than a buffer, so each member can be set
    // by glUniform under the name "instance.member".
    spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_EMIT_UNIFORM_BUFFER_AS_PLAIN_UNIFORMS,
                                   SPVC_TRUE);
    // Options have no effect on the compiler until they are installed.
    spvc_compiler_install_compiler_options(compiler, options);

    const bool vertex = kind == PlatformShaderKind::Vertex;
    std::string before;
    std::string after;
    const spvc_reflected_resource* list = nullptr;
    size_t count = 0;

    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_STAGE_INPUT, &list, &count);
    for (size_t index = 0; index < count; ++index)
    {
        const Semantic semantic = ParseSemantic(
            spvc_compiler_get_decoration_string(compiler, list[index].id, SpvDecorationUserSemantic));
        const uint32_t size =
            spvc_type_get_vector_size(spvc_compiler_get_type_handle(compiler, list[index].type_id));
        // Without a fixed location the linker places vertex inputs itself, and
        // PlatformGLShaderProgram asks for them by name.
        spvc_compiler_unset_decoration(compiler, list[index].id, SpvDecorationLocation);
        if (vertex)
        {
            const std::optional<uint8_t> usage = UsageOf(semantic.word);
            // An input without a known usage could never be matched to vertex data, so the
            // translation fails rather than reading nothing. The index limit also keeps the later
            // cast to uint8_t from cutting it.
            if (!usage || semantic.index >= PlatformDeclUsageIndexLimit)
            {
                error = "vertex input of an unknown semantic '" + semantic.Name() + "'";
                return false;
            }
            // TEXCOORD1 has usage 5 and index 1, so it becomes "vx5_in_5_1". The program reads
            // that attribute directly, which is why no copy line is added.
            const std::string name = PlatformGLInputName(*usage, semantic.index);
            spvc_compiler_set_name(compiler, list[index].id, name.c_str());
            out.inputs.push_back({name, *usage, static_cast<uint8_t>(semantic.index)});
            continue;
        }
        // The list position keeps two inputs with the same semantic apart.
        const std::string name = "vx5_i_" + std::to_string(index) + "_" + semantic.Name();
        spvc_compiler_set_name(compiler, list[index].id, name.c_str());
        // A pixel input that no varying carries reads zero.
        std::string value = "vec4(0.0)";
        if (IsVarying(semantic.Name()))
            value = "vx5_v_" + semantic.Name();
        else if (semantic.word == "VPOS")
            value = "gl_FragCoord - vec4(0.5, 0.5, 0.0, 0.0)";
        before += "    " + name + " = " + Narrow(value, size) + ";\n";
    }

    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_STAGE_OUTPUT, &list, &count);
    for (size_t index = 0; index < count; ++index)
    {
        const Semantic semantic = ParseSemantic(
            spvc_compiler_get_decoration_string(compiler, list[index].id, SpvDecorationUserSemantic));
        const uint32_t size =
            spvc_type_get_vector_size(spvc_compiler_get_type_handle(compiler, list[index].type_id));
        if (!vertex)
        {
            // Colour outputs stay real outputs, with the semantic index as draw buffer location:
            // COLOR1 goes to location 1. The name matters too, since Epilogue's alpha test reads
            // vx5_f_COLOR0.
            if (semantic.word == "COLOR")
            {
                const std::string name = "vx5_f_COLOR" + std::to_string(semantic.index);
                spvc_compiler_set_name(compiler, list[index].id, name.c_str());
                spvc_compiler_set_decoration(compiler, list[index].id, SpvDecorationLocation, semantic.index);
            }
            continue;
        }
        spvc_compiler_unset_decoration(compiler, list[index].id, SpvDecorationLocation);
        const std::string name = "vx5_o_" + std::to_string(index) + "_" + semantic.Name();
        spvc_compiler_set_name(compiler, list[index].id, name.c_str());
        // A two-component TEXCOORD0 at list position 1 gives "vx5_v_TEXCOORD0 =
        // vec4(vx5_o_1_TEXCOORD0, 0.0, 1.0);". An output that is neither position nor a varying
        // stays a global nobody copies.
        if (semantic.word == "POSITION" && semantic.index == 0)
            after += "    gl_Position = " + Widen(name, size) + ";\n";
        else if (IsVarying(semantic.Name()))
            after += "    vx5_v_" + semantic.Name() + " = " + Widen(name, size) + ";\n";
    }

    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER, &list, &count);
    for (size_t index = 0; index < count; ++index)
    {
        // Uniforms of one name are shared by both stages of a linked program. Separate names per
        // side keep a vertex constant and a pixel constant with the same HLSL name apart.
        const std::string instance = vertex ? "vx5_vertexGlobals" : "vx5_pixelGlobals";
        spvc_compiler_set_name(compiler, list[index].id, instance.c_str());
        spvc_compiler_set_name(compiler, list[index].base_type_id,
                               vertex ? "vx5_VertexGlobals" : "vx5_PixelGlobals");
        const spvc_type block = spvc_compiler_get_type_handle(compiler, list[index].base_type_id);
        for (uint32_t member = 0; member < spvc_type_get_num_member_types(block); ++member)
        {
            const char* name = spvc_compiler_get_member_name(compiler, list[index].base_type_id, member);
            const PlatformShaderConstant* constant = code.constants.Find(name != nullptr ? name : "");
            // A member missing from the constant table has no register to read, so it is left out
            // of the uploads.
            if (constant == nullptr)
                continue;
            const spvc_type type =
                spvc_compiler_get_type_handle(compiler, spvc_type_get_member_type(block, member));
            PlatformGLShaderTranslation::Uniform uniform;
            uniform.name = instance + "." + name;
            uniform.set = constant->registerSet;
            // Just the first register is kept; UploadOne works out those of later elements and
            // matrix columns from it.
            uniform.registers = {constant->registerIndex};
            uniform.vectorSize = spvc_type_get_vector_size(type);
            uniform.columns = spvc_type_get_columns(type);
            // Only the first array dimension is counted, and at least one element, so a non-array
            // and an array of one are uploaded alike.
            uniform.arrayLength = spvc_type_get_num_array_dimensions(type) > 0
                                      ? std::max(1u, spvc_type_get_array_dimension(type, 0))
                                      : 1;
            const spvc_basetype scalar = spvc_type_get_basetype(type);
            // The letter picks the glUniform family in UploadOne. Booleans go with the unsigned
            // integers, and all types but these three are sent as floats.
            uniform.scalar = scalar == SPVC_BASETYPE_INT32                                       ? 'i'
                             : scalar == SPVC_BASETYPE_UINT32 || scalar == SPVC_BASETYPE_BOOLEAN ? 'u'
                                                                                                 : 'f';
            // The HLSL front end marks the default (column-major) matrices as row-major SPIR-V ones.
            uniform.columnMajor =
                spvc_compiler_has_member_decoration(compiler, list[index].base_type_id, member,
                                                    SpvDecorationRowMajor) != SPVC_FALSE;
            out.uniforms.push_back(std::move(uniform));
        }
    }

    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_SAMPLED_IMAGE, &list, &count);
    for (size_t index = 0; index < count; ++index)
    {
        const PlatformShaderConstant* constant = code.constants.Find(list[index].name);
        const std::string name = "vx5_sampler_" + std::to_string(index);
        spvc_compiler_set_name(compiler, list[index].id, name.c_str());
        // A sampler listed in the constant table with register 2 reads texture unit 2; one without
        // an entry takes its position in the list as its unit.
        out.samplers.push_back(
            {name, constant != nullptr ? constant->registerIndex : static_cast<uint32_t>(index)});
    }

    const char* text = nullptr;
    if (spvc_compiler_compile(compiler, &text) != SPVC_SUCCESS || text == nullptr)
    {
        error = spvc_context_get_last_error_string(raw);
        return false;
    }
    std::string source = Privatise(text);
    if (!RenameMain(source))
    {
        error = "the translated program has no main function";
        return false;
    }
    // The prologue comes first because GLSL needs declarations before their use, the device's main
    // last because it calls vx5_main and uses the program's globals.
    out.source =
        InsertAfterDirectives(source, PlatformGLShaderPrologue(kind)) + Epilogue(kind, before, after);
    return true;
}

// Replaces every match of the pattern.
std::string ReplaceAll(const std::string& text, const char* pattern, const char* replacement)
{
    return std::regex_replace(text, std::regex(pattern), replacement);
}

// Lets MojoShader write GLSL 1.20 and rewrites the text to 3.30 by patterns. The built-in varyings
// and outputs are replaced by the device's own names, so the program reads and writes those
// directly. The patterns rely on the form of MojoShader's output, so a different version of that
// library needs them checked again.
bool TranslateAssembly(PlatformShaderKind kind, const std::vector<uint32_t>& code,
                       PlatformGLShaderTranslation& out, std::string& error)
{
    // The length is in bytes, four per word. The deleter releases the parse data on each return
    // path, so strings taken from it are copied before the end.
    const std::unique_ptr<const MOJOSHADER_parseData, void (*)(const MOJOSHADER_parseData*)> data(
        MOJOSHADER_parse(
            MOJOSHADER_PROFILE_GLSL120, "main", reinterpret_cast<const unsigned char*>(code.data()),
            static_cast<unsigned int>(code.size() * 4), nullptr, 0, nullptr, 0, nullptr, nullptr, nullptr),
        MOJOSHADER_freeParseData);
    // errors[0] may be read only when error_count says there is an entry; otherwise the general
    // text is used.
    if (data == nullptr || data->error_count > 0 || data->output == nullptr)
    {
        error = data != nullptr && data->error_count > 0 && data->errors[0].error != nullptr
                    ? data->errors[0].error
                    : "not a program";
        return false;
    }
    const bool vertex = kind == PlatformShaderKind::Vertex;
    if ((data->shader_type == MOJOSHADER_TYPE_VERTEX) != vertex)
    {
        error = vertex ? "a pixel program's code given as a vertex program's"
                       : "a vertex program's code given as a pixel program's";
        return false;
    }
    std::string source(data->output, static_cast<size_t>(data->output_len));
    source = ReplaceAll(source, R"(#version 120)", "#version 330");
    source = ReplaceAll(source, R"(\battribute\s)", "in ");
    // One digit is captured and put back by $1, so gl_TexCoord[3] becomes vx5_v_TEXCOORD3.
    source = ReplaceAll(source, R"(\bgl_TexCoord\[(\d)\])", "vx5_v_TEXCOORD$1");
    // The vertex side writes gl_FrontColor and the pixel side reads gl_Color; giving both one name
    // is what connects them.
    source = ReplaceAll(source, R"(\bgl_(FrontColor|Color)\b)", "vx5_v_COLOR0");
    source = ReplaceAll(source, R"(\bgl_(FrontSecondaryColor|SecondaryColor)\b)", "vx5_v_COLOR1");
    source = ReplaceAll(source, R"(\bgl_FragColor\b)", "vx5_f_COLOR0");
    source = ReplaceAll(source, R"(\bgl_FragData\[(\d)\])", "vx5_f_COLOR$1");
    source = ReplaceAll(source, R"(\bgl_FogFragCoord\b)", "vx5_fog");
    // The sampler's type now selects the dimension, so it drops out of the name: "texture2DProj("
    // becomes "textureProj(" and "texture2D(" becomes "texture(". A group that didn't match
    // inserts nothing.
    source = ReplaceAll(source, R"(\btexture(1D|2D|3D|Cube)(Proj)?(Lod)?\s*\()", "texture$2$3(");
    source = ReplaceAll(source, R"(\bshadow2D(Proj)?\s*\()", "texture$1(");
    if (!RenameMain(source))
    {
        error = "the translated program has no main function";
        return false;
    }
    // Pixel outputs have to be declared, as gl_FragColor and gl_FragData were built in. An output
    // is declared when the rewritten source mentions it, at the location of its number.
    std::string declarations = PlatformGLShaderPrologue(kind) + "float vx5_fog;\n";
    if (!vertex)
        for (uint32_t index = 0; index < 4; ++index)
            if (source.find("vx5_f_COLOR" + std::to_string(index)) != std::string::npos)
                declarations += "layout(location = " + std::to_string(index) + ") out vec4 vx5_f_COLOR" +
                                std::to_string(index) + ";\n";
    // No copy lines are needed, because the replacements above already made the program use the
    // device's names.
    out.source = InsertAfterDirectives(source, declarations) + Epilogue(kind, "", "");

    for (int32_t index = 0; index < data->attribute_count; ++index)
    {
        const MOJOSHADER_attribute& attribute = data->attributes[index];
        // Attributes keep MojoShader's names, and usage and index are stored beside them for
        // GetInput. Unlike in TranslateHLSL, an attribute that can't be described is skipped, not
        // an error; the range checks come before the casts to uint8_t.
        if (vertex && attribute.name != nullptr && attribute.usage >= 0 && attribute.index >= 0 &&
            attribute.index < PlatformDeclUsageIndexLimit)
            out.inputs.push_back({attribute.name, static_cast<uint8_t>(attribute.usage),
                                  static_cast<uint8_t>(attribute.index)});
    }
    // The register files: one array per register set, its elements in the order the uniforms list them.
    const char* const prefix = vertex ? "vs_uniforms_" : "ps_uniforms_";
    // The three names are those of MojoShader's own uniform arrays, for example
    // "vs_uniforms_vec4", so they must match its output exactly or the location lookup finds
    // nothing.
    PlatformGLShaderTranslation::Uniform floats;
    floats.name = std::string(prefix) + "vec4";
    PlatformGLShaderTranslation::Uniform ints;
    ints.name = std::string(prefix) + "ivec4";
    ints.set = PlatformShaderRegisterSet::Int4;
    ints.scalar = 'i';
    PlatformGLShaderTranslation::Uniform bools;
    bools.name = std::string(prefix) + "bool";
    bools.set = PlatformShaderRegisterSet::Bool;
    // OpenGL lets a bool uniform be set through the integer calls, so one int per register is
    // sent.
    bools.scalar = 'i';
    bools.vectorSize = 1;
    for (int32_t index = 0; index < data->uniform_count; ++index)
    {
        const MOJOSHADER_uniform& uniform = data->uniforms[index];
        PlatformGLShaderTranslation::Uniform& file = uniform.type == MOJOSHADER_UNIFORM_FLOAT ? floats
                                                     : uniform.type == MOJOSHADER_UNIFORM_INT ? ints
                                                                                              : bools;
        // A single register has an array count of 0 and must still add one entry. Uniforms c0, c4
        // and an array of two at c10 give the list {0, 4, 10, 11}, so array element 2 is filled
        // from c10.
        const int32_t length = std::max(uniform.array_count, 1);
        for (int32_t element = 0; element < length; ++element)
            file.registers.push_back(static_cast<uint32_t>(uniform.index + element));
    }
    // A set the program doesn't use has no array in the source, so no uniform is recorded. The
    // flag tells UploadOne to go by the list instead of counting up from the first register.
    for (PlatformGLShaderTranslation::Uniform* file : {&floats, &ints, &bools})
        if (!file->registers.empty())
        {
            file->registerFile = true;
            out.uniforms.push_back(std::move(*file));
        }
    for (int32_t index = 0; index < data->sampler_count; ++index)
        if (data->samplers[index].name != nullptr)
            out.samplers.push_back(
                {data->samplers[index].name, static_cast<uint32_t>(data->samplers[index].index)});
    for (int32_t index = 0; index < data->constant_count; ++index)
    {
        const MOJOSHADER_constant& constant = data->constants[index];
        // Float constants the program defines itself. UploadOne prefers them to the device's
        // registers, so an array that covers such a register still gets the program's value.
        if (constant.type == MOJOSHADER_UNIFORM_FLOAT && constant.index >= 0)
            out.definedConstants.push_back(
                {static_cast<uint32_t>(constant.index),
                 {constant.value.f[0], constant.value.f[1], constant.value.f[2], constant.value.f[3]}});
    }
    return true;
}
} // namespace

std::string PlatformGLInputName(uint32_t usage, uint32_t usageIndex)
{
    // Numbers rather than words, so the name follows directly from a vertex element: usage 10,
    // index 0 gives "vx5_in_10_0".
    return "vx5_in_" + std::to_string(usage) + "_" + std::to_string(usageIndex);
}

std::string PlatformGLShaderPrologue(PlatformShaderKind kind)
{
    const bool vertex = kind == PlatformShaderKind::Vertex;
    std::string text;
    // Both sides declare the complete list as vec4, whatever the program uses, so the out and in
    // declarations agree for each pairing of programs.
    for (const char* varying : PlatformGLVaryings)
        text += std::string(vertex ? "out" : "in") + " vec4 vx5_v_" + varying + ";\n";
    // These three uniforms are read by the vertex main in Epilogue, so a change of name or type
    // has to be made in both places.
    if (vertex)
        return text + "uniform vec2 vx5_pixelOffset;\nuniform float vx5_flipY;\nuniform vec4 vx5_clipPlane;\n";
    // Alpha is compared in whole steps from 0 to 255, which makes the equality cases meaningful:
    // 0.5 gives floor(128.0), so 128. The reference therefore has to be on the same scale. A
    // function number outside 1 to 7 lets the pixel pass.
    return text + R"(uniform int vx5_alphaFunc;
uniform float vx5_alphaRef;
bool vx5_AlphaPasses(float alpha)
{
    float value = floor(clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
    switch (vx5_alphaFunc)
    {
        case 1: return false;
        case 2: return value < vx5_alphaRef;
        case 3: return value == vx5_alphaRef;
        case 4: return value <= vx5_alphaRef;
        case 5: return value > vx5_alphaRef;
        case 6: return value != vx5_alphaRef;
        case 7: return value >= vx5_alphaRef;
        default: return true;
    }
}
)";
}

bool PlatformGLShaderTranslation::Translate(PlatformShaderKind kind, const std::vector<uint32_t>& code,
                                            PlatformGLShaderTranslation& out, std::string& error)
{
    // Built in a local object, so out keeps its old content when a step fails.
    PlatformGLShaderTranslation translation;
    translation.kind = kind;
    // The upper half of the first word tells the side, the lower half the version: 0xFFFE0300
    // masks to 0xFFFE0000 and so is a vertex program.
    const uint32_t side = kind == PlatformShaderKind::Vertex ? 0xFFFE0000u : 0xFFFF0000u;
    // The empty test has to come first, as front() on an empty vector is undefined.
    if (code.empty() || (code.front() & 0xFFFF0000u) != side)
    {
        error = "the code is no program of this side";
        return false;
    }
    bool translated = false;
    // Packed code starts with a version word like D3D9 code does, so the side check above fits
    // both, and IsPacked has to tell them apart here.
    if (PlatformGLShaderCode::IsPacked(code))
    {
        PlatformGLShaderCode packed;
        if (!PlatformGLShaderCode::Unpack(code, packed))
        {
            error = "damaged program code";
            return false;
        }
        translated = TranslateHLSL(kind, packed, translation, error);
    }
    else
        translated = TranslateAssembly(kind, code, translation, error);
    if (!translated)
        return false;
    out = std::move(translation);
    return true;
}
