// RMObjectSound: the condition names of object sounds.
#pragma once

#include <cstdint>
#include <string_view>

// The sounds a world object makes are chosen by condition bits: what the object is (heavy or light
// infantry, civilians, shields, javelins, cavalry) and what it stands on (short or long grass,
// forest, deep or shallow water, stone or wood building sites). Unit modes and triggers name them.
class RMObjectSound
{
public:
    // The bit of the condition name, compared without case: "infantryheavy" 1, "infantrylight" 2,
    // "infantryciv" 4, "shield" 8, "javelins" 16, "cavalry" 32, "grassshort" 64, "grasslong" 128,
    // "forest" 256, "waterdeep" 512, "watershallow" 1024, "constructionstone" 2048,
    // "constructionwood" 4096. Raises VX5Exception "Unrecognized object sound layer: <name>" for
    // any other name.
    static uint32_t LayerTypeFromName(std::string_view name);
};
