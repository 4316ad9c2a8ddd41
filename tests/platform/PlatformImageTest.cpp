// Tests of PlatformImage and the PNG encoder and decoder: layouts, row order, the file's header,
// refused input, and a check of the encoder's output by an independent reader.
#include "platform/PlatformImage.h"

#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// A small picture with a different colour and alpha in every pixel.
PlatformImage Pattern(uint32_t width, uint32_t height, PlatformPixelFormat format, bool bottomUp)
{
    PlatformImage image(width, height, format, bottomUp);
    // y counts from the top in both row orders, so the same arguments give the same picture
    // whatever the memory layout. The casts wrap the third channel: at 63, 47 it is 441 + 141 =
    // 582, stored as 70.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            image.SetPixel(
                x, y,
                PlatformRGBA{uint8_t(10 + x), uint8_t(100 + y), uint8_t(7 * x + 3 * y), uint8_t(255 - x)});
    return image;
}

// PNG stores its numbers with the highest byte first. The caller makes sure that four bytes follow
// from at.
uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    return (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) | (uint32_t(bytes[at + 2]) << 8) |
           uint32_t(bytes[at + 3]);
}

// The CRC-32 that PNG uses, worked out bit by bit: it starts with all ones and is inverted at the
// end. Having its own copy keeps the test apart from the code under test.
uint32_t Crc32(const uint8_t* data, size_t size)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Rewrites the width in the file's header and mends the header's CRC, so that only the size is wrong.
std::vector<uint8_t> WithWidth(std::vector<uint8_t> png, uint32_t width)
{
    // The width follows 8 bytes of signature, 4 of length and 4 of chunk type, so it starts at
    // byte 16. The shifts 24, 16, 8 and 0 write the highest byte first.
    for (int i = 0; i < 4; ++i)
        png[16 + i] = uint8_t(width >> (24 - 8 * i));
    // The CRC covers the chunk type and the 13 data bytes, 17 bytes from byte 12, and is stored
    // right behind them at 12 + 17 = 29. It must be computed after the new width is in place.
    const uint32_t crc = Crc32(png.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        png[29 + i] = uint8_t(crc >> (24 - 8 * i));
    return png;
}

// format and bottomUp describe the picture that is encoded; decodedFormat is asked of the decoder
// and may differ from format.
struct LayoutCase
{
    const char* name;
    PlatformPixelFormat format;
    bool bottomUp;
    PlatformPixelFormat decodedFormat;
};

const LayoutCase kLayoutCases[] = {
    {"BGRATopDownToRGBA", PlatformPixelFormat::BGRA8, false, PlatformPixelFormat::RGBA8},
    {"BGRABottomUpToRGBA", PlatformPixelFormat::BGRA8, true, PlatformPixelFormat::RGBA8},
    {"RGBATopDownToRGBA", PlatformPixelFormat::RGBA8, false, PlatformPixelFormat::RGBA8},
    {"RGBABottomUpToBGRA", PlatformPixelFormat::RGBA8, true, PlatformPixelFormat::BGRA8},
    {"BGRATopDownToBGRA", PlatformPixelFormat::BGRA8, false, PlatformPixelFormat::BGRA8},
};

class PlatformImageLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

TEST_P(PlatformImageLayoutTest, ShouldDecodeTheEncodedPictureUprightAndUnchanged)
{
    // Width and height differ, so swapped sides or a wrong stride would show.
    const PlatformImage image = Pattern(5, 3, GetParam().format, GetParam().bottomUp);
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(PlatformEncodePNG(image, png, &error)) << error;

    PlatformImage decoded;
    ASSERT_TRUE(PlatformDecodePNG(png.data(), png.size(), GetParam().decodedFormat, decoded, &error))
        << error;
    ASSERT_EQ(decoded.GetWidth(), 5u);
    ASSERT_EQ(decoded.GetHeight(), 3u);
    // The decoded picture is stored top-down even when the source was bottom-up.
    EXPECT_FALSE(decoded.IsBottomUp());
    EXPECT_EQ(decoded.GetFormat(), GetParam().decodedFormat);
    // GetPixel answers by position and channel, not by memory order, so pictures of different
    // layouts can be compared directly.
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 5; ++x)
            EXPECT_EQ(decoded.GetPixel(x, y), image.GetPixel(x, y)) << x << "," << y;
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Layouts, PlatformImageLayoutTest, testing::ValuesIn(kLayoutCases),
                         [](const testing::TestParamInfo<LayoutCase>& info)
                         { return std::string(info.param.name); });

