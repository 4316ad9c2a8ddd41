// RMEntityWorldScene: drawing the unit, building and prop lists, and the missiles in flight.
#include "game/scene/RMEntityWorldScene.h"

#include "game/scene/RMDebugLines.h"
#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/scene/RMEntityWorldSceneUnitLabels.h"
#include "game/scene/RMMissileGathering.h"
#include "game/scene/RMVectorMap.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMUnitDrawState.h"
#include "game/world/RMGame.h"
#include "platform/PlatformGraphicsDevice.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderPass.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"

#include <cstring>
#include <optional>
#include <string>

namespace
{
constexpr uint32_t UnitShadowMapSlot = 5;
constexpr uint32_t MissileStride = sizeof(RMMissileBatch::Vertex);

// The shader's file name for the profiler notes; empty without a shader.
std::string ShaderName(const VX5Shader* shader)
{
    return shader != nullptr ? shader->GetPath() : std::string();
}

void AddDrawNote(const VX5Shader* shader, size_t count)
{
    VX5Profiler::Instance().AddSectionNote(
        VX5FormatString("Shader: %s, Num: %d", ShaderName(shader).c_str(), static_cast<int>(count)));
}

// Copies bytes into a locked buffer; false, the buffer left as it was, when the lock fails.
template <class Buffer> bool Upload(Buffer& buffer, const void* data, size_t bytes)
{
    void* locked = nullptr;
    if (!buffer.Lock(locked) || locked == nullptr)
        return false;
    std::memcpy(locked, data, bytes);
    buffer.Unlock();
    return true;
}
} // namespace

void RMEntityWorldScene::DrawUnits(uint32_t slot)
{
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    if (RMDeviceOf(GetApplication()) == nullptr || manager == nullptr || slot >= ShaderSlotCount)
        return;
    const VX5ProfilerScope section("RMEntityWorldScene::DrawUnits", __LINE__);
    VX5Shader* shader = shaders[slot];
    AddDrawNote(shader, renderLists[slot].GetCount());
    RMSceneParams params(*manager);
    if (const RMGame* game = GetGame(); game != nullptr && game->GetTerrainEngine() != nullptr)
        params.SetVector(VX5ShaderParamLightDir,
                         game->GetTerrainEngine()->GetLightVector(VX5TerrainEngine::LightDirection));
    // Asking for write access marks the matrix as changed, so that it is uploaded again.
    float* viewProjection = nullptr;
    manager->AccessMatrixParam(VX5ShaderParamViewProjMat, viewProjection);
    manager->SetTextureParamByName("FaceTexture", sceneTextures[FaceTextureIndex].Get());
    if (shader == nullptr || !shader->SelectMethod())
        return;
    // The label table lives for the program; each call writes it from the start.
    static DebugLabelList labels(UnitLabelCapacity);
    labels.GetLabels().clear();
    const bool forces = (drawFlags & DrawFlag::DrawUnitForces) != 0;
    const bool sounds = !forces && (drawFlags & DrawFlag::DrawAudioUnits) != 0;
    const RMSoundDesigner* designer = sounds ? RMSoundDesigner::GetInstance() : nullptr;
    if (const RMGame* game = GetGame(); forces && game != nullptr)
        RMAddBrigadeLabels(*game, labels);
    // Whatever was drawn since the last unit may have changed the values the cache remembers.
    g_unitDrawState.Reset();
    for (const RenderObject& object : renderLists[slot].GetObjects())
    {
        object.Draw(shader);
        // Only a unit's own draw callback says that its first argument is a unit.
        if (labels.IsFull() || object.callback != &DrawUnitRenderObject || object.a == nullptr)
            continue;
        auto& unit = *static_cast<RMEntityUnit*>(object.a);
        if (forces)
        {
            if (std::optional<std::string> text = RMUnitLabelText(unit))
                labels.Add(RMUnitLabelAnchor(unit), std::move(*text));
        }
        else if (designer != nullptr)
            labels.Add(RMUnitLabelAnchor(unit), designer->DumpPlayingSounds(unit));
    }
    DrawDebugLabels(labels.GetLabels(), LabelPlacement::CentredEndingBelow);
}

