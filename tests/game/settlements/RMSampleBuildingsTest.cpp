// Tests of the sample game's buildings: a headless start loads every building type, the rules file gives
// their constants, the loading step prepares them, and a plain building makes its meshes from them.
#include "game/RMSampleDefinitionsFixture.h"
#include "game/app/RMApp.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMEntityBuildingType.h"
#include "game/world/EntityLoadItem.h"
#include "game/world/RMGame.h"
#include "game/world/UnitModeLoadItem.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/types/VX5PtrList.h"

#include "game/sound/RMSoundDesigner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Holds the buildings a test creates and finds their types through the entity manager of the
// inherited m_application, so a test body only names a class and a type.
class RMSampleBuildings : public RMSampleDefinitionsFixture
{
protected:
    // The buildings go first, while the application and the types they were created from still
    // exist: a derived class is torn down before the base that provides m_application.
    ~RMSampleBuildings() override { m_buildings.clear(); }

    // Null covers two cases: no type of that name is found, or the one found is not a building
    // type, since dynamic_cast passes null through and gives null for a wrong class.
    RMEntityBuildingType* Type(const std::string& className, const std::string& typeName) const
    {
        return dynamic_cast<RMEntityBuildingType*>(m_application->GetEntityManager()->FindType(
            {.className = className, .typeName = typeName}, RMEntityBuildingType::ClassId));
    }
    // Runs the loading step that prepares the meshes to its end.
    void PrepareMeshes() const
    {
        UnitModeLoadItem item(m_application.get());
        // The cap of 1000 steps turns a load that never finishes into a failed assertion instead
        // of a hung test.
        for (int step = 0; step < 1000 && !item.IsDone(); ++step)
            item.Step(nullptr);
        // A failed ASSERT returns from this helper only, so the calling test is marked as failed
        // but runs on.
        ASSERT_TRUE(item.IsDone());
    }
    // The fixture keeps ownership. The reference stays valid when a later call makes the vector
    // grow, because only the pointers move. The static_cast is unchecked, so the type must be one
    // that creates an RMEntityBuilding.
    RMEntityBuilding& Building(RMEntityBuildingType& type)
    {
        m_buildings.emplace_back(
            static_cast<RMEntityBuilding*>(m_application->GetEntityManager()->CreateFromType(&type)));
        return *m_buildings.back();
    }

    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
};

// One row of the parameterised test: the two names that find a type and the values its definition
// must give.
struct SampleCase
{
    const char* className;
    const char* typeName;
    size_t stages;
    RMTradeNodeKind tradeNode;
};

class RMSampleBuildingTypes : public RMSampleBuildings, public testing::WithParamInterface<SampleCase>
{
};

TEST_P(RMSampleBuildingTypes, ShouldLoadTheTypeAndPrepareBothMeshTypesWhileTheGameLoads)
{
    RMEntityBuildingType* type = Type(GetParam().className, GetParam().typeName);
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(GetParam().stages, type->GetStageCount());
    EXPECT_EQ(GetParam().tradeNode, type->tradenode);
    EXPECT_NE(0u, type->article);
    PrepareMeshes();
    // Every mesh that the definition names is found.
    EXPECT_FALSE(type->buildingmesh.typeName.empty());
    EXPECT_NE(nullptr, type->GetMeshType(RMEntityBuildingType::HighDetail));
    // The low-detail mesh is optional, so both sides are compared as booleans: an empty name must
    // give no mesh type and a given name must give one.
    EXPECT_EQ(type->buildingmeshlow.typeName.empty(),
              type->GetMeshType(RMEntityBuildingType::LowDetail) == nullptr);
}

// The type name becomes the last part of the test's name, so it must be unique among the rows and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Types, RMSampleBuildingTypes,
                         testing::Values(SampleCase{"building", "plainbuilding", 3, TradeNodeNone},
                                         SampleCase{"building", "residentialcluster", 2, TradeNodeNone},
                                         SampleCase{"building", "marketsquare", 2, TradeNodeLand},
                                         SampleCase{"building", "quay", 2, TradeNodeWater},
                                         SampleCase{"farm", "farmstead", 1, TradeNodeNone},
                                         SampleCase{"fort", "hillfort", 1, TradeNodeNone},
                                         SampleCase{"mine", "coppermine", 2, TradeNodeNone},
                                         SampleCase{"outpost", "watchtower", 1, TradeNodeNone},
                                         SampleCase{"shrine", "roadsideshrine", 1, TradeNodeNone},
                                         SampleCase{"villa", "countryvilla", 1, TradeNodeNone}),
                         [](const testing::TestParamInfo<SampleCase>& info)
                         { return std::string(info.param.typeName); });

