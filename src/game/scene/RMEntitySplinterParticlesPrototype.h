// RMEntitySplinterParticlesPrototype: builds the types of the class "splinterparticles".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "splinterparticles" by the game's application; builds RMEntitySplinterParticlesType.
class RMEntitySplinterParticlesPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "splinterparticles";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
