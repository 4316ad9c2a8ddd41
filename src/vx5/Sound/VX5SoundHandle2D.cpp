// VX5SoundHandle2D: the buffer of a 2-D handle and its play state.
#include "vx5/Sound/VX5SoundHandle2D.h"

#include "vx5/Sound/VX5Sound.h"
#include "vx5/Sound/VX5SoundStreamHandlerBase.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"

#include "platform/PlatformSoundDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// Puts a cached sound or a stream on one device buffer and keeps the play state in step with the
// device. An Init method stores the source and makes the buffer through the matching Cache method,
// which must succeed before playing, locking or seeking can. Play and Loop set the state to
// started, and the once-per-frame Think turns that into playing or stopped from the device's
// status. Volume passes through SetVolume, which adds the callback's share, and a stream handler
// takes over looping, seeking and play time.
VX5SoundHandle2D::VX5SoundHandle2D(uint32_t channelMask, std::wstring name)
    : VX5SoundHandleBase(false, std::move(name)), m_channelMask(channelMask)
{
}

VX5SoundHandle2D::~VX5SoundHandle2D()
{
    // Named with its class because a virtual call in a destructor does not reach a derived
    // override; the derived class releases its own part first.
    VX5SoundHandle2D::ReleaseBuffers();
}

bool VX5SoundHandle2D::InitFromStream(VX5SoundStreamHandlerBase* streamHandler)
{
    // Ownership passes before the buffer is tried, so the handler belongs to the handle even when
    // this answers false, and the caller must not delete it.
    m_streamHandler.reset(streamHandler);
    return CacheFromStream();
}

bool VX5SoundHandle2D::InitFromSound(VX5Sound* sound)
{
    // Kept without ownership: the sound must outlive the handle, since names, durations and
    // positions are read from it later. It stays set on failure, so CacheFromSound can be called
    // again once the sound is cached.
    m_sound = sound;
    return CacheFromSound();
}

bool VX5SoundHandle2D::CreateBuffer(const PlatformWaveFormat& source, uint32_t bytes, bool for3D,
                                    bool isStatic)
{
    VX5SoundManager* manager = VX5SoundManager::GetInstance();
    if (manager == nullptr || manager->GetDevice() == nullptr)
        return false;
    PlatformSoundBufferDesc description;
    description.flags =
        PlatformSoundCtrlVolume | (for3D ? PlatformSoundCtrl3D : 0u) | (isStatic ? PlatformSoundStatic : 0u);
    const VX5App* application = manager->GetApplication();
    if (application != nullptr && application->IsDebugMode())
        description.flags |= PlatformSoundGlobalFocus;
    description.bufferBytes = bytes;
    description.format = source;
    if (for3D)
    {
        // The plain wave format: PCM, no extension, no speakers.
        description.format.formatTag = PlatformWaveFormat::TagPCM;
        description.format.extensionSize = 0;
        description.format.validBitsPerSample = 0;
        description.format.channelMask = 0;
        description.format.subFormat = {};
    }
    else if (m_channelMask != 0 && m_channelMask != source.channelMask)
        description.format.channelMask = m_channelMask;
    m_buffer = manager->GetDevice()->CreateBuffer(description);
    if (m_buffer == nullptr)
        return false;
    // Counted only after the device made the buffer, so refused requests do not show in the count.
    manager->CountBufferCreated();
    return true;
}

bool VX5SoundHandle2D::CacheFromSound()
{
    // An existing buffer counts as success and is not filled again, so repeated calls are harmless
    // to a playing sound.
    if (m_buffer != nullptr)
        return true;
    if (m_sound == nullptr || !m_sound->IsCached())
        return false;
    if (!CreateBuffer(m_sound->GetFormat(), m_sound->GetDataSize(), m_is3D, true))
        return false;
    void* memory = nullptr;
    uint32_t length = 0;
    if (!m_buffer->Lock(0, 0, &memory, &length, nullptr, nullptr, true))
    {
        // Dropped so that the check at the top does not take an unfilled buffer for a finished one
        // on the next call.
        ReleaseBuffers();
        return false;
    }
    // The smaller of the two sizes bounds the copy, so it neither reads past the sound's data nor
    // writes past the locked memory.
    if (m_sound->GetData() != nullptr)
        std::memcpy(memory, m_sound->GetData(), std::min(m_sound->GetDataSize(), length));
    m_buffer->Unlock(memory, length, nullptr, 0);
    return true;
}

