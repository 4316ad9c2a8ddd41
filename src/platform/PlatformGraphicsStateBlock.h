// PlatformGraphicsStateBlock: the render states, transforms, viewport and vertex source a graphics device
// draws with.
#pragma once

#include "platform/PlatformGraphicsStates.h"
#include "platform/PlatformGraphicsTypes.h"
#include "platform/PlatformWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

class PlatformGraphicsIndexBuffer;
class PlatformGraphicsVertexBuffer;

/*
 The device state that drawing reads, kept alike by every backend. A new device and a device
 after Reset start from the default block: every render state at its documented default (depth
 test on when the mode has a depth buffer, counter-clockwise triangles culled, lighting on, blend
 one/zero, alpha compare always, all four colour channels written ...), the identity transforms,
 no vertex source and no vertex format. The viewport is the whole render target; making a new
 render target 0 sets it to that target's size.

 Holds no device objects but the vertex buffers bound as streams and the index buffer (shared, so a
 bound buffer lives while bound). Does not check values: a backend answers which it cannot draw.
*/
class PlatformGraphicsStateBlock
{
public:
    // Streams that can be bound at once.
    static constexpr uint32_t MaxStreams = 16;
    // User clip planes the block keeps (a, b, c, d: points with a x + b y + c z + d w below 0 are
    // clipped while the plane's bit of the ClipPlaneEnable state is on).
    static constexpr uint32_t MaxClipPlanes = 6;
    using ClipPlane = std::array<float, 4>;

    struct Stream
    {
        std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
        uint32_t offset = 0;
        uint32_t stride = 0;
    };

    PlatformGraphicsStateBlock() { Restore(true, 0, 0); }

    // Back to the default block for a target of the size, with or without a depth buffer.
    void Restore(bool hasDepthBuffer, uint32_t width, uint32_t height);

    // Whether the number names a render state.
    static bool IsRenderState(uint32_t state);
    // The default of a render state (0 for numbers that name none).
    static uint32_t DefaultRenderState(uint32_t state, bool hasDepthBuffer);
    uint32_t GetRenderState(PlatformRenderState state) const
    {
        return m_renderStates[static_cast<uint32_t>(state)];
    }
    uint32_t GetRenderState(uint32_t state) const
    {
        return state < PlatformRenderStateLimit ? m_renderStates[state] : 0;
    }
    // A float state's value.
    float GetRenderStateFloat(PlatformRenderState state) const;
    // Sets a state that IsRenderState names; false (nothing set) for any other number.
    bool SetRenderState(uint32_t state, uint32_t value);

    const PlatformMatrix& GetTransform(PlatformTransformState state) const;
    // False, nothing set, for a transform the block does not keep.
    bool SetTransform(PlatformTransformState state, const PlatformMatrix& matrix);
    // World · view · projection, the transform of a point drawn without a vertex program.
    PlatformMatrix GetWorldViewProjection() const;

    const PlatformViewport& GetViewport() const { return m_viewport; }
    void SetViewport(const PlatformViewport& viewport) { m_viewport = viewport; }
    const PlatformRect& GetScissorRect() const { return m_scissorRect; }
    void SetScissorRect(const PlatformRect& rect) { m_scissorRect = rect; }

    // All zero by default; false, nothing set, for an index of MaxClipPlanes or more.
    const ClipPlane& GetClipPlane(uint32_t index) const { return m_clipPlanes.at(index); }
    bool SetClipPlane(uint32_t index, const ClipPlane& plane);

    const Stream& GetStream(uint32_t index) const { return m_streams.at(index); }
    // False for an index of MaxStreams or more.
    bool SetStream(uint32_t index, std::shared_ptr<PlatformGraphicsVertexBuffer> buffer, uint32_t offset,
                   uint32_t stride);
    uint32_t GetFVF() const { return m_fvf; }
    void SetFVF(uint32_t fvf) { m_fvf = fvf; }

    // The index buffer of indexed draws (none by default).
    const std::shared_ptr<PlatformGraphicsIndexBuffer>& GetIndices() const { return m_indices; }
    void SetIndices(std::shared_ptr<PlatformGraphicsIndexBuffer> indices) { m_indices = std::move(indices); }

private:
    std::array<uint32_t, PlatformRenderStateLimit> m_renderStates{};
    PlatformMatrix m_world = PlatformIdentityMatrix;
    PlatformMatrix m_view = PlatformIdentityMatrix;
    PlatformMatrix m_projection = PlatformIdentityMatrix;
    PlatformViewport m_viewport;
    PlatformRect m_scissorRect;
    std::array<Stream, MaxStreams> m_streams;
    std::array<ClipPlane, MaxClipPlanes> m_clipPlanes{};
    uint32_t m_fvf = 0;
    std::shared_ptr<PlatformGraphicsIndexBuffer> m_indices;
};

// The vertices that a draw of primCount primitives of the type reads (0 for an unknown type).
uint32_t PlatformPrimitiveVertexCount(PlatformPrimitiveType type, uint32_t primCount);
// The product of two row-vector matrices: a · b.
PlatformMatrix PlatformMultiplyMatrices(const PlatformMatrix& a, const PlatformMatrix& b);

class PlatformGraphicsSurface;
// Whether the viewport lies inside the target (false without one) with 0 <= minZ <= maxZ <= 1.
bool PlatformViewportFits(const PlatformViewport& viewport, const PlatformGraphicsSurface* target);
// Whether a draw of the state's vertex format from stream 0 finds all its vertices in the bound
// buffer: a vertex format with a position, a buffer, at least one primitive of a known type.
bool PlatformDrawFits(const PlatformGraphicsStateBlock& state, PlatformPrimitiveType type,
                      uint32_t startVertex, uint32_t primCount);
// The stride of a stream: its own, or the vertex format's vertex size when it is 0.
uint32_t PlatformStreamStride(const PlatformGraphicsStateBlock::Stream& stream, uint32_t fvf);
