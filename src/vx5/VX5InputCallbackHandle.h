// VX5InputCallbackHandle: an owner's registration of one named input callback with the input manager.
#pragma once

#include "vx5/VX5InputCallbackSpec.h"

class VX5InputManager;

/*
 Kept by the code that registers a callback (a window, a scene, the application). Bind registers
 a copy of the callback spec under the name; Release, a later Bind with other values and the handle's
 destruction unregister it. The name is kept as a pointer, not copied: names have static
 lifetime. Main thread only; a callback may bind and release handles, its own too, while it runs.
*/
class VX5InputCallbackHandle
{
public:
    VX5InputCallbackHandle() = default;
    VX5InputCallbackHandle(const VX5InputCallbackHandle&) = delete;
    VX5InputCallbackHandle& operator=(const VX5InputCallbackHandle&) = delete;
    ~VX5InputCallbackHandle() { Release(); }

    // Nothing happens when the handle holds the same manager, the same name pointer and an equal
    // spec. Otherwise releases, stores the three and registers the callback spec under the name; raises
    // the manager's duplicate error (the handle then holds the new values, unregistered).
    void Bind(VX5InputManager& manager, const char* name, const VX5InputCallbackSpec& spec);
    // Unregisters the callback when it is registered; the handle is then empty.
    void Release();

    bool IsBound() const { return m_manager != nullptr; }
    const char* GetName() const { return m_name; }
    const VX5InputCallbackSpec& GetSpec() const { return m_spec; }

private:
    VX5InputManager* m_manager = nullptr;
    const char* m_name = nullptr;
    VX5InputCallbackSpec m_spec;
};
