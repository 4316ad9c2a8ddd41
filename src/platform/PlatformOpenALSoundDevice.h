// PlatformOpenALSoundDevice: the sound device on OpenAL Soft: the machine's output or a loopback mix.
#pragma once

#include "platform/PlatformSoundDevice.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>

class PlatformOpenALSoundBuffer;
struct PlatformOpenALContext;

// One OpenAL device with its own context. The loopback form opens no hardware: it mixes only when
// told to (Render), into 32-bit float stereo frames at the rate it was opened with, so that a test
// (or a run without sound hardware) hears exactly what was played, frame by frame. Between the
// blocks of a render it keeps the buffers fed, as the hardware's own mixer would, and no block is
// longer than what a playing buffer still has queued.
//
// The device follows the left-handed coordinates of the engine; OpenAL's are right-handed, so z is
// mirrored on the way in. Distances attenuate by the inverse-distance rule clamped at each buffer's
// maximum distance, with the listener's rolloff factor.
class PlatformOpenALSoundDevice final : public PlatformSoundDevice
{
public:
    // Frames mixed at most between two feedings of the buffers during Render.
    static constexpr uint32_t RenderBlockFrames = 256;

    // The default output, or null (why says why) when there is none or only OpenAL's silent one.
    static std::unique_ptr<PlatformOpenALSoundDevice> OpenDefault(std::string& why);
    // A loopback device mixing stereo at frequency Hz, or null (why says why).
    static std::unique_ptr<PlatformOpenALSoundDevice> OpenLoopback(uint32_t frequency, std::string& why);

    ~PlatformOpenALSoundDevice() override;
    PlatformOpenALSoundDevice(const PlatformOpenALSoundDevice&) = delete;
    PlatformOpenALSoundDevice& operator=(const PlatformOpenALSoundDevice&) = delete;

    std::unique_ptr<PlatformSoundBuffer> CreateBuffer(const PlatformSoundBufferDesc& description) override;
    bool SetListener(const PlatformSoundListener& listener) override;
    bool GetListener(PlatformSoundListener* listener) override;
    bool CommitDeferredSettings() override { return true; }
    void Update() override;
    std::string GetName() const override { return m_name; }

    bool IsLoopback() const { return m_loopback; }
    uint32_t GetFrequency() const { return m_frequency; }
    // Loopback only: mixes frames stereo frames (left, right) into out, which holds 2 x frames floats.
    bool Render(uint32_t frames, float* out);

    // For the buffers: makes this device's context the current one.
    void MakeCurrent() const;
    float GetRolloffFactor() const { return m_listener.rolloffFactor; }
    bool HasDirectChannels() const { return m_directChannels; }
    // The OpenAL format value of 16-bit 7.1 frames, or 0 when the device has none.
    int32_t GetFormat71() const { return m_format71; }
    void Forget(PlatformOpenALSoundBuffer* buffer) { m_buffers.erase(buffer); }

private:
    PlatformOpenALSoundDevice(std::unique_ptr<PlatformOpenALContext> context, bool loopback,
                              uint32_t frequency, std::string name);

    std::unique_ptr<PlatformOpenALContext> m_context;
    bool m_loopback;
    uint32_t m_frequency;
    std::string m_name;
    bool m_directChannels = false;
    int32_t m_format71 = 0;
    PlatformSoundListener m_listener;
    std::set<PlatformOpenALSoundBuffer*> m_buffers;
};
