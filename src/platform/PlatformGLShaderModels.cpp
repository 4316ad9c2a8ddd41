// PlatformGLShaderModels: version parsing and the mapping table from OpenGL to shader models.
#include "platform/PlatformGLShaderModels.h"

#include <charconv>
#include <string_view>

namespace
{
// The digits at the start of text as a number; advances text past them. False without digits.
bool TakeNumber(std::string_view& text, uint32_t& value)
{
    // from_chars skips no leading spaces, takes no sign for an unsigned type and reports a number
    // beyond 32 bits as an error, so such text answers false and stays unmoved.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop == text.data())
        return false;
    text.remove_prefix(static_cast<size_t>(stop - text.data()));
    return true;
}

bool Has(const PlatformGLFacts& facts, const char* extension)
{
    // Calling an empty std::function throws, so facts without a query count as having no
    // extensions.
    return facts.hasExtension && facts.hasExtension(extension);
}

bool AtLeast(uint32_t major, uint32_t minor, uint32_t wantedMajor, uint32_t wantedMinor)
{
    // The minor decides only between equal majors: 4.0 reaches 1.30 although 0 is less than 30.
    return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
}
} // namespace

bool PlatformParseGLVersion(const std::string& text, uint32_t& major, uint32_t& minor)
{
    std::string_view rest(text);
    constexpr std::string_view esPrefix = "OpenGL ES ";
    if (rest.substr(0, esPrefix.size()) == esPrefix)
        rest.remove_prefix(esPrefix.size());
    uint32_t parsedMajor = 0;
    uint32_t parsedMinor = 0;
    if (!TakeNumber(rest, parsedMajor) || rest.empty() || rest.front() != '.')
        return false;
    rest.remove_prefix(1);
    if (!TakeNumber(rest, parsedMinor))
        return false;
    // The outputs are written once both numbers are read, so a failed parse leaves the caller's
    // values alone. Text after the minor is ignored: "4.6 (Compatibility Profile)" gives 4 and 6.
    major = parsedMajor;
    minor = parsedMinor;
    return true;
}

PlatformGLShaderModels PlatformShaderModelsFromGL(const PlatformGLFacts& facts)
{
    PlatformGLShaderModels models;
    uint32_t major = 0;
    uint32_t minor = 0;
    const bool hasVersion = PlatformParseGLVersion(facts.version, major, minor);
    uint32_t glslMajor = 0;
    uint32_t glslMinor = 0;
    const bool hasShadingLanguage =
        PlatformParseGLVersion(facts.shadingLanguageVersion, glslMajor, glslMinor);

    // Either text is enough, so a shading language of "1.30" still counts when the version text
    // can't be read.
    if ((hasVersion && major >= 3) || (hasShadingLanguage && AtLeast(glslMajor, glslMinor, 1, 30)))
    {
        models.pixelShader = {3, 0};
        models.vertexShader = {3, 0};
        return models;
    }
    // Below this branch come majors under 2 and versions that could not be parsed; for both, the
    // extensions alone decide.
    if (hasVersion && major == 2)
    {
        models.pixelShader =
            Has(facts, "GL_NV_fragment_program2") ? PlatformShaderModel{3, 0} : PlatformShaderModel{2, 0};
        models.vertexShader =
            Has(facts, "GL_NV_vertex_program3") ? PlatformShaderModel{3, 0} : PlatformShaderModel{2, 0};
        return models;
    }
    // Tested from the highest model down, so a context with several of these extensions gets the
    // best one. The vertex chain below is independent of this one.
    if (Has(facts, "GL_ARB_fragment_program"))
        models.pixelShader = {2, 0};
    else if (Has(facts, "GL_ATI_fragment_shader"))
        models.pixelShader = {1, 4};
    else if (Has(facts, "GL_NV_texture_shader") || Has(facts, "GL_NV_register_combiners"))
        models.pixelShader = {1, 1};
    if (Has(facts, "GL_NV_vertex_program2"))
        models.vertexShader = {2, 0};
    else if (Has(facts, "GL_ARB_vertex_program"))
        models.vertexShader = {1, 1};
    return models;
}

bool PlatformIsSoftwareRenderer(const std::string& renderer)
{
    // A case-sensitive search anywhere in the text, because the driver may put other words around
    // the name.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    {
        if (renderer.find(name) != std::string::npos)
            return true;
    }
    return false;
}
