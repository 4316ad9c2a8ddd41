// RMBrigade: what a brigade in view hands the world scene to draw: its units close up, with the passes for shadows and for units near or under the water, and its miniature on the strategy map.
#include "game/brigades/RMBrigade.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/brigades/RMMiniatureFigure.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMEntityUnitType.h"
#include "game/units/RMUnitMode.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/3d/VX5EntityMesh.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <bit>
#include <cmath>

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

// The strategy map's miniature passes: the figure, and the copy its shadow is drawn from.
constexpr uint32_t MiniaturePass = 23;
constexpr uint32_t MiniatureCopyPass = 24;
constexpr float Pi = 3.14159265358979f;
// A group member out of its group's layout shows at half strength.
constexpr float StrayMemberFade = 0.5f;
// Each marker of the brigade's contents lifts the figure; the object id spreads equal heights apart.
constexpr float ContentLift = 0.6f;
constexpr float ContentLiftBase = 0.288f;
constexpr float IdPhaseRange = 0.2f;

// The second, fainter figure at the target of a move keeps this share of the first's alpha.
constexpr float TargetFigureShare = 0.3f;
// The record's fourth value: where the figure stands.
constexpr uint32_t AtPosition = 0;
constexpr uint32_t AtTarget = 1;

// The miniature's record: its heading, its height above the ground, its alpha (as float bits) and
// where it stands (at pos, or at the goal of its move).
RenderRecord MiniatureRecord(float heading, float height, float alpha, uint32_t place)
{
    RenderRecord record;
    record.values[0] = std::bit_cast<uint32_t>(heading);
    record.values[1] = std::bit_cast<uint32_t>(height);
    record.values[2] = std::bit_cast<uint32_t>(alpha);
    record.values[3] = place;
    return record;
}

// Draws one miniature: turned by its heading + pi about the vertical, at the brigade's position
// and the record's height, in the controlling faction's colour with the record's alpha.
void DrawMiniature(void* object, VX5EntityMesh* mesh, VX5Shader* shader, const RenderRecord& record)
{
    auto* brigade = static_cast<RMBrigade*>(object);
    if (brigade == nullptr || mesh == nullptr || shader == nullptr)
        return;
    const float heading = std::bit_cast<float>(record.values[0]);
    const float height = std::bit_cast<float>(record.values[1]);
    VX5Colour colour = brigade->GetControllingFactionColour();
    colour.a = std::bit_cast<float>(record.values[2]);
    const VX5Vector& at = record.values[3] == AtTarget ? brigade->goalPos : brigade->pos;
    VX5Matrix world = VX5Matrix::RotationY(heading + Pi);
    world.m[3][0] = at.y;
    world.m[3][1] = height;
    world.m[3][2] = at.x;
    RMDrawMiniatureFigure(*mesh, *shader, world, colour);
}

// Files the brigade's miniature for the strategy map, faded in with the map's blend.
void FileMiniature(RMBrigade& brigade, RMEntityWorldScene& scene)
{
    auto* mesh = dynamic_cast<VX5EntityMesh*>(brigade.miniature.get());
    const bool seen = brigade.discovered != 0 && brigade.fogHidden == 0;
    if (mesh == nullptr || (!seen && scene.GetFogBlend() >= 1.0f))
        return;
    const RMBrigade* leader = brigade.GetGroupLeader(0);
    const bool stray = leader != nullptr && leader != &brigade && leader->frontLine == nullptr &&
                       !brigade.followGroupCurrent;
    const float fade = stray ? StrayMemberFade : 1.0f;
    const float phase = static_cast<float>(brigade.GetID() % 10000) / 10000.0f * IdPhaseRange;
    const uint32_t contents = brigade.contentCounts[0] + brigade.contentCounts[1] + brigade.contentCounts[2];
    const float height = std::max(0.0f, static_cast<float>(contents) * ContentLift - ContentLiftBase) + phase;
    const float heading = std::atan2(brigade.displayDir.y, brigade.displayDir.x);
    const float alpha = (scene.GetStrategyMapBlend() - 0.5f) * 2.0f * scene.GetMiniatureFactor() * fade;
    const auto key = reinterpret_cast<uintptr_t>(mesh->GetType());
    const float radius = brigade.GetType() != nullptr ? brigade.GetType()->miniatureradius : 1.0f;
    // The figure with the column of the brigades it holds standing on it, as wide as its base.
    const auto file = [&](const VX5Vector& at, float figureHeading, float figureAlpha, uint32_t place, bool copy)
    {
        const RenderRecord record = MiniatureRecord(figureHeading, height, figureAlpha, place);
        scene.AddRenderObject(MiniaturePass, key, 0, &DrawMiniature, &brigade, mesh, record, 0);
        if (copy)
            scene.AddRenderObject(MiniatureCopyPass, key, 0, &DrawMiniature, &brigade, mesh, record, 0);
        const VX5Matrix world =
            VX5Matrix::Multiply(VX5Matrix::Scaling(radius, 1.0f, radius), VX5Matrix::Translation(at.y, 0.0f, at.x));
        brigade.AddContentMarkers(scene, world, VX5Matrix::RotationY(-figureHeading - Pi), figureAlpha);
    };
    file(brigade.pos, heading, alpha, AtPosition, true);

    // Where the player's (or, with every side under control, any) brigade marches: shown for the
    // selected ones, or for all while the scene shows targets.
    const RMGame* game = brigade.GetGame();
    const RMEntityCommand* command = brigade.currentCommand;
    const bool ours = game != nullptr && (game->IsControlAll() ||
                                          brigade.GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()));
    if (!ours || (brigade.selected == 0 && !scene.IsShowingTargets()) || command == nullptr ||
        command->GetCommand() != RMEntityCommandType::CommandMove)
        return;
    const VX5Vector& targetDir = command->GetTargetDir();
    const float targetAlpha =
        (scene.GetStrategyMapBlend() - 0.5f) * TargetFigureShare * 2.0f * scene.GetMiniatureFactor();
    file(brigade.goalPos, std::atan2(targetDir.y, targetDir.x), targetAlpha, AtTarget, false);
}
} // namespace

void RMBrigade::GetRenderObjects(RMEntityWorldScene& scene)
{
    if (viewState != 1 && viewState != 2)
        return;
    if (viewLevel == 1)
        FileUnitRenderObjects(scene);
    else if (viewLevel == 2)
        FileMiniature(*this, scene);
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
