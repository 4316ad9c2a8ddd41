// PlatformGraphicsStateBlock: the default block, the state look-ups and the vertex-format sizes.
#include "platform/PlatformGraphicsStateBlock.h"

#include "platform/PlatformGraphicsIndexBuffer.h"
#include "platform/PlatformGraphicsSurface.h"
#include "platform/PlatformGraphicsVertexBuffer.h"

#include <bit>
#include <utility>

namespace
{
using RS = PlatformRenderState;

// Holds the state of fixed drawing and the arithmetic that tells whether a draw stays inside its
// buffer. One table of defaults feeds Restore and also decides, together with the wrap states,
// which render states can be set. All render states share one array of 32-bit words, so float
// states are stored as their bits and GetRenderStateFloat turns them back. PlatformDrawFits joins
// the helpers: primitive count to vertices, vertex format to bytes, then both against the buffer
// of stream 0.
constexpr uint32_t FloatBits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// An entry does two jobs: its value is what Restore stores, and its presence makes the state known
// to IsRenderState. A state taken out of the table could no longer be set.
struct StateDefault
{
    RS state;
    // The raw 32 bits; a float state has its bit pattern here, so 1.0f is 0x3F800000 and not 1.
    uint32_t value;
};

// Every render state with its default; ZEnable depends on the depth buffer and is set apart.
constexpr StateDefault StateDefaults[] = {
    {RS::ZEnable, 0},
    {RS::FillMode, PlatformFillSolid},
    {RS::ShadeMode, 2},
    {RS::ZWriteEnable, 1},
    {RS::AlphaTestEnable, 0},
    {RS::LastPixel, 1},
    {RS::SrcBlend, PlatformBlendOne},
    {RS::DestBlend, PlatformBlendZero},
    {RS::CullMode, PlatformCullCCW},
    {RS::ZFunc, PlatformCmpLessEqual},
    {RS::AlphaRef, 0},
    {RS::AlphaFunc, PlatformCmpAlways},
    {RS::DitherEnable, 0},
    {RS::AlphaBlendEnable, 0},
    {RS::FogEnable, 0},
    {RS::SpecularEnable, 0},
    {RS::FogColour, 0},
    {RS::FogTableMode, 0},
    {RS::FogStart, FloatBits(0.0f)},
    {RS::FogEnd, FloatBits(1.0f)},
    {RS::FogDensity, FloatBits(1.0f)},
    {RS::RangeFogEnable, 0},
    {RS::StencilEnable, 0},
    {RS::StencilFail, PlatformStencilOpKeep},
    {RS::StencilZFail, PlatformStencilOpKeep},
    {RS::StencilPass, PlatformStencilOpKeep},
    {RS::StencilFunc, PlatformCmpAlways},
    {RS::StencilRef, 0},
    {RS::StencilMask, 0xFFFFFFFFu},
    {RS::StencilWriteMask, 0xFFFFFFFFu},
    {RS::TextureFactor, 0xFFFFFFFFu},
    {RS::Clipping, 1},
    {RS::Lighting, 1},
    {RS::Ambient, 0},
    {RS::FogVertexMode, 0},
    {RS::ColourVertex, 1},
    {RS::LocalViewer, 1},
    {RS::NormalizeNormals, 0},
    {RS::DiffuseMaterialSource, 1},
    {RS::SpecularMaterialSource, 2},
    {RS::AmbientMaterialSource, 0},
    {RS::EmissiveMaterialSource, 0},
    {RS::VertexBlend, 0},
    {RS::ClipPlaneEnable, 0},
    {RS::PointSize, FloatBits(1.0f)},
    {RS::PointSizeMin, FloatBits(1.0f)},
    {RS::PointSpriteEnable, 0},
    {RS::PointScaleEnable, 0},
    {RS::PointScaleA, FloatBits(1.0f)},
    {RS::PointScaleB, FloatBits(0.0f)},
    {RS::PointScaleC, FloatBits(0.0f)},
    {RS::MultiSampleAntialias, 1},
    {RS::MultiSampleMask, 0xFFFFFFFFu},
    {RS::PatchEdgeStyle, 0},
    {RS::DebugMonitorToken, 0},
    {RS::PointSizeMax, FloatBits(64.0f)},
    {RS::IndexedVertexBlendEnable, 0},
    {RS::ColourWriteEnable, 0xF},
    {RS::TweenFactor, FloatBits(0.0f)},
    {RS::BlendOp, PlatformBlendOpAdd},
    {RS::PositionDegree, 3},
    {RS::NormalDegree, 1},
    {RS::ScissorTestEnable, 0},
    {RS::SlopeScaleDepthBias, FloatBits(0.0f)},
    {RS::AntialiasedLineEnable, 0},
    {RS::MinTessellationLevel, FloatBits(1.0f)},
    {RS::MaxTessellationLevel, FloatBits(1.0f)},
    {RS::AdaptiveTessX, FloatBits(0.0f)},
    {RS::AdaptiveTessY, FloatBits(0.0f)},
    {RS::AdaptiveTessZ, FloatBits(1.0f)},
    {RS::AdaptiveTessW, FloatBits(0.0f)},
    {RS::EnableAdaptiveTessellation, 0},
    {RS::TwoSidedStencilMode, 0},
    {RS::CCWStencilFail, PlatformStencilOpKeep},
    {RS::CCWStencilZFail, PlatformStencilOpKeep},
    {RS::CCWStencilPass, PlatformStencilOpKeep},
    {RS::CCWStencilFunc, PlatformCmpAlways},
    {RS::ColourWriteEnable1, 0xF},
    {RS::ColourWriteEnable2, 0xF},
    {RS::ColourWriteEnable3, 0xF},
    {RS::BlendFactor, 0xFFFFFFFFu},
    {RS::SRGBWriteEnable, 0},
    {RS::DepthBias, FloatBits(0.0f)},
    {RS::SeparateAlphaBlendEnable, 0},
    {RS::SrcBlendAlpha, PlatformBlendOne},
    {RS::DestBlendAlpha, PlatformBlendZero},
    {RS::BlendOpAlpha, PlatformBlendOpAdd},
};

// The sixteen texture-wrap states (0 to 7 and 8 to 15) have no wrapping by default.
bool IsWrapState(uint32_t state)
{
    // The wrap states lie in two separate runs of eight numbers, so each run has its own test.
    const uint32_t wrap0 = static_cast<uint32_t>(RS::Wrap0);
    const uint32_t wrap8 = static_cast<uint32_t>(RS::Wrap8);
    return (state >= wrap0 && state < wrap0 + 8) || (state >= wrap8 && state < wrap8 + 8);
}

const std::array<bool, PlatformRenderStateLimit>& KnownStates()
{
    // Built by the lambda on the first call and kept, so later checks are a plain look-up.
    static const std::array<bool, PlatformRenderStateLimit> known = []
    {
        std::array<bool, PlatformRenderStateLimit> table{};
        // The state number is the index, so PlatformRenderStateLimit must be above every state in
        // StateDefaults.
        for (const StateDefault& entry : StateDefaults)
            table[static_cast<uint32_t>(entry.state)] = true;
        // The wrap states have no entries and are marked here; the "or" keeps the marks of the
        // first loop.
        for (uint32_t state = 0; state < PlatformRenderStateLimit; ++state)
            table[state] = table[state] || IsWrapState(state);
        return table;
    }();
    return known;
}
} // namespace

