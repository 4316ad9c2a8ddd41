// Tests of path ribbons: the strip along straight and curved paths, its caps and bands, the colour
// gradient, the vertex cap, the kept strip when nothing can be written, and the draw.
#include "game/scene/RMPathMesh.h"

#include "platform/PlatformGraphicsBufferMemory.h"
#include "support/ShaderTestApplication.h"
#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Vertex = RMPathMesh::Vertex;
using Memory = PlatformGraphicsBufferMemory<PlatformGraphicsVertexBuffer>;
using Texts = std::vector<std::string>;

// Without keys the ribbon stays white: the cap test expects 0xFFFFFFFF at every vertex.
const RMPathMesh::ColourGradient NoGradient;

// The offset is the distance along the whole chain at which this line starts. Chain only links
// pointers, so a second line behind one of length 10 must be given 10 here.
std::unique_ptr<VX5PathSegment> Line(float x1, float y1, float x2, float y2, float offset = 0.0f)
{
    auto line = std::make_unique<VX5LineSegment>();
    line->SetPoints(x1, y1, x2, y2);
    line->pathOffset = offset;
    return line;
}

// A counter-clockwise arc about the origin from angle 0 of the given length.
std::unique_ptr<VX5PathSegment> Arc(float radius, float length)
{
    auto arc = std::make_unique<VX5ArcSegment>();
    // Arc length over radius gives the end angle in radians: length 8 on radius 4 ends at angle 2.
    arc->SetFromAngles(VX5Vector(0.0f, 0.0f), radius, 0.0f, length / radius, false);
    return arc;
}

// Links the second chain behind the first.
std::unique_ptr<VX5PathSegment> Chain(std::unique_ptr<VX5PathSegment> first,
                                      std::unique_ptr<VX5PathSegment> second)
{
    // After release() the second pointer is empty, so the back link has to go through first->next.
    // The returned pointer holds the first segment; the second hangs on its raw next pointer.
    first->next = second.release();
    first->next->prev = first.get();
    return first;
}

// The ribbon is declared after the application it points to, so it is made later and destroyed
// earlier. Swapping the two members would let it outlive its application.
class RMPathMeshTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    // The first count vertices of the ribbon's buffer.
    std::vector<Vertex> Vertices(size_t count) const
    {
        // The cast is unchecked: it relies on the test application's device making memory-backed
        // buffers, whose bytes are read here without a lock.
        const auto& memory = static_cast<const Memory&>(*ribbon.GetBuffer()->GetBuffer());
        std::vector<Vertex> vertices(count);
        std::memcpy(vertices.data(), memory.GetBytes().data(), count * sizeof(Vertex));
        return vertices;
    }
    // A strip of n triangles has n + 2 vertices, so 6 triangles give 8. There must be a buffer:
    // call it after a Build, and not between Release and the next Build.
    std::vector<Vertex> Strip() const { return Vertices(ribbon.GetTriangleCount() + 2); }

    ShaderTestApplication app;
    RMPathMesh ribbon{&app};
};
} // namespace

TEST_F(RMPathMeshTest, ShouldCapAStraightSegmentWithOneBodyPairAndItsEndPair)
{
    const auto path = Line(0.0f, 0.0f, 10.0f, 0.0f);
    // Four pairs come out, 8 vertices or 6 triangles. With width 1 the cap's pairs lie half a
    // width before and after the start (-0.5 and 0.5), the single body pair at the path's end (10)
    // and the end pair a whole width beyond it (11).
    ribbon.Build(path.get(), 0.0f, 1.0f, 1, NoGradient);
    ASSERT_EQ(6u, ribbon.GetTriangleCount());
    EXPECT_EQ(RMPathMesh::BufferName, ribbon.GetBuffer()->GetName());
    EXPECT_EQ(RMPathMesh::VertexFormat, ribbon.GetBuffer()->GetFVF());
    // The buffer has room for the longest strip allowed, however few vertices this path needs.
    EXPECT_EQ(RMPathMesh::MaxVertices * sizeof(Vertex), ribbon.GetBuffer()->GetSize());
    // Path x is the vertex z, the path's normal (0, 1) the vertex x.
    const float expected[8][4] = {{0.5f, -0.5f, 0.0f, 0.0f}, {-0.5f, -0.5f, 0.125f, 0.0f},
                                  {0.5f, 0.5f, 0.0f, 0.25f}, {-0.5f, 0.5f, 0.125f, 0.25f},
                                  {0.5f, 10.0f, 0.0f, 0.5f}, {-0.5f, 10.0f, 0.125f, 0.5f},
                                  {0.5f, 11.0f, 0.0f, 0.0f}, {-0.5f, 11.0f, 0.125f, 0.0f}};
    const std::vector<Vertex> strip = Strip();
    for (size_t i = 0; i < strip.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(expected[i][0], strip[i].x);
        EXPECT_EQ(0.0f, strip[i].y);
        EXPECT_FLOAT_EQ(expected[i][1], strip[i].z);
        // Texture coordinates here are multiples of an eighth, which a float holds exactly, so
        // they are compared without the tolerance the positions get.
        EXPECT_EQ(expected[i][2], strip[i].u);
        EXPECT_EQ(expected[i][3], strip[i].v);
        EXPECT_EQ(0xFFFFFFFFu, strip[i].colour);
    }
}

