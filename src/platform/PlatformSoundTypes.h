// PlatformSoundTypes: the wave format record, buffer description, status and 3-D parameter values of the
// sound device.
#pragma once

#include <array>
#include <cstdint>

// The 40-byte extensible wave format as sound files store it (WAVEFORMATEXTENSIBLE), field by
// field; the first 18 bytes are the plain wave format. Files are read into it field by field,
// never by casting bytes over it.
struct PlatformWaveFormat
{
    static constexpr uint16_t TagPCM = 1;
    static constexpr uint16_t TagExtensible = 0xFFFE;
    static constexpr uint32_t PlainSize = 18;
    static constexpr uint32_t ExtensibleSize = 40;

    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extensionSize = 0;
    uint16_t validBitsPerSample = 0;
    uint32_t channelMask = 0;
    std::array<uint8_t, 16> subFormat{};

    bool operator==(const PlatformWaveFormat&) const = default;
};

// The sub-format GUID of integer PCM {00000001-0000-0010-8000-00AA00389B71}, in its stored bytes.
constexpr std::array<uint8_t, 16> PlatformSubFormatPCM = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                                          0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Speaker bits of a channel mask.
enum PlatformSpeaker : uint32_t
{
    PlatformSpeakerFrontLeft = 0x1,
    PlatformSpeakerFrontRight = 0x2,
    PlatformSpeakerFrontCenter = 0x4,
    PlatformSpeakerLowFrequency = 0x8,
    PlatformSpeakerBackLeft = 0x10,
    PlatformSpeakerBackRight = 0x20,
    PlatformSpeakerFrontLeftOfCenter = 0x40,
    PlatformSpeakerFrontRightOfCenter = 0x80,
    PlatformSpeakerSideLeft = 0x200,
    PlatformSpeakerSideRight = 0x400,
};

// Capability flags of a buffer description (the values a buffer description carries).
enum PlatformSoundBufferFlag : uint32_t
{
    // Filled once before it plays (a whole sound), not rewritten while it plays (a stream's ring).
    PlatformSoundStatic = 0x2,
    PlatformSoundCtrl3D = 0x10,
    PlatformSoundCtrlFrequency = 0x20,
    PlatformSoundCtrlPan = 0x40,
    PlatformSoundCtrlVolume = 0x80,
    PlatformSoundGlobalFocus = 0x8000,
};

// What a buffer is made of. A 3-D buffer must be mono.
struct PlatformSoundBufferDesc
{
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;
    PlatformWaveFormat format;
};

// Play flags and status bits of a buffer.
constexpr uint32_t PlatformSoundPlayLooping = 0x1;
constexpr uint32_t PlatformSoundStatusPlaying = 0x1;
constexpr uint32_t PlatformSoundStatusLooping = 0x4;

// Volume in hundredths of a decibel, and pan (left -10000 .. right 10000, 0 centre).
constexpr int32_t PlatformSoundVolumeMin = -10000;
constexpr int32_t PlatformSoundVolumeMax = 0;
constexpr int32_t PlatformSoundPanLeft = -10000;
constexpr int32_t PlatformSoundPanRight = 10000;
// Playback frequency limits; a frequency of 0 means the format's own rate.
constexpr uint32_t PlatformSoundFrequencyMin = 100;
constexpr uint32_t PlatformSoundFrequencyMax = 200000;

// A 3-D vector in the sound device's left-handed coordinates: x right, y up, z forward.
struct PlatformSoundVector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// 3-D processing modes of a buffer.
enum class PlatformSound3DMode : uint32_t
{
    Normal = 0,
    HeadRelative = 1,
    Disabled = 2,
};

// All parameters of a 3-D buffer. A maximum distance below the minimum means no attenuation at all
// beyond the minimum distance.
struct PlatformSound3DParameters
{
    PlatformSoundVector position;
    PlatformSoundVector velocity;
    uint32_t insideConeAngle = 360;
    uint32_t outsideConeAngle = 360;
    PlatformSoundVector coneOrientation{0.0f, 0.0f, 1.0f};
    int32_t coneOutsideVolume = 0;
    float minDistance = 1.0f;
    float maxDistance = 1000000000.0f;
    PlatformSound3DMode mode = PlatformSound3DMode::Normal;
};

// All parameters of the listener.
struct PlatformSoundListener
{
    PlatformSoundVector position;
    PlatformSoundVector velocity;
    PlatformSoundVector front{0.0f, 0.0f, 1.0f};
    PlatformSoundVector top{0.0f, 1.0f, 0.0f};
    float distanceFactor = 1.0f;
    float rolloffFactor = 1.0f;
    float dopplerFactor = 1.0f;
};

// The amplitude factor of a volume in hundredths of a decibel: 10^(volume / 2000).
float PlatformSoundAmplitude(int32_t volume);
