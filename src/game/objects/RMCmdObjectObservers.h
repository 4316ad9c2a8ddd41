// RMRefreshObservers: tells everything registered with a commandable object that the object changed.
#pragma once

#include "game/objects/RMCmdObject.h"

#include <vector>

// Refreshes every observer of the object (a quest subtask following its cargo, contents, garrison or
// routes), walking a copy: a refresh may change the list. Whatever changes a cargo slot's amount
// directly calls it after the change, as TakeCargo does.
inline void RMRefreshObservers(RMCmdObject& object)
{
    for (RMCmdObject::Observer* observer : std::vector<RMCmdObject::Observer*>(object.observers))
        observer->Refresh();
}
