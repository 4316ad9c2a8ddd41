// VX5Sound: caching, flushing and the duration conversions of a sound.
#include "vx5/Sound/VX5Sound.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>
#include <thread>
#include <utility>

// Moves a sound between the states none, caching and cached, and converts between its byte length
// and time. Init names the sound first; both ways of caching then pass through BeginCaching, fill
// the format and length, and store the final state last. Flush empties the data without changing
// the state, so a reload also needs the state set to none, as SetInMemory does.
void VX5Sound::Init(const std::string& path, const std::string& name, uint32_t index)
{
    m_path = path;
    m_name = name;
    m_index = index;
}

bool VX5Sound::BeginCaching()
{
    const uint32_t state = GetState();
    if (state == VX5SoundStateCached)
        return false;
    if (state == VX5SoundStateCaching)
        VX5_THROW(VX5Exception, VX5FormatString("Error. Cannot cache sound twice. (%s)", m_path.c_str()));
    SetState(VX5SoundStateCaching);
    m_cacheError.clear();
    return true;
}

bool VX5Sound::CacheFrom(const PlatformWaveFormat& format, std::vector<uint8_t> samples)
{
    if (!BeginCaching())
        return true;
    if (samples.size() > 0xFFFFFFFFu)
    {
        // The text is stored before the state, so a thread that sees the state leave caching can
        // also read the reason.
        m_cacheError = VX5FormatString("The sound's samples are too long to play: %s", m_path.c_str());
        SetState(VX5SoundStateNone);
        VX5_THROW(VX5Exception, m_cacheError);
    }
    m_format = format;
    m_dataSize = static_cast<uint32_t>(samples.size());
    // A header-only sound drops the samples here, but the length set above still gives its
    // duration.
    if (m_keepSamples)
        m_data = std::move(samples);
    SetState(VX5SoundStateCached);
    return true;
}

bool VX5Sound::Cache()
{
    if (!BeginCaching())
        return true;
    VX5SoundManager* manager = VX5SoundManager::GetInstance();
    bool loaded = false;
    try
    {
        if (manager == nullptr)
            m_cacheError = "There is no sound manager to load the sound.";
        else if (!m_keepSamples)
            loaded = manager->LoadWave(m_path, m_format, m_dataSize, nullptr);
        else if (m_data.empty())
            loaded = manager->LoadWave(m_path, m_format, m_dataSize, &m_data);
        else
            loaded = true;
    }
    catch (const std::exception& error)
    {
        // Without this the sound would read "caching" for ever and every wait on it would hang.
        m_cacheError = error.what();
        SetState(VX5SoundStateNone);
        throw;
    }
    if (!loaded)
    {
        if (m_cacheError.empty())
            m_cacheError = VX5FormatString("The sound file holds no usable wave data: %s", m_path.c_str());
        SetState(VX5SoundStateNone);
        return false;
    }
    SetState(VX5SoundStateCached);
    return true;
}

std::string VX5Sound::GetCacheError() const
{
    // While caching runs, the text may be changing on another thread, so it is left unread.
    return GetState() == VX5SoundStateCaching ? std::string() : m_cacheError;
}

bool VX5Sound::Flush()
{
    if (IsCaching())
        VX5_THROW(VX5Exception, VX5FormatString("Error. Cannot flush sound while it's still caching (%s).",
                                                m_path.c_str()));
    m_data.clear();
    m_data.shrink_to_fit();
    m_dataSize = 0;
    // The plain wave format is the first 18 bytes of the record; the extension stays.
    const PlatformWaveFormat old = m_format;
    m_format = PlatformWaveFormat();
    m_format.validBitsPerSample = old.validBitsPerSample;
    m_format.channelMask = old.channelMask;
    m_format.subFormat = old.subFormat;
    return true;
}

void VX5Sound::WaitWhileCaching() const
{
    while (IsCaching())
        std::this_thread::yield();
}

void VX5Sound::SetInMemory(bool keep)
{
    if (!keep || m_keepSamples)
        return;
    WaitWhileCaching();
    Flush();
    // Flush leaves a cached state as it was, and BeginCaching would then decline to load the
    // samples now wanted.
    SetState(VX5SoundStateNone);
    m_keepSamples = true;
}

uint32_t VX5Sound::GetDuration() const
{
    if (m_format.avgBytesPerSec == 0)
        return 0;
    // The product needs 64 bits: 10584000 bytes times 1000 exceeds 32 bits, and at 176400 bytes a
    // second gives 60000 ms.
    return static_cast<uint32_t>(static_cast<uint64_t>(m_dataSize) * 1000u / m_format.avgBytesPerSec);
}

float VX5Sound::BytesToSeconds(uint32_t bytes) const
{
    if (m_format.avgBytesPerSec == 0)
        return 0.0f;
    return static_cast<float>(static_cast<double>(bytes) / static_cast<double>(m_format.avgBytesPerSec));
}

uint32_t VX5Sound::SecondsToBytes(float seconds) const
{
    const float bytes = static_cast<float>(m_format.avgBytesPerSec) * seconds;
    // Written as a negated comparison so that NaN also ends here, along with zero and negative
    // times.
    if (!(bytes > 0.0f))
        return 0;
    // As a float the limit rounds to 4294967296, so values below it still fit the cast after
    // rounding up. At 22050 bytes a second, 0.0001 seconds is 2.205 bytes and gives 3.
    if (bytes >= 4294967295.0f)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(std::ceil(bytes));
}
