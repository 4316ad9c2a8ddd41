// RMPathMesh: a flat, coloured, textured ribbon drawn along a chain of 2-D path segments.
#pragma once

#include "vx5/Resources/VX5DynamicVBResource.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/types/VX5Colour.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class VX5App;
class VX5PathSegment;
class VX5Shader;

/*
 A path ribbon knows nothing of its owner: the owner rebuilds it whenever its path changes and
 draws it with a shader of its own, whose parameters it has set. Build lays one triangle strip
 along the chain: a square start cap, vertex pairs at steps along the path (one per straight
 segment, at most every 0.25 units on curved ones) and an end pair that closes it. Each vertex
 takes its colour from a colour gradient over the path distance and its texture coordinates from
 one ribbon texture laid out in bands (u across, v along). A 2-D path point (a, b) lies at the
 3-D position (b, 0, a).

 Nothing is reported: a path that gives no vertices, a buffer that cannot be made or locked
 leaves the previous strip and its triangle count in place. Each ribbon has its own buffer of
 MaxVertices vertices, made on the first build.
*/
class RMPathMesh
{
public:
    // The vertex: position, diffuse colour, one pair of texture coordinates.
    struct Vertex
    {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        uint32_t colour = 0;
        float u = 0.0f;
        float v = 0.0f;
    };
    // One key of a colour gradient: a distance along the path and its colour.
    struct ColourKey
    {
        float distance = 0.0f;
        VX5Colour colour;
    };
    // Keys in increasing distance.
    using ColourGradient = std::vector<ColourKey>;

    static constexpr uint32_t VertexFormat = 0x142;
    static constexpr uint32_t MaxVertices = 5000;
    // The body stops once more than this many vertices are written, so the end pair still fits.
    static constexpr uint32_t BodyVertexLimit = 4996;
    static constexpr const char* BufferName = "Path Mesh";

    explicit RMPathMesh(VX5App* application) : m_application(application) {}
    RMPathMesh(const RMPathMesh&) = delete;
    RMPathMesh& operator=(const RMPathMesh&) = delete;
    ~RMPathMesh() { Release(); }

    // True when the ribbon has a buffer on the device; otherwise makes one (or brings a lost one
    // back) and answers whether that worked.
    bool CreateBuffer();
    // Rebuilds the whole strip along the chain from first, from the start distance on. Style 0,
    // 1 and 2 choose the texture bands of the caps (any other style caps its start like 1 and 2
    // and its end like 0).
    void Build(const VX5PathSegment* first, float startDistance, float width, uint32_t style,
               const ColourGradient& gradient);
    // The colour at distance t, walking the gradient from the key cursor on: the cursor, the
    // previous colour and the previous key distance move with the walk and serve the next call.
    static uint32_t GetGradientColour(float t, size_t& cursor, const ColourGradient& gradient,
                                      VX5Colour& previousColour, float& previousDistance);
    // One triangle-strip draw per pass of the shader; nothing without a buffer, triangles or shader.
    void Draw(VX5Shader* shader);
    // Gives the buffer back; the triangle count stays, and the next build makes a new buffer.
    void Release() { m_buffer.Reset(); }

    uint32_t GetTriangleCount() const { return m_triangleCount; }
    VX5DynamicVBResource* GetBuffer() const { return m_buffer.Get(); }

private:
    VX5App* m_application;
    VX5ResourceHolder<VX5DynamicVBResource> m_buffer;
    uint32_t m_triangleCount = 0;
};
