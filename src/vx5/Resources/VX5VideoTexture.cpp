// VX5VideoTexture: opening the video, making the textures, the clock and the upload.
#include "vx5/Resources/VX5VideoTexture.h"

#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformGraphicsResultName.h"
#include "platform/PlatformGraphicsStates.h"
#include "vx5/3d/VX5RasterRegion.h"
#include "vx5/Resources/VX5ResourceFile.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/VX5StringUtils.h"

VX5VideoTexture::VX5VideoTexture(std::string kind) : m_kind(std::move(kind)) {}

VX5VideoTexture::~VX5VideoTexture() = default;

bool VX5VideoTexture::Cache()
{
    if (VX5ResourceManager::GetDevice() == nullptr)
        return false;
    if (m_file != nullptr || GetName().empty())
        return true;
    auto file = std::make_unique<VX5ResourceFile>();
    if (!file->Open(GetName()))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Cannot open file for %s texture: %s", m_kind.c_str(), GetName().c_str()));
    // A stream that cannot play leaves the file closed, so that the next Cache tries again and
    // fails the same way instead of answering true over a broken stream.
    try
    {
        // The stream has to start first: the frame size that Setup takes comes from it, and
        // CreateTextures then uses the size Setup stored.
        StartStream(*file->GetFile());
        Setup(GetFrameWidth(), GetFrameHeight(), GetFormat(), GetLevels());
        CreateTextures();
    }
    catch (...)
    {
        // Runs while the local file still exists, so the stream lets go of it before unwinding
        // destroys it.
        StopStream();
        throw;
    }
    // Set only after every step has succeeded, because a non-null m_file is what makes Cache and
    // Update treat the video as open. The move leaves the file object where it is, so the stream's
    // pointer to it stays valid.
    m_file = std::move(file);
    // The textures are new and empty: the first Update shows the frame just taken.
    m_framePending = true;
    return true;
}

void VX5VideoTexture::CreateTextures()
{
    PlatformGraphicsDevice* device = VX5ResourceManager::GetDevice();
    // A texture that already exists is kept, so a retry after the second creation failed makes
    // only the missing one.
    const auto make = [&](std::shared_ptr<PlatformGraphicsTexture>& texture, PlatformPool pool, const char* what) {
        if (texture)
            return;
        const PlatformResult result = device->CreateTexture(GetTextureWidth(), GetTextureHeight(), GetLevels(),
                                                            PlatformUsageDynamic, GetFormat(), pool, texture);
        if (PlatformSucceeded(result))
            return;
        texture = nullptr;
        VX5_THROW(VX5Exception, VX5FormatString("Error creating %s%s texture. (Width: %d, Height: %d, Format: %d, Err: %s)",
                                                what, m_kind.c_str(), static_cast<int32_t>(GetTextureWidth()),
                                                static_cast<int32_t>(GetTextureHeight()), static_cast<int32_t>(GetFormat()),
                                                PlatformGraphicsResultName(result).c_str()));
    };
    make(m_texture, PlatformPool::Default, "");
    make(m_source, PlatformPool::SystemMemory, "source for ");
}

bool VX5VideoTexture::Flush()
{
    // The stream is stopped before the file is destroyed, as it may still point to it.
    StopStream();
    m_file.reset();
    return VX5DynamicTextureResource::Flush();
}

void VX5VideoTexture::Update(float frameTime)
{
    if (m_file == nullptr)
        return;
    // Each period passed decodes a frame, but only the last is uploaded. At 15 frames per second a
    // period is about 66.7 ms, so 150 ms on a clock at 0 decodes two frames, uploads once and
    // leaves about 16.7 ms.
    for (uint32_t frames = m_clock.Advance(frameTime); frames > 0; --frames)
    {
        NextFrame();
        m_framePending = true;
    }
    if (m_framePending && HasFrame())
        Upload();
}

void VX5VideoTexture::Upload()
{
    VX5LockedRect locked;
    if (!Lock(0, locked, 0))
        VX5_THROW(VX5Exception,
                  VX5FormatString("Error locking dynamic texture in %s texture. %s", m_kind.c_str(), GetName().c_str()));
    CopyFrame(VX5RasterRegion{static_cast<int32_t>(locked.width), static_cast<int32_t>(locked.height), locked.pitch,
                              static_cast<uint32_t>(locked.format), locked.bits});
    Unlock(0);
    // Cleared last: when the lock fails, the exception leaves the frame pending and the next
    // Update tries the upload again, even if no period has passed.
    m_framePending = false;
}
