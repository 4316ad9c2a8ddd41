// Tests of the building: its defaults, kinds and kind names, its answers to the commandable-object and
// world-object interfaces, its placement and transforms, its stage's mesh layer, its decal quads, its
// footprint, and the release of its meshes.
#include "game/settlements/RMEntityBuilding.h"

#include "game/camera/CameraLogic.h"
#include "game/camera/CameraLogicActions.h"
#include "game/settlements/RMBuildingFixture.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityFarmType.h"
#include "game/settlements/RMEntityFortType.h"
#include "game/settlements/RMEntityMineType.h"
#include "game/settlements/RMEntityOutpostType.h"
#include "game/settlements/RMEntityShrineType.h"
#include "game/settlements/RMEntityVillaType.h"
#include "game/settlements/RMHabitationSerializer.h"
#include "game/world/RMGame.h"
#include "support/ThrownMessage.h"
#include "vx5/2d/VX5StaticPoly.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5PtrList.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// The highest mesh layers rise from 2 to 5 to 7, so the stages cover the layer ranges 0 to 2, 2 to
// 5 and 5 to 7. A building of this type starts at stage 3.0, and tests lower the stage value by
// hand to reach construction or ruins.
constexpr const char* ThreeStages = "<buildingstage><meshlayer>2</meshlayer></buildingstage>"
                                    "<buildingstage><meshlayer>5</meshlayer></buildingstage>"
                                    "<buildingstage><meshlayer>7</meshlayer></buildingstage>";

// Buildings hold a use of their type, so the fixture owns both and releases the buildings first.
// The vectors hold pointers, so the reference that Building returns stays valid when a test makes
// a second building and the vectors grow.
class RMEntityBuildingTest : public RMBuildingFixture
{
protected:
    // A building of a type read from the keys; the type lives as long as the fixture.
    RMEntityBuilding& Building(const std::string& keys = "")
    {
        // The type must be stored before the building is made from it, since the building keeps
        // referring to it after this call returns.
        m_types.push_back(TypeFrom(keys));
        m_buildings.push_back(BuildingOf(*m_types.back()));
        return *m_buildings.back();
    }

    // Runs also when a test stops early at a failed ASSERT, so it restores what such a test may
    // have left behind before it releases the buildings.
    ~RMEntityBuildingTest() override
    {
        // The lock is a global that outlives the test. Left set, it would reach the release of the
        // buildings below and the tests that follow.
        VX5RenderObjectsLocked = false;
        // Clearing here makes the buildings go while their types and the list of holdings still
        // exist.
        m_buildings.clear();
    }

    // A list that gives the holdings of a test live links; it owns none of them.
    VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>> m_holdings{nullptr};
    // Declared before the buildings on purpose: members are destroyed in reverse order, so the
    // types would outlast the buildings even without the explicit clear.
    std::vector<std::unique_ptr<RMEntityBuildingType>> m_types;
    std::vector<std::unique_ptr<RMEntityBuilding>> m_buildings;
};

// A new building counts as finished: its stage equals the number of stages of its type, 3.0 here,
// not 0, which stands for ruins. The huge count of days without attack makes it look long at
// peace. Without an article the name entries are 0 and the name is empty.
TEST_F(RMEntityBuildingTest, ShouldStartCompleteWithTheDefaultsOfANewBuilding)
{
    RMEntityBuilding& building = Building(ThreeStages);
    EXPECT_EQ(3.0f, building.stage);
    EXPECT_FALSE(building.IsUnderConstruction());
    EXPECT_EQ(9.0e9f, building.daysUnattacked);
    EXPECT_EQ(1.0f, building.entranceDir.x);
    EXPECT_EQ(0.0f, building.entranceDir.y);
    EXPECT_EQ(1.0f, building.extents.x);
    EXPECT_EQ(1.0f, building.extents.z);
    EXPECT_EQ(0.0f, building.hitpoints);
    EXPECT_EQ(0.0f, building.burnlevel);
    EXPECT_EQ(1.0f, building.ambientSamples[7]);
    EXPECT_FALSE(building.transformsChanged);
    EXPECT_EQ(nullptr, building.GetMiniatureMesh());
    EXPECT_EQ(nullptr, building.GetMeshInstance(RMEntityBuildingType::HighDetail));
    EXPECT_EQ(0u, building.nameIndex);
    EXPECT_EQ(0u, building.nameTextIndex);
    EXPECT_EQ(L"", building.GetName());
}

// With no stages the stage count would give 0, the value of a ruin, so the building starts at 1
// instead.
TEST_F(RMEntityBuildingTest, ShouldCountATypeWithoutStagesAsOneStage)
{
    EXPECT_EQ(1.0f, Building().stage);
}

