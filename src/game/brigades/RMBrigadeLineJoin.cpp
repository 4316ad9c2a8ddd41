// RMBrigade: the line a dragged brigade may join, and its place in that line.
#include "game/brigades/RMBrigade.h"

#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMEntityWorldScene.h"

namespace
{
using Kind = RMFormationManager::PosType;
using Dir = RMFormationManager::LinkDir;
// Any measure is below the first best.
constexpr float NoMeasure = 8999999488.0f;
// A line is joined only when the point lies this close to its formation.
constexpr float JoinReach = 1.0f;

void ClearJoinState()
{
    g_joinCandidate = RMBrigade::Link();
    g_joinOffset = 0.0f;
    g_joinSide = 0;
    g_joinFormationSlot = 0;
}
} // namespace

void RMBrigade::FindLineJoinCandidate(const RMEntityWorldScene& scene, const VX5Vector& point) const
{
    float best = NoMeasure;
    const RMBrigade* found = nullptr;
    float foundAlong = 0.0f;
    uint32_t foundSide = 0;
    uint32_t foundSlot = 0;
    for (const RMBrigade* other : scene.GetVisibleBrigades())
    {
        if (other == nullptr || !other->gameListLink.IsValid() || !CanJoinGroupOf(*other))
            continue;
        // A brigade alone is placed by its local target, a grouped one by its place in the group.
        const uint32_t slot = other->IsInGroup(0) ? Kind::GroupTarget : Kind::LocalTarget;
        float distance = 0.0f;
        float along = 0.0f;
        uint32_t side = 0;
        if (!FindFormationSide(*other, slot, point, distance, along, side) || !(distance < best))
            continue;
        best = distance;
        found = other;
        foundAlong = along;
        foundSide = side;
        foundSlot = slot;
    }
    if (found == nullptr || best > JoinReach)
    {
        ClearJoinState();
        return;
    }
    g_joinCandidate = found->gameListLink;
    g_joinOffset = foundAlong;
    g_joinSide = static_cast<int32_t>(foundSide);
    g_joinFormationSlot = static_cast<int32_t>(foundSlot);
}

float RMBrigade::ComputeLineJoin(RMBrigade& candidate, uint32_t side, float lateral, float along, bool preview)
{
    const auto dir = static_cast<Dir>(side % RMFormationManager::Directions);
    const bool flank = dir == Dir::left || dir == Dir::right;
    float growth = 0.0f;
    InsertIntoGroup(candidate, dir, flank ? lateral : lateral + along, flank ? along : 0.0f, preview ? 1 : 0, growth);
    return growth;
}
