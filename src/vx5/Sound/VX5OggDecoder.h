// VX5OggDecoder: one Ogg Vorbis file opened for decoding into 16-bit little-endian PCM.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

// The file is opened through the C runtime and read through vorbisfile; closing the decoder closes
// the file. Stream information is that of the link being decoded.
class VX5OggDecoder
{
public:
    enum class OpenResult
    {
        Opened,
        FileNotOpened,
        NotOgg,
    };

    VX5OggDecoder();
    ~VX5OggDecoder();
    VX5OggDecoder(const VX5OggDecoder&) = delete;
    VX5OggDecoder& operator=(const VX5OggDecoder&) = delete;

    // path is UTF-8.
    OpenResult Open(const std::string& path);
    bool IsOpen() const;
    uint32_t GetRate() const;
    uint16_t GetChannels() const;
    // The bytes that decoding the whole file should give by its streams' own count (0 when they
    // do not say); only a hint for the room to decode into.
    uint64_t GetDecodedSizeHint() const;
    // The user comments of the current link, each followed by a line feed; empty without any.
    std::string CommentText() const;
    // Up to size bytes of signed 16-bit little-endian interleaved samples: the count, 0 at the end,
    // negative on a decoding error.
    int32_t Read(char* buffer, int32_t size);

private:
    struct Decoder;
    std::unique_ptr<Decoder> m_decoder;
};