TEST_F(RMSampleBuildings, ShouldReadThePlainBuildingsStagesRuinsAndConstants)
{
    RMEntityBuildingType* type = Type("building", "plainbuilding");
    ASSERT_NE(nullptr, type);
    // Fatal, because the lines below index stages up to 2, the last of three counted from 0.
    ASSERT_EQ(3u, type->GetStageCount());
    EXPECT_EQ(0, type->GetStage(0).firstMeshLayer);
    EXPECT_EQ(2, type->GetStage(0).lastMeshLayer);
    EXPECT_EQ(5, type->GetStage(2).firstMeshLayer);
    EXPECT_EQ(7, type->GetStage(2).lastMeshLayer);
    EXPECT_EQ(1u, type->GetStage(0).particles.size());
    EXPECT_EQ(ParticleActive, type->GetStage(2).particles.at(0).kind);
    // Flames while it burns above a third, once it stands past its first stage.
    for (uint32_t stage : {1u, 2u})
    {
        // The flames are expected as the last particle entry of the stage. Stage 2 also lists an
        // active particle at index 0, so the order in the definition matters here.
        const RMBuildingStageParticle& flames = type->GetStage(stage).particles.back();
        EXPECT_EQ(ParticleSiege, flames.kind) << stage;
        EXPECT_EQ("brazierfireparticles", flames.system.typeName) << stage;
        // EXPECT_EQ compares floats exactly, so the loaded threshold must be the very float that
        // 0.33f gives.
        EXPECT_EQ(0.33f, flames.burnThreshold) << stage;
    }
    EXPECT_EQ(1u, type->GetStage(2).buffs.size());
    EXPECT_NE(RMBuildingStage::NoSound, type->GetStage(0).sound);
    ASSERT_EQ(1u, type->GetRuins().decals.size());
    EXPECT_EQ(2.5f, type->GetRuins().decals[0].size);

    // The constants are read after this call through the pointer found before it, so loading them
    // has to fill the existing type object.
    m_application->GetGame()->LoadGlobals();
    EXPECT_EQ(20.0f, type->constconstructmandays);
    EXPECT_EQ(200.0f, type->consthitpoints);
    EXPECT_EQ(0.5f, Type("outpost", "watchtower")->constviewrange);
}

TEST_F(RMSampleBuildings, ShouldGiveTheShrinesArmiesTheirSupplyAndMoraleBuffs)
{
    RMEntityBuildingType* type = Type("shrine", "roadsideshrine");
    ASSERT_NE(nullptr, type);
    ASSERT_EQ(1u, type->GetStageCount());
    EXPECT_EQ(2u, type->GetStage(0).buffs.size());
}

TEST_F(RMSampleBuildings, ShouldMakeThePlainBuildingsMeshesAndMeasureItsModel)
{
    RMEntityBuildingType* type = Type("building", "plainbuilding");
    ASSERT_NE(nullptr, type);
    RMEntityBuilding& building = Building(*type);
    // A new building starts complete: its stage equals the type's stage count of 3.
    EXPECT_EQ(3.0f, building.stage);
    // The miniature and the selection radius are there before CacheMeshes has run.
    ASSERT_NE(nullptr, building.GetMiniatureMesh());
    EXPECT_EQ(0.5f, building.GetSelectionRadius());
    EXPECT_TRUE(building.CacheMeshes(nullptr));
    ASSERT_NE(nullptr, building.GetMeshInstance(RMEntityBuildingType::HighDetail));
    EXPECT_NE(nullptr, building.GetMeshInstance(RMEntityBuildingType::LowDetail));
    EXPECT_NE(nullptr, building.GetRuinsMesh());
    EXPECT_NE(nullptr, building.GetScaffoldMesh());
    EXPECT_NE(nullptr, building.GetFlagMesh());
    ASSERT_NE(nullptr, building.GetFlagSkeleton());
    EXPECT_EQ(RMEntityBuilding::FlagSkeletonMode, building.GetFlagSkeleton()->GetPlayMode());
    EXPECT_EQ(1.0f, building.extents.x);
    EXPECT_EQ(4.0f, building.extents.y);
    EXPECT_EQ(1.0f, building.GetModelRadius());
    EXPECT_EQ(1.0f, building.GetModelHalfWidth());

    building.stage = 0.0f;
    EXPECT_FLOAT_EQ(1.2f, building.GetModelRadius()) << "the ruins measure the pick volume at stage 0";

    // Kept to show by identity that the ruins survive the flush: the detail and flag meshes go,
    // while the ruins and the scaffold stay.
    VX5EntityObjectMesh* ruins = building.GetRuinsMesh();
    EXPECT_TRUE(building.FlushMeshes());
    EXPECT_EQ(nullptr, building.GetMeshInstance(RMEntityBuildingType::HighDetail));
    EXPECT_EQ(nullptr, building.GetFlagMesh());
    EXPECT_EQ(ruins, building.GetRuinsMesh());
    EXPECT_NE(nullptr, building.GetScaffoldMesh());
    EXPECT_TRUE(building.CacheMeshes(nullptr));
    EXPECT_EQ(ruins, building.GetRuinsMesh()) << "a second caching keeps the ruins it has";
    EXPECT_NE(nullptr, building.GetMeshInstance(RMEntityBuildingType::HighDetail));
}

