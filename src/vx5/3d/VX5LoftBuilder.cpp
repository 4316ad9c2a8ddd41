// VX5LoftBuilder: the ring walk along the path and the band and cap indices.
#include "vx5/3d/VX5LoftBuilder.h"

#include "vx5/2d/VX5PathSegment3D.h"
#include "vx5/3d/VX5LoftProfile.h"
#include "vx5/VX5Profiler.h"
#include "vx5/types/VX5Vector3D.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// The vertex maps in the order they are made, with (name, id, usage, dimension).
struct MapSpec
{
    const char* name;
    uint32_t id;
    uint32_t usage;
    uint32_t dimension;
};
// The order must match MapIndex, because WriteVertex uses those values as positions in m_maps. A
// map added in only one of the two lists would send data to the wrong map.
constexpr MapSpec RingMaps[] = {
    {"position", 1, 3, 3}, {"normal", 4, 3, 3}, {"binormal", 8, 3, 3}, {"tangent", 7, 3, 3}, {"texcoord", 6, 3, 2},
};
constexpr MapSpec ShadowNormalMap = {"shadownormal", 15, 5, 3};
enum MapIndex
{
    PositionMap,
    NormalMap,
    BinormalMap,
    TangentMap,
    TexcoordMap,
};

// a / |a|; a zero vector stays as it is.
VX5Vector3D Unit(const VX5Vector3D& a)
{
    // The zero test avoids a division by zero, for example when two neighbouring profile points
    // coincide or two opposite normals cancel.
    const float length = a.Length();
    return length == 0.0f ? a : VX5Vector3D(a.x / length, a.y / length, a.z / length);
}

VX5Vector3D Cross(const VX5Vector3D& a, const VX5Vector3D& b)
{
    VX5Vector3D result;
    VX5Vector3D::Cross(result, a, b);
    return result;
}

const VX5PathSegment3D& LastSegment(const VX5PathSegment3D& path)
{
    // The walk ends at a null next, so the chain must not be linked into a ring; a closed path is
    // recognised by its caller wrapping from the last segment to the head.
    const VX5PathSegment3D* segment = &path;
    while (segment->next != nullptr)
        segment = segment->next;
    return *segment;
}

uint32_t CountSegments(const VX5PathSegment3D& path)
{
    uint32_t count = 0;
    for (const VX5PathSegment3D* segment = &path; segment != nullptr; segment = segment->next)
        ++count;
    return count;
}
} // namespace

// The profile is held by reference, so it must outlive the builder, and its normals must be
// computed before Build, since MakeRing reads them. textureLength divides the v coordinates and
// must not be zero.
VX5LoftBuilder::VX5LoftBuilder(const VX5LoftProfile& profile, bool open, float textureLength)
    : m_profile(profile), m_open(open), m_textureLength(textureLength)
{
}

