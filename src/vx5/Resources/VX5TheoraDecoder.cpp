// VX5TheoraDecoder: the page, packet and header loop around libogg and libtheora, and the frame copy.
#include "vx5/Resources/VX5TheoraDecoder.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5File.h"

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>

struct VX5TheoraDecoder::State
{
    ogg_sync_state sync{};
    ogg_stream_state stream{};
    bool streamInitialised = false;
    th_info info{};
    th_comment comment{};
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;

    State()
    {
        ogg_sync_init(&sync);
        th_info_init(&info);
        th_comment_init(&comment);
    }
    ~State()
    {
        if (decoder != nullptr)
            th_decode_free(decoder);
        if (setup != nullptr)
            th_setup_free(setup);
        th_comment_clear(&comment);
        th_info_clear(&info);
        if (streamInitialised)
            ogg_stream_clear(&stream);
        ogg_sync_clear(&sync);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;
};

VX5TheoraDecoder::VX5TheoraDecoder(std::string name) : m_name(std::move(name)), m_state(std::make_unique<State>())
{
}

VX5TheoraDecoder::~VX5TheoraDecoder() = default;

bool VX5TheoraDecoder::IsReady() const
{
    return m_headersDone && m_state->decoder != nullptr;
}

uint32_t VX5TheoraDecoder::GetFrameWidth() const
{
    return m_state->info.frame_width;
}

uint32_t VX5TheoraDecoder::GetFrameHeight() const
{
    return m_state->info.frame_height;
}

void VX5TheoraDecoder::SetFile(VX5File* file)
{
    m_file = file;
    ogg_sync_reset(&m_state->sync);
    if (m_state->streamInitialised)
        ogg_stream_reset(&m_state->stream);
    m_endsWithoutFrame = 0;
}

void VX5TheoraDecoder::DecodeNextFrame()
{
    m_frameDecoded = false;
    while (!m_frameDecoded)
    {
        TakePages();
        if (m_streamStarted)
            TakePackets();
        if (!m_frameDecoded)
            ReadMore();
    }
    m_endsWithoutFrame = 0;
}

void VX5TheoraDecoder::TakePages()
{
    ogg_page page;
    for (int answer = ogg_sync_pageout(&m_state->sync, &page); answer != 0;
         answer = ogg_sync_pageout(&m_state->sync, &page))
    {
        // A negative answer skipped bytes that were no page; the search goes on after them.
        if (answer < 0)
            continue;
        if (!m_streamStarted)
        {
            if (ogg_page_bos(&page) == 0)
                VX5_THROW(VX5Exception, "First ogg page should be stream header.");
            ogg_stream_init(&m_state->stream, ogg_page_serialno(&page));
            m_state->streamInitialised = true;
            m_streamStarted = true;
        }
        // Pages of other streams are refused by the stream state, and so left aside.
        ogg_stream_pagein(&m_state->stream, &page);
    }
}

void VX5TheoraDecoder::TakePackets()
{
    ogg_packet packet;
    while (!m_frameDecoded)
    {
        const int answer = ogg_stream_packetout(&m_state->stream, &packet);
        if (answer == 0)
            return;
        if (answer < 0)
            VX5_THROW(VX5Exception, VX5FormatString("Error pulling packet from ogg stream (%d, %s)", answer, m_name.c_str()));
        if (!m_headersDone)
        {
            const int header = th_decode_headerin(&m_state->info, &m_state->comment, &m_state->setup, &packet);
            if (header < 0)
                VX5_THROW(VX5Exception,
                          VX5FormatString("Error parsing header packet in theora stream (%d, %s)", header, m_name.c_str()));
            if (header > 0)
                continue;
            // The first video packet: every header has been read.
            m_headersDone = true;
            if (m_state->info.frame_width > MaxSide || m_state->info.frame_height > MaxSide)
                VX5_THROW(VX5Exception, VX5FormatString("Error creating theora decoder. Frame too large. (%s)", m_name.c_str()));
            if (m_state->decoder == nullptr)
                m_state->decoder = th_decode_alloc(&m_state->info, m_state->setup);
            if (m_state->decoder == nullptr)
                VX5_THROW(VX5Exception,
                          VX5FormatString("Error creating theora decoder. Invalid parameters. (%s)", m_name.c_str()));
        }
        else if (th_packet_isheader(&packet) != 0)
            continue;
        const int decoded = th_decode_packetin(m_state->decoder, &packet, nullptr);
        if (decoded != 0 && decoded != TH_DUPFRAME)
            VX5_THROW(VX5Exception,
                      VX5FormatString("Error passing stream packet to theora decoder. (%d, %s)", decoded, m_name.c_str()));
        m_frameDecoded = true;
    }
}

void VX5TheoraDecoder::ReadMore()
{
    if (m_file == nullptr)
        VX5_THROW(VX5Exception, "Error trying to read from ogg file. File not open.");
    // A loose file only reports its end after a read has run into it; nothing left is the end too.
    if (m_file->IsEOF() || m_file->Tell() >= m_file->GetSize())
    {
        // A file read to its end without its headers holds no video; with them, a second end
        // without a frame between means a whole pass found none.
        if (!m_headersDone || ++m_endsWithoutFrame > 1)
            VX5_THROW(VX5Exception, "Error caching theora texture. Stream could not be initialized.");
        // The video loops: from the start, with the stream info and the decoder kept.
        m_file->Seek(VX5File::SeekStart, 0);
        ogg_sync_reset(&m_state->sync);
        if (m_state->streamInitialised)
            ogg_stream_reset(&m_state->stream);
    }
    const uint32_t left = m_file->GetSize() - std::min(m_file->GetSize(), m_file->Tell());
    const uint32_t wanted = std::min(ReadSize, left);
    char* buffer = ogg_sync_buffer(&m_state->sync, ReadSize);
    const uint32_t count = wanted == 0 ? 0 : m_file->ReadRaw(wanted, buffer);
    ogg_sync_wrote(&m_state->sync, std::min(count, wanted));
    // A file that gives nothing of what it still holds cannot be read on.
    if (wanted > 0 && count == 0)
        VX5_THROW(VX5Exception, "Error trying to read from ogg file. Nothing could be read.");
}

void VX5TheoraDecoder::CopyFrame(const VX5RasterRegion& region)
{
    if (m_state->decoder == nullptr)
        VX5_THROW(VX5Exception, VX5FormatString("Error decoding theora stream. (%d, %s)", -1, m_name.c_str()));
    th_ycbcr_buffer planes;
    const int answer = th_decode_ycbcr_out(m_state->decoder, planes);
    if (answer != 0)
        VX5_THROW(VX5Exception, VX5FormatString("Error decoding theora stream. (%d, %s)", answer, m_name.c_str()));
    const th_img_plane& luma = planes[0];
    const th_img_plane& blue = planes[1];
    const th_img_plane& red = planes[2];
    // Every plane is read inside its own size, whatever the chroma layout.
    const uint32_t rows = static_cast<uint32_t>(std::clamp(std::min(region.height, luma.height), 0, 2 * std::min(blue.height, red.height)));
    const uint32_t columns = static_cast<uint32_t>(std::clamp(std::min(region.width, luma.width), 0, 2 * std::min(blue.width, red.width)));
    for (uint32_t y = 0; y < rows; ++y)
    {
        const unsigned char* lumaRow = luma.data + static_cast<ptrdiff_t>(y) * luma.stride;
        const unsigned char* blueRow = blue.data + static_cast<ptrdiff_t>(y / 2) * blue.stride;
        const unsigned char* redRow = red.data + static_cast<ptrdiff_t>(y / 2) * red.stride;
        uint8_t* to = region.Texel(0, static_cast<int32_t>(y), 4);
        for (uint32_t x = 0; x < columns; ++x)
        {
            to[x * 4] = lumaRow[x];
            to[x * 4 + 1] = blueRow[x / 2];
            to[x * 4 + 2] = redRow[x / 2];
            to[x * 4 + 3] = 255;
        }
    }
}