bool PlatformGraphicsStateBlock::IsRenderState(uint32_t state)
{
    // The limit is tested first because it guards the index into the table.
    return state < PlatformRenderStateLimit && KnownStates()[state];
}

uint32_t PlatformGraphicsStateBlock::DefaultRenderState(uint32_t state, bool hasDepthBuffer)
{
    // Must come before the search, which would find the table's ZEnable entry and answer 0 even
    // with a depth buffer.
    if (state == static_cast<uint32_t>(RS::ZEnable))
        return hasDepthBuffer ? 1 : 0;
    for (const StateDefault& entry : StateDefaults)
        if (static_cast<uint32_t>(entry.state) == state)
            return entry.value;
    // Reached by the wrap states, whose default is 0, and by numbers that name no state.
    return 0;
}

void PlatformGraphicsStateBlock::Restore(bool hasDepthBuffer, uint32_t width, uint32_t height)
{
    // The order matters: zero covers the wrap states and unused slots, the table then overwrites
    // its own states, and ZEnable comes last because its table entry is only a placeholder.
    m_renderStates.fill(0);
    for (const StateDefault& entry : StateDefaults)
        m_renderStates[static_cast<uint32_t>(entry.state)] = entry.value;
    m_renderStates[static_cast<uint32_t>(RS::ZEnable)] = hasDepthBuffer ? 1 : 0;
    m_world = PlatformIdentityMatrix;
    m_view = PlatformIdentityMatrix;
    m_projection = PlatformIdentityMatrix;
    // Covers the whole width and height from the top left corner, with the full depth range 0 to
    // 1.
    m_viewport = PlatformViewport{0, 0, width, height, 0.0f, 1.0f};
    // Empty streams also give up this block's share of the vertex buffers that were bound.
    m_streams.fill(Stream{});
    m_fvf = 0;
    m_indices = nullptr;
}

