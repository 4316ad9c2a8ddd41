// Tests of the sprite mesh: its hit test, texture size, offset, scale and the draw through the device.
#include "vx5/3d/VX5EntitySpriteMesh.h"

#include "support/CallLogTexts.h"
#include "support/MeshTestApplication.h"
#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Gives the sprite tests a started application and shaders with a chosen number of passes.
class VX5EntitySpriteMeshTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    // The number of passes is part of the file name, so shaders with different counts do not meet
    // under one name.
    VX5Shader* Shader(int passes)
    {
        std::string body = "<method>";
        for (int i = 0; i < passes; ++i)
            body += "<pass><culling>none</culling></pass>";
        return app.Shader("sprite" + std::to_string(passes) + ".shd", body + "</method>");
    }
    // Picks the calls of one kind out of the log, so a test need not know what else was sent to
    // the device.
    std::vector<std::string> Calls(PlatformGraphicsCall which) { return CallTexts(app.Device().GetCallLog(), which); }

    MeshTestApplication app;
};

// A point to test, the vertical scale of the quad, and whether the point should hit.
struct HitCase
{
    float scaleY;
    float x;
    float y;
    bool inside;
};

class VX5EntitySpriteMeshHits : public testing::TestWithParam<HitCase>
{
};

TEST_P(VX5EntitySpriteMeshHits, ShouldTestPointsAgainstThePlacedQuad)
{
    // The hit test is pure arithmetic on the world matrix, so an application without a device is
    // enough.
    VX5App bare;
    VX5EntitySpriteMeshType type(&bare, nullptr);
    VX5EntitySpriteMesh sprite(&type);
    VX5Matrix world;
    world.m[0][0] = 0.5f;
    world.m[1][1] = GetParam().scaleY;
    world.m[3][0] = 1.0f;
    world.m[3][1] = 1.0f;
    sprite.SetWorldMatrix(world);
    // An offset of 3 would carry the quad away from all the points below if the hit test took it
    // into account.
    sprite.SetOffset(3.0f, 3.0f); // not part of the test
    const float point[2] = {GetParam().x, GetParam().y};
    EXPECT_EQ(GetParam().inside, sprite.HitTest(point, 0));
}

// Each ordered comparison with NaN is false, so the test must accept a point for lying inside, not
// for failing to lie outside.
const float NaN = std::numeric_limits<float>::quiet_NaN();

// The quad reaches 0.5 to each side before scaling. Scaled by 0.5 and 0.25 about 1,1 it covers x
// from 0.75 to 1.25 and y from 0.875 to 1.125, edges included, so both corners hit while 1.3 and
// 1.2 miss. With a positive vertical scale even the centre misses: the test expects the y axis to
// be flipped.
INSTANTIATE_TEST_SUITE_P(Points, VX5EntitySpriteMeshHits,
                         testing::Values(HitCase{-0.25f, 1.25f, 1.125f, true}, HitCase{-0.25f, 0.75f, 0.875f, true},
                                         HitCase{-0.25f, 1.0f, 1.0f, true}, HitCase{-0.25f, 1.3f, 1.0f, false},
                                         HitCase{-0.25f, 1.0f, 1.2f, false}, HitCase{-0.25f, NaN, 1.0f, false},
                                         HitCase{0.25f, 1.0f, 1.0f, false}, HitCase{0.25f, 1.25f, 1.125f, false}));

TEST_F(VX5EntitySpriteMeshTest, ShouldWriteOnlyTheSizeIntoTheTextureSizeRecord)
{
    auto node = app.Definition("<texturewidth>256</texturewidth><textureheight>128</textureheight>");
    VX5EntitySpriteMeshType type(&app, node.get());
    VX5EntitySpriteMesh sprite(&type);
    // Filled with -1 so that entries the call leaves alone can be told from those it writes, the
    // width at 1 and the height at 3.
    float record[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
    EXPECT_TRUE(sprite.GetTextureSize(record));
    EXPECT_EQ(-1.0f, record[0]);
    EXPECT_EQ(256.0f, record[1]);
    EXPECT_EQ(-1.0f, record[2]);
    EXPECT_EQ(128.0f, record[3]);
    // The whole texture is shown, so this is its width over its height, 256 / 128.
    EXPECT_EQ(2.0f, sprite.GetScale());
}

TEST_F(VX5EntitySpriteMeshTest, ShouldShowANewOffsetAtTheNextBuild)
{
    VX5EntitySpriteMeshType type(&app, nullptr);
    VX5EntitySpriteMesh sprite(&type);
    // The pointer returned is the type's own array. The offset is therefore shared by all sprites
    // of the type, not kept in this one.
    float* offset = sprite.SetOffset(0.25f, -0.5f);
    EXPECT_EQ(type.AccessOffset(), offset);
    EXPECT_EQ(0.25f, type.AccessOffset()[0]);
    EXPECT_EQ(-0.5f, type.AccessOffset()[1]);
    // Building comes after setting the offset, as the offset is written into the vertices.
    ASSERT_TRUE(type.CacheShaderResources(false, Shader(1)));
    float first = 0.0f;
    void* data = nullptr;
    ASSERT_TRUE(type.GetVertexBuffer()->Lock(data));
    first = static_cast<const float*>(data)[0];
    type.GetVertexBuffer()->Unlock();
    // The left edge lies half a unit from the centre: 0.25 - 0.5 = -0.25.
    EXPECT_EQ(-0.25f, first);
}

TEST_F(VX5EntitySpriteMeshTest, ShouldDrawTwoTrianglesAsAStripInEachPass)
{
    VX5EntitySpriteMeshType type(&app, nullptr);
    VX5EntitySpriteMesh sprite(&type);
    VX5Shader* shader = Shader(2);
    EXPECT_FALSE(sprite.Draw(shader, -1)) << "not cached yet";
    ASSERT_TRUE(type.CacheShaderResources(false, shader));
    // Removes the calls made by caching, so that those counted below come from Draw.
    app.Device().GetCallLog().Clear();
    EXPECT_TRUE(sprite.Draw(shader, -1));
    // 258 is 0x102, a position with one set of texture coordinates. It is set once, although two
    // passes are drawn.
    EXPECT_EQ((std::vector<std::string>{"SetFVF 258"}), Calls(PlatformGraphicsCall::SetFVF));
    EXPECT_EQ(2u, Calls(PlatformGraphicsCall::DrawPrimitive).size());
    // Type 5 is a triangle strip, here from vertex 0 with two triangles, which share the four
    // vertices of the quad.
    for (const std::string& call : Calls(PlatformGraphicsCall::DrawPrimitive))
        EXPECT_EQ("DrawPrimitive 5 0 2", call);
    app.Device().GetCallLog().Clear();
    // A pass number draws just that pass, where -1 draws them all.
    EXPECT_TRUE(sprite.Draw(shader, 1));
    EXPECT_EQ(1u, Calls(PlatformGraphicsCall::DrawPrimitive).size());
    EXPECT_FALSE(sprite.Draw(nullptr, -1));
}
} // namespace
