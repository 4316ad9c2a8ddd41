// VX5PageTexture: the dynamic texture a laid-out page is rendered into.
#pragma once

#include "vx5/3d/VX5RasterRegion.h"

#include <cstdint>

class VX5App;
class VX5DynamicTextureResource;

/*
 The render target of a page layout: one dynamic A8R8G8B8 texture of one level, made through the
 application's resource manager at the page's texture size and kept (one counted use) until the
 size changes or the page goes. A render locks its level 0, which the glyph renderer draws into
 through the lock's pitch, and unlocks it, which sends the texels to the device texture.

 A lock that fails leaves nothing drawn; the failure is written to the log, once until a lock
 succeeds again, so that the owner can keep its render due and try on the next frame without
 filling the log. Main thread only; not copyable.
*/
class VX5PageTexture
{
public:
    explicit VX5PageTexture(VX5App* application) : m_application(application) {}
    ~VX5PageTexture();
    VX5PageTexture(const VX5PageTexture&) = delete;
    VX5PageTexture& operator=(const VX5PageTexture&) = delete;

    // Makes the texture when there is none, or it holds no device texture, or its size is not
    // width × height; false (and nothing made) for a side of 0 or less. Answers true when it made
    // one, whose texels must then be rendered. Raises what the resource manager raises when the
    // device refuses the texture.
    bool Prepare(int32_t width, int32_t height);
    // Gives the texture's use back; the next Prepare makes a new one.
    void Release();

    // Locks level 0 and describes it as a raster region (its size, the lock's pitch, format 21);
    // false without a texture or when the lock fails.
    bool Lock(VX5RasterRegion& out);
    // Unlocks level 0 and sends the texels to the device texture; false when it was not locked.
    bool Unlock();

    VX5DynamicTextureResource* GetResource() const { return m_texture; }
    bool IsLocked() const { return m_locked; }

private:
    VX5App* m_application;
    VX5DynamicTextureResource* m_texture = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool m_locked = false;
    bool m_lockFailureLogged = false;
};
