// Tests of the sprite mesh type: the texture size and rectangle read from the definition, the aspect
// ratio, the rectangle properties and the build of the quad.
#include "vx5/3d/VX5EntitySpriteMeshType.h"

#include "support/MeshTestApplication.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Supplies a device for building the quad, and a helper that makes rectangles comparable.
class VX5EntitySpriteMeshTypeTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    // Copies the four floats, left, top, right and bottom, because comparing the pointers would
    // not compare the values.
    static std::vector<float> Rect(const VX5EntitySpriteMeshType& type)
    {
        return std::vector<float>(type.GetTextureRect(), type.GetTextureRect() + 4);
    }
    VX5Shader* Shader() { return app.Shader("sprite.shd", "<method><pass><culling>none</culling></pass></method>"); }

    MeshTestApplication app;
};

TEST_F(VX5EntitySpriteMeshTypeTest, ShouldShowTheWholeSquareTextureWithoutADefinition)
{
    VX5EntitySpriteMeshType type(&app, nullptr);
    // 512 by 512 is the size assumed when no definition gives one. The pixel rectangles and the
    // aspect ratio are worked out from it.
    EXPECT_EQ(512.0f, type.GetTextureWidth());
    EXPECT_EQ(512.0f, type.GetTextureHeight());
    EXPECT_EQ((std::vector<float>{0, 0, 1, 1}), Rect(type));
    EXPECT_EQ(1.0f, type.GetAspectRatio());
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("SPRM")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("MESH")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type.IsCached());
}

// A definition with the texture rectangle and the aspect ratio that should result from it.
struct DefinitionCase
{
    const char* name;
    const char* xml;
    std::vector<float> rect;
    float aspect;
};

class VX5EntitySpriteMeshTypeDefinitions : public VX5EntitySpriteMeshTypeTest,
                                           public testing::WithParamInterface<DefinitionCase>
{
};

TEST_P(VX5EntitySpriteMeshTypeDefinitions, ShouldReadTheRectangle)
{
    auto node = app.Definition(GetParam().xml);
    VX5EntitySpriteMeshType type(&app, node.get());
    // Exact comparison works because the expected values are binary fractions such as 0.25.
    EXPECT_EQ(GetParam().rect, Rect(type));
    EXPECT_FLOAT_EQ(GetParam().aspect, type.GetAspectRatio());
}

// Pixels are divided by the texture size: 64 / 256 = 0.25 and 64 / 128 = 0.5, which is 64 by 64
// pixels and so an aspect of 1. Coordinates of 0.5 by 0.25 on the default square give 2. List
// entries may be postfix expressions, 1 2 / being 0.5; that rectangle has no width, so its aspect
// is 0. Missing values stay 0, giving (0 - 0.25) / (0 - 0.5) = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Definitions, VX5EntitySpriteMeshTypeDefinitions,
    testing::Values(
        DefinitionCase{"Pixels",
                       R"(<texturewidth>256</texturewidth><textureheight>128</textureheight>
<texturecoordpxl type="stringlist">0, 0, 64, 64</texturecoordpxl>)",
                       {0, 0, 0.25f, 0.5f}, 1.0f},
        DefinitionCase{"CoordinatesWinOverPixels",
                       R"(<texturecoordpxl type="stringlist">0, 0, 64, 64</texturecoordpxl>
<texturecoord type="stringlist">0, 0, 0.5, 0.25</texturecoord>)",
                       {0, 0, 0.5f, 0.25f}, 2.0f},
        DefinitionCase{"Expressions", R"(<texturecoord type="stringlist">0.5, 0.5, 1 2 /, 1</texturecoord>)",
                       {0.5f, 0.5f, 0.5f, 1.0f}, 0.0f},
        DefinitionCase{"FewerThanFour", R"(<texturecoord type="stringlist">0.25, 0.5</texturecoord>)",
                       {0.25f, 0.5f, 0, 0}, 0.5f}),
    [](const testing::TestParamInfo<DefinitionCase>& info) { return std::string(info.param.name); });

// The first value leaves a number on the stack; its error must not leave the three chains read after
// it behind (the leak checker of the sanitized build sees them).
TEST_F(VX5EntitySpriteMeshTypeTest, ShouldRefuseADanglingExpressionWithoutLeavingTheOthersBehind)
{
    auto node = app.Definition(R"(<texturecoord type="stringlist">1 2, 0.5, 0.5, 1</texturecoord>)");
    // The destructor of an object whose constructor throws does not run, so whatever was read up
    // to then has to be freed by its members or locals.
    EXPECT_THROW(VX5EntitySpriteMeshType(&app, node.get()), VX5Exception);
}

