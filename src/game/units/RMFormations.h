// RMFormations: the saved-game record of one formation slot of a brigade.
#pragma once

#include <cstdint>

class RMFormationOwner;
class VX5XMLTree;

/*
 Binds one formation slot of a brigade to an XML element. The record names the formation's type by
 its formation type id ("formtype", exact), and unless the brigade is held in a container
 ("usedefault") its measurements and every slot ("pos": "offset", then "dir", "rank" and "flags"
 left out at their defaults), then the fields of its class: "rowunits" for every shape, "maxcols"
 for a wedge and "startradius" for a circle (left out at 0). Jitter, rows, the footprint cache and
 the target width are not stored, so a loaded formation has no jitter.
*/
class RMFormations
{
public:
    RMFormations(RMFormationOwner& brigade, uint32_t slot) : m_brigade(brigade), m_slot(slot) {}

    // Raises "This should never happen; the save code assumes that the object has been
    // initialized.  Did you specify .Default() for the serializer object?" for an empty slot.
    void SaveBrigadeFormation(VX5XMLTree& element) const;
    // Makes the formation from the brigade type's formation type for the id and stores it into the
    // slot; nothing changes when it raises "Error loading brigade. %s formation is not defined.",
    // "Error creating brigade formation entity: %s" or the value readers' errors.
    void LoadBrigadeFormation(const VX5XMLTree& element) const;

private:
    RMFormationOwner& m_brigade;
    uint32_t m_slot;
};
