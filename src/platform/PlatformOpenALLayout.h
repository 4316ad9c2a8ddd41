// PlatformOpenALLayout: how a wave format's samples reach OpenAL: buffer format, speakers, conversion.
#pragma once

#include "platform/PlatformSoundTypes.h"

#include <cstdint>
#include <vector>

// OpenAL takes 16-bit samples in a few fixed channel layouts, while a wave format may hold 8 to 32
// bits per sample and route its channels to any speakers by its channel mask. The layout says where
// each channel of the format goes and converts blocks of frames accordingly:
// - 3-D buffers are mono and are placed in the world by OpenAL.
// - 2-D sounds on the front left and right speakers only (stereo, and mono without a mask, which
//   sounds on both) become stereo sent straight to the matching outputs, at their own level.
// - Any other routing (a centre or low-frequency speaker, surround) becomes a 7.1 frame in which
//   the unused speakers are silent; OpenAL folds it down to the speakers there are.
// Channels beyond the speakers of the mask are not heard; the two centre-side speakers sound on the
// front left and right. Integer PCM of 8, 16, 24 and 32 bits is understood.
class PlatformOpenALLayout
{
public:
    // Output slot order of the 7.1 layout.
    static constexpr uint32_t SlotCount71 = 8;

    // A layout for format (its mask replaced by the buffer's, which it already is) as a 2-D or
    // 3-D buffer; IsValid tells whether OpenAL can play it.
    PlatformOpenALLayout(const PlatformWaveFormat& format, bool is3D);

    bool IsValid() const { return m_valid; }
    // Output channels per frame: 1, 2 or 8.
    uint32_t GetOutputChannels() const { return m_outputChannels; }
    bool IsStereoDirect() const { return m_outputChannels == 2; }

    // Converts frames frames of source bytes into 16-bit output frames (appended to out), the left
    // speakers scaled by leftGain and the right ones by rightGain (pan); sums saturate.
    void Convert(const uint8_t* source, uint32_t frames, float leftGain, float rightGain,
                 std::vector<int16_t>& out) const;

private:
    // One signed 16-bit value of the channel's sample at sample.
    int32_t ReadSample(const uint8_t* sample) const;

    bool m_valid = false;
    uint32_t m_bytesPerSample = 0;
    uint32_t m_blockAlign = 0;
    uint32_t m_outputChannels = 0;
    // For each source channel: its output slot, or -1 when it is not heard.
    std::vector<int32_t> m_slotOfChannel;
    // 16-bit samples whose channels are the output slots in order: at unit gains the output is
    // the source itself.
    bool m_direct = false;
};
