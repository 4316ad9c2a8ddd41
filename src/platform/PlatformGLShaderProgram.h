// PlatformGLShaderProgram: a vertex and a pixel program linked into one OpenGL program, fed from the
// device's registers.
#pragma once

#include "platform/PlatformGLProgram.h"
#include "platform/PlatformGLShaderTranslation.h"
#include "platform/PlatformGraphicsShaderStateBlock.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/*
 Links the GLSL of two translations in the current context. Upload sends each side's uniforms
 from the registers of the shader state block as the program reads them (matrices rebuilt from
 their columns or rows, a register-file array element by element, the program's own constants
 in place of the device's), and sets each sampler uniform to its sampler's unit once, at link.
 GetInput answers where the vertex input of an element usage and index lies (-1 when the
 vertex program reads none).
*/
class PlatformGLShaderProgram
{
public:
    PlatformGLShaderProgram(std::shared_ptr<bool> alive, const PlatformGLShaderTranslation& vertex,
                            const PlatformGLShaderTranslation& pixel);

    bool IsLinked() const { return m_program.IsLinked(); }
    const std::string& GetLog() const { return m_program.GetLog(); }
    const PlatformGLProgram& GetProgram() const { return m_program; }
    // Makes the program current and sends both sides' uniforms.
    void Upload(const PlatformGraphicsShaderStateBlock& state) const;
    int32_t GetInput(uint32_t usage, uint32_t usageIndex) const;
    // Every vertex input the program reads, by usage and index, with its location.
    const std::map<std::pair<uint32_t, uint32_t>, int32_t>& GetInputs() const { return m_inputs; }

private:
    struct Bound
    {
        PlatformGLShaderTranslation::Uniform uniform;
        PlatformShaderKind kind;
        int32_t location;
    };

    void UploadOne(const Bound& bound, const PlatformGraphicsShaderStateBlock& state) const;

    PlatformGLProgram m_program;
    std::vector<Bound> m_uniforms;
    std::map<std::pair<uint32_t, uint32_t>, int32_t> m_inputs;
    std::vector<std::pair<uint32_t, std::array<float, 4>>> m_vertexDefined;
    std::vector<std::pair<uint32_t, std::array<float, 4>>> m_pixelDefined;
};
