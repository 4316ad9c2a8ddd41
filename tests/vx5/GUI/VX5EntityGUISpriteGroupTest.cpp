// Tests of VX5EntityGUISpriteGroup: the quads it adds (rotated, axis-aligned, tiled), the bytes it writes
// into its vertex buffer in both vertex formats, the hit test, clearing, a lock that fails and the draw
// of the batch with its clip rectangle.
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"

#include "platform/PlatformGraphicsBufferMemory.h"
#include "support/GUITestApplication.h"
#include "support/ThrownMessage.h"
#include "support/WidgetTestApplication.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using Memory = PlatformGraphicsBufferMemory<PlatformGraphicsVertexBuffer>;
// Opaque white in red, green, blue, alpha order, for the tests where the tint does not matter.
constexpr std::array<float, 4> White = {1.0f, 1.0f, 1.0f, 1.0f};

// Fixture for the sprite group tests. A test adds quads to a group, has Cache or Think write them
// into the vertex buffer, then reads the quads, the buffer's bytes or the device's call log.
// Googletest builds a new fixture for each test, so no quads, buffers or logged calls carry over
// from one to the next.
class VX5EntityGUISpriteGroupTest : public testing::Test
{
protected:
    // The shader's stream, a float3 position and a float2 texture coordinate, matches the plain
    // 20-byte vertex. Its two passes are what make the draw test expect two draw calls for one
    // batch, so adding or removing a pass here changes that test. The second type differs by
    // usecolour, which selects the 24-byte vertex.
    VX5EntityGUISpriteGroupTest()
    {
        app.Write("resources/shaders/Batch.shd", "<shader><method><vertexstream>"
                                                 "<vertexelement type=\"stringlist\">position, position, float3</vertexelement>"
                                                 "<vertexelement type=\"stringlist\">texcoord, texcoord, float2</vertexelement>"
                                                 "</vertexstream><pass><culling>none</culling></pass>"
                                                 "<pass><culling>none</culling></pass></method></shader>");
        app.Define(EntityXML("guispritegroup", "icons", "<shader>Batch.shd</shader>") +
                   EntityXML("guispritegroup", "coloured", "<usecolour>true</usecolour>"));
    }

    // The result is null if the entity made is not a sprite group, since it comes from a
    // dynamic_cast.
    VX5EntityGUISpriteGroup* Add(const std::string& type = "icons")
    {
        return dynamic_cast<VX5EntityGUISpriteGroup*>(app.Add("guispritegroup", type, nullptr, "group"));
    }

    // The floats of the buffer's bytes from byte offset on.
    static std::vector<float> Floats(const VX5EntityGUISpriteGroup& group, size_t offset, size_t count)
    {
        // The static_cast holds only while the test device hands out buffers kept in memory. The
        // group must have filled its buffer first, as there is none to read before that. The
        // offset is in bytes but the count is in floats, and nothing here checks that the range
        // lies inside the buffer.
        const auto& memory = static_cast<const Memory&>(*group.GetVertexBuffer()->GetBuffer());
        std::vector<float> floats(count);
        // Copied rather than read through a cast pointer, which keeps clear of alignment and
        // aliasing rules.
        std::memcpy(floats.data(), memory.GetBytes().data() + offset, count * sizeof(float));
        return floats;
    }

    WidgetTestApplication app;
};

// The index is a place in the quad's list of six vertices, not one of its four corners. The x and
// y get a tolerance because they come from float sums and rotations; z must be exactly 0.
void ExpectCorner(const VX5EntityGUISpriteGroup::Quad& quad, size_t vertex, float x, float y)
{
    EXPECT_NEAR(x, quad.positions[vertex][0], 1e-5f) << "vertex " << vertex;
    EXPECT_NEAR(y, quad.positions[vertex][1], 1e-5f) << "vertex " << vertex;
    EXPECT_EQ(0.0f, quad.positions[vertex][2]);
}

