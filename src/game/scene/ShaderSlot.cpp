// ShaderSlot: the files of the slots under the settings and their load order.
#include "game/scene/ShaderSlot.h"

#include "game/app/RMSettings.h"

// Turns the graphics settings into a table of shader file names indexed by slot, and gives the
// order in which those files load. ChooseFiles first reduces the settings to a few yes/no choices,
// using ReflectionsOn and RefractionsOn for the water, then fills the table by position. LoadOrder
// does not depend on the settings; its numbers are indices into that table, so the two must agree
// on which slots hold no file.
std::array<const char*, ShaderSlot::Count> ShaderSlot::ChooseFiles(const RMSettings& settings)
{
    // A distance of zero or less puts the same basic file in slots 0 and 1, so near and distant
    // units then share one shader.
    const bool basicUnits = settings.unitShaderLODDist <= 0.0f;
    const bool shadows = settings.shadowMap;
    // Any terrain or city setting other than High counts as low.
    const bool lowTerrain = settings.terrainShader != RMSettings::TerrainShader::High;
    const bool lowCities = settings.cityShader != RMSettings::CityShader::High;
    const bool reflections = ReflectionsOn(settings);
    const bool refractions = RefractionsOn(settings);
    const char* water = reflections && refractions ? "water high.shd"
                        : reflections              ? "water high reflect.shd"
                        : refractions              ? "water high refract.shd"
                                                   : "water low.shd";
    // Position is the slot number, so inserting or moving an entry shifts the slots after it away
    // from the constants in the header and from LoadOrder. The two null entries are slots 15 and
    // 39.
    return {
        basicUnits ? "UnitBasic.shd" : "UnitFull.shd",
        basicUnits ? "UnitBasic.shd" : "UnitDistant.shd",
        "UnitReflect.shd",
        "UnitRefract.shd",
        "UnitHighlight.shd",
        "SkinnedUnitShadowMap.shd",
        "BrigadeOutlines.shd",
        "Forest.shd",
        "ForestShadows.shd",
        shadows ? "GroundCover.shd" : "GroundCoverNoShadows.shd",
        "GroundCover Trees.shd",
        "GroundCover Shadows.shd",
        shadows ? "GroundCover Crops.shd" : "GroundCover Crops NoShadows.shd",
        lowTerrain ? "Terrain Low.shd" : "Terrain Blend Bump.shd",
        water,
        nullptr,
        "Terrain Reflect.shd",
        lowTerrain ? "Terrain Refract.shd" : "Terrain Refract Bump.shd",
        "ReflectionOverlay.shd",
        "TerrainShadowMap.shd",
        "TerrainShadowOverlay.shd",
        "ShadowVolumeFront.shd",
        "ShadowVolumeBack.shd",
        "Miniatures.shd",
        "ShadowVolumeMiniatures.shd",
        "ShadowVolumePillars.shd",
        "ShadowVolumePlane.shd",
        lowCities ? "Buildings Low.shd" : "Props.shd",
        "PropShadowMap.shd",
        "BlurH.shd",
        "BlurV.shd",
        "GrassDisplacement.shd",
        "DisplacementCopy.shd",
        lowCities ? "Buildings Low.shd" : "Buildings Bump.shd",
        "BuildingReflect.shd",
        "BuildingPreview.shd",
        "SkinnedObjects.shd",
        "SkinnedShadowVolumes.shd",
        "Missiles.shd",
        nullptr,
        "FogSimple.shd",
        "StrategyMapDetail.shd",
        "StrategyMapBackground.shd",
        "BuildingDecal.shd",
        "BuildingDecalLight.shd",
        "BloodDecal.shd",
        "Buffs.shd",
        "Roads.shd",
        "PathLine.shd",
        "Boundary.shd",
    };
}

bool ShaderSlot::ReflectionsOn(const RMSettings& settings)
{
    return settings.terrainReflections || settings.cityReflections || settings.unitReflections ||
           settings.groundCoverReflections;
}

bool ShaderSlot::RefractionsOn(const RMSettings& settings)
{
    return settings.terrainRefractions || settings.cityRefractions || settings.unitRefractions ||
           settings.groundCoverRefractions;
}

const std::array<uint32_t, ShaderSlot::LoadedCount>& ShaderSlot::LoadOrder()
{
    // Nearly ascending, but a few slots load out of turn, such as 6 before 5, 14 before 13, and 9
    // to 12 only after 37. Slots 15 and 39 are absent because their table entries are null.
    static const std::array<uint32_t, LoadedCount> order{
        0,  1,  2,  3,  4,  6,  5,  7,  8,  14, 13, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
        29, 30, 31, 32, 34, 33, 35, 36, 37, 9,  11, 10, 12, 41, 42, 38, 40, 43, 44, 45, 47, 46, 48, 49};
    return order;
}
