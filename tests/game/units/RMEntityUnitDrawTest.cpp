// Tests of unit drawing: the world matrix, the level-of-detail choice, which shader values each
// unit writes after the previous one, bone reuse and skeleton hold, and the parts of a caravan.
#include "game/app/RMShaderParams.h"
#include "game/scene/RMRenderList.h"
#include "game/units/RMUnitDrawState.h"
#include "game/units/RMUnitMode.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMProcessWideObjects.h"
#include "support/HeadlessApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5BuiltInShaderParam.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntitySkeleton.h"
#include "vx5/3d/VX5EntitySkeletonType.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/3d/VX5ShaderParam.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace
{
constexpr float Pi = std::numbers::pi_v<float>;

// The sixteen numbers of one bone's rest offset as the definition text expects them; a skeleton of
// five bones repeats them five times.
const std::string Identity = "1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1";
const std::string TwoStates =
    "<skeletonstate><duration>1</duration></skeletonstate><skeletonstate><duration>1</duration></skeletonstate>";

// One triangle, with the layers given ("first index, faces, shadow index, shadow faces, first
// bone, last bone" each).
std::string MeshBody(const std::vector<std::string>& layers = {})
{
    std::string body = "<numfaces>1</numfaces><indices type=\"short\" numvals=\"3\">0, 1, 2</indices>"
                       "<numvertices>3</numvertices>"
                       "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" "
                       "numvals=\"9\">0, 0, 0, 0, 1, 0, 1, 0, 0</vertexmap>";
    // With no layers given the mesh is drawn as a whole. The parts tests pass layers to split it
    // by bones.
    for (const std::string& layer : layers)
        body += "<layer type=\"stringlist\">" + layer + "</layer>";
    return body;
}

// The failure text counts rows and columns from 1, while the array is indexed from 0, so element
// (4,1) is m[3][0].
void ExpectSameMatrix(const VX5Matrix& expected, const VX5Matrix& actual, float tolerance = 1e-5f)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected.m[r][c], actual.m[r][c], tolerance) << "element (" << r + 1 << "," << c + 1 << ")";
}

// The parameters whose writes the tests follow.
const std::map<std::string, uint32_t> FollowedParams = {
    {"UnitColour", RMShaderParamUnitColour}, {"ShieldOffset", RMShaderParamShieldOffset},
    {"ShieldUVScale", RMShaderParamShieldUVScale}, {"UnitDirt", RMShaderParamUnitDirt},
    {"ObjAmbient", RMShaderParamObjAmbient}, {"Alpha", VX5ShaderParamAlpha},
    {"ObjLightDir", VX5ShaderParamObjLightDir}, {"WorldMat", VX5ShaderParamWorldMat},
};

// Draws real units without a window and reads back what reached the shader manager. Most tests
// here look at which parameters were written, at their values, or at the counters in
// g_unitDrawState, which is shared by every unit drawn.
class RMEntityUnitDrawTest : public RMUnitFixture
{
protected:
    void SetUp() override
    {
        AttachHeadlessRendering(*App(), 64, 48);
        App()->RegisterShaderParams();
        ASSERT_TRUE(App()->GetShaderManager()->RegisterBuiltInParams(App()));
        // The draw state is global and remembers the last unit and its values. Left over from an
        // earlier test, it would make the first draw here skip writes.
        g_unitDrawState.Reset();
        g_unitDrawState.ResetCounters();
    }
    // The units go before the skeleton and mesh types their parts are made of.
    void TearDown() override
    {
        Game().ClearUnits();
        g_unitDrawState.Reset();
        g_unitDrawState.ResetCounters();
    }

    VX5ShaderManager& Shaders() const { return *App()->GetShaderManager(); }

