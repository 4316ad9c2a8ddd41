// VX5InputCallbackHandle: binding and releasing one registration.
#include "vx5/VX5InputCallbackHandle.h"

#include "vx5/VX5InputManager.h"

void VX5InputCallbackHandle::Bind(VX5InputManager& manager, const char* name, const VX5InputCallbackSpec& spec)
{
    // The name is compared by address: the same text at another address registers anew.
    if (m_manager == &manager && m_name == name && m_spec == spec)
        return;
    Release();
    m_name = name;
    m_spec = spec;
    manager.AddCallback(name, m_spec);
    // Set only after AddCallback succeeded, so that a refused registration is not removed later.
    m_manager = &manager;
}

void VX5InputCallbackHandle::Release()
{
    if (m_manager == nullptr)
        return;
    VX5InputManager* manager = m_manager;
    // Cleared before the call, so that a nested Release returns at once.
    m_manager = nullptr;
    manager->RemoveCallback(m_name, m_spec);
    m_name = nullptr;
    m_spec.ownerWindow = 0;
}
