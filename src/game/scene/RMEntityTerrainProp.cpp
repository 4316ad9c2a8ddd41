// RMEntityTerrainProp: construction and the prop's map record.
#include "game/scene/RMEntityTerrainProp.h"

#include "game/app/RMApp.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "vx5/3d/VX5TerrainRecordReader.h"

RMEntityTerrainProp::RMEntityTerrainProp(RMApp* application) : RMWorldObject(application), VX5EntityBase(nullptr)
{
}

RMEntityTerrainProp::RMEntityTerrainProp(RMEntityTerrainPropType* type)
    : RMWorldObject(type != nullptr ? dynamic_cast<RMApp*>(type->GetApplication()) : nullptr), VX5EntityBase(type)
{
}

void RMEntityTerrainProp::ReadMapRecord(VX5TerrainRecordReader& in, uint32_t version)
{
    constexpr uint32_t IdVersion = 46;
    constexpr uint32_t FlagsVersion = 47;
    if (version >= IdVersion)
    {
        const uint32_t id = in.UInt32();
        CheckIDConflict(id);
    }
    m_position.x = in.Float32();
    m_position.y = in.Float32();
    for (float& scale : m_scale)
        scale = in.Float32();
    m_heading = in.Float32();
    m_height = in.Float32();
    if (version >= FlagsVersion)
    {
        m_reflect = in.UInt8() != 0;
        m_refract = in.UInt8() != 0;
    }
}