// Walks the range as a small state machine, one ring per pass, then derives the indices from the
// ring count alone. With two segments of length 10, the range 5 to 15 makes a start cap at 5, a
// ring at 5, two at the joint at 10, one at 15 and an end cap at 15: six rings. The range 0 to 20
// makes four rings and no caps.
bool VX5LoftBuilder::Build(const VX5PathSegment3D& path, float start, float end)
{
    const VX5ProfilerScope section("VX5EntityLoftMesh::LoftMesh", __LINE__);
    // Clearing the earlier results first lets one builder be used again and leaves the lists empty
    // on the early failure below.
    m_maps.clear();
    m_indices.clear();
    m_vertexCount = 0;
    m_rings = 0;
    m_shadowTriangles = 0;
    const uint32_t n = m_profile.GetVertexCount();
    if (n == 0)
        return false;
    const float length = path.GetChainLength();
    // Two rings per segment plus two more, each of 2 * n vertices. The product is formed in 64
    // bits so that it cannot wrap before it is limited to MaxVertices.
    const uint64_t capacity = (2ull * CountSegments(path) + 2ull) * n * 2ull;
    m_capacity = static_cast<uint32_t>(std::min<uint64_t>(capacity, MaxVertices));
    for (const MapSpec& spec : RingMaps)
        m_maps.push_back(std::make_unique<VX5VertexMap>(spec.name, spec.id, spec.usage, spec.dimension, m_capacity));

    const bool capped = start > 0.0f || end < length;
    float d = start;
    const VX5PathSegment3D* segment = path.FindSegmentAt(d);
    State state = capped ? State::StartCap : State::SegmentStart;
    bool walking = true;
    // Room for a whole ring is checked beforehand, because MakeRing writes 2 * n vertices without
    // looking at the capacity. The walk also ends when the last segment has no successor.
    while (walking && segment != nullptr && m_vertexCount + 2 * n <= m_capacity)
    {
        MakeRing(state, *segment, d, path);
        ++m_rings;
        const float segmentEnd = segment->pathOffset + segment->length;
        switch (state)
        {
        case State::StartCap:
            state = State::Middle;
            break;
        case State::EndCap:
            walking = false;
            break;
        case State::SegmentStart:
            // The tolerance lets an end that falls up to 0.01 short of the segment's end count as
            // reaching it, so no tiny remainder is left over from rounding in the summed lengths.
            if (segmentEnd <= end + 0.01f)
            {
                d = segmentEnd;
                state = State::SegmentEnd;
            }
            else
            {
                d = end;
                state = State::Middle;
            }
            break;
        case State::SegmentEnd:
            // d stays where it is, so the next segment's start ring is made at the same distance
            // as this end ring.
            segment = segment->next;
            state = State::SegmentStart;
            break;
        case State::Middle:
            // A Middle ring occurs at either end of a capped range, and d tells which: at the end
            // the cap follows, otherwise the walk goes on to the segment's end or to the range's
            // end, whichever comes first.
            if (d >= end)
            {
                d = end;
                state = State::EndCap;
            }
            else if (end > segmentEnd)
            {
                d = segmentEnd;
                state = State::SegmentEnd;
            }
            else
                d = end;
            break;
        }
    }
    if (m_rings == 0 || m_vertexCount == 0)
    {
        m_maps.clear();
        return false;
    }
    auto shadowNormals = std::make_unique<VX5VertexMap>(ShadowNormalMap.name, ShadowNormalMap.id, ShadowNormalMap.usage,
                                                        ShadowNormalMap.dimension, m_capacity);
    // This must follow the walk, since the normals are complete only then. The map is appended
    // last, so the MapIndex positions of the other five stay valid.
    shadowNormals->AccessData() = m_maps[NormalMap]->GetData();
    m_maps.push_back(std::move(shadowNormals));
    MakeIndices(capped);
    return true;
}

