// RMEntityWorldScene: the blood decals of the visible terrain patches, drawn into the decals target.
#include "game/scene/RMEntityWorldScene.h"

#include "game/scene/RMEntityWorldSceneDrawing.h"
#include "game/units/RMBloodDecal.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5EntityTerrainPatch.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <algorithm>

namespace
{
constexpr uint32_t BloodDecalSlot = 45;
constexpr uint32_t VerticesPerQuad = 4;
// Red fades over the first day, green over the eighth.
constexpr float GreenFadeEnd = 8.0f;
} // namespace

uint32_t RMEntityWorldScene::BloodDecalColour(float age)
{
    const float red = age < 1.0f ? 1.0f - age : 0.0f;
    const float green = std::max(0.0f, std::min(1.0f, GreenFadeEnd - age));
    return VX5Colour(red, green, 0.0f, 0.0f).ToARGB();
}

void RMEntityWorldScene::DrawBloodDecals()
{
    RMGame* game = GetGame();
    VX5Shader* shader = shaders[BloodDecalSlot];
    VX5TerrainEngine* terrain = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (terrain == nullptr || RMDeviceOf(GetApplication()) == nullptr || QuadStagingBuffer.empty() || !bloodDecal ||
        !bloodDecal->IsCached() || shader == nullptr || !shader->SelectMethod())
        return;
    const float today = game->GetGameTime().GetDay();
    const uint32_t staged = static_cast<uint32_t>(QuadStagingBuffer.size() / VerticesPerQuad);
    uint32_t n = 0;
    for (uint32_t slot = 0; slot < terrain->GetVisibleCount(); ++slot)
    {
        const VX5EntityTerrainPatch* visible = terrain->GetVisiblePatch(slot);
        RMWorldPatch* patch = visible != nullptr ? game->FindGridCell(visible->GetPatchX(), visible->GetPatchY()) : nullptr;
        if (patch == nullptr)
            continue;
        std::vector<const RMBloodDecal*>& decals = patch->GetBloodDecals();
        // An entry whose decal has gone is dropped here rather than searched for when it goes.
        decals.erase(std::remove(decals.begin(), decals.end(), nullptr), decals.end());
        for (const RMBloodDecal* decal : decals)
        {
            // A full staging buffer is drawn before more is written into it.
            if (n == staged)
            {
                DrawQuadBatch(n, bloodDecal.Get(), shader);
                n = 0;
            }
            const uint32_t colour = BloodDecalColour(today - decal->creationDay);
            QuadVertex* out = &QuadStagingBuffer[size_t{n} * VerticesPerQuad];
            for (size_t corner = 0; corner < VerticesPerQuad; ++corner)
                out[corner] = QuadVertex{decal->corners[corner].y, 0.0f, decal->corners[corner].x, colour,
                                         RMBloodDecal::TextureCoordinates[corner].x,
                                         RMBloodDecal::TextureCoordinates[corner].y};
            ++n;
        }
    }
    DrawQuadBatch(n, bloodDecal.Get(), shader);
}
