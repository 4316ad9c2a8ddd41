// VX5GUICallbackSet: the callbacks a window or other owner registers under one input callback name.
#pragma once

#include "vx5/GUI/VX5GUIInputEvent.h"
#include "vx5/GUI/VX5WindowIteratorPhase.h"

#include <functional>

class VX5EntityGUIWindow;

// The owner (a window, or none), four callbacks, any of which may be empty, and the window flag.
// The press handler answers whether it took the event; the window test answers, for the phase of
// the walk, whether the owner takes the event. A set owned by a window is offered when the walk
// visits its window (in the under-cursor phase only with the window flag); a set without an owner
// in the unclaimed phase.
struct VX5GUICallbackSet
{
    VX5EntityGUIWindow* owner = nullptr;
    std::function<bool(const VX5GUIInputEvent&)> press;
    std::function<void(const VX5GUIInputEvent&)> release;
    std::function<void(const VX5GUIInputEvent&)> axis;
    std::function<bool(VX5WindowIteratorPhase)> windowTest;
    bool windowFlag = false;

    // Same owner, the same callbacks present and the same flag: one set registered twice.
    bool IsSameAs(const VX5GUICallbackSet& other) const;
    // Calls the handler of the event's kind, then the window test; true when either took it.
    bool Offer(const VX5GUIInputEvent& event, VX5WindowIteratorPhase phase) const;
};
