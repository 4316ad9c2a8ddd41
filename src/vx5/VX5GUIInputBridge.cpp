// VX5GUIInputBridge: one forwarding callback per binding name.
#include "vx5/VX5GUIInputBridge.h"

#include "vx5/GUI/VX5GUIInputEvent.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"


namespace
{
// Looks the root window and its callbacks up afresh on every event, so a root that has gone or a
// callback removed since the last Refresh gives false instead of a stale call.
bool Offer(VX5App& application, const std::string& name, const VX5GUIInputEvent& event)
{
    VX5RootWindow* root = application.GetRootWindow();
    if (root == nullptr || root->GetCallbacks().Count(name) == 0)
        return false;
    return root->GetCallbacks().Dispatch(name, event, *root, application.GetCursorManager().GetCursorPosition());
}
} // namespace

void VX5GUIInputBridge::Refresh()
{
    VX5RootWindow* root = m_application.GetRootWindow();
    VX5InputManager& input = m_application.GetInputManager();
    const auto& bindings = input.GetBindings();
    // Several bindings may carry one name; upper_bound jumps past all of them, so each name is
    // handled once.
    for (auto binding = bindings.begin(); binding != bindings.end(); binding = bindings.upper_bound(binding->first))
    {
        const std::string& name = binding->first;
        const bool registered = root != nullptr && root->GetCallbacks().Count(name) != 0;
        const auto bridged = m_names.find(name);
        if (!registered)
        {
            // Erasing the entry destroys its handle along with the key that the callbacks point
            // to.
            if (bridged != m_names.end())
                m_names.erase(bridged);
            continue;
        }
        // A name bridged earlier keeps its handle, so repeated calls to Refresh do not bind it
        // twice.
        if (bridged != m_names.end())
            continue;
        const auto entry = m_names.emplace(name, std::make_unique<VX5InputCallbackHandle>()).first;
        VX5App& application = m_application;
        // The callbacks point at the key stored in the map, whose address holds until that entry
        // is erased, and not at the binding's own string.
        const std::string* key = &entry->first;
        VX5InputCallbackSpec spec;
        spec.onBegin = [&application, key](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        { return Offer(application, *key, VX5GUIInputEvent{VX5GUIInputEvent::Kind::Press}); };
        // Only a press passes Dispatch's answer back; the results for release and axis events are
        // dropped.
        spec.onEnd = [&application, key](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        { Offer(application, *key, VX5GUIInputEvent{VX5GUIInputEvent::Kind::Release}); };
        spec.onAxis = [&application, key](const VX5InputCallbackBinding&, VX5InputCallbackSpec&,
                                          const VX5InputAxis& axis, float amount)
        { Offer(application, *key, VX5GUIInputEvent{VX5GUIInputEvent::Kind::Axis, axis.axisId, amount}); };
        entry->second->Bind(input, key->c_str(), spec);
    }
}
