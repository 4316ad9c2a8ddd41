// RMWorldPatch: construction, grid geometry, fog, unit cells, commandable objects and trade-route stretches.
#include "game/world/RMWorldPatch.h"

#include "game/objects/RMCmdObject.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <algorithm>
#include <array>

namespace
{
// The fog cell points: 0.72 + c x 1.44 from the patch corner (single-precision constants, widened).
constexpr double FogCellOffset = static_cast<double>(0.72f);
constexpr double FogCellSize = static_cast<double>(1.44f);
// The distance between the samples of a route's path that the distance test takes.
constexpr float RouteSampleStep = 3.0f;
// A brigade stands in front of the other objects of a patch.
constexpr uint32_t BrigadeKind = 4;

// A patch's columns run along the terrain engine's u, which is map x; its rows along v, map y.
float PatchWidth(const VX5TerrainEngine& engine)
{
    return engine.GetSamplesU() < 2 ? 0.0f : engine.GetPatchSizeU();
}

float PatchDepth(const VX5TerrainEngine& engine)
{
    return engine.GetSamplesV() < 2 ? 0.0f : engine.GetPatchSizeV();
}
} // namespace

RMWorldPatch::RMWorldPatch(const VX5EntityTerrainPatchType* type, uint16_t column, uint16_t row)
    : m_type(type), m_column(column), m_row(row)
{
    ResetFog();
}

RMWorldPatch::~RMWorldPatch() = default;

void RMWorldPatch::SetGridPosition(uint16_t column, uint16_t row)
{
    m_column = column;
    m_row = row;
}

void RMWorldPatch::SetNeighbours(RMWorldPatch* west, RMWorldPatch* east, RMWorldPatch* north, RMWorldPatch* south)
{
    m_west = west;
    m_east = east;
    m_north = north;
    m_south = south;
}

VX5Vector RMWorldPatch::GetCellCorner(const VX5TerrainEngine& engine, uint32_t index, uint32_t n) const
{
    if (n == 0)
        VX5_THROW(VX5Exception, L"Cell division must not be 0.");
    const float width = PatchWidth(engine);
    const float depth = PatchDepth(engine);
    const float x = static_cast<float>(index % n);
    const float y = static_cast<float>(index / n);
    const float divisions = static_cast<float>(n);
    return VX5Vector(static_cast<float>(m_column) * width + x * width / divisions,
                     static_cast<float>(m_row) * depth + y * depth / divisions);
}

VX5Vector RMWorldPatch::GetCentre(const VX5TerrainEngine& engine) const
{
    return VX5Vector((static_cast<float>(m_column) + 0.5f) * PatchWidth(engine),
                     (static_cast<float>(m_row) + 0.5f) * PatchDepth(engine));
}

uint32_t RMWorldPatch::ConvertCellIndex(uint32_t index, uint32_t n, uint32_t m)
{
    if (n == 0 || m == 0)
        VX5_THROW(VX5Exception, L"Cell division must not be 0.");
    const uint32_t x = index % n;
    const uint32_t y = index / n;
    if (m <= n)
    {
        const uint32_t k = n / m;
        return x / k + (y / k) * m;
    }
    return x * m / n + (y * m / n) * m;
}

void RMWorldPatch::ResetFog()
{
    m_fog.fill(FogReset);
    m_cells.fill(CellReset);
}

void RMWorldPatch::UpdateFog(RMGame& game, bool force)
{
    bool changed = force;
    const VX5TerrainEngine* engine = game.GetTerrainEngine();
    const double originX = engine != nullptr ? static_cast<double>(m_column) * PatchWidth(*engine) : 0.0;
    const double originZ = engine != nullptr ? static_cast<double>(m_row) * PatchDepth(*engine) : 0.0;
    const uint32_t player = game.GetPlayerFaction();
    constexpr uint32_t Cells = FogDivisions * FogDivisions;
    std::array<VX5Vector, Cells> points;
    for (uint32_t r = 0; r < FogDivisions; ++r)
        for (uint32_t c = 0; c < FogDivisions; ++c)
            points[r * FogDivisions + c] = VX5Vector(static_cast<float>(originX + FogCellOffset + c * FogCellSize),
                                                     static_cast<float>(originZ + FogCellOffset + r * FogCellSize));
    // Each of the player's objects once, its position asked once, marks the cells it sees: the objects
    // are a list, and a walk of it for each of the 64 cells was most of the scene's frame with many
    // brigades about.
    static_assert(Cells <= 64, "one bit a fog cell");
    uint64_t seenCells = 0;
    for (const RMCmdObject* object : m_cmdObjects)
    {
        if (object->faction != static_cast<int32_t>(player))
            continue;
        VX5Vector position;
        object->GetPosition(position);
        const float reach = object->GetSightRadius() * object->GetSightRadius();
        const auto sees = [&](uint32_t index) { return VX5Vector::DistanceSquared(position, points[index]) < reach; };
        // A sight that holds the four corner cells holds every cell between them (a disc is convex):
        // with many brigades about, one of the player's usually sees the whole patch.
        if (sees(0) && sees(FogDivisions - 1) && sees(Cells - FogDivisions) && sees(Cells - 1))
        {
            seenCells = ~uint64_t{0};
            break;
        }
        for (uint32_t index = 0; index < Cells; ++index)
            if (sees(index))
                seenCells |= uint64_t{1} << index;
        if (seenCells == ~uint64_t{0})
            break;
    }
    for (uint32_t index = 0; index < Cells; ++index)
    {
        uint8_t& cell = m_fog[index];
        const bool wasFogged = (cell & Fogged) != 0;
        const bool wasUndiscovered = (cell & Undiscovered) != 0;
        if ((seenCells >> index) & 1u)
        {
            cell = static_cast<uint8_t>(cell & ~(Fogged | Undiscovered));
            changed = changed || wasFogged || wasUndiscovered;
        }
        else
        {
            cell = static_cast<uint8_t>(cell | Fogged);
            changed = changed || !wasFogged;
        }
    }
    if (changed && !m_dirty)
        game.MarkPatchDirty(this);
}

