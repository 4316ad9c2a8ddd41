// Tests of the sample game's objective pillars: the marker keys of its rules name meshes of its own, each of the
// height that the pillar's placement expects.
#include "game/RMSampleDefinitionsFixture.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5EntityMeshType.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5VertexMap.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <gtest/gtest.h>

#include <algorithm>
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
} // namespace
