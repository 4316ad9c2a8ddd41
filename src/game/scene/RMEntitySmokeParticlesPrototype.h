// RMEntitySmokeParticlesPrototype: builds the types of the class "smokeparticles".
#pragma once

#include "vx5/Entities/VX5EntityTypePrototype.h"

// Registered under "smokeparticles" by the game's application; builds RMEntitySmokeParticlesType.
class RMEntitySmokeParticlesPrototype : public VX5EntityTypePrototype
{
public:
    static constexpr const char* ClassKeyword = "smokeparticles";

    VX5EntityBaseType* CreateType(VX5App* application, VX5ConfigNode* node) override;
};
