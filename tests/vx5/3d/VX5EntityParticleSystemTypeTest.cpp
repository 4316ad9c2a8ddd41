// Tests of the particle system type: its definition, ageing, the quad build in each orientation and
// layout, the vertex buffer and the batched draw through the headless device.
#include "vx5/3d/VX5EntityParticleSystemType.h"

#include "support/CallLogTexts.h"
#include "support/MeshTestApplication.h"
#include "support/TestParticleEmitter.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Appends particles straight to the type, without an emitter, and checks the bytes built from them
// and the device calls that draw them. Each particle becomes six vertices in a memory array sized
// once from the limit, which RequestVertexStream, CacheShaderResources and UpdateParticles fill
// and copy to a vertex buffer. Drawing needs a shader, resources cached for that shader and a
// build that is not empty. Vertex reads the array back, and Calls reads the device's log.
class VX5EntityParticleSystemTypeTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    // The definition node is gone when this returns, so the type must have read all it needs in
    // its constructor.
    std::unique_ptr<TestParticleType> Type(const std::string& xml)
    {
        auto node = app.Definition(xml);
        return std::make_unique<TestParticleType>(&app, node.get());
    }
    // The pass count becomes part of the file name, so Shader(3) makes particles3.shd. Call it
    // before building a type whose definition names that file, because the constructor refuses a
    // shader it can't find.
    VX5Shader* Shader(int passes, const std::string& name = "particles")
    {
        std::string body = "<method>";
        for (int i = 0; i < passes; ++i)
            body += "<pass><culling>none</culling></pass>";
        return app.Shader(name + std::to_string(passes) + ".shd", body + "</method>");
    }
    // Particle i sits at x = i with size 1, so the first corner of its quad has x = i - 1 in the
    // world orientation and shows which particle was written.
    static void Add(VX5EntityParticleSystemType& type, int count, const VX5Vector3D& velocity = {0.0f, 0.0f, 0.0f})
    {
        for (int i = 0; i < count; ++i)
            type.AppendParticle(std::make_unique<VX5Particle>(VX5Vector3D(static_cast<float>(i), 0.0f, 0.0f),
                                                              velocity, 1.0f, VX5Colour(1, 1, 1, 1), 0.0f));
    }
    // The floats of vertex k of the last build.
    static std::vector<float> Vertex(const VX5EntityParticleSystemType& type, uint32_t k)
    {
        // The stride is in bytes, so 20 gives five floats: position, then u and v. With a colour
        // in the layout the fourth value would be packed bits and not a usable float.
        std::vector<float> values(type.GetStride() / 4);
        std::memcpy(values.data(), type.GetVertices().data() + static_cast<size_t>(k) * type.GetStride(),
                    type.GetStride());
        return values;
    }
    std::vector<std::string> Calls(PlatformGraphicsCall which) { return CallTexts(app.Device().GetCallLog(), which); }

    MeshTestApplication app;
};

TEST_F(VX5EntityParticleSystemTypeTest, ShouldTakeTheDefaultsWithoutADefinition)
{
    TestParticleType type(&app, nullptr);
    EXPECT_EQ(static_cast<uint32_t>(VX5EntityParticleSystemType::OrientationCamera), type.GetOrientation());
    EXPECT_EQ(2500, type.GetMaxParticles());
    EXPECT_EQ(5.0f, type.GetMinRate());
    EXPECT_EQ(5.0f, type.GetMaxRate());
    // In Direct3D's flags this is a position (0x002) with one set of texture coordinates (0x100):
    // 12 + 8 = 20 bytes.
    EXPECT_EQ(0x102u, type.GetFVF());
    EXPECT_EQ(20u, type.GetStride());
    EXPECT_EQ(nullptr, type.GetShader());
    // The whole array, 300,000 bytes here, is allocated by the constructor, before any particle
    // exists.
    EXPECT_EQ(2500u * 6u * 20u, type.GetVertices().size());
    EXPECT_EQ(nullptr, type.CreateEntity());
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("PSYS")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("MESH")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type.IsKindOf(VX5FourCC("LFTM")));
    Add(type, 2);
    // Updating works without a shader; it is only Draw that fails when it is given none and the
    // type has none of its own.
    EXPECT_EQ(1u, type.UpdateParticles(10.0f));
    EXPECT_EQ(0u, type.Draw(nullptr, -1)) << "no shader";
}

