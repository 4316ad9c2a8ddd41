// RMWorldPatch: what the game keeps per terrain patch: neighbours, regions, objects, routes, unit cells, fog and seasons.
#pragma once

#include "game/scene/RMGroundCoverInstance.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <utility>
#include <vector>

class RMCmdObject;
class RMEntityUnit;
class RMGame;
class RMPathRegion;
class RMTradeRoute;
class RMWorldPatch;
struct RMBloodDecal;
class VX5EntityTerrainPatch;
class VX5EntityTerrainPatchType;
struct RMMapRegion;
class VX5TerrainEngine;

// A cell of an n x n division of a patch: the patch (null for none), index = y x n + x, and n.
struct RMCellPosition
{
    RMWorldPatch* patch = nullptr;
    uint32_t index = 0;
    uint32_t n = 0;
};

// The state of a square spiral walk over the cells around a start cell (RMWorldPatch::BeginCellScan).
// direction: 0 east (x + 1), 1 south (y + 1), 2 west (x - 1), 3 north (y - 1).
struct RMCellScan
{
    uint32_t n = 0;
    int32_t startColumn = 0;
    int32_t startRow = 0;
    int32_t startX = 0;
    int32_t startY = 0;
    int32_t column = 0;
    int32_t row = 0;
    int32_t x = 0;
    int32_t y = 0;
    RMWorldPatch* patch = nullptr;
    // The unit last answered and the head of its cell's ring (both null between cells).
    RMEntityUnit* unit = nullptr;
    RMEntityUnit* head = nullptr;
    uint32_t legCount = 0;
    uint32_t steps = 0;
    uint32_t direction = 0;
};

/*
 One world patch: the game's side of a terrain patch at a grid position (column, row; the game's
 patch map key is row x 65536 + column). It links to its four neighbours (null at the map's edge),
 lists the path regions on it, the commandable objects standing on it (brigades first), the
 stretches of trade routes crossing it, a table of the units in each of its 16 x 16 cells (made on
 the first insertion, freed when the last cell empties), the fog of its 8 x 8 cells (bit 0x10 not
 yet discovered, 0x20 fogged), a second cell byte per fog cell, and the seasonal mask of its
 16 x 16 cells that the terrain light reads (bit b set when the cell shows the season of the b-th
 eighth of the year; a patch may have none), its ground-cover blocks (owned), the map region it
 belongs to and the terrain engine's patch of its grid position (neither owned). Its dirty flag says it waits in the game's refresh
 queue. Neighbours, regions, objects, units and routes are kept, not owned; the type must outlive
 the patch.

 Cells are addressed as (patch, index, n); the eight neighbour steps cross patch edges through
 the neighbour links, and the cell scans walk a square spiral across patches. Errors are
 VX5Exception. Main thread only.
*/
class RMWorldPatch
{
public:
    static constexpr uint32_t FogCells = 64;
    static constexpr uint32_t FogDivisions = 8;
    static constexpr uint32_t SeasonalCells = 256;
    static constexpr uint32_t UnitCells = 256;
    static constexpr uint32_t UnitDivisions = 16;
    static constexpr uint8_t Undiscovered = 0x10;
    static constexpr uint8_t Fogged = 0x20;
    // Undiscovered and fogged.
    static constexpr uint8_t FogReset = 0x30;
    static constexpr uint8_t CellReset = 255;
    // Squared distance answered when no stretch of the route lies on the patch: 9e9 in single precision.
    static constexpr float NoRouteDistanceSq = 8999999488.0f;

    using SeasonalMask = std::array<uint8_t, SeasonalCells>;

    // One stretch of a trade route over the patch: the route and the start and end distances of
    // the stretch along the route's path.
    struct RouteSegment
    {
        VX5PtrListIterTypes::tracked_iterator<RMTradeRoute> route;
        float start = 0.0f;
        float end = 0.0f;
    };

