// RMEntityWorldScene: the units of the frame: which are in view, their level of detail, and their render objects.
#include "game/scene/RMEntityWorldScene.h"

#include "game/app/RMApp.h"
#include "game/scene/RMMovementDebugLines.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitDrawState.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/VX5Profiler.h"

namespace
{
// Unit render lists: near units, far units, and the shadow meshes.
constexpr uint32_t NearUnitSlot = UnitFullDetailSlot;
constexpr uint32_t FarUnitSlot = 1;
constexpr uint32_t UnitShadowSlot = 5;
// Goes into the distance value of a shadow's record, where the unit's main mesh passes 0.
constexpr uint32_t ShadowPassTag = 4;
// A unit this low stands in the water and is drawn into the refraction.
constexpr float RefractedHeight = 0.11f;
// Units this far outside the view planes still count as in view.
constexpr float UnitViewMargin = 1.0f;
} // namespace

void RMEntityWorldScene::DrawUnitRenderObject(void* unit, VX5EntityMesh* mesh, VX5Shader* shader,
                                              const RenderRecord& record)
{
    // The cast from void* adjusts nothing, so whoever files this callback must pass a pointer that
    // was an RMEntityUnit*, as FileUnitRenderObjects does.
    static_cast<RMEntityUnit*>(unit)->Draw(record, mesh, shader);
}

RenderUnitPose RMEntityWorldScene::ReadUnitPose(const void* object)
{
    const auto* unit = static_cast<const RMEntityUnit*>(object);
    if (unit == nullptr)
        return RenderUnitPose();
    return RenderUnitPose{unit->GetType(), unit->GetCurrentMode(), unit->currentAction, unit->nextAction,
                          unit->stateTime};
}

// Files the units that belong to no brigade: each one in view is given its meshes for the
// distance, then a main and a shadow object where those meshes exist.
void RMEntityWorldScene::FileUnitRenderObjects()
{
    // Stands before the early return, so the reset happens even in a frame without a game or
    // camera.
    g_unitDrawState.ResetCounters();
    RMGame* game = GetGame();
    const auto* application = dynamic_cast<const RMApp*>(GetApplication());
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (game == nullptr || application == nullptr || camera == nullptr)
        return;
    const VX5ProfilerScope section("RMEntityWorldScene::FileUnitRenderObjects", __LINE__);
    for (uint32_t k = 0; k < RMUnitDrawState::SceneTextureCount; ++k)
        g_unitDrawState.sceneTextures[k] = sceneTextures[k].Get();
    g_unitDrawState.sceneBlend = strategyMapBlend;
    const float lodDistance = application->GetSettings().unitShaderLODDist;
    // Squared once, so the loop needs no square root: with a distance of 30, d2 = 899 is near and
    // 900 is far.
    const float limit = lodDistance * lodDistance;
    const VX5Vector3D& eye = camera->GetPosition();
    for (RMEntityUnit* unit : game->GetUnits())
    {
        // A unit in a brigade is passed over whole; its visible flag is not touched here.
        if (unit == nullptr || unit->GetBrigade() != nullptr)
            continue;
        // Written before the mode is tested, so a unit in view without a mode is marked visible
        // but files nothing.
        unit->visible = IsPointInView(unit->position, UnitViewMargin) ? 1 : 0;
        const RMUnitMode* mode = unit->GetCurrentMode();
        if (unit->visible == 0 || mode == nullptr)
            continue;
        // The unit's map y is world x and its map x is world z, hence the crossed axes.
        const float dx = unit->position.y - eye.x;
        const float dy = unit->height - eye.y;
        const float dz = unit->position.x - eye.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        const uint32_t slot = d2 < limit ? NearUnitSlot : FarUnitSlot;
        // Has to come before lodMesh and lowLodMesh are read below.
        unit->SelectLodMeshes(d2, shaders[slot]);
        const auto key1 = reinterpret_cast<uintptr_t>(mode);
        const auto key2 = reinterpret_cast<uintptr_t>(mode->skinTexture.Get());
        if (auto* mesh = dynamic_cast<VX5EntityMesh*>(unit->lodMesh.get()); mesh != nullptr)
            AddRenderObject(slot, key1, key2, &DrawUnitRenderObject, unit, mesh, RenderRecord::Distance(d2, 0),
                            unit->height < RefractedHeight ? 2u : 0u);
        // Filed independently of the main mesh, and into the same slot for near and far units.
        if (auto* shadow = dynamic_cast<VX5EntityMesh*>(unit->lowLodMesh.get()); shadow != nullptr)
            AddRenderObject(UnitShadowSlot, key1, key2, &DrawUnitRenderObject, unit, shadow,
                            RenderRecord::Distance(d2, ShadowPassTag), 0);
    }
}