// The expected values come from the same seed, drawn in the same order as the constructor draws
// them. Swapping the two draws, or drawing another number while the type or the building is made,
// breaks the comparison. A draw of 1234 leaves 234 after the modulo and gives the fraction 0.234.
TEST_F(RMEntityBuildingTest, ShouldDrawItsTwoRandomFractionsBurnVarianceFirst)
{
    VX5SRand(77);
    const float first = static_cast<float>(VX5Rand() % 1000) / 1000.0f;
    const float second = static_cast<float>(VX5Rand() % 1000) / 1000.0f;
    VX5SRand(77);
    RMEntityBuilding& building = Building();
    EXPECT_EQ(first, building.burnvariance);
    // The second fraction is scaled to a timer start between 0 and 1998, so that a fraction of 0.5
    // gives 1000. The comparison is exact and relies on the same float operations in the
    // constructor.
    EXPECT_EQ(second * 2000.0f, building.bufftimer);
    EXPECT_GE(building.burnvariance, 0.0f);
    EXPECT_LE(building.burnvariance, 0.999f);
}

// The name and tooltip entries are looked up by the article's own key with a suffix added, so a
// definition names one key and the string table must hold the three entries.
TEST_F(RMEntityBuildingTest, ShouldTakeItsNameEntriesFromTheArticle)
{
    RMEntityBuilding& building = Building("<article>Building_Test</article>");
    EXPECT_EQ(StringIndex("Building_Test"), building.nameIndex);
    EXPECT_EQ(StringIndex("Building_Test::NAME"), building.nameTextIndex);
    EXPECT_EQ(StringIndex("Building_Test::TOOLTIP"), building.tooltipTextIndex);
    // Index 0 is what a building without an article holds, so this shows that the lookup really
    // found an entry and that the comparison above did not match two zeros.
    EXPECT_NE(0u, building.tooltipTextIndex);
}

// The inner scope ends the building's life while the type is still there to be asked. The
// fixture's Building is no use here, because it keeps its buildings until the test is over.
TEST_F(RMEntityBuildingTest, ShouldGiveItsUseBackToTheTypeWhenItGoes)
{
    const auto type = TypeFrom("");
    {
        const auto building = BuildingOf(*type);
        EXPECT_EQ(1, type->GetUseCount());
    }
    EXPECT_EQ(0, type->GetUseCount());
}

// A stage value and the answers expected for it. The kind index is 1 during construction and 0
// otherwise.
struct ConstructionCase
{
    float stage;
    bool underConstruction;
    uint32_t kindIndex;
};

class RMEntityBuildingConstruction : public RMEntityBuildingTest,
                                     public testing::WithParamInterface<ConstructionCase>
{
};

// Construction means a value strictly between 0 and 1. At 0 the building is a ruin, at 1.0 the
// first stage is finished, and 2.5 is progress on a later stage, which does not count as
// construction.
TEST_P(RMEntityBuildingConstruction, ShouldBeUnderConstructionOnlyWithinTheFirstStage)
{
    RMEntityBuilding& building = Building(ThreeStages);
    building.stage = GetParam().stage;
    EXPECT_EQ(GetParam().underConstruction, building.IsUnderConstruction());
    EXPECT_EQ(GetParam().kindIndex, building.GetKindIndex());
}

INSTANTIATE_TEST_SUITE_P(Stages, RMEntityBuildingConstruction,
                         testing::Values(ConstructionCase{0.0f, false, 0}, ConstructionCase{0.5f, true, 1},
                                         ConstructionCase{1.0f, false, 0}, ConstructionCase{2.5f, false, 0}));

// A kind of building: its type class, its kind, its is-kind-of set and its kind name.
struct KindCase
{
    // Becomes the suffix of the test's name, so it may hold letters and digits but no spaces or
    // colons.
    const char* name;
    // A function and not a finished type, because the parameter values are made outside the
    // fixture, while a type needs the application that the running test supplies.
    std::function<std::unique_ptr<RMEntityBuildingType>(RMApp*)> type;
    uint32_t kind;
    std::set<uint32_t> kinds;
    const char* kindName;
};

// Wraps the making of a type of class T, so that the different classes fit into one table as
// pointers to their common base.
template <class T> std::function<std::unique_ptr<RMEntityBuildingType>(RMApp*)> TypeMaker()
{
    return [](RMApp* application) { return std::make_unique<T>(application, nullptr); };
}

class RMEntityBuildingKinds : public RMEntityBuildingTest, public testing::WithParamInterface<KindCase>
{
};

// The type is declared before the building, so it is destroyed after it and can still take back
// its use.
TEST_P(RMEntityBuildingKinds, ShouldAnswerItsOwnKindTheKindsOfABuildingAndItsKindName)
{
    const std::unique_ptr<RMEntityBuildingType> type = GetParam().type(App());
    const std::unique_ptr<RMEntityBuilding> building = BuildingOf(*type);
    EXPECT_EQ(GetParam().kind, building->GetKind());
    // The loop walks through the whole range of kind numbers, including the count itself, one past
    // the last kind. A kind answered by mistake therefore fails just as a missing one does.
    for (uint32_t kind = 0; kind <= RMWorldObject::WorldObjectTypeCount; ++kind)
        EXPECT_EQ(GetParam().kinds.count(kind) == 1, building->IsKindOf(kind)) << "kind " << kind;
    EXPECT_EQ(VX5ToWide(GetParam().kindName), building->GetKindName());
}