void RMEntityWorldScene::DrawUnitShadowMap()
{
    if (RMDeviceOf(GetApplication()) == nullptr)
        return;
    const VX5ProfilerScope section("RMEntityWorldScene::DrawUnitShadowMap", __LINE__);
    VX5Shader* shader = shaders[UnitShadowMapSlot];
    if (shader != nullptr && shader->SelectMethod())
    {
        g_unitDrawState.Reset();
        renderLists[UnitShadowMapSlot].Draw(shader);
    }
}

void RMEntityWorldScene::DrawCities(uint32_t slot, uint32_t passMask)
{
    if (slot >= ShaderSlotCount)
        return;
    const VX5ProfilerScope section("RMEntityWorldScene::DrawCities", __LINE__);
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    const RMGame* game = GetGame();
    const VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (manager != nullptr && terrain != nullptr)
    {
        RMSceneParams params(*manager);
        switch (slot)
        {
        case 21:
        case 22:
        case 37:
            // Shadow volumes are cast along the steepened sun.
            params.SetVector(VX5ShaderParamLightDir, GetShadowLightDirection());
            break;
        case 27:
        case 33:
        case 36:
            // The building and prop shaders read the strategic map's fog overlay.
            if (const RMVectorMap* map = game->GetVectorMap(); map != nullptr)
                manager->SetTextureParamByName("TexFog", map->GetFogOverlay());
            params.SetVector(VX5ShaderParamLightDir, terrain->GetLightVector(VX5TerrainEngine::LightDirection));
            break;
        case 34:
            params.SetVector(VX5ShaderParamLightDir, terrain->GetLightVector(VX5TerrainEngine::LightDirection));
            break;
        default:
            break;
        }
    }
    VX5Shader* shader = shaders[slot];
    size_t drawn = 0;
    for (const RenderObject& object : renderLists[slot].GetObjects())
    {
        if (passMask != 0 && (object.passMask & passMask) == 0)
            continue;
        object.Draw(shader);
        ++drawn;
    }
    AddDrawNote(shader, drawn);
}

void RMEntityWorldScene::DrawMissiles(VX5Shader* shader)
{
    if (RMDeviceOf(GetApplication()) == nullptr || !missileVB || !missileIB)
        return;
    const VX5ProfilerScope section("RMEntityWorldScene::DrawMissiles", __LINE__);
    RMMissileBatch batch;
    if (RMGame* game = GetGame(); game != nullptr)
        RMMissileGathering().Gather(game->GetMissiles(), batch);
    DrawMissileBatch(batch, shader);
}

void RMEntityWorldScene::DrawMissileBatch(const RMMissileBatch& batch, VX5Shader* shader)
{
    PlatformGraphicsDevice* device = RMDeviceOf(GetApplication());
    VX5ShaderManager* manager = RMShaderManagerOf(GetApplication());
    const uint32_t vertices = batch.GetVertexCount();
    const uint32_t indices = batch.GetIndexCount();
    if (device == nullptr || manager == nullptr || !missileVB || !missileIB || vertices == 0 || indices == 0)
        return;
    // A buffer that could not be written holds another frame's missiles, or none: nothing is drawn.
    if (!Upload(*missileVB, batch.GetVertices(), size_t{vertices} * MissileStride) ||
        !Upload(*missileIB, batch.GetIndices(), size_t{indices} * sizeof(uint16_t)))
        return;
    if (shader == nullptr || !shader->SelectMethod())
        return;
    // The shader's own constants (its colour among them) reach its passes only when set here.
    manager->SetParams(shader->GetParams());
    manager->SetTextureParam(VX5ShaderParamTexClr, sceneTextures[MissileTextureIndex].Get());
    float* viewProjection = nullptr;
    if (manager->AccessMatrixParam(VX5ShaderParamViewProjMat, viewProjection) && viewProjection != nullptr)
    {
        VX5Matrix current;
        std::memcpy(&current.m[0][0], viewProjection, sizeof(current.m));
        RMSceneParams(*manager).SetTransposed(VX5ShaderParamWorldViewProjMat, current);
    }
    shader->ApplyVertexDeclaration();
    missileVB->SetStreamSource(0, MissileStride);
    missileIB->SetIndices();
    PlatformIndexedDraw draw;
    draw.numVertices = vertices;
    draw.primCount = indices / 3;
    RMDrawIndexedEachPass(*shader, *device, draw);
}
