// PlatformGraphicsBufferMemory: a device buffer (vertex or index) kept in the program's memory.
#pragma once

#include "platform/PlatformGraphicsBufferBytes.h"

#include <cstdint>
#include <vector>

/*
 A vertex or index buffer (Interface: PlatformGraphicsVertexBuffer or PlatformGraphicsIndexBuffer)
 whose bytes are the program's copy (PlatformGraphicsBufferBytes). The headless device uses it as it
 is; a backend that keeps the buffer on the graphics card derives from it and sends the written
 ranges there in Upload, at each Unlock.
*/
template <class Interface> class PlatformGraphicsBufferMemory : public Interface
{
public:
    // owner: the device that made it (never dereferenced, only compared); kind: the vertex format
    // or the index format.
    PlatformGraphicsBufferMemory(const void* owner, uint32_t length, uint32_t usage, uint32_t kind)
        : Interface(kind), m_owner(owner), m_bytes(length), m_usage(usage)
    {
    }

    uint32_t GetLength() const override { return m_bytes.GetLength(); }
    uint32_t GetUsage() const override { return m_usage; }
    PlatformResult Lock(uint32_t offset, uint32_t size, void*& data, uint32_t flags) override
    {
        return m_bytes.Lock(offset, size, data, flags);
    }
    PlatformResult Unlock() override
    {
        std::vector<PlatformBufferRange> written;
        const PlatformResult result = m_bytes.Unlock(written);
        if (result == PlatformResultOk)
            Upload(written, m_bytes.IsDiscarded());
        return result;
    }
    PlatformResult AddDirtyRange(uint32_t offset, uint32_t size) override
    {
        return m_bytes.AddDirtyRange(offset, size);
    }

    const void* GetOwner() const { return m_owner; }
    bool IsLocked() const { return m_bytes.IsLocked(); }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes.GetBytes(); }
    // What the current lock counts as written so far, and whether it gave up the old contents.
    const std::vector<PlatformBufferRange>& GetWritten() const { return m_bytes.GetWritten(); }
    bool IsDiscarded() const { return m_bytes.IsDiscarded(); }

protected:
    // Called at Unlock with the ranges written (sorted, apart) and whether the lock gave up the
    // old contents.
    virtual void Upload(const std::vector<PlatformBufferRange>& /*written*/, bool /*discarded*/) {}

private:
    const void* m_owner;
    PlatformGraphicsBufferBytes m_bytes;
    uint32_t m_usage;
};
