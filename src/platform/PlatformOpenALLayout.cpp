// PlatformOpenALLayout: choosing the OpenAL layout of a wave format and converting frames into it.
#include "platform/PlatformOpenALLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
// The 7.1 slot of each speaker bit, in OpenAL's channel order (FL FR FC LFE BL BR SL SR).
int32_t SlotOfSpeaker(uint32_t speaker)
{
    // Expects exactly one speaker bit; a value with several bits matches no case and counts as not
    // heard.
    switch (speaker)
    {
    case PlatformSpeakerFrontLeft:
    // Shares a slot with the front left speaker, so when a mask names both, Convert adds the two
    // channels together.
    case PlatformSpeakerFrontLeftOfCenter:
        return 0;
    case PlatformSpeakerFrontRight:
    case PlatformSpeakerFrontRightOfCenter:
        return 1;
    case PlatformSpeakerFrontCenter:
        return 2;
    case PlatformSpeakerLowFrequency:
        return 3;
    case PlatformSpeakerBackLeft:
        return 4;
    case PlatformSpeakerBackRight:
        return 5;
    case PlatformSpeakerSideLeft:
        return 6;
    case PlatformSpeakerSideRight:
        return 7;
    default:
        return -1;
    }
}

bool IsLeftSlot(uint32_t slot, uint32_t outputChannels)
{
    // In a 7.1 frame the centre (2) and low-frequency (3) slots are neither left nor right, so pan
    // leaves them alone.
    return outputChannels == 2 ? slot == 0 : slot == 0 || slot == 4 || slot == 6;
}

bool IsRightSlot(uint32_t slot, uint32_t outputChannels)
{
    return outputChannels == 2 ? slot == 1 : slot == 1 || slot == 5 || slot == 7;
}

// The mask a format of channels channels has when it names none.
uint32_t DefaultMask(uint32_t channels)
{
    // Each mask has as many bits set as there are channels, so every channel gets a speaker. A
    // count without an entry gives 0, which the constructor refuses; mono is handled before this
    // is called.
    switch (channels)
    {
    case 2:
        return 0x3;
    case 4:
        return 0x33;
    case 6:
        return 0x3F;
    case 8:
        return 0x63F;
    default:
        return 0;
    }
}
} // namespace

// m_valid starts false and is set only at the three successful ends, so each early return leaves
// an invalid layout. Other members may be partly filled by then, so IsValid has to be asked first.
PlatformOpenALLayout::PlatformOpenALLayout(const PlatformWaveFormat& format, bool is3D)
{
    const uint32_t bits = format.bitsPerSample;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return;
    if (format.channels == 0 || format.channels > 8 || format.samplesPerSec == 0)
        return;
    m_bytesPerSample = bits / 8;
    m_blockAlign = m_bytesPerSample * format.channels;
    // Samples must be packed without padding, as Convert steps by this size: 24-bit stereo has to
    // be 3 * 2 = 6 bytes.
    if (format.blockAlign != m_blockAlign)
        return;
    if (format.formatTag == PlatformWaveFormat::TagExtensible && format.subFormat != PlatformSubFormatPCM)
        return;
    if (format.formatTag != PlatformWaveFormat::TagExtensible &&
        format.formatTag != PlatformWaveFormat::TagPCM)
        return;

    if (is3D)
    {
        if (format.channels != 1)
            return;
        m_outputChannels = 1;
        m_slotOfChannel = {0};
        m_valid = true;
        return;
    }

    // Only the extensible format carries a mask; for plain PCM the field is ignored.
    const uint32_t mask = format.formatTag == PlatformWaveFormat::TagExtensible ? format.channelMask : 0;
    if (mask == 0 && format.channels == 1)
    {
        // Mono with no speaker named sounds on both front speakers.
        m_outputChannels = 2;
        // The marker -2 tells Convert to add the one channel to both output slots.
        m_slotOfChannel = {-2};
        m_valid = true;
        return;
    }
    uint32_t remaining = mask != 0 ? mask : DefaultMask(format.channels);
    if (remaining == 0)
        return;
    bool frontOnly = true;
    for (uint32_t channel = 0; channel < format.channels; ++channel)
    {
        // The mask names fewer speakers than there are channels; the surplus ones are kept as
        // silent entries, so that the index still matches the channel's place in the block.
        if (remaining == 0)
        {
            m_slotOfChannel.push_back(-1);
            continue;
        }
        // Isolates the lowest set bit, as channels follow the mask from its lowest bit up. With
        // 0x33 the speakers come out as 0x01, 0x02, 0x10 and 0x20.
        const uint32_t speaker = remaining & (~remaining + 1);
        remaining &= remaining - 1;
        m_slotOfChannel.push_back(SlotOfSpeaker(speaker));
        if (speaker != PlatformSpeakerFrontLeft && speaker != PlatformSpeakerFrontRight)
            frontOnly = false;
    }
    m_outputChannels = frontOnly ? 2 : SlotCount71;
    m_valid = true;
    // The copy path needs one channel for each output slot: four channels spread over a 7.1 frame
    // do not qualify, even at 16 bits.
    m_direct = m_bytesPerSample == 2 && m_slotOfChannel.size() == m_outputChannels;
    for (size_t channel = 0; channel < m_slotOfChannel.size(); ++channel)
        m_direct = m_direct && m_slotOfChannel[channel] == static_cast<int32_t>(channel);
}

