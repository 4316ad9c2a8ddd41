// VX5SoundManager: the one owner of the sound device: sounds, playing handles, listener, sound clock.
#pragma once

#include "vx5/Sound/VX5SoundHandleBase.h"
#include "vx5/types/VX5ExpressionVarResolver.h"
#include "vx5/types/VX5Vector3D.h"

#include "platform/PlatformSoundTypes.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class PlatformClock;
class PlatformSoundDevice;
class VX5App;
class VX5File;
class VX5Sound;
class VX5SoundHandle2D;
class VX5SoundHandle3D;
class VX5SoundStreamHandlerBase;
class VX5Win32FileSystem;

// Engine decibels: 0 is a sound's own level, -10 dB halves the gain, -80 dB and below is silence.
// 2^(level / 10).
float GainFromDecibels(float level);
// -80 below 1/256, else 10 x log2(gain).
float DecibelsFromGain(float gain);
// 10 x log10(ratio).
float DecibelsFromPower(float ratio);

// The application makes it, calls Init once and registers it as the expression resolver "sound";
// Init publishes the one instance that sounds, handles, actions and stream handlers reach it by,
// and the destructor withdraws it. Without a sound device (none on this machine, or Init not
// called) every handle creation fails and nothing is heard; everything else goes on.
//
// The sound table holds each sound once and finds it by its path, by its bare file name (after
// the last '/', '\' or ':') and by its index (the order of registration); sounds are only removed
// all together. Handles are owned here: made with one reference for the caller, updated by Think,
// and deleted by Think once nobody holds them, their actions are done and they have stopped (or
// loop, since an unheld loop would never stop); a handle whose actions can no longer run (a missed
// play finished it) has them dropped, so that it is freed too.
//
// Everything runs on the main thread except the caching workers of CacheSoundAsync, which call
// only LoadWave (the file systems it reads through lock their own open files).
class VX5SoundManager : public VX5ExpressionVarResolver
{
public:
    // Milliseconds the sound clock starts at, so that time stamps of 0 never look recent.
    static constexpr uint32_t ClockStart = 32000;
    // Bytes of a file stream's chunk for PlayStreamedFile: one second of 16-bit stereo at 44100 Hz.
    static constexpr uint32_t StreamedFileChunk = 176400;

    explicit VX5SoundManager(VX5App* application);
    // With a clock of the test's own.
    VX5SoundManager(VX5App* application, PlatformClock& clock);
    VX5SoundManager(const VX5SoundManager&) = delete;
    VX5SoundManager& operator=(const VX5SoundManager&) = delete;
    // Waits for sounds being cached, deletes them and every handle, then lets the device go.
    ~VX5SoundManager() override;

    // Opens the machine's default sound device; false (logged: the game runs silent) without one.
    virtual bool Init(VX5App* application);
    // Plays on the given device (null: none, silent).
    bool Init(VX5App* application, std::unique_ptr<PlatformSoundDevice> device);
    // The published manager, or null.
    static VX5SoundManager* GetInstance() { return s_instance.load(std::memory_order_acquire); }

    // frameTime in milliseconds: the clock, every handle, the release rule, the listener commit.
    void Think(float frameTime);
    uint32_t GetTime() const { return m_clock; }
    // Brings the clock up to date with the system clock now (Think does so every frame).
    void UpdateClock();
    uint32_t GetBuffersCreatedThisFrame() const { return m_buffersCreatedThisFrame; }
    void CountBufferCreated() { ++m_buffersCreatedThisFrame; }

    // Every listener parameter at once (distance and Doppler factors 1, the rolloff factor), heard
    // at once; marks the listener dirty.
    void SetListener(const VX5Vector3D& position, const VX5Vector3D& velocity, const VX5Vector3D& front,
                     const VX5Vector3D& top);
    // Where SetListener last put the listener, (0, 0, 0) before; kept with or without a device.
    const VX5Vector3D& GetListenerPosition() const { return m_listenerPosition; }
    void MarkListenerDirty() { m_listenerDirty = true; }
    bool IsListenerDirty() const { return m_listenerDirty; }
    float GetRolloffFactor() const { return m_rolloffFactor; }
    void SetRolloffFactor(float factor) { m_rolloffFactor = factor; }

    // Finds the sound by bare name, or registers path; applies SetInMemory(keepSamples).
    uint32_t RegisterSound(const std::string& path, bool keepSamples);
    // Finds the sound by its full path, or registers it.
    VX5Sound* GetSound(const std::string& path, bool keepSamples);
    VX5Sound* GetSoundByIndex(uint32_t index, bool keepSamples);
    size_t GetSoundCount() const { return m_sounds.size(); }
    // Waits for a running caching, caches when needed, answers the duration in milliseconds.
    uint32_t GetSoundDuration(const std::string& path);
    // With no handle: deletes every sound and answers true.
    bool ReleaseSoundsIfIdle();
    // Caches the sound on a worker thread of its own; raises "Error caching sound. Sound is already
    // being cached." while it caches. A failure shows as the sound's state none and its cache error.
    // Sounds are not deleted (ReleaseSoundsIfIdle, destruction) before every worker has ended.
    void CacheSoundAsync(VX5Sound* sound);
    // Reads the wave file at path (the mounted file systems, then below the sound cache folder);
    // data null reads the header only. Raises "Sound File Not Found: %s" and the reader's errors.
    bool LoadWave(const std::string& path, PlatformWaveFormat& format, uint32_t& dataSize,
                  std::vector<uint8_t>* data);
    // Opens a sound file for reading as LoadWave looks it up; null when neither has it. Close with
    // VX5ShutdownAndDelete.
    VX5File* OpenSoundFile(const std::string& path);
    // The sound cache folder: the user's cache folder joined with "Cache".
    std::wstring GetSoundCacheFolder();

