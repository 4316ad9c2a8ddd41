// Tests of file textures: DDS and PNG files through the file manager, the size rules (level of detail and
// powers of two), the mip rule, the failures, and memory textures.
#include "vx5/Resources/VX5TextureResource.h"

#include "platform/PlatformHeadlessTexture.h"
#include "support/DDSSamples.h"
#include "support/TestPaths.h"
#include "support/TextureTestApplication.h"
#include "vx5/Resources/VX5MemoryTextureResource.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// The four-character code by which a DDS header names the compressed format.
constexpr uint32_t DXT1 = 0x31545844;

// Runs on the headless device, whose textures keep their texels readable. Load covers the usual
// path of asking by name, setting a hint and caching, and Memory reads back what the device was
// given.
class VX5TextureResourceTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }
    VX5ResourceManager& Resources() { return *app.GetResourceManager(); }
    // The texels of a face's level of a texture as the headless device keeps them.
    static const PlatformTexelMemory& Memory(const VX5TextureResource& texture, uint32_t face = 0, uint32_t level = 0)
    {
        // The cast is unchecked and the texture must be cached: without a device texture there is
        // nothing to dereference.
        return *static_cast<const PlatformHeadlessTexture&>(*texture.GetTexture()).GetMemory(face, level);
    }
    // A hint record with use of mip maps as given and the level-of-detail entries.
    static VX5TextureHint Hint(bool mipMaps, std::vector<VX5TextureHint::LOD> lods = {})
    {
        // The required settings stay empty here, so a hint made this way does not hold back
        // loading.
        VX5TextureHint hint;
        hint.useMipMaps = mipMaps;
        hint.lods = std::move(lods);
        return hint;
    }
    VX5TextureResource* Load(const std::string& name, const VX5TextureHint* hint = nullptr)
    {
        // TextureNoCache puts off loading until Cache. The hint has to be set first, because it
        // decides the size and the number of levels made.
        VX5TextureResource* texture = Resources().GetTexture(name, VX5ResourceManager::TextureNoCache);
        if (hint != nullptr)
            texture->SetHint(*hint);
        EXPECT_TRUE(texture->Cache());
        return texture;
    }

    TextureTestApplication app;
};
} // namespace

TEST_F(VX5TextureResourceTest, ShouldLoadAnUncompressedDDSAtThePitchAndSayItLoadedIt)
{
    const std::vector<uint32_t> texels = {0xFF112233u, 0x80445566u, 0x00778899u, 0xFFAABBCCu,
                                          0x01020304u, 0x05060708u, 0x090A0B0Cu, 0x0D0E0F10u};
    app.Write("resources/images/Stone.dds", MakeDDS(4, 2, texels));
    // Capturing starts before the request, because flags of 0 load the texture, and print the
    // line, inside GetTexture.
    testing::internal::CaptureStdout();
    // The file was written with forward slashes and mixed case. The name is found in spite of that
    // and is reported in lower case with backslashes.
    VX5TextureResource* texture = Resources().GetTexture("Resources\\Images\\Stone.DDS", 0);
    EXPECT_EQ("Loading Texture: resources\\images\\stone.dds\n", testing::internal::GetCapturedStdout());
    ASSERT_TRUE(texture->IsCached());
    EXPECT_EQ(4u, texture->GetWidth());
    EXPECT_EQ(2u, texture->GetHeight());
    EXPECT_EQ(PlatformFormat::A8R8G8B8, texture->GetTexture()->GetFormat());
    EXPECT_EQ(PlatformPool::Managed, texture->GetTexture()->GetPool());
    EXPECT_EQ(1u, texture->GetTexture()->GetLevelCount());
    // A row of 4 texels needs 16 bytes, but rows lie 64 apart, so copying the file as one run of
    // bytes would misplace the second row.
    EXPECT_EQ(64u, Memory(*texture).GetPitch());
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 4; ++x)
            EXPECT_EQ(texels[y * 4 + x], Memory(*texture).ReadTexel(x, y)) << x << ", " << y;
}

