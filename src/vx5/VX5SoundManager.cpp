// VX5SoundManager: device, sound table, handle creation and release, listener, clock, WAV loader.
#include "vx5/VX5SoundManager.h"

#include "vx5/Sound/VX5OggWaveCache.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/Sound/VX5SoundActionFade.h"
#include "vx5/Sound/VX5SoundActionStop.h"
#include "vx5/Sound/VX5SoundHandle2D.h"
#include "vx5/Sound/VX5SoundHandle3D.h"
#include "vx5/Sound/VX5SoundStreamFileHandler.h"
#include "vx5/Sound/VX5WaveReader.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5Profiler.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5File.h"
#include "vx5/files/VX5FileSystem.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ValueKinds.h"

#include "platform/PlatformClock.h"
#include "platform/PlatformDebugOutput.h"
#include "platform/PlatformSoundDevice.h"

#include <cmath>
#include <thread>

// Runs the game's sound: it keeps a table of sounds, makes and frees the handles that play them,
// and updates the output device. Init has to come first, since it sets the clock origin, publishes
// the manager through s_instance and takes the device. A request to play a sound goes from its
// index through GetSoundByIndex to Adopt, which puts the new handle into m_handles, and Think then
// updates it until it may be deleted. Caching threads are counted in m_workers, and no sound may
// be deleted before that count is back at zero.
std::atomic<VX5SoundManager*> VX5SoundManager::s_instance{nullptr};

namespace
{
// A layout's mask is the sum of its channels: "quad" is 1 + 2 + 16 + 32 = 51, and "5" is "5.1"
// without the 8 of "lfe", 55.
struct SpeakerName
{
    const char* name;
    uint32_t mask;
};

// Tried in this order; "surrondright" is the name the sound design files use.
constexpr SpeakerName SpeakerNames[] = {
    {"l", 1},
    {"left", 1},
    {"r", 2},
    {"right", 2},
    {"c", 4},
    {"center", 4},
    {"mono", 4},
    {"lfe", 8},
    {"sl", 16},
    {"surroundleft", 16},
    {"backleft", 16},
    {"sr", 32},
    {"surrondright", 32},
    {"backright", 32},
    {"lcr", 7},
    {"lr", 3},
    {"stereo", 3},
    {"quad", 51},
    {"5.1", 63},
    {"5", 55},
    {"7.1", 255},
};

// The way back from a mask, with one name for each: "mono" becomes 4 and comes back as "c".
constexpr SpeakerName MaskNames[] = {
    {"l", 1},   {"r", 2},      {"c", 4},     {"lfe", 8},  {"sl", 16},
    {"sr", 32}, {"stereo", 3}, {"quad", 51}, {"5.1", 63}, {"7.1", 255},
};

constexpr float SilenceLevel = -80.0f;
// When a fade of StopHandlesByName begins, after the call.
constexpr uint32_t StopFadeDelay = 50;
} // namespace

// Ten decibels are a factor of two on this scale: +10 gives 2 and -20 gives 0.25. Levels below -80
// are not clamped here.
float GainFromDecibels(float level)
{
    return std::pow(2.0f, level / 10.0f);
}

float DecibelsFromGain(float gain)
{
    // Also keeps zero and negative gains away from the logarithm, which has no finite value for
    // them.
    if (gain < GainFromDecibels(SilenceLevel))
        return SilenceLevel;
    return 10.0f * std::log(gain) / std::log(2.0f);
}

// Uses the usual power scale and not the engine's: a ratio of 0.5 gives about -3, where
// DecibelsFromGain gives -10.
float DecibelsFromPower(float ratio)
{
    return 10.0f * std::log10(ratio);
}

VX5SoundManager::VX5SoundManager(VX5App* application) : VX5SoundManager(application, PlatformSystemClock()) {}

VX5SoundManager::VX5SoundManager(VX5App* application, PlatformClock& clock)
    : m_application(application), m_systemClock(&clock)
{
}