    // Ogg Vorbis files converted into the WAV files of the sound cache (VX5OggWaveCache).
    void ConvertOggToWave(const std::wstring& oggPath, const std::wstring& wavPath, VX5App* application);
    bool IsWaveCacheCurrent(const std::wstring& oggPath, const std::wstring& wavPath);

    // Handle creation: the new handle with one reference for the caller, or null. Without a
    // callback the default one is installed (it answers the default volume offset).
    VX5SoundHandle2D* CreateHandle2D(uint32_t soundIndex, VX5SoundVolumeCallback volumeCallback,
                                     void* callbackContext, uint32_t channelMask, const std::wstring& name);
    VX5SoundHandle3D* CreateHandle3D(uint32_t soundIndex, VX5SoundVolumeCallback volumeCallback,
                                     void* callbackContext, const std::wstring& name);
    // Takes ownership of streamHandler (deleted on failure too), writes its first chunk.
    VX5SoundHandle2D* CreateStreamHandle2D(VX5SoundStreamHandlerBase* streamHandler,
                                           VX5SoundVolumeCallback volumeCallback, void* callbackContext,
                                           uint32_t channelMask, const std::wstring& name);
    VX5SoundHandle3D* CreateStreamHandle3D(VX5SoundStreamHandlerBase* streamHandler,
                                           VX5SoundVolumeCallback volumeCallback, void* callbackContext,
                                           const std::wstring& name);
    // A one-shot 2-D sound at volume, freed once it has stopped.
    bool PlaySound(uint32_t soundIndex, float volume, VX5SoundVolumeCallback volumeCallback,
                   void* callbackContext, const std::wstring& name);
    // A file streamed in chunks of StreamedFileChunk bytes, freed once it has stopped. The stream's
    // errors pass on.
    bool PlayStreamedFile(const std::string& path, float volume, VX5SoundVolumeCallback volumeCallback,
                          void* callbackContext, const std::wstring& name);
    // Fades (when fadeTime > 0) to -80 dB from clock + 50 over fadeTime, then stops every handle
    // of that name.
    void StopHandlesByName(const std::wstring& name, uint32_t fadeTime);
    // The first handle at or after from with that name, or the end.
    std::list<VX5SoundHandleBase*>::iterator FindHandle(const std::wstring& name,
                                                        std::list<VX5SoundHandleBase*>::iterator from);
    std::list<VX5SoundHandleBase*>& GetHandles() { return m_handles; }
    // Every handle applies its volume again, so that changed callback answers count.
    void RefreshVolumes();

    float GetDefaultVolumeOffset() const { return m_defaultVolumeOffset; }
    void SetDefaultVolumeOffset(float level) { m_defaultVolumeOffset = level; }

    // Speaker names ("l", "stereo", "5.1", ...; any case) and channel masks.
    static uint32_t SpeakerMaskFromName(const std::string& name);
    static std::string SpeakerNameFromMask(uint32_t mask);
    // The part of path after its last '/', '\' or ':'.
    static std::string BareName(const std::string& path);

    // "duration" with the sound path as its member: the sound's duration in milliseconds.
    uint32_t ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                             uint32_t mode) override;
    // The statistics report: "VX5 Sound Manager Stats\n".
    std::string FormatStats() const;
    // FormatStats to the debug output.
    void DumpStats() const;

    VX5App* GetApplication() const { return m_application; }
    PlatformSoundDevice* GetDevice() const { return m_device.get(); }

private:
    // Sounds registered under path (a new one when none has it).
    VX5Sound* AddSound(const std::string& path);
    // Appends a made handle, or deletes it and answers false when it did not initialise.
    template <class Handle>
    Handle* Adopt(Handle* handle, bool initialised, VX5SoundVolumeCallback volumeCallback,
                  void* callbackContext);
    // Waits until every caching worker has ended (some may not have begun to cache yet).
    void WaitForWorkers() const;
    static float DefaultVolume(void* context, VX5SoundHandleBase* handle);

    static std::atomic<VX5SoundManager*> s_instance;

    VX5App* m_application;
    PlatformClock* m_systemClock;
    std::unique_ptr<PlatformSoundDevice> m_device;
    bool m_listenerDirty = true;
    VX5Vector3D m_listenerPosition;
    uint32_t m_clockOrigin = 0;
    uint32_t m_clock = 0;
    std::vector<std::unique_ptr<VX5Sound>> m_sounds;
    std::unordered_map<std::string, VX5Sound*> m_soundsByPath;
    std::unordered_map<std::string, VX5Sound*> m_soundsByName;
    std::list<VX5SoundHandleBase*> m_handles;
    float m_defaultVolumeOffset = 0.0f;
    float m_rolloffFactor = 1.0f;
    uint32_t m_buffersCreatedThisFrame = 0;
    std::unique_ptr<VX5Win32FileSystem> m_cacheFiles;
    // Caching workers started and not yet ended.
    std::atomic<uint32_t> m_workers{0};
    std::wstring m_cacheFolder;
};