// One definition and all that must follow from it. The orientations are 1 for world, 2 for camera
// and 3 for dir.
struct DefinitionCase
{
    const char* xml;
    uint32_t fvf;
    uint32_t stride;
    uint32_t orientation;
    int32_t maxParticles;
    float minRate;
    float maxRate;
};

class VX5EntityParticleSystemTypeDefinitions : public VX5EntityParticleSystemTypeTest,
                                               public testing::WithParamInterface<DefinitionCase>
{
};

TEST_P(VX5EntityParticleSystemTypeDefinitions, ShouldReadTheLayoutOrientationCountAndRates)
{
    const DefinitionCase& c = GetParam();
    auto type = Type(c.xml);
    EXPECT_EQ(c.fvf, type->GetFVF());
    EXPECT_EQ(c.stride, type->GetStride());
    EXPECT_EQ(c.orientation, type->GetOrientation());
    EXPECT_EQ(c.maxParticles, type->GetMaxParticles());
    EXPECT_EQ(c.minRate, type->GetMinRate());
    EXPECT_EQ(c.maxRate, type->GetMaxRate());
    EXPECT_EQ(static_cast<size_t>(c.maxParticles) * 6u * c.stride, type->GetVertices().size());
}

// A colour adds flag 0x40 and 4 bytes; frames widen the texture coordinates to three floats, flag
// 0x10000, for 4 more. Both together give 20 + 4 + 4 = 28. A maximum rate below the minimum is
// raised to it, so "8, 2" reads as 8 and 8 and the range never has a negative width.
INSTANTIATE_TEST_SUITE_P(
    Keys, VX5EntityParticleSystemTypeDefinitions,
    testing::Values(DefinitionCase{"<usecolour>true</usecolour>", 0x142, 24, 2, 2500, 5, 5},
                    DefinitionCase{"<useframes>true</useframes>", 0x10102, 24, 2, 2500, 5, 5},
                    DefinitionCase{"<usecolour>true</usecolour><useframes>true</useframes>", 0x10142, 28, 2, 2500, 5, 5},
                    DefinitionCase{"<usecolour>false</usecolour>", 0x102, 20, 2, 2500, 5, 5},
                    DefinitionCase{"<particleorientation>Camera</particleorientation>", 0x102, 20, 2, 2500, 5, 5},
                    DefinitionCase{"<particleorientation>WORLD</particleorientation>", 0x102, 20, 1, 2500, 5, 5},
                    DefinitionCase{"<particleorientation>dir</particleorientation>", 0x102, 20, 3, 2500, 5, 5},
                    DefinitionCase{"<maxparticles>10</maxparticles>", 0x102, 20, 2, 10, 5, 5},
                    DefinitionCase{"<maxparticles>0</maxparticles>", 0x102, 20, 2, 0, 5, 5},
                    DefinitionCase{"<particlespersec type=\"stringlist\">8, 2</particlespersec>", 0x102, 20, 2, 2500, 8, 8},
                    DefinitionCase{"<particlespersec type=\"stringlist\">2, 8</particlespersec>", 0x102, 20, 2, 2500, 2, 8}));

struct RefusedCase
{
    const char* xml;
    const wchar_t* message;
};

class VX5EntityParticleSystemTypeRefusals : public VX5EntityParticleSystemTypeTest,
                                            public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(VX5EntityParticleSystemTypeRefusals, ShouldRefuseAnUnknownOrientationOrAnImpossibleCount)
{
    // The refusal is thrown out of the constructor, so no half-made type is left over.
    EXPECT_EQ(GetParam().message, ThrownMessage([&] { Type(GetParam().xml); }));
}