TEST_F(RMSampleBuildings, ShouldShowAClusterBuildingOnlyUpToItsStagesLayer)
{
    RMEntityBuilding& building = Building(*Type("building", "plainbuilding"));
    ASSERT_TRUE(building.CacheMeshes(nullptr));
    VX5EntityObjectMesh* model = building.GetMeshInstance(RMEntityBuildingType::HighDetail);
    ASSERT_NE(nullptr, model);
    // Half-way through the last stage, yet with no container the model shows up to layer 7, the
    // last layer of stage 2.
    building.stage = 2.5f;
    building.SetPlacement(4.0f, 6.0f, 1.0f, 0.5f);
    EXPECT_TRUE(building.SetShaderConstants(nullptr));
    EXPECT_EQ(7u, model->GetLastLayer()) << "a building of its own shows every layer";
    EXPECT_FALSE(building.transformsChanged);

    RMEntityBuilding& city = Building(*Type("building", "residentialcluster"));
    VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>> holdings(nullptr);
    const auto entry = holdings.push_back(&city);
    // Linking the building to a list entry that holds the city is what makes it part of a cluster
    // for the next call.
    building.containerLink = RMCmdObject::Link(entry);
    building.stage = 1.5f;
    EXPECT_TRUE(building.SetShaderConstants(nullptr));
    // Stage 1.5 is half-way through the second stage. The middle of layers 2 to 5 is 3.5, which
    // comes out as 4, and the first layer stays 0 so the finished layers below remain visible.
    EXPECT_EQ(4u, model->GetLastLayer()) << "layers 2 to 5, half done: up to layer 4";
    EXPECT_EQ(0u, model->GetFirstLayer());
    // The link is dropped before its entry is erased, since the building belongs to the fixture
    // and outlives the local list.
    building.containerLink = RMCmdObject::Link();
    holdings.erase(entry);
}

TEST_F(RMSampleBuildings, ShouldReleaseItsMeshesWhenItGoesEvenWhileRenderObjectsAreLocked)
{
    RMEntityBuildingType* type = Type("building", "plainbuilding");
    ASSERT_NE(nullptr, type);
    RMEntityBuilding& building = Building(*type);
    ASSERT_TRUE(building.CacheMeshes(nullptr));
    VX5EntityBaseType* meshType = type->GetMeshType(RMEntityBuildingType::HighDetail);
    ASSERT_NE(nullptr, meshType);
    // Counted while the building holds its mesh, so its destruction must lower the number by
    // exactly one.
    const int32_t meshUses = meshType->GetUseCount();
    // This flag is global and must be reset below. The checks in between are EXPECTs, which do not
    // return early on failure and leave it set.
    VX5RenderObjectsLocked = true;
    EXPECT_ANY_THROW(building.FlushMeshes());
    EXPECT_NE(nullptr, building.GetMeshInstance(RMEntityBuildingType::HighDetail))
        << "a refused flush releases nothing";
    // Destruction must succeed where the explicit flush throws. The building reference is dangling
    // from here on, so only the types are checked afterwards.
    EXPECT_NO_THROW(m_buildings.clear());
    VX5RenderObjectsLocked = false;
    EXPECT_EQ(meshUses - 1, meshType->GetUseCount());
    EXPECT_EQ(0, type->GetUseCount());
}

TEST_F(RMSampleBuildings, ShouldMakeOnlyTheLowDetailMeshAtTheLowestDetailOffset)
{
    // Set before the meshes are cached, because CacheMeshes is where the choice of detail shows:
    // it still succeeds, but with no high-detail instance.
    m_application->SetLodOffset(-100.0f);
    RMEntityBuildingType* type = Type("building", "residentialcluster");
    ASSERT_NE(nullptr, type);
    RMEntityBuilding& building = Building(*type);
    EXPECT_TRUE(building.CacheMeshes(nullptr));
    EXPECT_EQ(nullptr, building.GetMeshInstance(RMEntityBuildingType::HighDetail));
    EXPECT_NE(nullptr, building.GetMeshInstance(RMEntityBuildingType::LowDetail));
    EXPECT_EQ(3.0f, building.GetModelHalfWidth()) << "without a high-detail mesh the block radius";
}
} // namespace
