// Tests of the sample game's textures: each file its content names is there and decodes to the size, format and levels it was made with.
#include "vx5/Resources/VX5ImageDecoder.h"
#include "vx5/Resources/VX5ImageFitter.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// One file and what the decoder must answer for it.
struct TextureCase
{
    const char* path; // below the sample game's Resources/images folder
    VX5ImageFormat format;
    uint32_t width;
    uint32_t height;
    uint32_t levels;
};

class VX5SampleTextures : public testing::TestWithParam<TextureCase>
{
};

TEST_P(VX5SampleTextures, ShouldDecodeToTheSizeFormatAndLevelsItWasMadeWith)
{
    const TextureCase& texture = GetParam();
    // Opened as binary so that no byte is changed on reading. A missing file ends the test with
    // its path, since there would be nothing to decode.
    std::ifstream in(SampleGameDir() / "Resources" / "images" / texture.path, std::ios::binary);
    ASSERT_TRUE(in) << texture.path;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const VX5Image image = VX5ImageDecoder::Decode(bytes.data(), bytes.size());
    EXPECT_EQ(texture.format, image.GetFormat());
    EXPECT_EQ(texture.width, image.GetWidth());
    EXPECT_EQ(texture.height, image.GetHeight());
    EXPECT_EQ(texture.levels, image.GetLevelCount());
    // Every one can be made into a texture with a full chain.
    EXPECT_EQ(VX5ImageChainLength(texture.width, texture.height), VX5ImageFitter::Fit(image, 0, 0, 0).GetLevelCount());
}

constexpr VX5ImageFormat ARGB = VX5ImageFormat::A8R8G8B8;

// The DDS files carry their whole chain: 64, 32, 16, 8, 4, 2, 1 makes 7 levels and 32 down to 1
// makes 6. The PNG and TGA files hold one level.
INSTANTIATE_TEST_SUITE_P(
    Files, VX5SampleTextures,
    testing::Values(TextureCase{"terrain/terrainclr.dds", VX5ImageFormat::DXT1, 64, 64, 7},
                    TextureCase{"terrain/ground.png", ARGB, 300, 200, 1},
                    TextureCase{"terrain/groundbump.png", ARGB, 64, 64, 1},
                    TextureCase{"buildings/wallbump.png", ARGB, 64, 64, 1},
                    TextureCase{"units/shieldbump.png", ARGB, 32, 32, 1},
                    TextureCase{"gui/cursors.png", ARGB, 64, 32, 1},
                    TextureCase{"gui/buttons01.tga", ARGB, 128, 128, 1},
                    TextureCase{"gui/guiicons1.tga", ARGB, 64, 64, 1},
                    TextureCase{"map/mapsprites.tga", ARGB, 64, 64, 1},
                    TextureCase{"UV/shields.dds", VX5ImageFormat::DXT1, 32, 32, 6},
                    TextureCase{"UV/shieldbump.dds", ARGB, 32, 32, 6},
                    TextureCase{"UV/sails.dds", VX5ImageFormat::DXT3, 32, 32, 6},
                    TextureCase{"UV/sails_bump.dds", ARGB, 32, 32, 6},
                    TextureCase{"UV/faces.dds", VX5ImageFormat::DXT5, 32, 32, 6},
                    TextureCase{"UV/Peltast06.dds", VX5ImageFormat::DXT5, 32, 32, 6}),
    [](const testing::TestParamInfo<TextureCase>& info) {
        // Test names may not contain slashes or dots, so only letters and digits are kept:
        // "UV/sails_bump.dds" becomes "UVsailsbumpdds". Two paths that differ only in the dropped
        // characters would clash, as names must be unique.
        std::string name;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can hold.
        for (const char* at = info.param.path; *at != '\0'; ++at)
            if (std::isalnum(static_cast<unsigned char>(*at)))
                name += *at;
        return name;
    });
} // namespace
