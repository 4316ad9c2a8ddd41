// VX5File: closing through the owner, and the typed reads and writes and the line reader shared by
// every kind of file.
#include "vx5/files/VX5File.h"

#include "vx5/VX5Exception.h"
#include "vx5/files/VX5FileSystem.h"

#include <bit>
#include <type_traits>

// Supplies what every kind of file shares on top of the word, raw and seek operations that its
// class implements. Typed reads run through ReadTyped into ReadWord and typed writes into
// WriteWord, while ReadLine is built from single-byte reads, Seek and the state. A set m_owner
// marks the file as open: Close clears it whatever the owner answers, so a second Close raises.
uint32_t VX5File::Close()
{
    if (m_owner == nullptr)
        VX5_THROW(VX5Exception, L"Error closing file. File already closed.");
    VX5FileSystem* owner = m_owner;
    const uint32_t answer = owner->CloseFile(this);
    m_owner = nullptr;
    return answer;
}

template <typename T> T VX5File::ReadTyped()
{
    uint64_t bits = 0;
    // Without the filler, the bytes that did arrive are converted: a loose file with only 0x34
    // left gives 0x0034 for ReadUInt16, in StateFailed.
    if (!ReadWord(sizeof(T), bits) && AnswersFillerOnFailedRead())
        return static_cast<T>(3);
    // The bit pattern is kept, not converted as a number: 0x3F800000 becomes 1.0f, where a plain
    // cast would give 1065353216.
    if constexpr (std::is_same_v<T, float>)
        return std::bit_cast<float>(static_cast<uint32_t>(bits));
    else if constexpr (std::is_same_v<T, double>)
        return std::bit_cast<double>(bits);
    else
        return static_cast<T>(bits);
}

int8_t VX5File::ReadInt8()
{
    return ReadTyped<int8_t>();
}

int16_t VX5File::ReadInt16()
{
    return ReadTyped<int16_t>();
}

int32_t VX5File::ReadInt32()
{
    return ReadTyped<int32_t>();
}

uint8_t VX5File::ReadUInt8()
{
    return ReadTyped<uint8_t>();
}

uint16_t VX5File::ReadUInt16()
{
    return ReadTyped<uint16_t>();
}

uint32_t VX5File::ReadUInt32()
{
    return ReadTyped<uint32_t>();
}

float VX5File::ReadFloat()
{
    return ReadTyped<float>();
}

double VX5File::ReadDouble()
{
    return ReadTyped<double>();
}

uint32_t VX5File::WriteInt8(int8_t value)
{
    return WriteWord(1, static_cast<uint8_t>(value));
}

uint32_t VX5File::WriteInt16(int16_t value)
{
    return WriteWord(2, static_cast<uint16_t>(value));
}

uint32_t VX5File::WriteInt32(int32_t value)
{
    return WriteWord(4, static_cast<uint32_t>(value));
}

uint32_t VX5File::WriteUInt8(uint8_t value)
{
    return WriteWord(1, value);
}

uint32_t VX5File::WriteUInt16(uint16_t value)
{
    return WriteWord(2, value);
}

uint32_t VX5File::WriteUInt32(uint32_t value)
{
    return WriteWord(4, value);
}

uint32_t VX5File::WriteFloat(float value)
{
    return WriteWord(4, std::bit_cast<uint32_t>(value));
}

uint32_t VX5File::WriteDouble(double value)
{
    return WriteWord(8, std::bit_cast<uint64_t>(value));
}

// The answer adds both parts: "abc" written in full gives 4 + 3 = 7, an empty text 4.
uint32_t VX5File::WriteString(const std::string& text)
{
    const uint32_t count = static_cast<uint32_t>(text.size());
    return WriteUInt32(count) + WriteStringRaw(text);
}

uint32_t VX5File::WriteStringRaw(const std::string& text)
{
    return WriteRaw(static_cast<uint32_t>(text.size()), text.data());
}

bool VX5File::ReadLine(std::string& line)
{
    line.clear();
    if (IsEOF())
        return false;
    for (;;)
    {
        if (GetState() != StateOk)
            return !line.empty();
        const char c = static_cast<char>(ReadInt8());
        // A last line without an end still counts: "ab" at the end of the data answers true, and
        // the next call false.
        if (GetState() != StateOk)
            return !line.empty();
        if (c == '\r' || c == '\n')
        {
            // The other end character right after belongs to the same line end; anything else
            // is put back for the next line.
            const char pair = c == '\r' ? '\n' : '\r';
            if (!IsEOF())
            {
                const char next = static_cast<char>(ReadInt8());
                // Two equal end characters are two line ends: "a\n\nb" gives "a", an empty line
                // and "b".
                if (GetState() == StateOk && next != pair)
                    Seek(SeekCurrent, -1);
            }
            return true;
        }
        line += c;
        if (IsEOF())
            return !line.empty();
    }
}

void VX5ShutdownAndDelete(VX5File* file)
{
    if (file == nullptr)
        return;
    // Close raises on a file that was closed before, hence the test.
    if (file->GetOwner() != nullptr)
        file->Close();
    delete file;
}
