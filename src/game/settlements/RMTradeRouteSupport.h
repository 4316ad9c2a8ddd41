// RMTradeRouteSupport: the small look-ups that the trade route's parts share: rule constants, the clock and caravan brigades.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/types/VX5NumericHelpers.h"

#include <cmath>

#include <string_view>

namespace RMTradeRouteSupport
{
// The rule constant of that key; 0.0 for a key the table does not have.
inline float RuleConstant(std::string_view name)
{
    return RMRuleConstant(name);
}

// The running game's day; 0.0 without a game.
inline float CurrentDay(const RMGame* game)
{
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}

// The nearest integer as the panels show amounts: floor(x + 0.5), so a half goes up, also below
// zero. Raises the rounding error for a value beyond 32 bits.
inline int32_t Nearest(float value)
{
    return VX5IRound(std::floor(static_cast<double>(value) + 0.5));
}

// The brigade no longer serves a route.
inline void UntieBrigade(RMBrigade& brigade)
{
    brigade.tradeRouteLink = VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>();
}
} // namespace RMTradeRouteSupport
