// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a building whose stage burns with the sample's fire particles sends them up above
// it while its fire is above the particle's threshold, drawn in the sample's glowing particle shader and read
// back from the frame, and shows none once the fire has died down.
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/settlements/RMSampleParticleTypes.h"
#include "support/EntityTestSupport.h"
#include "support/FrameReadBack.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// 8 map units over 160 pixels from the side: 20 pixels a unit; the building's second coordinate runs across.
constexpr int32_t Size = 160;
constexpr float Span = 8.0f;
constexpr float FrameMilliseconds = 16.0f;

// A building of one stage whose fire above half shows the sample's flames 1.5 over its point; no
// meshes: the particles are what is drawn.
const char* const BurningDefinition =
    "<entity><class>building</class><type>burningbuilding</type><buildingstage><meshlayer>1</meshlayer>"
    "<particles type=\"stringlist\">siege, fireparticles, brazierfireparticles, 0, 1.5, 0, 0.5</particles>"
    "</buildingstage></entity>";

class RMEntityBuildingLifeOnDisplay : public RMHoldingParticlesOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenWithTypes(Size, {SampleParticleType("brazierfireparticles"), BurningDefinition}))
            return;
        VX5EntityManager& entities = *App()->GetEntityManager();
        auto* type = dynamic_cast<RMEntityBuildingType*>(entities.FindType(
            {.className = "building", .typeName = "burningbuilding"}, RMEntityBuildingType::ClassId));
        ASSERT_NE(nullptr, type);
        building.reset(dynamic_cast<RMEntityBuilding*>(entities.CreateFromType(type)));
        ASSERT_NE(nullptr, building);
        // At (4, 4): the world point (4, 0, 4), in the middle of the frame's bottom row.
        building->SetPlacement(4.0f, 4.0f, 0.0f, 0.0f);
        building->stage = 1.0f;
        building->viewState = 2;
        building->viewLevel = 1;
        fire = dynamic_cast<VX5EntityParticleSystemType*>(entities.FindType(
            {.className = "fireparticles", .typeName = "brazierfireparticles"}, VX5EntityBaseType::ClassId));
        ASSERT_NE(nullptr, fire);
    }
    void TearDown() override { building.reset(); }

    // Seconds of frames at the fire's level, the building's particles kept up and moving with them.
    void Burn(float level, int frames)
    {
        building->activeburnlevel = level;
        for (int frame = 0; frame < frames; ++frame)
        {
            building->UpdateParticleEmitters();
            for (const RMBuildingParticleEmitter& emitter : building->GetParticleEmitters())
                emitter.system->Think(FrameMilliseconds);
            fire->UpdateParticles(FrameMilliseconds);
        }
    }
    // The lit pixels above the building's first unit of height, and those beside it (beyond 2 units
    // across from it).
    struct LitPixels
    {
        int32_t above;
        int32_t beside;
    };
    LitPixels DrawAndCount()
    {
        const PlatformImage frame = DrawFromSide(Span, [&] { fire->Draw(nullptr, -1); });
        const RMMapPixels pixels{Size, Span};
        const int32_t top = Size - pixels(1.0f);
        return {CountPixelsIn(frame, PixelArea{pixels(3.0f), 0, pixels(2.0f), top}, IsLitPixel),
                CountLitColumns(frame, pixels, 0.0f, 2.0f) + CountLitColumns(frame, pixels, 6.0f, 8.0f)};
    }

    std::unique_ptr<RMEntityBuilding> building;
    VX5EntityParticleSystemType* fire = nullptr;
};

TEST_F(RMEntityBuildingLifeOnDisplay, ShouldSendItsFlamesUpAboveItWhileItBurnsAndNoneOnceTheFireIsOut)
{
    Burn(0.8f, 125);
    ASSERT_EQ(1u, building->GetParticleEmitters().size());
    ASSERT_FALSE(fire->GetParticles().empty());
    const LitPixels burning = DrawAndCount();
    EXPECT_GT(burning.above, 0) << "flames above the building";
    EXPECT_EQ(0, burning.beside) << "none beside it";

    // The fire falls to the threshold: the system goes, and its last flames die within five seconds.
    Burn(0.5f, 315);
    EXPECT_TRUE(building->GetParticleEmitters().empty());
    EXPECT_TRUE(fire->GetParticles().empty());
    const LitPixels out = DrawAndCount();
    EXPECT_EQ(0, out.above) << "no flames once the fire is out";
}
} // namespace

TEST(RMEntityBuildingLifeOnVirtualDisplay, ShouldPassTheBuildingLifeDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the building drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The building is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMEntityBuildingLifeOnDisplay.*"));
}
