// RMPathMesh: the ribbon's buffer, its strip along the path, the colour gradient and the draw.
#include "game/scene/RMPathMesh.h"

#include "platform/PlatformGraphicsDevice.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5ResourceManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The two sides of the ribbon in the texture: towards the segment's normal, and away from it.
constexpr float NormalSideU = 0.0f;
constexpr float OtherSideU = 0.125f;
constexpr float BodyV = 0.375f;
// The last body pair, when it lies within half a width of the path's end.
constexpr float EndBodyV = 0.5f;
// Normals this close in direction make a straight piece, laid in one step.
constexpr float StraightDot = 0.99f;
constexpr float MaxCurvedStep = 0.25f;
constexpr float CurvedStepsPerSegment = 16.0f;
// A body that got this near the end of a segment that is not the last is done.
constexpr float JointTolerance = 0.01f;

float StartCapBackV(uint32_t style)
{
    return style == 0 ? BodyV : 0.0f;
}

float StartCapFrontV(uint32_t style)
{
    return style == 0 ? BodyV : 0.25f;
}

float EndPairV(uint32_t style)
{
    if (style == 1)
        return 0.0f;
    if (style == 2)
        return 0.75f;
    return BodyV;
}

// The strip as it grows: vertex pairs, the gradient walk and the last pair's point and normal.
class StripWriter
{
public:
    StripWriter(float width, const RMPathMesh::ColourGradient& gradient)
        : m_halfWidth(width * 0.5f), m_gradient(gradient)
    {
        m_vertices.reserve(RMPathMesh::MaxVertices);
    }

    uint32_t ColourAt(float distance)
    {
        return RMPathMesh::GetGradientColour(distance, m_cursor, m_gradient, m_previousColour,
                                             m_previousDistance);
    }
    // The pair at point p across the normal n (u 0 on the side it points to).
    void WritePair(const VX5Vector& p, const VX5Vector& n, uint32_t colour, float v)
    {
        Write(p + n * m_halfWidth, colour, NormalSideU, v);
        Write(p - n * m_halfWidth, colour, OtherSideU, v);
        m_lastPoint = p;
        m_lastNormal = n;
    }
    uint32_t GetPairCount() const { return static_cast<uint32_t>(m_vertices.size() / 2); }
    bool IsBodyFull() const { return m_vertices.size() > RMPathMesh::BodyVertexLimit; }
    const std::vector<RMPathMesh::Vertex>& GetVertices() const { return m_vertices; }
    const VX5Vector& GetLastPoint() const { return m_lastPoint; }
    const VX5Vector& GetLastNormal() const { return m_lastNormal; }
    float GetHalfWidth() const { return m_halfWidth; }

private:
    void Write(const VX5Vector& point, uint32_t colour, float u, float v)
    {
        m_vertices.push_back(RMPathMesh::Vertex{point.y, 0.0f, point.x, colour, u, v});
    }

    float m_halfWidth;
    const RMPathMesh::ColourGradient& m_gradient;
    size_t m_cursor = 0;
    VX5Colour m_previousColour{1.0f, 1.0f, 1.0f, 1.0f};
    float m_previousDistance = 0.0f;
    std::vector<RMPathMesh::Vertex> m_vertices;
    VX5Vector m_lastPoint;
    VX5Vector m_lastNormal;
};

// One step along a straight segment, short steps along a curved one. A wide arc turns its
// normal too little over its first unit to tell it from a line, so its middle and end are asked
// too: laid in one step, a whole circle would shrink to a point.
float StepOf(const VX5PathSegment& segment)
{
    VX5Vector n0;
    segment.GetNormalAt(0.0f, n0);
    for (const float distance : {std::min(1.0f, segment.length), segment.length * 0.5f, segment.length})
    {
        VX5Vector n;
        segment.GetNormalAt(distance, n);
        if (n0.Dot(n) < StraightDot)
            return std::min(segment.length / CurvedStepsPerSegment, MaxCurvedStep);
    }
    return segment.length;
}

// The first step point o + k * step (k >= 1) beyond the limit.
float FirstStepBeyond(float offset, float step, float limit)
{
    float distance = offset + step * (std::floor((limit - offset) / step) + 1.0f);
    while (distance <= limit)
        distance += step;
    return distance;
}

// The square start cap at distance d of the segment: a back and a front pair.
float WriteStartCap(StripWriter& strip, const VX5PathSegment& segment, float d, float width, uint32_t style,
                    uint32_t colour, float step)
{
    const float local = d - segment.pathOffset;
    VX5Vector point;
    VX5Vector normal;
    VX5Vector direction;
    segment.GetPointAt(local, point);
    segment.GetNormalAt(local, normal);
    segment.GetDirectionAt(local, direction);
    const float hw = strip.GetHalfWidth();
    strip.WritePair(point - direction * hw, normal, colour, StartCapBackV(style));
    strip.WritePair(point + direction * hw, normal, colour, StartCapFrontV(style));
    const float end = segment.pathOffset + segment.length;
    return std::min(FirstStepBeyond(segment.pathOffset, step, d + 2.0f * width), end);
}

