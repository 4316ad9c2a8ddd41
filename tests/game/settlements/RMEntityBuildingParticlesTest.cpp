// Tests of a building's stage particles: which run by their kind (work in hand, fire above the threshold, a
// whole stage), that they stay within the whole stage they were made in and while the building is seen,
// where they stand about the building, that the update runs them only in the 3-D view without fog, and
// that the view's change makes and releases them.
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMBuildingLifeFixture.h"
#include "game/settlements/RMBuildingStage.h"
#include "support/TestParticleEmitter.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <vector>
#include <string>

namespace
{
constexpr int32_t Red = 0;

// The first stage: dust while built, rubble while dismantled, flames above a burn level of 0.5
// (offset 1, 2, 3) and smoke while it stands whole; the second stage: smoke alone.
const char* const ParticleStages =
    "<article>Building_Test</article><buildingstage><meshlayer>1</meshlayer>"
    "<particles type=\"stringlist\">construction, testparticles, dust, 0, 1, 0, 0</particles>"
    "<particles type=\"stringlist\">destruction, testparticles, rubble, 0, 1, 0, 0</particles>"
    "<particles type=\"stringlist\">siege, testparticles, flames, 1, 2, 3, 0.5</particles>"
    "<particles type=\"stringlist\">active, testparticles, smoke, 0, 4, 0, 0</particles></buildingstage>"
    "<buildingstage><meshlayer>2</meshlayer>"
    "<particles type=\"stringlist\">active, testparticles, smoke, 0, 4, 0, 0</particles></buildingstage>";

class RMEntityBuildingParticlesTest : public RMBuildingLifeFixture
{
protected:
    RMEntityBuildingParticlesTest()
    {
        VX5EntityManager& entities = *App()->GetEntityManager();
        entities.RegisterPrototype(&m_particles, "testparticles");
        // Ten particles a second, at most a hundred of each type.
        for (const char* name : {"dust", "rubble", "flames", "smoke"})
        {
            const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(
                App(), std::string("<entity><class>testparticles</class><type>") + name +
                           "</type><maxparticles>100</maxparticles>"
                           "<particlespersec type=\"stringlist\">10, 10</particlespersec></entity>");
            root->FirstChild("entity");
            entities.CreateTypeFromNode(root->CurrentChild(), false);
        }
    }
    // A building of the two stages at (10, 20), height 0.5, seen in the 3-D view with its fog lifted.
    RMEntityBuilding& SeenBuilding(float stage)
    {
        RMEntityBuilding& building = Place(TypeFrom(ParticleStages), Red, stage);
        building.SetPlacement(10.0f, 20.0f, 0.5f, 0.0f);
        building.viewState = 2;
        building.viewLevel = 1;
        building.discovered = 1;
        building.fogHidden = 0;
        return building;
    }
    // The type names of the running systems, in their order.
    static std::vector<std::string> Running(const RMEntityBuilding& building)
    {
        std::vector<std::string> names;
        for (const RMBuildingParticleEmitter& emitter : building.GetParticleEmitters())
            names.push_back(emitter.particle->system.typeName);
        return names;
    }
    // Work on the pending command of that kind, done now or 0.05 days ago.
    void Work(RMEntityBuilding& building, const char* command, bool recent)
    {
        std::unique_ptr<RMEntityCommand> work = Command(command);
        work->SetLastProgressDay(recent ? Day() : Day() - 0.05f);
        building.SetPendingCommand(work.release());
    }