    // No neighbours, empty containers, no unit-cell table, every fog byte undiscovered and
    // fogged, every second cell byte 255.
    explicit RMWorldPatch(const VX5EntityTerrainPatchType* type = nullptr, uint16_t column = 0, uint16_t row = 0);
    RMWorldPatch(const RMWorldPatch&) = delete;
    RMWorldPatch& operator=(const RMWorldPatch&) = delete;
    ~RMWorldPatch();

    // The placed ground cover of one ground-cover type on the patch.
    struct GroundCoverBlock
    {
        uint32_t type = 0;
        std::vector<RMGroundCoverInstance> instances;
    };

    // The patch's terrain data.
    const VX5EntityTerrainPatchType* GetType() const { return m_type; }
    // The terrain engine's patch at this grid position (the engine owns it), or null.
    VX5EntityTerrainPatch* GetTerrainPatch() const { return m_terrainPatch; }
    void SetTerrainPatch(VX5EntityTerrainPatch* patch) { m_terrainPatch = patch; }
    // The map region the patch belongs to, or null.
    RMMapRegion* GetMapRegion() const { return m_mapRegion; }
    void SetMapRegion(RMMapRegion* region) { m_mapRegion = region; }
    std::vector<GroundCoverBlock>& GetGroundCover() { return m_groundCover; }
    const std::vector<GroundCoverBlock>& GetGroundCover() const { return m_groundCover; }
    uint16_t GetColumn() const { return m_column; }
    uint16_t GetRow() const { return m_row; }
    void SetGridPosition(uint16_t column, uint16_t row);
    // The patch map key: row x 65536 + column.
    uint32_t GetKey() const { return KeyOf(m_column, m_row); }
    static uint32_t KeyOf(uint32_t column, uint32_t row) { return (row << 16) + (column & 0xFFFFu); }

    RMWorldPatch* GetWest() const { return m_west; }
    RMWorldPatch* GetEast() const { return m_east; }
    RMWorldPatch* GetNorth() const { return m_north; }
    RMWorldPatch* GetSouth() const { return m_south; }
    void SetNeighbours(RMWorldPatch* west, RMWorldPatch* east, RMWorldPatch* north, RMWorldPatch* south);

    // The blood stains whose centre lies on the patch; the game owns them.
    std::vector<const RMBloodDecal*>& GetBloodDecals() { return m_bloodDecals; }
    std::vector<RMPathRegion*>& GetPathRegions() { return m_pathRegions; }
    const std::vector<RMPathRegion*>& GetPathRegions() const { return m_pathRegions; }

    // The corner of cell index of an n x n division: (column x W + x x W / n, row x H + y x H / n).
    VX5Vector GetCellCorner(const VX5TerrainEngine& engine, uint32_t index, uint32_t n) const;
    // ((column + 0.5) x W, (row + 0.5) x H).
    VX5Vector GetCentre(const VX5TerrainEngine& engine) const;
    // The cell of an m x m division that holds cell index of an n x n division. Raises
    // VX5Exception for a division of 0.
    static uint32_t ConvertCellIndex(uint32_t index, uint32_t n, uint32_t m);

    // Fog of war.
    // Every fog byte undiscovered and fogged, every second cell byte 255.
    void ResetFog();
    // Recomputes the fogged bits from the player's objects standing on this patch; a change (or
    // force) puts the patch into the game's refresh queue unless it waits there already.
    void UpdateFog(RMGame& game, bool force);
    // Clears the undiscovered bit of count cells of fog row row from column firstColumn on,
    // going on eastwards into the east neighbours. Raises VX5Exception for a row or column
    // outside the 8 x 8 cells (nothing changed).
    void DiscoverCells(RMGame& game, uint32_t row, uint32_t firstColumn, uint32_t count);
    const std::array<uint8_t, FogCells>& GetFog() const { return m_fog; }
    std::array<uint8_t, FogCells>& GetFog() { return m_fog; }
    const std::array<uint8_t, FogCells>& GetCellBytes() const { return m_cells; }
    bool IsDirty() const { return m_dirty; }
    void SetDirty(bool dirty) { m_dirty = dirty; }
    // A mark for one pass over a list of patches that keeps each patch once: Mark answers whether
    // the patch was marked already and marks it; the pass clears the marks it set before it ends.
    bool Mark()
    {
        const bool marked = m_marked;
        m_marked = true;
        return marked;
    }
    void ClearMark() { m_marked = false; }

