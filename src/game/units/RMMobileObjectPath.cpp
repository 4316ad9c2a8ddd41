// RMMobileObjectPath: the mover's speed changes, its points along the path, trimming, the width of the way ahead and the path's debug lines.
#include "game/units/RMMobileObject.h"

#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
// Speed changes per game day: ships, then every other mover (whose acceleration drops above 8.0).
constexpr float ShipBraking = 60.0f;
constexpr float ShipAcceleration = 40.0f;
constexpr float Braking = 400.0f;
constexpr float Acceleration = 300.0f;
constexpr float FastAcceleration = 200.0f;
constexpr float FastSpeed = 8.0f;
// A trim keeping this much or less clears the path.
constexpr float TrimClearLimit = 0.1f;
// The width markers: the sample spacing, the narrowing recorded, the least widening recorded.
constexpr float MarkerSpacing = 1.0f;
constexpr float MarkerNarrowing = 0.01f;
constexpr float MarkerWidening = 0.5f;
// A chosen width must score this much better than the one it replaces.
constexpr float WidthPreference = 1.2f;
// The debug lines: their spacing along the path, their height and colour.
constexpr float LineSpacing = 0.5f;
constexpr float LineHeight = 0.5f;
constexpr uint32_t LineColour = 0xFFFFFFFFu;

// The distance weight of the stretch from to to, measured from origin, divided by how far the
// candidate lies from the room the stretch offers.
float StretchScore(float origin, float from, float to, float candidate, float room, float maxWidth)
{
    // The two fractions make near stretches weigh more than far ones: with origin 10.0, the
    // stretch 10.0 to 12.0 weighs 4/2 - 4/4 = 1.0, while 12.0 to 14.0 weighs 4/4 - 4/6 = 0.33. A
    // candidate off the room by half of maxWidth has its weight divided by 1.5. maxWidth is a
    // divisor and must be above 0.
    return (4.0f / (from - origin + 2.0f) - 4.0f / (to - origin + 2.0f)) /
           (1.0f + std::fabs(candidate - std::min(room, maxWidth)) / maxWidth);
}

// The floats are stored bit for bit in the word buffer. Each vertex moves the caller's cursor by
// four words, so a line takes eight.
void WriteVertex(uint32_t*& cursor, const VX5Vector& point)
{
    *cursor++ = std::bit_cast<uint32_t>(point.y);
    *cursor++ = std::bit_cast<uint32_t>(LineHeight);
    *cursor++ = std::bit_cast<uint32_t>(point.x);
    *cursor++ = LineColour;
}
} // namespace

float RMMobileObject::ChangeSpeed(float wanted, float days) const
{
    // Both branches clamp at wanted, so a long step cannot overshoot it.
    const float current = speed;
    const bool ship = GetMovementClass() == MovementClassShip;
    if (wanted < current)
        return std::max(wanted, current - (ship ? ShipBraking : Braking) * days);
    if (wanted > current)
    {
        // The speed at the start of the step sets the rate for the whole step. From 5.0 towards
        // 9.0 over 0.01 days a land mover reaches 8.0; the next step still uses 300.0, because 8.0
        // is included, and is cut from 11.0 to 9.0.
        const float rate = ship ? ShipAcceleration : (current <= FastSpeed ? Acceleration : FastAcceleration);
        return std::min(wanted, current + rate * days);
    }
    return current;
}

uint32_t RMMobileObject::GetPointOnPath(VX5Vector& out, float ahead, float offset) const
{
    // out stays unwritten here, so callers must test the answer before using the point.
    if (path == nullptr)
        return 0;
    const float distance = pathDistance + ahead;
    VX5Vector point;
    path->PointAtDistance(distance, point);
    VX5Vector normal;
    path->NormalAtDistance(distance, normal);
    out = point + normal * offset;
    return 1;
}

