// RMEntityFormationCircle: the ring layout.
#include "game/units/RMEntityFormationCircle.h"

#include "game/units/RMEntityFormationCircleType.h"

#include <algorithm>
#include <cmath>

namespace
{
// The layout's own value of pi: the arcs and the inward facing are measured with it.
constexpr float Pi = 3.14159f;
// Below any slot: the frontmost y starts here.
constexpr float NoFront = -8999999488.0f;
// Only a starting capacity: rowunits grows past it when a layout needs more rings.
constexpr size_t ReservedRings = 10;
} // namespace

RMEntityFormationCircle::RMEntityFormationCircle(RMEntityFormationCircleType* type) : RMEntityFormation(type) {}

const RMEntityFormationCircleType& RMEntityFormationCircle::CircleType() const
{
    return *static_cast<const RMEntityFormationCircleType*>(GetType());
}

RMEntityFormationCircle* RMEntityFormationCircle::Clone()
{
    // The base copies its part first and the ring fields are added here. The cast is unchecked, so
    // it relies on the base's clone being a circle too.
    auto* clone = static_cast<RMEntityFormationCircle*>(RMEntityFormation::Clone());
    if (clone != nullptr)
    {
        clone->startradius = startradius;
        clone->rowunits = rowunits;
    }
    return clone;
}

bool RMEntityFormationCircle::IsEqual(const RMEntityFormation& other) const
{
    if (!RMEntityFormation::IsEqual(other))
        return false;
    const auto& circle = static_cast<const RMEntityFormationCircle&>(other);
    return startradius == circle.startradius && rowunits == circle.rowunits;
}

float RMEntityFormationCircle::InnerRadius() const
{
    const RMEntityFormationCircleType& type = CircleType();
    const float maxAngle = type.GetMaxAngle();
    // Solves for the inner radius at which one, two or three rings hold the units. Two rings have
    // arcs r and r + rowspace times maxAngle, hence half the one-ring radius less half a row. The
    // extra unit makes up for Resize rounding counts down: 10 units at colspace 0.4 on the default
    // arc give 4.4 / 6.28338 = 0.70, room for the 10.
    const float units = static_cast<float>(size) + 1.0f;
    float radius = 0.0f;
    switch (type.GetMinRows())
    {
    case 0:
        break;
    case 1:
        radius = units * colspace / maxAngle;
        break;
    case 2:
        radius = units * colspace / (2.0f * maxAngle) - 0.5f * rowspace;
        break;
    default:
        radius = units * colspace / (3.0f * maxAngle) - rowspace;
        break;
    }
    // Small sizes can make the formula negative; the minimum radius then takes over.
    return type.GetMinRadius() >= radius ? type.GetMinRadius() : radius;
}

