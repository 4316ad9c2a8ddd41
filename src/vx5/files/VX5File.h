// VX5File: the abstract file with typed little-endian reads and writes, a position and a state.
#pragma once

#include <cstdint>
#include <string>

class VX5FileSystem;

// A 16-byte record moved as raw bytes (for example a GUID).
struct VX5Block16
{
    uint8_t bytes[16] = {};
};

// What the file systems hand out: a loose file (VX5Win32File) or a block of memory (VX5Buffer,
// also how archive entries arrive). Values are stored little-endian as their raw bytes; a string
// on file is a u32 byte count followed by that many bytes.
//
// The state tells how the last operation went: StateOk after a success, StateFailed after a
// failure (a read with too few bytes left, a refused string) and while nothing is open. A failed
// read still answers its filler value (3 for a buffer, the bytes read and zeros for a file), so
// callers test the state, never the value. Each write answers the number of bytes it wrote.
//
// The file system that opened a file is its owner until Close; the caller owns the object and
// deletes it after closing it (VX5ShutdownAndDelete does both).
class VX5File
{
public:
    static constexpr uint32_t StateOk = 1;
    static constexpr uint32_t StateFailed = 2;

    // Origins of Seek.
    static constexpr uint32_t SeekStart = 0;
    static constexpr uint32_t SeekCurrent = 1;
    static constexpr uint32_t SeekEnd = 2;

    explicit VX5File(VX5FileSystem* owner) : m_owner(owner) {}
    VX5File(const VX5File&) = delete;
    VX5File& operator=(const VX5File&) = delete;
    virtual ~VX5File() = default;

    virtual uint32_t GetState() const { return m_state; }
    // Hands the file back to its owner (VX5FileSystem::CloseFile) and answers the owner's code;
    // raises "Error closing file. File already closed." when it was closed before.
    virtual uint32_t Close();
    virtual bool Seek(uint32_t origin, int32_t offset) = 0;
    virtual uint32_t GetSize() = 0;
    // The whole content in memory, or null.
    virtual uint8_t* GetData() { return nullptr; }

    // Typed reads take the type's width through ReadWord.
    virtual int8_t ReadInt8();
    virtual int16_t ReadInt16();
    virtual int32_t ReadInt32();
    virtual uint8_t ReadUInt8();
    virtual uint16_t ReadUInt16();
    virtual uint32_t ReadUInt32();
    virtual float ReadFloat();
    virtual double ReadDouble();
    // A u32 byte count, then that many bytes, cut at the first zero byte. A count larger than the
    // bytes left (or negative, read as signed) is refused: empty string, StateFailed, position kept.
    virtual std::string ReadString() = 0;
    virtual VX5Block16 ReadBlock16() = 0;
    // Reads up to size bytes into dest; answers the count read.
    virtual uint32_t ReadRaw(uint32_t size, void* dest) = 0;

    // Typed writes store the type's width through WriteWord.
    virtual uint32_t WriteInt8(int8_t value);
    virtual uint32_t WriteInt16(int16_t value);
    virtual uint32_t WriteInt32(int32_t value);
    virtual uint32_t WriteUInt8(uint8_t value);
    virtual uint32_t WriteUInt16(uint16_t value);
    virtual uint32_t WriteUInt32(uint32_t value);
    virtual uint32_t WriteFloat(float value);
    virtual uint32_t WriteDouble(double value);
    // The u32 byte count, then the bytes.
    virtual uint32_t WriteString(const std::string& text);
    // The bytes alone (WriteRaw).
    virtual uint32_t WriteStringRaw(const std::string& text);
    virtual uint32_t WriteBlock16(const void* block) = 0;
    virtual uint32_t WriteRaw(uint32_t size, const void* src) = 0;

    virtual uint32_t Tell() = 0;
    virtual bool IsEOF() = 0;
    // 0 full buffering, 1 line buffering, any other value none.
    virtual void SetBufferMode(uint32_t mode) = 0;

    // Reads one line without its end into line: CR, LF, CR LF and LF CR each end a line. Answers
    // false at the end of the data (and when nothing more could be read).
    bool ReadLine(std::string& line);

    VX5FileSystem* GetOwner() const { return m_owner; }

protected:
    // Reads width bytes (1 to 8) little-endian into bits and sets the state; answers false when
    // they were not all there (bits then holds what was read, zeros for the rest).
    virtual bool ReadWord(uint32_t width, uint64_t& bits) = 0;
    // Stores the low width bytes of bits little-endian and sets the state; answers the count
    // written.
    virtual uint32_t WriteWord(uint32_t width, uint64_t bits) = 0;
    // True when a failed typed read answers the filler 3 (3.0 for float and double) instead of
    // the bytes that were read.
    virtual bool AnswersFillerOnFailedRead() const { return false; }

    uint32_t m_state = StateFailed;
    VX5FileSystem* m_owner;

private:
    template <typename T> T ReadTyped();
};

// How loaders end with a file they opened: closes it when it is still open (the answer is
// dropped), then deletes it. Null does nothing.
void VX5ShutdownAndDelete(VX5File* file);
