// Tests of VX5RuntimeEntity: the private type's lifetime and the sprite quad it is made for.
#include "vx5/Entities/VX5RuntimeEntity.h"

#include "support/MeshTestApplication.h"
#include "vx5/3d/VX5EntitySpriteMesh.h"
#include "vx5/3d/VX5EntitySpriteMeshType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityBaseType.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string>* g_events = nullptr;

// A type and an entity that write down when they are built and destroyed, and what the entity
// still sees of its type while it goes.
class RecordingType : public VX5EntityBaseType
{
public:
    RecordingType(VX5App* application, VX5ConfigNode* node) : VX5EntityBaseType(application, node)
    {
        g_events->push_back("type built");
    }
    ~RecordingType() override { g_events->push_back("type destroyed"); }
    VX5EntityBase* CreateEntity() override { return nullptr; }
};

class RecordingEntity : public VX5EntityBase
{
public:
    explicit RecordingEntity(RecordingType* type) : VX5EntityBase(type)
    {
        g_events->push_back("entity built, type uses " + std::to_string(type->GetUseCount()));
    }
    ~RecordingEntity() override
    {
        g_events->push_back("entity destroyed, type uses " + std::to_string(GetType()->GetUseCount()));
    }
};

TEST(VX5RuntimeEntity, ShouldBuildItsTypeFirstAndDestroyItAfterTheEntity)
{
    std::vector<std::string> events;
    g_events = &events;
    VX5App bare;
    {
        VX5RuntimeEntity<RecordingEntity, RecordingType> entity(&bare, nullptr);
        EXPECT_EQ(1, entity.GetType()->GetUseCount());
    }
    g_events = nullptr;
    EXPECT_EQ((std::vector<std::string>{"type built", "entity built, type uses 1", "entity destroyed, type uses 1",
                                        "type destroyed"}),
              events);
}

class VX5RuntimeSpriteTest : public testing::Test
{
protected:
    using RuntimeSprite = VX5RuntimeEntity<VX5EntitySpriteMesh, VX5EntitySpriteMeshType>;

    void SetUp() override { ASSERT_EQ(1u, app.Init()); }

    MeshTestApplication app;
};

TEST_F(VX5RuntimeSpriteTest, ShouldCarryADefaultSpriteTypeOfItsOwn)
{
    RuntimeSprite sprite(&app, nullptr);
    EXPECT_EQ(&sprite.GetRuntimeType(), sprite.GetType());
    EXPECT_EQ(&sprite.GetRuntimeType(), sprite.GetSpriteType());
    EXPECT_EQ(&app, sprite.GetRuntimeType().GetApplication());
    EXPECT_EQ(512.0f, sprite.GetRuntimeType().GetTextureWidth());
    EXPECT_EQ(512.0f, sprite.GetRuntimeType().GetTextureHeight());
    const float* rect = sprite.GetRuntimeType().GetTextureRect();
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}), std::vector<float>(rect, rect + 4));
    EXPECT_EQ(1.0f, sprite.GetScale());
}

TEST_F(VX5RuntimeSpriteTest, ShouldReadItsTypeFromTheDefinitionGiven)
{
    auto node = app.Definition("<texturewidth>256</texturewidth><textureheight>128</textureheight>"
                               "<texturecoordpxl type=\"stringlist\">0, 0, 64, 64</texturecoordpxl>");
    RuntimeSprite sprite(&app, node.get());
    const float* rect = sprite.GetRuntimeType().GetTextureRect();
    EXPECT_EQ((std::vector<float>{0.0f, 0.0f, 0.25f, 0.5f}), std::vector<float>(rect, rect + 4));
    EXPECT_EQ(1.0f, sprite.GetScale());
}

TEST_F(VX5RuntimeSpriteTest, ShouldKeepTwoSpritesApart)
{
    RuntimeSprite first(&app, nullptr);
    RuntimeSprite second(&app, nullptr);
    const float corner[2] = {0.5f, 0.25f};
    EXPECT_TRUE(first.GetRuntimeType().SetFloatPairProperty(VX5EntitySpriteMeshType::PropertyTextureBottomRight,
                                                            corner));
    first.SetOffset(0.5f, 0.5f);
    EXPECT_EQ(0.5f, first.GetRuntimeType().GetTextureRect()[2]);
    EXPECT_EQ(1.0f, second.GetRuntimeType().GetTextureRect()[2]);
    EXPECT_EQ(0.0f, second.GetRuntimeType().AccessOffset()[0]);
}

TEST_F(VX5RuntimeSpriteTest, ShouldCacheAndDrawItsQuad)
{
    RuntimeSprite sprite(&app, nullptr);
    VX5Shader* shader = app.Shader("runtime.shd", "<method><pass><culling>none</culling></pass></method>");
    ASSERT_NE(nullptr, shader);
    EXPECT_FALSE(sprite.Draw(shader, -1)) << "not cached yet";
    ASSERT_TRUE(sprite.GetRuntimeType().CacheShaderResources(false, shader));
    EXPECT_TRUE(sprite.GetRuntimeType().IsCached());
    EXPECT_TRUE(sprite.Draw(shader, -1));
}
} // namespace
