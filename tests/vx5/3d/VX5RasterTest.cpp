// Tests of the raster routines on regions whose rows are padded: the drawn texels compared as
// pictures, the padding checked untouched, and blended bytes compared one by one.
#include "vx5/3d/VX5Raster.h"
#include "vx5/2d/VX5DynamicPoly.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/3d/VX5RasterBlit.h"
#include "vx5/3d/VX5RasterPath.h"
#include "vx5/types/VX5Colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t Argb = VX5Colour::FormatA8R8G8B8;
// Not zero, so that a routine clearing or copying whole pitches is caught in the padding as well.
constexpr uint8_t Padding = 0xCD;
// All four bytes are non-zero and differ, so a drawn texel shows up in Picture().
const VX5ByteColour Ink{0x10, 0x20, 0x30, 0x40};

// An A8R8G8B8 (or other) region in memory of exactly height × pitch bytes, rows padded with a
// marker byte, texels starting at zero.
class PaddedImage
{
public:
    // An 8 x 6 image with 12 bytes of padding has a pitch of 8 * 4 + 12 = 44 and 264 bytes in all.
    // The last row is padded too, so an overrun there is noticed as on any other row.
    PaddedImage(int32_t width, int32_t height, int32_t padding, uint32_t format = Argb)
        : m_bytes(static_cast<size_t>(height) * (width * VX5BytesPerPixel(format) + padding), Padding)
    {
        region.width = width;
        region.height = height;
        region.format = format;
        region.pitch = width * VX5BytesPerPixel(format) + padding;
        // The region points into this object's own m_bytes, so it may be used only while the image
        // lives, and the vector must not be resized. A copied image would still point at the bytes
        // of its source.
        region.bits = m_bytes.data();
        // Texel returns a byte pointer, so the count is in bytes. Only the texels are zeroed and
        // the marker stays behind them.
        for (int32_t y = 0; y < height; ++y)
            std::fill_n(region.Texel(0, y, VX5BytesPerPixel(format)), width * VX5BytesPerPixel(format), 0);
    }

    // The pointer is writable even on a const image, because the constness covers the region's
    // members and not the bytes they point to. The tests rely on this to draw into const images.
    uint8_t* At(int32_t x, int32_t y) const { return region.Texel(x, y, VX5BytesPerPixel(region.format)); }
    // Writes four bytes in memory order blue, green, red, alpha, so it is meant for four-byte
    // formats. With a two-byte format it would run into the next texel or the padding.
    void Set(int32_t x, int32_t y, uint8_t b, uint8_t g, uint8_t r, uint8_t a) const
    {
        uint8_t* t = At(x, y);
        t[0] = b;
        t[1] = g;
        t[2] = r;
        t[3] = a;
    }

