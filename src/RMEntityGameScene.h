// RMEntityGameScene: the in-game scene, as far as the running game needs it: it registers itself with the game.
#pragma once

#include <cstdint>
#include <string>

class RMApp;

// Stands in for the game scene until the game scene and HUD are built: constructing it registers
// it as the running game's scene, and destroying it clears that registration. Of its per-frame
// work it runs the brigade scheduler (all six levels, in ascending order) with the frame's count of
// brigade updates, which the brigades raise and its debug statistics show. Its windows, tags and
// the rest of its frame come with the scene.
class RMEntityGameScene
{
public:
    explicit RMEntityGameScene(RMApp* application);
    RMEntityGameScene(const RMEntityGameScene&) = delete;
    RMEntityGameScene& operator=(const RMEntityGameScene&) = delete;
    virtual ~RMEntityGameScene();

    // The frame's brigade updates: the count back to 0, then the running game's brigade scheduler.
    void UpdateBrigades();
    // One brigade has made its update in this frame.
    void CountBrigadeUpdate() { ++m_brigadeUpdates; }
    uint32_t GetBrigadeUpdateCount() const { return m_brigadeUpdates; }
    // The debug statistics line of the brigade updates: "\nBrigades Updates: %d\n".
    std::wstring GetBrigadeUpdateText() const;

    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application;
    uint32_t m_brigadeUpdates = 0;
};