// The body pairs of the segment from distance s on; answers the distance of the last pair.
float WriteBody(StripWriter& strip, const VX5PathSegment& segment, float s, float step, bool last)
{
    const float end = segment.pathOffset + segment.length;
    const float hw = strip.GetHalfWidth();
    const uint32_t colour = strip.ColourAt(s);
    while (s <= end && !strip.IsBodyFull())
    {
        VX5Vector point;
        VX5Vector normal;
        segment.GetPointAt(s - segment.pathOffset, point);
        segment.GetNormalAt(s - segment.pathOffset, normal);
        strip.WritePair(point, normal, colour, last && s + hw >= end ? EndBodyV : BodyV);
        if (last)
        {
            if (end <= s + hw)
                break;
            s = s + step < end - hw ? s + step : end - hw;
        }
        else
        {
            if (std::fabs(s - end) < JointTolerance)
                break;
            s = std::min(s + step, end);
        }
    }
    return s;
}
} // namespace

bool RMPathMesh::CreateBuffer()
{
    if (m_buffer)
        return m_buffer->IsCached() || m_buffer->Cache();
    VX5ResourceManager* resources = m_application != nullptr ? m_application->GetResourceManager() : nullptr;
    if (resources == nullptr)
        return false;
    m_buffer = resources->CreateDynamicVB(VertexFormat, MaxVertices, BufferName);
    return m_buffer && m_buffer->IsCached();
}

void RMPathMesh::Build(const VX5PathSegment* first, float startDistance, float width, uint32_t style,
                       const ColourGradient& gradient)
{
    if (first == nullptr || !CreateBuffer() || first->GetChainLength() == 0.0f)
        return;
    StripWriter strip(width, gradient);
    strip.ColourAt(startDistance);
    for (const VX5PathSegment* segment = first; segment != nullptr; segment = segment->next)
    {
        const float offset = segment->pathOffset;
        const float end = offset + segment->length;
        if (!(segment->length > 0.0f) || end < startDistance)
            continue;
        const bool last = segment->next == nullptr;
        const float step = StepOf(*segment);
        const float d = std::max(startDistance, offset);
        const uint32_t colour = strip.ColourAt(d);
        const float bodyStart = strip.GetPairCount() == 0
                                    ? WriteStartCap(strip, *segment, d, width, style, colour, step)
                                    : std::min(d + step, end);
        const float s = WriteBody(strip, *segment, bodyStart, step, last);
        if (!last)
            continue;
        const uint32_t endColour = strip.ColourAt(s);
        VX5Vector direction;
        segment->GetDirectionAt(s - offset, direction);
        strip.WritePair(strip.GetLastPoint() + direction * width, strip.GetLastNormal(), endColour,
                        EndPairV(style));
    }
    const std::vector<Vertex>& vertices = strip.GetVertices();
    if (vertices.empty())
        return;
    void* data = nullptr;
    if (!m_buffer->Lock(data) || data == nullptr)
        return;
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(Vertex));
    m_buffer->Unlock();
    m_triangleCount = static_cast<uint32_t>(vertices.size()) - 2;
}

uint32_t RMPathMesh::GetGradientColour(float t, size_t& cursor, const ColourGradient& gradient,
                                       VX5Colour& previousColour, float& previousDistance)
{
    while (cursor < gradient.size() && !(gradient[cursor].distance > t))
    {
        previousColour = gradient[cursor].colour;
        previousDistance = gradient[cursor].distance;
        ++cursor;
    }
    if (cursor >= gradient.size() || gradient[cursor].distance == previousDistance)
        return previousColour.ToARGB();
    const ColourKey& next = gradient[cursor];
    const float f = (t - previousDistance) / (next.distance - previousDistance);
    const VX5Colour& c = previousColour;
    return VX5Colour(c.r + (next.colour.r - c.r) * f, c.g + (next.colour.g - c.g) * f,
                     c.b + (next.colour.b - c.b) * f, c.a + (next.colour.a - c.a) * f)
        .ToARGB();
}

void RMPathMesh::Draw(VX5Shader* shader)
{
    if (!m_buffer || m_triangleCount == 0 || shader == nullptr)
        return;
    VX5Display* display = m_application != nullptr ? m_application->GetDisplay() : nullptr;
    PlatformGraphicsDevice* device = display != nullptr ? display->GetDevice() : nullptr;
    if (device == nullptr)
        return;
    device->SetFVF(VertexFormat);
    m_buffer->SetStreamSource(0, sizeof(Vertex));
    VX5EntityMesh::RunPasses(
        *shader, -1,
        [&](int32_t) { device->DrawPrimitive(PlatformPrimitiveType::TriangleStrip, 0, m_triangleCount); });
}