void RMMobileObject::TrimPath(float keep)
{
    if (path == nullptr)
        return;
    if (keep <= TrimClearLimit)
    {
        ClearPath();
        return;
    }
    // The cut is measured from the head of the chain, so the part already covered is added:
    // pathDistance 3.0 and keep 2.0 cut at 5.0. The length is read again afterwards, since the
    // chain may have been shorter than that.
    path->TruncateChainAt(pathDistance + keep);
    const float length = GetPathLength();
    widthMarkers.remove_if([length](const WidthMarker& marker) { return marker.distance > length; });
    pathDistance = std::min(pathDistance, length);
    // Sampling resumes from markedDistance. Left beyond the new end, it would make
    // BuildWidthMarkers skip the first part of whatever is joined on later.
    markedDistance = std::min(markedDistance, length);
}

void RMMobileObject::BuildWidthMarkers(const VX5PathSegment* chain, float limit, float maxWidth, uint32_t mode)
{
    const RMGame* game = GetGame();
    if (chain == nullptr || game == nullptr)
    {
        ClearWidthMarkers();
        return;
    }
    const float end = std::min(limit, chain->GetChainLength());
    // The longer ago the last marker was set, the smaller the widening that earns a new one. With
    // maxWidth 3.0 the base is 0.5, and a gap of 2.0 halves it to 0.25. The threshold is worked
    // out once and holds for the whole call.
    const float gap = markedDistance - (widthMarkers.empty() ? 0.0f : widthMarkers.back().distance);
    const float threshold = std::max(MarkerWidening, maxWidth * 0.1f) / (gap * 0.5f + 1.0f);
    float lastWidth = widthMarkers.empty() ? -1.0f : widthMarkers.back().width;
    RMPathRegion* region = GetRegion();
    // Work continues where the last call stopped, and the end itself is not sampled: from 0.0 with
    // end 3.0 the samples lie at 1.0 and 2.0.
    for (float distance = markedDistance + MarkerSpacing; distance < end; distance = markedDistance + MarkerSpacing)
    {
        VX5Vector point;
        VX5Vector direction;
        // markedDistance has not advanced yet, so the next call tries this same sample again.
        if (chain->FindPointAtDistance(distance, point) == 0 || chain->FindDirectionAtDistance(distance, direction) == 0)
            return;
        // Neighbouring samples often share a region, so the map is searched only when the point
        // has left the current one.
        if (region == nullptr || !region->ContainsPoint(point))
            region = game->FindPathRegionAt(point);
        const float width = game->MeasureClearWidth(point, region, direction, maxWidth, mode);
        // The comparison is with the last recorded width, not the previous sample, so a slow drift
        // adds up until it earns a marker.
        if (widthMarkers.empty() || width < lastWidth - MarkerNarrowing || width - lastWidth > threshold)
        {
            widthMarkers.push_back({width, distance});
            lastWidth = width;
        }
        markedDistance = distance;
    }
}

float RMMobileObject::ScoreWidth(std::list<WidthMarker>::const_iterator start, float from, float to, float maxWidth,
                                 float candidate) const
{
    // room is the width that holds from the last marker passed up to the next one; markers at or
    // before from only set it.
    float previous = from;
    float room = maxWidth;
    float score = 0.0f;
    for (auto marker = start; marker != widthMarkers.end(); ++marker)
    {
        if (marker->distance > from)
        {
            const float stretchEnd = std::min(marker->distance, to);
            if (stretchEnd - previous > 0.0f)
                score += StretchScore(from, previous, stretchEnd, candidate, room, maxWidth);
        }
        previous = std::max(marker->distance, from);
        room = marker->width;
        // The candidate no longer fits, or the stretch scored is passed.
        if (marker->width < candidate || marker->distance > to)
            break;
    }
    // This scores the tail behind the last marker. After either break above one of the two tests
    // fails, so a candidate earns nothing beyond the first place it does not fit.
    if (previous < to && candidate <= room)
        score += StretchScore(from, previous, to, candidate, room, maxWidth);
    return score;
}

