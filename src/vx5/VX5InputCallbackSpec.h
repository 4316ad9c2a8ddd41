// VX5InputCallbackSpec: what code that wants input registers under an action name: its owner window and its
// four callbacks.
#pragma once

#include "vx5/GUI/VX5WindowIteratorPhase.h"
#include "vx5/VX5InputBinding.h"

#include <array>
#include <cstdint>
#include <functional>

class VX5EntityGUIWindow;

/*
 A plain value, copied into the input manager when it is registered. Every callback receives the
 binding that fired and the manager's copy of the callback spec (one copy per binding it is connected
 to), so that it can read and write that copy's active flag.
   - onBegin: a binding activates; false refuses the activation; empty counts as true.
   - onEnd: the activation ends.
   - onAxis: an axis of the binding moved, with the binding's own axis entry and the value
     scaled by that entry's sensitivity.
   - filter: asked at every position of the window walk; false skips the callback there.
 The owner window (0 for none) decides where in the walk the callback is found; followsCursor
 lets it take part in the walk over the windows under the cursor and be activated early by
 cursor movement.

 Specs are ordered by owner window, then by the run-time types of the four callables (an empty
 slot counts as void), then by the flag bytes as one number, then by followsCursor. Two specs
 are equal when neither orders before the other: the bound objects themselves are not compared,
 so one owner cannot register the same kind of callback twice under one name.
*/
struct VX5InputCallbackSpec
{
    using BeginFunction = std::function<bool(const VX5InputCallbackBinding&, VX5InputCallbackSpec&)>;
    using EndFunction = std::function<void(const VX5InputCallbackBinding&, VX5InputCallbackSpec&)>;
    using AxisFunction =
        std::function<void(const VX5InputCallbackBinding&, VX5InputCallbackSpec&, const VX5InputAxis&, float)>;
    using FilterFunction =
        std::function<bool(const VX5InputCallbackBinding&, VX5InputCallbackSpec&, VX5WindowIteratorPhase)>;

    explicit VX5InputCallbackSpec(uintptr_t ownerWindow = 0) : ownerWindow(ownerWindow) {}

    uintptr_t ownerWindow; // the owning window's address; 0 for none
    bool followsCursor = false;
    BeginFunction onBegin;
    EndFunction onEnd;
    AxisFunction onAxis;
    FilterFunction filter;
    std::array<uint8_t, 4> flags{}; // not read by the manager; part of the equality
    bool active = false;            // set by the manager while an activation of this copy runs

    bool operator<(const VX5InputCallbackSpec& other) const;
    bool operator==(const VX5InputCallbackSpec& other) const { return !(*this < other) && !(other < *this); }
};

// The owner window id of a window's callbacks: the address of its window part, as the window walk
// meets it.
inline uintptr_t VX5InputOwnerId(const VX5EntityGUIWindow* window)
{
    return reinterpret_cast<uintptr_t>(window);
}