// The orientation is lower-cased before it is compared, hence "sky" in the message for Sky. The
// count is bounded because it is multiplied by six and by the stride to size the array: 262145
// would ask for over 31 million bytes even in the smallest layout.
INSTANTIATE_TEST_SUITE_P(
    Keys, VX5EntityParticleSystemTypeRefusals,
    testing::Values(RefusedCase{"<particleorientation>up</particleorientation>", L"Unknown particle orientation: up"},
                    RefusedCase{"<particleorientation>Sky</particleorientation>", L"Unknown particle orientation: sky"},
                    RefusedCase{"<maxparticles>-1</maxparticles>", L"Invalid particle count: -1"},
                    RefusedCase{"<maxparticles>262145</maxparticles>", L"Invalid particle count: 262145"},
                    RefusedCase{"<particleshader>missing.shd</particleshader>", L"Shader file not found: missing.shd"}));

TEST_F(VX5EntityParticleSystemTypeTest, ShouldLoadTheShaderOfTheDefinition)
{
    // The shader has to exist before the type is built. The type then shares the manager's object,
    // so the pointers are equal.
    VX5Shader* shader = Shader(1);
    auto type = Type("<particleshader>particles1.shd</particleshader>");
    EXPECT_EQ("particles1.shd", type->GetShaderName());
    EXPECT_EQ(shader, type->GetShader());
}

TEST_F(VX5EntityParticleSystemTypeTest, ShouldWriteTwoTrianglesLyingInTheGroundPlaneInTheWorldOrientation)
{
    auto type = Type("<particleorientation>world</particleorientation>");
    type->AppendParticle(std::make_unique<VX5Particle>(VX5Vector3D(1, 2, 3), VX5Vector3D(0, 0, 0), 0.5f,
                                                       VX5Colour(1, 1, 1, 1), 0.0f));
    ASSERT_TRUE(type->RequestVertexStream(false, nullptr));
    ASSERT_EQ(6u, type->GetVertexCount());
    // Centre (1, 2, 3) with size 0.5 spans x from 0.5 to 1.5 and z from 2.5 to 3.5, while y stays
    // 2: the size is half the side. There is no index buffer, so the two corners on the shared
    // diagonal are written twice.
    const std::vector<std::vector<float>> expected = {
        {0.5f, 2, 2.5f, 0, 1}, {1.5f, 2, 2.5f, 1, 1}, {0.5f, 2, 3.5f, 0, 0},
        {1.5f, 2, 2.5f, 1, 1}, {1.5f, 2, 3.5f, 1, 0}, {0.5f, 2, 3.5f, 0, 0},
    };
    for (uint32_t k = 0; k < 6; ++k)
        EXPECT_EQ(expected[k], Vertex(*type, k)) << "vertex " << k;
}

TEST_F(VX5EntityParticleSystemTypeTest, ShouldFaceTheCameraAlongItsUpAndRightVectors)
{
    const float up[4] = {0, 1, 0, 0};
    const float right[4] = {1, 0, 0, 0};
    // The camera's axes reach the build through the shader manager's parameters and must be set
    // before it.
    app.Shaders().SetVectorParam(VX5ShaderParamCamUp, up);
    app.Shaders().SetVectorParam(VX5ShaderParamCamRight, right);
    auto type = Type("");
    type->AppendParticle(std::make_unique<VX5Particle>(VX5Vector3D(0, 0, 5), VX5Vector3D(0, 0, 0), 1.0f,
                                                       VX5Colour(1, 1, 1, 1), 0.0f));
    ASSERT_TRUE(type->RequestVertexStream(false, nullptr));
    // The first corner is the centre minus right minus up, (0, 0, 5) - (1, 0, 0) - (0, 1, 0);
    // vertex 4 is the opposite one, with both added.
    EXPECT_EQ((std::vector<float>{-1, -1, 5, 0, 1}), Vertex(*type, 0));
    EXPECT_EQ((std::vector<float>{1, 1, 5, 1, 0}), Vertex(*type, 4));
    // A new camera shows at the next update, even one that moves nothing.
    const float turned[4] = {0, 0, 1, 0};
    app.Shaders().SetVectorParam(VX5ShaderParamCamRight, turned);
    // A step of zero ages nothing but still rebuilds. With right now (0, 0, 1) the first corner
    // moves to (0, -1, 4), and the count stays 6 because a build replaces the one before.
    EXPECT_EQ(1u, type->UpdateParticles(0.0f));
    EXPECT_EQ((std::vector<float>{0, -1, 4, 0, 1}), Vertex(*type, 0));
    EXPECT_EQ(6u, type->GetVertexCount());
}