// The kinds are written as plain numbers, so a renumbering of the kinds shows up here. The rows
// share 0, 1, 5 and 7; a special building adds its own number, as the farm adds 9, while the plain
// building's own kind is the shared 7.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RMEntityBuildingKinds,
    testing::Values(
        KindCase{"Building", TypeMaker<RMEntityBuildingType>(), 7, {0, 1, 5, 7}, "WorldObjects::Building"},
        KindCase{"Farm", TypeMaker<RMEntityFarmType>(), 9, {0, 1, 5, 7, 9}, "WorldObjects::Farm"},
        KindCase{"Mine", TypeMaker<RMEntityMineType>(), 10, {0, 1, 5, 7, 10}, "WorldObjects::Mine"},
        KindCase{"Fort", TypeMaker<RMEntityFortType>(), 11, {0, 1, 5, 7, 11}, "WorldObjects::Fort"},
        KindCase{"Villa", TypeMaker<RMEntityVillaType>(), 12, {0, 1, 5, 7, 12}, "WorldObjects::Villa"},
        KindCase{"Shrine", TypeMaker<RMEntityShrineType>(), 16, {0, 1, 5, 7, 16}, "WorldObjects::Shrine"},
        KindCase{"Outpost", TypeMaker<RMEntityOutpostType>(), 17, {0, 1, 5, 7, 17}, "WorldObjects::Outpost"}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// A city shares the kinds 0, 1 and 5 with a building but answers 6 in place of 7. Code that asks
// for kind 7 must therefore not expect cities among the results.
TEST_F(RMEntityBuildingTest, ShouldGiveTheCityItsHoldingKindsAndKindName)
{
    RMCity city(App());
    EXPECT_EQ(6u, city.GetKind());
    for (uint32_t kind = 0; kind <= RMWorldObject::WorldObjectTypeCount; ++kind)
        EXPECT_EQ(kind == 0 || kind == 1 || kind == 5 || kind == 6, city.IsKindOf(kind)) << "kind " << kind;
    EXPECT_EQ(L"WorldObjects::City", city.GetKindName());
    EXPECT_EQ(L"", city.GetName());
}

// The layer shown at a stage value of the second of two stages whose layers run from 3 to 7.
struct LayerCase
{
    float stage;
    int32_t layer;
    float fraction;
};

class RMEntityBuildingLayers : public RMEntityBuildingTest, public testing::WithParamInterface<LayerCase>
{
};

// The position within the layers is the range's start plus the progress times its span, and the
// layer shown is that position rounded up. At 1.6 the progress 0.6 times the span 4 gives 2.4, so
// the position is 5.4, the layer 6 and the fraction 0.4.
TEST_P(RMEntityBuildingLayers, ShouldShowTheLayersOfTheStageInForce)
{
    RMEntityBuilding& building = Building("<buildingstage><meshlayer>3</meshlayer></buildingstage>"
                                          "<buildingstage><meshlayer>7</meshlayer></buildingstage>");
    building.stage = GetParam().stage;
    // Starts at a value that no case expects, so a call that leaves the fraction unwritten fails.
    float fraction = -1.0f;
    EXPECT_EQ(GetParam().layer, building.GetStageMeshLayer(fraction));
    EXPECT_NEAR(GetParam().fraction, fraction, 1e-4f);
}

// The case 0.5 falls in the first stage, whose layers run from 0 to 3: the position 1.5 gives
// layer 2 and fraction 0.5. Whole stage values show the last layer of their stage with fraction 1,
// and stage 0 shows layer 0 with fraction 1. At 1.5 the position is exactly 5, which gives
// fraction 0.
INSTANTIATE_TEST_SUITE_P(Stages, RMEntityBuildingLayers,
                         testing::Values(LayerCase{1.5f, 5, 0.0f}, LayerCase{1.6f, 6, 0.4f},
                                         LayerCase{1.1f, 4, 0.4f}, LayerCase{2.0f, 7, 1.0f},
                                         LayerCase{1.0f, 3, 1.0f}, LayerCase{0.5f, 2, 0.5f},
                                         LayerCase{0.0f, 0, 1.0f}));

// Both stages end at layer 4, so the second has a span of 0 and no position between layers to
// derive a fraction from. The progress within the stage, 0.25 at 1.25, takes its place.
TEST_F(RMEntityBuildingTest, ShouldShowTheLastLayerWithTheProgressAsFractionForAStageOfOneLayer)
{
    RMEntityBuilding& building = Building("<buildingstage><meshlayer>4</meshlayer></buildingstage>"
                                          "<buildingstage><meshlayer>4</meshlayer></buildingstage>");
    building.stage = 1.25f;
    float fraction = 0.0f;
    EXPECT_EQ(4, building.GetStageMeshLayer(fraction));
    EXPECT_FLOAT_EQ(0.25f, fraction);
}

// The entry that the scene's overlays read at a stage value of the three-stage type: the ruins
// (-1) at stage 0, else the stage's index, the last for a stage past the list.
struct StageEntryCase
{
    float stage;
    int32_t entry;
};

class RMEntityBuildingStageEntries : public RMEntityBuildingTest, public testing::WithParamInterface<StageEntryCase>
{
};

// Entries are compared by address, so the building must hand out the type's own record and not a
// copy.
TEST_P(RMEntityBuildingStageEntries, ShouldReadTheEntryOfTheStageNeverPastTheList)
{
    RMEntityBuilding& building = Building(ThreeStages);
    const RMEntityBuildingType& type = *building.GetBuildingType();
    building.stage = GetParam().stage;
    const RMBuildingStage* expected = GetParam().entry < 0 ? &type.GetRuins() : &type.GetStage(GetParam().entry);
    EXPECT_EQ(expected, building.GetStageEntry()) << "at stage " << GetParam().stage;
}

// A whole value still belongs to the stage it completes, so 1.0 reads entry 0 and 1.5 reads entry
// 1. Infinity and 7 are held to the last entry, while -1 and NaN read the first. NaN and infinity
// need this care because converting them to an integer is undefined in C++.
INSTANTIATE_TEST_SUITE_P(Stages, RMEntityBuildingStageEntries,
                         testing::Values(StageEntryCase{0.0f, -1}, StageEntryCase{0.5f, 0}, StageEntryCase{1.0f, 0},
                                         StageEntryCase{1.5f, 1}, StageEntryCase{2.0f, 1}, StageEntryCase{2.5f, 2},
                                         StageEntryCase{3.0f, 2}, StageEntryCase{7.0f, 2},
                                         StageEntryCase{INFINITY, 2}, StageEntryCase{-1.0f, 0},
                                         StageEntryCase{NAN, 0}));

// Such a building stands at stage 1 but has no record to give, so callers must be ready for null.
// The ruins record exists whether or not there are stages, so stage 0 still finds it.
TEST_F(RMEntityBuildingTest, ShouldReadTheRuinsOrNoEntryOfATypeWithoutStages)
{
    RMEntityBuilding& building = Building();
    EXPECT_EQ(nullptr, building.GetStageEntry());
    building.stage = 0.0f;
    EXPECT_EQ(&building.GetBuildingType()->GetRuins(), building.GetStageEntry());
}

// The six values of a decal vertex.
struct DecalVertex
{
    // The members must keep this order and size, because the building writes raw bytes that are
    // read back through this struct.
    float x, y, z;
    uint32_t zero;
    float u, v;
};
// Five floats and one integer of 4 bytes make 24 bytes without padding. If the written layout
// changes size, the build stops here before the tests can misread the vertices.
static_assert(sizeof(DecalVertex) == RMEntityBuilding::DecalVertexBytes);

// Lets the building write into a buffer and derives the number of vertices from how far it moved
// the cursor: 96 bytes moved are 4 vertices. The building is not told the room, so a caller with
// more than four decals must pass a larger one.
std::vector<DecalVertex> WrittenQuads(const RMEntityBuilding& building, bool& written, size_t room = 16)
{
    std::vector<DecalVertex> vertices(room);
    uint8_t* cursor = reinterpret_cast<uint8_t*>(vertices.data());
    written = building.WriteDecalQuads(cursor);
    vertices.resize(static_cast<size_t>(cursor - reinterpret_cast<uint8_t*>(vertices.data())) /
                    sizeof(DecalVertex));
    return vertices;
}

// The second placement coordinate becomes x and the first becomes z, so the centre lies at x 20
// and z 10. The size 2 is half a side, which gives x from 18 to 22 and z from 8 to 12. The texture
// corner 0.25, 0.5 plus the extent 0.5, 0.25 ends at 0.75, 0.75.
TEST_F(RMEntityBuildingTest, ShouldWriteFourVerticesOfEachDecalAroundTheBuilding)
{
    RMEntityBuilding& building = Building("<buildingstage><terraindecal type=\"stringlist\">yard.png, 2, "
                                          "0.25, 0.5, 0.5, 0.25</terraindecal></buildingstage>");
    building.SetPlacement(10.0f, 20.0f, 3.0f, 0.0f);
    bool written = false;
    const std::vector<DecalVertex> vertices = WrittenQuads(building, written);
    EXPECT_TRUE(written);
    ASSERT_EQ(4u, vertices.size());
    EXPECT_EQ(18.0f, vertices[0].x);
    // The placement height of 3 does not reach the decal; its vertices are written at height 0.
    EXPECT_EQ(0.0f, vertices[0].y);
    EXPECT_EQ(12.0f, vertices[0].z);
    EXPECT_EQ(0u, vertices[0].zero);
    EXPECT_EQ(0.25f, vertices[0].u);
    EXPECT_EQ(0.5f, vertices[0].v);
    EXPECT_EQ(22.0f, vertices[1].x);
    EXPECT_EQ(12.0f, vertices[1].z);
    EXPECT_EQ(0.75f, vertices[1].u);
    // The third vertex goes back to the low x: the corners are written in two rows, not around the
    // edge, and whatever indexes the quad depends on this order.
    EXPECT_EQ(18.0f, vertices[2].x);
    EXPECT_EQ(8.0f, vertices[2].z);
    EXPECT_EQ(0.75f, vertices[2].v);
    EXPECT_EQ(22.0f, vertices[3].x);
    EXPECT_EQ(8.0f, vertices[3].z);
}

TEST_F(RMEntityBuildingTest, ShouldTurnTheDecalWithTheBuilding)
{
    RMEntityBuilding& building = Building(
        "<buildingstage><terraindecal type=\"stringlist\">yard.png, 1</terraindecal></buildingstage>");
    // A quarter turn, rounded to float. It carries the first corner from x -1, z 1 to x -1, z -1
    // and the second from x 1, z 1 to x -1, z 1. The rounding leaves tiny remainders, hence the
    // tolerance.
    building.SetPlacement(0.0f, 0.0f, 0.0f, 1.5707964f);
    bool written = false;
    const std::vector<DecalVertex> vertices = WrittenQuads(building, written);
    ASSERT_EQ(4u, vertices.size());
    EXPECT_NEAR(-1.0f, vertices[0].x, 1e-5f);
    EXPECT_NEAR(-1.0f, vertices[0].z, 1e-5f);
    EXPECT_NEAR(-1.0f, vertices[1].x, 1e-5f);
    EXPECT_NEAR(1.0f, vertices[1].z, 1e-5f);
}

// The finished building writes nothing although its type has ruins decals, because its stage in
// force has none. At stage 0 the two ruins decals give 8 vertices. The return value tells whether
// anything was written.
TEST_F(RMEntityBuildingTest, ShouldWriteTheRuinsDecalsAtStageZeroAndNothingWithoutDecals)
{
    RMEntityBuilding& ruined =
        Building(std::string("<ruinsdecal type=\"stringlist\">rubble.png, 1</ruinsdecal><ruinsdecal "
                             "type=\"stringlist\">ash.png, 1</ruinsdecal>") +
                 ThreeStages);
    bool written = false;
    EXPECT_TRUE(WrittenQuads(ruined, written).empty());
    EXPECT_FALSE(written);
    ruined.stage = 0.0f;
    EXPECT_EQ(8u, WrittenQuads(ruined, written).size());
    EXPECT_TRUE(written);

    // Stage 0 alone is not enough: without ruins decals the cursor stays where it was and the
    // answer is false.
    RMEntityBuilding& bare = Building(ThreeStages);
    bare.stage = 0.0f;
    EXPECT_TRUE(WrittenQuads(bare, written).empty());
    EXPECT_FALSE(written);
}

// A building's footprint radius by its blocking mode and the distance of a square from it.
struct FootprintCase
{
    const char* name;
    const char* keys;
    float distance;
    bool within;
};

class RMEntityBuildingFootprint : public RMEntityBuildingTest,
                                  public testing::WithParamInterface<FootprintCase>
{
};

// The square's left edge is its nearest side and spans y from -1 to 1, so its distance from the
// building at the origin equals the left coordinate.
TEST_P(RMEntityBuildingFootprint, ShouldCountAPolygonWithinTheRadiusAndHalfAUnit)
{
    RMEntityBuilding& building = Building(GetParam().keys);
    building.SetPlacement(0.0f, 0.0f, 0.0f, 0.0f);
    const float left = GetParam().distance;
    VX5StaticPoly square(4);
    *square.GetPoint(0) = VX5Vector(left, -1.0f);
    *square.GetPoint(1) = VX5Vector(left + 2.0f, -1.0f);
    *square.GetPoint(2) = VX5Vector(left + 2.0f, 1.0f);
    *square.GetPoint(3) = VX5Vector(left, 1.0f);
    EXPECT_EQ(GetParam().within, building.IsWithinFootprint(square));
}

// Collision blocking with radius 3 reaches to 3.5, so 3.4 counts and 3.6 does not. Region blocking
// ignores the block radius of 3, and with no splat radius given just the half unit remains. The
// last square surrounds the building: its edges are 1 away, beyond the half unit, yet it counts
// because the centre lies inside.
INSTANTIATE_TEST_SUITE_P(
    Modes, RMEntityBuildingFootprint,
    testing::Values(FootprintCase{"CollisionNear",
                                  "<blockmode>collision</blockmode><blockradius>3</blockradius>", 3.4f, true},
                    FootprintCase{"CollisionFar",
                                  "<blockmode>collision</blockmode><blockradius>3</blockradius>", 3.6f,
                                  false},
                    FootprintCase{"RegionUsesTheSplatRadius",
                                  "<blockmode>region</blockmode><blockradius>3</blockradius>", 0.4f, true},
                    FootprintCase{"RegionBeyondHalfAUnit",
                                  "<blockmode>region</blockmode><blockradius>3</blockradius>", 0.6f, false},
                    FootprintCase{"Inside", "<blockmode>region</blockmode>", -1.0f, true}),
    [](const testing::TestParamInfo<FootprintCase>& info) { return std::string(info.param.name); });

// The first code is there for the finished building and gone at 2.5, partway through the last
// stage. The second is 0 when finished, 26 for ruins and 45 when something is inside.
TEST_F(RMEntityBuildingTest, ShouldAnswerTheCommandCodesByStageAndContents)
{
    RMEntityBuilding& building = Building(ThreeStages);
    EXPECT_EQ(25u, building.GetCommandCodeA());
    EXPECT_EQ(0u, building.GetCommandCodeB());
    EXPECT_EQ(6u, building.GetCommandCodeC());
    EXPECT_EQ(6u, building.GetCommandCodeD());
    EXPECT_EQ(51u, building.GetTargetCommandCode({}));
    building.stage = 2.5f;
    EXPECT_EQ(0u, building.GetCommandCodeA());
    building.stage = 0.0f;
    EXPECT_EQ(26u, building.GetCommandCodeB());

    RMCity inside(App());
    // Leaves the ruins, so that the next code comes from the contents and not from stage 0.
    building.stage = 1.0f;
    const auto entry = m_holdings.push_back(&inside);
    building.contents.push_back(RMCmdObject::Link(entry));
    EXPECT_EQ(45u, building.GetCommandCodeB());
    // The order matters: the contents let go of their link, then the entry leaves the list, and
    // after that the local city is destroyed.
    building.contents.clear();
    m_holdings.erase(entry);
}

TEST_F(RMEntityBuildingTest, ShouldAnswerTheValuesOfItsTypeAndStage)
{
    RMEntityBuilding& building = Building(
        std::string(
            "<blockradius>4</blockradius><supplyradius>2.5</supplyradius><portraitslot>3</portraitslot>") +
        ThreeStages);
    auto* type = building.GetBuildingType();
    // Set by hand, because the definition keys do not carry the rule constants; those come through
    // LoadConstants.
    type->constcapturedays = 5.0f;
    type->constviewrange = 0.0f;
    EXPECT_EQ(7.0f, building.GetSelectionRadius());
    EXPECT_EQ(4.0f, building.GetRangeValue());
    EXPECT_EQ(2.5f, building.GetSpacing());
    EXPECT_EQ(3, building.GetPortraitSlot());
    EXPECT_EQ(77, building.GetIconSlot(4));
    uint32_t cell = 0;
    EXPECT_EQ(3.0f, building.GetAmountFor(0, cell));
    EXPECT_EQ(12u, cell);
    EXPECT_EQ(5.0f, building.GetCaptureWork());
    EXPECT_EQ(2.0f, building.GetAreaRadius());
    // With a view range of 0 the area radius was 2; a view range of 1.5 now gives 4.5 at stage 3.
    type->constviewrange = 1.5f;
    EXPECT_EQ(4.5f, building.GetAreaRadius());
    EXPECT_FALSE(building.CanBeCommanded(0));
    EXPECT_FALSE(building.CanBeTargeted(0));
    EXPECT_FALSE(building.IsWithinRange(1.0f));
    EXPECT_EQ(0.0f, building.GetBrigadeValue());
    EXPECT_FALSE(building.IsSpecialBuilding());
    building.stage = 0.0f;
    // At stage 0 the capture work drops to a small value above zero although the type still says 5
    // days, and the area radius drops to 0 although the view range is still 1.5.
    EXPECT_FLOAT_EQ(0.01f, building.GetCaptureWork());
    EXPECT_EQ(0.0f, building.GetAreaRadius());
}

TEST_F(RMEntityBuildingTest, ShouldAnswerItsPlaceEntranceAndExit)
{
    RMEntityBuilding& building = Building();
    building.SetPlacement(5.0f, 8.0f, 1.5f, 0.25f);
    // The entrance is put at another point than the building, so the answers show which point they
    // read. The size value is the difference of the two, 1 and 2, and the world position is the
    // entrance.
    building.entrance = VX5Vector(6.0f, 10.0f);
    building.entranceDir = VX5Vector(0.0f, 1.0f);
    VX5Vector position;
    building.GetPosition(position);
    EXPECT_EQ(5.0f, position.x);
    EXPECT_EQ(8.0f, building.GetPlacementPosition().y);
    EXPECT_EQ(8.0f, building.GetAnchorPoint(0).y);
    EXPECT_EQ(1.0f, building.GetSizeValue().x);
    EXPECT_EQ(2.0f, building.GetSizeValue().y);
    EXPECT_EQ(10.0f, building.GetWorldPosition().y);
    VX5Vector3D point;
    building.GetPosition3D(point, 0);
    // World space takes x from the second placement coordinate, the height as y, and z from the
    // first coordinate.
    EXPECT_EQ(8.0f, point.x);
    EXPECT_EQ(1.5f, point.y);
    EXPECT_EQ(5.0f, point.z);
    building.GetPosition3D(point, RMEntityBuilding::FlagAttachPoint);
    EXPECT_EQ(8.0f, point.x) << "without a flag mesh the flag's point is the building's";

    VX5Vector exit;
    VX5Vector direction;
    float width = 0.0f;
    uint32_t gate = 9;
    EXPECT_TRUE(building.GetExitPosition(VX5Vector(), false, exit, direction, width, gate));
    EXPECT_EQ(6.0f, exit.x);
    EXPECT_EQ(1.0f, direction.y);
    EXPECT_EQ(0.75f, width);
    EXPECT_FALSE(building.CheckExitStatus(0));
}

// Three owners are set one after another, and the later one wins each time: the captor over the
// building's own faction, and the container's controlling faction over both.
TEST_F(RMEntityBuildingTest, ShouldFollowItsContainersControllingFaction)
{
    RMEntityBuilding& building = Building();
    building.faction = 1;
    EXPECT_EQ(1, building.GetControllingFaction());
    building.captorFaction = 2;
    EXPECT_EQ(2, building.GetControllingFaction());
    RMCity city(App());
    city.faction = 3;
    const auto entry = m_holdings.push_back(&city);
    building.containerLink = RMCmdObject::Link(entry);
    EXPECT_EQ(3, building.GetControllingFaction());
    // The building outlives the local city, so its link must be dropped before the entry is erased
    // and the city goes.
    building.containerLink = RMCmdObject::Link();
    m_holdings.erase(entry);
}

// The limit is the block radius 2 plus 1, so a plane value below -3 puts the building outside. The
// offset -12.9 gives -2.9, still visible, and -13.1 gives -3.1, culled. Being outside one plane is
// enough, and with no planes nothing is culled.
TEST_F(RMEntityBuildingTest, ShouldCullOnlyBeyondTheBlockRadiusAndOneUnit)
{
    RMEntityBuilding& building = Building("<blockradius>2</blockradius>");
    building.SetPlacement(10.0f, 0.0f, 0.0f, 0.0f);
    // The plane x - c: the building's value is 10 - c.
    const RMWorldObject::Plane2D justInside{1.0f, 0.0f, -12.9f};
    const RMWorldObject::Plane2D beyond{1.0f, 0.0f, -13.1f};
    EXPECT_FALSE(building.IsOutsidePlanes(&justInside, 1));
    EXPECT_TRUE(building.IsOutsidePlanes(&beyond, 1));
    const RMWorldObject::Plane2D both[] = {justInside, beyond};
    EXPECT_TRUE(building.IsOutsidePlanes(both, 2));
    EXPECT_FALSE(building.IsOutsidePlanes(both, 0));
}

// The jump keeps the current zoom, which the action stores as an exponent of the zoom base, so the
// power brings back 17. The angle is that of the reversed entrance direction, here a quarter turn
// to the negative side.
TEST_F(RMEntityBuildingTest, ShouldJumpTheCameraToLookAtItsEntranceSide)
{
    RMEntityBuilding& building = Building();
    building.SetPlacement(30.0f, 40.0f, 0.0f, 0.0f);
    building.entranceDir = VX5Vector(0.0f, 1.0f);
    CameraLogic& camera = Game().GetStrategyCamera();
    camera.SetZoom(17.0f);
    building.JumpCameraTo();
    const auto* jump = static_cast<const CameraLogic::ActionJump*>(camera.GetAction(CameraLogic::SlotJump));
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(VX5Vector(30.0f, 40.0f), jump->GetTarget());
    EXPECT_NEAR(17.0f, std::pow(CameraLogic::ZoomBase, jump->GetTargetZoomLinear()), 0.01f);
    EXPECT_FLOAT_EQ(std::atan2(-1.0f, -0.0f), jump->GetTargetAngle());
}

TEST_F(RMEntityBuildingTest, ShouldMarkThePlacementChangedAndRefreshTheTransformsOnce)
{
    RMEntityBuilding& building = Building("<flagcoord type=\"stringlist\">1, 2, 3, 0</flagcoord>");
    building.SetPlacement(5.0f, 8.0f, 1.5f, 0.5f);
    EXPECT_TRUE(building.transformsChanged);
    building.RefreshTransforms();
    EXPECT_FALSE(building.transformsChanged);
    // The turn comes first and the move second. The other way round, the building would swing
    // around the world's origin.
    const VX5Matrix world =
        VX5Matrix::Multiply(VX5Matrix::RotationY(0.5f), VX5Matrix::Translation(8.0f, 1.5f, 5.0f));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_FLOAT_EQ(world.m[r][c], building.worldTransform.m[r][c]);
            // The reverse rotation undoes the turn alone and holds no translation, so it suits
            // directions and not positions.
            EXPECT_FLOAT_EQ(VX5Matrix::RotationY(-0.5f).m[r][c], building.reverseRotation.m[r][c]);
        }
    // The flag hangs at (1, 3, 2) of the model, turned and moved with it.
    const VX5Vector3D flag = VX5Matrix::TransformCoord(VX5Vector3D(0.0f, 0.0f, 0.0f), building.flagTransform);
    const VX5Vector3D expected = VX5Matrix::TransformCoord(VX5Vector3D(1.0f, 3.0f, 2.0f), world);
    EXPECT_FLOAT_EQ(expected.x, flag.x);
    EXPECT_FLOAT_EQ(expected.y, flag.y);
    EXPECT_FLOAT_EQ(expected.z, flag.z);

    // The placement is not compared with the old one, so each call costs a refresh later, even
    // when nothing moved.
    building.SetPlacement(5.0f, 8.0f, 1.5f, 0.5f);
    EXPECT_TRUE(building.transformsChanged) << "the same values mark the transforms changed too";
}

