// VX5PageTexture: making, locking and unlocking a page's dynamic texture.
#include "vx5/2d/VX5PageTexture.h"

#include "vx5/Resources/VX5DynamicTextureResource.h"
#include "vx5/Resources/VX5LockedRect.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5Colour.h"

#include <string>

// Holds one use of a dynamic texture and hands out its level 0 for drawing. Prepare must have made
// the texture before Lock can succeed, and a successful Lock is paired with an Unlock, which
// Release performs if it is still due. The locked flag ties these together: it refuses a second
// Lock, and an Unlock without a Lock.
VX5PageTexture::~VX5PageTexture()
{
    Release();
}

void VX5PageTexture::Release()
{
    if (m_locked)
        Unlock();
    if (m_texture != nullptr)
        m_texture->Release();
    m_texture = nullptr;
    m_width = 0;
    m_height = 0;
}

bool VX5PageTexture::Prepare(int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return false;
    if (m_texture != nullptr && m_texture->GetTexture() != nullptr && width == m_width && height == m_height)
        return false;
    Release();
    VX5ResourceManager* resources = m_application != nullptr ? m_application->GetResourceManager() : nullptr;
    if (resources == nullptr)
        return false;
    m_texture = resources->CreateDynamicTexture(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                                                PlatformFormat::A8R8G8B8, 1, "");
    if (m_texture == nullptr)
        return false;
    // Recorded once creation has succeeded; after a failure Release has left both at 0 with no
    // texture, so the next Prepare tries again.
    m_width = width;
    m_height = height;
    return true;
}

bool VX5PageTexture::Lock(VX5RasterRegion& out)
{
    if (m_texture == nullptr || m_locked)
        return false;
    VX5LockedRect locked;
    bool usable = m_texture->Lock(0, locked, 0);
    if (usable && (locked.format != PlatformFormat::A8R8G8B8 || locked.bits == nullptr))
    {
        // The resource's lock did succeed, so it is undone directly: m_locked is still false and
        // this class's Unlock would refuse.
        m_texture->Unlock(0);
        usable = false;
    }
    if (!usable)
    {
        if (!m_lockFailureLogged)
            VX5WriteLog("Could not lock the texture of a text page (" + std::to_string(m_width) + " x " +
                        std::to_string(m_height) + "); it is drawn when a lock succeeds.");
        m_lockFailureLogged = true;
        return false;
    }
    m_lockFailureLogged = false;
    m_locked = true;
    out.width = static_cast<int32_t>(locked.width);
    out.height = static_cast<int32_t>(locked.height);
    out.pitch = locked.pitch;
    out.format = VX5Colour::FormatA8R8G8B8;
    out.bits = locked.bits;
    return true;
}

bool VX5PageTexture::Unlock()
{
    if (!m_locked || m_texture == nullptr)
        return false;
    // Cleared before the call, so the page counts as unlocked even when the resource reports a
    // failure.
    m_locked = false;
    return m_texture->Unlock(0);
}
