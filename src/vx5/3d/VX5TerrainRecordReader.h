// VX5TerrainRecordReader: reads the terrain records of a map field by field and refuses a short record.
#pragma once

#include <cstdint>
#include <string>

class VX5File;

/*
 Wraps the map's stream for one record. Every read checks the stream's state at once (a failed
 read of the file interface answers a filler value, and a later read that succeeds clears the
 failure), so a record that runs past the end of the file raises VX5Exception "Error reading
 <record>. The record runs past the end of the map." at its first missing field. Values are
 little-endian, as the file interface reads them.
*/
class VX5TerrainRecordReader
{
public:
    // record names the record in the error text ("terrain texture slot", ...).
    VX5TerrainRecordReader(VX5File& stream, const char* record) : m_stream(stream), m_record(record) {}

    uint8_t UInt8();
    uint16_t UInt16();
    uint32_t UInt32();
    float Float32();
    std::string String();
    // Reads size raw bytes into dest.
    void Raw(uint32_t size, void* dest);

private:
    void Check() const;

    VX5File& m_stream;
    const char* m_record;
};
