// Tests of the sample game's mesh and particle definitions: each loads as its type does, and builds
// its geometry through the headless device.
#include "support/MeshTestApplication.h"
#include "support/TestPaths.h"
#include "vx5/2d/VX5LineSegment3D.h"
#include "vx5/3d/VX5EntityLoftMesh.h"
#include "vx5/3d/VX5EntityLoftMeshType.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5ResourceManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// Each test parses one definition file into a tree and builds the mesh or particle type from its
// entity element. The tree is declared after the application, so it is destroyed first, while the
// application it was made with still exists.
class VX5SampleMeshDefinitions : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1u, app.Init());
        ASSERT_TRUE(app.GetResourceManager()->CreateSharedIB(4096));
    }

    // The "entity" element of the sample definition file.
    VX5ConfigNode* Entity(const std::string& file)
    {
        // Binary mode keeps the bytes as stored, without line-end translation. A file that cannot
        // be opened leaves the text empty, which the check below reports with the file name.
        std::ifstream in(SampleGameDir() / "Resources/Entities/meshes" / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_FALSE(text.str().empty()) << file;
        // The member owns the tree so that it outlives this call. A second call in the same test
        // replaces it.
        m_document = app.Definition(text.str());
        EXPECT_TRUE(m_document->FirstChild("entity"));
        return m_document->CurrentChild();
    }

    MeshTestApplication app{true};

private:
    std::unique_ptr<VX5ConfigNode> m_document;
};

TEST_F(VX5SampleMeshDefinitions, ShouldSweepTheTownWallAlongAShortWallWithCappedEnds)
{
    VX5EntityLoftMeshType type(&app, Entity("town wall.xnt"));
    // This has to stop the test on failure, because front() of an empty list is undefined.
    ASSERT_EQ(1u, type.GetProfiles().size());
    EXPECT_EQ(4u, type.GetNumVertices());
    EXPECT_EQ(2u, type.GetProfiles().front()->capTriangles);
    VX5EntityLoftMesh wall(&type);
    auto first = std::make_unique<VX5LineSegment3D>();
    first->SetPoints(0, 0, 0, 10, 0, 0);
    auto second = std::make_unique<VX5LineSegment3D>();
    // Starts where the first segment ends, at (10, 0, 0), so the path is one corner of 10 + 6 = 16
    // units.
    second->SetPoints(10, 0, 0, 10, 6, 0);
    wall.AddPathSegment(std::move(first));
    wall.AddPathSegment(std::move(second));
    // Leaves out one unit at each end of the 16, so the sweep starts and stops inside the segments
    // rather than at their end points.
    wall.SetRange(1.0f, 15.0f);
    VX5Shader* shader = app.Shaders().LoadShader("GUI Textured.shd");
    ASSERT_NE(nullptr, shader);
    ASSERT_TRUE(type.CacheShaderResources(false, shader));
    ASSERT_TRUE(wall.CacheGeometry(false, shader));
    // A cap, rings at 1, at the corner (two) and at 15, and a cap.
    EXPECT_EQ(6u * 8u, wall.GetVertexCount());
    // The sum is 2 + 16 + 2 + 48 + 16 = 84 triangles, beside 48 vertices in six rings of eight.
    EXPECT_EQ(2u + 2u * 8u + 2u + 3u * 16u + 2u * 8u, wall.GetTriangleCount());
}

TEST_F(VX5SampleMeshDefinitions, ShouldLoadTheChimneySmokeWithItsShaderAndColours)
{
    VX5EntityParticleSystemType type(&app, Entity("chimney smoke.xnt"));
    // Comparing pointers works because loading the same file name again hands out the shader that
    // is already held.
    EXPECT_EQ(app.Shaders().LoadShader("Particles.shd"), type.GetShader());
    EXPECT_EQ(0x142u, type.GetFVF());
    EXPECT_EQ(static_cast<uint32_t>(VX5EntityParticleSystemType::OrientationCamera), type.GetOrientation());
    EXPECT_EQ(400, type.GetMaxParticles());
    // Both rates are whole numbers that a float holds exactly, so plain equality is enough.
    EXPECT_EQ(2.0f, type.GetMinRate());
    EXPECT_EQ(4.0f, type.GetMaxRate());
}
} // namespace
