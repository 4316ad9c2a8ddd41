/*
 * Turns the device's state blocks into the OpenGL state of one draw. Prepare looks up or links the
 * program for the current pair of shaders, with generated fixed-function stages in place of absent
 * ones, then sends its uniforms and brings the sampler objects up to date. BindVertices takes the
 * program that Prepare returned and connects the vertex streams to its inputs, so it has to come
 * second. Linked programs and the last applied sampler states are kept between draws, so that
 * unchanged ones cost no new linking or sampler calls. The context must be current throughout.
 */
#include "platform/PlatformGLDrawPipeline.h"

#include "platform/PlatformGLFixedFunction.h"
#include "platform/PlatformGLVertexBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace
{
using RS = PlatformRenderState;
using SS = PlatformSamplerState;

// Unpacks 0xAARRGGBB into red, green, blue, alpha from 0 to 1: 0x80FF0000 becomes {1, 0, 0,
// 0.502}.
std::array<float, 4> ColourOf(uint32_t colour)
{
    return {static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
            static_cast<float>((colour >> 8) & 0xFF) / 255.0f, static_cast<float>(colour & 0xFF) / 255.0f,
            static_cast<float>((colour >> 24) & 0xFF) / 255.0f};
}

// Both mirror modes map to the repeating mirror, and a value not listed here repeats.
GLint AddressMode(uint32_t value)
{
    switch (value)
    {
    case PlatformAddressMirror:
    case PlatformAddressMirrorOnce:
        return GL_MIRRORED_REPEAT;
    case PlatformAddressClamp:
        return GL_CLAMP_TO_EDGE;
    case PlatformAddressBorder:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

// Point is nearest; every other filter (linear, anisotropic, the quad filters) is linear.
bool IsPoint(uint32_t filter)
{
    return filter == PlatformFilterPoint || filter == PlatformFilterNone;
}

// OpenGL joins the filter within a level and the choice between levels in one value. With no mip
// filter only the base level is read; otherwise, for example, linear min with point mip gives
// GL_LINEAR_MIPMAP_NEAREST.
GLint MinFilter(uint32_t min, uint32_t mip)
{
    if (mip == PlatformFilterNone)
        return IsPoint(min) ? GL_NEAREST : GL_LINEAR;
    if (IsPoint(min))
        return IsPoint(mip) ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_LINEAR;
    return IsPoint(mip) ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
}

// How an element's values are read: components, type, normalised.
struct AttributeFormat
{
    // Not always a count: OpenGL also takes GL_BGRA here, to swap red and blue as it reads.
    GLint size;
    GLenum type;
    GLboolean normalised;
};

AttributeFormat FormatOf(PlatformDeclType type)
{
    switch (type)
    {
    case PlatformDeclType::Float1:
        return {1, GL_FLOAT, GL_FALSE};
    case PlatformDeclType::Float2:
        return {2, GL_FLOAT, GL_FALSE};
    case PlatformDeclType::Float3:
        return {3, GL_FLOAT, GL_FALSE};
    case PlatformDeclType::Float4:
        return {4, GL_FLOAT, GL_FALSE};
    // 0xAARRGGBB lies in memory as B, G, R, A.
    case PlatformDeclType::Colour:
        // OpenGL accepts GL_BGRA as a size only together with normalised values, so the last field
        // must stay GL_TRUE.
        return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE};
    case PlatformDeclType::UByte4:
        return {4, GL_UNSIGNED_BYTE, GL_FALSE};
    case PlatformDeclType::Short2:
        return {2, GL_SHORT, GL_FALSE};
    case PlatformDeclType::Short4:
        return {4, GL_SHORT, GL_FALSE};
    case PlatformDeclType::UByte4N:
        return {4, GL_UNSIGNED_BYTE, GL_TRUE};
    case PlatformDeclType::Short2N:
        return {2, GL_SHORT, GL_TRUE};
    case PlatformDeclType::Short4N:
        return {4, GL_SHORT, GL_TRUE};
    case PlatformDeclType::UShort2N:
        return {2, GL_UNSIGNED_SHORT, GL_TRUE};
    case PlatformDeclType::UShort4N:
        return {4, GL_UNSIGNED_SHORT, GL_TRUE};
    // The packed 10-10-10-2 types must be declared with four components, although three carry the
    // vector.
    case PlatformDeclType::UDec3:
        return {4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE};
    case PlatformDeclType::Dec3N:
        return {4, GL_INT_2_10_10_10_REV, GL_TRUE};
    case PlatformDeclType::Float16x2:
        return {2, GL_HALF_FLOAT, GL_FALSE};
    case PlatformDeclType::Float16x4:
        return {4, GL_HALF_FLOAT, GL_FALSE};
    case PlatformDeclType::Unused:
        break;
    }
    return {4, GL_FLOAT, GL_FALSE};
}
} // namespace

// Lists the elements in the order in which the fields lie in the vertex: position, normal,
// diffuse, specular, texture coordinates. An untransformed position with a diffuse colour and one
// two-float set gives offsets 0, 12 and 16. Any position kind but the two tested gives an empty
// list.
std::vector<PlatformVertexElement> PlatformFVFElements(uint32_t fvf)
{
    using Type = PlatformDeclType;
    using Usage = PlatformDeclUsage;
    std::vector<PlatformVertexElement> elements;
    const uint32_t position = fvf & PlatformFVFPositionMask;
    if (position != PlatformFVFXYZ && position != PlatformFVFXYZRHW)
        return elements;
    uint16_t offset = 0;
    const auto add = [&](Type type, Usage usage, uint8_t index)
    {
        // The running offset is shared by all calls, so the order of the calls below is the memory
        // layout and must not change.
        elements.push_back({0, offset, type, PlatformDeclMethodDefault, usage, index});
        offset = static_cast<uint16_t>(offset + PlatformDeclTypeSize(type));
    };
    if (position == PlatformFVFXYZ)
        add(Type::Float3, Usage::Position, 0);
    else
        add(Type::Float4, Usage::PositionT, 0);
    if ((fvf & PlatformFVFNormal) != 0)
        add(Type::Float3, Usage::Normal, 0);
    if ((fvf & PlatformFVFDiffuse) != 0)
        add(Type::Colour, Usage::Colour, 0);
    if ((fvf & PlatformFVFSpecular) != 0)
        add(Type::Colour, Usage::Colour, 1);
    // Each set has a two-bit size code from bit 16 upwards, so eight sets fill the 32 bits.
    // Without the limit a larger count would shift by 32 or more, which is undefined.
    const uint32_t sets = std::min((fvf & PlatformFVFTexCountMask) >> PlatformFVFTexCountShift, 8u);
    for (uint32_t set = 0; set < sets; ++set)
    {
        // Indexed by the size code, whose order is not by size: 0 means two floats, 1 three, 2
        // four and 3 one.
        static constexpr Type sizes[] = {Type::Float2, Type::Float3, Type::Float4, Type::Float1};
        add(sizes[(fvf >> (16 + 2 * set)) & 3], Usage::TexCoord, static_cast<uint8_t>(set));
    }
    return elements;
}

// Needs the current context, since it makes the samplers. The fixed-function vertex stage is
// generated once here, whereas the pixel stage is generated in Prepare from the state of the draw.
PlatformGLDrawPipeline::PlatformGLDrawPipeline(std::shared_ptr<bool> alive)
    : m_alive(std::move(alive)), m_fixedVertex(PlatformGLFixedFunction::Vertex())
{
    glGenSamplers(static_cast<GLsizei>(m_samplers.size()), m_samplers.data());
    m_anisotropic = epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                    epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic");
}

PlatformGLDrawPipeline::~PlatformGLDrawPipeline()
{
    m_programs.clear();
    // Once the context is gone its sampler names are gone too, and there is nothing left to call
    // OpenGL on.
    if (*m_alive)
        glDeleteSamplers(static_cast<GLsizei>(m_samplers.size()), m_samplers.data());
}

// Returns null and fills error when the program does not link. The failed entry stays in the
// cache, so later calls with the same key give the same log without linking again. The returned
// program belongs to the cache and may be erased by a later call, once one of its shaders has been
// deleted; it is meant for the draw at hand.
const PlatformGLShaderProgram*
PlatformGLDrawPipeline::Prepare(const PlatformGraphicsShaderStateBlock& shaderState,
                                const PlatformGraphicsStateBlock& state, const StageTextures& textures,
                                bool flipY, bool screenPositions, std::string& error)
{
    const auto& vertexShader = shaderState.GetShader(PlatformShaderKind::Vertex);
    const auto& pixelShader = shaderState.GetShader(PlatformShaderKind::Pixel);
    // The casts are unchecked: shaders set on this device must be PlatformGLShader objects, or
    // null for the fixed function.
    const auto* vertex = static_cast<const PlatformGLShader*>(vertexShader.get());
    const auto* pixel = static_cast<const PlatformGLShader*>(pixelShader.get());
    PlatformGLShaderTranslation stages;
    // The generated source depends on the texture stages and the bound textures, so it is made
    // anew on each call and serves as the key below.
    if (pixel == nullptr)
        stages = PlatformGLFixedFunction::Pixel(shaderState, textures);
    // Shaders numbered 3 and 7 give {3, "7"}; with neither set the key is 0 and the whole
    // generated pixel source. Equal fixed-function setups therefore share one program.
    const std::pair<uint64_t, std::string> key = {vertex != nullptr ? vertex->GetNumber() : 0,
                                                  pixel != nullptr ? std::to_string(pixel->GetNumber())
                                                                   : stages.source};
    auto found = m_programs.find(key);
    if (found == m_programs.end())
    {
        // Programs of deleted shaders go before a new one is linked.
        std::erase_if(m_programs,
                      [](const auto& entry)
                      {
                          // A fixed-function stage has no shader object, so its pointer counts as
                          // expired from the start. It must be told apart by the key: vertex
                          // number 0, or a pixel text with a line break, which a number never has.
                          // Without these tests such programs would be dropped at every miss.
                          const Entry& value = entry.second;
                          return (entry.first.first != 0 && value.vertex.expired()) ||
                                 (entry.first.second.find('\n') == std::string::npos &&
                                  value.pixel.expired());
                      });
        // The entry only observes its shaders and does not keep them alive; that is what lets the
        // sweep above find deleted ones.
        Entry entry{vertexShader, pixelShader,
                    std::make_unique<PlatformGLShaderProgram>(
                        m_alive, vertex != nullptr ? vertex->GetTranslation() : m_fixedVertex,
                        pixel != nullptr ? pixel->GetTranslation() : stages)};
        found = m_programs.emplace(key, std::move(entry)).first;
    }
    const PlatformGLShaderProgram& program = *found->second.program;
    if (!program.IsLinked())
    {
        error = program.GetLog();
        return nullptr;
    }
    program.Upload(shaderState);
    SetDeviceUniforms(program.GetProgram(), shaderState, state, flipY, screenPositions);
    ApplySamplers(shaderState);
    return &program;
}

// The glUniform calls write to the program in use, so this one must be in use by now. Uniform
// values belong to each program, so all are sent again for every draw rather than trusted from the
// last program.
void PlatformGLDrawPipeline::SetDeviceUniforms(const PlatformGLProgram& program,
                                               const PlatformGraphicsShaderStateBlock& shaderState,
                                               const PlatformGraphicsStateBlock& state, bool flipY,
                                               bool screenPositions) const
{
    const PlatformViewport& viewport = state.GetViewport();
    // An empty viewport counts as one pixel, which keeps the divisions below finite.
    const float width = static_cast<float>(std::max(viewport.width, 1u));
    // Clip space is 2 units wide, so at 800 by 600 a pixel is 2/800 across and the offset 1/800 is
    // half of it. Y points up in clip space, hence the minus sign.
    const float height = static_cast<float>(std::max(viewport.height, 1u));
    // Pixel centres on whole coordinates: half a pixel (a whole one in clip units) to the right and down.
    glUniform2f(program.GetUniform("vx5_pixelOffset"), 1.0f / width, -1.0f / height);
    glUniform1f(program.GetUniform("vx5_flipY"), flipY ? -1.0f : 1.0f);
    // Clip plane 0 only: the scene's water passes use no other. Off, the plane becomes w >= 0, which
    // every visible vertex meets: some drivers (Mesa's llvmpipe among them) keep clipping at the old
    // plane after GL_CLIP_DISTANCE0 is disabled while the program stays bound.
    static constexpr std::array<float, 4> keepAll = {0.0f, 0.0f, 0.0f, 1.0f};
    // The state is a mask with one bit for each plane; bit 0 is plane 0.
    const bool clip = (state.GetRenderState(RS::ClipPlaneEnable) & 1) != 0;
    glUniform4fv(program.GetUniform("vx5_clipPlane"), 1, clip ? state.GetClipPlane(0).data() : keepAll.data());
    if (clip)
        glEnable(GL_CLIP_DISTANCE0);
    else
        glDisable(GL_CLIP_DISTANCE0);
    // With the test off the comparison is sent as "always", so the shader needs no separate
    // switch.
    const bool alphaTest = state.GetRenderState(RS::AlphaTestEnable) != 0;
    glUniform1i(program.GetUniform("vx5_alphaFunc"),
                alphaTest ? static_cast<GLint>(state.GetRenderState(RS::AlphaFunc)) : PlatformCmpAlways);
    // The reference stays on the 0 to 255 scale and is not divided, unlike the colours.
    glUniform1f(program.GetUniform("vx5_alphaRef"),
                static_cast<float>(state.GetRenderState(RS::AlphaRef) & 0xFF));

    const std::array<float, 4> factor = ColourOf(state.GetRenderState(RS::TextureFactor));
    glUniform4fv(program.GetUniform("vx5_textureFactor"), 1, factor.data());
    // Four floats for each stage in one flat array, so stage 2 starts at index 8 and one call
    // sends them all.
    std::array<float, 4 * PlatformMaxTextureStages> constants{};
    for (uint32_t stage = 0; stage < PlatformMaxTextureStages; ++stage)
    {
        const std::array<float, 4> value = ColourOf(shaderState.GetTextureStageState(
            stage, static_cast<uint32_t>(PlatformTextureStageState::Constant)));
        std::copy(value.begin(), value.end(), constants.begin() + stage * 4);
    }
    glUniform4fv(program.GetUniform("vx5_stageConstant"), PlatformMaxTextureStages, constants.data());
    glUniform1i(program.GetUniform("vx5_specularEnable"),
                state.GetRenderState(RS::SpecularEnable) != 0 ? 1 : 0);

    const PlatformMatrix transform = state.GetWorldViewProjection();
    // Sent without transposing: OpenGL takes each run of four floats in memory as a column.
    glUniformMatrix4fv(program.GetUniform("vx5_transform"), 1, GL_FALSE, transform.data());
    glUniform1i(program.GetUniform("vx5_screenPositions"), screenPositions ? 1 : 0);
    glUniform1i(program.GetUniform("vx5_lighting"), state.GetRenderState(RS::Lighting) != 0 ? 1 : 0);
    glUniform4f(program.GetUniform("vx5_viewport"), static_cast<float>(viewport.x),
                static_cast<float>(viewport.y), width, height);
}

// Sampler objects keep their parameters, so a unit is touched only when one of its states differs
// from what was last applied.
void PlatformGLDrawPipeline::ApplySamplers(const PlatformGraphicsShaderStateBlock& shaderState)
{
    for (uint32_t unit = 0; unit < m_samplers.size(); ++unit)
    {
        std::array<uint32_t, PlatformSamplerStateLimit> wanted{};
        for (uint32_t type = 0; type < PlatformSamplerStateLimit; ++type)
            wanted[type] = shaderState.GetSamplerState(unit, type);
        // On the first call nothing has been applied yet, so m_applied must not be trusted even
        // where it happens to match.
        if (m_samplersApplied && wanted == m_applied[unit])
            continue;
        m_applied[unit] = wanted;
        const auto get = [&](SS type)
        { return shaderState.GetSamplerState(unit, static_cast<uint32_t>(type)); };
        const GLuint sampler = m_samplers[unit];
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, AddressMode(get(SS::AddressU)));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, AddressMode(get(SS::AddressV)));
        glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, AddressMode(get(SS::AddressW)));
        const std::array<float, 4> border = ColourOf(get(SS::BorderColour));
        glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border.data());
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER,
                            IsPoint(get(SS::MagFilter)) ? GL_NEAREST : GL_LINEAR);
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                            MinFilter(get(SS::MinFilter), get(SS::MipFilter)));
        float bias = 0.0f;
        const uint32_t bits = get(SS::MipMapLODBias);
        // The state holds the bits of a float, not a whole number: 0x3F800000 is a bias of 1.0.
        // Converting the value instead of copying the bits would give a huge bias.
        std::memcpy(&bias, &bits, sizeof(bias));
        glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, bias);
        // Without the extension this parameter is unknown to OpenGL and setting it would raise an
        // error.
        if (m_anisotropic)
        {
            const bool anisotropic = get(SS::MinFilter) == PlatformFilterAnisotropic ||
                                     get(SS::MagFilter) == PlatformFilterAnisotropic;
            // The sampler remembers its last value, so 1 is written when neither filter is
            // anisotropic. A requested 0 is raised to 1, the least that OpenGL accepts.
            glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                                anisotropic ? static_cast<float>(std::max(get(SS::MaxAnisotropy), 1u))
                                            : 1.0f);
        }
    }
    // The bindings belong to the context and last from draw to draw, so they are made once. This
    // relies on no other code binding different samplers to these units.
    if (!m_samplersApplied)
        for (uint32_t unit = 0; unit < m_samplers.size(); ++unit)
            glBindSampler(unit, m_samplers[unit]);
    m_samplersApplied = true;
}

