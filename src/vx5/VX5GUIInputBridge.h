// VX5GUIInputBridge: hands the activations of bindings to the callbacks the window tree registered under their names.
#pragma once

#include "vx5/VX5InputCallbackHandle.h"

#include <map>
#include <memory>
#include <string>

class VX5App;

/*
 The window tree keeps its windows' input callbacks in its own registry (the root window's), and
 walks the tree itself when one of their names fires. For every binding name under which that
 registry holds callbacks, the bridge registers one callback without window that passes the
 binding's begin, end and axis movement on to the registry with the cursor's position, and takes
 the activation only when a window took it. Refresh, once per frame, bridges the names that came
 to the registry and lets go of those that left it.
*/
class VX5GUIInputBridge
{
public:
    explicit VX5GUIInputBridge(VX5App& application) : m_application(application) {}
    VX5GUIInputBridge(const VX5GUIInputBridge&) = delete;
    VX5GUIInputBridge& operator=(const VX5GUIInputBridge&) = delete;

    void Refresh();
    size_t GetNameCount() const { return m_names.size(); }

private:
    VX5App& m_application;
    // By name; the handles keep a pointer to the map's key.
    std::map<std::string, std::unique_ptr<VX5InputCallbackHandle>> m_names;
};