int32_t PlatformOpenALLayout::ReadSample(const uint8_t* sample) const
{
    switch (m_bytesPerSample)
    {
    case 1:
        // Eight-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        return (static_cast<int32_t>(sample[0]) - 128) * 256;
    case 2:
        // Putting the little-endian bytes together by hand needs no alignment and does not depend
        // on the host's byte order.
        return static_cast<int16_t>(static_cast<uint16_t>(sample[0] | (sample[1] << 8)));
    default:
        // The top two bytes of a wider sample.
        return static_cast<int16_t>(
            static_cast<uint16_t>(sample[m_bytesPerSample - 2] | (sample[m_bytesPerSample - 1] << 8)));
    }
}

// Needs a valid layout and frames * m_blockAlign readable bytes at source. Output is appended, so
// a caller that reuses the vector clears it first.
void PlatformOpenALLayout::Convert(const uint8_t* source, uint32_t frames, float leftGain, float rightGain,
                                   std::vector<int16_t>& out) const
{
    const size_t first = out.size();
    out.resize(first + static_cast<size_t>(frames) * m_outputChannels);
    if (m_direct && leftGain == 1.0f && rightGain == 1.0f)
    {
        // Each sample as it is: the mix below would give it back unchanged, at a tenth of the pace.
        const size_t samples = static_cast<size_t>(frames) * m_outputChannels;
        for (size_t k = 0; k < samples; ++k)
            out[first + k] = static_cast<int16_t>(static_cast<uint16_t>(source[2 * k] | (source[2 * k + 1] << 8)));
        return;
    }
    // The sums are 32 bits wide, so even eight full-scale channels in one slot (8 * 32768 =
    // 262144) do not overflow before the clamp.
    std::vector<int32_t> mix(m_outputChannels);
    for (uint32_t frame = 0; frame < frames; ++frame)
    {
        std::fill(mix.begin(), mix.end(), 0);
        const uint8_t* block = source + static_cast<size_t>(frame) * m_blockAlign;
        for (size_t channel = 0; channel < m_slotOfChannel.size(); ++channel)
        {
            const int32_t slot = m_slotOfChannel[channel];
            if (slot == -1)
                continue;
            const int32_t value = ReadSample(block + channel * m_bytesPerSample);
            if (slot == -2)
            {
                mix[0] += value;
                mix[1] += value;
            }
            else
                mix[static_cast<size_t>(slot)] += value;
        }
        for (uint32_t slot = 0; slot < m_outputChannels; ++slot)
        {
            float value = static_cast<float>(mix[slot]);
            // The channel count is tested because slot 0 of a mono frame would otherwise count as
            // left and take the left gain.
            if (m_outputChannels > 1 && IsLeftSlot(slot, m_outputChannels))
                value *= leftGain;
            else if (m_outputChannels > 1 && IsRightSlot(slot, m_outputChannels))
                value *= rightGain;
            // Clamping comes before the narrowing: a sum of 40000 ends at 32767 and does not wrap
            // to a negative sample.
            const float clamped = std::clamp(value, -32768.0f, 32767.0f);
            out[first + static_cast<size_t>(frame) * m_outputChannels + slot] =
                static_cast<int16_t>(std::lrint(clamped));
        }
    }
}
