// RMEntityMineType: the mine type's own key.
#include "game/settlements/RMEntityMineType.h"

#include "vx5/Entities/VX5ConfigNode.h"

// Lets the base class read the definition, keeps 40 unless "unitcapacity" is present, then
// overwrites any portrait count read.
RMEntityMineType::RMEntityMineType(VX5App* application, VX5ConfigNode* node) : RMBuildingKindType(application, node)
{
    if (node != nullptr && node->FirstChild("unitcapacity") != 0)
        node->ReadChildInts(&unitcapacity, 1);
    numportraits = MinePortraits;
}
