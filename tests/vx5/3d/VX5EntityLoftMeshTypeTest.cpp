// Tests of the loft mesh type: its options, its profiles with their normals, and the definitions it
// refuses.
#include "vx5/3d/VX5EntityLoftMeshType.h"

#include "support/MeshTestApplication.h"
#include "support/ThrownMessage.h"
#include "vx5/3d/VX5EntityLoftMesh.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A square profile of side 2 standing on the path: (-1, 0), (1, 0), (1, 2), (-1, 2).
const char* const SquareProfile = R"(<profile><length>4</length>)"
                                  R"(<vertices type="float" numvals="8">-1, 0, 1, 0, 1, 2, -1, 2</vertices>)"
                                  R"(<texcoords type="float" numvals="4">0, 0.25, 0.5, 0.75</texcoords></profile>)";

// Builds types straight from XML text, without calling Init on the application. The node handle is
// local to the helper, so each test reads the type after that handle has gone out of scope.
class VX5EntityLoftMeshTypeTest : public testing::Test
{
protected:
    std::unique_ptr<VX5EntityLoftMeshType> Type(const std::string& xml)
    {
        auto node = app.Definition(xml);
        return std::make_unique<VX5EntityLoftMeshType>(&app, node.get());
    }

    MeshTestApplication app;
};

TEST_F(VX5EntityLoftMeshTypeTest, ShouldTakeTheDefaultsWithoutADefinition)
{
    // A null node is valid input and leaves the type with no profile and zero vertices, although
    // an explicit count of 1 is refused further down.
    VX5EntityLoftMeshType type(&app, nullptr);
    EXPECT_EQ(0u, type.GetNumVertices());
    EXPECT_TRUE(type.GetProfiles().empty());
    EXPECT_FALSE(type.IsOpen());
    EXPECT_TRUE(type.IsFaceted());
    EXPECT_EQ(500.0f, type.GetTextureLength());
    EXPECT_EQ(1, type.GetNumSubdivisions());
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("LFTM")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("MESH")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("UNKN")));
    // CreateEntity hands back a raw pointer, which the unique_ptr takes over. The cast then shows
    // that the type makes loft meshes and not plain ones.
    const std::unique_ptr<VX5EntityBase> mesh(type.CreateEntity());
    EXPECT_NE(nullptr, dynamic_cast<VX5EntityLoftMesh*>(mesh.get()));
}

TEST_F(VX5EntityLoftMeshTypeTest, ShouldReadTheOptionsAndEveryCompleteProfile)
{
    // The middle profile has vertices but no texture coordinates, so it is skipped without an
    // error and the complete one after it is still read.
    auto type = Type(std::string("<open>true</open><faceted>false</faceted><numsubdivisions>3</numsubdivisions>"
                                 "<texturelength>250</texturelength><numvertices>4</numvertices>") +
                     SquareProfile + "<profile><vertices>1</vertices></profile>" + SquareProfile);
    EXPECT_TRUE(type->IsOpen());
    EXPECT_FALSE(type->IsFaceted());
    EXPECT_EQ(3, type->GetNumSubdivisions());
    EXPECT_EQ(250.0f, type->GetTextureLength());
    EXPECT_EQ(4u, type->GetNumVertices());
    ASSERT_EQ(2u, type->GetProfiles().size()) << "the profile without texture coordinates is dropped";
    // Each kept profile gives a length of 4, so the total is 4 + 4 = 8.
    EXPECT_EQ(8.0f, type->GetTotalProfileLength());
    const VX5LoftProfile& profile = *type->GetProfiles().front();
    EXPECT_EQ((std::vector<float>{-1, 0, 1, 0, 1, 2, -1, 2}), profile.vertices);
    EXPECT_EQ((std::vector<float>{0, 0.25f, 0.5f, 0.75f}), profile.texcoords);
    // The bounds hold the smallest x and y, then the largest x and y, over the profile's points.
    EXPECT_EQ(-1.0f, profile.bounds[0]);
    EXPECT_EQ(0.0f, profile.bounds[1]);
    EXPECT_EQ(1.0f, profile.bounds[2]);
    EXPECT_EQ(2.0f, profile.bounds[3]);
    EXPECT_FALSE(profile.HasCapTexcoords());
    EXPECT_EQ(0u, profile.capTriangles);
}

