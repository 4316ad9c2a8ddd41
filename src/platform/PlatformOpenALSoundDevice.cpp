// PlatformOpenALSoundDevice: opening the OpenAL device and context, the listener, feeding and rendering.
#include "platform/PlatformOpenALSoundDevice.h"

#include "platform/PlatformOpenALSoundBuffer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstring>

// Opens an OpenAL Soft device with its own context, as the default output or as a loopback mix,
// and keeps its listener and the set of buffers to feed. Both open functions fill this holder step
// by step and hand it to the constructor, so an early return releases whatever was opened so far.
// AL calls act on the current context, so methods that make them switch to this device's context
// first. Update feeds the registered buffers, and Render alternates that feeding with mixing
// blocks into the caller's memory.
struct PlatformOpenALContext
{
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    ~PlatformOpenALContext()
    {
        if (context != nullptr)
        {
            // A context must not be current while it is destroyed; another device's current
            // context is left alone.
            if (alcGetCurrentContext() == context)
                alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        // Comes after the context, because OpenAL refuses to close a device that still has one.
        if (device != nullptr)
            alcCloseDevice(device);
    }
};

namespace
{
// The name OpenAL Soft gives its output that plays nowhere.
constexpr const char* SilentOutputName = "No Output";

// Fills the caller's array with key and value pairs and returns it. Loopback uses 11 entries with
// the closing zero, the default output 5, so the array must hold at least 11.
const ALCint* ContextAttributes(ALCint* attributes, bool loopback, uint32_t frequency)
{
    size_t at = 0;
    // A loopback device has no output to take a format from, so its context must be told channels,
    // sample type and rate.
    if (loopback)
    {
        attributes[at++] = ALC_FORMAT_CHANNELS_SOFT;
        attributes[at++] = ALC_STEREO_SOFT;
        attributes[at++] = ALC_FORMAT_TYPE_SOFT;
        attributes[at++] = ALC_FLOAT_SOFT;
        attributes[at++] = ALC_FREQUENCY;
        attributes[at++] = static_cast<ALCint>(frequency);
    }
    // Plain panning and no limiter, so that what is mixed is what was played.
    attributes[at++] = ALC_HRTF_SOFT;
    attributes[at++] = ALC_FALSE;
    attributes[at++] = ALC_OUTPUT_LIMITER_SOFT;
    attributes[at++] = ALC_FALSE;
    attributes[at] = 0;
    return attributes;
}

// Mirrors z: the engine's coordinates are left-handed, OpenAL's right-handed.
void SetVector(ALenum parameter, const PlatformSoundVector& v)
{
    alListener3f(parameter, v.x, v.y, -v.z);
}
} // namespace

std::unique_ptr<PlatformOpenALSoundDevice> PlatformOpenALSoundDevice::OpenDefault(std::string& why)
{
    auto context = std::make_unique<PlatformOpenALContext>();
    context->device = alcOpenDevice(nullptr);
    if (context->device == nullptr)
    {
        why = "no sound output device could be opened";
        return nullptr;
    }
    const ALCchar* name = alcGetString(context->device, ALC_DEVICE_SPECIFIER);
    // A null name becomes an empty string, since std::string cannot be built from null.
    const std::string deviceName = name != nullptr ? name : "";
    if (deviceName == SilentOutputName)
    {
        why = "the only sound output is a silent one";
        return nullptr;
    }
    ALCint attributes[16];
    context->context = alcCreateContext(context->device, ContextAttributes(attributes, false, 0));
    if (context->context == nullptr)
    {
        why = "the sound output device refused a context";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. The rate stays 0 here, as it is
    // only known for loopback.
    return std::unique_ptr<PlatformOpenALSoundDevice>(
        new PlatformOpenALSoundDevice(std::move(context), false, 0, deviceName));
}

std::unique_ptr<PlatformOpenALSoundDevice> PlatformOpenALSoundDevice::OpenLoopback(uint32_t frequency,
                                                                                   std::string& why)
{
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE)
    {
        why = "OpenAL has no loopback device";
        return nullptr;
    }
    // Loopback calls belong to an extension, so they are fetched by name, with a null device
    // because none is open yet.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    if (openLoopback == nullptr || isSupported == nullptr)
    {
        why = "OpenAL has no loopback device";
        return nullptr;
    }
    auto context = std::make_unique<PlatformOpenALContext>();
    context->device = openLoopback(nullptr);
    if (context->device == nullptr)
    {
        why = "the loopback device could not be opened";
        return nullptr;
    }
    // Asks for the same format that ContextAttributes requests and Render writes: float stereo at
    // this rate.
    if (isSupported(context->device, static_cast<ALCsizei>(frequency), ALC_STEREO_SOFT, ALC_FLOAT_SOFT) !=
        ALC_TRUE)
    {
        why = "the loopback device cannot mix float stereo at that rate";
        return nullptr;
    }
    ALCint attributes[16];
    context->context = alcCreateContext(context->device, ContextAttributes(attributes, true, frequency));
    if (context->context == nullptr)
    {
        why = "the loopback device refused a context";
        return nullptr;
    }
    return std::unique_ptr<PlatformOpenALSoundDevice>(
        new PlatformOpenALSoundDevice(std::move(context), true, frequency, "loopback"));
}

PlatformOpenALSoundDevice::PlatformOpenALSoundDevice(std::unique_ptr<PlatformOpenALContext> context,
                                                     bool loopback, uint32_t frequency, std::string name)
    : m_context(std::move(context)), m_loopback(loopback), m_frequency(frequency), m_name(std::move(name))
{
    // Must precede the AL calls below, which would otherwise set up whichever context was current.
    MakeCurrent();
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    m_directChannels = alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE;
    if (alIsExtensionPresent("AL_EXT_MCFORMATS") == AL_TRUE)
        m_format71 = alGetEnumValue("AL_FORMAT_71CHN16");
    // Sends the default listener to OpenAL. The rolloff compares equal to itself, so no buffers
    // are visited.
    SetListener(m_listener);
}

PlatformOpenALSoundDevice::~PlatformOpenALSoundDevice()
{
    // The members outlive this body, so the context still exists while the buffers detach. Detach
    // must not call Forget, which would erase from the set being walked.
    MakeCurrent();
    // Buffers still alive fall silent; their OpenAL objects go with the context.
    for (PlatformOpenALSoundBuffer* buffer : m_buffers)
        buffer->Detach();
    m_buffers.clear();
}

void PlatformOpenALSoundDevice::MakeCurrent() const
{
    if (alcGetCurrentContext() != m_context->context)
        alcMakeContextCurrent(m_context->context);
}

std::unique_ptr<PlatformSoundBuffer>
PlatformOpenALSoundDevice::CreateBuffer(const PlatformSoundBufferDesc& description)
{
    MakeCurrent();
    PlatformOpenALSoundBuffer* buffer = PlatformOpenALSoundBuffer::Create(*this, description);
    if (buffer == nullptr)
        return nullptr;
    // The set holds plain pointers while the caller owns the buffer, so a buffer must leave
    // through Forget before it is gone.
    m_buffers.insert(buffer);
    return std::unique_ptr<PlatformSoundBuffer>(buffer);
}

bool PlatformOpenALSoundDevice::SetListener(const PlatformSoundListener& listener)
{
    // The negated test also refuses a NaN distance factor, which is a divisor below. A refusal
    // leaves the old listener in force.
    if (!(listener.distanceFactor > 0.0f) || listener.rolloffFactor < 0.0f || listener.dopplerFactor < 0.0f)
        return false;
    MakeCurrent();
    SetVector(AL_POSITION, listener.position);
    SetVector(AL_VELOCITY, listener.velocity);
    const ALfloat orientation[6] = {listener.front.x, listener.front.y, -listener.front.z,
                                    listener.top.x,   listener.top.y,   -listener.top.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alDopplerFactor(listener.dopplerFactor);
    // Distances are in units of distanceFactor metres; the speed of sound is in units per second.
    alSpeedOfSound(343.3f / listener.distanceFactor);
    // Compared before m_listener is overwritten, and the new value is stored before ApplyRolloff
    // runs, so GetRolloffFactor already answers the new factor.
    const bool rolloffChanged = listener.rolloffFactor != m_listener.rolloffFactor;
    m_listener = listener;
    if (rolloffChanged)
        for (PlatformOpenALSoundBuffer* buffer : m_buffers)
            buffer->ApplyRolloff();
    return alGetError() == AL_NO_ERROR;
}

bool PlatformOpenALSoundDevice::GetListener(PlatformSoundListener* listener)
{
    if (listener == nullptr)
        return false;
    *listener = m_listener;
    return true;
}

void PlatformOpenALSoundDevice::Update()
{
    MakeCurrent();
    for (PlatformOpenALSoundBuffer* buffer : m_buffers)
        buffer->Feed();
}

bool PlatformOpenALSoundDevice::Render(uint32_t frames, float* out)
{
    // Only a loopback device can be mixed on request.
    if (!m_loopback || out == nullptr)
        return false;
    static const auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (renderSamples == nullptr)
        return false;
    // With no buffer playing, 600 frames are mixed as 256, 256 and 88. If one buffer has 100
    // frames queued, the first block shrinks to 100 and 500 remain.
    while (frames > 0)
    {
        // Feeding comes before measuring, so newly queued pieces count towards the block length.
        Update();
        // Never mix past what a playing buffer has queued: hardware would have read on by itself.
        uint32_t block = frames < RenderBlockFrames ? frames : RenderBlockFrames;
        for (const PlatformOpenALSoundBuffer* buffer : m_buffers)
        {
            const uint32_t ahead = buffer->QueuedFramesAhead(m_frequency);
            // An answer of 0 means not playing and must not limit the block, or the loop would
            // never advance.
            if (ahead > 0 && ahead < block)
                block = ahead;
        }
        renderSamples(m_context->device, out, static_cast<ALCsizei>(block));
        // Each frame is two floats, left and right.
        out += static_cast<size_t>(block) * 2;
        frames -= block;
    }
    // Feeds once more so that pieces finished in the last block are taken off before the caller
    // looks at the buffers.
    Update();
    return true;
}

std::unique_ptr<PlatformSoundDevice> PlatformOpenDefaultSoundDevice(std::string& why)
{
    return PlatformOpenALSoundDevice::OpenDefault(why);
}