TEST_F(VX5EntityParticleSystemTypeTest, ShouldTurnAndStretchTheQuadAlongTheHorizontalMotionInTheDirOrientation)
{
    auto type = Type("<particleorientation>dir</particleorientation>");
    // The vertical speed of 5 plays no part. A is the horizontal velocity times the size and B is
    // A turned a quarter in the ground plane, so both grow with speed.
    type->AppendParticle(std::make_unique<VX5Particle>(VX5Vector3D(0, 0, 0), VX5Vector3D(2, 5, 1), 1.0f,
                                                       VX5Colour(1, 1, 1, 1), 0.0f));
    ASSERT_TRUE(type->RequestVertexStream(false, nullptr));
    // A = (2, 0, 1), B = (-1, 0, 2): corner 1 is -A - B, corner 5 is A + B.
    EXPECT_EQ((std::vector<float>{-1, 0, -3, 0, 1}), Vertex(*type, 0));
    EXPECT_EQ((std::vector<float>{1, 0, 3, 1, 0}), Vertex(*type, 4));
}

TEST_F(VX5EntityParticleSystemTypeTest, ShouldPackTheColourAndTheFrameIntoEachVertex)
{
    auto type = Type("<usecolour>true</usecolour><useframes>true</useframes><particleorientation>world</particleorientation>");
    type->AppendParticle(std::make_unique<VX5Particle>(VX5Vector3D(0, 0, 0), VX5Vector3D(0, 0, 0), 1.0f,
                                                       VX5Colour(1.0f, 0.5f, 0.25f, 0.75f), 3.0f));
    ASSERT_TRUE(type->RequestVertexStream(false, nullptr));
    for (uint32_t k = 0; k < 6; ++k)
    {
        uint32_t colour = 0;
        float frame = 0.0f;
        // The vertex is 28 bytes long: position at 0, colour at 12, u and v at 16, frame at 24.
        const uint8_t* vertex = type->GetVertices().data() + k * 28u;
        std::memcpy(&colour, vertex + 12, 4);
        std::memcpy(&frame, vertex + 24, 4);
        // The order is alpha, red, green, blue, and fractions are cut off, not rounded: 0.75 * 255
        // = 191.25 gives BF, 0.5 * 255 = 127.5 gives 7F and 0.25 * 255 = 63.75 gives 3F.
        EXPECT_EQ(0xBFFF7F3Fu, colour) << "vertex " << k;
        EXPECT_EQ(3.0f, frame) << "vertex " << k;
    }
}

// The expected count is six times the smaller of live and maxParticles - 1, and zero for a limit
// of 0.
struct BuildCase
{
    int32_t maxParticles;
    int live;
    uint32_t vertices;
};

class VX5EntityParticleSystemTypeBuilds : public VX5EntityParticleSystemTypeTest,
                                          public testing::WithParamInterface<BuildCase>
{
};

