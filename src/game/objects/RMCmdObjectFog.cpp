// RMCmdObject: the object's visibility to the player under fog of war, and the fog patches it covers.
#include "game/objects/RMCmdObject.h"

#include "game/brigades/RMBrigade.h"
#include "game/scripting/RMScriptCommands.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <vector>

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

/*
 The square of patches an object's update looks at: columns and rows within k of its own patch.
 Every brigade updates its patches every frame, so the square is worked out once per update: a
 centre's x depends on its column alone and its z on its row alone (one terrain call a column and
 a row, not one a patch), and which squares the object's list holds already is a table, not a
 search of the list for each of them. The tables take their room from the memory the caller lends
 (room on its stack for any usual area), so that no update allocates.
*/
class PatchSquare
{
public:
    static constexpr int32_t NotListed = -1;

    explicit PatchSquare(std::pmr::memory_resource* memory) : m_centreX(memory), m_centreZ(memory), m_listed(memory) {}

    // The square around (column, row) with k rings, centres from the engine, nothing listed.
    void Reset(const VX5TerrainEngine& engine, int64_t column, int64_t row, int64_t k)
    {
        m_firstColumn = column - k;
        m_firstRow = row - k;
        m_side = 2 * k + 1;
        m_centreX.resize(static_cast<size_t>(m_side));
        m_centreZ.resize(static_cast<size_t>(m_side));
        for (int64_t n = 0; n < m_side; ++n)
        {
            // Indices outside the map's range are never asked for (the caller skips them).
            const auto i = static_cast<uint32_t>(std::clamp<int64_t>(m_firstColumn + n, 0, UINT16_MAX));
            const auto j = static_cast<uint32_t>(std::clamp<int64_t>(m_firstRow + n, 0, UINT16_MAX));
            float unused = 0.0f;
            engine.GridToWorld(i, 0, PatchCentreCell, PatchCentreCell, m_centreX[static_cast<size_t>(n)], unused);
            engine.GridToWorld(0, j, PatchCentreCell, PatchCentreCell, unused, m_centreZ[static_cast<size_t>(n)]);
        }
        m_listed.assign(static_cast<size_t>(m_side * m_side), NotListed);
    }

    bool Contains(int64_t column, int64_t row) const
    {
        return column >= m_firstColumn && column < m_firstColumn + m_side && row >= m_firstRow &&
               row < m_firstRow + m_side;
    }

    // The squared distance from (x, z) to the centre of a patch of the square.
    float DistanceSquared(int64_t column, int64_t row, float x, float z) const
    {
        const float u = m_centreX[static_cast<size_t>(column - m_firstColumn)];
        const float v = m_centreZ[static_cast<size_t>(row - m_firstRow)];
        return (x - u) * (x - u) + (z - v) * (z - v);
    }

    // Records that the list holds the patch of the square at this position; the first record of a
    // patch stands.
    void NoteListed(int64_t column, int64_t row, size_t position)
    {
        int32_t& slot = m_listed[Slot(column, row)];
        if (slot == NotListed)
            slot = static_cast<int32_t>(position);
    }
    // Where the list holds the patch of the square, or NotListed.
    int32_t Listed(int64_t column, int64_t row) const { return m_listed[Slot(column, row)]; }

private:
    size_t Slot(int64_t column, int64_t row) const
    {
        return static_cast<size_t>((column - m_firstColumn) * m_side + (row - m_firstRow));
    }

    int64_t m_firstColumn = 0;
    int64_t m_firstRow = 0;
    int64_t m_side = 0;
    std::pmr::vector<float> m_centreX;
    std::pmr::vector<float> m_centreZ;
    std::pmr::vector<int32_t> m_listed;
};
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
    m_patchCover = PatchCover();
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
    const bool covers = !held && radius > 0.0f;
    // A brigade standing in a fight asks again every update with nothing changed: the patches are
    // those it has, all within its reach, and only their refresh is asked for again.
    const PatchCover cover{x, z, radius, covers, engine};
    if (cover == m_patchCover)
    {
        if (mark)
            for (RMWorldPatch* patch : worldPatches)
                game->QueuePatchRefresh(patch);
        return;
    }
    m_patchCover = cover;
    // Each listed patch is read for its column and row: their records come in side by side, not
    // one after the other as the walk reaches them.
    for (const RMWorldPatch* patch : worldPatches)
        __builtin_prefetch(patch);
    // Room for a square of 30 patches a side; a larger area takes the rest from the heap.
    std::array<std::byte, 4096> room;
    std::pmr::monotonic_buffer_resource memory(room.data(), room.size());
    PatchSquare square(&memory);
    uint32_t column = 0;
    uint32_t row = 0;
    int64_t k = 0;
    if (covers)
    {
        engine->GetGridCell(x, z, column, row);
        k = static_cast<int64_t>(std::ceil(radius / halfDiagonal));
        square.Reset(*engine, column, row, k);
    }
    for (auto entry = worldPatches.begin(); entry != worldPatches.end();)
    {
        RMWorldPatch* patch = *entry;
        const int64_t i = patch->GetColumn();
        const int64_t j = patch->GetRow();
        const bool inSquare = covers && square.Contains(i, j);
        if (!covers ||
            (inSquare ? square.DistanceSquared(i, j, x, z) : DistanceSquaredToPatch(*engine, i, j, x, z)) > reach)
        {
            patch->RemoveCmdObject(this);
            if (mark)
                game->QueuePatchRefresh(patch);
            entry = worldPatches.erase(entry);
            continue;
        }
        if (inSquare)
            square.NoteListed(i, j, static_cast<size_t>(entry - worldPatches.begin()));
        ++entry;
    }
    // Without an area the object covers nothing (it would only be taken off again next time).
    if (!covers)
        return;
    for (int64_t i = static_cast<int64_t>(column) - k; i <= static_cast<int64_t>(column) + k; ++i)
        for (int64_t j = static_cast<int64_t>(row) - k; j <= static_cast<int64_t>(row) + k; ++j)
        {
            if (i < 0 || j < 0 || i > UINT16_MAX || j > UINT16_MAX || !(square.DistanceSquared(i, j, x, z) < reach))
                continue;
            if (const int32_t listed = square.Listed(i, j); listed != PatchSquare::NotListed)
            {
                if (mark)
                    game->QueuePatchRefresh(worldPatches[static_cast<size_t>(listed)]);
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
