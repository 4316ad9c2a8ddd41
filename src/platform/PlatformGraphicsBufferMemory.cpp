// PlatformGraphicsBufferMemory: locking and unlocking the program's copy of a vertex buffer.
#include "platform/PlatformGraphicsBufferMemory.h"

#include "platform/PlatformGraphicsStates.h"

PlatformGraphicsBufferMemory::PlatformGraphicsBufferMemory(const void* owner, uint32_t length, uint32_t usage,
                                                           uint32_t fvf)
    : m_owner(owner), m_bytes(length, 0), m_usage(usage), m_fvf(fvf)
{
}

PlatformResult PlatformGraphicsBufferMemory::Lock(uint32_t offset, uint32_t size, void*& data, uint32_t flags)
{
    const uint64_t length = m_bytes.size();
    // The sum is widened to 64 bits so it cannot wrap. Size 0 skips the sum but still needs an
    // offset within the length.
    if (m_locked || offset > length || (size != 0 && uint64_t{offset} + size > length))
        return PlatformResultInvalidCall;
    // The range and the discard flag are kept because Unlock takes no arguments and must pass them
    // to Upload.
    m_lockOffset = offset;
    m_lockSize = size == 0 ? static_cast<uint32_t>(length - offset) : size;
    m_discarded = (flags & PlatformLockDiscard) != 0;
    m_locked = true;
    data = m_bytes.data() + offset;
    return PlatformResultOk;
}

PlatformResult PlatformGraphicsBufferMemory::Unlock()
{
    if (!m_locked)
        return PlatformResultInvalidCall;
    m_locked = false;
    // The lock has ended by now, and Upload receives the range with size 0 already turned into the
    // real byte count.
    Upload(m_lockOffset, m_lockSize, m_discarded);
    return PlatformResultOk;
}