    // '#' for a texel holding something, '.' for an empty one, one text per row.
    std::vector<std::string> Picture() const
    {
        // A texel counts as filled if any of its bytes is non-zero, alpha included. One that was
        // drawn but ended as four zeros looks empty, which matters when reading the pictures of
        // blended results.
        const int32_t bytes = VX5BytesPerPixel(region.format);
        std::vector<std::string> rows;
        for (int32_t y = 0; y < region.height; ++y)
        {
            std::string row;
            for (int32_t x = 0; x < region.width; ++x)
            {
                bool any = false;
                for (int32_t i = 0; i < bytes; ++i)
                    any = any || At(x, y)[i] != 0;
                row += any ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }

    bool PaddingIntact() const
    {
        // The check runs from the end of the texels to the pitch in every row and stops at the
        // first changed byte.
        const int32_t used = region.width * VX5BytesPerPixel(region.format);
        for (int32_t y = 0; y < region.height; ++y)
            for (int32_t i = used; i < region.pitch; ++i)
                if (region.bits[static_cast<size_t>(y) * region.pitch + i] != Padding)
                    return false;
        return true;
    }

    VX5RasterRegion region;

private:
    std::vector<uint8_t> m_bytes;
};

std::unique_ptr<VX5DynamicPoly> Polygon(std::initializer_list<VX5Vector> points)
{
    // Points are added in the order given, which sets the edges. The polygon is not closed by a
    // repeated first point.
    auto polygon = std::make_unique<VX5DynamicPoly>();
    for (const VX5Vector& p : points)
        polygon->AddPoint(p);
    return polygon;
}

struct DrawCase
{
    const char* name;
    // Returns the routine's own answer where the case checks it. Cases whose lambda ends in return
    // true test the picture only.
    bool (*draw)(const VX5RasterRegion&);
    bool expectedAnswer;
    std::vector<std::string> expected;
};

class VX5RasterDrawing : public testing::TestWithParam<DrawCase>
{
};

TEST_P(VX5RasterDrawing, ShouldDrawTheExpectedTexelsWithinEachPaddedRow)
{
    const DrawCase& c = GetParam();
    const PaddedImage image(8, 6, 12);
    EXPECT_EQ(c.expectedAnswer, c.draw(image.region));
    EXPECT_EQ(c.expected, image.Picture());
    EXPECT_TRUE(image.PaddingIntact());
}

// Horizontal and vertical lines include both ends and may be reversed: 6 to -3 on row 2 fills
// columns 0 to 6. VX5DrawLine leaves out its end point and cuts off fractions: from (0, 0) to (5,
// 3) the rows are 0, 0.6, 1.2, 1.8 and 2.4, drawn as 0, 0, 1, 1, 2. It answers true even when
// nothing is visible, while a horizontal line outside the region answers false. The whole integer
// range spans 2^32 - 1, which needs more than 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Shapes, VX5RasterDrawing,
    testing::Values(DrawCase{"ReversedClippedHLine",
                             [](const VX5RasterRegion& r) { return VX5DrawHLine(r, 2, 6, -3, Ink); },
                             true,
                             {"........", "........", "#######.", "........", "........", "........"}},
                    DrawCase{"HLineOutside",
                             [](const VX5RasterRegion& r) { return VX5DrawHLine(r, 2, 8, 12, Ink); },
                             false,
                             {"........", "........", "........", "........", "........", "........"}},
                    DrawCase{"HLineOnMissingRow",
                             [](const VX5RasterRegion& r) { return VX5DrawHLine(r, 6, 0, 3, Ink); },
                             false,
                             {"........", "........", "........", "........", "........", "........"}},
                    DrawCase{"ClippedVLine",
                             [](const VX5RasterRegion& r) { return VX5DrawVLine(r, 7, 3, 40, Ink); },
                             true,
                             {"........", "........", "........", ".......#", ".......#", ".......#"}},
                    DrawCase{"LineWithoutItsEndPoint",
                             [](const VX5RasterRegion& r) { return VX5DrawLine(r, 0, 0, 5, 3, Ink); },
                             true,
                             {"##......", "..##....", "....#...", "........", "........", "........"}},
                    DrawCase{"LineOfLengthZero",
                             [](const VX5RasterRegion& r) { return VX5DrawLine(r, 3, 3, 3, 3, Ink); },
                             true,
                             {"........", "........", "........", "........", "........", "........"}},
                    DrawCase{"LineLeavingTheRegion",
                             [](const VX5RasterRegion& r) { return VX5DrawLine(r, 5, 4, 10, 9, Ink); },
                             true,
                             {"........", "........", "........", "........", ".....#..", "......#."}},
                    DrawCase{"LineOfTheWholeIntegerRange",
                             [](const VX5RasterRegion& r)
                             { return VX5DrawLine(r, -2147483647 - 1, 2, 2147483647, 2, Ink); },
                             true,
                             {"........", "........", "########", "........", "........", "........"}},
                    DrawCase{"LineWhose24Point8StepNeedsMoreThan32Bits",
                             [](const VX5RasterRegion& r)
                             { return VX5DrawLine(r, 0, 0, 1 << 24, 1 << 24, Ink); },
                             true,
                             {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#.."}},
                    DrawCase{"LineEntirelyOutside",
                             [](const VX5RasterRegion& r)
                             { return VX5DrawLine(r, -1000, 10, 1000, 12, Ink); },
                             true,
                             {"........", "........", "........", "........", "........", "........"}},
                    DrawCase{"Circle",
                             [](const VX5RasterRegion& r) { return VX5DrawCircle(r, 3, 2, 2, Ink); },
                             true,
                             {"..###...", ".#...#..", ".#...#..", ".#...#..", "..###...", "........"}},
                    DrawCase{"ClippedRectangle",
                             [](const VX5RasterRegion& r) { return VX5DrawRectangle(r, 4, 1, 6, 4, Ink); },
                             true,
                             {"........", "....####", "....#...", "....#...", "....####", "........"}},
                    DrawCase{"ClippedFilledRectangle",
                             [](const VX5RasterRegion& r)
                             {
                                 // The last two numbers are a width and a height: 5 columns from
                                 // -2 end at column 2, so three of them are visible.
                                 VX5FillRectangle(r, -2, 4, 5, 9, Ink);
                                 return true;
                             },
                             true,
                             {"........", "........", "........", "........", "###.....", "###....."}},
                    DrawCase{"PolygonOutline",
                             [](const VX5RasterRegion& r) {
                                 // The fraction of 1.9 is cut off, giving column 1. Rounding to 2
                                 // would slant the left edge. All corners are present although a
                                 // single line omits its end point, since the next edge starts
                                 // there.
                                 return VX5DrawPolygon(r, *Polygon({{1, 1}, {5, 1}, {5, 4}, {1.9f, 4}}), Ink);
                             },
                             true,
                             {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
                    DrawCase{"PolygonWithPointsBeyondTheIntegerRangeAndNoNumber",
                             [](const VX5RasterRegion& r) {
                                 // Converting such floats straight to an integer is undefined in
                                 // C++, so they have to be bounded first. The single texel at (0,
                                 // 0) is where the point that is no number ends up.
                                 return VX5DrawPolygon(
                                     r, *Polygon({{-1e30f, 1}, {1e30f, 1}, {std::nanf(""), std::nanf("")}}),
                                     Ink);
                             },
                             true,
                             {"#.......", "########", "........", "........", "........", "........"}},
                    DrawCase{
                        "FillWithAPointThatIsNoNumber",
                        [](const VX5RasterRegion& r) {
                            // Both edges that cross the rows end at the bad point, so the left and
                            // the right crossing are both column 0 and each row gets one texel.
                            return VX5FillPolygon(r, *Polygon({{0, 0}, {1e30f, 0}, {std::nanf(""), 6}}), Ink);
                        },
                        // A crossing that is no number counts as column 0.
                        true,
                        {"#.......", "#.......", "#.......", "#.......", "#.......", "#......."}},
                    DrawCase{"FilledSquareWithBothEndTexels",
                             [](const VX5RasterRegion& r) {
                                 // Columns 1 to 5 are filled with both ends included, but rows
                                 // only from 1 to 3, because the centre of row 4, at 4.5, lies
                                 // below the polygon.
                                 return VX5FillPolygon(r, *Polygon({{1, 1}, {5, 1}, {5, 4}, {1, 4}}), Ink);
                             },
                             true,
                             {"........", ".#####..", ".#####..", ".#####..", "........", "........"}},
                    DrawCase{"FilledTriangle",
                             [](const VX5RasterRegion& r) {
                                 // Rows are cut at their centres and the crossing loses its
                                 // fraction. On row 2 the slanted edge is at 8 - 2.5 * 8 / 6 =
                                 // 4.67, so columns 0 to 4 are filled. On row 5 it is at 0.67,
                                 // which leaves column 0.
                                 return VX5FillPolygon(r, *Polygon({{0, 0}, {8, 0}, {0, 6}}), Ink);
                             },
                             true,
                             {"########", "#######.", "#####...", "####....", "###.....", "#......."}},
                    DrawCase{"FillFarBeyondTheRegion",
                             [](const VX5RasterRegion& r) {
                                 // The crossings lie far outside on both sides, so spans and rows
                                 // must be clipped before any texel is addressed.
                                 return VX5FillPolygon(
                                     r, *Polygon({{-100000, -100000}, {200000, -100000}, {50, 300000}}), Ink);
                             },
                             true,
                             {"########", "########", "########", "########", "########", "########"}},
                    DrawCase{"FillOfTwoPoints",
                             [](const VX5RasterRegion& r) {
                                 // Two points enclose no area, so the fill is refused and draws
                                 // nothing, although the points themselves lie in or at the edge
                                 // of the region.
                                 return VX5FillPolygon(r, *Polygon({{0, 0}, {8, 6}}), Ink);
                             },
                             false,
                             {"........", "........", "........", "........", "........", "........"}},
                    DrawCase{"Fill",
                             [](const VX5RasterRegion& r)
                             {
                                 VX5Fill(r, Ink);
                                 return true;
                             },
                             true,
                             {"########", "########", "########", "########", "########", "########"}},
                    DrawCase{"PathDots",
                             [](const VX5RasterRegion& r)
                             {
                                 // The last vector scales the path by 2: it runs from (1, 3) to
                                 // (7, 3), and the dots cover columns 1 to 6 without the end at 7.
                                 VX5LineSegment line;
                                 line.SetPoints(0.5f, 1.5f, 3.5f, 1.5f);
                                 return VX5DrawPathDots(r, &line, VX5Colour(1, 1, 1, 1), 0.0f,
                                                        VX5Vector(0, 0), VX5Vector(2, 2));
                             },
                             true,
                             {"........", "........", "........", ".######.", "........", "........"}},
                    DrawCase{"PathWithoutAStep",
                             [](const VX5RasterRegion& r)
                             {
                                 // Scaling by 0 puts the whole path on one spot, leaving no length
                                 // to step along, so the answer is false.
                                 VX5LineSegment line;
                                 line.SetPoints(0, 0, 4, 4);
                                 return VX5DrawPathDots(r, &line, VX5Colour(1, 1, 1, 1), 0.0f,
                                                        VX5Vector(0, 0), VX5Vector(0, 0));
                             },
                             false,
                             {"........", "........", "........", "........", "........", "........"}}),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// The colour is listed as blue, green, red, alpha, and packed holds the texel as a number, blue in
// the lowest bits.
struct PackCase
{
    uint32_t format;
    VX5ByteColour colour;
    uint32_t packed;
    int32_t bytes;
};

class VX5RasterPacking : public testing::TestWithParam<PackCase>
{
};

TEST_P(VX5RasterPacking, ShouldPackTheByteColourForTheFormat)
{
    const PackCase& c = GetParam();
    EXPECT_EQ(c.packed, VX5PackColour(c.format, c.colour));
    EXPECT_EQ(c.bytes, VX5BytesPerPixel(c.format));
}

// Sixteen-bit formats keep the top bits of each channel. For format 23, {0x08, 0x04, 0x80} gives
// 0x80 >> 3 = 16 shifted by 11, 0x04 >> 2 = 1 shifted by 5, and 0x08 >> 3 = 1, together 0x8021.
// Format 25 sets its top bit from alpha, already at 1, while 24 leaves it clear. Format 28 keeps
// alpha alone, and 26 and 50 pack to 0 but still have a texel size.
INSTANTIATE_TEST_SUITE_P(Formats, VX5RasterPacking,
                         testing::Values(PackCase{20, {0x12, 0x34, 0x56, 0x78}, 0x563412u, 3},
                                         PackCase{21, {0x12, 0x34, 0x56, 0x78}, 0x78563412u, 4},
                                         PackCase{22, {0x12, 0x34, 0x56, 0x78}, 0x563412u, 4},
                                         PackCase{23, {0xFF, 0xFF, 0xFF, 0}, 0xFFFFu, 2},
                                         PackCase{23, {0x08, 0x04, 0x80, 0}, 0x8021u, 2},
                                         PackCase{24, {0xFF, 0xFF, 0xFF, 0}, 0x7FFFu, 2},
                                         PackCase{25, {0xFF, 0xFF, 0xFF, 1}, 0xFFFFu, 2},
                                         PackCase{25, {0x08, 0x08, 0x08, 0}, 0x0421u, 2},
                                         PackCase{26, {1, 2, 3, 4}, 0u, 2},
                                         PackCase{28, {1, 2, 3, 0x9A}, 0x9Au, 1},
                                         PackCase{50, {1, 2, 3, 4}, 0u, 1}));

TEST(VX5Raster, ShouldWriteSixteenBitTexelsWithTheirOwnPitch)
{
    const PaddedImage image(4, 3, 5, VX5Colour::FormatR5G6B5);
    // The colour packs to 0x8021, stored low byte first, so 0x21 precedes 0x80. The pitch here is
    // 4 * 2 + 5 = 13, an odd number, so rows cannot be addressed in whole texels.
    VX5DrawHLine(image.region, 1, 1, 2, VX5ByteColour{0x08, 0x04, 0x80, 0});
    EXPECT_EQ(0x21, image.At(1, 1)[0]);
    EXPECT_EQ(0x80, image.At(1, 1)[1]);
    EXPECT_EQ(0x21, image.At(2, 1)[0]);
    EXPECT_EQ((std::vector<std::string>{"....", ".##.", "...."}), image.Picture());
    EXPECT_TRUE(image.PaddingIntact());
}

TEST(VX5Raster, ShouldClearOnlyTheTexelsOfEveryRow)
{
    const PaddedImage image(5, 4, 7);
    // A new image is already zero, so it is filled first to give the clear something to remove.
    VX5Fill(image.region, Ink);
    VX5ClearRect(image.region);
    EXPECT_EQ((std::vector<std::string>{".....", ".....", ".....", "....."}), image.Picture());
    EXPECT_TRUE(image.PaddingIntact());
}

TEST(VX5Raster, ShouldBlendARepeatingPatternIntoAFilledPolygon)
{
    const PaddedImage target(6, 3, 8);
    const PaddedImage pattern(2, 1, 4);
    // One opaque and one fully transparent texel, so the two extremes of the blend alternate along
    // the span.
    pattern.Set(0, 0, 200, 100, 50, 255);
    pattern.Set(1, 0, 0, 0, 0, 0);
    target.Set(1, 1, 10, 20, 30, 40);
    target.Set(2, 1, 10, 20, 30, 40);
    ASSERT_TRUE(VX5FillPolygonPattern(target.region, *Polygon({{1, 1}, {5, 1}, {5, 2}, {1, 2}}),
                                      pattern.region, VX5Vector(0, 0), VX5Vector(1, 1)));
    // Span 1 to 5 on row 1: four texels from column 1, pattern columns 1, 0, 1, 0.
    EXPECT_EQ(10 * 255 >> 8, target.At(1, 1)[0]);
    // Even under a transparent pattern texel the target is multiplied by 255 and shifted by 8, so
    // it loses a little: 10 becomes 9 and 40 becomes 39.
    EXPECT_EQ(40 * 255 >> 8, target.At(1, 1)[3]);
    // Under the opaque texel the target's share is 0 and the pattern's is 200 * 255 >> 8 = 199.
    // Alpha is blended the same way, so 255 becomes 254.
    EXPECT_EQ(199, target.At(2, 1)[0]);
    EXPECT_EQ(99, target.At(2, 1)[1]);
    EXPECT_EQ(49, target.At(2, 1)[2]);
    EXPECT_EQ(254, target.At(2, 1)[3]);
    // Column 1 shows only because it was set beforehand. Column 3 is transparent over zeros and
    // stays empty. Column 5 is not drawn, unlike in the plain fill, which includes the right end.
    EXPECT_EQ((std::vector<std::string>{"......", ".##.#.", "......"}), target.Picture());
    EXPECT_TRUE(target.PaddingIntact());
    // A target in a sixteen-bit format is refused. The temporary image lives until the end of the
    // full expression, so its region stays valid during the call.
    EXPECT_FALSE(VX5FillPolygonPattern(PaddedImage(2, 2, 0, VX5Colour::FormatR5G6B5).region,
                                       *Polygon({{0, 0}, {2, 0}, {2, 2}}), pattern.region, VX5Vector(),
                                       VX5Vector(1, 1)));
}

TEST(VX5RasterBlit, ShouldCopyRowByRowBetweenRegionsOfDifferentPitches)
{
    const PaddedImage source(3, 2, 0);
    const PaddedImage target(3, 2, 9);
    source.Set(2, 1, 1, 2, 3, 4);
    source.Set(0, 0, 5, 6, 7, 8);
    // The pitches are 12 and 21 bytes. Copying both rows as one block would put the second row in
    // the wrong place and overwrite padding.
    ASSERT_TRUE(VX5CopyRect(target.region, source.region));
    EXPECT_EQ(0, std::memcmp(source.At(2, 1), target.At(2, 1), 4));
    EXPECT_EQ(0, std::memcmp(source.At(0, 0), target.At(0, 0), 4));
    EXPECT_EQ((std::vector<std::string>{"#..", "..#"}), target.Picture());
    EXPECT_TRUE(target.PaddingIntact());
    // Regions of different formats are refused, not converted.
    EXPECT_FALSE(VX5CopyRect(PaddedImage(3, 2, 0, VX5Colour::FormatR5G6B5).region, source.region));
}

TEST(VX5RasterBlit, ShouldScaleACopyNearestNeighbour)
{
    const PaddedImage source(2, 2, 4);
    const PaddedImage target(4, 4, 3);
    source.Set(1, 0, 9, 9, 9, 9);
    // The same call scales when the sizes differ. Target columns 0 to 3 read source columns 0, 0,
    // 1, 1, so the one set texel becomes a 2 x 2 block.
    ASSERT_TRUE(VX5CopyRect(target.region, source.region));
    EXPECT_EQ((std::vector<std::string>{"..##", "..##", "....", "...."}), target.Picture());
    EXPECT_TRUE(target.PaddingIntact());
}

TEST(VX5RasterBlit, ShouldClipABlitAtTheTargetsEdges)
{
    const PaddedImage source(3, 2, 6);
    source.Set(0, 0, 1, 1, 1, 1);
    source.Set(1, 0, 2, 2, 2, 2);
    source.Set(2, 1, 3, 3, 3, 3);
    const PaddedImage target(4, 3, 10);
    // Source column 0 falls left of the target and source row 1 below it. Only source texels (1,
    // 0) and (2, 0) land inside, and the second of them is empty.
    ASSERT_TRUE(VX5Blit(target.region, source.region, -1, 2));
    EXPECT_EQ((std::vector<std::string>{"....", "....", "#..."}), target.Picture());
    EXPECT_EQ(2, target.At(0, 2)[0]);
    EXPECT_TRUE(target.PaddingIntact());
    // A blit wholly outside the target still succeeds and changes nothing.
    EXPECT_TRUE(VX5Blit(target.region, source.region, 4, 0));
    EXPECT_EQ((std::vector<std::string>{"....", "....", "#..."}), target.Picture());
}

TEST(VX5RasterBlit, ShouldBlendABlitByTheSourceAlpha)
{
    const PaddedImage source(1, 1, 3);
    const PaddedImage target(2, 1, 5);
    source.Set(0, 0, 200, 100, 0, 128);
    target.Set(1, 0, 100, 100, 100, 7);
    ASSERT_TRUE(VX5BlitAlpha(target.region, source.region, 1, 0));
    // Each product is shifted on its own and the target weighs 255 - 128 = 127: 100 + 49 = 149.
    // Adding before the shift could give a result one higher for other values.
    EXPECT_EQ((200 * 128 >> 8) + (100 * 127 >> 8), target.At(1, 0)[0]);
    EXPECT_EQ((100 * 128 >> 8) + (100 * 127 >> 8), target.At(1, 0)[1]);
    EXPECT_EQ(100 * 127 >> 8, target.At(1, 0)[2]);
    // The plain alpha blit sets the target's alpha to 255, whatever the source and the target
    // held.
    EXPECT_EQ(255, target.At(1, 0)[3]);
    ASSERT_TRUE(VX5BlitAlphaScaled(target.region, source.region, 0, 0, 1, 1));
    // The scaled form blends alpha like the colours, 128 * 128 >> 8 = 64 over an empty texel, and
    // does not force it to 255.
    EXPECT_EQ(128 * 128 >> 8, target.At(0, 0)[3]);
    EXPECT_TRUE(target.PaddingIntact());
}

TEST(VX5RasterBlit, ShouldLeaveTexelsMaskedAboveTheLevel)
{
    const PaddedImage source(2, 1, 2);
    source.Set(0, 0, 255, 255, 255, 255);
    source.Set(1, 0, 255, 255, 255, 255);
    const PaddedImage target(2, 1, 6);
    target.Set(1, 0, 0, 0, 0, 0);
    // One mask byte per target texel. A texel is drawn if its byte is not above the level, and the
    // byte is then raised to the level.
    uint8_t mask[2] = {3, 9};
    ASSERT_TRUE(VX5BlitMasked(target.region, source.region, 0, 0, mask, 5));
    // Colours are blended, so 255 becomes 255 * 255 >> 8 = 254, while alpha is set to 255.
    EXPECT_EQ(254, target.At(0, 0)[0]);
    EXPECT_EQ(255, target.At(0, 0)[3]);
    EXPECT_EQ(0, target.At(1, 0)[0]);
    EXPECT_EQ(5, mask[0]);
    EXPECT_EQ(9, mask[1]);
    // The mask now holds 5 and 9. A byte equal to the level still lets the texel through, so both
    // are drawn and both end at 9.
    ASSERT_TRUE(VX5BlitMaskedScaled(target.region, source.region, 0, 0, 2, 1, mask, 9));
    EXPECT_EQ(254, target.At(1, 0)[0]);
    EXPECT_EQ(9, mask[0]);
}

TEST(VX5RasterBlit, ShouldStampTheBrushIntensityInTheColour)
{
    const PaddedImage brush(1, 1, 1);
    // The brush's intensity is read from its first byte, blue. Its alpha is 0 here and has no
    // effect.
    brush.Set(0, 0, 128, 0, 0, 0);
    const PaddedImage target(2, 2, 4);
    target.Set(1, 1, 100, 100, 100, 200);
    ASSERT_TRUE(VX5StampBrush(target.region, brush.region, 1, 1, VX5Colour(1, 0, 0, 1)));
    EXPECT_EQ(100 * 127 >> 8, target.At(1, 1)[0]);
    // The target keeps 100 * 127 >> 8 = 49 and the red of the stamp adds 255 * 128 >> 8 = 127,
    // giving 176. Blue, absent from the stamp colour, only fades to 49.
    EXPECT_EQ((100 * 127 >> 8) + (255 * 128 >> 8), target.At(1, 1)[2]);
    EXPECT_EQ(255, target.At(1, 1)[3]);
    ASSERT_TRUE(VX5StampBrushScaled(target.region, brush.region, 0, 0, 2, 1, VX5Colour(1, 1, 1, 1)));
    // The upper row comes from the scaled stamp, two texels wide and one high. The texel at (1, 1)
    // is left from the first stamp.
    EXPECT_EQ((std::vector<std::string>{"##", ".#"}), target.Picture());
    EXPECT_TRUE(target.PaddingIntact());
}

TEST(VX5RasterBlit, ShouldCrossFadeTwoRegionsByTheWeight)
{
    const PaddedImage a(2, 1, 3);
    const PaddedImage b(1, 1, 5);
    a.Set(0, 0, 200, 200, 200, 200);
    a.Set(1, 0, 100, 100, 100, 100);
    b.Set(0, 0, 50, 50, 50, 50);
    const PaddedImage target(2, 1, 7);
    // The weight belongs to the first region: 0.5 * 255 is cut to 127, leaving 128 for the second.
    // At column 0 that is 99 + 25 = 124. The second region is one texel wide and is stretched over
    // both columns.
    ASSERT_TRUE(VX5CrossFade(target.region, a.region, b.region, 0.5f));
    EXPECT_EQ((200 * 127 >> 8) + (50 * 128 >> 8), target.At(0, 0)[0]);
    EXPECT_EQ((100 * 127 >> 8) + (50 * 128 >> 8), target.At(1, 0)[3]);
    // Full weight must give the source exactly. The blend formula would turn 100 into 100 * 255 >>
    // 8 = 99, and likewise 50 into 49 at weight 0.
    ASSERT_TRUE(VX5CrossFade(target.region, a.region, b.region, 1.0f));
    EXPECT_EQ(100, target.At(1, 0)[0]);
    ASSERT_TRUE(VX5CrossFade(target.region, a.region, b.region, 0.0f));
    EXPECT_EQ(50, target.At(1, 0)[0]);
    EXPECT_TRUE(target.PaddingIntact());
}

TEST(VX5RasterPath, ShouldStampTheBrushAlongThePathAtItsSpacing)
{
    const PaddedImage brush(1, 1, 0);
    brush.Set(0, 0, 255, 0, 0, 0);
    const PaddedImage target(8, 2, 4);
    VX5LineSegment line;
    line.SetPoints(0.5f, 0.5f, 7.5f, 0.5f);
    // With a spacing of 2 the stamps fall at x = 0.5, 2.5, 4.5 and 6.5, which are columns 0, 2, 4
    // and 6.
    ASSERT_TRUE(VX5DrawPathBrush(target.region, &line, brush.region, 1.0f, 2.0f, VX5Colour(1, 1, 1, 1), 0.0f,
                                 VX5Vector(0, 0), VX5Vector(1, 1)));
    EXPECT_EQ((std::vector<std::string>{"#.#.#.#.", "........"}), target.Picture());
    // A spacing of 0 would never advance along the path, so it is refused, as is a null path
    // below.
    EXPECT_FALSE(VX5DrawPathBrush(target.region, &line, brush.region, 1.0f, 0.0f, VX5Colour(1, 1, 1, 1), 0.0f,
                                  VX5Vector(0, 0), VX5Vector(1, 1)));
    EXPECT_FALSE(VX5DrawPathBrush(target.region, nullptr, brush.region, 1.0f, 1.0f, VX5Colour(1, 1, 1, 1),
                                  0.0f, VX5Vector(0, 0), VX5Vector(1, 1)));
    EXPECT_TRUE(target.PaddingIntact());
}
} // namespace
