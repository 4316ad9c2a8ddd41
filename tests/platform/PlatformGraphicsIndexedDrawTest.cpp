// Tests of the checks that an indexed draw stays inside its index and vertex buffers.
#include "platform/PlatformGraphicsIndexedDraw.h"

#include "platform/PlatformGraphicsBufferMemory.h"
#include "platform/PlatformGraphicsIndexBuffer.h"
#include "platform/PlatformGraphicsVertexBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
using VertexMemory = PlatformGraphicsBufferMemory<PlatformGraphicsVertexBuffer>;
using IndexMemory = PlatformGraphicsBufferMemory<PlatformGraphicsIndexBuffer>;
using Type = PlatformPrimitiveType;

constexpr uint32_t FVF = PlatformFVFXYZ | PlatformFVFDiffuse; // 16 bytes a vertex

struct DrawCase
{
    const char* name;
    PlatformIndexedDraw draw;
    bool fits;
};

// Stream 0: 10 vertices after a 32-byte offset (192 bytes); indices 0 1 2, 2 3 4, 7 8 9, then 12.
class PlatformGraphicsIndexedDrawFits : public testing::TestWithParam<DrawCase>
{
protected:
    void SetUp() override
    {
        auto vertices = std::make_shared<VertexMemory>(nullptr, 192, 0, FVF);
        state.SetStream(0, vertices, 32, 0);
        state.SetFVF(FVF);
        const std::vector<uint16_t> values = {0, 1, 2, 2, 3, 4, 7, 8, 9, 12};
        indices = std::make_shared<IndexMemory>(nullptr, static_cast<uint32_t>(values.size() * 2), 0,
                                                PlatformFormatIndex16);
        void* data = nullptr;
        ASSERT_EQ(PlatformResultOk, indices->Lock(0, 0, data, 0));
        std::memcpy(data, values.data(), values.size() * 2);
        ASSERT_EQ(PlatformResultOk, indices->Unlock());
        state.SetIndices(indices);
    }

    PlatformGraphicsStateBlock state;
    std::shared_ptr<IndexMemory> indices;
};
} // namespace

TEST_P(PlatformGraphicsIndexedDrawFits, ShouldAllowOnlyDrawsInsideTheirBuffers)
{
    EXPECT_EQ(GetParam().fits, PlatformIndexedDrawFits(state, indices->GetBytes(), GetParam().draw));
}

INSTANTIATE_TEST_SUITE_P(
    Draws, PlatformGraphicsIndexedDrawFits,
    testing::Values(DrawCase{"FirstTriangle", {Type::TriangleList, 0, 0, 3, 0, 1}, true},
                    DrawCase{"TwoTriangles", {Type::TriangleList, 0, 0, 5, 0, 2}, true},
                    DrawCase{"LastTriangleLastVertices", {Type::TriangleList, 0, 7, 3, 6, 1}, true},
                    DrawCase{"BaseVertexToTheLast", {Type::TriangleList, 5, 0, 5, 0, 2}, true},
                    DrawCase{"BaseVertexOnePast", {Type::TriangleList, 6, 0, 5, 0, 2}, false},
                    DrawCase{"NegativeBaseVertexWithinMinIndex", {Type::TriangleList, -7, 7, 3, 6, 1}, true},
                    DrawCase{"NegativeBaseVertexBeforeTheBuffer", {Type::TriangleList, -1, 0, 3, 0, 1}, false},
                    DrawCase{"IndexBelowMinIndex", {Type::TriangleList, 0, 1, 4, 0, 1}, false},
                    DrawCase{"IndexPastTheVertexRange", {Type::TriangleList, 0, 0, 4, 0, 2}, false},
                    DrawCase{"IndexNamingAVertexPastTheBuffer", {Type::PointList, 0, 0, 13, 9, 1}, false},
                    DrawCase{"VertexRangePastTheBuffer", {Type::TriangleList, 0, 0, 11, 0, 1}, false},
                    DrawCase{"IndicesPastTheEnd", {Type::TriangleList, 0, 0, 10, 8, 1}, false},
                    DrawCase{"StartIndexFarPastTheEnd", {Type::PointList, 0, 0, 10, 0xFFFFFFF0u, 1}, false},
                    DrawCase{"NoVertices", {Type::TriangleList, 0, 0, 0, 0, 1}, false},
                    DrawCase{"NoPrimitives", {Type::TriangleList, 0, 0, 3, 0, 0}, false},
                    DrawCase{"LineStrip", {Type::LineStrip, 0, 0, 5, 0, 5}, true}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST_F(PlatformGraphicsIndexedDrawFits, ShouldRefuseADrawWithoutIndicesStreamOrVertexFormat)
{
    const PlatformIndexedDraw draw{Type::TriangleList, 0, 0, 3, 0, 1};
    ASSERT_TRUE(PlatformIndexedDrawFits(state, indices->GetBytes(), draw));
    state.SetFVF(0);
    EXPECT_FALSE(PlatformIndexedDrawFits(state, indices->GetBytes(), draw));
    state.SetFVF(FVF);
    state.SetStream(0, nullptr, 0, 0);
    EXPECT_FALSE(PlatformIndexedDrawFits(state, indices->GetBytes(), draw));
    state.SetStream(0, std::make_shared<VertexMemory>(nullptr, 48, 0, FVF), 0, 0);
    state.SetIndices(nullptr);
    EXPECT_FALSE(PlatformIndexedDrawFits(state, indices->GetBytes(), draw));
}

TEST(PlatformGraphicsIndexedDraw, ShouldAcceptOnlyEvenNonEmptySixteenBitIndexBuffers)
{
    EXPECT_TRUE(PlatformIndexBufferRequestValid(2, 0, PlatformFormatIndex16));
    EXPECT_TRUE(PlatformIndexBufferRequestValid(600, PlatformUsageDynamic | PlatformUsageWriteOnly,
                                                PlatformFormatIndex16));
    EXPECT_FALSE(PlatformIndexBufferRequestValid(0, 0, PlatformFormatIndex16));
    EXPECT_FALSE(PlatformIndexBufferRequestValid(3, 0, PlatformFormatIndex16));
    EXPECT_FALSE(PlatformIndexBufferRequestValid(4, PlatformUsageRenderTarget, PlatformFormatIndex16));
    EXPECT_FALSE(PlatformIndexBufferRequestValid(4, 0, 102));
}
