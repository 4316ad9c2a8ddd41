// RMCollisionManager: the game's owner of the collision systems, relaxing the active ones every frame and deleting the released ones.
#pragma once

#include "game/units/RMCollisionSystem.h"
#include "vx5/types/VX5PtrList.h"

#include <cstdint>

class RMApp;

// Made with the game and destroyed with it; the list owns its systems. No brigade of this game
// makes a system, so in play the list stays empty. Main thread only.
class RMCollisionManager
{
public:
    using SystemLink = VX5PtrListIterTypes::tracked_iterator<RMCollisionSystem>;

    explicit RMCollisionManager(RMApp* application) : m_application(application) {}
    RMCollisionManager(const RMCollisionManager&) = delete;
    RMCollisionManager& operator=(const RMCollisionManager&) = delete;

    // A new system (state 0, no objects), appended to the list; the caller keeps the link as
    // its handle.
    SystemLink CreateSystem();
    // Every frame, paused or not: each system in list order is updated, and deleted when it was
    // released.
    void Update();
    // The system of the brigade that "debugbrigadeformation" names, when that brigade and its
    // system still exist.
    void AddDebugLines(uint32_t*& cursor, uint32_t& count, uint32_t limit) const;

    RMApp* GetApplication() const { return m_application; }
    uint32_t GetSystemCount() const { return m_systems.size(); }
    // The frames stepped so far.
    uint32_t GetUpdateCount() const { return m_updateCount; }

private:
    RMApp* m_application;
    VX5PtrList<RMCollisionSystem, VX5PtrListLinkTypes::TrackedLink<RMCollisionSystem>> m_systems;
    uint32_t m_updateCount = 0;
};
