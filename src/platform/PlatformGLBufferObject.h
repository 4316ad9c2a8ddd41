// PlatformGLBufferObject: the OpenGL buffer behind a vertex or index buffer of the OpenGL device.
#pragma once

#include "platform/PlatformGraphicsBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

/*
 One OpenGL buffer object, made with the program's copy of the bytes and kept equal to it: Upload
 sends only the ranges written, or, for a dynamic buffer whose lock gave up the old contents, a
 fresh store, so that a draw still reading the old one is not waited for. The bytes are never sent
 whole otherwise: a large shared buffer is written a chunk at a time. Deleted with the object while
 the device's context lives (alive).
*/
class PlatformGLBufferObject
{
public:
    PlatformGLBufferObject(std::shared_ptr<bool> alive, const std::vector<uint8_t>& bytes, uint32_t usage);
    ~PlatformGLBufferObject();
    PlatformGLBufferObject(const PlatformGLBufferObject&) = delete;
    PlatformGLBufferObject& operator=(const PlatformGLBufferObject&) = delete;

    uint32_t GetName() const { return m_name; }
    void Upload(const std::vector<uint8_t>& bytes, const std::vector<PlatformBufferRange>& written,
                bool discarded);
    // Bytes sent to OpenGL since the buffer was made (its first store included).
    uint64_t GetUploadedBytes() const { return m_uploaded; }

private:
    std::shared_ptr<bool> m_alive;
    uint32_t m_usage;
    uint32_t m_name = 0;
    uint64_t m_uploaded = 0;
};
