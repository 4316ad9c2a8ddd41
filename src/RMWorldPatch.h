// RMWorldPatch: the game's data of one terrain patch, as far as the world objects and the game's reset need it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

class VX5EntityTerrainPatchType;

/*
 Stands in for the world patch until the world patches are built: its grid position, its patch
 type (whose normal map the terrain light reads), the fog of its 8 x 8 cells with the second cell
 bytes, and the seasonal mask of its 16 x 16 cells that the terrain light reads (one byte per cell,
 bit b set when the cell shows the season of the b-th eighth of the year; a patch may have none).
 The type is kept, not owned.
*/
class RMWorldPatch
{
public:
    static constexpr uint32_t FogCells = 64;
    static constexpr uint32_t SeasonalCells = 256;
    // Undiscovered and fogged.
    static constexpr uint8_t FogReset = 0x30;
    static constexpr uint8_t CellReset = 255;

    using SeasonalMask = std::array<uint8_t, SeasonalCells>;

    explicit RMWorldPatch(const VX5EntityTerrainPatchType* type = nullptr, uint16_t column = 0, uint16_t row = 0)
        : m_type(type), m_column(column), m_row(row)
    {
        ResetFog();
    }

    // Every fog byte back to undiscovered and fogged, every second cell byte to 255.
    void ResetFog()
    {
        m_fog.fill(FogReset);
        m_cells.fill(CellReset);
    }

    const VX5EntityTerrainPatchType* GetType() const { return m_type; }
    uint16_t GetColumn() const { return m_column; }
    uint16_t GetRow() const { return m_row; }
    const std::array<uint8_t, FogCells>& GetFog() const { return m_fog; }
    std::array<uint8_t, FogCells>& GetFog() { return m_fog; }
    const std::array<uint8_t, FogCells>& GetCellBytes() const { return m_cells; }
    // Null when the patch has no seasonal mask.
    const SeasonalMask* GetSeasonalMask() const { return m_seasonalMask.get(); }
    void SetSeasonalMask(std::unique_ptr<SeasonalMask> mask) { m_seasonalMask = std::move(mask); }

private:
    const VX5EntityTerrainPatchType* m_type;
    uint16_t m_column;
    uint16_t m_row;
    std::array<uint8_t, FogCells> m_fog{};
    std::array<uint8_t, FogCells> m_cells{};
    std::unique_ptr<SeasonalMask> m_seasonalMask;
};