TEST_F(VX5EntityGUISpriteGroupTest, ShouldAddASpriteAsTwoTrianglesWithItsTextureRectangleAndColour)
{
    VX5EntityGUISpriteGroup* group = Add();
    // A new group is dirty before it holds any quad.
    EXPECT_TRUE(group->IsDirty());
    group->Cache();
    EXPECT_FALSE(group->IsDirty() && group->GetQuads().size() > 0);
    EXPECT_TRUE(group->AddSprite(VX5Vector(0.1f, 0.2f), 0.3f, 0.4f, VX5Vector(0.5f, 0.25f), 0.5f, 0.25f, 0.0f,
                                 {1.0f, 0.0f, 0.5f, 1.0f}));
    EXPECT_TRUE(group->IsDirty());
    ASSERT_EQ(1u, group->GetQuads().size());
    // Corners run clockwise from the top left: c0 top left, c1 top right, c2 bottom right, c3
    // bottom left. The triangles share the edge c1 to c3, so vertices 1 and 4 are equal, and so
    // are 2 and 3.
    const VX5EntityGUISpriteGroup::Quad& quad = group->GetQuads()[0];
    // c0, c1, c3, c3, c1, c2.
    ExpectCorner(quad, 0, 0.1f, 0.2f);
    ExpectCorner(quad, 1, 0.4f, 0.2f);
    ExpectCorner(quad, 2, 0.1f, 0.6f);
    ExpectCorner(quad, 3, 0.1f, 0.6f);
    ExpectCorner(quad, 4, 0.4f, 0.2f);
    ExpectCorner(quad, 5, 0.4f, 0.6f);
    // AddSprite takes the texture rectangle as a start and an extent: from (0.5, 0.25) with extent
    // (0.5, 0.25) the far corner is (1.0, 0.5).
    const std::array<std::array<float, 2>, 6> uv = {
        {{0.5f, 0.25f}, {1.0f, 0.25f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.25f}, {1.0f, 0.5f}}};
    for (size_t k = 0; k < 6; ++k)
    {
        EXPECT_FLOAT_EQ(uv[k][0], quad.textureCoords[k][0]);
        EXPECT_FLOAT_EQ(uv[k][1], quad.textureCoords[k][1]);
        // The colour is packed with alpha in the top byte, then red, green and blue. Alpha 1 and
        // red 1 give FF each, green 0 gives 00, and blue 0.5 is 127.5 of 255, rounded up to 80.
        EXPECT_EQ(0xFFFF0080u, quad.colours[k]);
    }
}

TEST_F(VX5EntityGUISpriteGroupTest, ShouldTurnARotatedSpriteAboutItsCentre)
{
    VX5EntityGUISpriteGroup* group = Add();
    // At 90 degrees an offset (x, y) from the centre becomes (-y, x), clockwise on a screen whose
    // y runs down. The sprite 2 wide and 1 high therefore ends up 1 wide and 2 high, and each
    // vertex keeps its place in the list while its position turns.
    group->AddSprite(VX5Vector(0.0f, 0.0f), 2.0f, 1.0f, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, 90.0f, White);
    const VX5EntityGUISpriteGroup::Quad& quad = group->GetQuads()[0];
    // The centre (1, 0.5) stays; the top-left corner (-1, -0.5) from it turns to (0.5, -1).
    ExpectCorner(quad, 0, 1.5f, -0.5f);
    ExpectCorner(quad, 1, 1.5f, 1.5f);
    ExpectCorner(quad, 5, 0.5f, 1.5f);
    ExpectCorner(quad, 2, 0.5f, -0.5f);
}

TEST_F(VX5EntityGUISpriteGroupTest, ShouldAddAQuadByItsCornersIgnoringTheAngle)
{
    VX5EntityGUISpriteGroup* group = Add();
    // Unlike AddSprite, this takes far corners, not sizes, for both rectangles. Read as a size,
    // (0.3, 0.5) would put the last vertex at (0.4, 0.7) instead of (0.3, 0.5).
    EXPECT_TRUE(group->AddQuad(VX5Vector(0.1f, 0.2f), VX5Vector(0.3f, 0.5f), VX5Vector(0.0f, 0.5f),
                               VX5Vector(0.5f, 1.0f), 45.0f, White));
    const VX5EntityGUISpriteGroup::Quad& quad = group->GetQuads()[0];
    ExpectCorner(quad, 0, 0.1f, 0.2f);
    ExpectCorner(quad, 1, 0.3f, 0.2f);
    ExpectCorner(quad, 2, 0.1f, 0.5f);
    ExpectCorner(quad, 5, 0.3f, 0.5f);
    EXPECT_FLOAT_EQ(0.5f, quad.textureCoords[1][0]);
    EXPECT_FLOAT_EQ(0.5f, quad.textureCoords[1][1]);
    EXPECT_FLOAT_EQ(0.0f, quad.textureCoords[2][0]);
    EXPECT_FLOAT_EQ(1.0f, quad.textureCoords[2][1]);
}

