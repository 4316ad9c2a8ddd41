// Tests of the resource manager's texture hints, hint settings, texture quality and shared buffer pools.
#include "vx5/VX5ResourceManager.h"

#include "support/EntityTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The file is written under this path but loaded by one with backslashes, so each load also relies
// on separators being translated.
constexpr const char* Path = "resources/images/texturehints.xnt";

class VX5ResourceManagerHints : public testing::Test
{
protected:
    // Empty text writes no file, which is how the tests get a missing one. The file must be in
    // place before the load, and the result is the manager's own answer.
    bool Load(const std::string& hints)
    {
        if (!hints.empty())
            m_folder.Write(Path, hints);
        m_application = std::make_unique<TestApplication>(m_folder.WideText());
        m_resources.Init(m_application.get());
        return m_resources.LoadTextureHints("resources\\images\\texturehints.xnt");
    }

    // Members are destroyed in reverse order, so the manager goes before the application whose raw
    // pointer it was given, and the folder goes last.
    TempFolder m_folder;
    std::unique_ptr<TestApplication> m_application;
    VX5ResourceManager m_resources;
};

TEST_F(VX5ResourceManagerHints, ShouldReadEachHintWithItsDefaultsAndMakeItsSettingFalse)
{
    ASSERT_TRUE(Load(
        "<?xml version='1.0'?>\n<texturehints>\n"
        "<hint><require>terrainbump</require><filename>a.png</filename><filename>b.png</filename></hint>\n"
        "<hint><usemipmaps>false</usemipmaps><allowcleanup>false</allowcleanup>"
        "<lod>0.5 1</lod><lod>0.25 2</lod><filename>c.png</filename></hint>\n"
        "</texturehints>\n"));
    // Two hints make three resources, one for each filename element. They exist before anything
    // asks for them, hence the reference count of 0 and the uncached state below.
    ASSERT_EQ(3u, m_resources.GetResourceCount());
    for (const char* name : {"a.png", "b.png"})
    {
        const VX5TextureResource* texture = m_resources.FindTexture(name);
        ASSERT_NE(nullptr, texture) << name;
        EXPECT_EQ(0, texture->GetReferenceCount());
        EXPECT_FALSE(texture->IsCached());
        EXPECT_EQ(0u, texture->GetFlags());
        ASSERT_NE(nullptr, texture->GetHint());
        EXPECT_TRUE(texture->GetHint()->useMipMaps);
        EXPECT_TRUE(texture->GetHint()->allowCleanup);
        ASSERT_EQ(1u, texture->GetHint()->requiredSettings.size());
        // Loading creates "terrainbump" as false, so a texture that requires it is not allowed
        // until the setting is turned on.
        EXPECT_FALSE(texture->GetHint()->IsAllowed());
    }
    // Lookup ignores case: the hint file says "c.png".
    const VX5TextureResource* second = m_resources.FindTexture("C.PNG");
    ASSERT_NE(nullptr, second);
    // Setting allowcleanup to false also shows in the resource's flags as FlagKeep.
    EXPECT_EQ(VX5Resource::FlagKeep, second->GetFlags());
    EXPECT_FALSE(second->GetHint()->useMipMaps);
    EXPECT_FALSE(second->GetHint()->allowCleanup);
    // The two numbers are stored in swapped order: the text "0.5 1" becomes {1, 0.5}.
    EXPECT_EQ((std::vector<VX5TextureHint::LOD>{{1, 0.5f}, {2, 0.25f}}), second->GetHint()->lods);

    EXPECT_FALSE(m_resources.GetTextureHint("terrainbump"));
    // The change reaches textures that are already loaded, with no second reading of the hints.
    m_resources.SetTextureHint("terrainbump", true);
    EXPECT_TRUE(m_resources.GetTextureHint("terrainbump"));
    EXPECT_TRUE(m_resources.FindTexture("a.png")->GetHint()->IsAllowed());
}

TEST_F(VX5ResourceManagerHints, ShouldKeepTheFirstHintOfATextureThatTwoHintsName)
{
    ASSERT_TRUE(Load("<?xml version='1.0'?>\n<texturehints>\n"
                     "<hint><usemipmaps>false</usemipmaps><filename>Same.dds</filename></hint>\n"
                     "<hint><filename>same.DDS</filename></hint>\n"
                     "</texturehints>\n"));
    // The names differ only in case, so they mean one resource. It keeps usemipmaps false from the
    // first hint, where the second would have given the default of true.
    EXPECT_EQ(1u, m_resources.GetResourceCount());
    EXPECT_FALSE(m_resources.FindTexture("same.dds")->GetHint()->useMipMaps);
}