    // A skeleton type of one bone at rest and two states (or the definition given).
    VX5EntitySkeletonType& SkeletonType(const std::string& body = "")
    {
        // The parsed definition is kept in the fixture because the type is built from a pointer
        // into it.
        m_definitions.push_back(ParseDefinition(
            App(), "<entity><class>skeleton</class><type>walker</type>" +
                       (body.empty() ? "<numbones>1</numbones><restoffsets type=\"stringlist\">" + Identity +
                                           "</restoffsets>" + TwoStates
                                     : body) +
                       "</entity>"));
        m_skeletonTypes.push_back(std::make_unique<VX5EntitySkeletonType>(App(), m_definitions.back().definition));
        // One use is counted for the fixture itself. DrawnUnit counts a further one before each
        // CreateEntity, and code that creates parts directly has to do the same.
        m_skeletonTypes.back()->IncrementUseCount();
        // The reference stays good when more types are added, since the vector moves only its
        // pointers and not the types.
        return *m_skeletonTypes.back();
    }
    VX5EntityObjectMeshType& MeshType(const std::vector<std::string>& layers = {})
    {
        m_definitions.push_back(ParseDefinition(
            App(), "<entity><class>objectmesh</class><type>body</type>" + MeshBody(layers) + "</entity>"));
        m_meshTypes.push_back(std::make_unique<VX5EntityObjectMeshType>(App(), m_definitions.back().definition));
        m_meshTypes.back()->IncrementUseCount();
        return *m_meshTypes.back();
    }
    // A unit of the type with a skeleton of its own and a mesh of the mesh type.
    RMEntityUnit& DrawnUnit(RMEntityUnitType& type, VX5EntityObjectMeshType& mesh)
    {
        RMEntityUnit& unit = Unit(type);
        // The default skeleton is made on first need and then shared by the units of a test. A
        // test that wants another one sets m_skeletonType before its first DrawnUnit.
        if (m_skeletonType == nullptr)
            m_skeletonType = &SkeletonType();
        m_skeletonType->IncrementUseCount();
        unit.skeleton.reset(m_skeletonType->CreateEntity());
        mesh.IncrementUseCount();
        unit.lodMesh.reset(mesh.CreateEntity());
        return unit;
    }
    // Takes the square of the distance, as the draw code does: 100 stands for a unit 10 away.
    void DrawAt(RMEntityUnit& unit, float distanceSquared, uint32_t pass = 0)
    {
        unit.Draw(RenderRecord::Distance(distanceSquared, pass), static_cast<VX5EntityMesh*>(unit.lodMesh.get()),
                  nullptr);
    }
    // The followed parameters written since the last call, by name.
    std::map<std::string, uint32_t> Writes()
    {
        // Parameters with no writes are left out, so comparing the whole map also proves that
        // nothing else among the followed ones was written.
        std::map<std::string, uint32_t> writes;
        for (const auto& [name, id] : FollowedParams)
            if (const uint32_t count = Shaders().GetParam(id)->GetChangeCount(); count != 0)
                writes[name] = count;
        // Resetting here makes each call cover only the draws since the last one. Tests also call
        // Writes and drop the result just to clear the counters.
        Shaders().ResetParamCounters();
        return writes;
    }
    std::vector<float> Vector(uint32_t id)
    {
        float* value = nullptr;
        EXPECT_TRUE(Shaders().AccessVectorParam(id, value));
        // Copies the four numbers out, so a later draw cannot change a value the test has already
        // taken. If the parameter cannot be reached, the vector is empty and must not be indexed.
        return value != nullptr ? std::vector<float>(value, value + 4) : std::vector<float>();
    }

    std::vector<std::unique_ptr<VX5EntitySkeletonType>> m_skeletonTypes;
    std::vector<std::unique_ptr<VX5EntityObjectMeshType>> m_meshTypes;
    VX5EntitySkeletonType* m_skeletonType = nullptr;
};

struct WorldMatrixCase
{
    const char* name;
    float randomFactor;
    VX5Vector facing;
    float decay;
    // The scale and heading are the expected results. The fields above them are the input.
    float scale;
    float heading;
};

class RMEntityUnitWorldMatrixTest : public RMEntityUnitDrawTest, public testing::WithParamInterface<WorldMatrixCase>
{
};

TEST_P(RMEntityUnitWorldMatrixTest, ShouldScaleTurnAndPlaceTheUnit)
{
    const WorldMatrixCase& c = GetParam();
    RMEntityUnit& unit = Unit(Type("<heightrange type=\"stringlist\">0.9, 1.1</heightrange>"));
    unit.randomFactor = c.randomFactor;
    unit.facing = c.facing;
    unit.decay = c.decay;
    unit.position = VX5Vector(3.0f, 7.0f);
    // The matrix is rebuilt only for a pose marked as changed, so setting the fields above would
    // have no effect without this.
    unit.poseDirty = 1;
    unit.UpdateWorldMatrix();

    VX5Matrix expected = VX5Matrix::Multiply(VX5Matrix::Scaling(c.scale, c.scale, c.scale), VX5Matrix::RotationY(c.heading));
    const float ground = Game().GetTerrainHeight(3.0f, 7.0f, false);
    // World axes differ from map axes: the map's y goes to the first translation element and its x
    // to the third, with the height between them.
    expected.m[3][0] = 7.0f;
    // A decaying body sinks by 0.4 at full decay, so 0.5 lowers it by 0.2. Only the matrix sinks;
    // unit.height stays at the ground.
    expected.m[3][1] = ground - 0.4f * c.decay;
    expected.m[3][2] = 3.0f;
    ExpectSameMatrix(expected, unit.worldMatrix);
    // The rotation matrix turns the opposite way to the world matrix and carries neither scale nor
    // place.
    ExpectSameMatrix(VX5Matrix::RotationY(-c.heading), unit.rotationMatrix);
    EXPECT_FLOAT_EQ(ground, unit.height);
    EXPECT_EQ(0, unit.poseDirty);
}

