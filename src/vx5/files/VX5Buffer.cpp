// VX5Buffer: bounded typed reads, growing writes, seeking and searching in a block of memory.
#include "vx5/files/VX5Buffer.h"

#include <cstring>

namespace
{
// Keeps a block of bytes with one position shared by reads and writes. Typed access goes through
// ReadWord and WriteWord, which assemble values byte by byte, while ReadRaw and WriteRaw copy
// whole runs. Reads that do not fit fail without moving, and writes call Grow first and then check
// again. Because the position never exceeds the size, BytesLeft cannot wrap, and the bounds checks
// rest on that.
constexpr uint32_t GrowStep = 1024;
constexpr uint32_t ReadFiller = 3;
} // namespace

VX5Buffer::VX5Buffer(VX5FileSystem* owner) : VX5File(owner) {}

bool VX5Buffer::Seek(uint32_t origin, int32_t offset)
{
    switch (origin)
    {
    case SeekCurrent:
    {
        // The sum is unsigned, so moving before the start wraps to a huge value: from position 10,
        // -4 gives 6, but -11 gives 0xFFFFFFFF, which counts as past the end and puts the position
        // there.
        const uint32_t position = m_position + static_cast<uint32_t>(offset);
        if (position >= m_size)
        {
            m_position = m_size;
            return false;
        }
        m_position = position;
        break;
    }
    case SeekEnd:
        // A position outside the block would let later reads and writes run past it.
        if (offset < 0 || static_cast<uint32_t>(offset) > m_size)
            return false;
        m_position = m_size - static_cast<uint32_t>(offset);
        break;
    default:
        // A negative offset becomes a large unsigned value and is refused too. In an empty buffer
        // even 0 is refused.
        if (static_cast<uint32_t>(offset) >= m_size)
            return false;
        m_position = static_cast<uint32_t>(offset);
        break;
    }
    m_state = StateOk;
    return true;
}

bool VX5Buffer::ReadWord(uint32_t width, uint64_t& bits)
{
    if (BytesLeft() < width)
    {
        m_state = StateFailed;
        return false;
    }
    bits = 0;
    // The lowest byte comes first whatever the host's byte order: the bytes 34 12 give 0x1234.
    for (uint32_t i = 0; i < width; ++i)
        bits |= static_cast<uint64_t>(m_data[m_position + i]) << (8 * i);
    m_position += width;
    m_state = StateOk;
    return true;
}

std::string VX5Buffer::ReadString()
{
    // Reading the count moves the position by 4, so the start is kept to undo that when the text
    // does not fit.
    const uint32_t start = m_position;
    const uint32_t count = ReadUInt32();
    if (m_state != StateOk)
        return std::string();
    if (count > BytesLeft())
    {
        m_position = start;
        m_state = StateFailed;
        return std::string();
    }
    const char* bytes = reinterpret_cast<const char*>(m_data.get() + m_position);
    // The text stops at the first zero byte, yet the position moves past all count bytes, keeping
    // the next read aligned with the stored data.
    std::string text(bytes, strnlen(bytes, count));
    m_position += count;
    return text;
}

VX5Block16 VX5Buffer::ReadBlock16()
{
    return VX5Block16();
}

uint32_t VX5Buffer::ReadRaw(uint32_t size, void* dest)
{
    if (size == 0)
        return 0;
    if (dest == nullptr)
    {
        m_state = StateFailed;
        return 0;
    }
    if (BytesLeft() < size)
    {
        m_state = StateFailed;
        return ReadFiller;
    }
    std::memcpy(dest, m_data.get() + m_position, size);
    m_position += size;
    m_state = StateOk;
    return size;
}

uint32_t VX5Buffer::WriteWord(uint32_t width, uint64_t bits)
{
    // One step is enough, since bits holds at most 8 bytes. Grow may refuse near the 4 GiB limit,
    // hence the second check.
    if (BytesLeft() < width)
        Grow(GrowStep);
    if (!m_data || BytesLeft() < width)
    {
        m_state = StateFailed;
        return 0;
    }
    for (uint32_t i = 0; i < width; ++i)
        m_data[m_position + i] = static_cast<uint8_t>(bits >> (8 * i));
    m_position += width;
    m_state = StateOk;
    return width;
}

uint32_t VX5Buffer::WriteBlock16(const void*)
{
    return 0;
}

uint32_t VX5Buffer::WriteRaw(uint32_t size, const void* src)
{
    if (size == 0)
        return 0;
    if (src == nullptr)
    {
        m_state = StateFailed;
        return 0;
    }
    // With 5 bytes left, writing 20 grows the block by 1024 and writing 2000 grows it by the
    // missing 1995.
    if (BytesLeft() < size)
        Grow(size - BytesLeft() > GrowStep ? size - BytesLeft() : GrowStep);
    if (BytesLeft() < size)
    {
        m_state = StateFailed;
        return 0;
    }
    std::memcpy(m_data.get() + m_position, src, size);
    m_position += size;
    return size;
}

void VX5Buffer::Allocate(uint32_t size, uint8_t fill)
{
    // The old block is released before the new one is made, so its contents are lost and pointers
    // from GetData become invalid. Size 0 leaves no block at all.
    m_data.reset();
    if (size > 0)
    {
        m_data = std::make_unique<uint8_t[]>(size);
        std::memset(m_data.get(), fill, size);
    }
    m_size = size;
    m_position = 0;
    m_state = StateOk;
}

void VX5Buffer::Zero()
{
    if (m_data)
        std::memset(m_data.get(), 0, m_size);
}

uint32_t VX5Buffer::Grow(uint32_t extra)
{
    // Comparing with the room left below UINT32_MAX avoids an overflowing sum; callers notice a
    // refusal by the unchanged size.
    if (extra == 0 || extra > UINT32_MAX - m_size)
        return m_size;
    std::unique_ptr<uint8_t[]> grown(new uint8_t[static_cast<size_t>(m_size) + extra]);
    if (m_data)
        std::memcpy(grown.get(), m_data.get(), m_size);
    m_data = std::move(grown);
    m_size += extra;
    return m_size;
}

int32_t VX5Buffer::Find(const char* text)
{
    if (m_position == 0 || text == nullptr)
        return -1;
    const size_t length = std::strlen(text);
    // Only the start of a match must lie before the position; its remaining bytes may run past it.
    for (uint32_t i = 0; i < m_position; ++i)
    {
        if (i + length < m_size && std::memcmp(m_data.get() + i, text, length) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}
