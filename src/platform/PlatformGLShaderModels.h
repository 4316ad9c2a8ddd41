// PlatformGLShaderModels: the shader models that an OpenGL context's version and extensions stand for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// A shader model, major.minor, as the game's shader profiles number them (2.0, 3.0 ...).
struct PlatformShaderModel
{
    uint32_t major = 0;
    uint32_t minor = 0;

    bool operator==(const PlatformShaderModel&) const = default;
};

// What an OpenGL context tells of itself.
struct PlatformGLFacts
{
    std::string version;                // GL_VERSION, such as "4.6 (Compatibility Profile) Mesa 24.0"
    std::string shadingLanguageVersion; // GL_SHADING_LANGUAGE_VERSION, such as "4.60"; may be empty
    std::string renderer;               // GL_RENDERER
    // Whether the context has the named extension.
    std::function<bool(const char* name)> hasExtension;
};

struct PlatformGLShaderModels
{
    PlatformShaderModel pixelShader;
    PlatformShaderModel vertexShader;
};

// The "major.minor" at the start of a version text (after an "OpenGL ES " prefix); false when
// the text does not start so.
bool PlatformParseGLVersion(const std::string& text, uint32_t& major, uint32_t& minor);

// The highest shader models the context can run:
// - OpenGL 3.0 or later, or a shading language 1.30 or later: 3.0 and 3.0;
// - OpenGL 2.x: 2.0 and 2.0, raised to pixel 3.0 by GL_NV_fragment_program2 and to vertex 3.0
//   by GL_NV_vertex_program3;
// - before that, from the assembly-program extensions: pixel 2.0 with GL_ARB_fragment_program,
//   1.4 with GL_ATI_fragment_shader, 1.1 with GL_NV_texture_shader or GL_NV_register_combiners;
//   vertex 2.0 with GL_NV_vertex_program2, 1.1 with GL_ARB_vertex_program; 0.0 without them.
PlatformGLShaderModels PlatformShaderModelsFromGL(const PlatformGLFacts& facts);

// Whether the renderer is one of Mesa's software rasterisers (llvmpipe, softpipe, swrast):
// such a context draws, but not with the graphics adapter.
bool PlatformIsSoftwareRenderer(const std::string& renderer);
