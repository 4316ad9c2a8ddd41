// RMHoldingRenderRecords: the records that holdings keep in their render items, packed into the four values an item holds.
#pragma once

#include "game/scene/RMRenderList.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5EntityMeshType.h"

#include <bit>
#include <cstdint>

/*
 A render item holds four 32-bit values and no more, so each holding record packs its fields into
 them and its draw callback unpacks them again. Layer numbers are kept in 16 bits each: a mesh of
 more than 65535 layers draws its first 65536 only. Pure values; no state.
*/

// The shader slots holdings file their items in.
namespace RMHoldingSlot
{
constexpr uint32_t Shadow = 21;
constexpr uint32_t ShadowCopy = 22;
constexpr uint32_t Miniature = 23;
constexpr uint32_t MiniatureCopy = 24;
constexpr uint32_t Props = 27;
constexpr uint32_t Building = 33;
constexpr uint32_t Reflection = 34;
constexpr uint32_t Animated = 36;
// The pass mark of the items of the two shadow slots.
constexpr bool IsShadowSlot(uint32_t slot)
{
    return slot == Shadow || slot == ShadowCopy;
}
} // namespace RMHoldingSlot

// The grouping keys of a holding's items: the texture key of a colour item is the "TexClr"
// texture of the mesh's type; the render-data key is the mesh's type, which holds its streams.
namespace RMHoldingKeys
{
inline uintptr_t ColourTexture(const VX5EntityMesh* mesh)
{
    const VX5EntityMeshType* type = mesh != nullptr ? mesh->GetMeshType() : nullptr;
    return type != nullptr ? type->GetTextureParamId("TexClr") : 0;
}
inline uintptr_t RenderData(const VX5EntityMesh* mesh)
{
    return reinterpret_cast<uintptr_t>(mesh != nullptr ? mesh->GetMeshType() : nullptr);
}
} // namespace RMHoldingKeys

// A building mesh item: alpha, vertical offset, the layer range drawn and the shadow pass mark.
struct RMBuildingMeshRecord
{
    float alpha = 1.0f;
    float verticalOffset = 0.0f;
    uint32_t firstLayer = 0;
    uint32_t lastLayer = 0;
    uint8_t passMark = 0;

    RenderRecord Pack() const
    {
        RenderRecord record;
        record.values = {std::bit_cast<uint32_t>(alpha), std::bit_cast<uint32_t>(verticalOffset),
                         (firstLayer & 0xffffu) | (lastLayer << 16), passMark};
        return record;
    }
    static RMBuildingMeshRecord Unpack(const RenderRecord& record)
    {
        return {std::bit_cast<float>(record.values[0]), std::bit_cast<float>(record.values[1]),
                record.values[2] & 0xffffu, record.values[2] >> 16, static_cast<uint8_t>(record.values[3])};
    }
};

// A banner item: alpha and the faction's banner offset; the flag's skeleton and turn are the
// building's own.
struct RMFlagRecord
{
    float alpha = 1.0f;
    float bannerOffsetU = 0.0f;
    float bannerOffsetV = 0.0f;

    RenderRecord Pack() const
    {
        RenderRecord record;
        record.values = {std::bit_cast<uint32_t>(alpha), std::bit_cast<uint32_t>(bannerOffsetU),
                         std::bit_cast<uint32_t>(bannerOffsetV), 0};
        return record;
    }
    static RMFlagRecord Unpack(const RenderRecord& record)
    {
        return {std::bit_cast<float>(record.values[0]), std::bit_cast<float>(record.values[1]),
                std::bit_cast<float>(record.values[2])};
    }
};

// A city mesh item: where its world matrix comes from (none: the walls stand in world
// coordinates; tower transform `index` or wall piece `index`, each with its inverse rotation; or
// the mesh's own placement), its vertical offset, alpha and pass mark.
struct RMCityMeshRecord
{
    enum Placement : uint8_t
    {
        OwnMatrix = 0,
        TowerMatrix = 1,
        WallPieceMatrix = 2,
        // The mesh's own world matrix as its owner placed it (turret bases).
        MeshMatrix = 3,
    };
    Placement placement = OwnMatrix;
    uint32_t index = 0;
    float verticalOffset = 0.0f;
    float alpha = 1.0f;
    uint8_t passMark = 0;

    RenderRecord Pack() const
    {
        RenderRecord record;
        record.values = {static_cast<uint32_t>(placement) | (static_cast<uint32_t>(passMark) << 8), index,
                         std::bit_cast<uint32_t>(verticalOffset), std::bit_cast<uint32_t>(alpha)};
        return record;
    }
    static RMCityMeshRecord Unpack(const RenderRecord& record)
    {
        return {static_cast<Placement>(record.values[0] & 0xffu), record.values[1],
                std::bit_cast<float>(record.values[2]), std::bit_cast<float>(record.values[3]),
                static_cast<uint8_t>(record.values[0] >> 8)};
    }
};

// A turret bow item: the wall point whose turret it is, its alpha and the two texture offsets.
struct RMTurretBowRecord
{
    uint32_t wallPoint = 0;
    float alpha = 1.0f;
    float textureOffsetU = 0.0f;
    float textureOffsetV = 0.0f;

    RenderRecord Pack() const
    {
        RenderRecord record;
        record.values = {wallPoint, std::bit_cast<uint32_t>(alpha), std::bit_cast<uint32_t>(textureOffsetU),
                         std::bit_cast<uint32_t>(textureOffsetV)};
        return record;
    }
    static RMTurretBowRecord Unpack(const RenderRecord& record)
    {
        return {record.values[0], std::bit_cast<float>(record.values[1]), std::bit_cast<float>(record.values[2]),
                std::bit_cast<float>(record.values[3])};
    }
};