// The scale is (0.9 + 0.2 x factor) x 0.075: factor 0.5 gives 1.0, and -1 gives 0.7, below the
// lower end of the range. The heading is the angle of the facing plus pi, so facing (0, 1) gives
// pi / 2 + pi = 1.5 pi.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityUnitWorldMatrixTest,
    testing::Values(WorldMatrixCase{"LowestFactorFacingX", -1.0f, {1.0f, 0.0f}, 0.0f, 0.7f * 0.075f, Pi},
                    WorldMatrixCase{"MiddleFactorFacingY", 0.0f, {0.0f, 1.0f}, 0.0f, 0.9f * 0.075f, 1.5f * Pi},
                    WorldMatrixCase{"HighFactorFacingBack", 1.0f, {-1.0f, 0.0f}, 0.0f, 1.1f * 0.075f, 2.0f * Pi},
                    WorldMatrixCase{"SunkWhileDecaying", 0.5f, {0.0f, -1.0f}, 0.5f, 1.0f * 0.075f, 0.5f * Pi}),
    [](const testing::TestParamInfo<WorldMatrixCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityUnitDrawTest, ShouldTiltInRollPitchYawOrderAsGlmDoes)
{
    // Equal ends of the range fix the scale at 0.075 whatever the unit's random factor is.
    RMEntityUnit& unit = Unit(Type("<heightrange type=\"stringlist\">1, 1</heightrange>"));
    unit.facing = VX5Vector(0.6f, 0.8f);
    unit.tiltPitch = 0.3f;
    unit.tiltRoll = -0.2f;
    unit.poseDirty = 1;
    unit.UpdateWorldMatrix();

    const float heading = std::atan2(0.8f, 0.6f) + Pi;
    const float s = 0.075f;
    // Row vectors roll first, then pitch, then yaw: the column-vector product Ry x Rx x Rz.
    const glm::mat4 turned = glm::rotate(glm::mat4(1.0f), heading, glm::vec3(0, 1, 0)) *
                             glm::rotate(glm::mat4(1.0f), 0.3f, glm::vec3(1, 0, 0)) *
                             glm::rotate(glm::mat4(1.0f), -0.2f, glm::vec3(0, 0, 1)) *
                             glm::scale(glm::mat4(1.0f), glm::vec3(s, s, s));
    // The first index of a glm matrix is the column and that of VX5Matrix the row. Using the same
    // pair for both therefore compares a column-vector matrix with its row-vector counterpart,
    // with no explicit transpose.
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(turned[r][col], unit.worldMatrix.m[r][col], 1e-5f) << r << "," << col;
}

// Moving the unit alone does not refresh its matrix. Code that changes position, facing, tilt or
// decay has to set poseDirty as well, or the unit is drawn where it was.
TEST_F(RMEntityUnitDrawTest, ShouldLeaveTheMatricesWhileThePoseIsClean)
{
    RMEntityUnit& unit = Unit();
    unit.poseDirty = 0;
    unit.position = VX5Vector(5.0f, 5.0f);
    unit.UpdateWorldMatrix();
    ExpectSameMatrix(VX5Matrix::Identity(), unit.worldMatrix);
}

TEST_F(RMEntityUnitDrawTest, ShouldStandAWaterborneUnitJustAboveTheWater)
{
    RMSelfTypedBrigade& fleet = Brigade();
    fleet.OwnType().waterunit = true;
    RMEntityUnit& ship = Unit(ShipType());
    ship.SetBrigade(&fleet);
    ship.decay = 0.25f;
    ship.poseDirty = 1;
    ship.UpdateWorldMatrix();
    // A unit of a water brigade gets the fixed height 0.03 in place of the terrain's. Sinking
    // works as on land: 0.4 x 0.25 = 0.1 below it.
    EXPECT_FLOAT_EQ(0.03f, ship.height);
    EXPECT_FLOAT_EQ(0.03f - 0.1f, ship.worldMatrix.m[3][1]);
}

struct LodCase
{
    const char* name;
    float distance;
    // Added to the distance before the choice, so a positive bias makes units coarser sooner and a
    // negative one keeps detail for longer.
    float bias;
    size_t chosen;
};

class RMEntityUnitLodTest : public RMEntityUnitDrawTest, public testing::WithParamInterface<LodCase>
{
};

TEST_P(RMEntityUnitLodTest, ShouldChooseTheFarthestEntryReached)
{
    const LodCase& c = GetParam();
    RMEntityUnitType& type = Type();
    RMUnitMode& mode = *type.GetMode(0);
    const float distances[3] = {0.0f, 5.0f, 10.0f};
    for (float distance : distances)
    {
        auto entry = std::make_unique<RMUnitLod>();
        entry->distance = distance;
        entry->mesh = &MeshType();
        // The entries are added in order of growing distance, which makes the last one the
        // coarsest.
        mode.lod.push_back(std::move(entry));
    }
    App()->GetSettings().unitLODBias = c.bias;
    RMEntityUnit& unit = Unit(type);
    // The function takes the squared distance, while the table gives plain ones for easier reading
    // against 0, 5 and 10.
    ASSERT_TRUE(unit.SelectLodMeshes(c.distance * c.distance, nullptr));
    ASSERT_NE(nullptr, unit.lodMesh);
    EXPECT_EQ(mode.lod[c.chosen]->mesh, unit.lodMesh->GetType());
    // The low mesh comes from the last entry whichever one is chosen for the main mesh.
    EXPECT_EQ(mode.lod[2]->mesh, unit.lowLodMesh->GetType());

    // The same choice keeps the mesh; another remakes it.
    const VX5EntityBase* kept = unit.lodMesh.get();
    ASSERT_TRUE(unit.SelectLodMeshes(c.distance * c.distance, nullptr));
    // The same pointer shows that no new mesh was made. Remaking it at each call would cost time
    // for every unit in every frame.
    EXPECT_EQ(kept, unit.lodMesh.get());
    // 400 is 20 squared, far enough for the last entry under each bias in the table.
    ASSERT_TRUE(unit.SelectLodMeshes(400.0f, nullptr));
    EXPECT_EQ(mode.lod[2]->mesh, unit.lodMesh->GetType());
    App()->GetSettings().unitLODBias = 0.0f;
}

