// RMCity: a city of the map, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "vx5/VX5Exception.h"

class RMPathRegion;
class VX5TerrainRecordReader;

// Stands in for the city until the settlements are built: a commandable object of kind 6 with a
// name at a position, which the game's city list keeps. Its map record is not read yet: the
// reader refuses it, so a map with cities does not load until the cities are built. Its region
// (null for none), control-mesh layer, set-up and after-map step are what the map reader uses.
class RMCity : public RMCmdObject
{
public:
    using RMCmdObject::RMCmdObject;

    bool IsKindOf(uint32_t kind) const override { return kind == KindCity || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindCity; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }
    const std::wstring& GetName() const { return m_name; }
    void SetName(const std::wstring& name) { m_name = name; }

    void ReadMapRecord(VX5TerrainRecordReader&, uint32_t)
    {
        VX5_THROW(VX5Exception, L"Error loading city. City map records cannot be read yet.");
    }
    RMPathRegion* GetRegion() const { return m_region; }
    void SetRegion(RMPathRegion* region) { m_region = region; }
    uint32_t GetControlLayer() const { return m_controlLayer; }
    void SetUp() {}
    void CacheEntrances() {}

private:
    VX5Vector m_position;
    std::wstring m_name;
    RMPathRegion* m_region = nullptr;
    uint32_t m_controlLayer = 0;
};
