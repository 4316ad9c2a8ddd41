// Tests of the compound mesh type: its submesh records read from the definition.
#include "vx5/3d/VX5EntityCompoundMeshType.h"

#include "support/MeshTestApplication.h"
#include "vx5/Entities/VX5ConfigNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The tests build the type from XML parsed by the application, or from a null node, and compare
// the resulting submesh records field by field. Init must succeed first, or the test body does not
// run.
class VX5EntityCompoundMeshTypeTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    MeshTestApplication app;
};

// Copies the 16 contiguous floats into a vector, so that whole matrices compare by value and a
// mismatch prints its elements.
std::vector<float> Entries(const VX5Matrix& matrix)
{
    return std::vector<float>(&matrix.m[0][0], &matrix.m[0][0] + 16);
}

TEST_F(VX5EntityCompoundMeshTypeTest, ShouldReadEverySubmeshInOrder)
{
    // The three submeshes cover a part with an offset, an offset alone and a part alone. The
    // translation 5, 6, 7 is the fourth row, m[3][0] to m[3][2].
    auto node = app.Definition(R"(<submesh><meshent type="stringlist">objectmesh, wall</meshent>
<offsetmat type="stringlist">1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1</offsetmat></submesh>
<submesh><offsetmat type="stringlist">2, 0, 0, 0</offsetmat></submesh>
<submesh><meshent type="stringlist">spritemesh, flag</meshent></submesh>)");
    VX5EntityCompoundMeshType type(&app, node.get());
    ASSERT_EQ(3u, type.GetSubmeshes().size());
    EXPECT_EQ((VX5EntitySpec{.className = "objectmesh", .typeName = "wall"}), type.GetSubmeshes()[0].spec);
    EXPECT_EQ(5.0f, type.GetSubmeshes()[0].offset.m[3][0]);
    EXPECT_EQ(7.0f, type.GetSubmeshes()[0].offset.m[3][2]);
    EXPECT_EQ(VX5EntitySpec{}, type.GetSubmeshes()[1].spec) << "no meshent: no part";
    // A default matrix is the identity, and the four listed values replace just its first row.
    VX5Matrix leading;
    leading.m[0][0] = 2.0f;
    EXPECT_EQ(Entries(leading), Entries(type.GetSubmeshes()[1].offset)) << "a short list keeps the identity's rest";
    EXPECT_EQ(Entries(VX5Matrix()), Entries(type.GetSubmeshes()[2].offset));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("CMPM")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("MESH")));
    EXPECT_TRUE(type.IsKindOf(VX5FourCC("UNKN")));
    // A sibling kind is refused, even though the first submesh names an objectmesh.
    EXPECT_FALSE(type.IsKindOf(VX5FourCC("OBJM")));
}

TEST_F(VX5EntityCompoundMeshTypeTest, ShouldHaveNoSubmeshesWithoutADefinition)
{
    VX5EntityCompoundMeshType type(&app, nullptr);
    EXPECT_TRUE(type.GetSubmeshes().empty());
}
} // namespace