float PlatformGraphicsStateBlock::GetRenderStateFloat(PlatformRenderState state) const
{
    // Reads the same bits as a float without converting the number, the reverse of FloatBits; it
    // has meaning only for states that hold floats.
    return std::bit_cast<float>(GetRenderState(state));
}

bool PlatformGraphicsStateBlock::SetRenderState(uint32_t state, uint32_t value)
{
    // Only the state's number is checked; the value is stored as it comes.
    if (!IsRenderState(state))
        return false;
    m_renderStates[state] = value;
    return true;
}

const PlatformMatrix& PlatformGraphicsStateBlock::GetTransform(PlatformTransformState state) const
{
    switch (state)
    {
    case PlatformTransformState::View:
        return m_view;
    case PlatformTransformState::Projection:
        return m_projection;
    case PlatformTransformState::World:
        // World leaves the switch for the return below, which also answers for a number outside
        // the three; SetTransform refuses such a number.
        break;
    }
    return m_world;
}

bool PlatformGraphicsStateBlock::SetTransform(PlatformTransformState state, const PlatformMatrix& matrix)
{
    switch (state)
    {
    case PlatformTransformState::View:
        m_view = matrix;
        return true;
    case PlatformTransformState::Projection:
        m_projection = matrix;
        return true;
    case PlatformTransformState::World:
        m_world = matrix;
        return true;
    }
    return false;
}

PlatformMatrix PlatformGraphicsStateBlock::GetWorldViewProjection() const
{
    // The order is fixed, since a matrix product changes when its sides are swapped: with row
    // vectors a vertex passes through world, then view, then projection.
    return PlatformMultiplyMatrices(PlatformMultiplyMatrices(m_world, m_view), m_projection);
}

bool PlatformGraphicsStateBlock::SetClipPlane(uint32_t index, const ClipPlane& plane)
{
    if (index >= MaxClipPlanes)
        return false;
    m_clipPlanes[index] = plane;
    return true;
}

bool PlatformGraphicsStateBlock::SetStream(uint32_t index,
                                           std::shared_ptr<PlatformGraphicsVertexBuffer> buffer,
                                           uint32_t offset, uint32_t stride)
{
    if (index >= MaxStreams)
        return false;
    // The moved pointer makes the block a co-owner of the buffer until the stream is replaced or
    // restored. Offset and stride are not checked here; for stream 0 PlatformDrawFits takes them
    // into account.
    m_streams[index] = Stream{std::move(buffer), offset, stride};
    return true;
}

// An answer of 0 means there is nothing that can be drawn, either no primitives or an unknown
// type, and both draw checks refuse on it.
uint32_t PlatformPrimitiveVertexCount(PlatformPrimitiveType type, uint32_t primCount)
{
    // Without this test a strip of no primitives would count 1 or 2 vertices.
    if (primCount == 0)
        return 0;
    switch (type)
    {
    case PlatformPrimitiveType::PointList:
        return primCount;
    case PlatformPrimitiveType::LineList:
        return primCount * 2;
    case PlatformPrimitiveType::LineStrip:
        return primCount + 1;
    case PlatformPrimitiveType::TriangleList:
        return primCount * 3;
    case PlatformPrimitiveType::TriangleStrip:
    case PlatformPrimitiveType::TriangleFan:
        // After the first triangle each further one adds a single vertex: 4 triangles take 6
        // vertices here and 12 as a list.
        return primCount + 2;
    }
    return 0;
}

