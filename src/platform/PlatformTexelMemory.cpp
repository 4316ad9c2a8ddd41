// PlatformTexelMemory: the padded rows of a level, its locks and its copies.
#include "platform/PlatformTexelMemory.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

// Works out the row layout once and allocates zeroed bytes for all slices; a bad size, format or
// alignment throws std::length_error before anything is allocated.
PlatformTexelMemory::PlatformTexelMemory(uint32_t width, uint32_t height, uint32_t depth, PlatformFormat format,
                                         uint32_t pitchAlignment)
    : m_width(width), m_height(height), m_depth(depth), m_format(format)
{
    if (width == 0 || height == 0 || depth == 0 || width > MaxSide || height > MaxSide || depth > MaxDepth)
        throw std::length_error("Texel level size out of range.");
    if (!PlatformIsTextureFormat(format))
        throw std::length_error("No texture format.");
    // The rounding mask below works only for powers of two.
    if (pitchAlignment == 0 || (pitchAlignment & (pitchAlignment - 1)) != 0)
        throw std::length_error("Pitch alignment is no power of two.");
    if (PlatformIsCompressedFormat(format))
    {
        // Compressed formats store 4x4 blocks, so a row here is a row of blocks and partial blocks
        // count whole: a width of 5 takes 2 blocks.
        m_rowBytes = (width + 3) / 4 * PlatformBlockBytes(format);
        m_rows = (height + 3) / 4;
    }
    else
    {
        m_rowBytes = width * PlatformTexelBytes(format);
        m_rows = height;
    }
    // Rounds up to the alignment: 10 row bytes aligned to 4 give a pitch of 12.
    m_pitch = (m_rowBytes + pitchAlignment - 1) & ~(pitchAlignment - 1);
    m_bytes.assign(static_cast<size_t>(m_pitch) * m_rows * m_depth, 0);
}

// Gives a pointer into the level's own bytes, at the rectangle's top left or at the start for
// null. The pitch stays that of the full row even for a small rectangle. A refused call leaves out
// and the lock state untouched.
PlatformResult PlatformTexelMemory::Lock(const PlatformRect* rect, PlatformLockedRect& out)
{
    // Lock and LockBox share this one flag, so a second lock of either kind fails until Unlock.
    if (m_locked)
        return PlatformResultInvalidCall;
    size_t offset = 0;
    if (rect != nullptr)
    {
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            static_cast<uint32_t>(rect->right) > m_width || static_cast<uint32_t>(rect->bottom) > m_height)
            return PlatformResultInvalidCall;
        const auto left = static_cast<uint32_t>(rect->left);
        const auto top = static_cast<uint32_t>(rect->top);
        if (PlatformIsCompressedFormat(m_format))
        {
            const auto onEdge = [](int32_t value, uint32_t side)
            { return value % 4 == 0 || static_cast<uint32_t>(value) == side; };
            // Blocks cannot be split, so left and top must be multiples of 4, while right and
            // bottom may also end at the level's edge: in a level 10 wide, 8 and 10 pass but 9
            // does not.
            if (left % 4 != 0 || top % 4 != 0 || !onEdge(rect->right, m_width) || !onEdge(rect->bottom, m_height))
                return PlatformResultInvalidCall;
            // The pitch counts a row of blocks, hence top / 4: left 4, top 8 lies two pitches and
            // one block in.
            offset = static_cast<size_t>(top / 4) * m_pitch + static_cast<size_t>(left / 4) * PlatformBlockBytes(m_format);
        }
        else
            offset = static_cast<size_t>(top) * m_pitch + static_cast<size_t>(left) * PlatformTexelBytes(m_format);
    }
    m_locked = true;
    out.pitch = static_cast<int32_t>(m_pitch);
    out.bits = m_bytes.data() + offset;
    return PlatformResultOk;
}

PlatformResult PlatformTexelMemory::LockBox(PlatformLockedBox& out)
{
    if (m_locked)
        return PlatformResultInvalidCall;
    m_locked = true;
    out.rowPitch = static_cast<int32_t>(m_pitch);
    out.slicePitch = static_cast<int32_t>(GetSlicePitch());
    out.bits = m_bytes.data();
    return PlatformResultOk;
}

PlatformResult PlatformTexelMemory::Unlock()
{
    if (!m_locked)
        return PlatformResultInvalidCall;
    m_locked = false;
    return PlatformResultOk;
}

