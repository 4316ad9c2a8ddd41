// RMCity: a city of the map, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "game/settlements/RMHabitation.h"
#include "vx5/VX5Exception.h"

#include <cstdint>
#include <string>
#include <vector>

class RMPathRegion;
class VX5TerrainRecordReader;

// Stands in for the city until the settlements are built: a habitation of kind 6 at a position,
// with its hit points (0 until set), which the game's city list keeps; of the commandable-object
// interface it answers the pure operations neutrally. Its map record is not read yet: the reader refuses it,
// so a map with cities does not load until the cities are built. Its region (null for none), control-mesh
// layer, set-up and after-map step are what the map reader uses.
class RMCity : public RMCmdObjectNeutralAnswers<RMHabitation>
{
public:
    explicit RMCity(RMApp* application) : RMWorldObject(application), RMCmdObjectNeutralAnswers(application)
    {
    }

    bool IsKindOf(uint32_t kind) const override { return kind == KindCity || RMHabitation::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindCity; }
    std::wstring GetKindName() const override { return GameText("WorldObjects::City"); }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }
    float GetHitPoints() const { return m_hitPoints; }
    void SetHitPoints(float hitPoints) { m_hitPoints = hitPoints; }
    // The wall level: 0 without walls, 1 and 2 for the built wall rings.
    float GetWalls() const { return m_walls; }
    void SetWalls(float walls) { m_walls = walls; }

    void ReadMapRecord(VX5TerrainRecordReader&, uint32_t)
    {
        VX5_THROW(VX5Exception, L"Error loading city. City map records cannot be read yet.");
    }
    RMPathRegion* GetRegion() const { return m_region; }
    void SetRegion(RMPathRegion* region) { m_region = region; }
    uint32_t GetControlLayer() const { return m_controlLayer; }
    void SetUp() {}
    void CacheEntrances() {}

    // What the factions' books read of a city: its population (0 or less for an emptied city),
    // whether a region link of it leads to water (it can raise water units), and the trade nodes
    // through which it counts its trade routes, by id (a node that is gone is no longer found).
    int32_t GetPopulation() const { return m_population; }
    void SetPopulation(int32_t population) { m_population = population; }
    bool IsCoastal() const { return m_coastal; }
    void SetCoastal(bool coastal) { m_coastal = coastal; }
    const std::vector<uint32_t>& GetConnections() const { return m_connections; }
    void AddConnectionNode(uint32_t nodeId) { m_connections.push_back(nodeId); }

    // A brigade of this home is disbanded: the city drops it. The city keeps no brigade records
    // yet, so it notes the ids it was asked to drop.
    void RemoveBrigade(uint32_t brigadeId) { m_droppedBrigades.push_back(brigadeId); }
    const std::vector<uint32_t>& GetDroppedBrigades() const { return m_droppedBrigades; }

private:
    VX5Vector m_position;
    float m_hitPoints = 0.0f;
    float m_walls = 0.0f;
    RMPathRegion* m_region = nullptr;
    uint32_t m_controlLayer = 0;
    int32_t m_population = 0;
    bool m_coastal = false;
    std::vector<uint32_t> m_connections;
    std::vector<uint32_t> m_droppedBrigades;
};
