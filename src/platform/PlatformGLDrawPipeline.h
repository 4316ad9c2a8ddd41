// PlatformGLDrawPipeline: what the OpenGL device sets up for a draw besides its render states: the linked
// program of the two sides, its uniforms, the samplers and the vertex inputs.
#pragma once

#include "platform/PlatformGLShader.h"
#include "platform/PlatformGLShaderProgram.h"
#include "platform/PlatformGraphicsShaderStateBlock.h"
#include "platform/PlatformGraphicsStateBlock.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

/*
 Prepare (for positions in screen pixels, POSITIONT, or not) finds (or links, once per pair) the program of
 the bound vertex and pixel programs, the device's own fixed-transform program standing in for a missing
 vertex program and its stage program (made for the stage states and the kinds of the bound textures) for a
 missing pixel program. It sends the registers, the device's uniforms (pixel offset, the flip of a texture
 target, the alpha test, the texture factor and stage constants, the fixed transforms), makes
 each sampler follow its sampler states (address, border colour, filters, level-of-detail bias,
 and the most samples of anisotropic filtering where the context has it)
 and binds the vertex inputs the program reads to the elements that feed them (inputs without an
 element read (0, 0, 0, 1), a colour opaque white). Null, with the link log in error, when the
 pair does not link.

 Everything is made in the device's context, which must be current, and goes with the object
 while the context lives (alive).
*/
class PlatformGLDrawPipeline
{
public:
    // The kinds of texture a stage holds, for the stage program: 0 none, '2' 2-D, 'C' cube, '3' volume.
    using StageTextures = std::array<char, PlatformMaxTextureStages>;

    explicit PlatformGLDrawPipeline(std::shared_ptr<bool> alive);
    ~PlatformGLDrawPipeline();
    PlatformGLDrawPipeline(const PlatformGLDrawPipeline&) = delete;
    PlatformGLDrawPipeline& operator=(const PlatformGLDrawPipeline&) = delete;

    const PlatformGLShaderProgram* Prepare(const PlatformGraphicsShaderStateBlock& shaderState,
                                           const PlatformGraphicsStateBlock& state,
                                           const StageTextures& textures, bool flipY, bool screenPositions,
                                           std::string& error);
    // Points the program's vertex inputs at the elements, each in its stream's buffer.
    void BindVertices(const PlatformGLShaderProgram& program,
                      const std::vector<PlatformVertexElement>& elements,
                      const PlatformGraphicsStateBlock& state) const;
    // Forgets every linked program.
    void Clear() { m_programs.clear(); }

private:
    struct Entry
    {
        std::weak_ptr<PlatformGraphicsShader> vertex;
        std::weak_ptr<PlatformGraphicsShader> pixel;
        std::unique_ptr<PlatformGLShaderProgram> program;
    };

    void SetDeviceUniforms(const PlatformGLProgram& program,
                           const PlatformGraphicsShaderStateBlock& shaderState,
                           const PlatformGraphicsStateBlock& state, bool flipY, bool screenPositions) const;
    // Sends the sampler states that changed since the last draw.
    void ApplySamplers(const PlatformGraphicsShaderStateBlock& shaderState);

    std::shared_ptr<bool> m_alive;
    PlatformGLShaderTranslation m_fixedVertex;
    // By vertex program number (0: fixed) and pixel program number (or the stage program's source).
    std::map<std::pair<uint64_t, std::string>, Entry> m_programs;
    std::array<uint32_t, PlatformMaxSamplers> m_samplers{};
    // What each sampler object was last given; none before the first draw.
    std::array<std::array<uint32_t, PlatformSamplerStateLimit>, PlatformMaxSamplers> m_applied{};
    bool m_samplersApplied = false;
    // Whether the context filters anisotropically (an extension in OpenGL 3.3).
    bool m_anisotropic = false;
};

// The elements of a vertex format, all in stream 0 (empty for a format without a position).
std::vector<PlatformVertexElement> PlatformFVFElements(uint32_t fvf);