// Reaching a distance exactly is enough, so 5.0 takes the second entry and 9.9 still does. With
// bias, 3.5 + 2 = 5.5 passes 5, and 10.5 - 1 = 9.5 falls short of 10.
INSTANTIATE_TEST_SUITE_P(Cases, RMEntityUnitLodTest,
                         testing::Values(LodCase{"Near", 4.0f, 0.0f, 0}, LodCase{"AtTheSecond", 5.0f, 0.0f, 1},
                                         LodCase{"BetweenSecondAndThird", 9.9f, 0.0f, 1},
                                         LodCase{"Far", 12.0f, 0.0f, 2}, LodCase{"NearWithBias", 3.5f, 2.0f, 1},
                                         LodCase{"FarWithNegativeBias", 10.5f, -1.0f, 1}),
                         [](const testing::TestParamInfo<LodCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityUnitDrawTest, ShouldAnswerFalseForAModeWithoutLevelsOfDetail)
{
    RMEntityUnit& unit = Unit();
    MeshType();
    m_meshTypes.back()->IncrementUseCount();
    unit.lodMesh.reset(m_meshTypes.back()->CreateEntity());
    const VX5EntityBase* before = unit.lodMesh.get();
    // A mode with no entries leaves the unit's mesh alone and reports false, so whatever mesh the
    // unit had before remains in use.
    EXPECT_FALSE(unit.SelectLodMeshes(1.0f, nullptr));
    EXPECT_EQ(before, unit.lodMesh.get());
    EXPECT_EQ(nullptr, unit.lowLodMesh);
}

TEST_F(RMEntityUnitDrawTest, ShouldUseTheSecondFaceRowForSlavesAndRebels)
{
    // The first argument is the mode and the second the variant. Modes 5 and 7 add 8, the length
    // of one row of faces, so 3 becomes 11 and 7 becomes 15; modes 0, 4 and 6 leave the variant as
    // it is.
    EXPECT_EQ(3, RMEntityUnit::FaceIndex(0, 3));
    EXPECT_EQ(11, RMEntityUnit::FaceIndex(5, 3));
    EXPECT_EQ(9, RMEntityUnit::FaceIndex(6, 9));
    EXPECT_EQ(15, RMEntityUnit::FaceIndex(7, 7));
    EXPECT_EQ(12, RMEntityUnit::FaceIndex(4, 12));
}

TEST_F(RMEntityUnitDrawTest, ShouldShowASlaveWithVariantThreeAtFaceEleven)
{
    RMEntityUnitType& type = Type("", true, "<mode><id>slave</id><action actiontype=\"Idle\"/></mode>");
    RMEntityUnit& unit = DrawnUnit(type, MeshType());
    unit.modeIndex = 5;
    unit.variantIndex = 3;
    // Pictures lie in rows of eight: skin 10 is row 1, column 2, which gives the first two
    // offsets. Face 3 + 8 = 11 is row 1, column 3, which gives the last two, with face rows 0.25
    // high.
    unit.skinIndex = 10;
    DrawAt(unit, 1.0f);
    const std::vector<float> offset = Vector(RMShaderParamShieldOffset);
    EXPECT_FLOAT_EQ(2 * 0.125f, offset[0]);
    EXPECT_FLOAT_EQ(1 * 0.125f, offset[1]);
    EXPECT_FLOAT_EQ(3 * 0.125f, offset[2]);
    EXPECT_FLOAT_EQ(1 * 0.25f, offset[3]);
    EXPECT_EQ(std::vector<float>({1.0f, 1.0f, 8.0f, 0.0f}), Vector(RMShaderParamShieldUVScale));
}

TEST_F(RMEntityUnitDrawTest, ShouldGiveASailItsThirdOfTheSailPicture)
{
    RMEntityUnit& unit = DrawnUnit(Type("<shieldtype>sail</shieldtype><widetexture>true</widetexture>"), MeshType());
    // Sails lie in rows of three, so skin 4 is row 1, column 1, and each offset is a third. The 3
    // in the scale below replaces the 8 of ordinary shields, and the wide texture doubles the
    // first number.
    unit.skinIndex = 4;
    DrawAt(unit, 1.0f);
    const std::vector<float> offset = Vector(RMShaderParamShieldOffset);
    EXPECT_FLOAT_EQ(1.0f / 3.0f, offset[0]);
    EXPECT_FLOAT_EQ(1.0f / 3.0f, offset[1]);
    EXPECT_EQ(std::vector<float>({2.0f, 1.0f, 3.0f, 0.0f}), Vector(RMShaderParamShieldUVScale));
}

TEST_F(RMEntityUnitDrawTest, ShouldWriteTintDirtLightAndFadeOfTheUnit)
{
    // The limit of 3 is compared as its square, 9. At a squared distance of 8.5 the unit is within
    // the last unit before it, and 9 - 8.5 = 0.5 is the fade that the opacity is multiplied by
    // below.
    App()->GetSettings().unitShaderLODDist = 3.0f;
    RMEntityUnit& unit = DrawnUnit(Type(), MeshType());
    unit.tint = VX5Colour{0.25f, 0.5f, 0.75f, 1.0f};
    unit.exertion = 0.25f;
    unit.randomFactor = 0.5f;
    unit.opacity = 0.8f;
    unit.terrainLight = VX5Colour{0.1f, 0.2f, 0.3f, 0.4f};
    g_unitDrawState.sceneBlend = 0.25f;
    DrawAt(unit, 8.5f);
    EXPECT_EQ(std::vector<float>({0.25f, 0.5f, 0.75f, 1.0f}), Vector(RMShaderParamUnitColour));
    EXPECT_EQ(std::vector<float>({0.75f, 4.0f, 4.0f, 0.25f}), Vector(RMShaderParamUnitDirt));
    EXPECT_EQ(std::vector<float>({0.1f, 0.2f, 0.3f, 0.4f}), Vector(RMShaderParamObjAmbient));
    const std::vector<float> alpha = Vector(VX5ShaderParamAlpha);
    EXPECT_FLOAT_EQ(0.5f * 0.8f, alpha[0]);
    EXPECT_FLOAT_EQ(0.0f, alpha[1]);
    EXPECT_FLOAT_EQ(0.25f, alpha[2]);
    EXPECT_FLOAT_EQ(8.5f, g_unitDrawState.lastDistance);
    // The drawn unit is remembered as the previous one, which the next draw compares itself with.
    EXPECT_EQ(unit.unitListLink.Get(), g_unitIterator.Get());
}

// Two units drawn one after the other: which values the second one writes.
struct FollowCase
{
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work only
    // on the two units they are given.
    void (*change)(RMEntityUnit& first, RMEntityUnit& second);
    float distanceSquared;
    // The exact set of writes expected from the second unit, with the number of times each is
    // written.
    std::map<std::string, uint32_t> writes;
};

// These are written for a second unit even when it is a twin of the first; no comparison saves
// them.
const std::map<std::string, uint32_t> AlwaysWritten = {
    {"UnitColour", 1}, {"ShieldUVScale", 1}, {"ObjAmbient", 1}, {"WorldMat", 1}};

// Takes the map by value and adds the constant ones to it. An entry already present keeps its
// count, since insert does not overwrite.
std::map<std::string, uint32_t> AlwaysAnd(std::map<std::string, uint32_t> more)
{
    more.insert(AlwaysWritten.begin(), AlwaysWritten.end());
    return more;
}

class RMEntityUnitFollowTest : public RMEntityUnitDrawTest, public testing::WithParamInterface<FollowCase>
{
};

TEST_P(RMEntityUnitFollowTest, ShouldSkipWhatThePreviousUnitLeftInPlace)
{
    const FollowCase& c = GetParam();
    // Separates the near cases from the far ones: a squared distance of 1 lies inside 9 and 100
    // lies outside.
    App()->GetSettings().unitShaderLODDist = 3.0f;
    RMEntityUnitType& type = Type();
    VX5EntityObjectMeshType& mesh = MeshType();
    RMEntityUnit& first = DrawnUnit(type, mesh);
    RMEntityUnit& second = DrawnUnit(type, mesh);
    // Equal factors keep a unit's random variation from deciding whether the dirt is written. Rows
    // that are about the factors set their own afterwards.
    first.randomFactor = 0.0f;
    second.randomFactor = 0.0f;
    c.change(first, second);
    DrawAt(first, c.distanceSquared);
    // Drops the writes of the first unit, which has no predecessor to share values with, so that
    // only the second one is measured.
    Writes();
    DrawAt(second, c.distanceSquared);
    EXPECT_EQ(c.writes, Writes());
}

// Small differences are tolerated. Exertion 0.04 apart writes nothing and 0.1 apart does; opacity
// 0.995 passes for 1. For the dirt the factors count too: 0.1 and 0.14 are close enough, 0.1 and
// 0.3 are not, even at equal exertion. Far away, the light direction is shared by units that face
// alike.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMEntityUnitFollowTest,
    testing::Values(
        FollowCase{"Twin", [](RMEntityUnit&, RMEntityUnit&) {}, 1.0f, AlwaysWritten},
        FollowCase{"OtherSkin", [](RMEntityUnit&, RMEntityUnit& b) { b.skinIndex = 3; }, 1.0f,
                   AlwaysAnd({{"ShieldOffset", 1}})},
        FollowCase{"OtherFace", [](RMEntityUnit&, RMEntityUnit& b) { b.variantIndex = 2; }, 1.0f,
                   AlwaysAnd({{"ShieldOffset", 1}})},
        FollowCase{"MuchMoreTired", [](RMEntityUnit&, RMEntityUnit& b) { b.exertion = 0.1f; }, 1.0f,
                   AlwaysAnd({{"UnitDirt", 1}})},
        FollowCase{"SlightlyMoreTired", [](RMEntityUnit&, RMEntityUnit& b) { b.exertion = 0.04f; }, 1.0f,
                   AlwaysWritten},
        FollowCase{"TiredAlikeWithCloseFactors",
                   [](RMEntityUnit& a, RMEntityUnit& b) {
                       a.exertion = 0.5f;
                       b.exertion = 0.52f;
                       a.randomFactor = 0.1f;
                       b.randomFactor = 0.14f;
                   },
                   1.0f, AlwaysWritten},
        FollowCase{"TiredAlikeWithFarFactors",
                   [](RMEntityUnit& a, RMEntityUnit& b) {
                       a.exertion = 0.5f;
                       b.exertion = 0.5f;
                       a.randomFactor = 0.1f;
                       b.randomFactor = 0.3f;
                   },
                   1.0f, AlwaysAnd({{"UnitDirt", 1}})},
        FollowCase{"FadedOut", [](RMEntityUnit&, RMEntityUnit& b) { b.opacity = 0.5f; }, 1.0f,
                   AlwaysAnd({{"Alpha", 1}})},
        FollowCase{"BarelyFaded", [](RMEntityUnit&, RMEntityUnit& b) { b.opacity = 0.995f; }, 1.0f, AlwaysWritten},
        FollowCase{"FarFacingAlike", [](RMEntityUnit&, RMEntityUnit&) {}, 100.0f, AlwaysWritten},
        FollowCase{"FarFacingAway", [](RMEntityUnit&, RMEntityUnit& b) { b.facing = VX5Vector(0.0f, 1.0f); }, 100.0f,
                   AlwaysAnd({{"ObjLightDir", 1}})}),
    [](const testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityUnitDrawTest, ShouldWriteEveryComparedValueAfterThePreviousUnitIsGone)
{
    RMEntityUnitType& type = Type();
    VX5EntityObjectMeshType& mesh = MeshType();
    // A pointer because this unit is destroyed halfway through the test and must not be touched
    // afterwards.
    RMEntityUnit* first = &DrawnUnit(type, mesh);
    RMEntityUnit& second = DrawnUnit(type, mesh);
    DrawAt(*first, 1.0f);
    Game().GetUnits().erase(first->unitListLink);
    // Erasing the unit must leave no usable link behind, as the next draw would otherwise compare
    // with a unit that no longer exists. Either an invalid link or a null target is accepted.
    EXPECT_FALSE(g_unitIterator.IsValid() && g_unitIterator.Get() != nullptr);
    Writes();
    DrawAt(second, 1.0f);
    // Alpha compares with the values last written, not with the unit.
    EXPECT_EQ(AlwaysAnd({{"ShieldOffset", 1}, {"UnitDirt", 1}}), Writes());
}

// A reset goes further than losing the previous unit: it also clears the remembered numbers, so
// the alpha is written again, which does not happen when only the unit has gone.
TEST_F(RMEntityUnitDrawTest, ShouldForgetThePreviousUnitAndItsValuesOnReset)
{
    RMEntityUnit& unit = DrawnUnit(Type(), MeshType());
    DrawAt(unit, 1.0f);
    g_unitDrawState.Reset();
    EXPECT_FALSE(g_unitIterator.IsValid());
    EXPECT_EQ(-1, g_unitDrawState.lastFace);
    EXPECT_FLOAT_EQ(-1.0f, g_unitDrawState.lastDistance);
    // No real fade or opacity is -1, so the first comparison after a reset cannot match by chance.
    EXPECT_FLOAT_EQ(-1.0f, g_unitDrawState.lastFade);
    EXPECT_FLOAT_EQ(-1.0f, g_unitDrawState.lastOpacity);
    EXPECT_FLOAT_EQ(0.0f, g_unitDrawState.lastBrigadeValue);
    Writes();
    DrawAt(unit, 1.0f);
    EXPECT_EQ(AlwaysAnd({{"ShieldOffset", 1}, {"UnitDirt", 1}, {"Alpha", 1}}), Writes());
}

TEST_F(RMEntityUnitDrawTest, ShouldDrawNothingWithoutAMode)
{
    RMEntityUnit& unit = DrawnUnit(Type(), MeshType());
    // The type has no mode at index 3. The distance is noted before the mode is looked up, but no
    // parameter is written and the unit is not counted as drawn.
    unit.modeIndex = 3;
    DrawAt(unit, 2.5f);
    EXPECT_FLOAT_EQ(2.5f, g_unitDrawState.lastDistance);
    EXPECT_EQ(0u, g_unitDrawState.unitsDrawn);
    EXPECT_TRUE(Writes().empty());
}

// The second soldier is so close in blend, 0.505 to 0.5, that it uses the bones already in place
// and causes neither an update nor an upload. The archer has the very pose of the first but
// another unit type, which is enough to need its own.
TEST_F(RMEntityUnitDrawTest, ShouldShareOneSkinningResultBetweenUnitsInTheSamePose)
{
    RMEntityUnitType& soldiers = Type();
    RMEntityUnitType& archers = Type();
    VX5EntityObjectMeshType& mesh = MeshType();
    RMEntityUnit& first = DrawnUnit(soldiers, mesh);
    RMEntityUnit& second = DrawnUnit(soldiers, mesh);
    // It shares mesh and skeleton type with the soldiers, so the unit type is the only thing that
    // sets it apart.
    RMEntityUnit& third = DrawnUnit(archers, mesh);
    first.stateBlend = 0.5f;
    second.stateBlend = 0.505f;
    third.stateBlend = 0.5f;
    DrawAt(first, 1.0f);
    DrawAt(second, 1.0f);
    EXPECT_EQ(2u, g_unitDrawState.unitsDrawn);
    EXPECT_EQ(1u, g_unitDrawState.skeletonsUpdated);
    EXPECT_EQ(1u, g_unitDrawState.skeletonsUploaded);
    DrawAt(third, 1.0f);
    EXPECT_EQ(3u, g_unitDrawState.unitsDrawn);
    EXPECT_EQ(2u, g_unitDrawState.skeletonsUpdated);
    EXPECT_EQ(2u, g_unitDrawState.skeletonsUploaded);
}

struct HoldCase
{
    const char* name;
    uint32_t nextState;
    float blend;
    // The number of blends the last draw should cause, 0 when the unit's skeleton still holds a
    // close enough pose.
    uint32_t updated;
};

class RMEntityUnitSkeletonHoldTest : public RMEntityUnitDrawTest, public testing::WithParamInterface<HoldCase>
{
};

TEST_P(RMEntityUnitSkeletonHoldTest, ShouldBlendAgainOnlyForAnotherRequest)
{
    const HoldCase& c = GetParam();
    VX5EntityObjectMeshType& mesh = MeshType();
    RMEntityUnit& unit = DrawnUnit(Type(), mesh);
    RMEntityUnit& other = DrawnUnit(Type(), mesh);
    unit.nextState = 1;
    unit.stateBlend = 0.5f;
    DrawAt(unit, 1.0f);
    // Another unit in between puts its own bones in the shader, so the first can no longer find
    // its own there and must rely on what its skeleton holds.
    DrawAt(other, 1.0f);
    g_unitDrawState.ResetCounters();
    unit.nextState = c.nextState;
    unit.stateBlend = c.blend;
    DrawAt(unit, 1.0f);
    EXPECT_EQ(c.updated, g_unitDrawState.skeletonsUpdated);
    // Each row uploads once: the held pose spares the blending but not the upload, because the
    // other unit's bones have replaced it.
    EXPECT_EQ(1u, g_unitDrawState.skeletonsUploaded);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMEntityUnitSkeletonHoldTest,
                         testing::Values(HoldCase{"SameRequest", 1, 0.5f, 0}, HoldCase{"BlendWithinHold", 1, 0.53f, 0},
                                         HoldCase{"BlendBeyondHold", 1, 0.54f, 1},
                                         HoldCase{"OtherNextState", 0, 0.5f, 1}),
                         [](const testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

struct PartsCase
{
    const char* name;
    float cargo;
    // One text for each part of the mesh, in the order in which the load makes them appear.
    std::vector<std::string> layers;
    uint32_t draws;
    uint32_t uploads;
};

class RMEntityUnitPartsTest : public RMEntityUnitDrawTest, public testing::WithParamInterface<PartsCase>
{
};

TEST_P(RMEntityUnitPartsTest, ShouldDrawTheLoadedPartsInRunsOfOneFirstBone)
{
    const PartsCase& c = GetParam();
    RMSelfTypedBrigade& caravan = Brigade();
    caravan.OwnType().subclass = RMBrigadeType::SubclassCaravan;
    caravan.OwnType().consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
    // Has to be set before DrawnUnit, which would otherwise make a skeleton of one bone, too few
    // for layers that reach bone 4.
    m_skeletonType = &SkeletonType("<numbones>5</numbones><restoffsets type=\"stringlist\">" + Identity + "," +
                                   Identity + "," + Identity + "," + Identity + "," + Identity + "</restoffsets>" +
                                   TwoStates);
    RMEntityUnit& unit = DrawnUnit(Type(), MeshType(c.layers));
    unit.SetBrigade(&caravan);
    // The capacity is counted from the units in the brigade's list, so setting the unit's brigade
    // alone would leave it at zero.
    caravan.units.emplace_back(unit.GetType(), &unit);
    // The cargo is split over two goods to show that the load is their sum.
    caravan.cargo[0].amount = c.cargo / 2.0f;
    caravan.cargo[1].amount = c.cargo / 2.0f;
    // Stops the test early if the load is wrong, since the counts below would then say nothing
    // about the parts.
    ASSERT_FLOAT_EQ(c.cargo / 10.0f, unit.GetLoadFraction());
    DrawAt(unit, 1.0f);
    EXPECT_EQ(c.draws, g_unitDrawState.unitsDrawn);
    EXPECT_EQ(c.uploads, g_unitDrawState.skeletonsUploaded);
    // Emptied before TearDown destroys the unit that the list refers to.
    caravan.units.clear();
}

// Five parts of one bone each, and five parts in three runs of one first bone (bones 0, 1, 2).
const std::vector<std::string> FiveParts = {"0, 1, 0, 0, 0, 0", "0, 1, 0, 0, 1, 1", "0, 1, 0, 0, 2, 2",
                                            "0, 1, 0, 0, 3, 3", "0, 1, 0, 0, 4, 4"};
// The first bones are 0, 0, 2, 2 and 4. Neighbours with the same one are drawn together, so five
// parts take three draws. Half a load shows the first three, 0, 0 and 2, and takes two.
const std::vector<std::string> FiveInThreeRuns = {"0, 1, 0, 0, 0, 1", "0, 1, 0, 0, 0, 0", "0, 1, 0, 0, 2, 3",
                                                  "0, 1, 0, 0, 2, 2", "0, 1, 0, 0, 4, 4"};

// The load decides how many of the five parts appear: one when empty, three at half and five when
// full. Each draw needs its own upload of bones, so both counts agree in every row.
INSTANTIATE_TEST_SUITE_P(Cases, RMEntityUnitPartsTest,
                         testing::Values(PartsCase{"NoCargoDrawsTheFirstPart", 0.0f, FiveParts, 1, 1},
                                         PartsCase{"HalfLoadedDrawsThree", 5.0f, FiveParts, 3, 3},
                                         PartsCase{"FullDrawsAll", 10.0f, FiveParts, 5, 5},
                                         PartsCase{"RunsShareOneUpload", 10.0f, FiveInThreeRuns, 3, 3},
                                         PartsCase{"HalfLoadedRuns", 5.0f, FiveInThreeRuns, 2, 2}),
                         [](const testing::TestParamInfo<PartsCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityUnitDrawTest, ShouldMeasureTheLoadOfACaravanOnly)
{
    RMSelfTypedBrigade& caravan = Brigade();
    caravan.OwnType().subclass = RMBrigadeType::SubclassCaravan;
    caravan.OwnType().consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 4.0f;
    RMEntityUnit& unit = Unit();
    unit.SetBrigade(&caravan);
    // An empty list would mean dividing by a capacity of zero; the answer is 0 instead.
    EXPECT_FLOAT_EQ(0.0f, unit.GetLoadFraction()) << "no units: no capacity";
    caravan.units.emplace_back(unit.GetType(), &unit);
    // The same unit is listed twice simply to double the capacity to 2 x 4 = 8, of which 2 + 2 = 4
    // is half.
    caravan.units.emplace_back(unit.GetType(), &unit);
    caravan.cargo[0].amount = 2.0f;
    caravan.cargo[1].amount = 2.0f;
    EXPECT_FLOAT_EQ(0.5f, unit.GetLoadFraction());
    caravan.cargo[1].amount = 20.0f;
    // 2 + 20 = 22 is far above the capacity of 8, and the fraction stops at 1.
    EXPECT_FLOAT_EQ(1.0f, unit.GetLoadFraction());
    caravan.OwnType().subclass = RMBrigadeType::SubclassNone;
    // A brigade that is no caravan, like a unit with no brigade at all, counts as fully loaded, so
    // its units are drawn with every part.
    EXPECT_FLOAT_EQ(1.0f, unit.GetLoadFraction());
    caravan.units.clear();
    EXPECT_FLOAT_EQ(1.0f, Unit().GetLoadFraction()) << "without a brigade";
}

TEST_F(RMEntityUnitDrawTest, ShouldNameTheActionsWhenTheBonesFail)
{
    RMEntityUnit& unit = DrawnUnit(Type(), MeshType());
    // This skeleton type has a bone but no rest offsets, which makes the update of its bones fail
    // while the unit itself is in order.
    auto& broken = SkeletonType("<numbones>1</numbones>" + TwoStates);
    broken.IncrementUseCount();
    unit.skeleton.reset(broken.CreateEntity());
    const std::wstring message = ThrownMessage([&] { DrawAt(unit, 1.0f); });
    // Position 0 means that the message starts with this text. The draw puts the action names in
    // front and keeps the skeleton's own message after them.
    EXPECT_EQ(0u, message.find(L"Error updating bone transforms. (Action: Idle, NextAction: Idle)\nError updating "
                               L"bone transforms."));
}

TEST_F(RMEntityUnitDrawTest, ShouldWriteTheCountersInTheDebugText)
{
    // Three different numbers, so a counter printed in the wrong place would show.
    g_unitDrawState.unitsDrawn = 3;
    g_unitDrawState.skeletonsUpdated = 2;
    g_unitDrawState.skeletonsUploaded = 1;
    EXPECT_EQ("\nUnits Drawn: 3, Skeletons Updated: 2, Skeletons Uploaded: 1\n", g_unitDrawState.CounterText());
    g_unitDrawState.ResetCounters();
    EXPECT_EQ("\nUnits Drawn: 0, Skeletons Updated: 0, Skeletons Uploaded: 0\n", g_unitDrawState.CounterText());
}
} // namespace
