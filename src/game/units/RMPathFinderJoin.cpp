// RMPathFinderJoin: appending a segment chain to a path, with a rounded corner where the way turns.
#include "game/units/RMPathFinder.h"

#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/2d/VX5GeometryTests.h"
#include "vx5/2d/VX5LineSegment.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below this the new chain goes on along the line of the path's last segment.
constexpr float CollinearLimit = 0.1f;
// Above this |ua · ub| the joint counts as straight on or turned right back.
constexpr float StraightLimit = 0.999f;
// The longest tangent of a rounded corner.
constexpr float MaxTangent = 1.0f;

void Append(std::unique_ptr<VX5PathSegment>& head, std::unique_ptr<VX5PathSegment> chain)
{
    if (head == nullptr)
        head = std::move(chain);
    else
        head->GetLast()->InsertAfter(std::move(chain));
}

std::unique_ptr<VX5PathSegment> Line(const VX5Vector& from, const VX5Vector& to)
{
    auto line = std::make_unique<VX5LineSegment>();
    line->SetPoints(from.x, from.y, to.x, to.y);
    return line;
}

// Takes the last segment out of the path, which is emptied when it was the head.
std::unique_ptr<VX5PathSegment> DetachLast(std::unique_ptr<VX5PathSegment>& head)
{
    VX5PathSegment* last = head->GetLast();
    if (last == head.get())
        return std::move(head);
    VX5PathSegment* before = last->prev;
    before->next = nullptr;
    last->prev = nullptr;
    return std::unique_ptr<VX5PathSegment>(last);
}
} // namespace

void RMPathFinder::JoinSegmentChains(std::unique_ptr<VX5PathSegment>& head, std::unique_ptr<VX5PathSegment> chain)
{
    if (chain == nullptr)
        return;
    if (head == nullptr)
    {
        head = std::move(chain);
        return;
    }
    VX5PathSegment* last = head->GetLast();
    const VX5Vector joint = last->end;
    const VX5Vector chainEnd = chain->end;
    if (std::fabs(VX5Cross2D(last->start, joint, chainEnd)) < CollinearLimit)
    {
        last->InsertAfter(std::move(chain));
        return;
    }
    const VX5Vector a = last->start - joint;
    const VX5Vector b = chainEnd - last->end;
    const float lengthA = a.Length();
    const float lengthB = b.Length();
    const float tangent = std::min({lengthA, lengthB, MaxTangent});
    const VX5Vector ua = a * (1.0f / lengthA);
    const VX5Vector ub = b * (1.0f / lengthB);
    const float cosine = ua.Dot(ub);
    if (std::fabs(cosine) > StraightLimit)
    {
        last->InsertAfter(std::move(chain));
        return;
    }
    // A tangent as long as a leg ends exactly at that leg's far end, so that no empty line is
    // made of rounding.
    const VX5Vector p1 = tangent == lengthA ? last->start : joint + tangent * ua;
    const VX5Vector p2 = tangent == lengthB ? chainEnd : joint + tangent * ub;

    // The two segments meeting at the corner are replaced; both go at the end of this call.
    const std::unique_ptr<VX5PathSegment> replacedLast = DetachLast(head);
    const VX5Vector lastStart = replacedLast->start;
    const float half = std::acos(cosine) * 0.5f;
    const float toCentre = tangent / std::cos(half);
    const float radius = std::sin(half) * toCentre;
    const VX5Vector centre = joint + toCentre * (ua + ub).Normalized();

    if (p1 != lastStart)
        Append(head, Line(lastStart, p1));
    auto arc = std::make_unique<VX5ArcSegment>();
    arc->SetFromPoints(centre, radius, p1, p2, true);
    Append(head, std::move(arc));
    if (p2 != chainEnd)
        Append(head, Line(p2, chainEnd));
    if (chain->next != nullptr)
    {
        std::unique_ptr<VX5PathSegment> followers(chain->next);
        chain->next = nullptr;
        followers->prev = nullptr;
        followers->ShiftOffsets(-followers->pathOffset);
        Append(head, std::move(followers));
    }
}
