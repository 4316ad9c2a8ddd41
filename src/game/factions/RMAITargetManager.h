// RMAITargetManager: the AI's target manager, as far as start-up needs it: created and started by the
// application.
#pragma once

#include <cstdint>

class RMApp;

// Owned by the application, which creates it after the running game. The computer factions'
// targets and their look-ups come with the AI; until then it keeps its application, and its
// start and its per-frame step have nothing to do.
class RMAITargetManager
{
public:
    explicit RMAITargetManager(RMApp* application) : m_application(application) {}
    RMAITargetManager(const RMAITargetManager&) = delete;
    RMAITargetManager& operator=(const RMAITargetManager&) = delete;
    virtual ~RMAITargetManager() = default;

    // Answers 1.
    virtual uint32_t Init() { return 1; }
    // The per-frame step (frame time in milliseconds).
    virtual void Think(float) {}

    RMApp* GetApplication() const { return m_application; }

private:
    RMApp* m_application;
};
