// VX5OggDecoder: vorbisfile behind the decoder.
#include "vx5/Sound/VX5OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

// Wraps vorbisfile so that callers see one file as a stream of 16-bit PCM plus its stream details.
// Open must succeed first; until then the queries answer zero or empty text and Read answers -1.
// The open flag guards each call into the library, and the destructor uses it to decide whether
// there is anything to release.
struct VX5OggDecoder::Decoder
{
    OggVorbis_File file{};
    bool open = false;
};

VX5OggDecoder::VX5OggDecoder() : m_decoder(std::make_unique<Decoder>()) {}

VX5OggDecoder::~VX5OggDecoder()
{
    if (m_decoder->open)
        ov_clear(&m_decoder->file);
}

VX5OggDecoder::OpenResult VX5OggDecoder::Open(const std::string& path)
{
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr)
        return OpenResult::FileNotOpened;
    if (ov_open(stream, &m_decoder->file, nullptr, 0) != 0)
    {
        // A refused file stays the caller's to close.
        std::fclose(stream);
        return OpenResult::NotOgg;
    }
    // From here vorbisfile owns the stream, so ov_clear in the destructor also closes it.
    m_decoder->open = true;
    return OpenResult::Opened;
}

bool VX5OggDecoder::IsOpen() const
{
    return m_decoder->open;
}

uint32_t VX5OggDecoder::GetRate() const
{
    const vorbis_info* info = m_decoder->open ? ov_info(&m_decoder->file, -1) : nullptr;
    return info != nullptr ? static_cast<uint32_t>(info->rate) : 0;
}

uint16_t VX5OggDecoder::GetChannels() const
{
    const vorbis_info* info = m_decoder->open ? ov_info(&m_decoder->file, -1) : nullptr;
    return info != nullptr ? static_cast<uint16_t>(info->channels) : 0;
}

uint64_t VX5OggDecoder::GetDecodedSizeHint() const
{
    if (!m_decoder->open)
        return 0;
    // A stream that cannot seek gives a negative total, which becomes 0. Otherwise 44100 stereo
    // frames give 44100 * 2 * 2 = 176400 bytes.
    const ogg_int64_t frames = ov_pcm_total(&m_decoder->file, -1);
    return frames > 0 ? static_cast<uint64_t>(frames) * GetChannels() * 2u : 0;
}

std::string VX5OggDecoder::CommentText() const
{
    const vorbis_comment* comment = m_decoder->open ? ov_comment(&m_decoder->file, -1) : nullptr;
    std::string text;
    if (comment == nullptr)
        return text;
    for (int i = 0; i < comment->comments; ++i)
    {
        text.append(comment->user_comments[i], static_cast<size_t>(comment->comment_lengths[i]));
        text += '\n';
    }
    return text;
}

int32_t VX5OggDecoder::Read(char* buffer, int32_t size)
{
    if (!m_decoder->open)
        return -1;
    int bitstream = 0;
    // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples. One call may give
    // fewer bytes than size, so callers loop until 0.
    return static_cast<int32_t>(ov_read(&m_decoder->file, buffer, size, 0, 2, 1, &bitstream));
}
