// RMEntityCargoPile: leaving the pile index, and the choice of a free spot for a new pile.
#include "game/objects/RMEntityCargoPile.h"

#include "game/world/RMGame.h"
#include "vx5/VX5Exception.h"

#include <vector>

namespace
{
// Two piles closer than this (squared) would stand in one another.
constexpr float PileSpacingSquared = 0.1f;
// The half side of the square around a candidate in which the index is asked for piles.
constexpr float SearchHalfSize = 1.0f;
// The movement medium a pile must be open to: land.
constexpr uint32_t LandMedium = 2;

bool HasPileNear(const RMGame& game, const VX5Vector& point)
{
    const VX5QuadTreeRect area{point.x - SearchHalfSize, point.y - SearchHalfSize, point.x + SearchHalfSize,
                               point.y + SearchHalfSize};
    std::vector<RMCmdObject*> found;
    game.GetDeathPileIndex().Query(area, static_cast<const RMWorldObject::Plane2D*>(nullptr), 0, found);
    for (const RMCmdObject* pile : found)
    {
        VX5Vector position;
        pile->GetPosition(position);
        if (VX5Vector::DistanceSquared(position, point) < PileSpacingSquared)
            return true;
    }
    return false;
}
} // namespace

RMEntityCargoPile::~RMEntityCargoPile()
{
    // The entry is cleared with the index itself, so a live link means the index is still there.
    RMGame* game = GetGame();
    if (m_inPileIndex && game != nullptr && GetListLink().IsValid())
        game->GetDeathPiles().Remove(GetListLink());
}

VX5Vector RMEntityCargoPile::FindSafePosition(const RMGame& game, const VX5Vector* candidates, uint32_t count,
                                              const VX5Vector* fallback)
{
    for (uint32_t i = 0; i < count; ++i)
        if (!game.IsPositionBlocked(candidates[i], nullptr, LandMedium) && !HasPileNear(game, candidates[i]))
            return candidates[i];
    if (fallback == nullptr)
        VX5_THROW(VX5Exception, "Could not find safe pos for cargo pile and no default pos was given.");
    return *fallback;
}