TEST_F(VX5EntitySpriteMeshTypeTest, ShouldAcceptTheIgnoredPropertiesAndRefuseOthers)
{
    VX5EntitySpriteMeshType type(&app, nullptr);
    // 257 and 258 report success but change nothing, as the rectangle at the end shows. 261 is the
    // first number after the two corners, 259 and 260, and is refused in every form.
    EXPECT_TRUE(type.SetProperty(257, 3));
    EXPECT_TRUE(type.SetProperty(258, 3));
    EXPECT_TRUE(type.SetFloatProperty(258, 3.0f));
    EXPECT_FALSE(type.SetProperty(261, 3));
    EXPECT_FALSE(type.SetFloatProperty(261, 3.0f));
    const float xy[2] = {1.0f, 2.0f};
    EXPECT_FALSE(type.SetFloatPairProperty(261, xy));
    EXPECT_EQ((std::vector<float>{0, 0, 1, 1}), Rect(type));
}

TEST_F(VX5EntitySpriteMeshTypeTest, ShouldBuildTheQuadIntoAFourVertexChunk)
{
    VX5EntitySpriteMeshType type(&app, nullptr);
    const float offset[2] = {1.0f, 2.0f};
    // Writes straight into the type's offset. This has to happen before caching, which copies it
    // into the vertices.
    std::memcpy(type.AccessOffset(), offset, sizeof(offset));
    ASSERT_TRUE(type.CacheShaderResources(false, Shader()));
    ASSERT_TRUE(type.IsCached());
    // Four vertices of five floats, three for the position and two for the texture: 4 * 5 * 4 = 80
    // bytes.
    EXPECT_EQ(80u, type.GetVertexBuffer()->GetSize());
    float vertices[20] = {};
    void* data = nullptr;
    ASSERT_TRUE(type.GetVertexBuffer()->Lock(data));
    // Copies the vertices out so that the buffer is unlocked before any comparison is made.
    std::memcpy(vertices, data, sizeof(vertices));
    type.GetVertexBuffer()->Unlock();
    // The offset 1,2 is the centre, so x runs from 0.5 to 1.5 and y from 1.5 to 2.5. The order is
    // left and right of one edge, then of the other, as a triangle strip needs it.
    const float expected[20] = {0.5f, 1.5f, 0, 0, 0, 1.5f, 1.5f, 0, 1, 0, 0.5f, 2.5f, 0, 0, 1, 1.5f, 2.5f, 0, 1, 1};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(expected[i], vertices[i]) << i;
}

TEST_F(VX5EntitySpriteMeshTypeTest, ShouldReleaseOnlyWhenTheRectangleChanges)
{
    VX5EntitySpriteMeshType type(&app, nullptr);
    ASSERT_TRUE(type.CacheShaderResources(false, Shader()));
    VX5SharedVBChunk* chunk = type.GetVertexBuffer();
    // The corner is already 0,0. Writing the same value succeeds but keeps the quad, which saves a
    // rebuild.
    const float same[2] = {0.0f, 0.0f};
    EXPECT_TRUE(type.SetFloatPairProperty(259, same));
    EXPECT_TRUE(type.IsCached());
    const float corner[2] = {0.5f, 0.25f};
    // 260 sets the second corner, where 259 sets the first. The texture coordinates in the buffer
    // no longer match, so the type counts as not cached until it is built again.
    EXPECT_TRUE(type.SetFloatPairProperty(260, corner));
    EXPECT_FALSE(type.IsCached());
    EXPECT_FALSE(type.AreResourcesCached());
    EXPECT_EQ((std::vector<float>{0, 0, 0.5f, 0.25f}), Rect(type));
    ASSERT_TRUE(type.CacheShaderResources(false, Shader()));
    EXPECT_TRUE(type.IsCached());
    // Releasing keeps the chunk itself, so the rebuild writes into the same memory and does not
    // ask for more.
    EXPECT_EQ(chunk, type.GetVertexBuffer()) << "the same chunk refilled";
}

TEST_F(VX5EntitySpriteMeshTypeTest, ShouldNotBuildWithoutADevice)
{
    VX5App bare;
    VX5EntitySpriteMeshType type(&bare, nullptr);
    // Without a device the build answers false and leaves the type uncached; the null shader
    // causes no exception either.
    EXPECT_FALSE(type.CacheShaderResources(false, nullptr));
    EXPECT_FALSE(type.IsCached());
}
} // namespace
