// VX5InputManager: the application's input: once per frame it reads the devices and dispatches bindings.
#pragma once

#include "vx5/Core/VX5MsecTime.h"

#include <cstdint>

class VX5App;

// A member of the application, constructed with it. The application's think calls Update once
// per frame, after the game thinks and before the cursor and the window tree.
//
// Not here yet: the keyboard, mouse and controller devices, the bindings read from the controls
// file and the named callbacks they reach. Update so far only keeps the time of its frame.
class VX5InputManager
{
public:
    explicit VX5InputManager(VX5App* application) : m_application(application) {}
    VX5InputManager(const VX5InputManager&) = delete;
    VX5InputManager& operator=(const VX5InputManager&) = delete;

    // Reads the devices and dispatches the bindings of this frame (frame time in milliseconds).
    void Update(float frameTime);

    VX5App* GetApplication() const { return m_application; }
    // Frames updated so far, the frame time and the stamp of the last one.
    uint32_t GetUpdateCount() const { return m_updateCount; }
    float GetLastFrameTime() const { return m_lastFrameTime; }
    VX5MsecTime GetLastUpdateTime() const { return m_lastUpdateTime; }

private:
    VX5App* m_application;
    uint32_t m_updateCount = 0;
    float m_lastFrameTime = 0.0f;
    VX5MsecTime m_lastUpdateTime;
};