bool VX5SoundHandle2D::CacheFromStream()
{
    if (m_buffer != nullptr)
        return true;
    if (m_streamHandler == nullptr)
        return false;
    // The buffer is made empty here; the stream handler fills it later through LockRegion and
    // UnlockRegion.
    return CreateBuffer(m_streamHandler->GetFormat(), m_streamHandler->GetBufferSize(), m_is3D, false);
}

bool VX5SoundHandle2D::ReleaseBuffers()
{
    // m_playState is not reset here; the next Think finds no buffer and sets it to stopped.
    if (m_buffer != nullptr && m_playState == VX5SoundPlayPlaying)
        m_buffer->Stop();
    m_buffer.reset();
    return true;
}

bool VX5SoundHandle2D::LockRegion(uint32_t offset, uint32_t length, void** out)
{
    if (m_buffer == nullptr || out == nullptr)
        return false;
    void* first = nullptr;
    void* second = nullptr;
    uint32_t firstBytes = 0;
    uint32_t secondBytes = 0;
    if (!m_buffer->Lock(offset, length, &first, &firstBytes, &second, &secondBytes, false))
        return false;
    // A region across the end of the ring comes back in two pieces. In a ring of 8000 bytes, 3000
    // bytes at 6000 give 2000 and 1000: both are unlocked again and the caller gets false, with
    // out untouched.
    if (second != nullptr || firstBytes != length)
    {
        m_buffer->Unlock(first, firstBytes, second, secondBytes);
        return false;
    }
    *out = first;
    return true;
}

bool VX5SoundHandle2D::UnlockRegion(void* pointer, uint32_t length)
{
    return m_buffer != nullptr && m_buffer->Unlock(pointer, length, nullptr, 0);
}

bool VX5SoundHandle2D::Think(float frameTime)
{
    // Runs first so that a start or stop made by the stream or an action is checked against the
    // device in the same frame. Its answer is ignored because the play state must still follow the
    // device after the handle has finished.
    VX5SoundHandleBase::Think(frameTime);
    uint32_t status = 0;
    if (m_buffer == nullptr || !m_buffer->GetStatus(&status))
    {
        m_playState = VX5SoundPlayStopped;
        return true;
    }
    // The device reports a buffer playing from the moment it is started, so a started buffer that
    // reads stopped has already played to its end (a sound shorter than a frame): it is stopped too,
    // or it would count as starting for ever and never be freed.
    const bool sounding = (status & (PlatformSoundStatusPlaying | PlatformSoundStatusLooping)) != 0;
    if (m_playState == VX5SoundPlayStarted)
        m_playState = sounding ? VX5SoundPlayPlaying : VX5SoundPlayStopped;
    else if (m_playState == VX5SoundPlayPlaying && !sounding)
        m_playState = VX5SoundPlayStopped;
    return true;
}

bool VX5SoundHandle2D::StartBuffer(bool looping)
{
    // Sets the level before the first sample is heard, and asks the callback again, since its
    // share may have changed since the last call. A refused volume does not prevent the start.
    RefreshVolume();
    if (m_buffer == nullptr)
        return false;
    if (!m_buffer->Play(looping ? PlatformSoundPlayLooping : 0))
        return false;
    m_playState = VX5SoundPlayStarted;
    return true;
}

bool VX5SoundHandle2D::Play()
{
    if (IsStatic())
    {
        const VX5SoundManager* manager = VX5SoundManager::GetInstance();
        std::printf("%d Playing Sound %s\n",
                    manager != nullptr ? static_cast<int32_t>(manager->GetTime()) : 0,
                    m_sound->GetName().c_str());
    }
    // The ring of a stream always loops; the stream handler decides whether its source does.
    if (!StartBuffer(IsStream()))
        return false;
    // StartBuffer has just set the ring looping, so this is what makes the source play only once.
    if (IsStream())
        m_streamHandler->SetLooping(false);
    return true;
}

bool VX5SoundHandle2D::Loop()
{
    if (IsStatic())
        std::printf("Looping Sound %s\n", m_sound->GetName().c_str());
    if (!StartBuffer(true))
        return false;
    if (IsStream())
        m_streamHandler->SetLooping(true);
    return true;
}

bool VX5SoundHandle2D::Stop()
{
    if (IsStatic())
        std::printf("Stopping Sound %s\n", m_sound->GetName().c_str());
    if (m_buffer == nullptr || !m_buffer->Stop())
        return false;
    m_playState = VX5SoundPlayStopped;
    return true;
}