// An explicit flush reports the lock by throwing, and it works again as soon as the lock is
// lifted.
TEST_F(RMEntityBuildingTest, ShouldRefuseAnExplicitFlushWhileRenderObjectsAreLocked)
{
    RMEntityBuilding& building = Building();
    VX5RenderObjectsLocked = true;
    EXPECT_EQ(L"Not allowed to flush meshes while render objects are locked.",
              ThrownMessage([&] { building.FlushMeshes(); }));
    VX5RenderObjectsLocked = false;
    EXPECT_TRUE(building.FlushMeshes());
}

// The destructor cannot refuse as the explicit flush does, because an exception that leaves a
// destructor ends the program. The building must still give its use back to the type under the
// lock.
TEST_F(RMEntityBuildingTest, ShouldGoWithoutThrowingWhileRenderObjectsAreLocked)
{
    const auto type = TypeFrom("");
    auto building = BuildingOf(*type);
    VX5RenderObjectsLocked = true;
    EXPECT_NO_THROW(building.reset());
    VX5RenderObjectsLocked = false;
    EXPECT_EQ(0, type->GetUseCount());
}

// The reset sets 100 days without attack, not the far larger number of a new building, so the two
// states can be told apart. The fields first get other values to show that each is written.
TEST_F(RMEntityBuildingTest, ShouldResetItsFireAndAttackState)
{
    RMEntityBuilding& building = Building();
    building.daysUnattacked = 3.0f;
    building.burnlevel = 0.5f;
    building.activeburnlevel = 0.75f;
    building.lastrevealday = 8.0f;
    building.ResetUpdateState();
    EXPECT_EQ(100.0f, building.daysUnattacked);
    EXPECT_EQ(0.0f, building.burnlevel);
    EXPECT_EQ(0.0f, building.activeburnlevel);
    EXPECT_EQ(0.0f, building.lastrevealday);
}

