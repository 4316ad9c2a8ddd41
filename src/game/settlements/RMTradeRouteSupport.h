// RMTradeRouteSupport: the small look-ups that the trade route's parts share: rule constants, the clock and caravan brigades.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"

#include <string_view>

namespace RMTradeRouteSupport
{
// The rule constant of that key; 0.0 for a key the table does not have.
inline float RuleConstant(std::string_view name)
{
    const int32_t index = RMRuleConstantIndex(name);
    return index < 0 ? 0.0f : g_ruleConstants[static_cast<size_t>(index)];
}

// The running game's day; 0.0 without a game.
inline float CurrentDay(const RMGame* game)
{
    return game != nullptr ? game->GetGameTime().GetDay() : 0.0f;
}

// The brigade no longer serves a route.
inline void UntieBrigade(RMBrigade& brigade)
{
    brigade.tradeRouteLink = VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>();
}
} // namespace RMTradeRouteSupport
