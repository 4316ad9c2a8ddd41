// VX5TerrainRecordReader: the checked field reads of the terrain's map records.
#include "vx5/3d/VX5TerrainRecordReader.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"

void VX5TerrainRecordReader::Check() const
{
    if (m_stream.GetState() != VX5File::StateOk)
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error reading %s. The record runs past the end of the map.", m_record));
}

uint8_t VX5TerrainRecordReader::UInt8()
{
    const uint8_t value = m_stream.ReadUInt8();
    Check();
    return value;
}

uint16_t VX5TerrainRecordReader::UInt16()
{
    const uint16_t value = m_stream.ReadUInt16();
    Check();
    return value;
}

uint32_t VX5TerrainRecordReader::UInt32()
{
    const uint32_t value = m_stream.ReadUInt32();
    Check();
    return value;
}

float VX5TerrainRecordReader::Float32()
{
    const float value = m_stream.ReadFloat();
    Check();
    return value;
}

std::string VX5TerrainRecordReader::String()
{
    std::string value = m_stream.ReadString();
    Check();
    return value;
}

void VX5TerrainRecordReader::Raw(uint32_t size, void* dest)
{
    if (size == 0)
        return;
    m_stream.ReadRaw(size, dest);
    Check();
}
