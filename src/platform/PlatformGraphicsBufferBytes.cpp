// PlatformGraphicsBufferBytes: locking the program's copy of a device buffer and keeping its written ranges.
#include "platform/PlatformGraphicsBufferBytes.h"

#include "platform/PlatformGraphicsStates.h"

#include <algorithm>
#include <utility>

bool PlatformGraphicsBufferBytes::Fits(uint32_t offset, uint32_t size) const
{
    // The sum is taken in 64 bits, so a large offset and size cannot wrap round and seem to fit.
    // An offset equal to the length fits with size 0.
    return offset <= m_bytes.size() && uint64_t{offset} + size <= m_bytes.size();
}

PlatformResult PlatformGraphicsBufferBytes::Lock(uint32_t offset, uint32_t size, void*& data, uint32_t flags)
{
    if (m_locked || !Fits(offset, size))
        return PlatformResultInvalidCall;
    const uint32_t length = size == 0 ? GetLength() - offset : size;
    // Set anew by each successful lock and kept through Unlock, so the flag can still be read when
    // the ranges are sent.
    m_discarded = (flags & PlatformLockDiscard) != 0;
    // The whole range is marked now, since writes through the handed-out pointer cannot be
    // observed.
    if ((flags & PlatformLockNoDirtyUpdate) == 0)
        MarkWritten(PlatformBufferRange{offset, length});
    m_locked = true;
    data = m_bytes.data() + offset;
    return PlatformResultOk;
}

PlatformResult PlatformGraphicsBufferBytes::Unlock(std::vector<PlatformBufferRange>& written)
{
    if (!m_locked)
        return PlatformResultInvalidCall;
    m_locked = false;
    // The exchange leaves the list empty, so the next lock starts without old ranges.
    written = std::exchange(m_written, {});
    return PlatformResultOk;
}

PlatformResult PlatformGraphicsBufferBytes::AddDirtyRange(uint32_t offset, uint32_t size)
{
    // The lock is not checked here: a range added while unlocked waits for the next successful
    // Unlock.
    if (!Fits(offset, size))
        return PlatformResultInvalidCall;
    MarkWritten(PlatformBufferRange{offset, size});
    return PlatformResultOk;
}

void PlatformGraphicsBufferBytes::MarkWritten(PlatformBufferRange range)
{
    if (range.size == 0)
        return;
    // The first range that ends at or after the new one's start is the first that may join it.
    auto first = std::lower_bound(m_written.begin(), m_written.end(), range,
                                  [](const PlatformBufferRange& held, const PlatformBufferRange& added)
                                  { return held.End() < added.offset; });
    auto last = first;
    // The new range grows over each held one it touches. With 0 to 4 and 8 to 12 held, adding
    // offset 4, size 4 reaches both and leaves one range, offset 0, size 12.
    uint64_t start = range.offset;
    uint64_t end = range.End();
    while (last != m_written.end() && last->offset <= end)
    {
        start = std::min<uint64_t>(start, last->offset);
        end = std::max(end, last->End());
        ++last;
    }
    const PlatformBufferRange joined{static_cast<uint32_t>(start), static_cast<uint32_t>(end - start)};
    // Nothing was touched, so inserting at this place keeps the list sorted.
    if (first == last)
        m_written.insert(first, joined);
    else
    {
        *first = joined;
        m_written.erase(first + 1, last);
    }
}
