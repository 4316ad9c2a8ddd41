// DrawFlag: the layers and debug views the world scene draws, by the names the "draw" command knows them by.
#pragma once

#include <cstdint>
#include <string_view>

// The bits of the world scene's draw flags.
enum DrawFlag : uint32_t
{
    DrawTrees = 0x1,
    DrawReflect = 0x2,
    DrawReflectTerrain = 0x4,
    DrawUnits = 0x8,
    DrawUnitShadows = 0x10,
    DrawCities = 0x20,
    DrawRoads = 0x40,
    DrawWater = 0x80,
    DrawProps = 0x100,
    DrawGroundCover = 0x200,
    DrawNodes = 0x400,
    DrawAudioEnv = 0x800,
    DrawAudioUnits = 0x1000,
    DrawAudioBuildings = 0x2000,
    DrawUnitForces = 0x4000,
    DrawParticles = 0x8000,
    DrawGrid = 0x10000,
    DrawSupplyGrid = 0x20000,
    DrawFog = 0x40000,
    DrawAIActions = 0x80000,
    DrawFrustum = 0x100000,
    DrawPressurePlates = 0x200000,
    DrawBuffs = 0x400000,
    DrawSiegeLines = 0x800000,
    DrawBoundary = 0x1000000,
    DrawRaidRoutes = 0x2000000,
    DrawShadowMap = 0x4000000,
    DrawMusic = 0x8000000,
    // A new scene's flags: trees, reflect, units, unit shadows, cities, water, props, ground
    // cover, particles and buffs.
    DrawDefault = 0x004083BB,
};

struct DrawFlagName
{
    const char* name;
    uint32_t bits;
};

// The 28 layer names and "default", in the order of their bits.
inline constexpr DrawFlagName DrawFlagNames[] = {
    {"trees", DrawTrees},
    {"reflect", DrawReflect},
    {"reflectterrain", DrawReflectTerrain},
    {"units", DrawUnits},
    {"unitshadows", DrawUnitShadows},
    {"cities", DrawCities},
    {"roads", DrawRoads},
    {"water", DrawWater},
    {"props", DrawProps},
    {"groundcover", DrawGroundCover},
    {"nodes", DrawNodes},
    {"audioenv", DrawAudioEnv},
    {"audiounits", DrawAudioUnits},
    {"audiobuildings", DrawAudioBuildings},
    {"unitforces", DrawUnitForces},
    {"particles", DrawParticles},
    {"grid", DrawGrid},
    {"supplygrid", DrawSupplyGrid},
    {"fog", DrawFog},
    {"aiactions", DrawAIActions},
    {"frustum", DrawFrustum},
    {"pressureplates", DrawPressurePlates},
    {"buffs", DrawBuffs},
    {"siegelines", DrawSiegeLines},
    {"boundary", DrawBoundary},
    {"raidroutes", DrawRaidRoutes},
    {"shadowmap", DrawShadowMap},
    {"music", DrawMusic},
    {"default", DrawDefault},
};

// The bits of the name (exactly as written); false for a name that is not one of them.
inline bool FindDrawFlag(std::string_view name, uint32_t& bits)
{
    for (const DrawFlagName& entry : DrawFlagNames)
        if (name == entry.name)
        {
            bits = entry.bits;
            return true;
        }
    return false;
}