PlatformMatrix PlatformMultiplyMatrices(const PlatformMatrix& a, const PlatformMatrix& b)
{
    PlatformMatrix product{};
    for (uint32_t row = 0; row < 4; ++row)
        for (uint32_t column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            // Rows lie one after another: for row 1, column 2 this sums a[4] to a[7] times b[2],
            // b[6], b[10] and b[14] into product[6].
            for (uint32_t k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + column];
            product[row * 4 + column] = sum;
        }
    return product;
}

// Adds up the bytes of the parts that the format names. A three-float position with normal,
// diffuse colour and one texture set of code 0 gives 12 + 12 + 4 + 8 = 36.
uint32_t PlatformFVFVertexSize(uint32_t fvf)
{
    uint32_t size = 0;
    switch (fvf & PlatformFVFPositionMask)
    {
    case PlatformFVFXYZ:
        size = 12;
        break;
    case PlatformFVFXYZRHW:
        size = 16;
        break;
    default:
        // Without one of the two known positions there is no usable vertex, and PlatformDrawFits
        // refuses a size of 0.
        return 0;
    }
    if ((fvf & PlatformFVFNormal) != 0)
        size += 12;
    if ((fvf & PlatformFVFDiffuse) != 0)
        size += 4;
    if ((fvf & PlatformFVFSpecular) != 0)
        size += 4;
    const uint32_t sets = (fvf & PlatformFVFTexCountMask) >> PlatformFVFTexCountShift;
    for (uint32_t set = 0; set < sets; ++set)
    {
        // Each set has a two-bit code, from bit 16 upwards, and the codes do not follow the sizes:
        // 0 means 2 floats and 3 means 1. Code 1 for set 1, in bits 18 and 19, adds 12 bytes.
        static constexpr uint32_t FloatsOfCode[] = {2, 3, 4, 1};
        size += 4 * FloatsOfCode[(fvf >> (16 + 2 * set)) & 3];
    }
    return size;
}

bool PlatformViewportFits(const PlatformViewport& viewport, const PlatformGraphicsSurface* target)
{
    if (target == nullptr)
        return false;
    // Summed in 64 bits, because a large x plus width would wrap in 32 bits and seem to fit.
    const uint64_t right = uint64_t{viewport.x} + viewport.width;
    const uint64_t bottom = uint64_t{viewport.y} + viewport.height;
    // Touching the edge is allowed: x 600 with width 200 fits a target 800 wide. Equal depths
    // pass, while a NaN depth fails its comparisons and is refused.
    return right <= target->GetWidth() && bottom <= target->GetHeight() && viewport.minZ >= 0.0f &&
           viewport.minZ <= viewport.maxZ && viewport.maxZ <= 1.0f;
}

uint32_t PlatformStreamStride(const PlatformGraphicsStateBlock::Stream& stream, uint32_t fvf)
{
    // A stride of 0 stands for vertices packed with no gap, so the format's own size is the step.
    return stream.stride != 0 ? stream.stride : PlatformFVFVertexSize(fvf);
}

bool PlatformDrawFits(const PlatformGraphicsStateBlock& state, PlatformPrimitiveType type,
                      uint32_t startVertex, uint32_t primCount)
{
    const uint32_t vertexSize = PlatformFVFVertexSize(state.GetFVF());
    const PlatformGraphicsStateBlock::Stream& stream = state.GetStream(0);
    const uint32_t count = PlatformPrimitiveVertexCount(type, primCount);
    // The count must be known to be above 0 before the sum below takes 1 from it.
    if (vertexSize == 0 || !stream.buffer || count == 0)
        return false;
    const uint64_t stride = PlatformStreamStride(stream, state.GetFVF());
    // The last vertex needs only its own bytes, not a full stride. From vertex 2, 3 vertices of 24
    // bytes at stride 32 and offset 0 end at 4 * 32 + 24 = 152, so a buffer of 152 bytes is enough
    // where whole strides would ask for 160.
    const uint64_t end = uint64_t{stream.offset} + (uint64_t{startVertex} + count - 1) * stride + vertexSize;
    return end <= stream.buffer->GetLength();
}
