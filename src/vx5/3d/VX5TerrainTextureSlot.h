// VX5TerrainTextureSlot: one texture the terrain's layers blend, as the map file stores it.
#pragma once

#include "vx5/Resources/VX5ResourceHolder.h"
#include "vx5/Resources/VX5TextureResource.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <string>

class VX5App;
class VX5File;

/*
 A plain record owned by the terrain engine: a name and id (stored, never looked up), the slot's
 cell in the 4 x 2 texture atlas, the texture file with its texture and the repeat factor the
 shader gets. Load reads the record of a map of the given format version: from version 27 the
 name and id, from version 50 the atlas cell, the texture file (its texture taken from the
 application's resource manager) and the scale; before version 50 the atlas cell is the next
 value of the process's generator modulo 6 and nine old fields are read and dropped. A record
 that runs past the end of the file raises VX5Exception, and nothing of it is kept.
*/
class VX5TerrainTextureSlot
{
public:
    void Load(VX5File& stream, uint32_t version, VX5App* owner);

    // ((atlasCell mod 4) / 4, (atlasCell div 4) / 2).
    VX5Vector GetAtlasOffset() const;

    std::string name;
    uint32_t id = 0xFFFFFFFF;
    uint32_t atlasCell = 0;
    std::string textureFile;
    VX5ResourceHolder<VX5TextureResource> texture;
    float scale = 2.0f;
};
