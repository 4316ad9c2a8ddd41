// PlatformGLVertexBuffer: making, filling and deleting the OpenGL buffer.
#include "platform/PlatformGLVertexBuffer.h"

#include "platform/PlatformGraphicsStates.h"

#include <epoxy/gl.h>

#include <utility>

namespace
{
// GL_DYNAMIC_DRAW and GL_STATIC_DRAW only advise the driver how often the contents will change;
// either kind can still be written later.
GLenum UsageHint(uint32_t usage)
{
    return (usage & PlatformUsageDynamic) != 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
}
} // namespace

PlatformGLVertexBuffer::PlatformGLVertexBuffer(const void* owner, std::shared_ptr<bool> alive,
                                               uint32_t length, uint32_t usage, uint32_t fvf)
    : PlatformGraphicsBufferMemory(owner, length, usage, fvf), m_alive(std::move(alive))
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    m_name = name;
    glBindBuffer(GL_ARRAY_BUFFER, name);
    // Allocates the full length and fills it from the program's copy, so both sides hold the same
    // bytes from the start.
    glBufferData(GL_ARRAY_BUFFER, length, GetBytes().data(), UsageHint(usage));
}

PlatformGLVertexBuffer::~PlatformGLVertexBuffer()
{
    // The name can be deleted only while its context lives; once the shared flag is false the
    // context has taken the buffer with it.
    if (*m_alive)
    {
        const GLuint name = m_name;
        glDeleteBuffers(1, &name);
    }
}

void PlatformGLVertexBuffer::Upload(uint32_t offset, uint32_t size, bool discarded)
{
    if (!*m_alive)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_name);
    // Giving the whole storage anew lets the driver leave the old one to draws still using it.
    // Without a discard, or for a buffer that is not dynamic, only the range from the offset is
    // replaced.
    if (discarded && (GetUsage() & PlatformUsageDynamic) != 0)
        glBufferData(GL_ARRAY_BUFFER, GetLength(), GetBytes().data(), UsageHint(GetUsage()));
    else
        glBufferSubData(GL_ARRAY_BUFFER, offset, size, GetBytes().data() + offset);
}
