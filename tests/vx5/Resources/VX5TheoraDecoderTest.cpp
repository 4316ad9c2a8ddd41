// Tests of the Theora decoder: frames decoded from a stream made by libtheora's encoder, looping, duplicate frames, and streams that cannot play.
#include "vx5/Resources/VX5TheoraDecoder.h"

#include "support/VideoFiles.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Ogg files built in memory are handed to a decoder, stepped with DecodeNextFrame, and copied by
// CopyFrame into a Frame. ExpectFrame then compares the samples with the functions that describe
// the test picture, within Tolerance because Theora coding is lossy. Streams that cannot play take
// the same path but must end in a VX5Exception at the first step. The decoder is given a bare
// pointer, so the file is declared before it and outlives it.
constexpr int Tolerance = 4;

// The region points into the vector of the same object, so use a Frame where it was made: the
// region of a copy would still point at the source's bytes.
struct Frame
{
    std::vector<uint8_t> bytes;
    VX5RasterRegion region;

    // Each row gets 20 bytes more than its texels need, so a copy that ignores the pitch lands in
    // the wrong place. The fill 0xCD shows which bytes were never written.
    Frame(int32_t width, int32_t height) : bytes(static_cast<size_t>((width * 4 + 20) * height), 0xCD)
    {
        region = VX5RasterRegion{width, height, width * 4 + 20, 21, bytes.data()};
    }
    int At(int32_t x, int32_t y, int channel) const { return region.Texel(x, y, 4)[channel]; }
};

void ExpectNear(int expected, int actual, const char* what, int32_t x, int32_t y)
{
    EXPECT_LE(std::abs(expected - actual), Tolerance) << what << " at " << x << ", " << y;
}

void ExpectFrame(const Frame& frame, uint32_t index)
{
    // Steps of 3 reach both even and odd coordinates, so both texels that share a chroma sample in
    // a row or column get checked. Chroma has half the size each way, hence x / 2 and y / 2. Alpha
    // is not coded in the video and must be exactly 255.
    for (int32_t y = 0; y < frame.region.height; y += 3)
        for (int32_t x = 0; x < frame.region.width; x += 3)
        {
            ExpectNear(TheoraTestLuma(index, x, y), frame.At(x, y, 0), "Y", x, y);
            ExpectNear(TheoraTestCb(x / 2, y / 2), frame.At(x, y, 1), "Cb", x, y);
            ExpectNear(TheoraTestCr(x / 2, y / 2), frame.At(x, y, 2), "Cr", x, y);
            EXPECT_EQ(255, frame.At(x, y, 3));
        }
}

TEST(VX5TheoraDecoder, ShouldDecodeTheFirstFrameIntoTheRegionWithItsPitch)
{
    const auto file = MakeMemoryFile(MakeTheoraFile(32, 32, 3));
    VX5TheoraDecoder decoder("clip.ogg");
    decoder.SetFile(file.get());
    decoder.DecodeNextFrame();
    ASSERT_TRUE(decoder.IsReady());
    EXPECT_TRUE(decoder.IsFrameDecoded());
    EXPECT_EQ(32u, decoder.GetFrameWidth());
    EXPECT_EQ(32u, decoder.GetFrameHeight());
    Frame frame(32, 32);
    decoder.CopyFrame(frame.region);
    ExpectFrame(frame, 0);
    // Texel (5, 3) takes its chroma from row 1, column 2 of the chroma planes.
    ExpectNear(TheoraTestCb(2, 1), frame.At(5, 3, 1), "Cb", 5, 3);
    ExpectNear(TheoraTestCr(2, 1), frame.At(5, 3, 2), "Cr", 5, 3);
    // The rows' padding is left alone.
    for (int32_t y = 0; y < 32; ++y)
        EXPECT_EQ(0xCD, frame.region.Texel(32, y, 4)[19]);
}

struct SequenceCase
{
    const char* name;
    uint32_t frames;
    uint32_t duplicates;
    // Longer than the number of packets, so the list also covers the return to the first frame.
    // With 2 frames and 2 duplicates, steps 3 and 4 repeat picture 1 and step 5 shows picture 0
    // again.
    std::vector<uint32_t> pictures; // the frame each decoding step shows
};

class VX5TheoraDecoderSequences : public testing::TestWithParam<SequenceCase>
{
};

