// RMScriptCommandTutorialDravena: the tutorial step "tutorialdravena", which waits for "Wardens" to take
// "Dravena".
#pragma once

#include "game/scripting/RMScriptCommandTutorial.h"

/*
 * "tutorialdravena": ends at once when "Wardens" is in contact with an enemy (either combat
 * timer below ContactLimit); ends when "Dravena" has been the player's for CaptureDelay seconds,
 * its capture timer counting from a fresh capture order on it on the game clock's raw time (1653,
 * no focus); ends when "Wardens" has carried the flag bits 0x100 or 0x400 for FlagDelay seconds
 * (1657, unmarked). Before: 1652 while it is selected (focus 1, it and the city), 1670 or 1671
 * while it is held (focus 3, its holder), else 1672 for three seconds of scaled time after a
 * deselect or 1669 (focus 2, "Wardens").
 */
class RMScriptCommandTutorialDravena : public RMScriptCommandTutorial
{
public:
    static constexpr float ContactLimit = 0.05f;
    static constexpr float CaptureDelay = 10.0f;
    static constexpr float FlagDelay = 5.0f;
    static constexpr uint32_t WatchedFlags = 0x100 | 0x400;
    enum Focus : uint32_t
    {
        FocusNone = 0,
        FocusWardensAndCity = 1,
        FocusWardens = 2,
        FocusHolder = 3,
    };

    RMScriptCommandTutorialDravena() : RMScriptCommandTutorial(CameraOnEnd::Stop) {}

protected:
    uint32_t Step(RMGame& game, RMEntityGameScene& scene, const Frame& frame) override;

private:
    float m_captureTimer = 0.0f;
    float m_flagTimer = 0.0f;
    DeselectTimer m_deselect;
};
