// RMEntityFort: the render items of the fort's turret after the building's own, and how they draw.
#include "game/settlements/RMEntityFort.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/settlements/RMEntityTurret.h"
#include "game/settlements/RMHoldingRenderRecords.h"
#include "game/settlements/RMTurretBowShading.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"

#include <algorithm>

namespace
{
using RMHoldingKeys::ColourTexture;
using RMHoldingKeys::RenderData;

constexpr uint32_t FullDetail = 0;
} // namespace

// The turret's items are queued only if both its meshes exist, so a base never appears without its
// bow. Each item carries this fort and a packed record; the draw callback must unpack the same
// record type that was packed here.
void RMEntityFort::GetRenderObjects(RMEntityWorldScene& scene)
{
    RMEntityBuilding::GetRenderObjects(scene);
    RMEntityTurret* shown = turret.Get();
    VX5EntityMesh* base = shown != nullptr ? shown->GetBaseMesh(FullDetail) : nullptr;
    VX5EntityMesh* bow = shown != nullptr ? shown->GetBowMesh(FullDetail) : nullptr;
    if (base == nullptr || bow == nullptr)
        return;
    // A turret not updated in view since it was placed stands where it was made until then.
    if (shown->transformDirty)
        shown->UpdateTransform();
    // The turret is opaque at blend 0, half faded at 0.25 and gone at 0.5. Beyond that the value
    // is negative, down to -1 at blend 1, and it is passed on without a clamp.
    const float alpha = 1.0f - 2.0f * scene.GetStrategyMapBlend();
    const uintptr_t texture = ColourTexture(base);
    for (const uint32_t slot : {RMHoldingSlot::Building, RMHoldingSlot::Shadow, RMHoldingSlot::ShadowCopy})
    {
        const RMBuildingMeshRecord record{alpha, 0.0f, 0, 0, RMHoldingSlot::IsShadowSlot(slot) ? uint8_t{1} : uint8_t{0}};
        scene.AddRenderObject(slot, texture, RenderData(base), &RMEntityFort::DrawTurretBaseRenderObject, this, base,
                              record.Pack(), 0);
    }
    // The bow is queued with the colour texture of the base but with its own render data.
    scene.AddRenderObject(RMHoldingSlot::Animated, texture, RenderData(bow), &RMEntityFort::DrawTurretBowRenderObject,
                          this, bow, RMFlagRecord{alpha, 0.0f, 0.0f}.Pack(), 0);
}

// The pointer must come from an RMEntityFort pointer, as it does in GetRenderObjects. The class
// has a virtual base, so a pointer taken from a base class could hold another address and the cast
// back would be wrong.
void RMEntityFort::DrawTurretBaseRenderObject(void* object, VX5EntityMesh* mesh, VX5Shader* shader,
                                              const RenderRecord& values)
{
    auto* fort = static_cast<RMEntityFort*>(object);
    if (fort == nullptr || mesh == nullptr || shader == nullptr)
        return;
    const RMBuildingMeshRecord record = RMBuildingMeshRecord::Unpack(values);
    // The base stands where the turret placed it, not at the fort's own transform.
    fort->SetItemShaderValues(*shader, mesh->GetWorldMatrix(), record.verticalOffset, record.alpha);
    mesh->Draw(shader, -1);
}

// The turret is looked up again through the fort's link, as the record doesn't carry it. If the
// link has become empty since the item was queued, nothing is drawn.
void RMEntityFort::DrawTurretBowRenderObject(void* object, VX5EntityMesh* mesh, VX5Shader* shader,
                                             const RenderRecord& values)
{
    auto* fort = static_cast<RMEntityFort*>(object);
    RMEntityTurret* shown = fort != nullptr ? fort->turret.Get() : nullptr;
    VX5ShaderManager* manager =
        fort != nullptr && fort->GetApplication() != nullptr ? fort->GetApplication()->GetShaderManager() : nullptr;
    if (shown == nullptr || manager == nullptr || mesh == nullptr || shader == nullptr)
        return;
    const RMFlagRecord record = RMFlagRecord::Unpack(values);
    // Hover, fog and burn level are read from the fort at draw time, not from the turret, so the
    // bow follows the state of the building it stands on. Fog is a plain switch: any nonzero
    // fogHidden gives 1.
    RMTurretBowLook look{.tint = {fort->hoverFade, fort->fogHidden != 0 ? 1.0f : 0.0f, 0.0f, fort->activeburnlevel},
                         .alpha = record.alpha,
                         .textureOffsetU = record.bannerOffsetU,
                         .textureOffsetV = record.bannerOffsetV};
    // The four samples are copied without a size check, so both arrays must keep room for at least
    // four.
    std::copy_n(fort->ambientSamples, 4, look.ambient.begin());
    RMDrawTurretBow(*manager, *shader, *shown, *mesh, look);
}
