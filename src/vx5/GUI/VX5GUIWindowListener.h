// VX5GUIWindowListener: a record that asks a window to report one of its events.
#pragma once

#include <cstdint>
#include <string>

class VX5EntityGUIWindow;

// The window tree fires event 0, with an empty name, on a child just before its parent destroys
// it because it was marked for destruction. A listener is called for its event id when its name
// filter is empty or equal to the name fired; it gets its user data, the window, the event id and
// its own name filter. Two listeners equal in all four members are the same listener.
struct VX5GUIWindowListener
{
    using Callback = void (*)(void* userData, VX5EntityGUIWindow* window, int32_t eventId,
                              const std::string& name);

    int32_t eventId = 0;
    std::string nameFilter;
    void* userData = nullptr;
    Callback callback = nullptr;

    bool operator==(const VX5GUIWindowListener&) const = default;
};