TEST_P(VX5EntityParticleSystemTypeBuilds, ShouldWriteAtMostOneParticleFewerThanTheLimitOldestFirst)
{
    auto type = Type("<maxparticles>" + std::to_string(GetParam().maxParticles) +
                     "</maxparticles><particleorientation>world</particleorientation>");
    Add(*type, GetParam().live);
    // Having nothing to write is still a success, as the limits of 1 and 0 show.
    ASSERT_TRUE(type->RequestVertexStream(false, nullptr));
    EXPECT_EQ(GetParam().vertices, type->GetVertexCount());
    if (GetParam().vertices > 0)
    {
        // The oldest particle (at x = 0) comes first, the last one written is the newest kept.
        const uint32_t last = GetParam().vertices / 6 - 1;
        // The corner lies one size to the left of the particle. For 12 live under a limit of 10
        // the last index is 8, so the corner is at 7 and the three newest particles are left out.
        EXPECT_EQ(-1.0f, Vertex(*type, 0)[0]);
        EXPECT_EQ(static_cast<float>(last) - 1.0f, Vertex(*type, last * 6)[0]);
    }
}

// A limit of 0 is the edge case: taking one from it must not wrap round to a huge unsigned count.
INSTANTIATE_TEST_SUITE_P(Counts, VX5EntityParticleSystemTypeBuilds,
                         testing::Values(BuildCase{10, 12, 54}, BuildCase{10, 9, 54}, BuildCase{10, 3, 18},
                                         BuildCase{1, 5, 0}, BuildCase{0, 4, 0}));

TEST_F(VX5EntityParticleSystemTypeTest, ShouldCountTheSameParticlesOnceWhenCachedAgain)
{
    VX5Shader* shader = Shader(1);
    auto type = Type("");
    Add(*type, 3);
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    // The second call starts its count from zero; adding to the first would give 36 vertices.
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    EXPECT_EQ(18u, type->GetVertexCount());
}

TEST_F(VX5EntityParticleSystemTypeTest, ShouldMakeTheBufferForTwiceTheVerticesAndAtLeastSixHundred)
{
    auto type = Type("");
    Add(*type, 10);
    ASSERT_TRUE(type->RequestVertexStream(false, nullptr));
    ASSERT_NE(nullptr, type->GetVertexBuffer());
    // Ten particles make 60 vertices; twice that is 120, below the floor of 600, so the floor
    // decides the size.
    EXPECT_EQ(600u * 20u, type->GetVertexBuffer()->GetSize());
    EXPECT_EQ("|", type->GetVertexBuffer()->GetName()) << "class and type name of a bare definition";
    Add(*type, 100); // 660 vertices: too many for the first buffer
    // The 110 particles need 660 vertices, more than the 600 there is room for, so the update
    // makes room for 1320. Fetch the buffer from the type again after an update instead of keeping
    // the old pointer.
    type->UpdateParticles(0.0f);
    ASSERT_NE(nullptr, type->GetVertexBuffer());
    EXPECT_EQ(2u * 660u * 20u, type->GetVertexBuffer()->GetSize());
    EXPECT_EQ(660u, type->GetVertexCount());
    void* data = nullptr;
    ASSERT_TRUE(type->GetVertexBuffer()->Lock(data));
    type->GetVertexBuffer()->Unlock();
}

TEST_F(VX5EntityParticleSystemTypeTest, ShouldMoveParticlesByTheirVelocityAndRemoveTheEndedOnes)
{
    auto type = Type("<particleorientation>world</particleorientation>");
    type->lifetime = 100.0f;
    Add(*type, 2, VX5Vector3D(0, 10, 0));
    // Velocity is per second and time in milliseconds: 10 * 50 / 1000 = 0.5.
    type->UpdateParticles(50.0f);
    ASSERT_EQ(2u, type->GetParticleCount());
    EXPECT_EQ(0.5f, type->GetParticles().front()->y);
    EXPECT_EQ(0.5f, Vertex(*type, 0)[1]);
    type->UpdateParticles(-20.0f);
    EXPECT_EQ(0.5f, type->GetParticles().front()->y) << "a negative time changes nothing";
    // The age is now 50 + 50 = 100, and reaching the lifetime is enough to end. Had the negative
    // step counted, the age would be 80 and both particles would still be here.
    type->UpdateParticles(50.0f);
    EXPECT_EQ(0u, type->GetParticleCount());
    // The vertex count is therefore no sign of live particles; Draw has to look at the list as
    // well.
    EXPECT_EQ(12u, type->GetVertexCount()) << "an emptied list keeps the last build";
}

