/*
 * Joins two translated shaders into one OpenGL program and keeps it supplied with constants. The
 * constructor links, looks up each location by name once, and stores those that exist; sampler
 * units are set there and not touched again. Upload then walks the stored uniforms and UploadOne
 * turns registers of the state block into the array layout that the matching glUniform call takes.
 * Both leave this program current, and both need the context it was linked in.
 */
#include "platform/PlatformGLShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>

PlatformGLShaderProgram::PlatformGLShaderProgram(std::shared_ptr<bool> alive,
                                                 const PlatformGLShaderTranslation& vertex,
                                                 const PlatformGLShaderTranslation& pixel)
    : m_program(std::move(alive), vertex.source.c_str(), pixel.source.c_str()),
      m_vertexDefined(vertex.definedConstants), m_pixelDefined(pixel.definedConstants)
{
    // After a failed link the tables stay empty, so GetInput answers -1 for everything; callers
    // check IsLinked before they draw.
    if (!m_program.IsLinked())
        return;
    // glUniform1i writes to the current program, so this must come before the sampler loop.
    glUseProgram(m_program.GetName());
    for (const PlatformGLShaderTranslation* side : {&vertex, &pixel})
    {
        for (const PlatformGLShaderTranslation::Uniform& uniform : side->uniforms)
        {
            const int32_t location = m_program.GetUniform(uniform.name.c_str());
            // The side is stored with the uniform because vertex and pixel constants come from
            // separate registers: c0 of one is not c0 of the other.
            if (location >= 0)
                m_uniforms.push_back({uniform, side->kind, location});
        }
        for (const PlatformGLShaderTranslation::Sampler& sampler : side->samplers)
        {
            const int32_t location = m_program.GetUniform(sampler.name.c_str());
            if (location >= 0)
                glUniform1i(location, static_cast<GLint>(sampler.unit));
        }
    }
    for (const PlatformGLShaderTranslation::Input& input : vertex.inputs)
    {
        const int32_t location = m_program.GetAttribute(input.name.c_str());
        // Inputs the linker dropped have no location and get no entry. The key is the same usage
        // and index pair that a vertex declaration names.
        if (location >= 0)
            m_inputs[{input.usage, input.usageIndex}] = location;
    }
}

int32_t PlatformGLShaderProgram::GetInput(uint32_t usage, uint32_t usageIndex) const
{
    const auto found = m_inputs.find({usage, usageIndex});
    return found != m_inputs.end() ? found->second : -1;
}

void PlatformGLShaderProgram::Upload(const PlatformGraphicsShaderStateBlock& state) const
{
    // The glUniform calls in UploadOne act on whichever program is current.
    glUseProgram(m_program.GetName());
    for (const Bound& bound : m_uniforms)
        UploadOne(bound, state);
}

