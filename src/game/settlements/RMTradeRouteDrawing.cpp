// RMTradeRoute: the route line along its path, the direction markers of the strategic map and the ribbon.
#include "game/settlements/RMTradeRoute.h"

#include "game/app/RMApp.h"
#include "game/scene/RMPathMesh.h"
#include "vx5/2d/VX5PathSegment.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5SharedIBChunk.h"
#include "vx5/Resources/VX5SharedVBChunk.h"
#include "vx5/types/VX5Colour.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// This size is also the stride given to SetStreamSource and the unit of the vertex copy, so a
// changed layout has to be matched wherever the vertices are read.
static_assert(sizeof(RMTradeRoute::LineVertex) == 28, "a line vertex is 28 bytes");
static_assert(sizeof(RMTradeRoute::MarkerVertex) == 24, "a marker vertex is 24 bytes");

namespace
{
// Land routes go from yellow to red as their length class rises; water routes take the first entry
// whatever their length.
const std::array<VX5Colour, RMTradeRoute::LengthClassCount> ClassColours = {
    VX5Colour(1.0f, 1.0f, 0.0f, 1.0f), VX5Colour(1.0f, 0.66f, 0.0f, 1.0f), VX5Colour(1.0f, 0.33f, 0.0f, 1.0f),
    VX5Colour(1.0f, 0.0f, 0.0f, 1.0f)};
// Bands are columns of equal width in the texture: band 2 covers u from 2 to 3 times this width.
constexpr float BandWidth = 1.0f / static_cast<float>(RMTradeRoute::LineBands);
// The caps of a band take the top and bottom of the texture's v range: the start cap v 0 to 0.125
// and the end cap 0.875 to 1 of the band's column.
constexpr float StartCapV0 = 0.0f;
constexpr float StartCapV1 = 0.125f;
constexpr float EndCapV0 = 0.875f;
constexpr float EndCapV1 = 1.0f;

// The 2-D path point (a, b) lies at the 3-D position (b, 0, a).
RMTradeRoute::LineVertex LineVertexAt(const VX5Vector& point, float u, float v, const VX5Vector& direction)
{
    RMTradeRoute::LineVertex vertex;
    vertex.x = point.y;
    vertex.z = point.x;
    vertex.u = u;
    vertex.v = v;
    vertex.dx = direction.y;
    vertex.dz = direction.x;
    return vertex;
}

// A quarter turn that keeps the length: (1, 0) becomes (0, 1). Callers scale the result by a half
// width to reach the edges of the line.
VX5Vector Across(const VX5Vector& direction)
{
    return VX5Vector(-direction.y, direction.x);
}
} // namespace

struct RMTradeRoute::LineBuffers
{
    VX5ResourceHolder<VX5SharedVBChunk> vertices;
    VX5ResourceHolder<VX5SharedIBChunk> indices;
};

// The deleter is defined here, where LineBuffers is complete, so that delete runs the destructors
// of both resource holders.
void RMTradeRoute::LineBuffersDeleter::operator()(LineBuffers* buffers) const
{
    delete buffers;
}

VX5Colour RMTradeRoute::GetClassColour() const
{
    return ClassColours[waterroute ? 0 : std::min(lengthclass, LengthClassCount - 1)];
}

// Both lookups must succeed. After a failure the output values may be only partly filled, so
// callers skip the point.
bool RMTradeRoute::SampleLine(float distance, VX5Vector& point, VX5Vector& direction) const
{
    return path != nullptr && path->FindPointAtDistance(distance, point) != 0 &&
           path->FindDirectionAtDistance(distance, direction) != 0;
}