TEST_F(VX5EntityGUISpriteGroupTest, ShouldCutTheLastTilesAndTheirTextureInProportion)
{
    VX5EntityGUISpriteGroup* group = Add();
    // 2.5 tiles across, exactly 2 down: three tiles a row, the last half wide with half the texture.
    group->AddTiledSprites(VX5Vector(0.0f, 0.0f), 0.25f, 0.2f, 0.1f, 0.1f, VX5Vector(0.0f, 0.0f), 0.5f, 0.5f);
    // Three tiles in each of two rows. A sliver of a third row, left over by rounding, would show
    // here as nine quads.
    ASSERT_EQ(6u, group->GetQuads().size());
    // Quads are stored row by row, so index 2 ends the first row and index 3 starts the second.
    // Only 0.05 of the 0.1 tile is left at index 2, so its texture width is halved too, from 0.5
    // to 0.25, while its full height keeps 0.5.
    const VX5EntityGUISpriteGroup::Quad& last = group->GetQuads()[2];
    ExpectCorner(last, 0, 0.2f, 0.0f);
    ExpectCorner(last, 5, 0.25f, 0.1f);
    EXPECT_NEAR(0.25f, last.textureCoords[5][0], 1e-5f);
    EXPECT_NEAR(0.5f, last.textureCoords[5][1], 1e-5f);
    const VX5EntityGUISpriteGroup::Quad& secondRow = group->GetQuads()[3];
    ExpectCorner(secondRow, 0, 0.0f, 0.1f);
    // Tiles of no size cover nothing.
    group->Clear();
    // A zero tile width is quietly accepted with no quads, whereas the tilings refused below
    // throw.
    group->AddTiledSprites(VX5Vector(0.0f, 0.0f), 0.25f, 0.2f, 0.0f, 0.1f, VX5Vector(0.0f, 0.0f), 0.5f, 0.5f);
    EXPECT_TRUE(group->GetQuads().empty());
}

// An area and a tile size that tiling must refuse, adding nothing.
struct RefusedTiling
{
    // Becomes part of the generated test's name, so it may hold only letters, digits and
    // underscores and must be unique in the suite.
    const char* name;
    VX5Vector position;
    float width;
    float height;
    // Used as both the width and the height of a tile.
    float tile;
};

class VX5EntityGUISpriteGroupRefusedTilingTest : public VX5EntityGUISpriteGroupTest,
                                                 public testing::WithParamInterface<RefusedTiling>
{
};

TEST_P(VX5EntityGUISpriteGroupRefusedTilingTest, ShouldRefuseTilesThatNeverReachTheEdge)
{
    VX5EntityGUISpriteGroup* group = Add();
    const RefusedTiling& tiling = GetParam();
    EXPECT_THROW(group->AddTiledSprites(tiling.position, tiling.width, tiling.height, tiling.tile,
                                        tiling.tile, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f),
                 VX5Exception);
    // A refusal must leave no quads from a tiling that was only partly done.
    EXPECT_TRUE(group->GetQuads().empty());
}

// Floats next to 1 are about 1.2e-7 apart, so 1 + 1e-8 is still 1 and a loop stepping by it would
// never end. The bound is 65,536 tiles in all, not per row: 257 x 256 is 65,792, although neither
// count alone exceeds it.
INSTANTIATE_TEST_SUITE_P(
    Tilings, VX5EntityGUISpriteGroupRefusedTilingTest,
    testing::Values(
        // 1e-8 beside 1 leaves the coordinate where it is.
        RefusedTiling{"TileTooSmallToAdvance", VX5Vector(1.0f, 1.0f), 1.0f, 1.0f, 1e-8f},
        // One row of 65,537 tiles; then 257 x 256 tiles, each way under the bound.
        RefusedTiling{"OnePastTheBoundInARow", VX5Vector(0.0f, 0.0f), 65537.0f, 1.0f, 1.0f},
        RefusedTiling{"OnePastTheBoundInAll", VX5Vector(0.0f, 0.0f), 257.0f, 256.0f, 1.0f}),
    [](const testing::TestParamInfo<RefusedTiling>& info) { return std::string(info.param.name); });

