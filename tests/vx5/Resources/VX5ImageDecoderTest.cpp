// Tests of the image decoder: every file format read back to the texels it was written from, and damaged or hostile files refused.
#include "vx5/Resources/VX5ImageDecoder.h"

#include "support/ImageFiles.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace
{
// A file format that loses no colour, with the function that writes a pattern in it. The name
// becomes the test's suffix, so it may hold only letters, digits and underscores.
struct ExactCase
{
    const char* name;
    std::function<ImageBytes(const TestTexels&)> write;
    bool opaque; // the format holds no alpha: read back as 255
};

// Compares size, pitch and every channel of a one-level image. A tolerance of 0 asks for exact
// bytes; lossy formats pass a larger one. A failed assertion returns from this helper only, so the
// calling test goes on.
void ExpectTexels(const TestTexels& expected, const VX5Image& image, bool opaque, int tolerance)
{
    ASSERT_EQ(VX5ImageFormat::A8R8G8B8, image.GetFormat());
    ASSERT_EQ(expected.width, image.GetWidth());
    ASSERT_EQ(expected.height, image.GetHeight());
    ASSERT_EQ(1u, image.GetLevelCount());
    const VX5Image::Level& level = image.GetLevel(0, 0);
    EXPECT_EQ(expected.width * 4, level.pitch);
    for (uint32_t y = 0; y < expected.height; ++y)
        for (uint32_t x = 0; x < expected.width; ++x)
            for (uint32_t channel = 0; channel < 4; ++channel)
            {
                // For opaque formats the pattern's own alpha is ignored and 255 is expected.
                const int want = channel == 3 && opaque ? 255 : expected.At(x, y)[channel];
                const int got = level.Row(y)[x * 4 + channel];
                ASSERT_LE(std::abs(want - got), tolerance) << "texel " << x << ", " << y << " channel " << channel;
            }
}

class VX5ImageDecoderExact : public testing::TestWithParam<ExactCase>
{
};

TEST_P(VX5ImageDecoderExact, ShouldReadBackTheTexelsWrittenAndDescribeThemTheSame)
{
    // 5 wide: 24-bit BMP rows carry a byte of padding.
    const TestTexels texels = MakeTestPattern(5, 3);
    const ImageBytes file = GetParam().write(texels);
    // Describe must give the same facts as a full decode, so that a caller can rely on them before
    // the texels are read.
    const VX5ImageInfo info = VX5ImageDecoder::Describe(file.data(), file.size());
    EXPECT_EQ((VX5ImageInfo{VX5ImageKind::Texture2D, VX5ImageFormat::A8R8G8B8, 5, 3, 1, 1}), info);
    const VX5Image image = VX5ImageDecoder::Decode(file.data(), file.size());
    EXPECT_EQ(info, image.GetInfo());
    ExpectTexels(texels, image, GetParam().opaque, 0);
}

// Both BMP cases count as opaque, the 32-bit one too: its fourth byte is not taken as alpha. One
// is stored bottom-up and one top-down, and both must come out with the top row first.
INSTANTIATE_TEST_SUITE_P(
    Formats, VX5ImageDecoderExact,
    testing::Values(ExactCase{"PNG", MakePNGFile, false},
                    ExactCase{"BMP24BottomUp", [](const TestTexels& t) { return MakeBMPFile(t, 24); }, true},
                    ExactCase{"BMP32TopDown", [](const TestTexels& t) { return MakeBMPFile(t, 32, true); }, true},
                    ExactCase{"TGA", MakeTGAFile, false}),
    [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

TEST(VX5ImageDecoder, ShouldReadAJPEGCloseToWhatWasEncoded)
{
    // JPEG loses detail, so the test uses one solid colour, which survives encoding closely, and
    // allows each channel to be off by 4.
    const TestTexels texels = MakeSolidTexels(16, 8, 40, 120, 200, 255);
    const ImageBytes file = MakeJPEGFile(texels, 95);
    EXPECT_EQ(16u, VX5ImageDecoder::Describe(file.data(), file.size()).width);
    ExpectTexels(texels, VX5ImageDecoder::Decode(file.data(), file.size()), true, 4);
}

TEST(VX5ImageDecoder, ShouldKeepADDSFilesFormatAndLevels)
{
    // 8 x 4 DXT1 with three levels: 16 + 8 + 8 bytes of blocks.
    ImageBytes payload(32);
    // Bytes 0, 7, 14 up to 217 are all different, so a level read from the wrong offset can't
    // match.
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<uint8_t>(i * 7);
    const ImageBytes file = MakeDDSFile(8, 4, 3, 0x31545844, payload);
    const VX5ImageInfo info = VX5ImageDecoder::Describe(file.data(), file.size());
    EXPECT_EQ((VX5ImageInfo{VX5ImageKind::Texture2D, VX5ImageFormat::DXT1, 8, 4, 1, 3}), info);
    const VX5Image image = VX5ImageDecoder::Decode(file.data(), file.size());
    ASSERT_EQ(3u, image.GetLevelCount());
    // The blocks stay compressed. Level 0 takes bytes 0 to 15, level 1 bytes 16 to 23 and level 2
    // bytes 24 to 31.
    EXPECT_EQ(ImageBytes(payload.begin(), payload.begin() + 16), image.GetLevel(0, 0).bytes);
    EXPECT_EQ(ImageBytes(payload.begin() + 24, payload.end()), image.GetLevel(0, 2).bytes);
    // The pitch of a compressed level spans a row of blocks, not of texels: 8 texels are 2 blocks
    // of 8 bytes.
    EXPECT_EQ(16u, image.GetLevel(0, 0).pitch);
}

TEST(VX5ImageDecoder, ShouldReadEveryFaceOfACubeDDS)
{
    // Six faces of 4 x 4 texels at 4 bytes make 64 bytes a face, stored one after another.
    // Dividing the position by 64 fills each with its own number, so swapped faces would show.
    ImageBytes payload(6 * 4 * 4 * 4);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<uint8_t>(i / 64); // each face its own value
    const ImageBytes file = MakeDDSFile(4, 4, 1, 0, payload, 0x200 | 0xFC00);
    const VX5Image image = VX5ImageDecoder::Decode(file.data(), file.size());
    EXPECT_EQ(VX5ImageKind::Cube, image.GetKind());
    ASSERT_EQ(6u, image.GetFaceCount());
    for (uint32_t face = 0; face < 6; ++face)
        EXPECT_EQ(ImageBytes(64, static_cast<uint8_t>(face)), image.GetLevel(face, 0).bytes);
}

// A file that must be refused and a part of the error it must give.
struct RefusedCase
{
    const char* name;
    std::function<ImageBytes()> make;
    const char* text; // part of the message
    // Cases that leave this out expect both Describe and Decode to refuse. Only damage behind an
    // intact header sets it to false.
    bool headerRefused = true; // Describe refuses it too (else only Decode, which reads the data)
};

// PNG stores its numbers with the highest byte first, whatever the machine's own order.
void SetBigEndian32(ImageBytes& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

class VX5ImageDecoderRefused : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(VX5ImageDecoderRefused, ShouldRefuseWithAClearError)
{
    const ImageBytes file = GetParam().make();
    // The first pass calls Describe and the second Decode, and each must refuse by itself.
    for (bool decode : {false, true})
    {
        // Describe may accept a file whose header is intact, so that pass is left out.
        if (!decode && !GetParam().headerRefused)
            continue;
        try
        {
            if (decode)
                VX5ImageDecoder::Decode(file.data(), file.size());
            else
                VX5ImageDecoder::Describe(file.data(), file.size());
            ADD_FAILURE() << "accepted, decode " << decode;
        }
        catch (const VX5Exception& error)
        {
            // Only part of the message is compared, since some cases leave the details open. An
            // exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string::npos, std::string(error.what()).find(GetParam().text)) << error.what();
        }
    }
}

// Gives a valid 1 x 1 PNG a false size. The fields follow the 8-byte signature and the first
// chunk's 4-byte length and 4-byte type, hence 16 and 20. The chunk's checksum is not renewed, so
// the size errors expected below must come before any complaint about it.
ImageBytes PNGOfSize(uint32_t width, uint32_t height)
{
    ImageBytes file = MakePNGFile(MakeSolidTexels(1, 1, 0, 0, 0, 255));
    SetBigEndian32(file, 16, width);
    SetBigEndian32(file, 20, height);
    return file;
}

// Several cases claim far more texels than their bytes could hold, such as 8192 x 8192 (over 67
// million) in a one-texel PNG. Describe must refuse these too, before anyone reserves memory for
// the claimed size. The DDS case needs 64 x 64 x 4 = 16384 bytes and has 100.
INSTANTIATE_TEST_SUITE_P(
    Files, VX5ImageDecoderRefused,
    testing::Values(
        RefusedCase{"Empty", [] { return ImageBytes(); }, "Error reading image file."},
        RefusedCase{"Text", [] { return ImageBytes{'h', 'e', 'l', 'l', 'o'}; }, "Error reading image file."},
        RefusedCase{"PNGSignatureOnly", [] { return ImageBytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; },
                    "Error reading PNG file. The header is missing."},
        RefusedCase{"PNGOfWidthZero", [] { return PNGOfSize(0, 4); }, "Bad size: 0 x 4."},
        RefusedCase{"PNGWiderThanTheLargestSide", [] { return PNGOfSize(16385, 1); }, "Bad size"},
        RefusedCase{"PNGOfMoreTexelsThanTheFileCouldHold", [] { return PNGOfSize(8192, 8192); },
                    "The file is too short for its size."},
        RefusedCase{"PNGCutShort",
                    [] {
                        // Half the file keeps the header whole and cuts the image data, so only
                        // Decode can notice.
                        ImageBytes file = MakePNGFile(MakeTestPattern(32, 32));
                        file.resize(file.size() / 2);
                        return file;
                    },
                    "Error reading PNG file.", false},
        RefusedCase{"BMPOfMoreTexelsThanTheFileCouldHold",
                    [] {
                        ImageBytes file = MakeBMPFile(MakeSolidTexels(1, 1, 0, 0, 0, 0), 24);
                        // BMP fields are little-endian: 0x00, 0x10 reads as 0x1000 = 4096. The
                        // upper two bytes of each field are already 0, as the size was 1 x 1.
                        file[18] = 0x00, file[19] = 0x10; // 4096 wide
                        file[22] = 0x00, file[23] = 0x10; // 4096 high
                        return file;
                    },
                    "The file is too short for its size."},
        RefusedCase{"JPEGCutInItsHeader",
                    [] {
                        ImageBytes file = MakeJPEGFile(MakeTestPattern(16, 16), 90);
                        file.resize(20);
                        return file;
                    },
                    "Error reading JPEG file."},
        RefusedCase{"JPEGOfMoreTexelsThanTheFileCouldHold",
                    [] {
                        // The search starts behind the two-byte start marker and looks for FF C0,
                        // the baseline frame header. If the writer ever used another frame type,
                        // nothing would be changed and the case would fail as accepted.
                        ImageBytes file = MakeJPEGFile(MakeTestPattern(16, 16), 90);
                        // The frame header's height and width fields.
                        for (size_t at = 2; at + 9 < file.size(); ++at)
                            if (file[at] == 0xFF && file[at + 1] == 0xC0)
                            {
                                // After the marker come a two-byte length and a precision byte,
                                // then height and width with the high byte first: 0x2000 is 8192.
                                file[at + 5] = file[at + 7] = 0x20; // 8192 x 8192
                                file[at + 6] = file[at + 8] = 0x00;
                                break;
                            }
                        // The length stays the same; only the claimed size is false.
                        return file;
                    },
                    "The file is too short for its size."},
        RefusedCase{"DDSWithTexelsPastTheEnd", [] { return MakeDDSFile(64, 64, 1, 0, ImageBytes(100)); },
                    "Error reading DDS file."}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });
} // namespace
