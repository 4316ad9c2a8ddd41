// RMBrigade: what a brigade in view hands the world scene to draw: its units close up, with the passes for shadows and for units near or under the water.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

namespace
{
// The world scene's unit passes and the sub-index each files its sort record with.
constexpr uint32_t NearUnitPass = 0;
constexpr uint32_t FarUnitPass = 1;
constexpr uint32_t ReflectionPass = 2;
constexpr uint32_t UnderWaterPass = 3;
constexpr uint32_t ShadowPass = 5;
constexpr uint32_t MainTag = 0;
constexpr uint32_t ReflectionTag = 1;
constexpr uint32_t UnderWaterTag = 2;
constexpr uint32_t ShadowTag = 4;
// The water surface, and the height up to which a unit is mirrored in it.
constexpr float WaterHeight = 0.11f;
constexpr float ReflectedHeight = WaterHeight + 0.5f;
// Ships are seen from farther off: their detail distance counts four times in the square.
constexpr float WaterDetailFactor = 4.0f;

std::string UnitTypeName(const RMEntityUnit& unit)
{
    const RMEntityUnitType* type = unit.GetType();
    return type != nullptr ? type->GetTypeName() : std::string();
}

[[noreturn]] void RenderError(const RMEntityUnit& unit, const char* format)
{
    VX5_THROW(VX5Exception, VX5FormatString(format, UnitTypeName(unit).c_str(), static_cast<int32_t>(unit.modeIndex)));
}
} // namespace

void RMBrigade::GetRenderObjects(RMEntityWorldScene& scene)
{
    if (viewState != 1 && viewState != 2)
        return;
    if (viewLevel == 1)
        FileUnitRenderObjects(scene);
}

void RMBrigade::FileUnitRenderObjects(RMEntityWorldScene& scene)
{
    const RMGame* game = GetGame();
    const VX5Camera* camera = game != nullptr ? game->GetCamera() : nullptr;
    if (camera == nullptr || GetApplication() == nullptr)
        return;
    const RMSettings& settings = GetApplication()->GetSettings();
    const UnitPasses passes{settings.shadowMap, settings.unitReflections, settings.unitRefractions,
                            (IsWaterborne() ? WaterDetailFactor : 1.0f) * settings.unitShaderLODDist *
                                settings.unitShaderLODDist};
    const VX5Vector3D& eye = camera->GetPosition();
    for (const UnitEntry& entry : units)
    {
        RMEntityUnit* unit = entry.Live();
        if (unit == nullptr || unit->visible == 0)
            continue;
        const float dx = unit->position.y - eye.x;
        const float dy = unit->height - eye.y;
        const float dz = unit->position.x - eye.z;
        const float d2 = dx * dx + dy * dy + dz * dz;
        FileUnit(scene, *unit, d2, passes);
        for (RMLinkedUnit& linked : unit->linkedUnits)
            if (RMEntityUnit* attached = linked.unit.Get())
                FileUnit(scene, *attached, d2, passes);
    }
}

void RMBrigade::FileUnit(RMEntityWorldScene& scene, RMEntityUnit& unit, float d2, const UnitPasses& passes)
{
    const uint32_t pass = d2 < passes.nearLimit ? NearUnitPass : FarUnitPass;
    unit.SelectLodMeshes(d2, scene.GetShader(pass));
    const RMUnitMode* mode = unit.GetCurrentMode();
    if (mode == nullptr)
        RenderError(unit, "Error rendering unit: %s. Mode (%d) not defined.");
    auto* mesh = dynamic_cast<VX5EntityMesh*>(unit.lodMesh.get());
    if (mesh == nullptr)
        RenderError(unit, "Error rendering unit: %s. Mesh not defined for mode: %d.");
    if (mode->skinTexture.Get() == nullptr)
        RenderError(unit, "Error rendering unit: %s. Skin texture not defined for mode: %d.");
    const auto key1 = reinterpret_cast<uintptr_t>(mode);
    const auto key2 = reinterpret_cast<uintptr_t>(mode->skinTexture.Get());
    RenderCallback draw = &RMEntityWorldScene::DrawUnitRenderObject;
    scene.AddRenderObject(pass, key1, key2, draw, &unit, mesh, RenderRecord::Distance(d2, MainTag), 0);

    const bool reflected = passes.reflections && unit.height <= ReflectedHeight;
    const bool underWater = passes.underWater && unit.height <= WaterHeight;
    if (!passes.shadows && !reflected && !underWater)
        return;
    auto* secondary = dynamic_cast<VX5EntityMesh*>(unit.lowLodMesh.get());
    if (secondary == nullptr)
        RenderError(unit, "Error rendering unit: %s. Mesh not defined for mode: %d.");
    if (passes.shadows)
        scene.AddRenderObject(ShadowPass, key1, key2, draw, &unit, secondary, RenderRecord::Distance(d2, ShadowTag),
                              0);
    if (reflected)
        scene.AddRenderObject(ReflectionPass, key1, key2, draw, &unit, secondary,
                              RenderRecord::Distance(d2, ReflectionTag), 0);
    if (underWater)
        scene.AddRenderObject(UnderWaterPass, key1, key2, draw, &unit, secondary,
                              RenderRecord::Distance(d2, UnderWaterTag), 0);
}
