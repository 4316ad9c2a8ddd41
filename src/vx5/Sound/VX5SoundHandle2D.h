// VX5SoundHandle2D: a sound handle without position, on a static buffer of a cached sound or a streaming
// ring.
#pragma once

#include "vx5/Sound/VX5SoundHandleBase.h"

#include "platform/PlatformSoundBuffer.h"

#include <memory>

class VX5Sound;

// The buffer takes the sound's (or stream's) extensible format, its channel mask replaced by the
// handle's when one is given. Play and Loop write "%d Playing Sound %s\n" / "Looping Sound %s\n"
// and Stop "Stopping Sound %s\n" to the standard output for static handles.
class VX5SoundHandle2D : public VX5SoundHandleBase
{
public:
    VX5SoundHandle2D(uint32_t channelMask, std::wstring name);
    ~VX5SoundHandle2D() override;

    bool InitFromStream(VX5SoundStreamHandlerBase* streamHandler) override;
    bool InitFromSound(VX5Sound* sound) override;
    bool CacheFromSound() override;
    bool CacheFromStream() override;
    bool ReleaseBuffers() override;
    bool LockRegion(uint32_t offset, uint32_t length, void** out) override;
    bool UnlockRegion(void* pointer, uint32_t length) override;
    bool Think(float frameTime) override;
    bool Play() override;
    bool Loop() override;
    bool Stop() override;
    void EndLoop() override;
    bool SetVolume(float level) override;
    bool SetPlayPosition(float seconds) override;
    bool GetPlayPosition(float& seconds) override;
    bool GetCursors(uint32_t& play, uint32_t& write) override;
    float GetDuration() override;
    bool IsLooping() override;
    void GetName(std::string& name) override;

    // The equalizer needs a buffer made with effects, which no handle asks for: these raise
    // "Error initializing equalizer for sound handle (%s). ..." and "Error setting equalizer for
    // sound handle (%s). Equalizer cannot be NULL.".
    void InitEqualizer();
    void SetEqualizer();

    VX5Sound* GetSound() const { return m_sound; }
    uint32_t GetChannelMask() const { return m_channelMask; }
    PlatformSoundBuffer* GetBuffer() const { return m_buffer.get(); }

protected:
    // Makes the buffer of bytes bytes in format (3-D: the plain mono format) and counts it; a
    // static buffer holds a whole sound, written once before it plays.
    bool CreateBuffer(const PlatformWaveFormat& format, uint32_t bytes, bool for3D, bool isStatic);
    // A handle on a cached sound (not a stream): the debug lines are written for these.
    bool IsStatic() const { return m_streamHandler == nullptr && m_sound != nullptr; }
    bool StartBuffer(bool looping);

    VX5Sound* m_sound = nullptr;
    uint32_t m_channelMask;
    std::unique_ptr<PlatformSoundBuffer> m_buffer;
};
