// Tests of the sample game's objective pillars: the marker keys of its rules name meshes of its own, each of the
// height that the pillar's placement expects.
#include "game/RMSampleDefinitionsFixture.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/3d/VX5VertexMap.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
class RMQuestSampleMarkerMeshesTest : public RMSampleDefinitionsFixture
{
protected:
    RMQuestSampleMarkerMeshesTest() { m_application->GetGame()->LoadGlobals(); }
};

// The plinth ends 0.15 below the first segment (1.705), a segment is 1.77 tall, the cap (at 13.63) ends at 14.285
// where the crown stands, and the crown is drawn twelve times its size.
TEST_F(RMQuestSampleMarkerMeshesTest, ShouldNameAMeshOfItsOwnForEachPieceOfThePillar)
{
    struct Case
    {
        size_t slot;
        const char* type;
        float top;
    };
    const auto& specs = m_application->GetGame()->GetMarkerSpecs();
    for (const Case& c : {Case{1, "questpillarbase", 1.555f}, Case{2, "questpillartop", 0.655f},
                          Case{3, "questpillarsegment", 1.77f}, Case{4, "questpillarcrown", 0.045f}})
    {
        EXPECT_EQ(specs[c.slot].typeName, c.type) << c.slot;
        const auto* type = dynamic_cast<const VX5EntityObjectMeshType*>(
            m_application->GetEntityManager()->FindType(specs[c.slot], VX5EntityMeshType::ClassId));
        ASSERT_NE(type, nullptr) << c.type;
        float low = std::numeric_limits<float>::max();
        float high = std::numeric_limits<float>::lowest();
        for (const auto& map : type->GetVertexMaps())
            if (map->GetName() == "position")
                for (uint32_t vertex = 0; vertex < map->GetVertexCount(); ++vertex)
                {
                    low = std::min(low, map->GetFloat(vertex, 1));
                    high = std::max(high, map->GetFloat(vertex, 1));
                }
        EXPECT_FLOAT_EQ(low, 0.0f) << c.type << " stands on its foot";
        EXPECT_FLOAT_EQ(high, c.top) << c.type;
    }
}

// The miniatures' shader colours a piece by its draw's colour, lit, only for a mesh that asks for it; the light
// needs a unit normal at each corner, and a figure keeps its own colour.
TEST_F(RMQuestSampleMarkerMeshesTest, ShouldAskTheMiniaturesShaderToLightEachPieceByItsNormals)
{
    const auto& specs = m_application->GetGame()->GetMarkerSpecs();
    const auto shading = [&](VX5EntityMeshType& type)
    {
        const auto* param = dynamic_cast<const VX5ShaderVectorParam*>(type.GetParams().Find("MarkerShading"));
        return param != nullptr ? param->GetValue()[0] : 0.0f;
    };
    for (size_t slot = 1; slot <= 4; ++slot)
    {
        auto* type = dynamic_cast<VX5EntityObjectMeshType*>(
            m_application->GetEntityManager()->FindType(specs[slot], VX5EntityMeshType::ClassId));
        ASSERT_NE(type, nullptr) << slot;
        EXPECT_EQ(1.0f, shading(*type)) << specs[slot].typeName;
        uint32_t positions = 0;
        uint32_t normals = 0;
        for (const auto& map : type->GetVertexMaps())
        {
            if (map->GetName() == "position")
                positions = map->GetVertexCount();
            if (map->GetName() != "normal")
                continue;
            normals = map->GetVertexCount();
            for (uint32_t vertex = 0; vertex < normals; ++vertex)
            {
                const float x = map->GetFloat(vertex, 0);
                const float y = map->GetFloat(vertex, 1);
                const float z = map->GetFloat(vertex, 2);
                EXPECT_NEAR(1.0f, std::sqrt(x * x + y * y + z * z), 1e-5f) << specs[slot].typeName << " " << vertex;
            }
        }
        EXPECT_GT(positions, 0u);
        EXPECT_EQ(positions, normals) << specs[slot].typeName;
    }
    auto* figure = dynamic_cast<VX5EntityMeshType*>(
        m_application->GetEntityManager()->FindType({"objectmesh", "cityminiature"}, VX5EntityMeshType::ClassId));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(0.0f, shading(*figure)) << "a figure keeps its flat colour";
}
} // namespace
