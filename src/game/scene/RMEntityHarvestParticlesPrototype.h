// RMEntityHarvestParticlesPrototype: builds the types of the class "harvestparticles".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "harvestparticles" by the game's application; builds RMEntityHarvestParticlesType.
class RMEntityHarvestParticlesPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "harvestparticles";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
