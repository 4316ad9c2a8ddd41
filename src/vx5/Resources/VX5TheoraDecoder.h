// VX5TheoraDecoder: the video frames of the first logical stream of an Ogg file, decoded with libogg and libtheora.
#pragma once

#include "vx5/3d/VX5RasterRegion.h"

#include <cstdint>
#include <memory>
#include <string>

class VX5File;

/*
 Pulls pages out of the file in 4096-byte reads, takes the first beginning-of-stream page as the
 stream to decode (pages of other streams are left aside), reads its three Theora header packets
 and decodes one video packet per DecodeNextFrame. At the end of the file it goes back to the
 start and keeps decoding (the header packets met again are skipped), so the video loops.
 CopyFrame writes the last decoded frame's raw Y'CbCr samples into a locked region: Y in byte 0,
 Cb in byte 1, Cr in byte 2 (chroma at half the resolution, 4:2:0), 255 in byte 3, honouring the
 region's pitch.

 Failures throw VX5Exception with the stream's name in the text: a first page that does not begin
 a stream, a damaged packet or header, a frame larger than MaxSide, and a whole pass through the
 file without a video frame ("Error caching theora texture. Stream could not be initialized."),
 so a file without a stream or without video cannot make it read for ever. A duplicate-frame
 packet counts as a frame that leaves the picture as it was. The file is not owned.
*/
class VX5TheoraDecoder
{
public:
    static constexpr uint32_t MaxSide = 4096;
    static constexpr uint32_t ReadSize = 4096;

    explicit VX5TheoraDecoder(std::string name = "");
    ~VX5TheoraDecoder();
    VX5TheoraDecoder(const VX5TheoraDecoder&) = delete;
    VX5TheoraDecoder& operator=(const VX5TheoraDecoder&) = delete;

    // The stream's name in failure texts.
    void SetName(std::string name) { m_name = std::move(name); }
    // Reads from file's current position from now on (null: none; reading then throws). The page
    // and packet states start afresh, as they must for a file reopened at its start; the stream
    // info and the decoder are kept.
    void SetFile(VX5File* file);
    void DecodeNextFrame();
    // Writes min(region, frame) texels of the last decoded frame.
    void CopyFrame(const VX5RasterRegion& region);

    // The headers are read and the decoder exists.
    bool IsReady() const;
    // The last DecodeNextFrame put a video packet into the decoder.
    bool IsFrameDecoded() const { return m_frameDecoded; }
    // The full encoded frame (multiples of 16), not the picture region inside it.
    uint32_t GetFrameWidth() const;
    uint32_t GetFrameHeight() const;

private:
    struct State;

    void TakePages();
    void TakePackets();
    void ReadMore();

    std::string m_name;
    std::unique_ptr<State> m_state;
    VX5File* m_file = nullptr;
    bool m_streamStarted = false;
    bool m_headersDone = false;
    bool m_frameDecoded = false;
    // Ends of the file met since the last frame.
    uint32_t m_endsWithoutFrame = 0;
};
