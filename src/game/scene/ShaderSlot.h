// ShaderSlot: the world scene's shader table: which file each slot holds under the settings, and the order
// the files load in.
#pragma once

#include <array>
#include <cstdint>

class RMSettings;

/*
 Slot k of the table draws render list k. The settings choose cheaper files for some slots (unit,
 ground-cover, terrain and building shaders) and one of four water shaders by whether any
 reflections or refractions are on. Slots 15 and 39 are never loaded.
*/
struct ShaderSlot
{
    static constexpr uint32_t Count = 50;
    static constexpr uint32_t LoadedCount = 48;
    static constexpr uint32_t Terrain = 13;
    static constexpr uint32_t TerrainReflect = 16;
    // The slots whose files make the shadow maps: the shadow map itself and its two blurs.
    static constexpr uint32_t TerrainShadowMap = 19;
    static constexpr uint32_t TerrainShadowOverlay = 20;
    static constexpr uint32_t Miniatures = 23;
    static constexpr uint32_t Props = 27;
    static constexpr uint32_t BlurH = 29;
    static constexpr uint32_t BlurV = 30;
    static constexpr uint32_t FogSimple = 40;
    static constexpr uint32_t BuildingDecal = 43;
    static constexpr uint32_t Buffs = 46;

    // The file of every slot under the settings; null for the slots that are never loaded.
    static std::array<const char*, Count> ChooseFiles(const RMSettings& settings);
    // Whether the water reflections or refractions are on: any of their four settings.
    static bool ReflectionsOn(const RMSettings& settings);
    static bool RefractionsOn(const RMSettings& settings);
    // The loaded slots in the order their files load.
    static const std::array<uint32_t, LoadedCount>& LoadOrder();
};
