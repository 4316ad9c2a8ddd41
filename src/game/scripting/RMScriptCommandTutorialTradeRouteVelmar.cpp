// RMScriptCommandTutorialTradeRouteVelmar: how the Velmar step leads the player to connect the two cities.
#include "game/scripting/RMScriptCommandTutorialTradeRouteVelmar.h"

#include "game/scripting/RMScriptLookups.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"

// Runs a timer while the two cities are connected and otherwise asks for "Velmar" to be selected,
// then for the link to "Dravena"; ownership is tested before either, each frame.
uint32_t RMScriptCommandTutorialTradeRouteVelmar::Step(RMGame& game, RMEntityGameScene&, const Frame& frame)
{
    RMCity& dravena = Require(Named().City(game, DravenaName), DravenaName);
    RMCity& velmar = Require(Named().City(game, VelmarName), VelmarName);
    if (!dravena.IsPlayerControlled() || !velmar.IsPlayerControlled())
        return Done;
    if (dravena.IsConnectedTo(velmar.GetID()))
    {
        if (m_routeTimer > RouteDelay)
            return Done;
        ClearFocus(game);
        ShowMarkedCaption(1654);
        // Adds up connected time without resetting it, so a break in the connection only holds the
        // count. The limit is tested before this frame is added.
        m_routeTimer += frame.raw / 1000.0f;
    }
    else if (!velmar.IsSelected())
    {
        ShowMarkedCaption(1668);
        SetFocus(game, FocusVelmar, &velmar);
    }
    else
    {
        ShowMarkedCaption(1655);
        SetFocus(game, FocusBoth, &velmar, &dravena);
    }
    return Blocked;
}
