// VX5TerrainRecordReader: checked reads of one terrain record of a map file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class VX5File;

/*
 Reads the little-endian fields of one record and raises VX5Exception "Error reading <record>.
 <reason>" as soon as a field is not all there, so that a loader can read a whole record into
 locals and keep it only when it is complete. Counts taken from the record should be checked
 against BytesLeft before they size anything.
*/
class VX5TerrainRecordReader
{
public:
    // record names the record in error texts ("terrain patch").
    VX5TerrainRecordReader(VX5File& stream, std::string record);
    // The same for a name that outlives the reader (a literal), taken without a copy: a map load
    // makes a reader for every holding's dummy brigades.
    VX5TerrainRecordReader(VX5File& stream, const char* record);

    uint8_t UInt8();
    int8_t Int8();
    uint16_t UInt16();
    uint32_t UInt32();
    float Float32();
    // A 32-bit byte count, then that many bytes.
    std::string String();
    std::vector<uint8_t> Bytes(size_t count);
    std::vector<uint16_t> UInt16s(size_t count);
    // Steps over count bytes that nothing keeps, with the same check as reading them.
    void Skip(size_t count);
    // Bytes after the file's position.
    uint32_t BytesLeft() const;
    // Raises "Error reading <record>. <reason>".
    [[noreturn]] void Fail(const std::string& reason) const;
    // The stream read from, for a part of the record that another reader reads.
    VX5File& GetStream() const { return m_stream; }

private:
    // Reads count bytes that the caller has checked are left.
    void ReadInto(void* destination, size_t count);
    // Raises when the last read failed.
    void Check() const;

    VX5File& m_stream;
    std::string m_record;
    // Set in place of m_record for a name that outlives the reader.
    const char* m_lastingRecord = nullptr;
};
