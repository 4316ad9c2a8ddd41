// Tests of VX5EntityGUIFrame and its type: the nine cells laid out inside and outside the window, stretched
// and tiled, the draw-method keys, the frame's texture parameter and the rebuild after a resize.
#include "vx5/GUI/VX5EntityGUIFrame.h"

#include "support/WidgetTestApplication.h"
#include "vx5/3d/VX5ShaderTextureParam.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Texture columns 0 8 24 32 and rows 0 4 12 16, times 0.01 (the root's height over 100): borders
// L 0.08, R 0.08, T 0.04, B 0.04 and centre cells C 0.16 x M 0.08.
const std::string Borders = "<xvals type=\"stringlist\">0, 8, 24, 32</xvals>"
                            "<yvals type=\"stringlist\">0, 4, 12, 16</yvals>"
                            "<scale>parent.height 100 /</scale>";

// The bounds of a quad: left, top, right, bottom of its positions, and of its texture coordinates.
struct Bounds
{
    float left;
    float top;
    float right;
    float bottom;
};

Bounds PositionBounds(const VX5EntityGUISpriteGroup::Quad& quad)
{
    return {quad.positions[0][0], quad.positions[0][1], quad.positions[5][0], quad.positions[5][1]};
}

Bounds TextureBounds(const VX5EntityGUISpriteGroup::Quad& quad)
{
    return {quad.textureCoords[0][0], quad.textureCoords[0][1], quad.textureCoords[5][0], quad.textureCoords[5][1]};
}

void ExpectBounds(const Bounds& expected, const Bounds& actual, const std::string& what)
{
    EXPECT_NEAR(expected.left, actual.left, 1e-5f) << what;
    EXPECT_NEAR(expected.top, actual.top, 1e-5f) << what;
    EXPECT_NEAR(expected.right, actual.right, 1e-5f) << what;
    EXPECT_NEAR(expected.bottom, actual.bottom, 1e-5f) << what;
}

// A frame of the definition's extra keys and size, and what its cells come to.
struct FrameCase
{
    const char* name;
    std::string keys;
    bool outside;
    float width;
    float height;
    size_t quads;
    // The quad to check, where it lies and which part of the texture it shows.
    size_t index;
    Bounds position;
    Bounds texture;
};

class VX5EntityGUIFrameCells : public testing::TestWithParam<FrameCase>
{
protected:
    WidgetTestApplication app;
};