// The order matters: workers use this object and their sounds, so they end first; handles were
// made from sounds, so they go before the table; the device goes after both.
VX5SoundManager::~VX5SoundManager()
{
    WaitForWorkers();
    m_soundsByPath.clear();
    m_soundsByName.clear();
    for (VX5SoundHandleBase* handle : m_handles)
        delete handle;
    m_handles.clear();
    m_sounds.clear();
    m_device.reset();
    m_cacheFiles.reset();
    // Withdraws the published pointer only if it still names this manager, so that another one
    // published later stays.
    VX5SoundManager* self = this;
    s_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

// Null is passed on when no device opens, so the other Init still sets up the clock, the published
// instance and the cache folder before it answers false.
bool VX5SoundManager::Init(VX5App* application)
{
    std::string why;
    std::unique_ptr<PlatformSoundDevice> device = PlatformOpenDefaultSoundDevice(why);
    if (device == nullptr)
        VX5WriteLog("No sound device (" + why + "): the game runs without sound.");
    else
        VX5WriteLog("Sound plays on " + device->GetName() + ".");
    return Init(application, std::move(device));
}

bool VX5SoundManager::Init(VX5App* application, std::unique_ptr<PlatformSoundDevice> device)
{
    m_application = application;
    const uint32_t now = m_systemClock->GetMilliseconds();
    // Chooses the origin so that the clock reads ClockStart now: a system time of 100000 gives
    // origin 68000 and clock 32000. The signed 64-bit type lets a system time below 32000 go
    // negative; the origin is then 0 and the clock starts at the system time itself.
    const int64_t origin = static_cast<int64_t>(now) - ClockStart;
    m_clockOrigin = origin > 0 ? static_cast<uint32_t>(origin) : 0;
    m_clock = now - m_clockOrigin;
    // The release store pairs with the acquire load in GetInstance, so a thread that sees the
    // pointer also sees the clock set above.
    s_instance.store(this, std::memory_order_release);
    if (m_application != nullptr && m_application->GetFileManager() != nullptr)
    {
        m_cacheFolder = m_application->GetFileManager()->GetCacheFolder() + L"/Cache";
        m_cacheFiles = std::make_unique<VX5Win32FileSystem>(m_cacheFolder);
        // The sound cache is there from the first start on, converted sounds or not.
        VX5Win32FileSystem(L"").CreateFolder(m_cacheFolder);
    }
    m_device = std::move(device);
    if (m_device == nullptr)
        return false;
    m_listenerDirty = true;
    return true;
}

void VX5SoundManager::UpdateClock()
{
    const uint32_t now = m_systemClock->GetMilliseconds();
    if (now > m_clockOrigin)
        m_clock = now - m_clockOrigin;
    else
        m_clock = now + (0xFFFFFFFFu - m_clockOrigin);
}

// The clock moves first, so that the handles read this frame's time, and the buffer count restarts
// before they run, so that it covers what they create.
void VX5SoundManager::Think(float frameTime)
{
    const VX5ProfilerScope thinking("VX5SoundManager::Think", __LINE__);
    UpdateClock();
    m_buffersCreatedThisFrame = 0;
    if (m_device != nullptr)
        m_device->Update();
    {
        const VX5ProfilerScope updating("updatinghandles", __LINE__);
        VX5Profiler::Instance().AddSectionNote(
            VX5FormatString("Num: %d", static_cast<int32_t>(m_handles.size())));
        for (auto it = m_handles.begin(); it != m_handles.end();)
        {
            VX5SoundHandleBase* handle = *it;
            handle->Think(frameTime);
            // A finished handle will never run its actions again; left queued they would keep it alive.
            if (handle->GetReferenceCount() <= 0 && handle->IsFinished())
                handle->ClearActions();
            // Has to follow the ClearActions above, so that a finished handle whose actions were
            // just dropped is freed in this frame and not the next.
            if (handle->GetReferenceCount() <= 0 && !handle->HasActions() &&
                (!handle->IsPlaying(true) || handle->IsLooping()))
            {
                delete handle;
                it = m_handles.erase(it);
            }
            else
                ++it;
        }
    }
    // Comes after the handle loop, so that changes marked through MarkListenerDirty during it are
    // committed in the same frame, once for all of them. Without a device the flag stays set.
    if (m_listenerDirty && m_device != nullptr)
    {
        const VX5ProfilerScope committing("commitlistenersettings", __LINE__);
        m_device->CommitDeferredSettings();
        m_listenerDirty = false;
    }
}

void VX5SoundManager::SetListener(const VX5Vector3D& position, const VX5Vector3D& velocity,
                                  const VX5Vector3D& front, const VX5Vector3D& top)
{
    m_listenerPosition = position;
    if (m_device == nullptr)
        return;
    PlatformSoundListener listener;
    listener.position = {position.x, position.y, position.z};
    listener.velocity = {velocity.x, velocity.y, velocity.z};
    listener.front = {front.x, front.y, front.z};
    listener.top = {top.x, top.y, top.z};
    listener.distanceFactor = 1.0f;
    // SetRolloffFactor only stores its value; it reaches the device here, with the next
    // SetListener.
    listener.rolloffFactor = m_rolloffFactor;
    listener.dopplerFactor = 1.0f;
    m_device->SetListener(listener);
    m_listenerDirty = true;
}

std::string VX5SoundManager::BareName(const std::string& path)
{
    return VX5FileSystem::GetFileName(path);
}

// m_sounds owns the sound; both maps hold plain pointers, which stay valid when the vector grows
// because only the unique_ptrs move.
VX5Sound* VX5SoundManager::AddSound(const std::string& path)
{
    auto sound = std::make_unique<VX5Sound>();
    const std::string name = BareName(path);
    // The size before push_back is the position the sound will get; GetSoundByIndex relies on the
    // two being equal.
    sound->Init(path, name, static_cast<uint32_t>(m_sounds.size()));
    VX5Sound* added = sound.get();
    m_sounds.push_back(std::move(sound));
    m_soundsByPath.emplace(path, added);
    // emplace leaves an existing entry alone: after GetSound has added "a/hit.wav" and then
    // "b/hit.wav", the name "hit.wav" still finds the first.
    m_soundsByName.emplace(name, added);
    return added;
}

// Because the bare name decides, "b/hit.wav" answers the index of an already known "a/hit.wav",
// where GetSound would add a second sound. keepSamples is applied to a found sound too, so the
// last caller decides.
uint32_t VX5SoundManager::RegisterSound(const std::string& path, bool keepSamples)
{
    const auto found = m_soundsByName.find(BareName(path));
    VX5Sound* sound = found != m_soundsByName.end() ? found->second : AddSound(path);
    sound->SetInMemory(keepSamples);
    return sound->GetIndex();
}

VX5Sound* VX5SoundManager::GetSound(const std::string& path, bool keepSamples)
{
    const auto found = m_soundsByPath.find(path);
    VX5Sound* sound = found != m_soundsByPath.end() ? found->second : AddSound(path);
    sound->SetInMemory(keepSamples);
    return sound;
}

VX5Sound* VX5SoundManager::GetSoundByIndex(uint32_t index, bool keepSamples)
{
    if (index >= m_sounds.size())
        return nullptr;
    VX5Sound* sound = m_sounds[index].get();
    sound->SetInMemory(keepSamples);
    return sound;
}

// Can block: it waits for a worker already caching this sound, and otherwise caches on the calling
// thread. An unknown path is added to the table.
uint32_t VX5SoundManager::GetSoundDuration(const std::string& path)
{
    VX5Sound* sound = GetSound(path, false);
    sound->WaitWhileCaching();
    // Checked after the wait, because the worker may have failed and left the sound uncached.
    if (!sound->IsCached())
        sound->Cache();
    return sound->GetDuration();
}

// One remaining handle is enough to refuse. After a release the table is numbered from 0 again,
// and indices and VX5Sound pointers given out before are invalid.
bool VX5SoundManager::ReleaseSoundsIfIdle()
{
    if (!m_handles.empty())
        return false;
    WaitForWorkers();
    m_soundsByPath.clear();
    m_soundsByName.clear();
    m_sounds.clear();
    return true;
}

// A null or already cached sound starts no thread. The thread is detached, so m_workers is the
// only means to wait for it.
void VX5SoundManager::CacheSoundAsync(VX5Sound* sound)
{
    if (sound == nullptr || sound->IsCached())
        return;
    if (sound->IsCaching())
        VX5_THROW(VX5Exception, L"Error caching sound. Sound is already being cached.");
    // Counted before the thread starts: until it has begun, the sound still reads none, and it must
    // not be deleted under the worker.
    m_workers.fetch_add(1, std::memory_order_acq_rel);
    try
    {
        std::thread worker(
            [this, sound]()
            {
                // The failure stays on the sound (its state none and its cache error); an error must
                // not leave this thread, which would end the program.
                try
                {
                    sound->Cache();
                }
                catch (...)
                {
                }
                // The last use of the manager in this thread: once the count is zero,
                // WaitForWorkers returns and both sound and manager may be destroyed.
                m_workers.fetch_sub(1, std::memory_order_acq_rel);
            });
        worker.detach();
    }
    catch (...)
    {
        // Starting a thread can throw; without taking the count back, WaitForWorkers would never
        // return.
        m_workers.fetch_sub(1, std::memory_order_acq_rel);
        throw;
    }
}

void VX5SoundManager::WaitForWorkers() const
{
    while (m_workers.load(std::memory_order_acquire) != 0)
        std::this_thread::yield();
}

std::wstring VX5SoundManager::GetSoundCacheFolder()
{
    return m_cacheFolder;
}

VX5File* VX5SoundManager::OpenSoundFile(const std::string& path)
{
    const uint32_t flags = VX5FileSystem::OpenRead | VX5FileSystem::OpenBinary;
    const VX5FileReference reference(path);
    VX5File* file = nullptr;
    if (m_application != nullptr && m_application->GetFileManager() != nullptr)
        file = m_application->GetFileManager()->LoadFile(reference, flags);
    if (file == nullptr && m_cacheFiles != nullptr)
        file = m_cacheFiles->LoadFile(reference, flags);
    return file;
}

bool VX5SoundManager::LoadWave(const std::string& path, PlatformWaveFormat& format, uint32_t& dataSize,
                               std::vector<uint8_t>* data)
{
    VX5File* file = OpenSoundFile(path);
    // Reset before the missing-file check, so that no old format, size or samples remain when that
    // error is raised.
    dataSize = 0;
    format = PlatformWaveFormat();
    if (data != nullptr)
        data->clear();
    if (file == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Sound File Not Found: %s", path.c_str()));
    bool loaded = false;
    try
    {
        loaded = VX5ReadWave(*file, path, format, dataSize, data);
    }
    catch (...)
    {
        // Drops samples read before the error; the file is then closed before the error goes on,
        // since the caller never gets hold of it.
        if (data != nullptr)
            data->clear();
        VX5ShutdownAndDelete(file);
        throw;
    }
    VX5ShutdownAndDelete(file);
    return loaded;
}

void VX5SoundManager::ConvertOggToWave(const std::wstring& oggPath, const std::wstring& wavPath,
                                       VX5App* application)
{
    VX5App* owner = application != nullptr ? application : m_application;
    VX5OggWaveCache cache(owner != nullptr ? owner->GetFileManager() : nullptr);
    cache.ConvertOggToWave(oggPath, wavPath);
}

bool VX5SoundManager::IsWaveCacheCurrent(const std::wstring& oggPath, const std::wstring& wavPath)
{
    VX5OggWaveCache cache(m_application != nullptr ? m_application->GetFileManager() : nullptr);
    return cache.IsWaveCacheCurrent(oggPath, wavPath);
}

// context has to be the manager, as Adopt passes it. The offset is read at the time of the call,
// so after SetDefaultVolumeOffset running handles need RefreshVolumes.
float VX5SoundManager::DefaultVolume(void* context, VX5SoundHandleBase*)
{
    return static_cast<const VX5SoundManager*>(context)->m_defaultVolumeOffset;
}

// The last step of each Create method; initialised is the result of the handle's own Init call,
// made just before. On success the list owns the handle.
template <class Handle>
Handle* VX5SoundManager::Adopt(Handle* handle, bool initialised, VX5SoundVolumeCallback volumeCallback,
                               void* callbackContext)
{
    if (!initialised)
    {
        delete handle;
        return nullptr;
    }
    // Think deletes a silent handle that nobody holds, so the caller's reference has to exist
    // before the handle is in the list.
    handle->AddRef();
    if (volumeCallback == nullptr)
        handle->SetVolumeCallback(&VX5SoundManager::DefaultVolume, this);
    else
        handle->SetVolumeCallback(volumeCallback, callbackContext);
    m_handles.push_back(handle);
    return handle;
}

// Asks for the sound with keepSamples true, so making a handle changes that setting on the sound.
// An index outside the table answers null before a handle is allocated.
VX5SoundHandle2D* VX5SoundManager::CreateHandle2D(uint32_t soundIndex, VX5SoundVolumeCallback volumeCallback,
                                                  void* callbackContext, uint32_t channelMask,
                                                  const std::wstring& name)
{
    VX5Sound* sound = GetSoundByIndex(soundIndex, true);
    if (sound == nullptr)
        return nullptr;
    auto* handle = new VX5SoundHandle2D(channelMask, name);
    return Adopt(handle, handle->InitFromSound(sound), volumeCallback, callbackContext);
}

VX5SoundHandle3D* VX5SoundManager::CreateHandle3D(uint32_t soundIndex, VX5SoundVolumeCallback volumeCallback,
                                                  void* callbackContext, const std::wstring&)
{
    VX5Sound* sound = GetSoundByIndex(soundIndex, true);
    if (sound == nullptr)
        return nullptr;
    auto* handle = new VX5SoundHandle3D();
    return Adopt(handle, handle->InitFromSound(sound), volumeCallback, callbackContext);
}

VX5SoundHandle2D* VX5SoundManager::CreateStreamHandle2D(VX5SoundStreamHandlerBase* streamHandler,
                                                        VX5SoundVolumeCallback volumeCallback,
                                                        void* callbackContext, uint32_t channelMask,
                                                        const std::wstring& name)
{
    auto* handle = new VX5SoundHandle2D(channelMask, name);
    VX5SoundHandle2D* made =
        Adopt(handle, handle->InitFromStream(streamHandler), volumeCallback, callbackContext);
    // On failure streamHandler is already gone with the handle, so it may only be touched when
    // made is set.
    if (made != nullptr)
    {
        streamHandler->SetHandle(made);
        streamHandler->WriteNextChunk();
    }
    return made;
}

VX5SoundHandle3D* VX5SoundManager::CreateStreamHandle3D(VX5SoundStreamHandlerBase* streamHandler,
                                                        VX5SoundVolumeCallback volumeCallback,
                                                        void* callbackContext, const std::wstring&)
{
    auto* handle = new VX5SoundHandle3D();
    VX5SoundHandle3D* made =
        Adopt(handle, handle->InitFromStream(streamHandler), volumeCallback, callbackContext);
    if (made != nullptr)
    {
        streamHandler->SetHandle(made);
        streamHandler->WriteNextChunk();
    }
    return made;
}

// Gives up its reference right after Play; the handle lives on in m_handles until Think finds it
// silent. False means that no handle could be made.
bool VX5SoundManager::PlaySound(uint32_t soundIndex, float volume, VX5SoundVolumeCallback volumeCallback,
                                void* callbackContext, const std::wstring& name)
{
    VX5SoundHandle2D* handle = CreateHandle2D(soundIndex, volumeCallback, callbackContext, 0, name);
    if (handle == nullptr)
        return false;
    handle->SetVolume(volume);
    handle->Play();
    handle->Release();
    return true;
}

bool VX5SoundManager::PlayStreamedFile(const std::string& path, float volume,
                                       VX5SoundVolumeCallback volumeCallback, void* callbackContext,
                                       const std::wstring& name)
{
    auto* stream = new VX5SoundStreamFileHandler(path, StreamedFileChunk);
    VX5SoundHandle2D* handle = CreateStreamHandle2D(stream, volumeCallback, callbackContext, 0, name);
    if (handle == nullptr)
        return false;
    handle->SetVolume(volume);
    handle->Play();
    handle->Release();
    return true;
}

// Works by adding actions to the handles. With the clock at 40000 and a fadeTime of 200, the fade
// runs from 40050 to 40250.
void VX5SoundManager::StopHandlesByName(const std::wstring& name, uint32_t fadeTime)
{
    for (VX5SoundHandleBase* handle : m_handles)
    {
        if (handle->GetHandleName() != name)
            continue;
        if (fadeTime > 0)
            handle->AddAction(new VX5SoundActionFade(handle, SilenceLevel, m_clock + StopFadeDelay,
                                                     m_clock + StopFadeDelay + fadeTime));
        handle->AddAction(new VX5SoundActionStop(handle, 0));
    }
}

std::list<VX5SoundHandleBase*>::iterator
VX5SoundManager::FindHandle(const std::wstring& name, std::list<VX5SoundHandleBase*>::iterator from)
{
    for (; from != m_handles.end(); ++from)
        if ((*from)->GetHandleName() == name)
            return from;
    return m_handles.end();
}

void VX5SoundManager::RefreshVolumes()
{
    for (VX5SoundHandleBase* handle : m_handles)
        handle->RefreshVolume();
}

// No entry has mask 0, so 0 means that the name is unknown.
uint32_t VX5SoundManager::SpeakerMaskFromName(const std::string& name)
{
    for (const SpeakerName& entry : SpeakerNames)
        if (VX5StringEqualsNoCase(name, entry.name))
            return entry.mask;
    return 0;
}

// The mask has to match an entry exactly: 5 gives an empty string, not "l" and "c".
std::string VX5SoundManager::SpeakerNameFromMask(uint32_t mask)
{
    for (const SpeakerName& entry : MaskNames)
        if (entry.mask == mask)
            return entry.name;
    return std::string();
}

// Answers 0 and leaves value alone for anything but reading "duration" with a member.
// GetSoundDuration may cache the sound first, so evaluating the expression can take as long as
// loading the file.
uint32_t VX5SoundManager::ResolveVariable(const VX5ExpressionVar* variable, void* value, uint32_t kind,
                                          uint32_t mode)
{
    if (variable == nullptr || value == nullptr || mode != ModeRead || variable->GetName() != "duration" ||
        variable->GetMember() == nullptr)
        return 0;
    const auto duration = static_cast<int32_t>(GetSoundDuration(variable->GetMember()->GetName()));
    return ConvertValue(value, kind, &duration, VX5ValueKindInt);
}

std::string VX5SoundManager::FormatStats() const
{
    return "VX5 Sound Manager Stats\n";
}

void VX5SoundManager::DumpStats() const
{
    PlatformDebugOutput(FormatStats());
}