TEST_F(VX5EntityGUISpriteGroupTest, ShouldTileUpToTheBoundOfTiles)
{
    VX5EntityGUISpriteGroup* group = Add();
    // 256 x 256 is 65,536, exactly the bound, which is still allowed; together with the refused
    // cases this fixes the limit from both sides.
    group->AddTiledSprites(VX5Vector(0.0f, 0.0f), 256.0f, 256.0f, 1.0f, 1.0f, VX5Vector(0.0f, 0.0f), 1.0f,
                           1.0f);
    EXPECT_EQ(65536u, group->GetQuads().size());
}

TEST_F(VX5EntityGUISpriteGroupTest, ShouldWritePositionsAndTextureCoordinatesIntoItsBuffer)
{
    VX5EntityGUISpriteGroup* group = Add();
    group->AddSprite(VX5Vector(0.1f, 0.2f), 0.3f, 0.4f, VX5Vector(0.5f, 0.25f), 0.5f, 0.25f, 0.0f, White);
    group->AddSprite(VX5Vector(1.0f, 1.0f), 1.0f, 1.0f, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, 0.0f, White);
    ASSERT_TRUE(group->Cache());
    EXPECT_FALSE(group->IsDirty());
    EXPECT_EQ(2u, group->GetQuadCount());
    // Three position floats and two texture floats of 4 bytes each.
    EXPECT_EQ(20u, group->GetVertexSize());
    EXPECT_EQ(VX5EntityGUISpriteGroup::PlainFormat, group->GetVertexFormat());
    ASSERT_NE(nullptr, group->GetVertexBuffer());
    // At least the 240 bytes of two quads; the group may allocate more, so the exact size is not
    // fixed.
    EXPECT_GE(group->GetVertexBuffer()->GetSize(), 2u * 6u * 20u);
    EXPECT_EQ("guispritegroup|icons", group->GetVertexBuffer()->GetName());
    // Vertex 1 of the first quad: (0.4, 0.2, 0) (1.0, 0.25); vertex 0 of the second quad.
    EXPECT_EQ((std::vector<float>{0.4f, 0.2f, 0.0f, 1.0f, 0.25f}), Floats(*group, 20, 5));
    // The second quad starts after six vertices of 20 bytes, at byte 120. The floats are compared
    // exactly, so a change in the order of the arithmetic that alters a last bit can fail here.
    EXPECT_EQ((std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f, 0.0f}), Floats(*group, 6 * 20, 5));
}

TEST_F(VX5EntityGUISpriteGroupTest, ShouldWriteThePackedColourBetweenPositionAndTextureWithUseColour)
{
    VX5EntityGUISpriteGroup* group = Add("coloured");
    group->AddSprite(VX5Vector(0.1f, 0.2f), 0.3f, 0.4f, VX5Vector(0.5f, 0.25f), 0.5f, 0.25f, 0.0f,
                     {0.0f, 1.0f, 0.0f, 0.5f});
    ASSERT_TRUE(group->Cache());
    // 12 bytes of position, 4 of colour and 8 of texture coordinates.
    EXPECT_EQ(24u, group->GetVertexSize());
    EXPECT_EQ(VX5EntityGUISpriteGroup::ColourFormat, group->GetVertexFormat());
    const auto& memory = static_cast<const Memory&>(*group->GetVertexBuffer()->GetBuffer());
    uint32_t colour = 0;
    // Skips vertex 0 (24 bytes) and the position of vertex 1 (12 bytes). The colour is read as one
    // integer, so the check does not depend on the machine's byte order.
    std::memcpy(&colour, memory.GetBytes().data() + 24 + 12, sizeof(colour));
    EXPECT_EQ(0x8000FF00u, colour);
    // The texture coordinates of the same vertex follow its colour, at byte 24 + 16 = 40.
    EXPECT_EQ((std::vector<float>{1.0f, 0.25f}), Floats(*group, 24 + 16, 2));
}

