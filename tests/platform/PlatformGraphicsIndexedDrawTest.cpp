// Tests of the checks that an indexed draw stays inside its index buffer and the range of vertices it names.
#include "platform/PlatformGraphicsIndexedDraw.h"

#include "platform/PlatformGraphicsIndexBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Type = PlatformPrimitiveType;

// The numbers in a draw are, in order, the base vertex, the lowest index, the number of vertices
// in the range, the first index to read and the number of primitives.
struct DrawCase
{
    const char* name;
    PlatformIndexedDraw draw;
    bool fits;
    // The base vertex plus the lowest index, as in 5 + 0 = 5 or -7 + 7 = 0. It is compared for
    // draws that fit, so refused cases leave it out.
    uint32_t firstVertex = 0;
};

// The little-endian bytes of the indices 0 1 2, 2 3 4, 7 8 9, then 12.
const std::vector<uint8_t> Indices = {0, 0, 1, 0, 2, 0, 2, 0, 3, 0, 4, 0, 7, 0, 8, 0, 9, 0, 12, 0};

class PlatformGraphicsIndexedDrawFits : public testing::TestWithParam<DrawCase>
{
};
} // namespace

TEST_P(PlatformGraphicsIndexedDrawFits, ShouldAllowOnlyIndicesInsideTheBufferAndTheirRange)
{
    // No case expects 12345, so a draw that fits without setting the first vertex fails the
    // comparison.
    uint32_t first = 12345;
    EXPECT_EQ(GetParam().fits, PlatformIndexedDrawFits(Indices, GetParam().draw, first));
    if (GetParam().fits)
    {
        EXPECT_EQ(GetParam().firstVertex, first);
    }
}

// The buffer has ten indices. Two triangles read 0 1 2 2 3 4: a range of 5 vertices holds them and
// one of 4 does not, as index 4 is past 0 to 3. From index 8 a triangle needs entries 8 to 10, one
// too many. Five strip lines read six indices, the highest being 4. 0xFFFFFFF0 + 20 wraps to 4 in
// 32 bits, so the range must be checked without wrapping. A draw with no vertices or no primitives
// is refused, not treated as trivially inside.
INSTANTIATE_TEST_SUITE_P(
    Draws, PlatformGraphicsIndexedDrawFits,
    testing::Values(
        DrawCase{"FirstTriangle", {Type::TriangleList, 0, 0, 3, 0, 1}, true, 0},
        DrawCase{"TwoTriangles", {Type::TriangleList, 0, 0, 5, 0, 2}, true, 0},
        DrawCase{"LastTriangle", {Type::TriangleList, 0, 7, 3, 6, 1}, true, 7},
        DrawCase{"BaseVertexMovesTheRange", {Type::TriangleList, 5, 0, 5, 0, 2}, true, 5},
        DrawCase{"NegativeBaseVertexWithinMinIndex", {Type::TriangleList, -7, 7, 3, 6, 1}, true, 0},
        DrawCase{"NegativeBaseVertexBeforeTheFirst", {Type::TriangleList, -1, 0, 3, 0, 1}, false},
        DrawCase{"IndexBelowMinIndex", {Type::TriangleList, 0, 1, 4, 0, 1}, false},
        DrawCase{"IndexPastTheRange", {Type::TriangleList, 0, 0, 4, 0, 2}, false},
        DrawCase{"LastIndexInsideAWiderRange", {Type::PointList, 0, 0, 13, 9, 1}, true, 0},
        DrawCase{"LastIndexJustPastTheRange", {Type::PointList, 0, 0, 12, 9, 1}, false},
        DrawCase{"IndicesPastTheEnd", {Type::TriangleList, 0, 0, 10, 8, 1}, false},
        DrawCase{"LastIndexOfTheBuffer", {Type::PointList, 0, 12, 1, 9, 1}, true, 12},
        DrawCase{"StartIndexFarPastTheEnd", {Type::PointList, 0, 0, 10, 0xFFFFFFF0u, 1}, false},
        DrawCase{"RangePastTheVertexNumbers", {Type::PointList, 0x7FFFFFFF, 0xFFFFFFF0u, 20, 0, 1}, false},
        DrawCase{"NoVertices", {Type::TriangleList, 0, 0, 0, 0, 1}, false},
        DrawCase{"NoPrimitives", {Type::TriangleList, 0, 0, 3, 0, 0}, false},
        DrawCase{"LineStrip", {Type::LineStrip, 0, 0, 5, 0, 5}, true, 0}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST(PlatformGraphicsIndexedDraw, ShouldAcceptOnlyEvenNonEmptySixteenBitIndexBuffers)
{
    // Two bytes hold one 16-bit index, the smallest buffer there can be; 3 bytes would cut the
    // second index in half.
    EXPECT_TRUE(PlatformIndexBufferRequestValid(2, 0, PlatformFormatIndex16));
    EXPECT_TRUE(PlatformIndexBufferRequestValid(600, PlatformUsageDynamic | PlatformUsageWriteOnly,
                                                PlatformFormatIndex16));
    EXPECT_FALSE(PlatformIndexBufferRequestValid(0, 0, PlatformFormatIndex16));
    EXPECT_FALSE(PlatformIndexBufferRequestValid(3, 0, PlatformFormatIndex16));
    EXPECT_FALSE(PlatformIndexBufferRequestValid(4, PlatformUsageRenderTarget, PlatformFormatIndex16));
    // Refused for its format alone, as the size is even and usage 0 is accepted in the first
    // check.
    EXPECT_FALSE(PlatformIndexBufferRequestValid(4, 0, 102));
}