TEST_F(VX5ResourceManagerHints, ShouldReportATextureWhoseSettingIsOffAsFlushedAfterCachingIt)
{
    ASSERT_TRUE(Load("<?xml version='1.0'?>\n<texturehints><hint><require>unitbump</require>"
                     "<filename>Bump.png</filename></hint></texturehints>\n"));
    // Returns the resource that the hint created and adds a reference, taking the count from 0 to
    // 1.
    VX5TextureResource* texture = m_resources.GetTexture("bump.png", 0);
    EXPECT_EQ(1, texture->GetReferenceCount());
    // Caching answers true although the setting is off and the test wrote no bump.png. Only the
    // report tells that the texture is flushed.
    EXPECT_TRUE(texture->Cache());
    EXPECT_NE(std::string::npos,
              m_resources.FormatResources().find("Resource (Texture, Flushed, Ref: 1, File: bump.png )\n"));
}

TEST_F(VX5ResourceManagerHints, ShouldMakeASettingThatNoHintNamesWhenTheFileIsMissing)
{
    EXPECT_FALSE(Load(""));
    // With no hints loaded the setting does not exist yet, so setting it has to create it.
    EXPECT_NO_THROW(m_resources.SetTextureHint("unitbump", true));
    EXPECT_TRUE(m_resources.GetTextureHint("unitbump"));
    m_resources.SetTextureHint("unitbump", false);
    EXPECT_FALSE(m_resources.GetTextureHint("unitbump"));
}

TEST_F(VX5ResourceManagerHints, ShouldAnswerFalseWithoutAFileOrItsRoot)
{
    // The missing file has to be tried first, because the second call leaves its file in the
    // folder. A different root element is refused as a whole, and the hint inside it creates no
    // resource.
    EXPECT_FALSE(Load(""));
    EXPECT_FALSE(Load("<?xml version='1.0'?>\n<hints><hint><require>terrainbump</require></hint></hints>\n"));
    EXPECT_EQ(0u, m_resources.GetResourceCount());
}

TEST_F(VX5ResourceManagerHints, ShouldNameTheThreeBumpSettingsInTheSampleGamesHints)
{
    // The sample game's text is copied to the path that Load uses, so the real file goes through
    // the same steps as the small ones above.
    ASSERT_TRUE(Load(ReadWholeFile(SampleGameDir() / "Resources/images/texturehints.xnt")));
    for (const char* setting : {"terrainbump", "buildingsbump", "unitbump"})
        EXPECT_NO_THROW(m_resources.SetTextureHint(setting, true)) << setting;
}

TEST(VX5ResourceManager, ShouldKeepTheTextureQuality)
{
    VX5ResourceManager resources;
    EXPECT_EQ(1.0f, resources.GetTextureQuality());
    resources.SetTextureQuality(0.5f);
    EXPECT_EQ(0.5f, resources.GetTextureQuality());
}

TEST(VX5ResourceManager, ShouldRecordTheSharedPoolsWithTheirSizes)
{
    VX5ResourceManager resources;
    resources.CreateSharedVB(40000000);
    resources.CreateSharedIB(3000000);
    // With two arguments the first is the vertex format and the second a number of vertices:
    // 125000 vertices of 20 bytes give 2500000 bytes. With one argument the size is already in
    // bytes and the format is 0.
    resources.CreateSharedVB(0x102, 125000);
    ASSERT_EQ(2u, resources.GetSharedVBs().size());
    ASSERT_EQ(1u, resources.GetSharedIBs().size());
    EXPECT_EQ(0u, resources.GetSharedVBs()[0]->GetFVF());
    EXPECT_EQ(40000000u, resources.GetSharedVBs()[0]->GetSize());
    EXPECT_EQ(3000000u, resources.GetSharedIBs()[0]->GetCount());
    EXPECT_EQ(0x102u, resources.GetSharedVBs()[1]->GetFVF());
    EXPECT_EQ(2500000u, resources.GetSharedVBs()[1]->GetSize());
    EXPECT_EQ(3u, resources.GetResourceCount());
}

struct FVFCase
{
    uint32_t fvf;
    // Bytes in one vertex.
    uint32_t size;
};

// Position, one set of two texture coordinates; with colour; colour only; with a normal; texture
// sets of three and four coordinates; the transformed position; blend weights.
const FVFCase FVFs[] = {
    {0x102, 20},   {0x142, 24}, {0x042, 16}, {0x112, 32}, {0x10112, 36},
    {0x20102, 28}, {0x104, 24}, {0x006, 16}, {0x000, 0},  {0x0C2, 20},
};

class VX5ResourceManagerFVF : public testing::TestWithParam<FVFCase>
{
};

// The size is the sum of the parts named by the format bits. For 0x112 that is 12 bytes of
// position, 12 of normal and 8 for two texture coordinates, 32 in all. In 0x10112 the higher bits
// widen the texture set to three coordinates, which gives 36.
TEST_P(VX5ResourceManagerFVF, ShouldSizeTheVertexOfTheFormat)
{
    EXPECT_EQ(GetParam().size, VX5ResourceManager::GetFVFVertexSize(GetParam().fvf));
}

INSTANTIATE_TEST_SUITE_P(Formats, VX5ResourceManagerFVF, testing::ValuesIn(FVFs));
} // namespace