void VX5LoftBuilder::MakeRing(State state, const VX5PathSegment3D& segment, float d, const VX5PathSegment3D& path)
{
    // The segment is asked by distance from its own start, while d runs along the whole chain.
    const float along = d - segment.pathOffset;
    VX5Vector3D p;
    VX5Vector3D direction;
    VX5Vector3D normal;
    segment.GetPointAt(along, p);
    segment.GetDirectionAt(along, direction);
    segment.GetNormalAt(along, normal);
    VX5Vector3D side = normal;
    float scale = 1.0f;
    if (state == State::SegmentStart || state == State::SegmentEnd)
    {
        // Mitred against the neighbour, or against the other end of the chain when there is none.
        VX5Vector3D other;
        if (state == State::SegmentStart)
        {
            const VX5PathSegment3D& previous = segment.prev != nullptr ? *segment.prev : LastSegment(path);
            previous.GetNormalAt(previous.length, other);
        }
        else
        {
            const VX5PathSegment3D& following = segment.next != nullptr ? *segment.next : path;
            following.GetNormalAt(0.0f, other);
        }
        const VX5Vector3D sum = normal + other;
        side = Unit(sum);
        // With unit normals this is 2 - 1 = 1 on a straight joint and 1.414 - 0 = 1.414 at a right
        // angle, which keeps the side walls at their full distance there. Sum and dot product do
        // not depend on the order of the two normals, so both rings of a joint get the same side
        // and scale.
        scale = sum.Length() - normal.Dot(other);
    }
    const uint32_t n = m_profile.GetVertexCount();
    const auto position = [&](uint32_t i) {
        const float px = m_profile.vertices[2 * i];
        const float py = m_profile.vertices[2 * i + 1];
        // Path coordinates are reordered to mesh order (y, z, x) here. The mitre scales only px,
        // the offset across the path; the height py is unchanged.
        return VX5Vector3D(p.y + scale * side.y * px, p.z + py, p.x + scale * side.x * px);
    };
    const auto meshNormal = [&](uint32_t i) {
        const float nx = m_profile.normals[2 * i];
        const float ny = m_profile.normals[2 * i + 1];
        // The segment's own normal is used rather than the mitred side, so the walls stay lit as
        // perpendicular to their segment right up to the joint.
        return VX5Vector3D(normal.y * nx, ny, normal.x * nx);
    };
    const bool cap = state == State::StartCap || state == State::EndCap;
    // The path direction laid flat and put in mesh order; the start cap takes its opposite, so the
    // two caps face away from the loft.
    VX5Vector3D capNormal = Unit(VX5Vector3D(direction.y, 0.0f, direction.x));
    if (state == State::StartCap)
        capNormal = capNormal * -1.0f;
    const VX5Vector3D capBinormal = Unit(VX5Vector3D(side.y, 0.0f, side.x));
    const VX5Vector3D up(0.0f, 1.0f, 0.0f);
    for (uint32_t i = 0; i < n; ++i)
    {
        const uint32_t prev = i == 0 ? n - 1 : i - 1;
        const uint32_t next = i + 1 == n ? 0 : i + 1;
        const float px = m_profile.vertices[2 * i];
        const VX5Vector3D here = position(i);
        if (cap)
        {
            const float u = m_profile.HasCapTexcoords() ? m_profile.capTexcoords[2 * i] : 0.0f;
            // Both vertices of the pair are written alike, so a cap ring is as wide as any other
            // and ring * 2 * n still finds its first vertex.
            WriteVertex(here, capNormal, up, capBinormal, u, px / m_textureLength);
            WriteVertex(here, capNormal, up, capBinormal, u, px / m_textureLength);
            continue;
        }
        // The mitre moves the point along the path; the v coordinate follows it.
        const float shift = scale * px * (side.x * direction.x + side.y * direction.y);
        const float u = m_profile.texcoords[i];
        // v counts lengths of textureLength along the path: with d 6, shift 1 and textureLength 4
        // it is 1.75.
        const float v = (d + shift) / m_textureLength;
        // Where u falls along the edge, the tangent is turned round so that it points towards
        // growing u.
        const float sign1 = m_profile.texcoords[i] < m_profile.texcoords[prev] ? -1.0f : 1.0f;
        const VX5Vector3D firstNormal = meshNormal(prev);
        const VX5Vector3D firstTangent = Unit((here - position(prev)) * sign1);
        // The first vertex of the pair, 2 * i in the ring, belongs to the edge arriving from the
        // previous point, and the second, 2 * i + 1, to the edge leaving for the next. In a
        // faceted profile normal i belongs to the edge from i to i + 1, hence prev here and i
        // below.
        WriteVertex(here, firstNormal, firstTangent, Cross(firstTangent, firstNormal), u, v);
        const float sign2 = m_profile.texcoords[next] < m_profile.texcoords[i] ? -1.0f : 1.0f;
        const VX5Vector3D secondNormal = meshNormal(i);
        const VX5Vector3D toNext = Unit(position(next) - here);
        WriteVertex(here, secondNormal, toNext * sign2, Cross(toNext, secondNormal), u, v);
    }
}

void VX5LoftBuilder::WriteVertex(const VX5Vector3D& position, const VX5Vector3D& normal, const VX5Vector3D& tangent,
                                 const VX5Vector3D& binormal, float u, float v)
{
    const auto put = [&](MapIndex map, const VX5Vector3D& value) {
        m_maps[map]->SetFloat(m_vertexCount, 0, value.x);
        m_maps[map]->SetFloat(m_vertexCount, 1, value.y);
        m_maps[map]->SetFloat(m_vertexCount, 2, value.z);
    };
    put(PositionMap, position);
    put(NormalMap, normal);
    put(BinormalMap, binormal);
    put(TangentMap, tangent);
    m_maps[TexcoordMap]->SetFloat(m_vertexCount, 0, u);
    m_maps[TexcoordMap]->SetFloat(m_vertexCount, 1, v);
    // The count advances only after every map has its values, since it is the row they are written
    // to.
    ++m_vertexCount;
}