void RMWorldPatch::DiscoverCells(RMGame& game, uint32_t row, uint32_t firstColumn, uint32_t count)
{
    // A row or column past the 8 x 8 cells would clear bits of bytes that are not the patch's.
    if (row >= FogDivisions || firstColumn >= FogDivisions)
        VX5_THROW(VX5Exception, VX5FormatWString(L"Fog cell out of range. (Row: %u, Column: %u)", row, firstColumn));
    RMWorldPatch* patch = this;
    uint32_t column = firstColumn;
    while (patch != nullptr && count > 0)
    {
        const uint32_t taken = std::min(FogDivisions - column, count);
        if (!patch->m_dirty)
            game.MarkPatchDirty(patch);
        for (uint32_t c = column; c < column + taken; ++c)
            patch->m_fog[row * FogDivisions + c] &= static_cast<uint8_t>(~Undiscovered);
        count -= taken;
        column = 0;
        patch = patch->m_east;
    }
}

void RMWorldPatch::CheckUnitCell(uint32_t cell)
{
    if (cell >= UnitCells)
        VX5_THROW(VX5Exception, VX5FormatWString(L"Unit cell %d exceeds table size.", static_cast<int32_t>(cell)));
}

void RMWorldPatch::AddUnitToCell(uint32_t cell, RMEntityUnit* unit)
{
    CheckUnitCell(cell);
    if (unit == nullptr)
        VX5_THROW(VX5Exception, L"Cannot add a null unit to a unit cell.");
    if (m_unitCells == nullptr)
    {
        m_unitCells = std::make_unique<std::array<RMEntityUnit*, UnitCells>>();
        m_unitCells->fill(nullptr);
    }
    RMEntityUnit*& head = (*m_unitCells)[cell];
    if (head == nullptr)
    {
        head = unit;
        unit->LinkAlone();
        ++m_occupiedUnitCells;
    }
    else
        unit->LinkAfter(*head);
}

void RMWorldPatch::RemoveUnitFromCell(uint32_t cell, RMEntityUnit* unit)
{
    CheckUnitCell(cell);
    if (m_unitCells == nullptr || unit == nullptr)
        return;
    RMEntityUnit*& head = (*m_unitCells)[cell];
    if (head == unit)
    {
        head = unit->GetNextInCell() != unit ? unit->GetNextInCell() : nullptr;
        if (head == nullptr)
            --m_occupiedUnitCells;
    }
    unit->Unlink();
    if (m_occupiedUnitCells == 0)
        m_unitCells.reset();
}

void RMWorldPatch::AddCmdObject(RMCmdObject* object)
{
    if (object == nullptr || std::find(m_cmdObjects.begin(), m_cmdObjects.end(), object) != m_cmdObjects.end())
        return;
    if (object->IsKindOf(BrigadeKind))
        m_cmdObjects.push_front(object);
    else
        m_cmdObjects.push_back(object);
}

void RMWorldPatch::RemoveCmdObject(RMCmdObject* object)
{
    m_cmdObjects.remove(object);
}

void RMWorldPatch::AddRouteSegment(const VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>& route, float start,
                                   float end)
{
    m_routeSegments.push_back(RouteSegment{route, start, end});
}

void RMWorldPatch::RemoveTradeRoute(uint32_t routeId)
{
    m_routeSegments.remove_if([routeId](const RouteSegment& segment)
                              { return !segment.route.IsValid() || segment.route->GetID() == routeId; });
}

float RMWorldPatch::GetTradeRouteDistanceSq(uint32_t routeId, const VX5Vector& point) const
{
    float best = NoRouteDistanceSq;
    for (const RouteSegment& segment : m_routeSegments)
    {
        const RMTradeRoute* route = segment.route.Get();
        if (route == nullptr || route->GetID() != routeId)
            continue;
        if (!route->HasPath())
            VX5_THROW(VX5Exception, L"Cannot calc dist to trade route. Path not foudn.");
        // A distance so large that the step no longer adds to it ends the walk.
        for (float d = segment.start; d < segment.end && d + RouteSampleStep > d; d += RouteSampleStep)
        {
            VX5Vector q;
            if (route->GetPathPosition(d, q))
                best = std::min(best, VX5Vector::DistanceSquared(q, point));
        }
    }
    return best;
}

void RMWorldPatch::CollectTradeRoutes(VX5PtrListIterTypes::tracked_iterator<RMTradeRoute>* links, uint32_t& count,
                                      uint32_t maximum) const
{
    for (const RouteSegment& segment : m_routeSegments)
    {
        RMTradeRoute* route = segment.route.Get();
        if (route == nullptr)
            continue;
        if (route->viewLevel == 1 && route->viewState == 2)
            continue;
        if (count >= maximum)
            continue;
        route->PrepareDraw();
        const bool release = route->viewLevel != 1 || route->viewState == 0;
        route->viewLevel = 1;
        route->viewState = 2;
        if (release)
            route->ReleaseResources();
        links[count] = segment.route;
        ++count;
    }
}
