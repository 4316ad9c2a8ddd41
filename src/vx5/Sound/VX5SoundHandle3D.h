// VX5SoundHandle3D: a mono sound handle placed in the world and heard from the sound manager's listener.
#pragma once

#include "vx5/Sound/VX5SoundHandle2D.h"

#include "vx5/types/VX5Vector3D.h"

class VX5SoundHandle3D;

// (context, handle) -> non-zero to go on, 0 to stop the handle.
using VX5SoundUpdateCallback = int32_t (*)(void* context, VX5SoundHandle3D* handle);

// Its buffer has the plain mono PCM format and starts at the origin with full cones, minimum
// distance 1 and maximum 500; the sound design sets the distances itself through Get3DBuffer.
class VX5SoundHandle3D : public VX5SoundHandle2D
{
public:
    VX5SoundHandle3D();
    ~VX5SoundHandle3D() override;

    // False for a sound of two or more channels.
    bool CacheFromSound() override;
    bool CacheFromStream() override;
    bool ReleaseBuffers() override;
    // The 2-D part, then the update callback, which may stop it.
    bool Think(float frameTime) override;
    void ClearVolumeCallback() override;

    // Places the buffer (at once) and marks the listener for a commit.
    void SetPosition(const VX5Vector3D& position);
    const VX5Vector3D& GetPosition() const { return m_position; }
    void SetUpdateCallback(VX5SoundUpdateCallback callback, void* context);
    PlatformSound3DBuffer* Get3DBuffer() const { return m_buffer3D; }

private:
    bool SetDefaultParameters();

    PlatformSound3DBuffer* m_buffer3D = nullptr;
    VX5Vector3D m_position;
    VX5Vector3D m_velocity;
    VX5SoundUpdateCallback m_updateCallback = nullptr;
    void* m_updateCallbackContext = nullptr;
};
