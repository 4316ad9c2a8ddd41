// RMScriptCommandTutorialTradeRouteFarm: the tutorial step "tutorialtraderoutefarm", which waits for a trade
// route between "Dravena Farm" and "Dravena".
#pragma once

#include "game/scripting/RMScriptCommandTutorial.h"

/*
 * "tutorialtraderoutefarm": ends at once when the farm or the city is not the player's, and when
 * a trade route of the farm with "Dravena" at one end has stood RouteDelay seconds of the game
 * clock's raw time (1660, unmarked, no focus). Before: 1673 while the farm is not selected (focus
 * 1, the farm); a selected farm with a route elsewhere keeps the caption it has (focus 1); else
 * 1656 (focus 2, the farm and the city).
 */
class RMScriptCommandTutorialTradeRouteFarm : public RMScriptCommandTutorial
{
public:
    static constexpr float RouteDelay = 10.0f;
    enum Focus : uint32_t
    {
        FocusNone = 0,
        FocusFarm = 1,
        FocusFarmAndCity = 2,
    };

    RMScriptCommandTutorialTradeRouteFarm() : RMScriptCommandTutorial(CameraOnEnd::Stop) {}

protected:
    uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) override;

private:
    float m_routeTimer = 0.0f;
};