TEST_F(VX5EntityParticleSystemTypeTest, ShouldDrawAllParticlesWithOneCallPerPass)
{
    VX5Shader* shader = Shader(3);
    auto type = Type("<particleshader>particles3.shd</particleshader><usecolour>true</usecolour>");
    Add(*type, 4);
    EXPECT_EQ(1u, type->Draw(nullptr, -1)) << "nothing built yet";
    type->UpdateParticles(10.0f);
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    // Clearing the log keeps the calls made while caching out of the counts below.
    app.Device().GetCallLog().Clear();
    EXPECT_EQ(1u, type->Draw(nullptr, -1));
    // 322 is 0x142 in decimal, the layout with a colour.
    EXPECT_EQ((std::vector<std::string>{"SetFVF 322"}), Calls(PlatformGraphicsCall::SetFVF));
    // Type 4 is Direct3D's triangle list: from vertex 0, four particles of two triangles make 8
    // primitives, once for each of the three passes.
    EXPECT_EQ((std::vector<std::string>(3, "DrawPrimitive 4 0 8")), Calls(PlatformGraphicsCall::DrawPrimitive));
    float* world = nullptr;
    ASSERT_TRUE(app.Shaders().AccessMatrixParam(VX5ShaderParamWorldMat, world));
    // The vertices are already in world space, so the world matrix must be the identity; one left
    // by an earlier mesh would move every particle.
    EXPECT_EQ(1.0f, world[0]);
    EXPECT_EQ(0.0f, world[12]);
    app.Device().GetCallLog().Clear();
    // A pass number of zero or more draws that pass alone, while -1 draws them all.
    EXPECT_EQ(1u, type->Draw(shader, 2));
    EXPECT_EQ(1u, Calls(PlatformGraphicsCall::DrawPrimitive).size());
    // Draw answers 0 when it cannot draw, but 1 when there is simply nothing to draw, as after
    // ClearParticles below.
    EXPECT_EQ(0u, type->Draw(Shader(1), -1)) << "a shader the type is not cached for";
    type->ClearParticles();
    app.Device().GetCallLog().Clear();
    EXPECT_EQ(1u, type->Draw(nullptr, -1)) << "nothing to draw";
    EXPECT_TRUE(Calls(PlatformGraphicsCall::DrawPrimitive).empty());
}

TEST_F(VX5EntityParticleSystemTypeTest, ShouldForgetTheBuildWhenItsResourcesAreReleased)
{
    VX5Shader* shader = Shader(1);
    auto type = Type("<particleshader>particles1.shd</particleshader>");
    Add(*type, 2);
    ASSERT_TRUE(type->CacheShaderResources(false, shader));
    ASSERT_TRUE(type->GetVertexBuffer()->IsCached());
    EXPECT_TRUE(type->ReleaseResources());
    // The count must go to zero with the device object, or Draw would use a buffer that has no
    // contents.
    EXPECT_EQ(0u, type->GetVertexCount());
    ASSERT_NE(nullptr, type->GetVertexBuffer()) << "the buffer stays, without its device object";
    EXPECT_FALSE(type->GetVertexBuffer()->IsCached());
    EXPECT_EQ(1u, type->Draw(nullptr, -1)) << "nothing built";
    // One update is enough to recover: it makes the device object again and refills it, with no
    // new call to CacheShaderResources.
    type->UpdateParticles(1.0f);
    EXPECT_TRUE(type->GetVertexBuffer()->IsCached());
    EXPECT_EQ(12u, type->GetVertexCount());
}
} // namespace
