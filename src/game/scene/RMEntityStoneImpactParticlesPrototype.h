// RMEntityStoneImpactParticlesPrototype: builds the types of the class "stoneimpactparticles".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "stoneimpactparticles" by the game's application; builds RMEntityStoneImpactParticlesType.
class RMEntityStoneImpactParticlesPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "stoneimpactparticles";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