// The v of the start cap's back and front pairs and of the end pair for each style.
struct StyleCase
{
    uint32_t style;
    float back;
    float front;
    float end;
};

class RMPathMeshStyleTest : public RMPathMeshTest, public testing::WithParamInterface<StyleCase>
{
};

TEST_P(RMPathMeshStyleTest, ShouldTakeTheTextureBandsOfTheStyle)
{
    const auto path = Line(0.0f, 0.0f, 10.0f, 0.0f);
    ribbon.Build(path.get(), 0.0f, 1.0f, GetParam().style, NoGradient);
    const std::vector<Vertex> strip = Strip();
    ASSERT_EQ(8u, strip.size());
    // Vertices come in pairs sharing one v, so indices 0, 2, 4 and 6 sample the cap's back, its
    // front, the body and the end. The body keeps 0.5 whatever the style.
    EXPECT_EQ(GetParam().back, strip[0].v);
    EXPECT_EQ(GetParam().front, strip[2].v);
    EXPECT_EQ(0.5f, strip[4].v);
    EXPECT_EQ(GetParam().end, strip[6].v);
}

INSTANTIATE_TEST_SUITE_P(Styles, RMPathMeshStyleTest,
                         testing::Values(StyleCase{0, 0.375f, 0.375f, 0.375f},
                                         StyleCase{1, 0.0f, 0.25f, 0.0f}, StyleCase{2, 0.0f, 0.25f, 0.75f},
                                         StyleCase{7, 0.0f, 0.25f, 0.375f}));

TEST_F(RMPathMeshTest, ShouldGiveNoEndPairWhenTheLastSegmentHasNoLength)
{
    // The second line starts and ends at (10, 0), so it has no direction to extend an end pair
    // along.
    const auto path = Chain(Line(0.0f, 0.0f, 10.0f, 0.0f), Line(10.0f, 0.0f, 10.0f, 0.0f, 10.0f));
    ribbon.Build(path.get(), 0.0f, 1.0f, 1, NoGradient);
    // Three pairs remain: 6 vertices, 4 triangles. The last one, at the path's end, takes v 0.375
    // instead of the body's 0.5.
    ASSERT_EQ(4u, ribbon.GetTriangleCount());
    const std::vector<Vertex> strip = Strip();
    EXPECT_FLOAT_EQ(10.0f, strip[4].z);
    EXPECT_EQ(0.375f, strip[4].v);
}

TEST_F(RMPathMeshTest, ShouldKeepTheEarlierStripWhenTheStartLiesBeyondThePath)
{
    const auto path = Line(0.0f, 0.0f, 10.0f, 0.0f);
    ribbon.Build(path.get(), 0.0f, 1.0f, 1, NoGradient);
    const std::vector<Vertex> before = Strip();
    const auto shorter = Line(0.0f, 0.0f, 3.0f, 0.0f);
    // Start 4 lies past the path's length of 3. Style 2 differs from the first build's style 1, so
    // a strip written by mistake would show in the bytes compared below.
    ribbon.Build(shorter.get(), 4.0f, 1.0f, 2, NoGradient);
    ribbon.Build(nullptr, 0.0f, 1.0f, 2, NoGradient);
    ASSERT_EQ(6u, ribbon.GetTriangleCount());
    const std::vector<Vertex> after = Strip();
    EXPECT_EQ(0, std::memcmp(before.data(), after.data(), before.size() * sizeof(Vertex)));
}

