// RMScriptCommandTutorialResupply: the tutorial step "tutorialresupply", which waits for "Wardens" to take in
// supplies.
#pragma once

#include "game/scripting/RMScriptCommandTutorial.h"

/*
 * "tutorialresupply": locks the player's camera on its first run and ends once the supplies of
 * "Wardens" pass SupplyShare of its supply capacity. Before: 1667 while it gathers supplies (buff
 * 9, no focus), 1666 while it is selected (focus 2, it and the holding of id HoldingId), 1670 or
 * 1668 while it is in "Velmar" (focus 1), else 1672 for three seconds of scaled time after a
 * deselect or 1669 (focus 3, "Wardens"). A missing holding fails as any missing object does.
 */
class RMScriptCommandTutorialResupply : public RMScriptCommandTutorial
{
public:
    static constexpr float SupplyShare = 0.9f;
    static constexpr uint32_t GatherSupplyBuff = 9;
    static constexpr uint32_t HoldingId = 3248;
    enum Focus : uint32_t
    {
        FocusNone = 0,
        FocusVelmar = 1,
        FocusHolding = 2,
        FocusWardens = 3,
    };

    RMScriptCommandTutorialResupply() : RMScriptCommandTutorial(CameraOnEnd::Stop) {}

protected:
    void FirstRun(RMGame& game, RMEntityGameScene& scene) override;
    uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) override;

private:
    DeselectTimer m_deselect;
};
