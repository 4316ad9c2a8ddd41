// RMBuildingStage: one construction stage of a building type, with its particles, terrain decals,
// sound and buffs; and the records it is made of.
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5TextureResource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// When a stage's particle system runs (kept as read from its definition word).
enum RMBuildingParticleKind : int32_t
{
    ParticleConstruction = 0, // while the building's construct command is worked on
    ParticleDestruction = 1,  // while its dismantle command is worked on
    ParticleSiege = 2,        // while its fire burns above the threshold
    ParticleActive = 3,       // while the stage value is a whole number
};

// A particle system that a stage shows at an offset from the building.
struct RMBuildingStageParticle
{
    RMBuildingParticleKind kind = ParticleConstruction;
    VX5EntitySpec system;
    float offset[3] = {0.0f, 0.0f, 0.0f};
    float burnThreshold = 0.0f;
};

// A square of terrain texture laid under the building: its half size and texture rectangle.
struct RMBuildingDecal
{
    static constexpr float DefaultSize = 2.0f;

    VX5ResourceHolder<VX5TextureResource> texture;
    std::string textureName;
    float size = DefaultSize;
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    bool flag = false;
};

// A stage buff: the buff kind and the value it gives.
struct RMBuildingStageBuff
{
    int32_t kind = 0;
    float value = 0.0f;
};

// One construction stage: the mesh layers it shows (from the layer after the previous stage's
// last up to its own last), what runs while it stands and the sound it makes.
struct RMBuildingStage
{
    // The object sound index meaning no sound.
    static constexpr int32_t NoSound = 56;

    int32_t firstMeshLayer = 0;
    int32_t lastMeshLayer = 0;
    std::vector<RMBuildingStageParticle> particles;
    std::vector<RMBuildingDecal> decals;
    int32_t sound = NoSound;
    std::vector<RMBuildingStageBuff> buffs;
};
