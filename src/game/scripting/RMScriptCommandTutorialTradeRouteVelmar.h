// RMScriptCommandTutorialTradeRouteVelmar: the tutorial step "tutorialtraderoutevelmar", which waits for
// "Dravena" and "Velmar" to be connected.
#pragma once

#include "game/scripting/RMScriptCommandTutorial.h"

/*
 * "tutorialtraderoutevelmar": ends at once when either city is not the player's, and when the
 * two have been connected by a trade route for RouteDelay seconds of the game clock's raw time
 * (1654, no focus). Before: 1668 while "Velmar" is not selected (focus 1, "Velmar"), else 1655
 * (focus 2, both cities).
 */
class RMScriptCommandTutorialTradeRouteVelmar : public RMScriptCommandTutorial
{
public:
    static constexpr float RouteDelay = 10.0f;
    enum Focus : uint32_t
    {
        FocusNone = 0,
        FocusVelmar = 1,
        FocusBoth = 2,
    };

    RMScriptCommandTutorialTradeRouteVelmar() : RMScriptCommandTutorial(CameraOnEnd::Stop) {}

protected:
    uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) override;

private:
    float m_routeTimer = 0.0f;
};