bool PlatformTexelMemory::CopyFrom(const PlatformTexelMemory& source)
{
    if (source.m_width != m_width || source.m_height != m_height || source.m_depth != m_depth ||
        source.m_format != m_format)
        return false;
    // The two pitches may differ, because Write steps through each side with its own.
    return Write(source.GetData(), source.GetSize(), source.m_pitch);
}

bool PlatformTexelMemory::Write(const uint8_t* source, size_t size, uint32_t sourcePitch)
{
    // Slices follow one another without a gap, so all of them can be copied as one run of rows.
    const size_t rows = static_cast<size_t>(m_rows) * m_depth;
    // The last row needs no padding behind it: 4 rows of 10 bytes at a source pitch of 12 need 3 *
    // 12 + 10 = 46 bytes.
    if (sourcePitch < m_rowBytes || size < (rows - 1) * sourcePitch + m_rowBytes)
        return false;
    for (size_t row = 0; row < rows; ++row)
        std::memcpy(m_bytes.data() + row * m_pitch, source + row * sourcePitch, m_rowBytes);
    return true;
}

// Answers the texel as 0xAARRGGBB whatever the format. Coordinates outside the level and
// compressed formats give 0, which a caller cannot tell from a transparent black texel.
uint32_t PlatformTexelMemory::ReadTexel(uint32_t x, uint32_t y, uint32_t z) const
{
    if (x >= m_width || y >= m_height || z >= m_depth || PlatformIsCompressedFormat(m_format))
        return 0;
    const uint8_t* texel = m_bytes.data() + static_cast<size_t>(z) * GetSlicePitch() +
                           static_cast<size_t>(y) * m_pitch + static_cast<size_t>(x) * PlatformTexelBytes(m_format);
    // The 16-bit formats' texel; the others do not read a second byte.
    const uint32_t word = PlatformTexelBytes(m_format) == 2 ? texel[0] | (static_cast<uint32_t>(texel[1]) << 8) : 0;
    // Spreads a channel of the given bits to 8 bits.
    const auto widen = [](uint32_t value, uint32_t bits) { return (value * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1); };
    const auto argb = [](uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; };
    switch (m_format)
    {
    case PlatformFormat::A8R8G8B8:
        // Texels are stored lowest byte first, so blue comes first and alpha last.
        return argb(texel[3], texel[2], texel[1], texel[0]);
    case PlatformFormat::X8R8G8B8:
    case PlatformFormat::R8G8B8:
        return argb(0xFF, texel[2], texel[1], texel[0]);
    case PlatformFormat::R5G6B5:
        // widen rounds to the nearest value: a 5-bit 16 becomes (16 * 255 + 15) / 31 = 132, and 31
        // becomes 255.
        return argb(0xFF, widen(word >> 11, 5), widen((word >> 5) & 0x3F, 6), widen(word & 0x1F, 5));
    case PlatformFormat::X1R5G5B5:
    case PlatformFormat::A1R5G5B5:
        // X1R5G5B5 ignores its top bit and is opaque; in A1R5G5B5 that bit chooses alpha 0xFF or
        // 0.
        return argb(m_format == PlatformFormat::X1R5G5B5 || (word & 0x8000) != 0 ? 0xFF : 0,
                    widen((word >> 10) & 0x1F, 5), widen((word >> 5) & 0x1F, 5), widen(word & 0x1F, 5));
    case PlatformFormat::A4R4G4B4:
        return argb(widen(word >> 12, 4), widen((word >> 8) & 0xF, 4), widen((word >> 4) & 0xF, 4),
                    widen(word & 0xF, 4));
    case PlatformFormat::A8:
        return argb(texel[0], 0, 0, 0);
    default:
        return 0;
    }
}

bool PlatformTexelMemory::ToImage(PlatformImage& out) const
{
    if (PlatformIsCompressedFormat(m_format))
        return false;
    PlatformImage image(m_width, m_height, PlatformPixelFormat::BGRA8);
    uint8_t* bytes = image.GetData();
    // The pointer runs on from row to row, so this relies on the image's rows being packed at 4
    // bytes a texel.
    for (uint32_t y = 0; y < m_height; ++y)
        for (uint32_t x = 0; x < m_width; ++x)
        {
            const uint32_t texel = ReadTexel(x, y);
            *bytes++ = static_cast<uint8_t>(texel);
            *bytes++ = static_cast<uint8_t>(texel >> 8);
            *bytes++ = static_cast<uint8_t>(texel >> 16);
            *bytes++ = static_cast<uint8_t>(texel >> 24);
        }
    // Assigned only at the end, so a refused format leaves out as it was.
    out = std::move(image);
    return true;
}
