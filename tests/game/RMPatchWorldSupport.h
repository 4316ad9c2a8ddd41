// RMPatchWorldSupport: a small synthetic grid of world patches in a running game, for the tests of patches and terrain queries.
#pragma once

#include "game/RMGameTestSupport.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"

#include <functional>
#include <string>

#include <cstdint>
#include <memory>
#include <vector>

// A 3 x 3 grid of linked world patches of one type in the game, with a terrain engine over it: 33
// samples a side 0.36 apart, so a patch is 11.52 wide and its 8 x 8 cells are 1.44 (the fog cell
// points 0.72 + c x 1.44). Every sample of the type is (i + j) unless a test sets others; the
// height scale is 1. The patches stay with the game; the grid keeps their type.
class RMPatchGrid
{
public:
    static constexpr uint32_t Samples = 33;
    static constexpr float Spacing = 0.36f;
    static constexpr float PatchSize = 11.52f;
    static constexpr uint32_t GridSize = 3;

    explicit RMPatchGrid(RMGame& game) : m_type(nullptr, nullptr)
    {
        auto engine = std::make_unique<VX5TerrainEngine>();
        engine->SetGrid(Samples, Samples, Spacing);
        game.SetTerrainEngine(std::move(engine));
        std::vector<int32_t> heights(Samples * Samples);
        for (uint32_t j = 0; j < Samples; ++j)
            for (uint32_t i = 0; i < Samples; ++i)
                heights[j * Samples + i] = static_cast<int32_t>(i + j);
        m_type.SetHeights(std::move(heights), Samples, Samples);
        for (uint32_t row = 0; row < GridSize; ++row)
            for (uint32_t column = 0; column < GridSize; ++column)
            {
                std::unique_ptr<RMWorldPatch> patch = m_type.CreateInstance();
                patch->SetGridPosition(static_cast<uint16_t>(column), static_cast<uint16_t>(row));
                game.AddWorldPatch(std::move(patch));
            }
        game.LinkWorldPatchNeighbours();
    }

    RMWorldPatchType& Type() { return m_type; }

private:
    RMWorldPatchType m_type;
};

// A running game on the patch grid.
class RMPatchWorldFixture : public RMGameFixture
{
protected:
    static constexpr uint32_t Samples = RMPatchGrid::Samples;
    static constexpr float Spacing = RMPatchGrid::Spacing;
    static constexpr float PatchSize = RMPatchGrid::PatchSize;
    static constexpr uint32_t GridSize = RMPatchGrid::GridSize;

    RMWorldPatch* Patch(uint32_t column, uint32_t row) const { return Game().FindGridCell(column, row); }
    VX5TerrainEngine& Engine() const { return *Game().GetTerrainEngine(); }

    // The message of the VX5Exception the action raises.
    static std::wstring ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        return L"(nothing raised)";
    }

    RMPatchGrid m_grid{Game()};
    RMWorldPatchType& m_type = m_grid.Type();
};
