// VX5GUICallbackRegistry: the input callback sets registered under their names, and their dispatch.
#pragma once

#include "vx5/GUI/VX5GUICallbackSet.h"

#include <cstdint>
#include <list>
#include <string>

class VX5EntityGUIWindow;
struct VX5Vector;

/*
 * The named callbacks of the window tree ("GUI", "DefaultButton", ...), kept until the input
 * manager holds them. Several sets may share a name; one equal to a set already under the name
 * is refused. Dispatch is what the input manager calls when a binding of the name fires: the
 * walk of VX5GUIInputWalk over the tree, offering each visited window its sets of that name, and
 * the sets without owner in the unclaimed phase, until one takes the event.
 *
 * Registrations are made and removed through VX5GUICallbackHandle. Main thread only.
 */
class VX5GUICallbackRegistry
{
public:
    VX5GUICallbackRegistry() = default;
    VX5GUICallbackRegistry(const VX5GUICallbackRegistry&) = delete;
    VX5GUICallbackRegistry& operator=(const VX5GUICallbackRegistry&) = delete;

    // Registers the set and answers its id; raises "Callback named '<name>' duplicates existing
    // callback in input manager." for an equal set under the name.
    uint64_t Register(const std::string& name, const VX5GUICallbackSet& set);
    void Unregister(uint64_t id);
    // How many sets are registered under the name (for one owner, when it is given).
    size_t Count(const std::string& name, const VX5EntityGUIWindow* owner = nullptr) const;

    // Offers the event to the tree under root with the cursor at the screen point; true when a
    // set took it.
    bool Dispatch(const std::string& name, const VX5GUIInputEvent& event, VX5EntityGUIWindow& root,
                  const VX5Vector& cursor) const;

private:
    struct Entry
    {
        uint64_t id;
        std::string name;
        VX5GUICallbackSet set;
    };

    std::list<Entry> m_entries;
    uint64_t m_nextId = 1;
};

// One owner's registration of one set; released when the handle goes or is bound again.
class VX5GUICallbackHandle
{
public:
    VX5GUICallbackHandle() = default;
    VX5GUICallbackHandle(const VX5GUICallbackHandle&) = delete;
    VX5GUICallbackHandle& operator=(const VX5GUICallbackHandle&) = delete;
    ~VX5GUICallbackHandle() { Release(); }

    // Releases an earlier registration, then registers the set under the name.
    void Bind(VX5GUICallbackRegistry& registry, const std::string& name, const VX5GUICallbackSet& set);
    void Release();
    bool IsBound() const { return m_registry != nullptr; }

private:
    VX5GUICallbackRegistry* m_registry = nullptr;
    uint64_t m_id = 0;
};
