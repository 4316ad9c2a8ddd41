// PlatformGLQuery: placing and polling the fence.
#include "platform/PlatformGLQuery.h"

#include <epoxy/gl.h>

PlatformGLQuery::~PlatformGLQuery()
{
    Forget();
}

void PlatformGLQuery::Forget()
{
    // A fence of a lost context is not deleted through OpenGL; only the pointer is dropped.
    if (m_fence != nullptr && *m_alive)
        glDeleteSync(static_cast<GLsync>(m_fence));
    m_fence = nullptr;
}

PlatformResult PlatformGLQuery::Issue()
{
    if (!*m_alive)
        return PlatformResultDeviceLost;
    // Without this the earlier fence would leak when its pointer is overwritten.
    Forget();
    m_fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    return m_fence != nullptr ? PlatformResultOk : PlatformResultDriverInternalError;
}

PlatformResult PlatformGLQuery::GetData(bool flush)
{
    if (!*m_alive)
        return PlatformResultDeviceLost;
    if (m_fence == nullptr)
        return PlatformResultOk;
    const GLenum status =
        glClientWaitSync(static_cast<GLsync>(m_fence), flush ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, 0);
    switch (status)
    {
    case GL_ALREADY_SIGNALED:
    case GL_CONDITION_SATISFIED:
        return PlatformResultOk;
    // Not an error: the commands before the fence are still running and the caller may ask again.
    case GL_TIMEOUT_EXPIRED:
        return PlatformResultFalse;
    default:
        return PlatformResultDriverInternalError;
    }
}
