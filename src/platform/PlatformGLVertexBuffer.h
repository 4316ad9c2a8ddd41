// PlatformGLVertexBuffer: a vertex buffer of the OpenGL device: an OpenGL buffer with the program's copy.
#pragma once

#include "platform/PlatformGraphicsBufferMemory.h"

#include <cstdint>
#include <memory>

// Each Unlock sends the range the lock handed out to the OpenGL buffer; a discarding lock of a
// dynamic buffer gives OpenGL a fresh store instead, so that a draw still reading the old one is
// not waited for. The OpenGL buffer goes with the object while the context lives.
class PlatformGLVertexBuffer final : public PlatformGraphicsBufferMemory
{
public:
    // alive: false once the device's context is gone.
    PlatformGLVertexBuffer(const void* owner, std::shared_ptr<bool> alive, uint32_t length, uint32_t usage,
                           uint32_t fvf);
    ~PlatformGLVertexBuffer() override;

    uint32_t GetName() const { return m_name; }

private:
    void Upload(uint32_t offset, uint32_t size, bool discarded) override;

    std::shared_ptr<bool> m_alive;
    uint32_t m_name = 0;
};