TEST_P(VX5TheoraDecoderSequences, ShouldShowEachFrameInTurnAndStartAgainAfterTheLast)
{
    const auto file = MakeMemoryFile(MakeTheoraFile(16, 16, GetParam().frames, GetParam().duplicates));
    VX5TheoraDecoder decoder("clip.ogg");
    decoder.SetFile(file.get());
    for (uint32_t index : GetParam().pictures)
    {
        decoder.DecodeNextFrame();
        // A new Frame for each step keeps the previous picture from passing for this one: if
        // nothing were copied, the fill bytes would fail the comparison.
        Frame frame(16, 16);
        decoder.CopyFrame(frame.region);
        ExpectFrame(frame, index);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, VX5TheoraDecoderSequences,
                         testing::Values(SequenceCase{"ThreeFrames", 3, 0, {0, 1, 2, 0, 1}},
                                         // Duplicate-frame packets show the same picture again.
                                         SequenceCase{"TwoFramesAndTwoDuplicates", 2, 2, {0, 1, 1, 1, 0}}),
                         [](const testing::TestParamInfo<SequenceCase>& info) { return std::string(info.param.name); });

TEST(VX5TheoraDecoder, ShouldCopyNoMoreThanTheRegionHolds)
{
    const auto file = MakeMemoryFile(MakeTheoraFile(32, 16, 1));
    VX5TheoraDecoder decoder("clip.ogg");
    decoder.SetFile(file.get());
    decoder.DecodeNextFrame();
    // Smaller than the 32 by 16 video in both directions, so the copy has to be cut at the
    // region's width and height.
    Frame frame(7, 5);
    decoder.CopyFrame(frame.region);
    ExpectFrame(frame, 0);
    // The first byte behind the last row's seven texels: a copy of an eighth texel would overwrite
    // it.
    EXPECT_EQ(0xCD, frame.region.Texel(7, 4, 4)[0]);
}

// The bytes from the second page on: the stream's first page is gone.
VideoBytes WithoutFirstPage(const VideoBytes& bytes)
{
    const std::string text(bytes.begin(), bytes.end());
    // Every Ogg page begins with "OggS", so the search starts at 4 to pass over the first page's
    // own mark. The input must hold at least two pages.
    const size_t second = text.find("OggS", 4);
    return VideoBytes(bytes.begin() + static_cast<ptrdiff_t>(second), bytes.end());
}

// One Ogg page beginning a stream whose one packet is not a Theora header.
VideoBytes OtherStreamFirst()
{
    ogg_stream_state stream;
    ogg_stream_init(&stream, 99);
    unsigned char data[30] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    // The third value marks the packet as the beginning of its stream, so its page is a valid
    // first page and the refusal comes from the packet's content.
    ogg_packet packet{data, sizeof(data), 1, 0, 0, 0};
    ogg_stream_packetin(&stream, &packet);
    ogg_page page;
    VideoBytes bytes;
    // Flushing forces out a page even though 30 bytes would not fill one. The page points into
    // memory held by the stream state, so its bytes are copied before the next flush and before
    // the clear.
    while (ogg_stream_flush(&stream, &page) > 0)
    {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }
    ogg_stream_clear(&stream);
    const VideoBytes theora = MakeTheoraFile(16, 16, 1);
    bytes.insert(bytes.end(), theora.begin(), theora.end());
    return bytes;
}

struct RefusedCase
{
    const char* name;
    // A plain function pointer, which lambdas without captures convert to. The stream is thus
    // built when its test runs, not when the cases are registered.
    VideoBytes (*make)();
    const char* text;
};

class VX5TheoraDecoderRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(VX5TheoraDecoderRefused, ShouldRefuseTheStreamWithItsReasonAndNotReadForEver)
{
    const auto file = MakeMemoryFile(GetParam().make());
    VX5TheoraDecoder decoder("clip.ogg");
    decoder.SetFile(file.get());
    try
    {
        decoder.DecodeNextFrame();
        FAIL() << "decoded a frame";
    }
    catch (const VX5Exception& error)
    {
        // Finding the text at position 0 means the message has to begin with it; anything may
        // follow.
        EXPECT_EQ(0u, std::string(error.what()).find(GetParam().text)) << error.what();
    }
    // Reached only through the catch, since FAIL returns from the test. A refused stream must not
    // leave a frame that could be copied.
    EXPECT_FALSE(decoder.IsFrameDecoded());
}

INSTANTIATE_TEST_SUITE_P(
    Files, VX5TheoraDecoderRefused,
    testing::Values(
        RefusedCase{"Empty", [] { return VideoBytes(); }, "Error caching theora texture. Stream could not be initialized."},
        RefusedCase{"NoOggPages", [] { return VideoBytes(10000, 'x'); },
                    "Error caching theora texture. Stream could not be initialized."},
        RefusedCase{"HeadersWithoutVideo", [] { return MakeTheoraFile(16, 16, 0); },
                    "Error caching theora texture. Stream could not be initialized."},
        RefusedCase{"FirstPageNotTheStreamsStart", [] { return WithoutFirstPage(MakeTheoraFile(16, 16, 2)); },
                    "First ogg page should be stream header."},
        RefusedCase{"FrameWiderThanTheLargest", [] { return MakeTheoraFile(VX5TheoraDecoder::MaxSide + 16, 16, 1); },
                    "Error creating theora decoder. Frame too large. (clip.ogg)"},
        RefusedCase{"AnotherStreamFirst", OtherStreamFirst,
                    "Error parsing header packet in theora stream (-21, clip.ogg)"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(VX5TheoraDecoder, ShouldRefuseToReadWithoutAFile)
{
    VX5TheoraDecoder decoder("clip.ogg");
    EXPECT_THROW(decoder.DecodeNextFrame(), VX5Exception);
}
} // namespace
