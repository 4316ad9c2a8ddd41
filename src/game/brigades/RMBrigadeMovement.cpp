// RMBrigadeMovement: the brigade as a mobile object: its answers to the mover, its path test, a failed way, and the width of its formation along the way ahead.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMEntityCommand.h"
#include "game/world/RMGame.h"

#include <algorithm>
#include <cmath>

namespace
{
// A brigade closer to its goal than this (squared) needs no path.
constexpr float PathDistanceLimit = 0.3f;
} // namespace

int32_t RMBrigade::SetGoal(const VX5Vector& point)
{
    RMGame* game = GetGame();
    if (game == nullptr || game->IsPositionBlocked(point, region, GetMovementFlags()))
        return 0;
    const float moved = VX5Vector::Distance(pos, point);
    MoveTo(point);
    // Without cached units the brigade's centre is its position.
    centre = pos;
    moveAmount += moved;
    return 1;
}

float RMBrigade::GetPathWidth() const
{
    if (IsGroupRoot(0) && groupWidth > 0.0f)
        return groupWidth;
    const RMEntityFormation* formation = GetFormation(CurrentFormation);
    return formation != nullptr ? formation->GetWidth() : RMMobileObject::GetPathWidth();
}

float RMBrigade::GetDirectionDot(const VX5Vector& v) const
{
    // The wider the front, the dearer a turn; a brigade stepping out of a container turns freely.
    if (containerExit != nullptr)
        return 0.0f;
    float width = 0.0f;
    if (dummy)
    {
        float bounds[4] = {};
        CalcGroupBounds(bounds, RMFormationManager::LocalTarget, 0, 0);
        width = std::fabs(bounds[2] - bounds[0]);
    }
    else if (const RMEntityFormation* formation = GetFormation(CurrentFormation))
        width = formation->GetWidth();
    const float alignment = dir.Dot(v);
    return alignment > 0.0f ? (1.0f - alignment) * (width + 1.0f) : width + 1.0f;
}

bool RMBrigade::NeedsPath(float squaredDistance) const
{
    if (currentCommand != nullptr && currentCommand->GetCommand() == RMEntityCommandType::CommandAttack &&
        currentCommand->GetVariables().contains(RMEntityCommandType::VariableEngagedEnemy))
        return false;
    return squaredDistance > PathDistanceLimit;
}

bool RMBrigade::TestPathRegion(void*, const RMPathRegion*)
{
    return false;
}

void RMBrigade::LeaveGroup(uint32_t layer)
{
    // The grid closes over its place first; then it keeps no link into the group.
    formationManager.Detach(layer);
    formationManager.ClearLinks(layer);
}