bool RMMobileObject::ChooseWidth(float current, float maxWidth, float behind, float ahead, float length,
                                 float& out) const
{
    // Leaving here on an empty list is what allows the first marker to be read and the last one to
    // be taken with std::prev below.
    if (widthMarkers.empty())
        return false;
    const float windowEnd = pathDistance + ahead;
    auto marker = widthMarkers.begin();
    float narrowest = std::min(marker->width, maxWidth);
    auto best = marker;
    auto last = marker;
    for (; marker != widthMarkers.end() && marker->distance <= windowEnd; ++marker)
    {
        if (marker->distance >= pathDistance - behind)
        {
            if (marker->width < narrowest)
            {
                narrowest = marker->width;
                best = marker;
            }
        }
        else
        {
            // A marker before the window replaces the earlier ones instead of competing with them,
            // because only the last of them still gives the width where the window begins.
            narrowest = std::min(marker->width, maxWidth);
            best = marker;
        }
        // last ends as the final marker within the window, which supplies the room at the point
        // where scoring starts.
        last = marker;
    }
    const float from = windowEnd;
    const float to = windowEnd + length;
    const float narrowestScore = ScoreWidth(last, from, to, maxWidth, narrowest);
    auto chosen = widthMarkers.end();
    float score = 0.0f;
    // A current width that does not fit the window is given up without comparing scores. Otherwise
    // the change must earn it: a score of 0.9 replaces 0.7, since 1.2 * 0.7 = 0.84.
    if (current > narrowest)
    {
        chosen = best;
        score = narrowestScore;
    }
    else
    {
        const float currentScore = ScoreWidth(last, from, to, maxWidth, current);
        if (WidthPreference * currentScore < narrowestScore)
        {
            chosen = best;
            score = narrowestScore;
        }
        else
            score = currentScore;
    }
    // Narrower stretches further ahead.
    for (; marker != widthMarkers.end(); ++marker)
        if (marker->width < narrowest)
        {
            const float candidateScore = ScoreWidth(last, from, to, maxWidth, marker->width);
            if (WidthPreference * score < candidateScore)
            {
                chosen = marker;
                score = candidateScore;
            }
            // Lowering narrowest even when the candidate loses means that only ever narrower
            // markers are scored.
            narrowest = marker->width;
        }
    // At or past the last marker.
    const auto final = std::prev(widthMarkers.end());
    if (final->distance <= pathDistance &&
        WidthPreference * score < ScoreWidth(last, from, to, maxWidth, final->width))
        chosen = final;
    // Choosing the width already in use counts as no change, and out stays unwritten.
    if (chosen == widthMarkers.end() || chosen->width == current)
        return false;
    out = chosen->width;
    return true;
}

uint32_t RMMobileObject::AddPathLines(uint32_t*& cursor, uint32_t limit) const
{
    const float length = GetPathLength();
    if (path == nullptr || length <= LineSpacing)
        return 0;
    uint32_t lines = 0;
    VX5Vector from;
    path->PointAtDistance(0.0f, from);
    // Writing the test as lines + 1 keeps a limit of 0 from wrapping around. A path of length 2.0
    // gives lines ending at 0.5, 1.0 and 1.5, so the last piece is not drawn.
    for (float distance = LineSpacing; distance < length && lines + 1 < limit; distance += LineSpacing)
    {
        VX5Vector to;
        path->PointAtDistance(distance, to);
        WriteVertex(cursor, from);
        WriteVertex(cursor, to);
        from = to;
        ++lines;
    }
    return lines;
}

float SignedAngleBetween(const VX5Vector& a, const VX5Vector& b)
{
    // Rounding can push the dot product of unit vectors just past 1.0, where acos would give NaN.
    const float angle = std::acos(std::clamp(a.Dot(b), -1.0f, 1.0f));
    // The sign comes from the cross product: a = (1, 0) and b = (0, -1) give -1, so the angle is
    // -pi/2. Opposite vectors give 0 and so the positive angle.
    return a.x * b.y - a.y * b.x < 0.0f ? -angle : angle;
}
