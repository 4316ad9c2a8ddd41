// VideoFiles: small AVI and Ogg Theora files written in memory by the tests, and memory files to read them from.
#pragma once

#include "vx5/files/VX5Buffer.h"

#include <cstdint>
#include <memory>
#include <vector>

using VideoBytes = std::vector<uint8_t>;

// What goes into a test AVI file; every field has a sound default so a test changes one thing.
struct AVIFileSpec
{
    uint32_t width = 8;
    uint32_t height = 4;
    uint32_t bitCount = 24;
    uint32_t frames = 2;
    // The bitmap header's height: positive for rows stored bottom-up, negative for top-down.
    int32_t formatHeight = 4;
    uint32_t compression = 0;
    // The frame chunks' size; 0 for the padded frame size.
    uint32_t frameChunkSize = 0;
    uint32_t formType = 0x20495641; // "AVI "
    bool mainHeader = true;
    bool streamFormat = true;
    bool movie = true;
};

// The texel the test files hold at (x, y) of a frame: blue, green, red, alpha.
struct VideoTexel
{
    uint8_t b, g, r, a;
};
VideoTexel AVITestTexel(uint32_t frame, uint32_t x, uint32_t y);

// A RIFF AVI file: header list with 'avih', 'strh' and 'strf', a 'JUNK' chunk, then the 'movi'
// list of '00db' frame chunks of AVITestTexel texels, rows padded to 4 bytes.
VideoBytes MakeAVIFile(const AVIFileSpec& spec);

// The samples the test Theora files code at (x, y) of frame i (chroma at half resolution).
uint8_t TheoraTestLuma(uint32_t frame, uint32_t x, uint32_t y);
uint8_t TheoraTestCb(uint32_t x, uint32_t y);
uint8_t TheoraTestCr(uint32_t x, uint32_t y);

// An Ogg file of one Theora stream of frames frames (4:2:0, 15 per second, best quality) made
// with libtheora's encoder; duplicates repeats of the last frame follow as duplicate-frame packets.
VideoBytes MakeTheoraFile(uint32_t width, uint32_t height, uint32_t frames, uint32_t duplicates = 0);

// The bytes as a memory file at position 0.
std::unique_ptr<VX5Buffer> MakeMemoryFile(const VideoBytes& bytes);