TEST_F(VX5EntityGUISpriteGroupTest, ShouldKeepItsBufferUntilItIsTooSmall)
{
    VX5EntityGUISpriteGroup* group = Add();
    group->AddSprite(VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, 0.0f, White);
    group->AddSprite(VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, 0.0f, White);
    ASSERT_TRUE(group->Cache());
    const VX5DynamicVBResource* first = group->GetVertexBuffer();
    // After Clear nothing is drawn and the buffer waits for the next fill.
    group->Clear();
    EXPECT_EQ(0u, group->GetQuadCount());
    // With no quads to write, Cache still reports success.
    EXPECT_TRUE(group->Cache());
    EXPECT_EQ(first, group->GetVertexBuffer());
    group->AddSprite(VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, 0.0f, White);
    ASSERT_TRUE(group->Cache());
    // One quad fits in the space made for two, so the same buffer is used again.
    EXPECT_EQ(first, group->GetVertexBuffer());
    EXPECT_EQ(1u, group->GetQuadCount());
    for (int k = 0; k < 3; ++k)
        group->AddSprite(VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, 0.0f, White);
    ASSERT_TRUE(group->Cache());
    // Four quads need 480 bytes. Only the size is checked, not whether the resource object is a
    // new one.
    EXPECT_GE(group->GetVertexBuffer()->GetSize(), 4u * 6u * 20u);
    EXPECT_EQ(4u, group->GetQuadCount());
}

TEST_F(VX5EntityGUISpriteGroupTest, ShouldHitTheBoundsOfItsQuadsButNeverTakeTheCursor)
{
    VX5EntityGUISpriteGroup* group = Add();
    group->AddSprite(VX5Vector(0.1f, 0.1f), 0.2f, 0.1f, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, 0.0f, White);
    // The bounds are x 0.1 to 0.3 and y 0.1 to 0.2, and both end corners count as hits.
    EXPECT_TRUE(group->HitTestSprites(VX5Vector(0.1f, 0.1f)));
    EXPECT_TRUE(group->HitTestSprites(VX5Vector(0.3f, 0.2f)));
    EXPECT_TRUE(group->HitTestSprites(VX5Vector(0.2f, 0.15f)));
    EXPECT_FALSE(group->HitTestSprites(VX5Vector(0.31f, 0.15f)));
    EXPECT_FALSE(group->HitTestSprites(VX5Vector(0.2f, 0.09f)));
    // The same point that HitTestSprites accepts above is refused here.
    EXPECT_FALSE(group->ContainsPoint(VX5Vector(0.2f, 0.15f)));
}

TEST_F(VX5EntityGUISpriteGroupTest, ShouldMarkItselfDirtyWhenItsSizeChanges)
{
    VX5EntityGUISpriteGroup* group = Add();
    group->AddSprite(VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, 0.0f, White);
    // Caching clears the dirty flag, without which the checks below could not tell what SetSize
    // did.
    ASSERT_TRUE(group->Cache());
    group->SetSize(group->GetSize().x, group->GetSize().y);
    EXPECT_FALSE(group->IsDirty());
    group->SetSize(0.5f, 0.5f);
    EXPECT_TRUE(group->IsDirty());
}

TEST_F(VX5EntityGUISpriteGroupTest, ShouldRaiseWithItsNameWhenItsBufferCannotBeLocked)
{
    VX5EntityGUISpriteGroup* group = Add();
    // Two quads make the buffer large enough for the single quad added later. If it were too
    // small, the group could replace it and so never meet the lock held below.
    for (int k = 0; k < 2; ++k)
        group->AddSprite(VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, 0.0f, White);
    group->Think(16.0f);
    // The device buffer, big enough for what comes, is held locked elsewhere: the group's lock fails.
    void* data = nullptr;
    // A shared pointer of the test's own keeps the device buffer alive until it is unlocked,
    // whatever the group does with its resource.
    const std::shared_ptr<PlatformGraphicsVertexBuffer> buffer = group->GetVertexBuffer()->GetBuffer();
    ASSERT_EQ(PlatformResultOk, buffer->Lock(0, 0, data, 0));
    group->Clear();
    group->AddSprite(VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, 0.0f, White);
    EXPECT_NE(std::wstring::npos, ThrownMessage([&] { group->Think(16.0f); }).find(L"group"));
    buffer->Unlock();
    // The quads are still to be written, and the next Think writes them.
    EXPECT_TRUE(group->IsDirty());
    // This works only after the Unlock above; the failed Think must have kept the quad for it.
    group->Think(16.0f);
    EXPECT_EQ(1u, group->GetQuadCount());
}

