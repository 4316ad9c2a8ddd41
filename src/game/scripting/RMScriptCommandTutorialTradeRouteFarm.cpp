// RMScriptCommandTutorialTradeRouteFarm: how the farm step leads the player to a route from the farm to
// "Dravena".
#include "game/scripting/RMScriptCommandTutorialTradeRouteFarm.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/world/RMGame.h"

// Checks ownership first, then the farm's route, then the selection, so a route that already
// reaches the city needs no selected farm. While such a route stands, Step only runs a timer and
// then ends. Otherwise it picks the caption and focus for what the player has to do next.
uint32_t RMScriptCommandTutorialTradeRouteFarm::Step(RMGame& game, RMEntityGameScene&, const Frame& frame)
{
    RMEntityBuilding& farm = Require(Named().Building(game, DravenaFarmName), DravenaFarmName);
    RMCity& dravena = Require(Named().City(game, DravenaName), DravenaName);
    if (!dravena.IsPlayerControlled() || !farm.IsPlayerControlled())
        return Done;
    const RMTradeRoute* route = farm.tradeRouteLink.Get();
    // A route may run either way, so the city counts at its start or its end.
    if (route != nullptr && (route->GetStartHolding() == &dravena || route->GetEndHolding() == &dravena))
    {
        if (m_routeTimer > RouteDelay)
            return Done;
        ClearFocus(game);
        ShowCaption(1660, false);
        // The sum is kept if the route goes away: 6 seconds before and a little over 4 after a new
        // one pass the limit.
        m_routeTimer += frame.raw / 1000.0f;
    }
    else if (!farm.IsSelected())
    {
        ShowMarkedCaption(1673);
        SetFocus(game, FocusFarm, &farm);
    }
    else if (route != nullptr)
        SetFocus(game, FocusFarm, &farm);
    else
    {
        ShowMarkedCaption(1656);
        SetFocus(game, FocusFarmAndCity, &farm, &dravena);
    }
    return Blocked;
}
