// RMObjectSound: the names of the object sound types and of the object sound layer bits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What kind of object or ground a sound belongs to: unit modes, unit types, layers and sound
// groups name these bits; a world object passes its bits when it makes a sound.
enum RMObjectSoundLayerType : uint32_t
{
    RMObjectSoundLayerInfantryHeavy = 1,
    RMObjectSoundLayerInfantryLight = 2,
    RMObjectSoundLayerInfantryCiv = 4,
    RMObjectSoundLayerShield = 8,
    RMObjectSoundLayerJavelins = 16,
    RMObjectSoundLayerCavalry = 32,
    RMObjectSoundLayerGrassShort = 64,
    RMObjectSoundLayerGrassLong = 128,
    RMObjectSoundLayerForest = 256,
    RMObjectSoundLayerWaterDeep = 512,
    RMObjectSoundLayerWaterShallow = 1024,
    RMObjectSoundLayerConstructionStone = 2048,
    RMObjectSoundLayerConstructionWood = 4096,
};

/*
 The noises of world objects, chosen by object sound type (the position of its name in
 ObjectSoundTypeNames, RMSoundKeys) and filtered by layer bits. The sounds themselves are not built
 yet: this class holds only the two name look-ups, which the definition readers use.
*/
class RMObjectSound
{
public:
    // Number of the layer bits, lowest first.
    static constexpr uint32_t LayerTypeCount = 13;

    // The type of the first name equal to text ignoring case, 0 to 54; 56 when none is.
    static int32_t TypeFromName(std::string_view text);
    // The bit of the first layer name equal to text ignoring case. Raises VX5Exception
    // "Unrecognized object sound layer: <text>" for any other text.
    static uint32_t LayerTypeFromName(std::string_view text);
    // The name of a single layer bit; the empty text for 0, several bits or an unknown bit.
    static std::string LayerTypeToName(uint32_t bit);
};