void PlatformGLShaderProgram::UploadOne(const Bound& bound,
                                        const PlatformGraphicsShaderStateBlock& state) const
{
    const PlatformGLShaderTranslation::Uniform& uniform = bound.uniform;
    const PlatformShaderKind kind = bound.kind;
    const auto& defined = kind == PlatformShaderKind::Vertex ? m_vertexDefined : m_pixelDefined;
    // The four values of a register of the uniform's set, as floats or as ints.
    const auto floatRegister = [&](uint32_t index)
    {
        // A constant the program defines itself wins over the device's register of the same
        // number; the state block is asked only when the list has no such register.
        for (const auto& [reg, value] : defined)
            if (reg == index)
                return value;
        return state.GetConstantF(kind, index);
    };
    const auto intRegister = [&](uint32_t index) -> std::array<int32_t, 4>
    {
        if (uniform.set == PlatformShaderRegisterSet::Int4)
            return state.GetConstantI(kind, index);
        if (uniform.set == PlatformShaderRegisterSet::Bool)
            return {state.GetConstantB(kind, index), 0, 0, 0};
        // Integers declared in the shader may still live in float registers. The cast drops the
        // fraction towards zero, so 2.7 is sent as 2.
        const std::array<float, 4> value = floatRegister(index);
        return {static_cast<int32_t>(value[0]), static_cast<int32_t>(value[1]),
                static_cast<int32_t>(value[2]), static_cast<int32_t>(value[3])};
    };
    const GLint location = bound.location;
    // Held to 1 to 4 because size - 1 indexes the setter tables below.
    const uint32_t size = std::clamp(uniform.vectorSize, 1u, 4u);

    if (uniform.registerFile || uniform.columns <= 1)
    {
        // Element e reads its own register: the listed one of a register file, else the next one.
        const uint32_t count = uniform.registerFile ? static_cast<uint32_t>(uniform.registers.size())
                                                    : std::max(uniform.arrayLength, 1u);
        // A register file with registers {0, 4, 10} fills elements 0, 1 and 2 from c0, c4 and c10.
        // An ordinary array of three that starts at c4 reads c4, c5 and c6.
        const auto registerOf = [&](uint32_t element)
        { return uniform.registerFile ? uniform.registers[element] : uniform.registers.front() + element; };
        if (uniform.scalar == 'f' && uniform.set == PlatformShaderRegisterSet::Float4)
        {
            std::vector<float> values;
            for (uint32_t element = 0; element < count; ++element)
            {
                const std::array<float, 4> value = floatRegister(registerOf(element));
                // Only the components the GLSL type has are kept, tightly packed as glUniform*fv
                // expects: three vec2 elements make six floats, not twelve.
                values.insert(values.end(), value.begin(), value.begin() + size);
            }
            using Setter = void (*)(GLint, GLsizei, const GLfloat*);
            const Setter setters[] = {glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
            setters[size - 1](location, static_cast<GLsizei>(count), values.data());
            return;
        }
        std::vector<int32_t> values;
        for (uint32_t element = 0; element < count; ++element)
        {
            const std::array<int32_t, 4> value = intRegister(registerOf(element));
            values.insert(values.end(), value.begin(), value.begin() + size);
        }
        if (uniform.scalar == 'u')
        {
            // The same bits go out as unsigned, so -1 becomes 0xFFFFFFFF.
            std::vector<uint32_t> unsignedValues(values.begin(), values.end());
            using Setter = void (*)(GLint, GLsizei, const GLuint*);
            const Setter setters[] = {glUniform1uiv, glUniform2uiv, glUniform3uiv, glUniform4uiv};
            setters[size - 1](location, static_cast<GLsizei>(count), unsignedValues.data());
            return;
        }
        using Setter = void (*)(GLint, GLsizei, const GLint*);
        const Setter setters[] = {glUniform1iv, glUniform2iv, glUniform3iv, glUniform4iv};
        setters[size - 1](location, static_cast<GLsizei>(count), values.data());
        return;
    }

    // A matrix: the GLSL matrix has a column for each HLSL row and a component for each HLSL column.
    const uint32_t rows = std::clamp(uniform.columns, 2u, 4u);
    const uint32_t columns = size;
    // The registers one matrix takes. A column-major matrix of 4 HLSL rows and 3 HLSL columns uses
    // one register per HLSL column, so 3, and array element 1 starts at the first register plus 3;
    // stored by rows it would use 4.
    const uint32_t perElement = uniform.columnMajor ? columns : rows;
    const uint32_t count = std::max(uniform.arrayLength, 1u);
    std::vector<float> values;
    for (uint32_t element = 0; element < count; ++element)
    {
        const uint32_t base = uniform.registers.front() + element * perElement;
        // Values go out one HLSL row after another. For row 1, column 2, a column-major matrix
        // reads component 1 of base + 2, a row-major one component 2 of base + 1. As this is
        // already the order of GLSL columns, the setter gets GL_FALSE for transpose.
        for (uint32_t row = 0; row < rows; ++row)
            for (uint32_t column = 0; column < columns; ++column)
                values.push_back(uniform.columnMajor ? floatRegister(base + column)[row]
                                                     : floatRegister(base + row)[column]);
    }
    using Setter = void (*)(GLint, GLsizei, GLboolean, const GLfloat*);
    // By GLSL columns (HLSL rows) first, then components.
    const Setter setters[3][3] = {{glUniformMatrix2fv, glUniformMatrix2x3fv, glUniformMatrix2x4fv},
                                  {glUniformMatrix3x2fv, glUniformMatrix3fv, glUniformMatrix3x4fv},
                                  {glUniformMatrix4x2fv, glUniformMatrix4x3fv, glUniformMatrix4fv}};
    // The table starts at two components; for one, columns - 2 would wrap round as an unsigned
    // number and index far outside it.
    if (columns >= 2)
        setters[rows - 2][columns - 2](location, static_cast<GLsizei>(count), GL_FALSE, values.data());
}
