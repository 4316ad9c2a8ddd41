// Tests of the resource manager's texture registry, its clean-up policy, the type names and the report.
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The registry folds a name's letter case before it looks the name up, so the second fetch finds
// the first texture and adds a reference to it instead of making a second entry.
TEST(VX5ResourceManagerTextures, ShouldGiveTheSameTextureToNamesThatDifferInLetterCase)
{
    VX5ResourceManager resources;
    VX5TextureResource* first =
        resources.GetTexture("Resources\\Images\\Grass.PNG", VX5ResourceManager::TextureNoCache);
    VX5TextureResource* second =
        resources.GetTexture("resources\\images\\grass.png", VX5ResourceManager::TextureNoCache);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(2, first->GetReferenceCount());
    // The lower-case form is what gets stored, although the first fetch spelt the name with
    // capitals.
    EXPECT_EQ("resources\\images\\grass.png", first->GetName());
    EXPECT_EQ(VX5Resource::TypeTexture, first->GetType());
    EXPECT_EQ(VX5Resource::PoolManaged, first->GetPool());
    EXPECT_EQ(1u, first->GetId());
    EXPECT_EQ(1u, resources.GetResourceCount());
}

TEST(VX5ResourceManagerTextures, ShouldRegisterNothingForAnEmptyName)
{
    VX5ResourceManager resources;
    EXPECT_EQ(nullptr, resources.GetTexture("", 0));
    EXPECT_EQ(0u, resources.GetResourceCount());
}

// The two flags go different ways: TextureKeep turns into a flag of the resource, while
// TextureNoMipMaps shows up in the texture's hint and leaves GetFlags alone.
TEST(VX5ResourceManagerTextures, ShouldKeepTheKeepFlagOfTheFirstFetchAndMarkNoMipMaps)
{
    VX5ResourceManager resources;
    VX5TextureResource* texture =
        resources.GetTexture("a.dds", VX5ResourceManager::TextureNoCache | VX5ResourceManager::TextureKeep |
                                          VX5ResourceManager::TextureNoMipMaps);
    EXPECT_EQ(VX5Resource::FlagKeep, texture->GetFlags());
    ASSERT_NE(nullptr, texture->GetHint());
    EXPECT_FALSE(texture->GetHint()->useMipMaps);
    // A later fetch without TextureKeep must not clear the flag, or a second user of the same name
    // could expose the texture to the next clean-up.
    resources.GetTexture("a.dds", VX5ResourceManager::TextureNoCache);
    EXPECT_EQ(VX5Resource::FlagKeep, texture->GetFlags());
}

// FlushResources deletes a texture when three things hold together: no reference is left, there is
// no keep flag and there is no hint. Here a.png meets them, used.png still has its reference and
// kept.png has its flag.
TEST(VX5ResourceManagerTextures, ShouldDeleteAnUnusedTextureWithoutHintAndMakeANewOneLater)
{
    VX5ResourceManager resources;
    VX5TextureResource* texture = resources.GetTexture("a.png", VX5ResourceManager::TextureNoCache);
    resources.GetTexture("used.png", VX5ResourceManager::TextureNoCache);
    resources.GetTexture("kept.png", VX5ResourceManager::TextureNoCache | VX5ResourceManager::TextureKeep)
        ->Release();
    texture->Release();
    resources.FlushResources();
    // From here on texture points to a deleted object, so the test asks for it by name.
    EXPECT_EQ(nullptr, resources.FindTexture("a.png"));
    EXPECT_NE(nullptr, resources.FindTexture("used.png"));
    EXPECT_NE(nullptr, resources.FindTexture("kept.png"));
    EXPECT_EQ(2u, resources.GetResourceCount());
    VX5TextureResource* again = resources.GetTexture("a.png", VX5ResourceManager::TextureNoCache);
    EXPECT_EQ(1, again->GetReferenceCount());
    // Ids are not reused: the first three textures took 1, 2 and 3, so the new a.png gets 4 even
    // though its old entry is gone.
    EXPECT_EQ(4u, again->GetId());
}

// A hint alone keeps a released texture registered through a flush, whether its allowCleanup is
// left at the default or set to false.
TEST(VX5ResourceManagerTextures, ShouldKeepAnUnusedHintedTextureByItsHintsCleanUpRule)
{
    VX5ResourceManager resources;
    VX5TextureHint cleanable;
    VX5TextureHint forever;
    forever.allowCleanup = false;
    VX5TextureResource* first = resources.GetTexture("clean.png", VX5ResourceManager::TextureNoCache);
    first->SetHint(cleanable);
    first->Release();
    VX5TextureResource* second = resources.GetTexture("forever.png", VX5ResourceManager::TextureNoCache);
    second->SetHint(forever);
    second->Release();
    resources.FlushResources();
    EXPECT_EQ(first, resources.FindTexture("clean.png"));
    EXPECT_EQ(second, resources.FindTexture("forever.png"));
    EXPECT_EQ(2u, resources.GetResourceCount());
    EXPECT_NE(nullptr, first->GetHint());
}

