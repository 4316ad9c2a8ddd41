// PlatformGLBuffer: a vertex or index buffer of the OpenGL device: an OpenGL buffer with the program's copy.
#pragma once

#include "platform/PlatformGLBufferObject.h"
#include "platform/PlatformGraphicsBufferMemory.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// Each Unlock sends what the lock wrote to the OpenGL buffer (PlatformGLBufferObject). Interface:
// PlatformGraphicsVertexBuffer or PlatformGraphicsIndexBuffer.
template <class Interface> class PlatformGLBuffer final : public PlatformGraphicsBufferMemory<Interface>
{
public:
    // alive: false once the device's context is gone; kind: the vertex or index format.
    PlatformGLBuffer(const void* owner, std::shared_ptr<bool> alive, uint32_t length, uint32_t usage,
                     uint32_t kind)
        : PlatformGraphicsBufferMemory<Interface>(owner, length, usage, kind),
          m_object(std::move(alive), this->GetBytes(), usage)
    {
    }

    uint32_t GetName() const { return m_object.GetName(); }
    uint64_t GetUploadedBytes() const { return m_object.GetUploadedBytes(); }

private:
    void Upload(const std::vector<PlatformBufferRange>& written, bool discarded) override
    {
        m_object.Upload(this->GetBytes(), written, discarded);
    }

    PlatformGLBufferObject m_object;
};
