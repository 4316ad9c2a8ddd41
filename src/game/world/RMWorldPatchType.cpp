// RMWorldPatchType: construction, its patches and its class ids.
#include "game/world/RMWorldPatchType.h"

#include "game/world/RMWorldPatch.h"

// Forwards construction to the engine's terrain patch type, hands each new patch a pointer back to
// this type, and tests its own class id before the base's.
RMWorldPatchType::RMWorldPatchType(VX5App* application, VX5ConfigNode* node)
    : VX5EntityTerrainPatchType(application, node)
{
}

std::unique_ptr<RMWorldPatch> RMWorldPatchType::CreateInstance() const
{
    return std::make_unique<RMWorldPatch>(this);
}

bool RMWorldPatchType::IsKindOf(uint32_t classId) const
{
    return classId == ClassId || VX5EntityTerrainPatchType::IsKindOf(classId);
}