TEST(PlatformImageTest, ShouldKeepChannelsInTheLayoutsByteOrder)
{
    PlatformImage bgra(1, 1, PlatformPixelFormat::BGRA8);
    bgra.SetPixel(0, 0, PlatformRGBA{1, 2, 3, 4});
    // Red 1 goes to the third byte and blue 3 to the first; green and alpha keep their places in
    // both layouts.
    EXPECT_EQ(std::vector<uint8_t>(bgra.GetData(), bgra.GetData() + 4), (std::vector<uint8_t>{3, 2, 1, 4}));
    PlatformImage rgba(1, 1, PlatformPixelFormat::RGBA8);
    rgba.SetPixel(0, 0, PlatformRGBA{1, 2, 3, 4});
    EXPECT_EQ(std::vector<uint8_t>(rgba.GetData(), rgba.GetData() + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(PlatformImageTest, ShouldStoreTheTopRowLastInABottomUpPicture)
{
    PlatformImage image(2, 3, PlatformPixelFormat::RGBA8, true);
    image.SetPixel(1, 0, PlatformRGBA{9, 8, 7, 6});
    EXPECT_EQ(image.GetStride(), 8u);
    // The top row is the last of three, so it starts at 2 * 8 = 16 bytes. The pixel at x = 1 lies
    // 4 bytes further, and its first byte is the red 9.
    EXPECT_EQ(image.GetData()[2 * 8 + 4], 9);
}

TEST(PlatformImageTest, ShouldRefusePixelsOutsideThePictureAndOversizedPictures)
{
    PlatformImage image(2, 2, PlatformPixelFormat::RGBA8);
    // 2 is the first position outside on either axis. One side over the limit is enough for the
    // refusal in the constructor, even with a height of 1.
    EXPECT_THROW(image.SetPixel(2, 0, PlatformRGBA{}), std::out_of_range);
    EXPECT_THROW(image.GetPixel(0, 2), std::out_of_range);
    EXPECT_THROW(PlatformImage(PlatformImageMaxSide + 1, 1, PlatformPixelFormat::RGBA8), std::length_error);
}

TEST(PlatformImageTest, ShouldFillEveryPixel)
{
    PlatformImage image(3, 2, PlatformPixelFormat::BGRA8);
    image.Fill(PlatformRGBA{0, 0, 0, 1});
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x)
            EXPECT_EQ(image.GetPixel(x, y), (PlatformRGBA{0, 0, 0, 1}));
}

TEST(PlatformImageTest, ShouldWriteAnEightBitRGBAHeader)
{
    std::vector<uint8_t> png;
    ASSERT_TRUE(PlatformEncodePNG(Pattern(7, 4, PlatformPixelFormat::BGRA8, false), png));
    // Signature and header chunk take 8 + 4 + 4 + 13 + 4 = 33 bytes, so every index read below is
    // inside the file.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(BigEndian32(png, 16), 7u);
    EXPECT_EQ(BigEndian32(png, 20), 4u);
    EXPECT_EQ(png[24], 8); // bits per channel
    EXPECT_EQ(png[25], 6); // colour with alpha
    EXPECT_EQ(png[28], 0); // not interlaced
}

TEST(PlatformImageTest, ShouldRefuseToEncodeAnEmptyPicture)
{
    // Starts with two bytes so that the test can see the output being emptied on failure.
    std::vector<uint8_t> png{1, 2};
    std::string error;
    EXPECT_FALSE(PlatformEncodePNG(PlatformImage(), png, &error));
    EXPECT_TRUE(png.empty());
    EXPECT_FALSE(error.empty());
}

struct RefusedCase
{
    const char* name;
    std::vector<uint8_t> bytes;
};

// A valid file of 16 by 16 pixels, from which the refused cases are made by damaging it.
std::vector<uint8_t> SamplePNG()
{
    std::vector<uint8_t> png;
    PlatformEncodePNG(Pattern(16, 16, PlatformPixelFormat::RGBA8, false), png);
    return png;
}

// size must not be greater than the length, because resize would then append zeros instead of
// cutting.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<uint8_t> WithHeaderByteChanged(std::vector<uint8_t> bytes)
{
    // Byte 17 is the second byte of the width, so 16 turns into 4194320.
    bytes[17] ^= 0x40; // inside the width, the CRC no longer matches
    return bytes;
}

// The two WithWidth cases carry a matching CRC, so the decoder has to refuse the width itself, one
// above the limit or zero. A cut at 20 ends right after the width. For Empty the data pointer may
// be null, with a size of 0.
const RefusedCase kRefusedCases[] = {
    {"Empty", {}},
    {"NotAPNGFile", {'<', 's', 'c', 'e', 'n', 'a', 'r', 'i', 'o', '/', '>'}},
    {"SignatureOnly", Cut(SamplePNG(), 8)},
    {"CutInsideTheHeader", Cut(SamplePNG(), 20)},
    {"CutInsideTheImageData", Cut(SamplePNG(), SamplePNG().size() / 2)},
    {"HeaderWithBadCRC", WithHeaderByteChanged(SamplePNG())},
    {"WiderThanSupported", WithWidth(SamplePNG(), PlatformImageMaxSide + 1)},
    {"WidthZero", WithWidth(SamplePNG(), 0)},
};

class PlatformImageRefusedTest : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(PlatformImageRefusedTest, ShouldRefuseBytesThatAreNotAWholeSupportedPNGFile)
{
    // Starts as a valid picture of one pixel, so a width of 0 afterwards shows that a failed
    // decode clears the output.
    PlatformImage decoded(1, 1, PlatformPixelFormat::RGBA8);
    std::string error;
    EXPECT_FALSE(PlatformDecodePNG(GetParam().bytes.data(), GetParam().bytes.size(),
                                   PlatformPixelFormat::RGBA8, decoded, &error));
    EXPECT_EQ(decoded.GetWidth(), 0u);
    EXPECT_FALSE(error.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, PlatformImageRefusedTest, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info)
                         { return std::string(info.param.name); });

TEST(PlatformImageTest, ShouldWriteFilesThatAnIndependentReaderAccepts)
{
    // The round trip tests could miss an error that encoder and decoder share, so another program
    // reads the file here. Without python3 the test is skipped and does not fail.
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    // Bottom-up BGRA makes the encoder reorder both rows and channels.
    const PlatformImage image = Pattern(64, 48, PlatformPixelFormat::BGRA8, true);
    std::vector<uint8_t> png;
    ASSERT_TRUE(PlatformEncodePNG(image, png));

    TempFolder folder;
    folder.Write("picture.png", png);
    const std::filesystem::path checker = TestDataDir().parent_path() / "support" / "PNGCheck.py";
    // The single quotes keep paths with spaces together as one argument each: the script, the
    // picture to read and the file for the raw pixels.
    const std::string command = "python3 '" + checker.string() + "' '" +
                                (folder.Path() / "picture.png").string() + "' '" +
                                (folder.Path() / "picture.rgba").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::string pixels = ReadWholeFile(folder.Path() / "picture.rgba");
    // Four bytes for each pixel, 12288 in all. Checking the size first keeps the indexing below
    // inside the string.
    ASSERT_EQ(pixels.size(), size_t{64} * 48 * 4);
    for (uint32_t y = 0; y < 48; ++y)
        for (uint32_t x = 0; x < 64; ++x)
        {
            // The raw pixels are read row by row from the top, so pixel 1, 1 starts at (64 + 1) *
            // 4 = 260.
            const size_t at = (size_t{y} * 64 + x) * 4;
            // char may be signed, so the casts bring values above 127 back into the range of a
            // byte.
            const PlatformRGBA read{uint8_t(pixels[at]), uint8_t(pixels[at + 1]), uint8_t(pixels[at + 2]),
                                    uint8_t(pixels[at + 3])};
            ASSERT_EQ(read, image.GetPixel(x, y)) << x << "," << y;
        }
}
} // namespace
