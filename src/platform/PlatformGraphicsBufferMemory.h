// PlatformGraphicsBufferMemory: the program's copy of a vertex buffer and the range its locks wrote.
#pragma once

#include "platform/PlatformGraphicsVertexBuffer.h"

#include <cstdint>
#include <vector>

/*
 The memory side of a vertex buffer that both backends share: the bytes themselves, the lock
 checks, and the range written since the last upload, which a backend that keeps the buffer on
 the graphics card sends there at Unlock. A buffer that is never locked holds zeros.
*/
class PlatformGraphicsBufferMemory : public PlatformGraphicsVertexBuffer
{
public:
    // owner: the device that made it (never dereferenced, only compared).
    PlatformGraphicsBufferMemory(const void* owner, uint32_t length, uint32_t usage, uint32_t fvf);

    uint32_t GetLength() const override { return static_cast<uint32_t>(m_bytes.size()); }
    uint32_t GetUsage() const override { return m_usage; }
    uint32_t GetFVF() const override { return m_fvf; }
    PlatformResult Lock(uint32_t offset, uint32_t size, void*& data, uint32_t flags) override;
    PlatformResult Unlock() override;

    const void* GetOwner() const { return m_owner; }
    bool IsLocked() const { return m_locked; }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

protected:
    // Called at Unlock with the range the lock handed out; whether the lock gave up the old contents.
    virtual void Upload(uint32_t /*offset*/, uint32_t /*size*/, bool /*discarded*/) {}

private:
    const void* m_owner;
    std::vector<uint8_t> m_bytes;
    uint32_t m_usage;
    uint32_t m_fvf;
    bool m_locked = false;
    uint32_t m_lockOffset = 0;
    uint32_t m_lockSize = 0;
    bool m_discarded = false;
};