TEST_F(VX5TextureResourceTest, ShouldKeepACompressedDDSCompressedWithItsOwnLevels)
{
    // 8 x 8 DXT1 with three levels: 4 blocks, 1 block, 1 block.
    std::vector<uint8_t> file = MakeDDS(8, 8, 3, DXT1, 6 * 8);
    const std::vector<uint8_t> block = SolidDXT1Block(0xF800);
    // Skips the 128 bytes of header and the four 8-byte blocks of the first level, which puts the
    // red block at byte 160, the whole of the second level.
    std::copy(block.begin(), block.end(), file.begin() + 128 + 4 * 8);
    app.Write("terrain.dds", file);
    const VX5TextureHint mipMaps = Hint(true);
    VX5TextureResource* texture = Load("terrain.dds", &mipMaps);
    ASSERT_TRUE(texture->IsCached());
    EXPECT_EQ(PlatformFormat::DXT1, texture->GetTexture()->GetFormat());
    ASSERT_EQ(3u, texture->GetTexture()->GetLevelCount());
    // Equal bytes show that the second level comes from the file as it is and was not computed
    // from the first, whose blocks are different.
    EXPECT_EQ(0, std::memcmp(block.data(), Memory(*texture, 0, 1).GetData(), block.size()));

    // Without a hint only the first level is made.
    app.Write("plain.dds", file);
    // The other file name gives a resource that has no hint yet, though the bytes are the same
    // with their three levels.
    EXPECT_EQ(1u, Load("plain.dds")->GetTexture()->GetLevelCount());
}

TEST_F(VX5TextureResourceTest, ShouldLoadCubesAndVolumesOfDDSFiles)
{
    // Six faces of 4 x 4 texels at 4 bytes make 6 * 64 bytes of data.
    app.Write("sky.dds", MakeDDS(4, 4, 1, 0, 6 * 64, 0x200 | 0xFC00));
    VX5TextureResource* cube = Load("sky.dds");
    ASSERT_TRUE(cube->IsCached());
    EXPECT_EQ(PlatformTextureKind::Cube, cube->GetTexture()->GetKind());
    // Four slices of 2 x 2 texels at 4 bytes make 4 * 16 bytes.
    app.Write("fog.dds", MakeDDS(2, 2, 1, 0, 4 * 16, 0x200000, 4));
    VX5TextureResource* volume = Load("fog.dds");
    ASSERT_TRUE(volume->IsCached());
    EXPECT_EQ(PlatformTextureKind::Volume, volume->GetTexture()->GetKind());
    EXPECT_EQ(4u, volume->GetTexture()->GetDepth());
}

namespace
{
// One run of the size rules: the device's capabilities, the quality setting, the hint, the size of
// the file and the size the device texture must get.
struct SizeCase
{
    const char* name;
    uint32_t textureCaps;
    float quality;
    std::vector<VX5TextureHint::LOD> lods;
    // False sets no hint at all, and lods is then ignored. That differs from a hint whose list is
    // empty, which HintWithoutEntries covers.
    bool hinted;
    uint32_t width;
    uint32_t height;
    // The size of the device texture, while the resource itself goes on reporting the file's size.
    uint32_t madeWidth;
    uint32_t madeHeight;
};

const uint32_t Pow2 = PlatformTextureCapsPow2;
// With both flags the device takes other sizes under conditions, so 300 x 200 is kept instead of
// rounded.
const uint32_t Conditional = PlatformTextureCapsPow2 | PlatformTextureCapsNonPow2Conditional;

// Rounding goes up: 300 to 512 and 200 to 256. In an entry the second number is the quality below
// which it applies and the first how often the side is halved. Quality 0.3 is under 0.5 but not
// under 0.25, so 512 becomes 256; 0.2 is under both and the stronger entry gives 128. In the last
// case three halvings turn 16 into 2, but 4 would become 0, so that side stays 4.
const SizeCase SizeCases[] = {
    {"PowersOfTwoOnly", Pow2, 1.0f, {}, false, 300, 200, 512, 256},
    {"PowersOfTwoConditionally", Conditional, 1.0f, {}, false, 300, 200, 300, 200},
    {"AnySize", 0, 1.0f, {}, false, 300, 200, 300, 200},
    {"AlreadyPowersOfTwo", Pow2, 1.0f, {}, false, 64, 32, 64, 32},
    {"HalfAtQuality03", 0, 0.3f, {{1, 0.5f}, {2, 0.25f}}, true, 512, 512, 256, 256},
    {"QuarterAtQuality02", 0, 0.2f, {{1, 0.5f}, {2, 0.25f}}, true, 512, 512, 128, 128},
    {"WholeAtFullQuality", 0, 1.0f, {{1, 0.5f}, {2, 0.25f}}, true, 512, 512, 512, 512},
    {"HintWithoutEntries", 0, 0.2f, {}, true, 512, 512, 512, 512},
    // The level of detail wins over the rounding.
    {"DividedNotRounded", Pow2, 0.3f, {{1, 0.5f}}, true, 300, 200, 150, 100},
    {"DividedToNothingKeepsTheFilesSide", 0, 0.1f, {{3, 0.5f}}, true, 16, 4, 2, 4},
};

class VX5TextureResourceSize : public testing::TestWithParam<SizeCase>
{
};
} // namespace