TEST_F(VX5EntityGUISpriteGroupTest, ShouldDrawTheBatchOnceAPassClippedToItsRectangle)
{
    VX5EntityGUISpriteGroup* group = Add();
    group->SetRect(0.0f, 0.0f, 0.5f, 0.5f);
    for (int k = 0; k < 3; ++k)
        group->AddSprite(VX5Vector(0.0f, 0.0f), 0.1f, 0.1f, VX5Vector(0.0f, 0.0f), 1.0f, 1.0f, 0.0f, White);
    group->Think(16.0f);
    // Cleared after Think so that the log holds only the calls made by Draw.
    app.Device().GetCallLog().Clear();
    EXPECT_TRUE(group->Draw());
    // Three quads of two triangles give 6 primitives, drawn once for each of the shader's two
    // passes.
    EXPECT_EQ((std::vector<std::string>{"DrawPrimitive 4 0 6", "DrawPrimitive 4 0 6"}),
              app.Calls(PlatformGraphicsCall::DrawPrimitive));
    // With a clip rectangle the device's scissor test is on, at the rectangle, while it draws, and
    // as before afterwards.
    auto* root = dynamic_cast<VX5RootWindow*>(app.GetRootWindow());
    // Copied by value, so that what Draw does to the root's state cannot change the expected one.
    const VX5GUIScissorState before = root->GetScissorState();
    group->SetClipRect(VX5FloatRect(0.0f, 0.0f, 0.25f, 0.25f));
    app.Device().GetCallLog().Clear();
    EXPECT_TRUE(group->Draw());
    EXPECT_EQ(before, root->GetScissorState());
    // The clip rectangle is in the group's own coordinates; its corners go to the screen and then
    // to pixels, as the device takes whole pixels.
    const VX5IntRect clip = root->ScreenRectToPixels(group->LocalToScreen(VX5Vector(0.0f, 0.0f)),
                                                     group->LocalToScreen(VX5Vector(0.25f, 0.25f)));
    const auto text = [](const VX5IntRect& rect)
    {
        return "SetScissorRect " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
               std::to_string(rect.right) + " " + std::to_string(rect.bottom);
    };
    EXPECT_GT(clip.right, clip.left);
    // One call sets the clip and one puts the earlier rectangle back, in that order and with none
    // between the two passes.
    EXPECT_EQ((std::vector<std::string>{text(clip), text(before.rect)}),
              app.Calls(PlatformGraphicsCall::SetScissorRect));
    const std::vector<std::string> states = app.Calls(PlatformGraphicsCall::SetRenderState);
    const auto scissorStates =
        std::count_if(states.begin(), states.end(),
                      [](const std::string& call) { return call.find(" 174 ") != std::string::npos; });
    EXPECT_EQ(2, scissorStates);
    EXPECT_EQ(0u, app.Device().GetRenderState(PlatformRenderState::ScissorTestEnable));
    // Invisible or empty, it draws nothing.
    app.Device().GetCallLog().Clear();
    group->SetVisible(false);
    // Draw returns true with nothing to show too, so the result alone does not say that anything
    // was drawn.
    EXPECT_TRUE(group->Draw());
    group->SetVisible(true);
    group->Clear();
    group->Think(16.0f);
    EXPECT_TRUE(group->Draw());
    // The log was last cleared before the group was hidden, so this covers both the invisible and
    // the empty draw.
    EXPECT_TRUE(app.Calls(PlatformGraphicsCall::DrawPrimitive).empty());
}
} // namespace
