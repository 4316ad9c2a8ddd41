// RMCollisionManager: the units' collision manager, as far as the running game's frame needs it.
#pragma once

#include <cstdint>

class RMApp;

// Stands in for the collision manager until the units are built: built with the application and
// owned by the game, it has no collision groups yet, so a step resolves nothing; it counts its
// steps.
class RMCollisionManager
{
public:
    explicit RMCollisionManager(RMApp* application) : m_application(application) {}
    RMCollisionManager(const RMCollisionManager&) = delete;
    RMCollisionManager& operator=(const RMCollisionManager&) = delete;

    void Step() { ++m_stepCount; }

    RMApp* GetApplication() const { return m_application; }
    uint32_t GetStepCount() const { return m_stepCount; }

private:
    RMApp* m_application;
    uint32_t m_stepCount = 0;
};