TEST_F(RMPathMeshTest, ShouldKeepTheEarlierStripAndCountWhenTheBufferCannotBeLocked)
{
    const auto path = Line(0.0f, 0.0f, 10.0f, 0.0f);
    ribbon.Build(path.get(), 0.0f, 1.0f, 1, NoGradient);
    void* data = nullptr;
    // The test holds the lock itself, which makes the lock inside the next Build fail.
    ASSERT_TRUE(ribbon.GetBuffer()->Lock(data));
    const auto curved = Arc(4.0f, 8.0f);
    ribbon.Build(curved.get(), 0.0f, 0.2f, 2, NoGradient);
    // This arc would otherwise give 68 vertices, or 66 triangles, so a count of 6 shows that the
    // failed build left it alone.
    EXPECT_EQ(6u, ribbon.GetTriangleCount());
    ASSERT_TRUE(ribbon.GetBuffer()->Unlock());
}

// Curved segments are stepped by a sixteenth of their length, at most 0.25, also a wide arc whose
// normal turns little over its first unit.
struct ArcCase
{
    float radius;
    float length;
    // The expected spacing of body pairs: length 2 gives 2 / 16 = 0.125, while length 8 would give
    // 0.5 and is held to 0.25.
    float step;
    // For length 2: 12 body pairs from 0.5 to 1.875, one held at 1.9, two cap pairs and the end
    // pair make 16 pairs, or 32 vertices.
    uint32_t vertices;
};

class RMPathMeshArcTest : public RMPathMeshTest, public testing::WithParamInterface<ArcCase>
{
};

