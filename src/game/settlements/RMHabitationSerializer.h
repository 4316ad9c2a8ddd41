// RMHabitationSerializer: the saved-game binding of a holding: its commandable-object part, in its own
// element.
#pragma once

#include "game/objects/RMCmdObjectSerializer.h"
#include "game/settlements/RMHabitation.h"

// Writes and reads no key of its own: the holding's commandable-object keys go into and come from
// the element the binding is given, the holding's own, ahead of the keys its class adds there.
template <> class VX5BoundSerializer<RMHabitation> : public VX5BoundSerializerBase<RMHabitation>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override { Object().Save(element); }
    void DoLoad(const VX5XMLTree& element) override { Object().Load(element); }
};
