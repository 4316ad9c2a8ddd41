// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a farm of the sample's farm type with four crop fields in a row, burning at 0.6,
// sends up the sample's fire particles over its second field only, drawn in the sample's glowing particle
// shader and read back from the frame.
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFarmType.h"
#include "game/settlements/RMSampleParticleTypes.h"
#include "support/EntityTestSupport.h"
#include "support/FrameReadBack.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// 8 map units over 160 pixels from the side: 20 pixels a unit; the fields' second coordinate runs across.
constexpr int32_t Size = 160;
constexpr float Span = 8.0f;

// The farm type's own definition of the sample, without its meshes: the particles are what is drawn.
const char* const FarmDefinition =
    "<entity><class>farm</class><type>farmstead</type><article>Building_Farm</article>"
    "<fireparticleemitter type=\"stringlist\">fireparticles, brazierfireparticles</fireparticleemitter>"
    "<smokeparticleemitter type=\"stringlist\">smokeparticles, smokeparticles</smokeparticleemitter></entity>";

class RMEntityFarmOnDisplay : public RMHoldingParticlesOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenWithTypes(Size, {SampleParticleType("brazierfireparticles"), SampleParticleType("smokeparticles"),
                                  FarmDefinition}))
            return;
        VX5EntityManager& entities = *App()->GetEntityManager();
        m_folder.Write("resources/data/groundcover.xnt",
                       ReadWholeFile(SampleGameDir() / "Resources/data/groundcover.xnt"));
        Game().LoadGroundCover();
        ASSERT_LE(0, RMGame::GetCropIndex());

        auto* type = dynamic_cast<RMEntityFarmType*>(
            entities.FindType({.className = "farm", .typeName = "farmstead"}, RMEntityFarmType::ClassId));
        ASSERT_NE(nullptr, type);
        farm.reset(dynamic_cast<RMEntityFarm*>(entities.CreateFromType(type)));
        ASSERT_NE(nullptr, farm);
        // Fields of one cell (variant 0) at 1, 3, 5 and 7 across, 4 deep.
        for (const float across : {1.0f, 3.0f, 5.0f, 7.0f})
        {
            RMCropField& field = farm->cropFields.emplace_back();
            field.x = 4.0f;
            field.z = across;
        }
        farm->viewState = 2;
        farm->viewLevel = 1;
        fire = dynamic_cast<VX5EntityParticleSystemType*>(
            entities.FindType({.className = "fireparticles", .typeName = "brazierfireparticles"}, VX5EntityBaseType::ClassId));
        ASSERT_NE(nullptr, fire);
    }
    void TearDown() override
    {
        farm.reset();
        Game().LoadGroundCover();
    }
    // Two seconds of frames of the burning crop, its particles moving with them.
    void Burn()
    {
        farm->burnlevel = 0.6f;
        farm->activeburnlevel = 1.0f;
        for (int frame = 0; frame < 125; ++frame)
        {
            Game().GetGameTime().Advance(16.0f);
            farm->UpdateCropFields();
            fire->UpdateParticles(16.0f);
        }
    }

    std::unique_ptr<RMEntityFarm> farm;
    VX5EntityParticleSystemType* fire = nullptr;

private:
    // The farm type names its article in the sample's texts.
    ScopedSampleGameStrings m_strings;
};

TEST_F(RMEntityFarmOnDisplay, ShouldSendFlamesUpOverTheSecondOfFourFieldsBurningAtSixTenths)
{
    Burn();
    ASSERT_EQ(2u, farm->cropFields[1].fireEmitters.size());
    ASSERT_FALSE(fire->GetParticles().empty());
    const PlatformImage frame = DrawFromSide(Span, [&] { EXPECT_EQ(1u, fire->Draw(nullptr, -1)); });
    const RMMapPixels pixels{Size, Span};
    EXPECT_GT(CountLitColumns(frame, pixels, 2.0f, 4.0f), 0) << "flames over the second field";
    EXPECT_EQ(0, CountLitColumns(frame, pixels, 0.0f, 1.8f)) << "none over the first, burnt out";
    EXPECT_EQ(0, CountLitColumns(frame, pixels, 4.4f, Span)) << "none over the third and fourth";
}
} // namespace

TEST(RMEntityFarmOnVirtualDisplay, ShouldPassTheFarmDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the farm drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The farm is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMEntityFarmOnDisplay.*"));
}
