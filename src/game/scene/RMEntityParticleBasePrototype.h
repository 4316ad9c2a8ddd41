// RMEntityParticleBasePrototype: builds the types of the class "particlebase".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "particlebase" by the game's application; builds RMEntityParticleBaseType.
class RMEntityParticleBasePrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "particlebase";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
