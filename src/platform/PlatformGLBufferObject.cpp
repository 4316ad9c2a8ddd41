// PlatformGLBufferObject: making, filling and deleting an OpenGL buffer.
#include "platform/PlatformGLBufferObject.h"

#include "platform/PlatformGraphicsStates.h"

#include <epoxy/gl.h>

#include <utility>

namespace
{
GLenum UsageHint(uint32_t usage)
{
    return (usage & PlatformUsageDynamic) != 0 ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
}

// Uploads go through the copy target, which no vertex array keeps, so that filling an index
// buffer never changes the index buffer of the bound vertex array.
constexpr GLenum UploadTarget = GL_COPY_WRITE_BUFFER;
} // namespace

PlatformGLBufferObject::PlatformGLBufferObject(std::shared_ptr<bool> alive, const std::vector<uint8_t>& bytes,
                                               uint32_t usage)
    : m_alive(std::move(alive)), m_usage(usage)
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    m_name = name;
    glBindBuffer(UploadTarget, name);
    glBufferData(UploadTarget, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), UsageHint(usage));
    m_uploaded = bytes.size();
}

PlatformGLBufferObject::~PlatformGLBufferObject()
{
    if (*m_alive)
    {
        const GLuint name = m_name;
        glDeleteBuffers(1, &name);
    }
}

void PlatformGLBufferObject::Upload(const std::vector<uint8_t>& bytes,
                                    const std::vector<PlatformBufferRange>& written, bool discarded)
{
    if (!*m_alive)
        return;
    glBindBuffer(UploadTarget, m_name);
    if (discarded && (m_usage & PlatformUsageDynamic) != 0)
    {
        glBufferData(UploadTarget, static_cast<GLsizeiptr>(bytes.size()), bytes.data(), UsageHint(m_usage));
        m_uploaded += bytes.size();
        return;
    }
    for (const PlatformBufferRange& range : written)
    {
        glBufferSubData(UploadTarget, range.offset, range.size, bytes.data() + range.offset);
        m_uploaded += range.size;
    }
}
