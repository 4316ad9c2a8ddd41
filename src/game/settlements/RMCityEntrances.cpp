// RMCity: the wall geometry of the wall points (tower transforms, corner angles, normals) and the
// gates' entrances, which the walls, towers and exits read by node and gate order.
#include "game/settlements/RMCity.h"

#include "game/units/RMPathEdge.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
// Ten degrees, in single precision, added to every corner angle.
constexpr float CornerAngleMargin = 0.17453294f;
// How far outside the wall a gate looks for the land beside it.
constexpr float GateProbeDistance = 0.75f;
// Scaffolding stands on wall pieces this far apart.
constexpr float WallPieceSpacing = 0.88f;
// Where an entrance stands beyond the region edge that its way out crosses, and where it stands
// outside the wall when the way out crosses none.
constexpr float EntranceEdgeOffset = 0.2f;
constexpr float EntranceFallbackDistance = 1.5f;

float Length(const VX5Vector& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// v divided by its length; a zero vector stays zero.
VX5Vector Unit(const VX5Vector& v)
{
    const float length = Length(v);
    return length > 0.0f ? VX5Vector(v.x / length, v.y / length) : v;
}

float Dot(const VX5Vector& a, const VX5Vector& b)
{
    return a.x * b.x + a.y * b.y;
}
} // namespace

void RMCity::CacheWallPieces(const VX5Vector& q, float g, const VX5Vector& p, float h)
{
    const VX5Vector along(p.x - q.x, p.y - q.y);
    const float length = Length(along);
    const VX5Vector u = length > 0.0f ? VX5Vector(along.x / length, along.y / length) : VX5Vector(0.0f, 0.0f);
    const auto pieces = static_cast<int32_t>(std::floor(length / WallPieceSpacing + 0.25f));
    const float angle = std::atan2(u.y, u.x);
    for (int32_t k = 0; k < pieces; ++k)
    {
        const float s = 0.5f * length - 0.5f * static_cast<float>(pieces - 1) * WallPieceSpacing +
                        static_cast<float>(k) * WallPieceSpacing;
        VX5Matrix transform = VX5Matrix::RotationY(angle);
        transform.m[3][0] = q.y + u.y * s;
        transform.m[3][1] = g + (h - g) * s / length;
        transform.m[3][2] = q.x + u.x * s;
        wallPieceTransforms.push_back(transform);
        wallPieceInverseRotations.push_back(VX5Matrix::RotationY(-angle));
    }
}

void RMCity::CacheEntrances()
{
    towerTransforms.clear();
    towerInverseRotations.clear();
    wallPieceTransforms.clear();
    wallPieceInverseRotations.clear();
    cornerAngles.clear();
    outwardNormals.clear();
    entrances.clear();
    if (wallPoints.empty())
        return;
    const std::string cityName = VX5ToNarrow(name);
    RMGame* game = GetGame();
    const size_t count = wallPoints.size();
    const auto worldPoint = [&](size_t k) {
        return VX5Vector(anchor.x + wallPoints[k].x, anchor.y + wallPoints[k].y);
    };
    for (size_t i = 0; i < count; ++i)
    {
        const WallPoint& node = wallPoints[i];
        const VX5Vector p = worldPoint(i);
        const VX5Vector previous = worldPoint(i == 0 ? count - 1 : i - 1);
        const VX5Vector next = worldPoint(i + 1 == count ? 0 : i + 1);
        const VX5Vector a = Unit(VX5Vector(p.x - previous.x, p.y - previous.y));
        const VX5Vector b = Unit(VX5Vector(p.x - next.x, p.y - next.y));
        // The left normal of the incoming wall plus the right normal of the outgoing one.
        VX5Vector n = Unit(VX5Vector(b.y - a.y, a.x - b.x));
        const VX5Vector offset(node.x, node.y);
        if (Length(n) == 0.0f)
        {
            // The outline folds back on itself here: the corner faces the anchor.
            n = Length(offset) > 0.0f ? Unit(VX5Vector(-offset.x, -offset.y)) : VX5Vector(1.0f, 0.0f);
        }
        else if (Dot(n, offset) > 0.0f)
            n = VX5Vector(-n.x, -n.y);

        const float wallAngle = std::atan2(n.y, n.x);
        const float turn = wallAngle + std::numbers::pi_v<float>;
        VX5Matrix transform = VX5Matrix::RotationY(turn);
        transform.m[3][0] = p.y;
        transform.m[3][1] = node.height;
        transform.m[3][2] = p.x;
        towerTransforms.push_back(transform);
        towerInverseRotations.push_back(VX5Matrix::RotationY(-turn));
        const size_t before = i == 0 ? count - 1 : i - 1;
        CacheWallPieces(previous, wallPoints[before].height, p, node.height);
        const VX5Vector outward(-n.x, -n.y);
        outwardNormals.push_back(outward);
        cornerAngles.push_back(std::acos(std::clamp(Dot(a, n), -1.0f, 1.0f)) + CornerAngleMargin);

        if (!node.gate)
            continue;
        const VX5Vector probe(p.x - GateProbeDistance * n.x, p.y - GateProbeDistance * n.y);
        RMPathRegion* outside = game != nullptr ? game->FindPathRegionAt(probe) : nullptr;
        if (outside == nullptr)
        {
            PlatformDebugOutput(VX5FormatString("Could not find adjacent region to city gate (%s)\n", cityName.c_str()));
            continue;
        }
        const uint32_t flags = outside->GetFlags();
        if ((flags & RMPathRegion::FlagCity) != 0)
            PlatformDebugOutput(
                VX5FormatString("Error caching city (%s) entrances. Entrance is inside city region.", cityName.c_str()));
        if ((flags & RMPathRegion::FlagLand) == 0 || (flags & RMPathRegion::FlagClosed) != 0)
            PlatformDebugOutput(VX5FormatString("Error caching city (%s) entrances. Region (%d) is blocked or water.",
                                                cityName.c_str(), outside->GetID()));
        Entrance entrance;
        VX5Vector crossing;
        if (const RMPathEdge* edge = outside->FindCrossedNeighbour(p, probe, &crossing))
        {
            entrance.position = VX5Vector(crossing.x + EntranceEdgeOffset * outward.x,
                                          crossing.y + EntranceEdgeOffset * outward.y);
            const VX5Vector& e = edge->GetDirection();
            entrance.facing = VX5Vector(-e.y, e.x);
        }
        else
        {
            entrance.position = VX5Vector(p.x + EntranceFallbackDistance * outward.x,
                                          p.y + EntranceFallbackDistance * outward.y);
            entrance.facing = outward;
            PlatformDebugOutput(
                VX5FormatString("City (%s) entrance does not intersect region edge\n", cityName.c_str()));
        }
        entrances.push_back(entrance);
    }
}
