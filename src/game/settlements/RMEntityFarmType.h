// RMEntityFarmType: the farm type, class id "FARM"; its buildings are RMEntityFarm.
#pragma once

#include "game/settlements/RMBuildingKindType.h"
#include "game/settlements/RMEntityFarm.h"
#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/types/VX5Colour.h"

/*
 The building definition and the farm's own keys, each read from the first child of its name (an
 absent key keeps its default). Only the particle types of a field's flames and smoke are used by
 the farm; the others are kept with the type for the definitions that name them.
*/
class RMEntityFarmType : public RMBuildingKindType<VX5FourCC("FARM"), RMEntityFarm>
{
public:
    RMEntityFarmType(VX5App* application, VX5ConfigNode* node);

    float harvestamount = 100.0f;
    float reqburnpoints = 1000.0f;
    float harvestmandays = 300.0f;
    VX5EntitySpec cropmesh;
    VX5EntitySpec harvestparticleemitter;
    VX5EntitySpec fireparticleemitter;
    VX5EntitySpec smokeparticleemitter;
    VX5Colour harvestcolour = VX5Colour(1.0f, 1.0f, 1.0f, 1.0f);
    VX5Colour burncolour = VX5Colour(1.0f, 1.0f, 1.0f, 1.0f);
};
