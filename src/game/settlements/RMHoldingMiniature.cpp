// RMHoldingMiniature: the miniature height and items of a holding on the strategic map.
#include "game/settlements/RMHoldingMiniature.h"

#include "game/objects/RMCmdObject.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/scene/RMMarkerRecordStore.h"
#include "game/settlements/RMHoldingRenderRecords.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <cstring>

namespace
{
// Each held object lifts the figure by one marker's spacing, less the marker base's height.
constexpr float MarkerSpacing = 0.6f;
constexpr float MarkerBase = 0.288f;
} // namespace

float RMHoldingMiniature::MarkerHeight(const RMCmdObject& holding)
{
    const uint32_t held = holding.contentCounts[0] + holding.contentCounts[1] + holding.contentCounts[2];
    return std::max(0.0f, MarkerSpacing * static_cast<float>(held) - MarkerBase);
}

void RMHoldingMiniature::File(RMEntityWorldScene& scene, RMCmdObject& owner, VX5EntityMesh* mesh,
                              const VX5Matrix& world, const VX5Matrix& inverseRotation, const VX5Colour& colour)
{
    if (mesh == nullptr)
        return;
    RMMarkerRecord record;
    std::memcpy(record.world, &world.m[0][0], sizeof(record.world));
    std::memcpy(record.objectSpace, &inverseRotation.m[0][0], sizeof(record.objectSpace));
    const float values[4] = {colour.r, colour.g, colour.b, colour.a};
    std::memcpy(record.colour, values, sizeof(values));
    const auto key = reinterpret_cast<uintptr_t>(mesh->GetMeshType());
    RMMarkerRecordStore& records = scene.GetMarkerRecords();
    // Each item keeps its own copy of the record.
    for (uint32_t slot : {RMHoldingSlot::Miniature, RMHoldingSlot::MiniatureCopy})
        scene.AddRenderObject(slot, 0, key, &RMCmdObject::DrawMarkerRenderObject, &owner, mesh, records.Add(record),
                              0);
}
