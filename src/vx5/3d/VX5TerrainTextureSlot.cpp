// VX5TerrainTextureSlot: the slot record of each map format and its atlas offset.
#include "vx5/3d/VX5TerrainTextureSlot.h"

#include "vx5/3d/VX5TerrainRecordReader.h"
#include "vx5/VX5App.h"
#include "vx5/VX5GamePath.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5ResourceManager.h"

// Reads a slot record into a local slot, choosing the fields by map version, and copies it over
// only after the reads and the path check have passed. The texture is fetched last, from the file
// name just stored. GetAtlasOffset then depends on atlasCell alone.
void VX5TerrainTextureSlot::Load(VX5File& stream, uint32_t version, VX5App* owner)
{
    VX5TerrainRecordReader read(stream, "terrain texture slot");
    VX5TerrainTextureSlot loaded;
    // Older records leave the local defaults, an empty name and id 0xFFFFFFFF, which replace
    // whatever the slot held before.
    if (version >= 27)
    {
        loaded.name = read.String();
        loaded.id = read.UInt32();
    }
    if (version >= 50)
    {
        loaded.atlasCell = read.UInt32();
        loaded.textureFile = read.String();
        loaded.scale = read.Float32();
        // A map may come from anywhere: its texture names a file of the game folder or nothing.
        if (!loaded.textureFile.empty() && !VX5IsGamePath(VX5WidenBytes(loaded.textureFile)))
            read.Fail("The texture file '" + loaded.textureFile + "' is not a game path.");
    }
    else
    {
        // Each old slot draws one number from the shared generator, so loading such a map also
        // shifts what later callers draw.
        loaded.atlasCell = static_cast<uint32_t>(VX5Rand() % 6);
        // The dropped reads still move the stream to the record's end; without them the next
        // record would start in the wrong place. Scale stays at its default of 2.
        for (int field = 0; field < 6; ++field)
            read.String();
        read.Float32();
        read.String();
        read.String();
    }
    name = std::move(loaded.name);
    id = loaded.id;
    atlasCell = loaded.atlasCell;
    textureFile = std::move(loaded.textureFile);
    scale = loaded.scale;
    // Clears the earlier texture first, so a slot without a file or a resource manager does not
    // keep showing it.
    texture.Reset();
    if (!textureFile.empty() && owner != nullptr && owner->GetResourceManager() != nullptr)
        texture = VX5ResourceHolder<VX5TextureResource>(owner->GetResourceManager()->GetTexture(textureFile, 0));
}

VX5Vector VX5TerrainTextureSlot::GetAtlasOffset() const
{
    // The row needs the integer division before the cast: cell 6 is column 2, row 1, giving (0.5,
    // 0.5).
    return VX5Vector(static_cast<float>(atlasCell % 4) / 4.0f, static_cast<float>(atlasCell / 4) / 2.0f);
}