// Adds one vertex on each side of the path and, when join is set, two triangles back to the last
// pair. With vertices 4 and 5 present, the new ones are 6 and 7 and the triangles are 4, 5, 6 and
// 5, 7, 6. The join uses whatever two vertices were added last, so pairs of one strip must follow
// each other directly.
void RMTradeRoute::EmitLinePair(const VX5Vector& point, const VX5Vector& direction, float distance, float u0,
                                bool join)
{
    const VX5Vector side = Across(direction) * LineHalfWidth;
    // Taking v from the distance along the whole route keeps the texture running evenly across
    // segment borders.
    const float v = distance * LineVPerDistance;
    const auto first = static_cast<uint16_t>(m_lineVertices.size());
    m_lineVertices.push_back(LineVertexAt(point + side, u0, v, direction));
    m_lineVertices.push_back(LineVertexAt(point - side, u0 + BandWidth, v, direction));
    if (join && first >= 2)
    {
        const auto i = static_cast<uint16_t>(first - 2);
        for (const uint16_t index : {i, static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 2),
                                     static_cast<uint16_t>(i + 1), static_cast<uint16_t>(i + 3),
                                     static_cast<uint16_t>(i + 2)})
            m_lineIndices.push_back(index);
    }
}

// Appends a straight quad with four vertices of its own, since at the seam the cap needs a
// different v from the line. On success distance moves on by the cap length; if the path cannot be
// sampled it stays as it was and no cap is added.
void RMTradeRoute::AddLineCap(float& distance, bool atStart, float u0)
{
    VX5Vector point;
    VX5Vector direction;
    // The start cap ends where the line begins, the end cap begins where it ends.
    const float at = atStart ? distance + LineCapLength : distance;
    if (!SampleLine(std::min(at, pathlength), point, direction))
        return;
    const VX5Vector side = Across(direction) * LineHalfWidth;
    const VX5Vector along = direction * LineCapLength;
    const VX5Vector near = atStart ? point - along : point;
    const VX5Vector far = atStart ? point : point + along;
    const float v0 = atStart ? StartCapV0 : EndCapV0;
    const float v1 = atStart ? StartCapV1 : EndCapV1;
    const auto n = static_cast<uint16_t>(m_lineVertices.size());
    m_lineVertices.push_back(LineVertexAt(near + side, u0, v0, direction));
    m_lineVertices.push_back(LineVertexAt(near - side, u0 + BandWidth, v0, direction));
    m_lineVertices.push_back(LineVertexAt(far + side, u0, v1, direction));
    m_lineVertices.push_back(LineVertexAt(far - side, u0 + BandWidth, v1, direction));
    for (const uint16_t index : {n, static_cast<uint16_t>(n + 1), static_cast<uint16_t>(n + 2),
                                 static_cast<uint16_t>(n + 1), static_cast<uint16_t>(n + 3),
                                 static_cast<uint16_t>(n + 2)})
        m_lineIndices.push_back(index);
    distance += LineCapLength;
}

// A rebuild depends on the buffers still being cached, not just on their having been made once.
bool RMTradeRoute::IsLineGeometryValid() const
{
    return m_lineBuffers != nullptr && m_lineBuffers->vertices && m_lineBuffers->vertices->IsCached() &&
           m_lineBuffers->indices && m_lineBuffers->indices->IsCached();
}

