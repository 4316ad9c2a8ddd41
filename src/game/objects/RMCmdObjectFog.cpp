// RMCmdObject: the object's visibility to the player under fog of war, and the fog patches it covers.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// A routing or surrendered brigade of the player is seen only where the player sees.
bool KeepsOwnSight(const RMCmdObject& object)
{
    const auto* brigade = dynamic_cast<const RMBrigade*>(&object);
    if (brigade == nullptr)
        return true;
    const RMBrigade::BrigadeCaptiveState state = brigade->GetCaptiveState();
    return state != RMBrigade::CaptiveRouting && state != RMBrigade::CaptiveSurrendered;
}

// The cell of a patch whose terrain position is the patch's centre.
constexpr uint32_t PatchCentreCell = 16;

float DistanceSquaredToPatch(const VX5TerrainEngine& engine, int64_t column, int64_t row, float x, float z)
{
    float u = 0.0f;
    float v = 0.0f;
    engine.GridToWorld(static_cast<uint32_t>(column), static_cast<uint32_t>(row), PatchCentreCell, PatchCentreCell, u,
                       v);
    return (x - u) * (x - u) + (z - v) * (z - v);
}
} // namespace

void RMCmdObject::UpdateFogState()
{
    if (fogDirty == 0)
        return;
    fogDirty = 0;
    if (!g_fogOfWar)
    {
        fogHidden = 0;
        discovered = 1;
        return;
    }
    RMGame* game = GetGame();
    if (game != nullptr && GetControllingFaction() == static_cast<int32_t>(game->GetPlayerFaction()) &&
        KeepsOwnSight(*this))
    {
        fogHidden = 0;
        discovered = 1;
        return;
    }
    if (const RMCmdObject* container = containerLink.Get())
    {
        fogHidden = container->fogHidden;
        discovered = container->discovered;
        return;
    }
    // The fog cell under the object: in sight of the player now, and seen at least once.
    bool visible = false;
    bool seen = false;
    if (game != nullptr)
    {
        VX5Vector position;
        GetPosition(position);
        uint32_t column = 0;
        uint32_t row = 0;
        uint32_t cell = 0;
        game->GetTerrainCell(position.x, position.y, column, row, cell, RMWorldPatch::FogDivisions);
        if (const RMWorldPatch* patch = game->FindGridCell(column, row);
            patch != nullptr && cell < RMWorldPatch::FogCells)
        {
            const uint8_t fog = patch->GetFog()[cell];
            visible = (fog & RMWorldPatch::Fogged) == 0;
            seen = (fog & RMWorldPatch::Undiscovered) == 0;
        }
    }
    if (seen && discovered == 0)
    {
        discovered = 1;
        OnDiscovered();
    }
    if (visible == (fogHidden != 0))
    {
        fogHidden = visible ? 0 : 1;
        OnFogStateChanged();
    }
}

void RMCmdObject::ForgetWorldPatches()
{
    // Only patches the game still keeps are told: the world may have gone before the object.
    RMGame* game = worldPatches.empty() ? nullptr : GetGame();
    if (game != nullptr)
        for (auto& [key, patch] : game->GetWorldPatches())
            if (std::find(worldPatches.begin(), worldPatches.end(), patch.get()) != worldPatches.end())
                patch->RemoveCmdObject(this);
    worldPatches.clear();
}

void RMCmdObject::UpdateWorldPatches(float x, float z, bool mark)
{
    if (!g_fogOfWar)
        return;
    RMGame* game = GetGame();
    const VX5TerrainEngine* engine = game != nullptr ? game->GetTerrainEngine() : nullptr;
    if (engine == nullptr)
        return;
    const float radius = GetAreaRadius();
    // Half the diagonal of a patch of 32 x 32 cells.
    const float halfDiagonal = std::sqrt(512.0f) * engine->GetSpacing();
    const float reach = (radius + halfDiagonal) * (radius + halfDiagonal);
    const bool held = containerLink.Get() != nullptr;
    for (auto entry = worldPatches.begin(); entry != worldPatches.end();)
    {
        RMWorldPatch* patch = *entry;
        if (held || radius <= 0.0f ||
            DistanceSquaredToPatch(*engine, patch->GetColumn(), patch->GetRow(), x, z) > reach)
        {
            patch->RemoveCmdObject(this);
            if (mark)
                game->QueuePatchRefresh(patch);
            entry = worldPatches.erase(entry);
        }
        else
            ++entry;
    }
    // Without an area the object covers nothing (it would only be taken off again next time).
    if (held || radius <= 0.0f)
        return;
    const auto k = static_cast<int64_t>(std::ceil(radius / halfDiagonal));
    uint32_t column = 0;
    uint32_t row = 0;
    engine->GetGridCell(x, z, column, row);
    for (int64_t i = static_cast<int64_t>(column) - k; i <= static_cast<int64_t>(column) + k; ++i)
        for (int64_t j = static_cast<int64_t>(row) - k; j <= static_cast<int64_t>(row) + k; ++j)
        {
            if (i < 0 || j < 0 || i > UINT16_MAX || j > UINT16_MAX ||
                !(DistanceSquaredToPatch(*engine, i, j, x, z) < reach))
                continue;
            const auto covered = std::find_if(worldPatches.begin(), worldPatches.end(), [&](const RMWorldPatch* p)
                                              { return p->GetColumn() == i && p->GetRow() == j; });
            if (covered != worldPatches.end())
            {
                if (mark)
                    game->QueuePatchRefresh(*covered);
                continue;
            }
            RMWorldPatch* patch = game->FindGridCell(static_cast<uint32_t>(i), static_cast<uint32_t>(j));
            if (patch == nullptr)
                continue;
            worldPatches.push_back(patch);
            patch->AddCmdObject(this);
            if (mark)
                game->QueuePatchRefresh(patch);
        }
}