TEST_P(RMPathMeshArcTest, ShouldStepAlongTheArc)
{
    const float radius = GetParam().radius;
    const auto path = Arc(radius, GetParam().length);
    ribbon.Build(path.get(), 0.0f, 0.2f, 2, NoGradient);
    const std::vector<Vertex> strip = Strip();
    ASSERT_EQ(GetParam().vertices, strip.size());
    // The body pairs after the cap, up to the one held half a width before the end.
    const auto angleOfPair = [&](size_t pair)
    {
        const Vertex& a = strip[2 * pair];
        const Vertex& b = strip[2 * pair + 1];
        // The middle of a pair lies on the arc. Path x is the vertex z, hence atan2(x, z); times
        // the radius it is the distance along. This holds up to half a turn, where atan2 wraps;
        // the longest case spans 2 radians.
        return std::atan2((a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f);
    };
    const size_t pairs = strip.size() / 2;
    EXPECT_NEAR(0.5f, angleOfPair(2) * radius, 1e-4f);
    // The loop stops before the held pair, whose gap is shorter than a step: for length 8 it runs
    // from 7.75 to 7.9.
    for (size_t pair = 3; pair + 2 < pairs; ++pair)
        EXPECT_NEAR(GetParam().step, (angleOfPair(pair) - angleOfPair(pair - 1)) * radius, 1e-4f) << pair;
    EXPECT_NEAR(GetParam().length - 0.1f, angleOfPair(pairs - 2) * radius, 1e-4f);
}

// Width 0.2: the body starts at the first step beyond 0.4 and ends at length - 0.1.
INSTANTIATE_TEST_SUITE_P(Arcs, RMPathMeshArcTest,
                         testing::Values(ArcCase{4.0f, 2.0f, 0.125f, 32}, ArcCase{4.0f, 8.0f, 0.25f, 68},
                                         ArcCase{16.0f, 8.0f, 0.25f, 68}));

TEST_F(RMPathMeshTest, ShouldEndWithTheEndPairRightAfterTheVertexLimit)
{
    // At steps of 0.25 this length asks for about 8000 pairs, far more than the buffer holds.
    const auto path = Arc(2.0f, 2000.0f);
    ribbon.Build(path.get(), 0.0f, 0.2f, 2, NoGradient);
    ASSERT_EQ(RMPathMesh::MaxVertices - 2, ribbon.GetTriangleCount());
    const std::vector<Vertex> strip = Strip();
    EXPECT_EQ(0.375f, strip[4997].v);
    EXPECT_EQ(0.75f, strip[4998].v);
    EXPECT_EQ(0.75f, strip[4999].v);
}

TEST_F(RMPathMeshTest, ShouldRunFromWhiteTowardsTheFirstKeyAndHoldTheLastKey)
{
    // The first key lies at 4, not 0, so white fades into red over that stretch. Halfway, at 2,
    // green and blue are 127.5, cut to 0x7F.
    const RMPathMesh::ColourGradient red{{4.0f, VX5Colour(1.0f, 0.0f, 0.0f, 1.0f)}};
    size_t cursor = 0;
    VX5Colour previous(1.0f, 1.0f, 1.0f, 1.0f);
    float previousDistance = 0.0f;
    const std::vector<std::pair<float, uint32_t>> expected{
        {0.0f, 0xFFFFFFFFu}, {2.0f, 0xFFFF7F7Fu}, {4.0f, 0xFFFF0000u}, {9.0f, 0xFFFF0000u}};
    // The calls share the cursor and the previous key, so the distances must rise from one call to
    // the next.
    for (const auto& [distance, colour] : expected)
        EXPECT_EQ(colour, RMPathMesh::GetGradientColour(distance, cursor, red, previous, previousDistance))
            << distance;
    // One past the only key: from there on its colour is held.
    EXPECT_EQ(1u, cursor);
}

TEST_F(RMPathMeshTest, ShouldColourTheRibbonAlongTheGradient)
{
    const RMPathMesh::ColourGradient gradient{{0.0f, VX5Colour(0.0f, 0.0f, 1.0f, 1.0f)},
                                              {10.0f, VX5Colour(0.0f, 1.0f, 0.0f, 1.0f)}};
    const auto path = Line(0.0f, 0.0f, 10.0f, 0.0f);
    ribbon.Build(path.get(), 0.0f, 1.0f, 1, gradient);
    const std::vector<Vertex> strip = Strip();
    // This vertex lies half a width before the start and still takes the colour of distance 0. A
    // key at 0 replaces the white start.
    EXPECT_EQ(0xFF0000FFu, strip[0].colour);
    EXPECT_EQ(0xFF00FF00u, strip[4].colour);
    // The end pair lies at 11, beyond the last key at 10, and holds its green.
    EXPECT_EQ(0xFF00FF00u, strip[6].colour);
}

TEST_F(RMPathMeshTest, ShouldMakeANewBufferAfterARelease)
{
    const auto path = Line(0.0f, 0.0f, 10.0f, 0.0f);
    ribbon.Build(path.get(), 0.0f, 1.0f, 1, NoGradient);
    ribbon.Release();
    EXPECT_EQ(nullptr, ribbon.GetBuffer());
    // The triangle count outlives the buffer, so it does not tell whether there is one to draw.
    EXPECT_EQ(6u, ribbon.GetTriangleCount());
    ribbon.Build(path.get(), 0.0f, 1.0f, 1, NoGradient);
    ASSERT_NE(nullptr, ribbon.GetBuffer());
    EXPECT_EQ(8u, Strip().size());
}

TEST_F(RMPathMeshTest, ShouldDrawOneStripForEveryPass)
{
    app.Write("resources/shaders/ribbon.shd", "<shader><method><pass><culling>none</culling></pass>"
                                              "<pass><culling>none</culling></pass></method></shader>");
    VX5Shader* shader = app.Shaders().LoadShader("ribbon.shd");
    ASSERT_NE(nullptr, shader);
    ASSERT_TRUE(shader->SelectMethod());
    // Drawn before any Build, when there is no strip yet; this and the draw with a null shader
    // below only have to return.
    ribbon.Draw(shader);
    const auto path = Line(0.0f, 0.0f, 10.0f, 0.0f);
    ribbon.Build(path.get(), 0.0f, 1.0f, 1, NoGradient);
    ribbon.Draw(nullptr);
    // Cleared after the build and the two earlier draws, so the log holds the calls of the last
    // draw alone.
    app.Device().GetCallLog().Clear();
    ribbon.Draw(shader);
    Texts draws;
    for (const std::string& call : app.Device().GetCallLog().GetTexts())
        if (call.rfind("DrawPrimitive", 0) == 0 || call.rfind("SetFVF", 0) == 0)
            draws.push_back(call);
    // One format call serves both passes, then each pass draws the strip once: 1 + 2 calls.
    ASSERT_EQ(3u, draws.size());
    EXPECT_EQ("SetFVF 322", draws[0]);
    // A triangle strip (5) from vertex 0 of the six triangles.
    EXPECT_EQ("DrawPrimitive 5 0 6", draws[1]);
    EXPECT_EQ(draws[1], draws[2]);
}