void RMTradeRoute::BuildLineGeometry()
{
    // Nothing is done while a built line still has its buffers; if those were lost, the vertices
    // are made and uploaded again.
    if (path == nullptr || (m_lineVertexCount != 0 && IsLineGeometryValid()))
        return;
    ReleaseLineGeometry();
    m_lineVertices.clear();
    m_lineIndices.clear();
    m_lineTriangleCount = 0;
    const uint32_t band = waterroute ? WaterBand : std::min(lengthclass, LengthClassCount - 1);
    const float u0 = static_cast<float>(band) * BandWidth;
    float d = 0.0f;
    AddLineCap(d, true, u0);
    bool first = true;
    for (const VX5PathSegment* segment = path.get(); segment != nullptr; segment = segment->next)
    {
        const bool last = segment->next == nullptr;
        const float start = segment->pathOffset;
        if (first)
        {
            VX5Vector point;
            VX5Vector direction;
            // This pair starts the body where the start cap stopped. It is not joined, because the
            // last two vertices belong to the cap and carry the cap's v.
            if (SampleLine(d, point, direction))
                EmitLinePair(point, direction, d, u0, false);
            first = false;
        }
        // The last segment stops short to leave room for the end cap. With a cap length of 1, a
        // last segment of 10 starting at 20 ends at 29 and the cap covers 29 to 30.
        const float end = start + (last ? std::max(segment->length - LineCapLength, 0.0f) : segment->length);
        if (segment->IsCurved())
        {
            // A curve is cut into at least eight parts, or more when LineCurveStep is shorter. The
            // step > 0 test keeps a segment of zero length from looping forever.
            const float step = std::min(segment->length / 8.0f, LineCurveStep);
            for (d += step; step > 0.0f && d < end; d += step)
            {
                VX5Vector point;
                VX5Vector direction;
                if (SampleLine(d, point, direction))
                    EmitLinePair(point, direction, d, u0, true);
            }
        }
        // A straight segment needs just this closing pair, and a curve gets it too, so that it
        // ends exactly at its border. A last segment no longer than the cap has no body left and
        // is skipped.
        if (end > start)
        {
            d = end;
            VX5Vector point;
            VX5Vector direction;
            // The segment itself is asked, with a distance from its own start, so at a border the
            // pair takes the direction of the segment that ends there.
            segment->GetPointAt(end - start, point);
            segment->GetDirectionAt(end - start, direction);
            EmitLinePair(point, direction, d, u0, true);
        }
        if (last)
            AddLineCap(d, false, u0);
    }
    // A count other than 0 also marks the line as built for the check at the top of
    // BuildLineGeometry.
    m_lineVertexCount = static_cast<uint32_t>(m_lineVertices.size());
    m_lineTriangleCount = static_cast<uint32_t>(m_lineIndices.size() / 3);
    UploadLineGeometry();
}

void RMTradeRoute::UploadLineGeometry()
{
    VX5ResourceManager* resources = GetApplication() != nullptr ? GetApplication()->GetResourceManager() : nullptr;
    // Leaving early means the buffers are not valid, so the next BuildLineGeometry tries again.
    if (resources == nullptr || m_lineVertexCount == 0)
        return;
    m_lineBuffers.reset(new LineBuffers());
    const uint32_t bytes = m_lineVertexCount * static_cast<uint32_t>(sizeof(LineVertex));
    m_lineBuffers->vertices = resources->CreateSharedVBChunkNoFVF(bytes, LineBufferName);
    void* data = nullptr;
    if (m_lineBuffers->vertices && m_lineBuffers->vertices->Lock(data) && data != nullptr)
    {
        if (m_lineBuffers->vertices->GetSize() < bytes)
        {
            // The buffer has to be unlocked before the throw, which skips the normal unlock below.
            m_lineBuffers->vertices->Unlock();
            VX5_THROW(VX5Exception, "Error attempting to write beyond vertex buffer size.");
        }
        std::memcpy(data, m_lineVertices.data(), bytes);
        m_lineBuffers->vertices->Unlock();
    }
    if (m_lineTriangleCount == 0)
        return;
    m_lineBuffers->indices = resources->CreateSharedIBChunk(m_lineTriangleCount * 3, LineBufferName);
    data = nullptr;
    if (m_lineBuffers->indices && m_lineBuffers->indices->Lock(data) && data != nullptr)
    {
        // Each triangle has three 16-bit indices, hence 6 bytes: 10 triangles copy 60 bytes.
        std::memcpy(data, m_lineIndices.data(), m_lineTriangleCount * 6);
        m_lineBuffers->indices->Unlock();
    }
}

