// RMBrigade: the brigade against the screen: whether the pointer is over it, where a box beside it goes, and what it lets go when it leaves the view.
#include "game/brigades/RMBrigade.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMScreenBox.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// The box around a brigade on the strategy map, and around each unit in the world view.
constexpr float MapBoxHalfSize = 1.6f;
constexpr float UnitBoxHalfSize = 0.3f;
constexpr float UnitBoxHeight = 0.5f;
// The anchor's points: how far they stand off along the view, and how high.
constexpr float FarAnchorStep = 3.0f;
constexpr float NearAnchorStep = 0.3f;
constexpr float HeldAnchorRaise = 6.0f;
constexpr float UncachedAnchorHeight = 1.0f;
constexpr float UnitAnchorRaise = 0.5f;
// With the centre point added first, a brigade hands at most 200 points to the anchor placement.
constexpr uint32_t MostAnchorUnits = 199;
constexpr float AnchorFadeLimit = 0.5f;
// The world point (x, height, z) of a map point (u along z, v along x).
VX5Vector3D WorldPoint(const VX5Vector& map, float height)
{
    // The axes swap: map point (3, 5) at height 2 becomes world point (5, 2, 3).
    return VX5Vector3D(map.y, height, map.x);
}
} // namespace

// Without a game or a scene the blend reads 0, so callers take their world view branch.
float RMBrigade::GetSceneStrategyBlend() const
{
    const RMGame* game = GetGame();
    const RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    return scene != nullptr ? scene->GetStrategyMapBlend() : 0.0f;
}

bool RMBrigade::PickOnScreen(float& depth, const VX5Vector& point, const RMScreenBox::Axes& axes,
                             const VX5Matrix& viewProjection) const
{
    // Any blend above 0 already picks by the single map box, while GetScreenAnchor waits for a
    // full 1. At a blend of 0.4 the pointer tests the map box, but the anchor of a cached,
    // uncontained brigade still follows its units.
    if (GetSceneStrategyBlend() > 0.0f)
        return RMHitTestScreenBox(point.x, point.y, pos, MapBoxHalfSize, 0.0f,
                                  GetSelectionRadius() + ComputeLoadFactor(), axes, viewProjection, depth);
    for (const UnitEntry& entry : units)
    {
        const RMEntityUnit* unit = entry.Live();
        if (unit == nullptr || unit->visible == 0)
            continue;
        // The first unit hit in list order ends the search.
        if (RMHitTestScreenBox(point.x, point.y, unit->position, UnitBoxHalfSize, unit->height,
                               unit->height + UnitBoxHeight, axes, viewProjection, depth))
            return true;
    }
    return false;
}

// Gathers world points for the brigade and lets RMPlaceScreenAnchor turn them into a screen
// position. Without a camera, out stays a default vector and ownPoint is not written.
void RMBrigade::GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow& window, bool below, bool clamp,
                                const VX5Vector& boxSize, VX5Vector* ownPoint) const
{
    out = VX5Vector();
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr)
        return;
    const VX5Vector along = RMScreenBox::AxesOf(camera->GetDirection()).forward;
    // The sign turns the step round for a box below. With a view along (0, 1) and a brigade at
    // (10, 10), the far step of 3 gives (10, 13) above and (10, 7) below.
    const float side = below ? -1.0f : 1.0f;
    const auto step = [&](const VX5Vector& from, float distance) {
        return VX5Vector(from.x + along.x * distance * side, from.y + along.y * distance * side);
    };

    std::vector<VX5Vector3D> points;
    // A contained brigade takes the map placement at any blend, so this test must come before the
    // one for cached units.
    if (GetSceneStrategyBlend() >= 1.0f || IsInContainer())
        points.push_back(WorldPoint(step(pos, FarAnchorStep), below ? 0.0f : ComputeLoadFactor() + HeldAnchorRaise));
    else if (!IsCached())
        points.push_back(WorldPoint(step(pos, FarAnchorStep), below ? 0.0f : UncachedAnchorHeight));
    else
    {
        // The centre goes in unconditionally, so the list is not empty even when each unit is
        // skipped below.
        points.push_back(WorldPoint(step(pos, NearAnchorStep), centreHeight));
        uint32_t taken = 0;
        for (const UnitEntry& entry : units)
        {
            const RMEntityUnit* unit = entry.Live();
            if (taken == MostAnchorUnits)
                break;
            if (unit == nullptr || unit->HasFlag(RMEntityUnit::FlagOutOfWorld) || unit->opacity < AnchorFadeLimit)
                continue;
            points.push_back(
                WorldPoint(step(unit->position, NearAnchorStep), unit->height + (below ? 0.0f : UnitAnchorRaise)));
            // Only units that gave a point count towards the limit; skipped ones do not use it up.
            ++taken;
        }
    }

    const VX5Matrix viewProjection = VX5Matrix::Multiply(camera->GetViewMatrix(), camera->GetProjectionMatrix());
    RMPlaceScreenAnchor(points, viewProjection, window, below, clamp, boxSize, out, ownPoint);
}

// Once the base class has released its part, a cached brigade that is no longer shown clears the
// visible mark of its live units. PickOnScreen passes over units without that mark, so they stop
// answering the pointer in the world view.
void RMBrigade::ReleaseResources()
{
    RMCmdObject::ReleaseResources();
    const bool stillShown = (viewLevel == 1 || viewLevel == 2) && viewState == 1;
    if (stillShown || !IsCached())
        return;
    for (const UnitEntry& entry : units)
        if (RMEntityUnit* unit = entry.Live())
            unit->visible = 0;
}
