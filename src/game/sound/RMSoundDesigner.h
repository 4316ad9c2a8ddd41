// RMSoundDesigner: the game's sound design, as far as the application needs it: an object it owns.
#pragma once

#include <cstdint>

// Created by a loading step of a game start and owned and deleted by the application. Its sound
// groups, environment sounds and music composer come with the game's sound design; until then it
// holds nothing.
class RMSoundDesigner
{
public:
    RMSoundDesigner() = default;
    RMSoundDesigner(const RMSoundDesigner&) = delete;
    RMSoundDesigner& operator=(const RMSoundDesigner&) = delete;
    virtual ~RMSoundDesigner() = default;

    // The per-frame sound-design update (frame milliseconds); nothing to update yet.
    virtual void Think(float) {}
    // Plays the GUI sound of that type (the sound keys' order); nothing to play yet.
    virtual void PlayGUISound(uint32_t) {}
};
