// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the sample game's ruin, made from its prop type with its mesh, drawn from above through
// its render object of the prop slot with the sample's prop shader: the ruin's stone at its projected place, lit
// by the prop's ambient, and nothing where it does not stand; faded out, it leaves the ground as it was. Its smoke,
// drawn in the sample's particle shader, rises over it.
#include "game/scene/RMEntityTerrainProp.h"

#include "game/app/RMShaderParams.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "game/scene/RMRenderList.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "support/EntityTestSupport.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>

namespace
{
// 8 map units over 160 pixels from straight above: 20 pixels a unit. The ruin stands at map (4, 4).
constexpr int32_t Size = 160;
constexpr float Span = 8.0f;
// The ruin's back wall (0xFFA89C88) runs along its local x at z from -1.0 to -0.8, 0.9 high.
const PlatformRGBA Stone = OpaqueRGB(0xA8, 0x9C, 0x88);
const PlatformRGBA Black = OpaqueRGB(0, 0, 0);

class RMEntityTerrainPropOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        shader = LoadSampleShader("Props.shd");
        ASSERT_NE(nullptr, shader);
        App()->RegisterPrototypes();
        DefineSampleTypes({"meshes/prop ruin.xnt"});
        // The sample's ruin without its emitters.
        m_definition = ParseDefinition(App(), "<entity><class>terrainprop</class><type>Ruin</type>"
                                              "<mesh type=\"stringlist\">objectmesh, propruin</mesh></entity>");
        App()->GetEntityManager()->CreateTypeFromNode(m_definition.definition, false);
        auto* type = App()->GetEntityManager()->FindType({.className = "terrainprop", .typeName = "Ruin"},
                                                         RMEntityTerrainPropType::ClassId);
        ASSERT_NE(nullptr, type);
        prop.reset(dynamic_cast<RMEntityTerrainProp*>(App()->GetEntityManager()->CreateFromType(type)));
        ASSERT_NE(nullptr, prop);
        prop->Place(4.0f, 4.0f, 0.0f, 0.0f);
        ASSERT_TRUE(prop->CacheResources(shader));
        ASSERT_NE(nullptr, prop->GetMesh());
    }
    void TearDown() override { prop.reset(); }

    // The prop's render object of the prop slot drawn from above with the sample's shader.
    PlatformImage Draw()
    {
        auto* mesh = const_cast<VX5EntityObjectMesh*>(prop->GetMesh());
        return DrawFromAbove(Span, [&] { RMEntityTerrainProp::DrawRenderObject(prop.get(), mesh, shader, Record()); });
    }
    RenderRecord Record() const
    {
        RenderRecord record;
        record.values = {std::bit_cast<uint32_t>(prop->GetAlpha()), 0, 0, 0};
        return record;
    }
    // The pixel of map point (x, y).
    static PlatformRGBA At(const PlatformImage& frame, float x, float y)
    {
        const RMMapPixels pixels{Size, Span};
        return frame.GetPixel(pixels(x), pixels(y));
    }

    VX5Shader* shader = nullptr;
    std::unique_ptr<RMEntityTerrainProp> prop;

private:
    ParsedDefinition m_definition;
};

TEST_F(RMEntityTerrainPropOnDisplay, ShouldShowTheRuinsStoneWhereItStandsAndNothingBeside)
{
    const PlatformImage frame = Draw();
    // The back wall: local z -0.9 is world z, so map x 3.1; local x along world x, so map y 4.
    ExpectPixelNear(Stone, At(frame, 3.1f, 4.0f), "the back wall");
    ExpectPixelNear(Black, At(frame, 1.0f, 1.0f), "away from the ruin");
    ExpectPixelNear(Black, At(frame, 4.5f, 3.5f), "inside the walls");
}

TEST_F(RMEntityTerrainPropOnDisplay, ShouldLeaveNothingOnceFadedOut)
{
    prop->SetAlpha(0.0f);
    const PlatformImage frame = Draw();
    ExpectPixelNear(Black, At(frame, 3.1f, 4.0f), "the faded back wall");
}

TEST_F(RMEntityTerrainPropOnDisplay, ShouldSendTheRuinsSmokeUpInTheSampleParticleShaderOverTwoSecondsOfFrames)
{
    // The sample's particle types with their shaders and puff, the smoke facing the side view.
    ASSERT_TRUE(LoadSampleParticleShaders());
    ASSERT_TRUE(DefineSampleParticleTypes({"smokeparticles"}));
    const ParsedDefinition smoking =
        ParseDefinition(App(), "<entity><class>terrainprop</class><type>SmokingRuin</type>"
                               "<mesh type=\"stringlist\">objectmesh, propruin</mesh>"
                               "<particles type=\"stringlist\">smokeparticles, smokeparticles, 0.1, 0.6, 0.4</particles>"
                               "</entity>");
    App()->GetEntityManager()->CreateTypeFromNode(smoking.definition, false);
    auto* ruinType = App()->GetEntityManager()->FindType({.className = "terrainprop", .typeName = "SmokingRuin"},
                                                         RMEntityTerrainPropType::ClassId);
    ASSERT_NE(nullptr, ruinType);
    std::unique_ptr<RMEntityTerrainProp> ruin(
        dynamic_cast<RMEntityTerrainProp*>(App()->GetEntityManager()->CreateFromType(ruinType)));
    ASSERT_NE(nullptr, ruin);
    ruin->Place(4.0f, 4.0f, 0.0f, 0.0f);
    ASSERT_TRUE(ruin->CacheResources(shader));
    ASSERT_EQ(1u, ruin->GetEmitterCount());
    auto* smoke = dynamic_cast<VX5EntityParticleSystemType*>(ruin->GetEmitter(0).GetParticleType());
    ASSERT_NE(nullptr, smoke);
    EXPECT_EQ("Particles.shd", smoke->GetShaderName());
    for (int frame = 0; frame < 125; ++frame)
    {
        Game().GetGameTime().Advance(16.0f);
        ruin->Update();
        ruin->StampUpdateTime();
        smoke->UpdateParticles(16.0f);
    }
    ASSERT_FALSE(smoke->GetParticles().empty());
    // Seen from the side over 8 units: the smoke leaves the ruin 0.6 up and rises over it.
    const PlatformImage frame = DrawFromSide(Span, [&] { EXPECT_EQ(1u, smoke->Draw(nullptr, -1)); });
    const RMMapPixels pixels{Size, Span};
    const auto lit = [](const PlatformRGBA& pixel) { return pixel.r > 16 || pixel.g > 16 || pixel.b > 16; };
    const auto rows = [&](float low, float high) { return PixelArea{0, Size - pixels(high), Size, pixels(high) - pixels(low)}; };
    const auto columns = [&](float left, float right, float low, float high)
    { return PixelArea{pixels(left), Size - pixels(high), pixels(right) - pixels(left), pixels(high) - pixels(low)}; };
    EXPECT_GT(CountPixelsIn(frame, columns(2.0f, 6.0f, 0.6f, 2.0f), lit), 0) << "smoke over the ruin";
    EXPECT_EQ(0, CountPixelsIn(frame, rows(0.0f, 0.5f), lit)) << "nothing below where the smoke leaves the ruin";
    EXPECT_EQ(0, CountPixelsIn(frame, columns(0.0f, 2.0f, 0.0f, Span), lit)) << "nothing far beside it";
    ruin.reset();
}
} // namespace

TEST(RMEntityTerrainPropOnVirtualDisplay, ShouldPassThePropDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the prop drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The props are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMEntityTerrainPropOnDisplay.*"));
}
