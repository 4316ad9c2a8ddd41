// Tests of the sample game's object and compound mesh definitions, loaded from its folder as start-up
// loads every definition file.
#include "vx5/3d/VX5EntityCompoundMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"

#include "support/EntityTestSupport.h"
#include "support/TestPaths.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The whole sample folder is loaded anew for each test, and the tests then look up or create
// entities by class name, type name and four-character code.
class VX5SampleObjectMeshes : public testing::Test
{
protected:
    void SetUp() override
    {
        // Mounting comes first, since the load below finds the definition files through what is
        // mounted.
        MountSampleGame(application);
        ASSERT_TRUE(application.Entities().LoadAllEntityFiles());
    }

    TestApplication application;
    // Built with the fixture, before SetUp runs, so it is already in place while the definitions
    // load.
    ScopedDebugCapture debug;
};

TEST_F(VX5SampleObjectMeshes, ShouldLoadTheSignboardWithItsTwoLayers)
{
    // The cast gives null both for a type that was not found and for one of another class, so the
    // single assertion below covers both.
    auto* type = dynamic_cast<VX5EntityObjectMeshType*>(
        application.Entities().FindType({.className = "objectmesh", .typeName = "signboard"}, VX5FourCC("OBJM")));
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(8u, type->GetVertexCount());
    EXPECT_EQ(4u, type->GetFaceCount());
    ASSERT_EQ(2u, type->GetLayers().size());
    // Six indices before the second layer fit two triangles of three, half of the four faces.
    EXPECT_EQ(6, type->GetLayers()[1].firstIndex);
    EXPECT_EQ(2u, type->GetVertexMaps().size());
    float bounds[6] = {};
    ASSERT_EQ(1u, type->GetLayerBounds(1, bounds, false));
    EXPECT_FLOAT_EQ(0.0f, bounds[0]);
    EXPECT_FLOAT_EQ(0.8f, bounds[1]);
}

TEST_F(VX5SampleObjectMeshes, ShouldMakeTheSignpostOfThePoleAndTheRaisedSignboard)
{
    // The test owns the entity it asked for. It is freed at the end of the body, before the
    // fixture's application goes.
    const std::unique_ptr<VX5EntityBase> entity(
        application.Entities().AddEntity({.className = "compoundmesh", .typeName = "signpost"}, VX5FourCC("CMPM")));
    auto* signpost = dynamic_cast<VX5EntityCompoundMesh*>(entity.get());
    ASSERT_NE(nullptr, signpost);
    ASSERT_EQ(2u, signpost->GetPartCount());
    EXPECT_EQ("bannerpole", signpost->GetPart(0)->GetType()->GetSpec().typeName);
    EXPECT_EQ("signboard", signpost->GetPart(1)->GetType()->GetSpec().typeName);
    VX5Matrix place;
    // Row 3 holds the translation, so this moves the signpost 4 units along x.
    place.m[3][0] = 4.0f;
    signpost->SetWorldMatrixAll(place);
    EXPECT_EQ(4.0f, signpost->GetPart(1)->GetWorldMatrix().m[3][0]);
    // The matrix set above accounts for the 4 in x. The 2 in y is the signboard's own offset
    // within the signpost, which must survive the move.
    EXPECT_EQ(2.0f, signpost->GetPart(1)->GetWorldMatrix().m[3][1]);
}
} // namespace