    TestEmittingPrototype m_particles;
};

struct ConditionCase
{
    const char* name;
    float stage;
    float activeburnlevel;
    const char* command;
    bool recent;
    std::vector<std::string> running;
};
void PrintTo(const ConditionCase& condition, std::ostream* out)
{
    *out << condition.name;
}

class RMBuildingParticleConditions : public RMEntityBuildingParticlesTest,
                                     public testing::WithParamInterface<ConditionCase>
{
};

TEST_P(RMBuildingParticleConditions, ShouldRunTheParticlesOfTheStageInForceWhoseConditionHolds)
{
    const ConditionCase& c = GetParam();
    RMEntityBuilding& building = SeenBuilding(c.stage);
    building.activeburnlevel = c.activeburnlevel;
    if (c.command != nullptr)
        Work(building, c.command, c.recent);
    building.UpdateParticleEmitters();
    EXPECT_EQ(c.running, Running(building));
    building.SetPendingCommand(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RMBuildingParticleConditions,
    testing::Values(ConditionCase{"WholeStage", 1.0f, 0.0f, nullptr, false, {"smoke"}},
                    ConditionCase{"BurningAboveTheThreshold", 1.0f, 0.6f, nullptr, false, {"flames", "smoke"}},
                    ConditionCase{"BurningAtTheThreshold", 1.0f, 0.5f, nullptr, false, {"smoke"}},
                    ConditionCase{"PartStage", 0.5f, 0.0f, nullptr, false, {}},
                    ConditionCase{"Constructing", 0.5f, 0.0f, "construct", true, {"dust"}},
                    ConditionCase{"ConstructionLeftAlone", 0.5f, 0.0f, "construct", false, {}},
                    ConditionCase{"Dismantling", 0.5f, 0.0f, "destruct", true, {"rubble"}},
                    ConditionCase{"SecondStage", 2.0f, 0.6f, nullptr, false, {"smoke"}},
                    ConditionCase{"Ruins", 0.0f, 0.6f, nullptr, false, {}}),
    [](const testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityBuildingParticlesTest, ShouldStopAParticleAtTheNextRunAfterItsConditionEnds)
{
    RMEntityBuilding& building = SeenBuilding(1.0f);
    building.activeburnlevel = 0.6f;
    building.UpdateParticleEmitters();
    const VX5EntityParticleSystem* flames = building.GetParticleEmitters().front().system.get();
    building.UpdateParticleEmitters();
    ASSERT_EQ((std::vector<std::string>{"flames", "smoke"}), Running(building));
    EXPECT_EQ(flames, building.GetParticleEmitters().front().system.get()) << "a running system is kept";

    building.activeburnlevel = 0.5f;
    building.UpdateParticleEmitters();
    EXPECT_EQ(std::vector<std::string>{"smoke"}, Running(building)) << "the fire fell to its threshold";
    building.stage = 1.2f;
    building.UpdateParticleEmitters();
    EXPECT_TRUE(Running(building).empty()) << "the stage is no longer whole";
}

TEST_F(RMEntityBuildingParticlesTest, ShouldMakeNewSystemsOnceAWholeStageIsCrossed)
{
    RMEntityBuilding& building = SeenBuilding(1.0f);
    building.UpdateParticleEmitters();
    ASSERT_EQ(1u, building.GetParticleEmitters().size());
    const RMBuildingStageParticle* first = building.GetParticleEmitters().front().particle;
    building.stage = 2.0f;
    building.UpdateParticleEmitters();
    ASSERT_EQ(1u, building.GetParticleEmitters().size());
    EXPECT_NE(first, building.GetParticleEmitters().front().particle) << "the second stage's smoke";
    EXPECT_EQ(2u, building.GetParticleEmitters().front().stageFloor);
}

TEST_F(RMEntityBuildingParticlesTest, ShouldLetItsSystemsGoOutOfSightAndWithItsMeshes)
{
    RMEntityBuilding& building = SeenBuilding(1.0f);
    building.activeburnlevel = 0.6f;
    building.UpdateParticleEmitters();
    ASSERT_EQ(2u, building.GetParticleEmitters().size());
    building.viewState = 0;
    building.UpdateParticleEmitters();
    EXPECT_TRUE(building.GetParticleEmitters().empty()) << "out of sight";

    building.viewState = 1;
    building.UpdateParticleEmitters();
    ASSERT_EQ(2u, building.GetParticleEmitters().size());
    EXPECT_TRUE(building.FlushMeshes());
    EXPECT_TRUE(building.GetParticleEmitters().empty()) << "flushed with the meshes";
}

// The offset (1, 2, 3) turned by the angle about the vertical axis, then moved to the building's
// point (20, 0.5, 10): at angle 0 to (21, 2.5, 13); a quarter turn brings the offset to (3, 2, -1).
struct PlacementCase
{
    float angle;
    float x;
    float y;
    float z;
};

class RMBuildingParticlePlacement : public RMEntityBuildingParticlesTest,
                                    public testing::WithParamInterface<PlacementCase>
{
};

TEST_P(RMBuildingParticlePlacement, ShouldPlaceTheSystemByItsOffsetTurnedByTheAngle)
{
    const PlacementCase& c = GetParam();
    RMEntityBuilding& building = SeenBuilding(0.5f);
    building.SetPlacement(10.0f, 20.0f, 0.5f, c.angle);
    building.activeburnlevel = 0.6f;
    building.UpdateParticleEmitters();
    ASSERT_EQ(std::vector<std::string>{"flames"}, Running(building));
    const VX5Matrix& at = building.GetParticleEmitters().front().system->GetWorldMatrix();
    EXPECT_NEAR(c.x, at.m[3][0], 1e-5f);
    EXPECT_NEAR(c.y, at.m[3][1], 1e-5f);
    EXPECT_NEAR(c.z, at.m[3][2], 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Angles, RMBuildingParticlePlacement,
                         testing::Values(PlacementCase{0.0f, 21.0f, 2.5f, 13.0f},
                                         PlacementCase{std::numbers::pi_v<float> / 2.0f, 23.0f, 2.5f, 9.0f}));

// The update runs the particles only in the 3-D view of a building whose fog is lifted, and
// advances them by the frame's milliseconds.
TEST_F(RMEntityBuildingParticlesTest, ShouldRunTheParticlesInTheUpdateOnlyInTheThreeDViewWithoutFog)
{
    RMEntityBuilding& building = SeenBuilding(1.0f);
    building.fogHidden = 1;
    building.Update();
    EXPECT_TRUE(building.GetParticleEmitters().empty()) << "under fog";
    building.fogHidden = 0;
    building.viewLevel = 2;
    building.Update();
    EXPECT_TRUE(building.GetParticleEmitters().empty()) << "on the strategic map";
    building.viewLevel = 1;
    // Half a second of frame at ten a second: five particles of smoke.
    Game().GetGameTime().Advance(500.0f);
    building.Update();
    ASSERT_EQ(std::vector<std::string>{"smoke"}, Running(building));
    EXPECT_EQ(5u, building.GetParticleEmitters().front().system->GetParticleType()->GetParticleCount());
}
// The world scene's word that the view changed: in the 3-D view the building makes its particles
// with its meshes, out of it both go; a building inside another is left to its container.
TEST_F(RMEntityBuildingParticlesTest, ShouldMakeItsParticlesAsTheViewTakesItInAndLetThemGoAsItLeaves)
{
    RMEntityBuilding& building = SeenBuilding(1.0f);
    building.activeburnlevel = 0.6f;
    building.ReleaseResources();
    EXPECT_EQ((std::vector<std::string>{"flames", "smoke"}), Running(building)) << "taken into the 3-D view";
    building.viewState = 0;
    building.viewLevel = 0;
    building.ReleaseResources();
    EXPECT_TRUE(Running(building).empty()) << "out of view";

    RMEntityBuilding& holder = SeenBuilding(1.0f);
    building.containerLink = holder.GetGameListLink();
    ASSERT_TRUE(building.containerLink.IsValid());
    building.viewState = 2;
    building.viewLevel = 1;
    building.ReleaseResources();
    EXPECT_TRUE(Running(building).empty()) << "its container shows it";
    building.containerLink = RMCmdObject::Link();
}
} // namespace
