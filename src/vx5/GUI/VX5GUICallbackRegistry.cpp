// VX5GUICallbackRegistry: registration, removal and the dispatch of an event along the input walk.
#include "vx5/GUI/VX5GUICallbackRegistry.h"

#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/GUI/VX5GUIInputWalk.h"
#include "vx5/VX5Exception.h"

#include <algorithm>
#include <vector>

uint64_t VX5GUICallbackRegistry::Register(const std::string& name, const VX5GUICallbackSet& set)
{
    // The check runs before anything is stored, so a refused set leaves the registry unchanged. An
    // equal set under another name is accepted.
    for (const Entry& entry : m_entries)
        if (entry.name == name && entry.set.IsSameAs(set))
            VX5_THROW(VX5Exception, "Callback named '" + name + "' duplicates existing callback in input manager.");
    m_entries.push_back(Entry{m_nextId, name, set});
    // Ids start at 1 and aren't reused: after 1 and 2, removing 2 still makes the next one 3, so
    // an old id can't remove a newer entry.
    return m_nextId++;
}

void VX5GUICallbackRegistry::Unregister(uint64_t id)
{
    m_entries.remove_if([id](const Entry& entry) { return entry.id == id; });
}

size_t VX5GUICallbackRegistry::Count(const std::string& name, const VX5EntityGUIWindow* owner) const
{
    // A null owner means no filter, so sets with and without an owner are counted together.
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.name == name && (owner == nullptr || entry.set.owner == owner);
    }));
}

bool VX5GUICallbackRegistry::Dispatch(const std::string& name, const VX5GUIInputEvent& event,
                                      VX5EntityGUIWindow& root, const VX5Vector& cursor) const
{
    // Returning true from the visitor means the event was taken and becomes the result of
    // Dispatch.
    return VX5GUIInputWalk::Walk(root, cursor, [&](VX5EntityGUIWindow* window, VX5WindowIteratorPhase phase) {
        if (phase == VX5WindowIteratorPhase::End)
            return false;
        // A callback may change the registrations or close windows: the sets are copied first.
        std::vector<VX5GUICallbackSet> offered;
        for (const Entry& entry : m_entries)
        {
            // A null window matches exactly the sets without owner.
            if (entry.name != name || entry.set.owner != window)
                continue;
            // Lying under the cursor is not enough for a window's set; it must also carry
            // windowFlag. Other phases don't test the flag.
            if (window != nullptr && phase == VX5WindowIteratorPhase::UnderCursor && !entry.set.windowFlag)
                continue;
            offered.push_back(entry.set);
        }
        for (const VX5GUICallbackSet& set : offered)
            if (set.Offer(event, phase))
                return true;
        return false;
    });
}

void VX5GUICallbackHandle::Bind(VX5GUICallbackRegistry& registry, const std::string& name,
                                const VX5GUICallbackSet& set)
{
    // Releasing first lets a handle bind an equal set again without colliding with its own entry.
    // m_registry is set only after Register returns, so an exception leaves the handle unbound.
    Release();
    m_id = registry.Register(name, set);
    m_registry = &registry;
}

void VX5GUICallbackHandle::Release()
{
    // A null registry marks the unbound state, which makes repeated calls harmless. A bound handle
    // needs its registry to be still alive here.
    if (m_registry == nullptr)
        return;
    m_registry->Unregister(m_id);
    m_registry = nullptr;
    m_id = 0;
}
