// Tests of the AVI reader: frames of every row layout copied with the region's pitch, looping, and damaged or hostile files refused.
#include "vx5/Resources/VX5AVIReader.h"

#include "support/VideoFiles.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A region of width x height texels whose rows are 12 bytes longer than they need, filled with 0xCD.
struct PaddedRegion
{
    // The region points into this vector, so a copied PaddedRegion would still refer to the
    // original's memory. The tests build each one in place and pass it by reference.
    std::vector<uint8_t> bytes;
    VX5RasterRegion region;

    // Width 5 and height 4 give rows of 5 * 4 + 12 = 32 bytes and 128 bytes in all. The pitch is
    // therefore never the plain row size, and a copy that ignored it would put the second row in
    // the wrong place.
    PaddedRegion(int32_t width, int32_t height) : bytes(static_cast<size_t>((width * 4 + 12) * height), 0xCD)
    {
        region = VX5RasterRegion{width, height, width * 4 + 12, 21, bytes.data()};
    }
};

// Compares the region with the texels that AVITestTexel gives for the frame. The loops follow the
// region's size, not the frame's, so a smaller region is checked against the top left part of the
// frame. A failed ASSERT leaves this helper only; the calling test goes on.
void ExpectFrame(const PaddedRegion& target, uint32_t frame, uint32_t bitCount)
{
    for (int32_t y = 0; y < target.region.height; ++y)
    {
        const uint8_t* row = target.region.Texel(0, y, 4);
        for (int32_t x = 0; x < target.region.width; ++x)
        {
            const VideoTexel texel = AVITestTexel(frame, x, y);
            // Frames of 24 bits carry no alpha, so the reader has to fill in 255; those of 32 bits
            // keep the alpha of the file.
            const uint8_t alpha = bitCount == 32 ? texel.a : 255;
            // The expected bytes run blue, green, red, alpha. The ASSERT stops at the first wrong
            // texel instead of reporting a whole broken frame.
            ASSERT_EQ((std::vector<uint8_t>{texel.b, texel.g, texel.r, alpha}),
                      std::vector<uint8_t>(row + x * 4, row + x * 4 + 4))
                << "texel " << x << ", " << y << " of frame " << frame;
        }
        // The row's padding is the caller's and stays as it was.
        EXPECT_EQ(std::vector<uint8_t>(12, 0xCD), std::vector<uint8_t>(row + target.region.width * 4, row + target.region.pitch));
    }
}

// One way of storing rows in the file. The expected picture is the same for each of them, so a
// case differs in its input, not in its result apart from alpha.
struct LayoutCase
{
    const char* name;
    uint32_t width;
    uint32_t bitCount;
    bool topDown;
};

class VX5AVIReaderLayouts : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(VX5AVIReaderLayouts, ShouldCopyEveryFrameTopRowFirstAndStartAgainAfterTheLast)
{
    AVIFileSpec spec;
    spec.width = GetParam().width;
    spec.bitCount = GetParam().bitCount;
    // In a bitmap header a negative height means that the top row is stored first, a positive one
    // that the bottom row is. The reader must answer 4 as the height either way.
    spec.formatHeight = GetParam().topDown ? -4 : 4;
    const auto file = MakeMemoryFile(MakeAVIFile(spec));
    VX5AVIReader reader;
    reader.SetFile(file.get());
    reader.Parse();
    EXPECT_EQ(spec.width, reader.GetWidth());
    EXPECT_EQ(4u, reader.GetHeight());
    // The third read has to give frame 0 again, which shows that reading past the last frame
    // starts over instead of failing.
    for (uint32_t frame : {0u, 1u, 0u})
    {
        reader.ReadFrame();
        ASSERT_TRUE(reader.IsFrameRead());
        // A fresh region for each read, so texels left from the previous frame cannot pass for the
        // new one.
        PaddedRegion target(static_cast<int32_t>(spec.width), 4);
        reader.CopyFrame(target.region);
        ExpectFrame(target, frame, spec.bitCount);
    }
}