void VX5SoundHandle2D::EndLoop()
{
    uint32_t status = 0;
    // Restarting without the looping flag lets the current pass run out, and Think then sees the
    // buffer stop. The status check keeps a stopped buffer from being started, and makes the
    // repeated calls from the base Think do nothing once the loop flag is gone.
    if (m_buffer != nullptr && m_buffer->GetStatus(&status) && (status & PlatformSoundStatusLooping) != 0)
        m_buffer->Play(0);
}

bool VX5SoundHandle2D::SetVolume(float level)
{
    // Asked before the buffer check, so the callback runs even for a handle without a buffer.
    const float total = level + CallbackShare();
    if (m_buffer == nullptr)
        return false;
    // Level -12.5 with a share of -3.004 gives -1550.4, rounded up to -1550. A total above 0
    // decibels is cut to 0.
    const double hundredths = std::ceil(static_cast<double>(total) * 100.0);
    const auto clamped =
        static_cast<int32_t>(std::clamp(hundredths, static_cast<double>(PlatformSoundVolumeMin),
                                        static_cast<double>(PlatformSoundVolumeMax)));
    if (!m_buffer->SetVolume(clamped))
        return false;
    // Stored without the callback's share; otherwise each RefreshVolume would add the share once
    // more.
    m_volume = level;
    return true;
}

bool VX5SoundHandle2D::SetPlayPosition(float seconds)
{
    if (m_buffer == nullptr)
        return false;
    // A stream can be moved only while it is neither started nor playing; a static buffer can be
    // moved at any time.
    if (IsStream())
        return !IsPlaying(true) && m_streamHandler->Seek(seconds);
    if (m_sound == nullptr)
        return false;
    return m_buffer->SetCurrentPosition(m_sound->SecondsToBytes(seconds));
}

bool VX5SoundHandle2D::GetPlayPosition(float& seconds)
{
    uint32_t play = 0;
    uint32_t write = 0;
    if (m_buffer == nullptr || !m_buffer->GetCurrentPosition(&play, &write))
        return false;
    // The cursor is only an offset in the ring, so the handler has to turn it into a time in the
    // stream.
    if (IsStream())
        return m_streamHandler->GetPlayPosition(seconds, play);
    if (m_sound == nullptr)
        return false;
    seconds = m_sound->BytesToSeconds(play);
    return true;
}

bool VX5SoundHandle2D::GetCursors(uint32_t& play, uint32_t& write)
{
    return m_buffer != nullptr && m_buffer->GetCurrentPosition(&play, &write);
}

float VX5SoundHandle2D::GetDuration()
{
    if (IsStream())
        return m_streamHandler->GetDuration();
    return m_sound != nullptr ? m_sound->GetDurationSeconds() : 0.0f;
}

bool VX5SoundHandle2D::IsLooping()
{
    // The device's flag says nothing here, because the ring loops even for a stream played once. A
    // stream that is started but not yet seen playing answers false.
    if (IsStream())
        return m_playState == VX5SoundPlayPlaying && m_streamHandler->IsLooping();
    uint32_t status = 0;
    return m_buffer != nullptr && m_buffer->GetStatus(&status) && (status & PlatformSoundStatusLooping) != 0;
}

void VX5SoundHandle2D::GetName(std::string& name)
{
    if (m_sound != nullptr)
        name = m_sound->GetName();
    else if (m_streamHandler != nullptr)
        m_streamHandler->GetName(name);
    else
        name = "unknown";
}

void VX5SoundHandle2D::InitEqualizer()
{
    // Resolved before the checks because both messages carry the name; the method ends in an
    // exception on either path.
    std::string name;
    GetName(name);
    if (m_buffer == nullptr)
        VX5_THROW(
            VX5Exception,
            VX5FormatString("Error initializing equalizer for sound handle (%s). Buffer cannot be NULL.",
                            name.c_str()));
    // No buffer is made with effects, so the device has no effect to set on it.
    VX5_THROW(VX5Exception,
              VX5FormatString("Error initializing equalizer for sound handle (%s). Error setting fx.",
                              name.c_str()));
}

void VX5SoundHandle2D::SetEqualizer()
{
    std::string name;
    GetName(name);
    VX5_THROW(VX5Exception,
              VX5FormatString("Error setting equalizer for sound handle (%s). Equalizer cannot be NULL.",
                              name.c_str()));
}