TEST_P(VX5TextureResourceSize, ShouldMakeTheTextureAtTheSizeTheRulesGiveAndKeepTheFilesSize)
{
    const SizeCase& c = GetParam();
    // Each case makes its own application, since the capabilities have to be set before Init.
    TextureTestApplication app;
    PlatformGraphicsCaps caps = PlatformStandardGraphicsCaps();
    caps.textureCaps = c.textureCaps;
    app.SetCaps(caps);
    ASSERT_EQ(1u, app.Init());
    // The quality and the hint are both in place before Cache, which is where the size is decided.
    app.GetResourceManager()->SetTextureQuality(c.quality);
    // One colour throughout, so that any scaling filter gives the same texel and the case can
    // check the content whatever the size.
    app.Write("picture.png", MakePNG(c.width, c.height, std::vector<uint32_t>(c.width * c.height, 0xFF336699u)));
    VX5TextureResource* texture = app.GetResourceManager()->GetTexture("picture.png", VX5ResourceManager::TextureNoCache);
    if (c.hinted)
    {
        VX5TextureHint hint;
        hint.useMipMaps = false;
        hint.lods = c.lods;
        texture->SetHint(hint);
    }
    ASSERT_TRUE(texture->Cache());
    EXPECT_EQ(c.width, texture->GetWidth());
    EXPECT_EQ(c.height, texture->GetHeight());
    EXPECT_EQ(c.madeWidth, texture->GetTexture()->GetWidth());
    EXPECT_EQ(c.madeHeight, texture->GetTexture()->GetHeight());
    // Reads the last texel of the last row, which shows that the picture fills the made size to
    // its far corner.
    EXPECT_EQ(0xFF336699u, static_cast<const PlatformHeadlessTexture&>(*texture->GetTexture())
                               .GetMemory(0, 0)
                               ->ReadTexel(c.madeWidth - 1, c.madeHeight - 1));
}

