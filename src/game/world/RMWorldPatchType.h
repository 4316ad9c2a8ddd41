// RMWorldPatchType: the entity type of world patches, the terrain data of one patch kind.
#pragma once

#include "vx5/3d/VX5EntityTerrainPatchType.h"

#include <cstdint>
#include <memory>

class RMWorldPatch;

// The type of world patches (entity class "worldpatch"): the engine's terrain patch type with its
// terrain data, answering the class ids "WPCH", "TPCH" (the engine's terrain patch) and "UNKN".
// The patches it makes keep a pointer to it, so it must outlive them.
class RMWorldPatchType : public VX5EntityTerrainPatchType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("WPCH");

    RMWorldPatchType(VX5App* application, VX5ConfigNode* node);

    // A new world patch of this type, at column 0 and row 0.
    std::unique_ptr<RMWorldPatch> CreateInstance() const;
    bool IsKindOf(uint32_t classId) const override;
};
