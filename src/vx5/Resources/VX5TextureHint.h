// VX5TextureHint: how the textures that one hint of the texture hints file names are loaded.
#pragma once

#include <cstdint>
#include <vector>

/*
 A hint record. Each texture named by a hint owns its own copy (the first hint that names a file
 wins). The required settings point into the resource manager's hint settings, which live as long
 as the manager and so as long as every texture it holds.
*/
struct VX5TextureHint
{
    // One "lod" entry: below full quality, a quality at or under the threshold loads the texture
    // at its size divided by 2 to the power of the shift.
    struct LOD
    {
        int32_t shift = 0;
        float threshold = 1.0f;
        bool operator==(const LOD&) const = default;
    };

    bool useMipMaps = true;   // "usemipmaps"
    bool allowCleanup = true; // "allowcleanup"
    std::vector<LOD> lods;    // in file order
    std::vector<const bool*> requiredSettings;

    // Whether every required setting is true.
    bool IsAllowed() const;
    // The size shift for the texture quality: 0 at full quality (1 and above), else the shift of
    // the last entry whose threshold is at or above the quality, 0 when none is.
    int32_t GetLODShift(float quality) const;
};