struct LODCase
{
    float quality;
    int32_t shift;
};

class VX5TextureHintLOD : public testing::TestWithParam<LODCase>
{
};

// Quality 0.3 lies below 0.5 but above 0.25, so the shift is 1; 0.2 lies below both and the later
// entry gives 2; 0.6 and 1.0 lie above both and give 0. A quality equal to a limit takes that
// entry: 0.5 gives 1 and 0.25 gives 2.
TEST_P(VX5TextureHintLOD, ShouldTakeTheShiftOfTheLastEntryAtOrAboveTheQuality)
{
    VX5TextureHint hint;
    hint.lods = {{1, 0.5f}, {2, 0.25f}};
    EXPECT_EQ(GetParam().shift, hint.GetLODShift(GetParam().quality));
}

INSTANTIATE_TEST_SUITE_P(Qualities, VX5TextureHintLOD,
                         testing::Values(LODCase{0.3f, 1}, LODCase{0.2f, 2}, LODCase{1.0f, 0},
                                         LODCase{0.6f, 0}, LODCase{0.5f, 1}, LODCase{0.25f, 2}));

// The shared types are the plain vertex and index buffer numbers 5 and 6 with 0x10000 added. 0 and
// 8 lie just outside the named range 1 to 7.
struct TypeNameCase
{
    int32_t type;
    const char* name;
};

class VX5ResourceManagerTypeName : public testing::TestWithParam<TypeNameCase>
{
};

TEST_P(VX5ResourceManagerTypeName, ShouldNameTheType)
{
    EXPECT_STREQ(GetParam().name, VX5ResourceManager::GetTypeName(GetParam().type));
}

INSTANTIATE_TEST_SUITE_P(Types, VX5ResourceManagerTypeName,
                         testing::Values(TypeNameCase{1, "Surface"}, TypeNameCase{2, "Texture"},
                                         TypeNameCase{3, "Dynamic Texture"}, TypeNameCase{4, "Screen"},
                                         TypeNameCase{5, "Vertex Buffer"}, TypeNameCase{6, "Index Buffer"},
                                         TypeNameCase{7, "Render Texture"},
                                         TypeNameCase{0x10005, "Shared Vertex Buffer"},
                                         TypeNameCase{0x10006, "Shared Index Buffer"},
                                         TypeNameCase{0, "Unknown"}, TypeNameCase{8, "Unknown"}));

// Resources are listed in the order they were created. The last buffer is asked for as 125000
// vertices and reported as 2500000 bytes, 20 for one vertex; it counts in the Tex row, while the
// buffer made from a byte count alone counts as Non-FVF. Index buffers are measured in indices.
TEST(VX5ResourceManagerReport, ShouldPrintEveryResourceAndThePoolFigures)
{
    VX5ResourceManager resources;
    resources.GetTexture("Images\\Sky.png", VX5ResourceManager::TextureNoCache);
    resources.CreateSharedVB(40000000);
    resources.CreateSharedIB(3000000);
    resources.CreateSharedVB(0x102, 125000);
    const std::string expected =
        "VX5 Resource Manager Stats\n\nResources\n\n"
        "Resource (Texture, Flushed, Ref: 1, File: images\\sky.png )\n"
        "Resource (Shared Vertex Buffer, Flushed, Ref: 1, File:  , Bytes: 40000000)\n"
        "Resource (Shared Index Buffer, Flushed, Ref: 1, File:  , Indices: 3000000)\n"
        "Resource (Shared Vertex Buffer, Flushed, Ref: 1, File:  , Bytes: 2500000)\n"
        "\nShared Buffer Stats\n\n"
        "Type\t\tFree\t\tTotal\t\tLargest\t\tFree\t\tTotal\n"
        "Tex:\t\t2500000\t\t2500000\t\t2500000\t\t1\t\t0\n"
        "TexDiff:\t0\t\t0\t\t0\t\t0\t\t0\n"
        "Diff\t\t0\t\t0\t\t0\t\t0\t\t0\n"
        "NormTex\t\t0\t\t0\t\t0\t\t0\t\t0\n"
        "NormTex3\t0\t\t0\t\t0\t\t0\t\t0\n"
        "Tex4   \t0\t\t0\t\t0\t\t0\t\t0\n"
        "Non-FVF\t\t40000000\t\t40000000\t\t40000000\t\t1\t\t0\n"
        "IB\t\t3000000\t\t3000000\t\t3000000\t\t1\t\t1\n";
    EXPECT_EQ(expected, resources.FormatResources());
    // The capture has to start before the dump; what DumpResources prints must equal the text of
    // FormatResources to the last character.
    testing::internal::CaptureStdout();
    resources.DumpResources();
    EXPECT_EQ(expected, testing::internal::GetCapturedStdout());
}
} // namespace