TEST_P(VX5EntityGUIFrameCells, ShouldLayTheNineCellsOutFromTheWindowAndTheTexture)
{
    const FrameCase& c = GetParam();
    app.Define("<entity><class>guiframe</class><type>panel</type>" + Borders + c.keys + "</entity>");
    auto* frame = dynamic_cast<VX5EntityGUIFrame*>(app.Add("guiframe", "panel", nullptr, "frame"));
    ASSERT_NE(nullptr, frame);
    frame->SetOutside(c.outside);
    frame->SetSize(c.width, c.height);
    frame->Think(16.0f);
    ASSERT_EQ(c.quads, frame->GetQuads().size());
    ExpectBounds(c.position, PositionBounds(frame->GetQuads()[c.index]), "position");
    ExpectBounds(c.texture, TextureBounds(frame->GetQuads()[c.index]), "texture");
    EXPECT_FALSE(frame->IsDirty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VX5EntityGUIFrameCells,
    testing::Values(
        // Inside, all stretched: corner, edge, corner in each row; the centre is the window less its borders.
        FrameCase{"CentreInside", "", false, 0.5f, 0.3f, 9, 4, {0.08f, 0.04f, 0.42f, 0.26f}, {8, 4, 24, 12}},
        FrameCase{"TopLeftCorner", "", false, 0.5f, 0.3f, 9, 0, {0, 0, 0.08f, 0.04f}, {0, 0, 8, 4}},
        FrameCase{"BottomRightCorner", "", false, 0.5f, 0.3f, 9, 8, {0.42f, 0.26f, 0.5f, 0.3f}, {24, 12, 32, 16}},
        FrameCase{"RightEdge", "", false, 0.5f, 0.3f, 9, 5, {0.42f, 0.04f, 0.5f, 0.26f}, {24, 4, 32, 12}},
        // Narrower than its two borders: laid out as exactly that wide, with an inner width of 0.
        FrameCase{"Narrow", "", false, 0.1f, 0.3f, 9, 2, {0.08f, 0, 0.16f, 0.04f}, {24, 0, 32, 4}},
        FrameCase{"NarrowCentre", "", false, 0.1f, 0.3f, 9, 4, {0.08f, 0.04f, 0.08f, 0.26f}, {8, 4, 24, 12}},
        // Outside: the borders surround the window and the centre covers it.
        FrameCase{"OutsideCorner", "", true, 0.5f, 0.3f, 9, 0, {-0.08f, -0.04f, 0, 0}, {0, 0, 8, 4}},
        FrameCase{"OutsideCentre", "", true, 0.5f, 0.3f, 9, 4, {0, 0, 0.5f, 0.3f}, {8, 4, 24, 12}},
        FrameCase{"OutsideBottomRight", "", true, 0.5f, 0.3f, 9, 8, {0.5f, 0.3f, 0.58f, 0.34f}, {24, 12, 32, 16}},
        // A tiled top edge: tiles C x T, the last cut (0.34 = 0.16 + 0.16 + 0.02).
        FrameCase{"TiledTop", "<topdrawmethod>tile</topdrawmethod>", false, 0.5f, 0.3f, 11, 3,
                  {0.4f, 0, 0.42f, 0.04f}, {8, 0, 10, 4}},
        // An edge that tiles in one direction only adds nothing.
        FrameCase{"EdgeTileX", "<leftdrawmethod>tilex</leftdrawmethod>", false, 0.5f, 0.3f, 8, 3,
                  {0.08f, 0.04f, 0.42f, 0.26f}, {8, 4, 24, 12}},
        // The centre tiled across, full height, under either spelling of its key.
        FrameCase{"CentreTileX", "<centerdrawmethod>tilex</centerdrawmethod>", false, 0.5f, 0.3f, 11, 4,
                  {0.08f, 0.04f, 0.24f, 0.26f}, {8, 4, 24, 12}},
        FrameCase{"CentreTileY", "<centredrawmethod>TileY</centredrawmethod>", false, 0.5f, 0.3f, 11, 6,
                  {0.08f, 0.2f, 0.42f, 0.26f}, {8, 4, 24, 10}},
        FrameCase{"UnknownMethodStretches", "<centredrawmethod>wobble</centredrawmethod>", false, 0.5f, 0.3f, 9, 4,
                  {0.08f, 0.04f, 0.42f, 0.26f}, {8, 4, 24, 12}}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

class VX5EntityGUIFrameTest : public testing::Test
{
protected:
    VX5EntityGUIFrame* AddFrame()
    {
        app.Define("<entity><class>guiframe</class><type>panel</type>" + Borders + "</entity>");
        return dynamic_cast<VX5EntityGUIFrame*>(app.Add("guiframe", "panel", nullptr, "frame"));
    }

    WidgetTestApplication app;
};

TEST_F(VX5EntityGUIFrameTest, ShouldRebuildItsCellsWhenItIsResizedOrTurnedOutside)
{
    VX5EntityGUIFrame* frame = AddFrame();
    frame->SetSize(0.5f, 0.3f);
    frame->Think(16.0f);
    ExpectBounds({0.42f, 0.26f, 0.5f, 0.3f}, PositionBounds(frame->GetQuads()[8]), "before");
    frame->SetSize(0.6f, 0.4f);
    frame->Think(16.0f);
    ExpectBounds({0.52f, 0.36f, 0.6f, 0.4f}, PositionBounds(frame->GetQuads()[8]), "resized");
    frame->SetOutside(true);
    EXPECT_TRUE(frame->IsOutside());
    EXPECT_TRUE(frame->IsDirty());
    frame->Think(16.0f);
    ExpectBounds({0.6f, 0.4f, 0.68f, 0.44f}, PositionBounds(frame->GetQuads()[8]), "outside");
    EXPECT_EQ(9u, frame->GetQuadCount());
}

TEST_F(VX5EntityGUIFrameTest, ShouldSetItsTextureParameterEvenWithoutATexture)
{
    VX5EntityGUIFrame* frame = AddFrame();
    frame->Think(16.0f);
    ASSERT_EQ(1u, frame->GetParams().GetCount());
    const auto* texture = dynamic_cast<const VX5ShaderTextureParam*>(frame->GetParams().Find("TexClr"));
    ASSERT_NE(nullptr, texture);
    EXPECT_FALSE(texture->HasTexture());
    // A rebuild keeps the one parameter.
    frame->Rebuild();
    EXPECT_EQ(1u, frame->GetParams().GetCount());
}

TEST(VX5EntityGUIFrameType, ShouldReadItsKeysAndAnswerItsClassIds)
{
    WidgetTestApplication app;
    app.Define("<entity><class>guiframe</class><type>panel</type><texture>images/gui/frame.png</texture>"
               "<bottomdrawmethod>tilexy</bottomdrawmethod><rightdrawmethod>tiley</rightdrawmethod></entity>");
    const auto* type = dynamic_cast<const VX5EntityGUIFrameType*>(
        app.Entities().FindType(VX5EntitySpec{"guiframe", "panel"}, VX5EntityGUIFrameType::ClassId));
    ASSERT_NE(nullptr, type);
    EXPECT_EQ("images/gui/frame.png", type->GetTextureName());
    EXPECT_EQ(VX5EntityGUIFrameType::DrawMethod::Tile, type->GetDrawMethod(VX5EntityGUIFrameType::Bottom));
    EXPECT_EQ(VX5EntityGUIFrameType::DrawMethod::TileY, type->GetDrawMethod(VX5EntityGUIFrameType::Right));
    EXPECT_EQ(VX5EntityGUIFrameType::DrawMethod::Stretch, type->GetDrawMethod(VX5EntityGUIFrameType::Top));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("GFRM")));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("GSPG")));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("GUIE")));
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("GBTN")));
}
} // namespace
