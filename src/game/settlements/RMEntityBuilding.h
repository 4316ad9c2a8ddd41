// RMEntityBuilding: a building of the countryside, as far as the running game's collections need it.
#pragma once

#include "game/settlements/RMHabitation.h"
#include "vx5/VX5Exception.h"

class RMPathRegion;
class VX5TerrainRecordReader;

// Stands in for the building until the settlements are built: a habitation of kind 7, which the
// game's building list keeps, with its construction stage (0 until set). Its map record is not
// read yet: the reader refuses it. Its region, its entrance region (held as a live link or looked
// up) are what the map reader uses.
class RMEntityBuilding : public RMHabitation
{
public:
    explicit RMEntityBuilding(RMApp* application) : RMWorldObject(application), RMHabitation(application) {}

    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindBuilding || RMHabitation::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindBuilding; }
    float GetStage() const { return m_stage; }
    void SetStage(float stage) { m_stage = stage; }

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
    float m_stage = 0.0f;
    RMPathRegion* m_region = nullptr;
    RMPathRegion* m_entranceRegion = nullptr;
};
