// RMEntityBuilding: a building of the countryside, as far as the running game's collections need it.
#pragma once

#include "game/objects/RMCmdObject.h"
#include "vx5/VX5Exception.h"

class RMPathRegion;
class VX5TerrainRecordReader;

// Stands in for the building until the settlements are built: a commandable object of kind 7 at a
// position, which the game's building list keeps. Its map record is not read yet: the reader
// refuses it. Its region, its entrance region (held as a live link or looked up) are what the map
// reader uses.
class RMEntityBuilding : public RMCmdObject
{
public:
    using RMCmdObject::RMCmdObject;

    bool IsKindOf(uint32_t kind) const override { return kind == KindBuilding || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindBuilding; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }

    void ReadMapRecord(VX5TerrainRecordReader&, uint32_t)
    {
        VX5_THROW(VX5Exception, L"Error loading building. Building map records cannot be read yet.");
    }
    RMPathRegion* GetRegion() const { return m_region; }
    void SetRegion(RMPathRegion* region) { m_region = region; }
    bool HasEntranceLink() const { return m_entranceRegion != nullptr; }
    // Finds the region of its entrance; the stand-in has no entrance.
    void LookUpEntranceRegion() {}

private:
    VX5Vector m_position;
    RMPathRegion* m_region = nullptr;
    RMPathRegion* m_entranceRegion = nullptr;
};