INSTANTIATE_TEST_SUITE_P(Rules, VX5TextureResourceSize, testing::ValuesIn(SizeCases),
                         [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST_F(VX5TextureResourceTest, ShouldMakeTheWholeMipChainWithAHintThatUsesMipMapsAndOneLevelOtherwise)
{
    // Left half white, right half black: each smaller level averages them.
    std::vector<uint32_t> texels;
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 8; ++x)
            texels.push_back(x < 4 ? 0xFFFFFFFFu : 0xFF000000u);
    app.Write("mips.png", MakePNG(8, 4, texels));
    const VX5TextureHint mipMaps = Hint(true);
    VX5TextureResource* texture = Load("mips.png", &mipMaps);
    // 8 x 4, 4 x 2, 2 x 1 and 1 x 1: the chain goes on until both sides are 1.
    ASSERT_EQ(4u, texture->GetTexture()->GetLevelCount());
    // The second level is 4 wide, so columns 0 and 1 are averages of white texels alone and
    // columns 2 and 3 of black alone.
    EXPECT_EQ(0xFFFFFFFFu, Memory(*texture, 0, 1).ReadTexel(1, 1));
    EXPECT_EQ(0xFF000000u, Memory(*texture, 0, 1).ReadTexel(2, 0));
    // The last texel averages equal parts of 0xFF and 0x00, 127.5, which comes out as 0x80. The
    // alpha was 0xFF on both sides and stays so.
    EXPECT_EQ(0xFF808080u, Memory(*texture, 0, 3).ReadTexel(0, 0));

    app.Write("single.png", MakePNG(8, 4, texels));
    EXPECT_EQ(1u, Load("single.png")->GetTexture()->GetLevelCount());
    // A hint that turns mip maps off gives the same single level as having no hint.
    const VX5TextureHint noMipMaps = Hint(false);
    app.Write("flagged.png", MakePNG(8, 4, texels));
    EXPECT_EQ(1u, Load("flagged.png", &noMipMaps)->GetTexture()->GetLevelCount());
}

TEST_F(VX5TextureResourceTest, ShouldThrowForAMissingFileAndForATextureTheDeviceRefuses)
{
    VX5TextureResource* missing = Resources().GetTexture("nowhere.png", VX5ResourceManager::TextureNoCache);
    try
    {
        // Without the failure after it, a call that does not throw would pass unnoticed. The
        // message is compared whole, with the name as it was asked for.
        missing->Cache();
        ADD_FAILURE() << "A missing file was not thrown.";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Texture file not found: nowhere.png", error.what());
    }
    app.Write("a.png", MakePNG(4, 2, std::vector<uint32_t>(8, 0xFFFFFFFFu)));
    // The file is readable, so the refusal can come from the device alone. The message then
    // carries the size and the result by its name.
    app.Device().ForceResult(PlatformGraphicsCall::CreateTexture, PlatformResultOutOfVideoMemory);
    VX5TextureResource* refused = Resources().GetTexture("a.png", VX5ResourceManager::TextureNoCache);
    try
    {
        refused->Cache();
        ADD_FAILURE() << "A refused texture was not thrown.";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Error creating texture from file. (File: a.png, Width: 4, Height: 2, Err: D3DERR_OUTOFVIDEOMEMORY)",
                     error.what());
    }
    // A throw in the middle of loading must not leave the texture looking loaded.
    EXPECT_FALSE(refused->IsCached());
}

TEST_F(VX5TextureResourceTest, ShouldAnswerFalseWithoutThrowingForAFileThatIsNoImageOrIsDamaged)
{
    app.Write("text.png", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'});
    // Compressed, 64 x 64 texels take 16 * 16 blocks of 8 bytes, 2048 bytes, but a single block
    // follows the header.
    std::vector<uint8_t> damaged = MakeDDS(64, 64, 1, DXT1, 8);
    app.Write("damaged.dds", damaged);
    for (const char* name : {"text.png", "damaged.dds"})
    {
        VX5TextureResource* texture = Resources().GetTexture(name, VX5ResourceManager::TextureNoCache);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(texture->Cache()) << name;
        // The caller gets just false; the reason goes to the error stream with the name of the
        // file, unlike a missing file, which is thrown.
        EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find(name));
        EXPECT_FALSE(texture->IsCached()) << name;
    }
}