// Having no mesh is no failure for the caching, which answers true, whereas the shader constants
// answer false. The radius and half width then come from the block radius, for ruins too, and the
// extents keep their default of 1.
TEST_F(RMEntityBuildingTest, ShouldFallBackToTheBlockRadiusWithoutMeshes)
{
    RMEntityBuilding& building = Building("<blockradius>3</blockradius>");
    EXPECT_TRUE(building.CacheMeshes(nullptr));
    EXPECT_FALSE(building.SetShaderConstants(nullptr));
    EXPECT_EQ(3.0f, building.GetModelRadius());
    EXPECT_EQ(3.0f, building.GetModelHalfWidth());
    building.stage = 0.0f;
    EXPECT_EQ(3.0f, building.GetModelRadius());
    EXPECT_EQ(1.0f, building.extents.y);
}

// Binding the building as a habitation writes its keys straight into the given element. The
// building's own state, such as its stage, is not among them, so a reader must not expect it
// there.
TEST_F(RMEntityBuildingTest, ShouldSaveOnlyTheCommandObjectKeysIntoItsOwnElement)
{
    RMEntityBuilding& building = Building();
    building.SetScriptTag(L"mill");
    VX5XMLTree element(L"building");
    VX5Serializer<RMHabitation>().Bind(building)->SaveTo(element);
    std::vector<std::wstring> names;
    // Children that are not elements with a name of their own give null here and are left out.
    for (const VX5XMLElement* node : element.GetChildren())
        if (const VX5XMLTree* child = node->AsTree())
            names.push_back(child->GetName());
    // The owner is always written; the id of an object without one is not.
    EXPECT_EQ((std::vector<std::wstring>{L"scripttag", L"faction"}), names);

    // Loading into a fresh building shows that the tag comes from the element. The id was not
    // saved, so it stays 0.
    RMEntityBuilding& loaded = Building();
    VX5Serializer<RMHabitation>().Bind(loaded)->LoadFrom(element);
    EXPECT_EQ(L"mill", loaded.GetScriptTag());
    EXPECT_EQ(0u, loaded.GetID());
}
} // namespace
