// VX5SoundHandle3D: the 3-D buffer, its placement and the update callback.
#include "vx5/Sound/VX5SoundHandle3D.h"

#include "vx5/Sound/VX5Sound.h"
#include "vx5/VX5SoundManager.h"

// Adds a place in the world to the 2-D handle. Both Cache methods first let the 2-D class make the
// buffer, then fetch its 3-D interface and set the starting parameters. Positions go straight to
// that interface, and each Think ends with the update callback, which can stop the handle.
VX5SoundHandle3D::VX5SoundHandle3D() : VX5SoundHandle2D(0, std::wstring())
{
    // The 2-D constructor passes false to the base. The flag must be set before any Init call,
    // because the Cache methods hand it to CreateBuffer.
    m_is3D = true;
}

VX5SoundHandle3D::~VX5SoundHandle3D()
{
    VX5SoundHandle3D::ReleaseBuffers();
}

bool VX5SoundHandle3D::SetDefaultParameters()
{
    m_buffer3D = m_buffer != nullptr ? m_buffer->Get3DBuffer() : nullptr;
    if (m_buffer3D == nullptr)
    {
        // A buffer without a 3-D interface is given up, so a later Cache call tries again instead
        // of finding it and answering true.
        ReleaseBuffers();
        return false;
    }
    PlatformSound3DParameters parameters;
    parameters.position = {0.0f, 0.0f, 0.0f};
    parameters.velocity = {0.0f, 0.0f, 0.0f};
    parameters.insideConeAngle = 360;
    parameters.outsideConeAngle = 360;
    parameters.coneOrientation = {0.0f, 1.0f, 0.0f};
    parameters.coneOutsideVolume = 0;
    parameters.minDistance = 1.0f;
    parameters.maxDistance = 500.0f;
    parameters.mode = PlatformSound3DMode::Normal;
    m_buffer3D->SetAllParameters(parameters);
    return true;
}

bool VX5SoundHandle3D::CacheFromSound()
{
    if (m_buffer != nullptr)
        return true;
    if (m_sound == nullptr || m_sound->GetChannels() >= 2)
        return false;
    return VX5SoundHandle2D::CacheFromSound() && SetDefaultParameters();
}

bool VX5SoundHandle3D::CacheFromStream()
{
    if (m_buffer != nullptr)
        return true;
    return VX5SoundHandle2D::CacheFromStream() && SetDefaultParameters();
}

bool VX5SoundHandle3D::ReleaseBuffers()
{
    // Cleared first because it was obtained from m_buffer and must not be used once that is gone.
    m_buffer3D = nullptr;
    return VX5SoundHandle2D::ReleaseBuffers();
}

bool VX5SoundHandle3D::Think(float frameTime)
{
    VX5SoundHandle2D::Think(frameTime);
    // Called every frame with a callback set, also while the handle is stopped or finished.
    if (m_updateCallback != nullptr && m_updateCallback(m_updateCallbackContext, this) == 0)
        Stop();
    return true;
}

void VX5SoundHandle3D::ClearVolumeCallback()
{
    // Both callbacks go together, so neither context is used by this handle after the call.
    VX5SoundHandle2D::ClearVolumeCallback();
    m_updateCallback = nullptr;
    m_updateCallbackContext = nullptr;
}

void VX5SoundHandle3D::SetPosition(const VX5Vector3D& position)
{
    m_position = position;
    if (m_buffer3D == nullptr)
        return;
    m_buffer3D->SetPosition({position.x, position.y, position.z});
    // Marked only when a buffer was really moved.
    if (VX5SoundManager* manager = VX5SoundManager::GetInstance())
        manager->MarkListenerDirty();
}

void VX5SoundHandle3D::SetUpdateCallback(VX5SoundUpdateCallback callback, void* context)
{
    m_updateCallback = callback;
    m_updateCallbackContext = context;
}
