// TexturedQuad: the quad's vertices and the draw.
#include "support/TexturedQuad.h"

#include <cstring>
#include <memory>

// Makes the six vertices of a screen rectangle and draws a triangle list in a scene of its own.
// TexturedVertex and TexturedFVF describe the same 28 bytes, so a change to one needs the same
// change to the other.
std::vector<TexturedVertex> TexturedQuad(float width, float height, uint32_t colour)
{
    // Pixel centres lie on whole coordinates: the rectangle's edges half a pixel before them.
    const float l = -0.5f;
    // A width of 4 runs from -0.5 to 3.5 and covers centres 0 to 3. At centre 0 the texture
    // coordinate is 0.125, the middle of the first of four texels.
    const float t = -0.5f;
    const float r = width - 0.5f;
    const float b = height - 0.5f;
    return {{l, t, 0.5f, 1.0f, colour, 0.0f, 0.0f}, {r, t, 0.5f, 1.0f, colour, 1.0f, 0.0f},
            {l, b, 0.5f, 1.0f, colour, 0.0f, 1.0f}, {r, t, 0.5f, 1.0f, colour, 1.0f, 0.0f},
            {r, b, 0.5f, 1.0f, colour, 1.0f, 1.0f}, {l, b, 0.5f, 1.0f, colour, 0.0f, 1.0f}};
}

bool DrawTexturedTriangles(PlatformGraphicsDevice& device, const std::vector<TexturedVertex>& vertices)
{
    const auto length = static_cast<uint32_t>(vertices.size() * sizeof(TexturedVertex));
    std::shared_ptr<PlatformGraphicsVertexBuffer> buffer;
    void* data = nullptr;
    if (device.CreateVertexBuffer(length, PlatformUsageWriteOnly, TexturedFVF, buffer) != PlatformResultOk ||
        buffer->Lock(0, 0, data, 0) != PlatformResultOk)
        return false;
    std::memcpy(data, vertices.data(), length);
    // The chain stops at the first refusal, so nothing is drawn unless the earlier steps
    // succeeded. The results of the calls after it do not affect the return value.
    const bool drawn = buffer->Unlock() == PlatformResultOk &&
                       device.SetStreamSource(0, buffer, 0, sizeof(TexturedVertex)) == PlatformResultOk &&
                       device.SetFVF(TexturedFVF) == PlatformResultOk && device.BeginScene() == PlatformResultOk &&
                       device.DrawPrimitive(PlatformPrimitiveType::TriangleList, 0,
                                            static_cast<uint32_t>(vertices.size() / 3)) == PlatformResultOk;
    device.EndScene();
    device.SetStreamSource(0, nullptr, 0, 0);
    return drawn;
}
