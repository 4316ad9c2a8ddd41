// RMPathFinderSegments: the line-and-arc chain of a request, straight between its crossing points and rounded at every corner.
#include "game/units/RMPathFinder.h"

#include "game/units/RMPathEdge.h"
#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/2d/VX5LineSegment.h"

#include <algorithm>
#include <cmath>

namespace
{
// A crossing point nearer than this (squared: 0.1) to the last point held makes no leg of its own.
constexpr float PassOverDistanceSquared = 0.01f;
// Above this |ua · ub| the legs at a corner are taken as one straight line.
constexpr float StraightLimit = 0.999f;

// The chain as it grows, appended at its end with start distances that carry on along it.
class ChainBuilder
{
public:
    void AppendLine(const VX5Vector& from, const VX5Vector& to)
    {
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(from.x, from.y, to.x, to.y);
        Append(std::move(line));
    }
    void AppendArc(const VX5Vector& centre, float radius, const VX5Vector& from, const VX5Vector& to)
    {
        auto arc = std::make_unique<VX5ArcSegment>();
        arc->SetFromPoints(centre, radius, from, to, true);
        Append(std::move(arc));
    }
    std::unique_ptr<VX5PathSegment> Take() { return std::move(m_head); }

private:
    void Append(std::unique_ptr<VX5PathSegment> segment)
    {
        if (m_head == nullptr)
        {
            m_head = std::move(segment);
            m_last = m_head.get();
        }
        else
            m_last = m_last->InsertAfter(std::move(segment));
    }

    std::unique_ptr<VX5PathSegment> m_head;
    VX5PathSegment* m_last = nullptr;
};

// Rounds the corner at p1 between the leg from p0 and the leg b = toward − p1, with a tangent
// distance of at most the gate half-width; answers where the chain now ends (T2). The arc is left
// out when its radius is 0 and keepSharpArc is off.
VX5Vector BuildCorner(ChainBuilder& chain, const VX5Vector& p0, const VX5Vector& p1, float halfWidth,
                      const VX5Vector& b, bool keepSharpArc)
{
    const VX5Vector a = p0 - p1;
    const float la = a.Length();
    const float lb = b.Length();
    // A leg without length (the last crossing point on the end point) turns nowhere: the chain
    // runs straight into the corner.
    if (la <= 0.0f || lb <= 0.0f)
    {
        if (p1 != p0)
            chain.AppendLine(p0, p1);
        return p1;
    }
    const VX5Vector ua = a * (1.0f / la);
    const VX5Vector ub = b * (1.0f / lb);
    const float r = std::min({la, lb, halfWidth});
    const VX5Vector t1 = p1 + ua * r;
    const VX5Vector t2 = p1 + ub * r;
    const float cosine = ua.Dot(ub);
    if (std::fabs(cosine) > StraightLimit)
    {
        chain.AppendLine(p0, t2);
        return t2;
    }
    const float half = std::acos(cosine) * 0.5f;
    const float d = r / std::cos(half);
    const float radius = d * std::sin(half);
    // Left as it is when the sum has no length.
    VX5Vector u = ua + ub;
    u.Normalize();
    const VX5Vector centre = p1 + u * d;
    if (t1.x != p0.x || t1.y != p0.y)
        chain.AppendLine(p0, t1);
    if (radius > 0.0f || keepSharpArc)
        chain.AppendArc(centre, radius, t1, t2);
    return t2;
}

// The distance from a crossing point to the nearer end of its edge.
float GateHalfWidth(const RMPathEdge& edge)
{
    const float t = edge.GetCrossing();
    return std::min(t, 1.0f - t) * edge.GetLength();
}
} // namespace

std::unique_ptr<VX5PathSegment> RMPathFinder::BuildSegments(RMPathRequest& request)
{
    ChainBuilder chain;
    // points[0] is where the chain built so far ends, points[1] the next corner, points[2] the
    // point after it; halfWidths go with them.
    VX5Vector points[3] = {request.m_startPoint};
    float halfWidths[3] = {0.0f, 0.0f, 0.0f};
    uint32_t held = 1;
    for (const RMPathEdge* edge : request.m_route)
    {
        const VX5Vector crossing = edge->GetCrossingPoint();
        if (VX5Vector::DistanceSquared(crossing, points[held - 1]) <= PassOverDistanceSquared)
            continue;
        points[held] = crossing;
        halfWidths[held] = GateHalfWidth(*edge);
        ++held;
        if (held == 3)
        {
            // Half the next leg, so that the next corner keeps the other half.
            const VX5Vector halfLeg = (points[1] + points[2]) * 0.5f - points[1];
            points[0] = BuildCorner(chain, points[0], points[1], halfWidths[1], halfLeg, true);
            points[1] = points[2];
            halfWidths[1] = halfWidths[2];
            held = 2;
        }
    }
    const VX5Vector& end = request.m_endPoint;
    if (held == 2)
    {
        points[0] = BuildCorner(chain, points[0], points[1], halfWidths[1], end - points[1], false);
        if (end == points[0])
            return chain.Take();
    }
    if (end != points[0])
        chain.AppendLine(points[0], end);
    return chain.Take();
}