void RMEntityFormationCircle::Resize(float target, uint32_t)
{
    const RMEntityFormationCircleType& type = CircleType();
    const float maxAngle = type.GetMaxAngle();
    const bool outwards = type.FacesOutwards();
    const bool forwards = type.FacesForwards();
    const VX5Vector ahead(0.0f, 1.0f);
    width = 0.0f;
    length = 0.0f;
    ClearPositions();
    rowunits.clear();
    rowunits.reserve(ReservedRings);

    float radius = InnerRadius();
    float front = NoFront;
    // Angles are measured from +y, so 0 puts the arc's middle ahead and Pi puts it behind.
    const float start = outwards ? 0.0f : Pi;
    int64_t remaining = size;
    // Adds the pair at angle phi with the facings the type asks for.
    auto addPair = [&](float phi, uint32_t ring)
    {
        const float s = std::sin(phi);
        const float c = std::cos(phi);
        VX5Vector first = forwards ? ahead : outwards ? VX5Vector(s, c) : VX5Vector(-s, -c);
        VX5Vector second = forwards ? ahead : outwards ? VX5Vector(-s, c) : VX5Vector(s, -c);
        AddPos(VX5Vector(radius * s, radius * c), first, ring);
        AddPos(VX5Vector(-radius * s, radius * c), second, ring);
        remaining -= 2;
        front = std::max(front, radius * c);
    };
    auto addMiddle = [&](uint32_t ring)
    {
        const float y = radius * std::cos(start);
        AddPos(VX5Vector(0.0f, y), ahead, ring);
        --remaining;
        front = std::max(front, y);
    };
    // Whether the pair at angle phi reaches beyond half the target width.
    auto beyondTarget = [&](float phi) { return target > 0.0f && target / 2.0f < radius * std::sin(phi); };

    while (remaining > 0)
    {
        // The ring's count, worked in floating point so that a degenerate spacing cannot overflow.
        const double fits = std::trunc(static_cast<double>(radius) * maxAngle / colspace);
        // A ring of no radius takes one unit, others at most what remains. With radius 0 first,
        // colspace 0.4, rowspace 0.48 and the default arc, 10 units go 1, 7 (0.48 x 6.28338 / 0.4
        // = 7.5) and then the last 2 of a possible 15.
        const double cap = radius > 0.0f ? static_cast<double>(remaining) : 1.0;
        const auto count = static_cast<uint32_t>(fits >= 1.0 ? std::min(fits, cap) : 1.0);
        const auto ring = static_cast<uint32_t>(rowunits.size());
        rowunits.push_back(count);

        float step = maxAngle / static_cast<float>(count);
        if (target > 0.0f)
        {
            const float chord = maxAngle < Pi ? 2.0f * radius * std::sin(maxAngle / 2.0f) : 2.0f * radius;
            // The chord is at most the diameter, so asin gets a value below 1 here. The second
            // term keeps neighbours a column spacing apart along the arc: target 2, radius 2,
            // count 31 and colspace 0.4 give max(0.017, 0.2) = 0.2.
            if (chord > target)
                step = std::max(std::asin(target / (2.0f * radius)) / static_cast<float>(count), colspace / radius);
        }

        if (radius <= 0.0f)
        {
            AddPos(VX5Vector(0.0f, 0.0f), ahead, ring);
            --remaining;
            front = std::max(front, 0.0f);
        }
        else
        {
            uint32_t placed = 0;
            uint32_t pairsUpTo = count;
            float phi = start;
            if (count % 2 == 1)
            {
                addMiddle(ring);
                phi = start + step;
                pairsUpTo = count - 1;
            }
            else
            {
                phi = start + step / 2.0f;
                // If even the innermost pair is too wide, one middle unit replaces it, so the ring
                // still places something and the outer loop ends.
                if (beyondTarget(phi))
                {
                    addMiddle(ring);
                    pairsUpTo = 0;
                }
            }
            for (float swept = 0.0f; placed < pairsUpTo && swept < maxAngle / 2.0f; phi += step, swept += step)
            {
                // Skips instead of stopping, because on a wide arc the pairs past the sides come
                // back within the width. Skipped pairs do not raise placed, so swept has to end
                // the loop.
                if (beyondTarget(phi))
                    continue;
                addPair(phi, ring);
                placed += 2;
            }
        }
        radius += rowspace;
    }

    for (const FormationPos& pos : GetPositions())
    {
        // Must run before the shift below, since front is measured from the ring centre. With no
        // units both sizes stay 0.
        length = std::max(length, std::fabs(front - pos.offset.y) + rowspace);
        width = std::max(width, 2.0f * std::fabs(pos.offset.x) + colspace);
    }
    // Brings the frontmost slot to half a row behind the origin: front 0.48 and rowspace 0.48
    // shift all slots by 0.72, leaving the front at -0.24.
    if (!type.IsCentered())
        for (FormationPos& pos : Positions())
            pos.offset.y -= front + 0.5f * rowspace;
    targetWidth = target < 0.0f ? width : target;
}
