// VX5GUICallbackSet: comparing sets and offering an event to one.
#include "vx5/GUI/VX5GUICallbackSet.h"

// Compares two registrations and lets one of them answer an input event. Callbacks are compared by
// presence alone, because std::function offers no comparison between two stored functions.
bool VX5GUICallbackSet::IsSameAs(const VX5GUICallbackSet& other) const
{
    return owner == other.owner && static_cast<bool>(press) == static_cast<bool>(other.press) &&
           static_cast<bool>(release) == static_cast<bool>(other.release) &&
           static_cast<bool>(axis) == static_cast<bool>(other.axis) &&
           static_cast<bool>(windowTest) == static_cast<bool>(other.windowTest) && windowFlag == other.windowFlag;
}

bool VX5GUICallbackSet::Offer(const VX5GUIInputEvent& event, VX5WindowIteratorPhase phase) const
{
    bool taken = false;
    switch (event.kind)
    {
    case VX5GUIInputEvent::Kind::Press:
        taken = press && press(event);
        break;
    case VX5GUIInputEvent::Kind::Release:
        if (release)
            release(event);
        break;
    case VX5GUIInputEvent::Kind::Axis:
        if (axis)
            axis(event);
        break;
    }
    // Runs for every event kind, even after the press handler took the event. It can raise the
    // answer to true but never lower it.
    if (windowTest && windowTest(phase))
        taken = true;
    return taken;
}
