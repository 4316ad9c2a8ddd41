// RMEntityFortType: the fort type, class id "Fort"; its buildings are RMEntityFort.
#pragma once

#include "game/settlements/RMBuildingKindType.h"
#include "game/settlements/RMEntityFort.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>

/*
 The building definition and the fort's own keys, each read from the first child of its name
 (an absent key keeps its default): "unitcapacity", the building types of the two trade nodes
 ("tradenode1ent", "tradenode2ent"), the turret's entity type ("turretent"; no class name, no
 turret) and its offset in the fort's frame ("turretpos"). A fort shows eight portraits, whatever
 the definition says.
*/
class RMEntityFortType : public RMBuildingKindType<VX5FourCC("Fort"), RMEntityFort>
{
public:
    static constexpr int32_t PortraitCount = 8;

    RMEntityFortType(VX5App* application, VX5ConfigNode* node);

    int32_t unitcapacity = 40;
    VX5EntitySpec tradenode1ent;
    VX5EntitySpec tradenode2ent;
    VX5EntitySpec turretent;
    VX5Vector3D turretpos = VX5Vector3D(0.0f, 0.0f, 0.0f);
};