TEST_F(VX5TextureResourceTest, ShouldLoadNothingWhileAHintsRequiredSettingIsOffOrForAnEmptyName)
{
    VX5TextureResource* texture = Resources().GetTexture("bump.png", VX5ResourceManager::TextureNoCache);
    VX5TextureHint hint;
    // The hint points at the manager's own setting, so switching that setting on later takes
    // effect without setting the hint again.
    hint.requiredSettings.push_back(&Resources().GetOrCreateHintSetting("terrainbump"));
    texture->SetHint(hint);
    // No file of that name exists: it is not even opened.
    EXPECT_TRUE(texture->Cache());
    // True from Cache does not mean loaded: it says that nothing failed. Whoever needs the texels
    // has to ask IsCached.
    EXPECT_FALSE(texture->IsCached());
    app.Write("bump.png", MakePNG(2, 2, std::vector<uint32_t>(4, 0xFF00FF00u)));
    // With the setting on, the next Cache loads the file, which was written in the meantime.
    Resources().SetTextureHint("terrainbump", true);
    EXPECT_TRUE(texture->Cache());
    EXPECT_TRUE(texture->IsCached());

    // Made directly and not by the manager, so it has no name; that too counts as nothing to do
    // and not as a failure.
    VX5TextureResource unnamed;
    EXPECT_TRUE(unnamed.Cache());
    EXPECT_FALSE(unnamed.IsCached());
}

TEST_F(VX5TextureResourceTest, ShouldMakeAMemoryTextureFromItsBytesAndNothingWithoutThem)
{
    VX5MemoryTextureResource texture;
    // Without data there is nothing to load, and as with an empty name the answer is true.
    EXPECT_TRUE(texture.Cache());
    EXPECT_FALSE(texture.IsCached());
    const std::vector<uint8_t> png = MakePNG(3, 1, {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu});
    texture.SetData(&png);
    ASSERT_TRUE(texture.Cache());
    EXPECT_EQ(3u, texture.GetWidth());
    EXPECT_EQ(0xFF0000FFu, Memory(texture).ReadTexel(2, 0));
    // A memory texture made directly is not registered with the manager, so its owner has to look
    // after its lifetime.
    EXPECT_EQ(0u, Resources().GetResourceCount());
    std::vector<uint8_t> junk = {1, 2, 3};
    VX5MemoryTextureResource unreadable;
    unreadable.SetData(&junk);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(unreadable.Cache());
    // There is no file name to report, so the message speaks of an in-memory texture.
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("In-memory texture"));
}

TEST_F(VX5TextureResourceTest, ShouldLoadEveryTextureOfTheSampleGameWithItsHints)
{
    app.GetFileManager()->Mount(new VX5Win32FileSystem(SampleGameDir().wstring()), 0);
    // The hints come before the textures, and the three settings are switched on after that. A
    // texture whose required setting is off would not load, and the check in the loop would fail.
    ASSERT_TRUE(Resources().LoadTextureHints("resources\\images\\texturehints.xnt"));
    for (const char* setting : {"terrainbump", "buildingsbump", "unitbump"})
        Resources().SetTextureHint(setting, true);
    size_t loaded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SampleGameDir() / "Resources/images"))
    {
        // Passes over folders and the hints files themselves, which are no images.
        if (!entry.is_regular_file() || entry.path().extension() == ".xnt")
            continue;
        // Named as the game names them, so that the hinted ones are found with their hints.
        std::string name =
            "resources/images/" + std::filesystem::relative(entry.path(), SampleGameDir() / "Resources/images").string();
        // The path on disk has forward slashes, while the names in the hints use backslashes.
        std::replace(name.begin(), name.end(), '/', '\\');
        VX5TextureResource* texture = Resources().GetTexture(name, 0);
        EXPECT_TRUE(texture->IsCached()) << name;
        ++loaded;
    }
    // Guards against an empty or wrong folder, with which the loop would check nothing and still
    // pass.
    EXPECT_GE(loaded, 10u);
    // The hints file's textures were not made again under another name.
    EXPECT_EQ(loaded, Resources().GetResourceCount());
    // Looked up in lower case, whatever the case of the file on disk, to show that this texture
    // was among those loaded.
    const VX5TextureResource* colours = Resources().FindTexture("resources\\images\\terrain\\terrainclr.dds");
    ASSERT_NE(nullptr, colours);
    EXPECT_TRUE(colours->IsCached());
}