TEST_F(VX5EntityLoftMeshTypeTest, ShouldFillShortListsWithZerosAndDropAPartialCapTriangle)
{
    // The vertex count fixes the list sizes: four points need 8 coordinates, 4 texture coordinates
    // and 8 cap coordinates, whatever numvals says. Five cap indices give 5 / 3 = 1 whole
    // triangle, so the trailing 3 and 0 are dropped.
    auto type = Type(R"(<numvertices>4</numvertices><profile>)"
                     R"(<vertices type="float" numvals="3">1, 2, 3</vertices>)"
                     R"(<texcoords type="float" numvals="1">0.5</texcoords>)"
                     R"(<capindices type="short" numvals="5">0, 1, 2, 3, 0</capindices>)"
                     R"(<captexcoords type="float" numvals="2">0.125, 0.375</captexcoords></profile>)");
    ASSERT_EQ(1u, type->GetProfiles().size());
    const VX5LoftProfile& profile = *type->GetProfiles().front();
    EXPECT_EQ((std::vector<float>{1, 2, 3, 0, 0, 0, 0, 0}), profile.vertices);
    EXPECT_EQ((std::vector<float>{0.5f, 0, 0, 0}), profile.texcoords);
    EXPECT_EQ(1u, profile.capTriangles);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2}), profile.capIndices);
    EXPECT_EQ((std::vector<float>{0.125f, 0.375f, 0, 0, 0, 0, 0, 0}), profile.capTexcoords);
}

// The expected normals are a flat list of x, y pairs, one pair for each of the four profile
// points.
struct NormalCase
{
    const char* options;
    std::vector<float> normals;
};

class VX5EntityLoftMeshTypeNormals : public VX5EntityLoftMeshTypeTest,
                                     public testing::WithParamInterface<NormalCase>
{
};

TEST_P(VX5EntityLoftMeshTypeNormals, ShouldComputeTheProfileNormalsPerEdgeOrAveraged)
{
    auto type = Type(std::string(GetParam().options) + "<numvertices>4</numvertices>" + SquareProfile);
    ASSERT_EQ(1u, type->GetProfiles().size());
    const std::vector<float>& normals = type->GetProfiles().front()->normals;
    // The sizes must match before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(GetParam().normals.size(), normals.size());
    for (size_t k = 0; k < normals.size(); ++k)
        EXPECT_NEAR(GetParam().normals[k], normals[k], 1e-6f) << "value " << k;
}

// About 0.7071, the size of each component of a unit vector at 45 degrees.
const float H = std::sqrt(0.5f);

// An edge (dx, dy) has the normal (-dy, dx) scaled to length 1: the bottom edge (2, 0) gives (0,
// 1) and the right edge (0, 2) gives (-1, 0), both pointing into the square. Faceted points take
// the normal of the edge that starts there, and the last point keeps the closing edge's (1, 0)
// even when open. Smooth points average both neighbours, so point 0 gets (1, 0) + (0, 1),
// normalised to (H, H). An open smooth profile has no closing edge to average, so its end points
// take their single edge: (0, 1) and (0, -1).
INSTANTIATE_TEST_SUITE_P(
    Kinds, VX5EntityLoftMeshTypeNormals,
    testing::Values(NormalCase{"", {0, 1, -1, 0, 0, -1, 1, 0}},
                    NormalCase{"<open>true</open>", {0, 1, -1, 0, 0, -1, 1, 0}},
                    NormalCase{"<faceted>false</faceted>", {H, H, -H, H, -H, -H, H, -H}},
                    NormalCase{"<faceted>false</faceted><open>true</open>", {0, 1, -H, H, -H, -H, 0, -1}}));

struct RefusedCase
{
    const char* xml;
    const wchar_t* message;
};

class VX5EntityLoftMeshTypeRefusals : public VX5EntityLoftMeshTypeTest,
                                      public testing::WithParamInterface<RefusedCase>
{
};

TEST_P(VX5EntityLoftMeshTypeRefusals, ShouldRefuseCountsAndIndicesTheBuildCannotUse)
{
    // The definition is read in the constructor, so making the type is enough to raise the error.
    EXPECT_EQ(GetParam().message, ThrownMessage([&] { Type(GetParam().xml); }));
}

// A count of 16385 would need 32770 vertices per ring, since the loft mesh emits each point twice,
// and two such rings exceed the 65536 vertices that 16-bit indices can reach. With three points
// the valid cap indices are 0 to 2, so 3 is the first one refused.
INSTANTIATE_TEST_SUITE_P(
    Definitions, VX5EntityLoftMeshTypeRefusals,
    testing::Values(RefusedCase{"<numvertices>1</numvertices>", L"Invalid loft vertex count: 1"},
                    RefusedCase{"<numvertices>-4</numvertices>", L"Invalid loft vertex count: -4"},
                    RefusedCase{"<numvertices>16385</numvertices>", L"Invalid loft vertex count: 16385"},
                    RefusedCase{R"(<numvertices>3</numvertices><profile><vertices>0</vertices><texcoords>0</texcoords>)"
                                R"(<capindices type="short" numvals="3">0, 1, 3</capindices></profile>)",
                                L"Invalid loft cap index: 3"}));
} // namespace