// The index buffer is a shared chunk, so drawing must begin at its base offset. When false is
// returned, startIndex is left untouched.
bool RMTradeRoute::SelectLineBuffers(uint32_t& startIndex) const
{
    if (!IsLineReady() || !m_lineBuffers->vertices->SetStreamSource(0, sizeof(LineVertex)) ||
        !m_lineBuffers->indices->SetIndices())
        return false;
    startIndex = m_lineBuffers->indices->GetBaseOffset();
    return true;
}

void RMTradeRoute::ReleaseLineGeometry()
{
    m_lineBuffers.reset();
    // Setting the count to 0 makes the next PrepareDraw build the line anew.
    m_lineVertexCount = 0;
}

void RMTradeRoute::ReleaseResources()
{
    // A route being gathered for drawing keeps its line.
    if (viewState == 1 || viewState == 2)
        return;
    ReleaseLineGeometry();
}

void RMTradeRoute::PrepareDraw()
{
    BuildLineGeometry();
}

void RMTradeRoute::BuildMarkers()
{
    // Markers are made once and kept; a changed path shows only after the list has been emptied.
    if (!markers.empty() || path == nullptr)
        return;
    // An upper limit for the markers: a length of 10.5 gives 8, and a length below 3.0 gives none.
    const auto n = static_cast<uint32_t>(std::floor(std::max(pathlength - 2.0f, 0.0f)));
    if (n == 0)
        return;
    markers.reserve(static_cast<size_t>(n) * MarkerVerticesPerQuad);
    uint32_t made = 0;
    // The last marker may sit exactly 2.0 before the end: a route of 3.0 has one at 1.0.
    for (float d = MarkerStart; d <= pathlength - 2.0f && made < n; d += MarkerSpacing)
    {
        VX5Vector point;
        VX5Vector direction;
        if (!SampleLine(d, point, direction))
            break;
        const VX5Vector along = direction * MarkerHalfLength;
        const VX5Vector side = Across(direction) * MarkerHalfWidth;
        auto corner = [&point](const VX5Vector& offset, float u, float v)
        {
            MarkerVertex vertex;
            // The offset is swapped between axes in the same way as the point, as for the line
            // vertices.
            vertex.x = point.y + offset.y;
            vertex.z = point.x + offset.x;
            vertex.u = u;
            vertex.v = v;
            return vertex;
        };
        // u runs along the direction of travel.
        const MarkerVertex backLeft = corner(side - along, MarkerU0, MarkerV0);
        const MarkerVertex backRight = corner(VX5Vector() - side - along, MarkerU0, MarkerV1);
        const MarkerVertex frontLeft = corner(side + along, MarkerU1, MarkerV0);
        const MarkerVertex frontRight = corner(VX5Vector() - side + along, MarkerU1, MarkerV1);
        // The quad is written as two separate triangles, six vertices without indices, which share
        // the edge from backRight to frontLeft.
        for (const MarkerVertex& vertex : {backLeft, backRight, frontLeft, backRight, frontRight, frontLeft})
            markers.push_back(vertex);
        ++made;
    }
}

void RMTradeRoute::AppendMarkers(std::vector<MarkerVertex>& batch) const
{
    // A route's markers go in whole or not at all, and a batch that would land exactly on the
    // limit is refused as well.
    if (batch.size() + markers.size() >= MarkerBatchLimit)
        return;
    batch.insert(batch.end(), markers.begin(), markers.end());
}

// The ribbon exists only while the route is selected or hovered. It is built on the first call in
// that state, reused by later ones and dropped once neither holds.
void RMTradeRoute::KeepRibbon()
{
    if (!(IsSelected() || IsHovered()))
    {
        pathmesh.reset();
        return;
    }
    if (pathmesh != nullptr || path == nullptr)
        return;
    pathmesh = std::make_unique<RMPathMesh>(GetApplication());
    const RMPathMesh::ColourGradient gradient = {RMPathMesh::ColourKey{0.0f, GetClassColour()}};
    // The ribbon is built by its whole width.
    pathmesh->Build(path.get(), 0.0f, 2.0f * RibbonHalfWidth, 0, gradient);
}
