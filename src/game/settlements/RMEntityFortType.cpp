// RMEntityFortType: the fort's own definition keys.
#include "game/settlements/RMEntityFortType.h"

#include "vx5/Entities/VX5ConfigNode.h"

// Reads the fort's own keys over the defaults set in the class, once the base constructor has had
// the same node.
RMEntityFortType::RMEntityFortType(VX5App* application, VX5ConfigNode* node)
    : RMBuildingKindType(application, node)
{
    if (node != nullptr)
    {
        if (node->FirstChild("unitcapacity") != 0)
            node->ReadChildInts(&unitcapacity, 1);
        if (node->FirstChild("tradenode1ent") != 0)
            node->ReadClassAndType(tradenode1ent);
        if (node->FirstChild("tradenode2ent") != 0)
            node->ReadClassAndType(tradenode2ent);
        if (node->FirstChild("turretent") != 0)
            node->ReadClassAndType(turretent);
        if (node->FirstChild("turretpos") != 0)
        {
            // Preset to zero, so no component is left uninitialised.
            float values[3] = {0.0f, 0.0f, 0.0f};
            node->ReadChildFloats(values, 3);
            turretpos = VX5Vector3D(values[0], values[1], values[2]);
        }
    }
    // Stands outside the null check, so a type built without a node gets it too.
    numportraits = PortraitCount;
}
