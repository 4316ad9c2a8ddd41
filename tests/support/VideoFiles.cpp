// VideoFiles: the RIFF chunks of a test AVI written field by field; the Theora stream made by libtheora's encoder.
#include "support/VideoFiles.h"

#include "support/LittleEndianBytes.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace
{
// Builds two kinds of test video in memory. The AVI is assembled from the inside out: each chunk's
// contents are gathered in their own vector, so PutChunk knows the size before it writes the data,
// and PutList nests chunks the same way. The Theora stream sends planes filled by formula through
// the encoder and collects the resulting Ogg pages. The formulas are separate functions, so the
// value put in at a given point can be computed again.
void PutId(VideoBytes& bytes, const char* id)
{
    bytes.insert(bytes.end(), id, id + 4);
}

// A chunk: id, size, data and the pad byte of an odd size.
void PutChunk(VideoBytes& bytes, const char* id, const VideoBytes& data)
{
    // The size leaves out the pad byte: seven bytes of data are recorded as 7 but take 16 bytes in
    // the file, header included. Padding keeps the next chunk on an even offset.
    PutId(bytes, id);
    AppendLE32(bytes, static_cast<uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    if (data.size() % 2 != 0)
        bytes.push_back(0);
}

// A list is a LIST chunk whose data starts with the type id, so ten bytes of contents give a
// recorded size of 14.
void PutList(VideoBytes& bytes, const char* type, const VideoBytes& contents)
{
    VideoBytes list;
    PutId(list, type);
    list.insert(list.end(), contents.begin(), contents.end());
    PutChunk(bytes, "LIST", list);
}

// The page only points into memory owned by the Ogg stream, which later calls reuse, so its bytes
// are copied at once.
void AppendPage(VideoBytes& bytes, const ogg_page& page)
{
    bytes.insert(bytes.end(), page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
}
} // namespace

// Frame 2 at (3, 4) gives 103, 40, 197 and 102 in field order. The casts wrap at 256, so distant
// frames or rows can repeat a value.
VideoTexel AVITestTexel(uint32_t frame, uint32_t x, uint32_t y)
{
    return VideoTexel{static_cast<uint8_t>(frame * 50 + x), static_cast<uint8_t>(y * 10),
                      static_cast<uint8_t>(200 - x), static_cast<uint8_t>(100 + frame)};
}

// The spec can leave out the main header, the stream format or the movie list, and the sizes of
// the enclosing lists follow, because they are measured from what was written.
VideoBytes MakeAVIFile(const AVIFileSpec& spec)
{
    const uint32_t bytesPerTexel = spec.bitCount / 8;
    // AVI rows are padded to four bytes: five texels of 24 bits take 15 bytes and give a stride of
    // 16.
    const uint32_t stride = (spec.width * bytesPerTexel + 3) / 4 * 4;
    const uint32_t frameSize = stride * spec.height;
    VideoBytes header;
    if (spec.mainHeader)
    {
        VideoBytes avih;
        // The first value is the frame time in microseconds, about a fifteenth of a second, and
        // has to agree with the scale and rate in strh.
        for (uint32_t value : {66666u, 0u, 0u, 0x10u, spec.frames, 0u, 1u, frameSize, spec.width, spec.height, 0u, 0u,
                               0u, 0u})
            AppendLE32(avih, value);
        PutChunk(header, "avih", avih);
    }
    VideoBytes streamList;
    VideoBytes strh;
    PutId(strh, "vids");
    AppendLE32(strh, 0); // handler: uncompressed
    for (int i = 0; i < 12; ++i)
        AppendLE32(strh, i == 3 ? 1 : (i == 4 ? 15 : 0)); // scale 1, rate 15
    PutChunk(streamList, "strh", strh);
    if (spec.streamFormat)
    {
        VideoBytes strf;
        AppendLE32(strf, 40);
        AppendLE32(strf, spec.width);
        // The signed height is stored as its 32-bit pattern. Row count and frame size come from
        // spec.height instead, so the two can differ.
        AppendLE32(strf, static_cast<uint32_t>(spec.formatHeight));
        AppendLE16(strf, 1);
        AppendLE16(strf, spec.bitCount);
        AppendLE32(strf, spec.compression);
        AppendLE32(strf, frameSize);
        for (int i = 0; i < 4; ++i)
            AppendLE32(strf, 0);
        PutChunk(streamList, "strf", strf);
    }
    PutList(header, "strl", streamList);

    VideoBytes file;
    PutId(file, "RIFF");
    AppendLE32(file, 0); // set at the end
    AppendLE32(file, spec.formType);
    PutList(file, "hdrl", header);
    // Seven bytes need a pad byte, so a reader that skips by the recorded size alone lands one
    // byte before the next chunk.
    PutChunk(file, "JUNK", VideoBytes(7, 0));
    if (spec.movie)
    {
        VideoBytes movie;
        const bool topDown = spec.formatHeight < 0;
        for (uint32_t frame = 0; frame < spec.frames; ++frame)
        {
            // A frameChunkSize of 0 means whole frames. A smaller size than a frame gives chunks
            // of 0xEE filler without any texels; a larger one adds filler after them.
            if (spec.frameChunkSize != 0 && spec.frameChunkSize < frameSize)
            {
                PutChunk(movie, "00db", VideoBytes(spec.frameChunkSize, 0xEE));
                continue;
            }
            VideoBytes texels(frameSize, 0);
            for (uint32_t row = 0; row < spec.height; ++row)
            {
                // A negative format height marks rows stored top first. Otherwise the bottom row
                // comes first, so with four rows, row 0 of the file holds y = 3.
                const uint32_t y = topDown ? row : spec.height - 1 - row;
                for (uint32_t x = 0; x < spec.width; ++x)
                {
                    const VideoTexel texel = AVITestTexel(frame, x, y);
                    const uint8_t bytes[4] = {texel.b, texel.g, texel.r, texel.a};
                    // Only the first bytesPerTexel bytes are copied: 24 bits drop alpha and 32
                    // keep it. The source has four bytes, so bitCount must not exceed 32.
                    std::memcpy(texels.data() + row * stride + x * bytesPerTexel, bytes, bytesPerTexel);
                }
            }
            texels.resize(spec.frameChunkSize != 0 ? spec.frameChunkSize : frameSize, 0xEE);
            PutChunk(movie, "00db", texels);
        }
        PutList(file, "movi", movie);
    }
    // The RIFF size leaves out the id and the size field itself, eight bytes, and is known only
    // once all chunks are in place.
    const uint32_t riffSize = static_cast<uint32_t>(file.size() - 8);
    std::memcpy(file.data() + 4, &riffSize, 4);
    return file;
}

// Frame 1 at (10, 5) gives 32 + 40 + 10 + 40 = 122. In a 16 x 16 frame the values stay below 256
// up to frame 3; beyond that the cast wraps.
uint8_t TheoraTestLuma(uint32_t frame, uint32_t x, uint32_t y)
{
    return static_cast<uint8_t>(32 + 4 * x + 2 * y + 40 * frame);
}

// The coordinates are those of the chroma plane, at half the luma resolution: (3, 2) covers luma
// columns 6 and 7 of rows 4 and 5, and gives 90.
uint8_t TheoraTestCb(uint32_t x, uint32_t y)
{
    return static_cast<uint8_t>(64 + 8 * x + y);
}

uint8_t TheoraTestCr(uint32_t x, uint32_t y)
{
    return static_cast<uint8_t>(200 - 8 * y - x);
}

VideoBytes MakeTheoraFile(uint32_t width, uint32_t height, uint32_t frames, uint32_t duplicates)
{
    th_info info;
    th_info_init(&info);
    // Theora codes frames in multiples of 16, so a width of 20 becomes a frame of 32 while the
    // picture size keeps the 20.
    info.frame_width = (width + 15) & ~15u;
    info.frame_height = (height + 15) & ~15u;
    info.pic_width = width;
    info.pic_height = height;
    info.fps_numerator = 15;
    info.fps_denominator = 1;
    info.pixel_fmt = TH_PF_420;
    info.colorspace = TH_CS_UNSPECIFIED;
    // 63 is the highest quality, and a target bitrate of 0 selects quality over rate control,
    // which keeps decoded values close to the formulas.
    info.quality = 63;
    info.target_bitrate = 0;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    if (encoder == nullptr)
        throw std::runtime_error("Theora encoder refused its settings");
    th_comment comment;
    th_comment_init(&comment);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);
    VideoBytes bytes;
    ogg_packet packet;
    ogg_page page;
    // Each header packet on a page of its own: the identification header alone begins the stream.
    while (th_encode_flushheader(encoder, &comment, &packet) > 0)
    {
        ogg_stream_packetin(&stream, &packet);
        // Flushing leaves no header packet waiting, so the first frame also starts on a fresh
        // page.
        while (ogg_stream_flush(&stream, &page) > 0)
            AppendPage(bytes, page);
    }
    const uint32_t chromaWidth = info.frame_width / 2;
    const uint32_t chromaHeight = info.frame_height / 2;
    std::vector<uint8_t> luma(info.frame_width * info.frame_height);
    std::vector<uint8_t> cb(chromaWidth * chromaHeight);
    std::vector<uint8_t> cr(chromaWidth * chromaHeight);
    // The chroma formulas do not depend on the frame, so these planes are filled once; luma is
    // filled again for each frame. Both cover the padded frame, not just the picture.
    for (uint32_t y = 0; y < chromaHeight; ++y)
        for (uint32_t x = 0; x < chromaWidth; ++x)
        {
            cb[y * chromaWidth + x] = TheoraTestCb(x, y);
            cr[y * chromaWidth + x] = TheoraTestCr(x, y);
        }
    for (uint32_t frame = 0; frame < frames; ++frame)
    {
        for (uint32_t y = 0; y < info.frame_height; ++y)
            for (uint32_t x = 0; x < info.frame_width; ++x)
                luma[y * info.frame_width + x] = TheoraTestLuma(frame, x, y);
        th_ycbcr_buffer planes;
        planes[0] = {static_cast<int>(info.frame_width), static_cast<int>(info.frame_height),
                     static_cast<int>(info.frame_width), luma.data()};
        planes[1] = {static_cast<int>(chromaWidth), static_cast<int>(chromaHeight), static_cast<int>(chromaWidth),
                     cb.data()};
        planes[2] = {static_cast<int>(chromaWidth), static_cast<int>(chromaHeight), static_cast<int>(chromaWidth),
                     cr.data()};
        const bool last = frame + 1 == frames;
        // The duplicate count applies to the next frame submitted, so it is set before the last
        // one goes in. Three frames with two duplicates play as five.
        if (last && duplicates > 0)
        {
            int count = static_cast<int>(duplicates);
            th_encode_ctl(encoder, TH_ENCCTL_SET_DUP_COUNT, &count, sizeof(count));
        }
        if (th_encode_ycbcr_in(encoder, planes) != 0)
            throw std::runtime_error("Theora encoder refused a frame");
        // The flag marks the end of the stream on the last packet. The loop is needed because
        // duplicates come out as packets of their own.
        while (th_encode_packetout(encoder, last ? 1 : 0, &packet) > 0)
        {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) > 0)
                AppendPage(bytes, page);
        }
    }
    // pageout releases a page only once enough data has gathered, so the remainder is flushed
    // here. Without this the end of the video would be lost.
    while (ogg_stream_flush(&stream, &page) > 0)
        AppendPage(bytes, page);
    ogg_stream_clear(&stream);
    th_comment_clear(&comment);
    th_encode_free(encoder);
    th_info_clear(&info);
    return bytes;
}

std::unique_ptr<VX5Buffer> MakeMemoryFile(const VideoBytes& bytes)
{
    auto file = std::make_unique<VX5Buffer>(nullptr);
    file->Allocate(static_cast<uint32_t>(bytes.size()), 0);
    // An empty file is allocated with size 0 and skips the copy.
    if (!bytes.empty())
        std::memcpy(file->GetData(), bytes.data(), bytes.size());
    return file;
}