// Feeds each program input either from a stream or with a constant. The settings go into the
// vertex array bound at the time, which must be the one the draw uses.
void PlatformGLDrawPipeline::BindVertices(const PlatformGLShaderProgram& program,
                                          const std::vector<PlatformVertexElement>& elements,
                                          const PlatformGraphicsStateBlock& state) const
{
    std::set<int32_t> fed;
    for (const PlatformVertexElement& element : elements)
    {
        const int32_t location = program.GetInput(static_cast<uint32_t>(element.usage), element.usageIndex);
        const PlatformGraphicsStateBlock::Stream& stream = state.GetStream(element.stream);
        // An element that the program does not read, or whose stream has no buffer, is passed
        // over. An input left without data this way gets its constant in the last loop.
        if (location < 0 || !stream.buffer)
            continue;
        const auto& buffer = static_cast<const PlatformGLVertexBuffer&>(*stream.buffer);
        const AttributeFormat format = FormatOf(element.type);
        // A stride of 0 steps by the vertex: the format's, or the bytes the elements read from the stream.
        uint32_t stride = stream.stride;
        // A vertex format describes stream 0 alone, and its full size counts even where the
        // program reads only some of the fields.
        if (stride == 0 && element.stream == 0 && state.GetFVF() != 0)
            stride = PlatformFVFVertexSize(state.GetFVF());
        // The furthest end of any element in the stream: Float3 at 0 and Colour at 12 give 16.
        // Passing 0 on would make OpenGL pack each attribute by its own size and misread
        // interleaved vertices.
        if (stride == 0)
            for (const PlatformVertexElement& other : elements)
                if (other.stream == element.stream)
                    stride = std::max(stride, other.offset + PlatformDeclTypeSize(other.type));
        // glVertexAttribPointer records the buffer bound at that moment, so the binding must come
        // first for every element.
        glBindBuffer(GL_ARRAY_BUFFER, buffer.GetName());
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        // With a buffer bound, the pointer argument is a byte offset into it: where the stream
        // starts plus where the element lies in the vertex.
        glVertexAttribPointer(static_cast<GLuint>(location), format.size, format.type, format.normalised,
                              static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(uintptr_t{stream.offset} + element.offset));
        fed.insert(location);
    }
    for (const auto& [input, location] : program.GetInputs())
    {
        if (fed.count(location) != 0)
            continue;
        // The array may still be enabled from an earlier draw and would go on reading that draw's
        // buffer.
        glDisableVertexAttribArray(static_cast<GLuint>(location));
        const bool colour =
            input.first == static_cast<uint32_t>(PlatformDeclUsage::Colour) && input.second == 0;
        // A missing first colour reads as opaque white, so that multiplying by it changes nothing;
        // other inputs read as 0, 0, 0, 1.
        glVertexAttrib4f(static_cast<GLuint>(location), colour ? 1.0f : 0.0f, colour ? 1.0f : 0.0f,
                         colour ? 1.0f : 0.0f, 1.0f);
    }
}
