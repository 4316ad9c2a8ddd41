// VX5AVIReader: the uncompressed frames of a RIFF AVI file, read one chunk at a time, looping.
#pragma once

#include "vx5/3d/VX5RasterRegion.h"

#include <array>
#include <cstdint>
#include <vector>

class VX5File;

/*
 Reads a RIFF AVI file whose one stream is video of uncompressed (BI_RGB) 24-bit or 32-bit
 frames. Parse walks the header lists for the main header ('avih'), the stream header ('strh')
 and the stream format ('strf', a bitmap header), then finds the 'movi' list; ReadFrame reads the
 next chunk of that list into the frame buffer (any chunk id is a frame), going back to the
 list's start after its last chunk; CopyFrame writes the frame into a locked region as B, G, R, A
 texels (alpha 255 for 24-bit frames), honouring the region's pitch, top row first whether the
 file stores its rows bottom-up (a positive bitmap height) or top-down, and skipping each row's
 padding to 4 bytes.

 Every size is checked against the file before it is used: a chunk running past its list or the
 file, lists nested deeper than MaxListDepth, a side of 0 or above MaxSide, frames larger than the
 movie data, compressed frames or another bit count are refused with a VX5Exception, so nothing
 is allocated from a size field alone and no walk runs for ever. The file is not owned; it must
 stay open while the reader reads.
*/
class VX5AVIReader
{
public:
    static constexpr uint32_t MaxSide = 4096;
    static constexpr uint32_t MaxListDepth = 8;

    // Reads from the start of file (null: no file, every read throws). Forgets the last parse.
    void SetFile(VX5File* file);
    void Parse();
    void ReadFrame();
    // Writes min(region, frame) texels of the last frame read; throws when none was read.
    void CopyFrame(const VX5RasterRegion& region) const;

    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    uint32_t GetBitCount() const { return m_bitCount; }
    bool IsFrameRead() const { return m_frameRead; }

private:
    uint32_t ReadU32();
    void SeekTo(uint32_t position);
    void ParseList(uint32_t size, uint32_t depth);
    void ParseChunk(uint32_t id, uint32_t size, uint32_t end);
    void CheckFormat();

    VX5File* m_file = nullptr;
    uint32_t m_fileSize = 0;
    bool m_haveMainHeader = false;
    bool m_haveFormat = false;
    std::array<uint8_t, 56> m_mainHeader{};
    std::array<uint8_t, 56> m_streamHeader{};
    std::array<uint8_t, 40> m_format{};
    uint32_t m_movieStart = 0;
    uint32_t m_movieSize = 0;
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_bitCount = 0;
    bool m_bottomUp = true;
    // Bytes from one stored row to the next: the row padded to a multiple of 4.
    uint32_t m_stride = 0;
    std::vector<uint8_t> m_frame;
    bool m_frameRead = false;
};
