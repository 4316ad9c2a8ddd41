// VX5InputConnection: the input manager's records of a connection, its window index and an activation.
#pragma once

#include "vx5/VX5InputManager.h"

#include <map>
#include <memory>
#include <string>

// One callback and one binding of the same name, each copied: callbacks get these copies.
// Removed connections are marked, so that a callback that removed its own registration while the
// dispatch still holds the connection is not called again.
struct VX5InputManager::Connection
{
    uint64_t order = 0;
    uint64_t callbackId = 0;
    std::string name;
    VX5InputCallbackBinding binding;
    VX5InputCallbackSpec spec;
    bool removed = false;
};

// The connections of one owner window under each of their buttons and axes, in the order made.
struct VX5InputManager::WindowIndex
{
    std::multimap<VX5InputButton, ConnectionPtr> buttons;
    std::multimap<VX5InputAxis, ConnectionPtr> axes;
};

// An activation of a connection: 0 new, 1 waiting for its time, 2 active, 3 ended.
struct VX5InputManager::ActivePress
{
    enum State : uint32_t
    {
        New = 0,
        Waiting = 1,
        Active = 2,
        Ended = 3,
    };

    ConnectionPtr connection;
    uint32_t state = New;
    bool released = false;
    bool waitsForDouble = false;
    float cursorTravel = 0.0f;
    uint32_t time = 0;
};