void VX5LoftBuilder::Triangle(uint32_t a, uint32_t b, uint32_t c)
{
    // The narrowing loses nothing while indices stay below the 65536 vertices that Build allows.
    m_indices.push_back(static_cast<uint16_t>(a));
    m_indices.push_back(static_cast<uint16_t>(b));
    m_indices.push_back(static_cast<uint16_t>(c));
}

// Joins two rings, given by their first vertices a and b, with two triangles for each pair j, j +
// 1. For four points (w = 8), first 1 and step 2 visit 1, 3 and 5, the faces between neighbouring
// points; first 0 and step 2 visit 0, 2, 4 and 6, the vertex pairs at one point.
void VX5LoftBuilder::Band(uint32_t a, uint32_t b, uint32_t first, uint32_t step)
{
    const uint32_t w = 2 * m_profile.GetVertexCount();
    uint32_t j = first;
    for (; j + 1 < w; j += step)
    {
        Triangle(a + j, b + j, a + j + 1);
        Triangle(b + j, b + j + 1, a + j + 1);
    }
    // With four points, an odd start leaves j at 7, whose neighbour is vertex 0: the closing face,
    // which an open profile lacks. Starting at 0 with step 2 ends at j = 8, so nothing is added.
    if (!m_open && j < w)
    {
        Triangle(a + j, b + j, a);
        Triangle(b + j, b, a);
    }
}

void VX5LoftBuilder::Cap(uint32_t ring, bool startCap)
{
    // Point i is taken as vertex 2 * i of its ring: with four points, ring 5 starts at 40 and its
    // point 3 is 46. The end cap lists the corners backwards, because it faces the other way.
    const uint32_t c = ring * 2 * m_profile.GetVertexCount();
    for (uint32_t t = 0; t < m_profile.capTriangles; ++t)
    {
        const uint32_t i0 = m_profile.capIndices[3 * t];
        const uint32_t i1 = m_profile.capIndices[3 * t + 1];
        const uint32_t i2 = m_profile.capIndices[3 * t + 2];
        if (startCap)
            Triangle(c + 2 * i0, c + 2 * i1, c + 2 * i2);
        else
            Triangle(c + 2 * i2, c + 2 * i1, c + 2 * i0);
    }
}

void VX5LoftBuilder::MakeIndices(bool capped)
{
    const uint32_t rings = m_rings;
    const uint32_t w = 2 * m_profile.GetVertexCount();
    if (capped)
        Cap(0, true);
    const uint32_t first = capped ? 1 : 0;
    // Side bands take rings in pairs and skip the joints between them. Six capped rings give 5 / 2
    // = 2 bands, rings 1-2 and 3-4, which leaves ring 5 for the end cap.
    const uint32_t sideBands = (capped ? rings - 1 : rings) / 2;
    for (uint32_t band = 0; band < sideBands; ++band)
    {
        const uint32_t r = first + 2 * band;
        Band(r * w, (r + 1) * w, 1, 2);
    }
    // A walk cut short (or a range that ends before it starts) may have no ring left for the end
    // cap; a cap beyond the last ring would name vertices that were never made.
    const uint32_t endCapRing = first + 2 * sideBands;
    if (capped && endCapRing < rings)
        Cap(endCapRing, false);
    const size_t beforeShadows = m_indices.size();
    const uint32_t shadowBands = capped ? rings - 1 : rings;
    for (uint32_t k = 0; k < shadowBands; ++k)
    {
        const uint32_t next = k + 1 < rings ? k + 1 : 0;
        const bool even = k % 2 == 0;
        // A ring pair that already has a side band gets only the strips between the two vertices
        // of each point; other pairs, at joints and next to caps, get the full loop. Side bands
        // start at ring 1 when capped and at ring 0 otherwise, so the even and odd pairs change
        // roles.
        Band(k * w, next * w, 0, even == capped ? 1 : 2);
    }
    m_shadowTriangles = static_cast<uint32_t>((m_indices.size() - beforeShadows) / 3);
}