    // Null when the patch has no seasonal mask.
    const SeasonalMask* GetSeasonalMask() const { return m_seasonalMask.get(); }
    void SetSeasonalMask(std::unique_ptr<SeasonalMask> mask) { m_seasonalMask = std::move(mask); }

    // Units by cell of the 16 x 16 division. Add and remove raise "Unit cell %d exceeds table
    // size." for a cell of 256 or more (nothing changed).
    void AddUnitToCell(uint32_t cell, RMEntityUnit* unit);
    void RemoveUnitFromCell(uint32_t cell, RMEntityUnit* unit);
    // The cell's head unit; null for an empty cell, without a table and for a cell of 256 or more.
    RMEntityUnit* GetUnitCell(uint32_t cell) const
    {
        return m_unitCells != nullptr && cell < UnitCells ? (*m_unitCells)[cell] : nullptr;
    }
    bool HasUnitCells() const { return m_unitCells != nullptr; }

    // Commandable objects: each at most once, brigades in front.
    void AddCmdObject(RMCmdObject* object);
    void RemoveCmdObject(RMCmdObject* object);
    const std::list<RMCmdObject*>& GetCmdObjects() const { return m_cmdObjects; }

    // Trade routes.
    void AddRouteSegment(const VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>& route, float start, float end);
    // Drops every stretch whose route is gone or has that id.
    void RemoveTradeRoute(uint32_t routeId);
    // The smallest squared distance from the point to the route's path, sampled every 3.0 along
    // each of its stretches here; NoRouteDistanceSq when none lies here. Raises "Cannot calc dist
    // to trade route. Path not foudn." for a stretch whose route has no path.
    float GetTradeRouteDistanceSq(uint32_t routeId, const VX5Vector& point) const;
    // Stores each live route not yet collected this frame at links[count], while count is below
    // maximum, readying it to be drawn.
    void CollectTradeRoutes(VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>* links, uint32_t& count,
                            uint32_t maximum) const;
    const std::list<RouteSegment>& GetRouteSegments() const { return m_routeSegments; }