// Rows in the file are padded to a multiple of 4 bytes. Five texels of 24 bits take 15 bytes and
// get 1 of padding, while eight take 24 and three of 32 bits take 12, which need none. The odd
// width thus catches a reader that steps by the unpadded size.
INSTANTIATE_TEST_SUITE_P(Files, VX5AVIReaderLayouts,
                         testing::Values(LayoutCase{"TwentyFourBitsBottomUpWithPaddedRows", 5, 24, false},
                                         LayoutCase{"TwentyFourBitsTopDownWithPaddedRows", 5, 24, true},
                                         LayoutCase{"TwentyFourBitsBottomUp", 8, 24, false},
                                         LayoutCase{"ThirtyTwoBitsBottomUp", 3, 32, false}),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(VX5AVIReader, ShouldCopyNoMoreThanTheRegionHolds)
{
    const auto file = MakeMemoryFile(MakeAVIFile(AVIFileSpec{}));
    VX5AVIReader reader;
    reader.SetFile(file.get());
    reader.Parse();
    reader.ReadFrame();
    // Only 3 x 2 texels are asked for. ExpectFrame also checks the 12 bytes after each row, so a
    // copy that ran on to the frame's full width would be seen there.
    PaddedRegion target(3, 2);
    reader.CopyFrame(target.region);
    ExpectFrame(target, 0, 24);
}

// 64 x 32 x 3 = 6144 bytes a frame, in chunks of the given size.
VideoBytes FramesInChunksOf(uint32_t chunkSize)
{
    AVIFileSpec spec;
    spec.width = 64;
    spec.height = 32;
    // The height of the stream format has to match that of the main header, or Parse refuses the
    // file, as the FormatOfAnotherHeight case shows.
    spec.formatHeight = 32;
    spec.frameChunkSize = chunkSize;
    return MakeAVIFile(spec);
}

TEST(VX5AVIReader, ShouldSkipTheRestOfALongerFrameChunkAndItsPad)
{
    // Chunks of 6145 leave one byte and its pad byte to skip.
    const auto file = MakeMemoryFile(FramesInChunksOf(6145));
    VX5AVIReader reader;
    reader.SetFile(file.get());
    reader.Parse();
    // A single frame would not show a wrong skip. The second read starts where the first one
    // stopped, so being off by one byte would break it, and the third does the same after the
    // return to the start.
    for (uint32_t frame : {0u, 1u, 0u})
    {
        reader.ReadFrame();
        PaddedRegion target(64, 32);
        reader.CopyFrame(target.region);
        ExpectFrame(target, frame, 24);
    }
}

TEST(VX5AVIReader, ShouldRefuseAFrameChunkShorterThanAFrame)
{
    // 6000 bytes are 144 short of a frame. Parse stands outside the try block because it has to
    // accept this file; the shortage comes to light when the frame is read.
    const auto file = MakeMemoryFile(FramesInChunksOf(6000));
    VX5AVIReader reader;
    reader.SetFile(file.get());
    reader.Parse();
    try
    {
        reader.ReadFrame();
        // Reached only when nothing was thrown. Without it a reader that accepted the short chunk
        // would go through the try block unnoticed.
        FAIL() << "a short frame chunk was read";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Error reading AVI file. Not enough data to fill frame buffer.", error.what());
    }
    // The failed read must not leave a partly filled buffer marked as a frame.
    EXPECT_FALSE(reader.IsFrameRead());
}

// Holds a function rather than the bytes, so a file is built inside its own test and not while the
// cases are being registered. The text is the whole expected message.
struct RefusedCase
{
    const char* name;
    std::function<VideoBytes()> make;
    const char* text;
};

// Starts from the default specification and applies the change to it, so a case names just what
// makes its file bad.
VideoBytes WithSpec(const std::function<void(AVIFileSpec&)>& change)
{
    AVIFileSpec spec;
    change(spec);
    return MakeAVIFile(spec);
}

class VX5AVIReaderRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(VX5AVIReaderRefused, ShouldRefuseTheFileWithItsReason)
{
    const auto file = MakeMemoryFile(GetParam().make());
    VX5AVIReader reader;
    // Setting the file is outside the try block: the refusal is expected from Parse.
    reader.SetFile(file.get());
    try
    {
        reader.Parse();
        FAIL() << "parsed";
    }
    catch (const VX5Exception& error)
    {
        // The whole message is compared, so a file refused for another reason than the intended
        // one fails the test.
        EXPECT_STREQ(GetParam().text, error.what());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, VX5AVIReaderRefused,
    testing::Values(
        RefusedCase{"Empty", [] { return VideoBytes(); }, "Error loading AVI File. File is not in RIFF format."},
        RefusedCase{"NotRIFF",
                    [] {
                        // Spoils the first letter of the RIFF mark and leaves the rest of a
                        // well-formed file alone.
                        VideoBytes bytes = MakeAVIFile(AVIFileSpec{});
                        bytes[0] = 'X';
                        return bytes;
                    },
                    "Error loading AVI File. File is not in RIFF format."},
        RefusedCase{"WAVE", [] { return WithSpec([](AVIFileSpec& s) { s.formType = 0x45564157; }); },
                    "Error loading AVI File. RIFF file is not an AVI."},
        RefusedCase{"WithoutMovie", [] { return WithSpec([](AVIFileSpec& s) { s.movie = false; }); },
                    "Error loading AVI File. Could not find data."},
        RefusedCase{"WithoutMainHeader", [] { return WithSpec([](AVIFileSpec& s) { s.mainHeader = false; }); },
                    "Error caching AVI texture. Stream could not be initialized."},
        RefusedCase{"WithoutStreamFormat", [] { return WithSpec([](AVIFileSpec& s) { s.streamFormat = false; }); },
                    "Error caching AVI texture. Stream could not be initialized."},
        RefusedCase{"Compressed", [] { return WithSpec([](AVIFileSpec& s) { s.compression = 0x47504A4D; }); },
                    "Error loading AVI File. Only uncompressed frames can be read."},
        RefusedCase{"EightBits", [] { return WithSpec([](AVIFileSpec& s) { s.bitCount = 8; }); },
                    "Don't know how to decode this bitcount."},
        RefusedCase{"SixteenBits", [] { return WithSpec([](AVIFileSpec& s) { s.bitCount = 16; }); },
                    "Don't know how to decode this bitcount."},
        RefusedCase{"WidthZero", [] { return WithSpec([](AVIFileSpec& s) { s.width = 0; }); },
                    "Error loading AVI File. Bad frame size."},
        RefusedCase{"WiderThanTheLargest", [] { return WithSpec([](AVIFileSpec& s) { s.width = 4097; s.frames = 1; }); },
                    "Error loading AVI File. Bad frame size."},
        RefusedCase{"FormatOfAnotherHeight", [] { return WithSpec([](AVIFileSpec& s) { s.formatHeight = 5; }); },
                    "Error loading AVI File. The stream's frame size differs from the file's."},
        RefusedCase{"FramesLargerThanTheFile",
                    [] {
                        return WithSpec([](AVIFileSpec& s) {
                            // 4096 is the largest side accepted, as 4097 is refused for its size.
                            // With all heights equal, the only thing left to refuse is the movie
                            // data, which has no frame in it.
                            s.width = s.height = 4096;
                            s.formatHeight = 4096;
                            s.bitCount = 32;
                            s.frames = 0;
                        });
                    },
                    "Error loading AVI File. Could not find data."},
        RefusedCase{"CutInItsHeaders",
                    [] {
                        VideoBytes bytes = MakeAVIFile(AVIFileSpec{});
                        // The cut leaves the start of the file intact but ends it inside the
                        // headers, so a list announces more bytes than remain.
                        bytes.resize(60);
                        return bytes;
                    },
                    "Error loading AVI File. A list runs past the end of the file."}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(VX5AVIReader, ShouldRefuseFramesLargerThanTheMovieData)
{
    // A 4096 x 4096 x 32-bit header over one tiny frame chunk: 64 MB are never allocated.
    AVIFileSpec spec;
    spec.width = spec.height = 4096;
    spec.formatHeight = 4096;
    spec.bitCount = 32;
    spec.frames = 1;
    // The one chunk has 16 bytes where a frame needs 4096 * 4096 * 4 = 67108864. Unlike the case
    // without frames there is data here, so the message is a different one.
    spec.frameChunkSize = 16;
    const auto file = MakeMemoryFile(MakeAVIFile(spec));
    VX5AVIReader reader;
    reader.SetFile(file.get());
    EXPECT_THROW(
        {
            try
            {
                reader.Parse();
            }
            catch (const VX5Exception& error)
            {
                EXPECT_STREQ("Error loading AVI File. A frame is larger than the file's data.", error.what());
                // Thrown again after its text is checked, because EXPECT_THROW has to see the
                // exception leave the block.
                throw;
            }
        },
        VX5Exception);
}
} // namespace
