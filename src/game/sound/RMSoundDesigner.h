// RMSoundDesigner: the game's sound design, as far as the application needs it: an object it owns.
#pragma once

#include <cstdint>
#include <vector>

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

    // Switches the music to a mode of the composer (0 while a game loads, 2 while it is played);
    // there is no music yet, so each switch is only recorded, in order.
    void SetMusicMode(int32_t mode) { m_musicModes.push_back(mode); }
    const std::vector<int32_t>& GetMusicModes() const { return m_musicModes; }
    // Whether the sound groups cache their sounds in the background; off while a game loads, so
    // that the loading steps cache them instead.
    void SetBackgroundCaching(bool enabled) { m_backgroundCaching = enabled; }
    bool IsBackgroundCaching() const { return m_backgroundCaching; }

private:
    std::vector<int32_t> m_musicModes;
    bool m_backgroundCaching = true;
};