    // Cell walks.
    // Starts a scan at the cell of the world position in an n x n division. Raises VX5Exception
    // for n = 0.
    static void BeginCellScanAt(const RMGame& game, RMCellScan& scan, float x, float z, uint32_t n);
    // Starts a scan at cell index of the patch (column and row 0 for a null patch). Raises
    // VX5Exception for n = 0.
    static void BeginCellScan(RMCellScan& scan, RMWorldPatch* patch, uint32_t index, uint32_t n);
    // Emits the next cell of the square spiral around the start, or answers false once the steps
    // of the current leg exceed the limit. True when the emitted cell has a patch.
    static bool NextScanCell(const RMGame& game, RMCellScan& scan, uint32_t limit, RMCellPosition& out);
    // The next unit in the cells of the spiral, or null when the scan is over; only for n = 16.
    // The scans run for every unit a frame use RMNextScanUnit (RMWorldPatchUnitScan.h), the same
    // walk with the step along a cell's ring inline.
    static RMEntityUnit* NextUnit(RMCellScan& scan, uint32_t limit);
    // The rest of NextUnit once the current cell's ring is walked (or before the first cell): the
    // head of the next cell of the spiral that has units, or null when the scan is over.
    static RMEntityUnit* NextCellUnit(RMCellScan& scan, uint32_t limit);
    // Moves (x, y) one cell in direction 0 east (x + 1), 1 south (y + 1), 2 west (x - 1) or 3 north.
    static void MoveCell(int32_t& x, int32_t& y, uint32_t direction)
    {
        switch (direction)
        {
        case 0: ++x; break;
        case 1: ++y; break;
        case 2: --x; break;
        default: --y; break;
        }
    }
    // Moves (x, y), a cell of an n x n division of the patch, one cell in the direction, onto the
    // neighbouring patch through its link when it leaves this one: the patch becomes that
    // neighbour (null past a missing one, and null stays null) and column or row changes by one.
    static void StepCell(RMWorldPatch*& patch, int32_t& column, int32_t& row, int32_t& x, int32_t& y,
                         uint32_t direction, int32_t n)
    {
        MoveCell(x, y, direction);
        if (x < 0 || x >= n)
        {
            const bool west = x < 0;
            column += west ? -1 : 1;
            x = west ? n - 1 : 0;
            if (patch != nullptr)
                patch = west ? patch->m_west : patch->m_east;
        }
        if (y < 0 || y >= n)
        {
            const bool north = y < 0;
            row += north ? -1 : 1;
            y = north ? n - 1 : 0;
            if (patch != nullptr)
                patch = north ? patch->m_north : patch->m_south;
        }
    }

    // The eight neighbour steps: each fills out and answers true when it has a patch and an
    // index below n x n.
    static bool StepNorthWest(const RMCellPosition& from, RMCellPosition& out);
    static bool StepNorth(const RMCellPosition& from, RMCellPosition& out);
    static bool StepNorthEast(const RMCellPosition& from, RMCellPosition& out);
    static bool StepEast(const RMCellPosition& from, RMCellPosition& out);
    static bool StepSouthEast(const RMCellPosition& from, RMCellPosition& out);
    static bool StepSouth(const RMCellPosition& from, RMCellPosition& out);
    static bool StepSouthWest(const RMCellPosition& from, RMCellPosition& out);
    static bool StepWest(const RMCellPosition& from, RMCellPosition& out);
    // Direction 0 north-west, 1 north, 2 north-east, 3 east, 4 south-east, 5 south, 6 south-west,
    // 7 west, 8 the same cell (true); any other direction answers false.
    static bool Step(const RMCellPosition& from, uint32_t direction, RMCellPosition& out);

private:
    // The step by (dx, dy), each -1, 0 or 1, crossing edges through the neighbour links.
    static bool StepBy(const RMCellPosition& from, int32_t dx, int32_t dy, RMCellPosition& out);
    static void CheckUnitCell(uint32_t cell);

    const VX5EntityTerrainPatchType* m_type;
    VX5EntityTerrainPatch* m_terrainPatch = nullptr;
    RMMapRegion* m_mapRegion = nullptr;
    std::vector<GroundCoverBlock> m_groundCover;
    uint16_t m_column;
    uint16_t m_row;
    RMWorldPatch* m_west = nullptr;
    RMWorldPatch* m_east = nullptr;
    RMWorldPatch* m_north = nullptr;
    RMWorldPatch* m_south = nullptr;
    std::vector<RMPathRegion*> m_pathRegions;
    std::list<RMCmdObject*> m_cmdObjects;
    std::list<RouteSegment> m_routeSegments;
    std::unique_ptr<std::array<RMEntityUnit*, UnitCells>> m_unitCells;
    // The cells of the table with a unit: the table is freed when the last one empties, known
    // without a walk of all its cells on every removal.
    uint32_t m_occupiedUnitCells = 0;
    std::array<uint8_t, FogCells> m_fog{};
    std::array<uint8_t, FogCells> m_cells{};
    std::unique_ptr<SeasonalMask> m_seasonalMask;
    bool m_dirty = false;
    bool m_marked = false;
    std::vector<const RMBloodDecal*> m_bloodDecals;
};
