// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): a pile of the sample game's sacks, drawn as its render records give it to a world
// scene (its object pass with the world scene's shader of that pass, through the pile's own draw callback),
// seen from the side: three items show the three lower sacks, five the two upper ones too, and a pile at
// its last display state draws nothing; a pile burning at 0.6 sends up the sample's flames about it.
#include "game/app/RMSettings.h"
#include "game/brigades/RMBrigadeSceneTestSupport.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/scene/RMEntityWorldSceneType.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/scene/ShaderSlot.h"
#include "game/world/RMGame.h"
#include "support/EntityTestSupport.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntityParticleSystemType.h"
#include "vx5/3d/VX5Shader.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The window shows 4 units across and 4 up over its 160 x 160 pixels: 40 pixels a unit.
constexpr int32_t Size = 160;
constexpr float Span = 4.0f;
// The pile lies at map (16, 2): world x 2, z 16, in the middle of the frame seen along z.
constexpr float PileX = 16.0f;
constexpr float PileZ = 2.0f;
// The sample's sacks: the lower three are 0.3 high, the upper two lie on them up to 0.6.
constexpr float LowerTop = 0.3f;
constexpr float UpperTop = 0.6f;

const PlatformRGBA Black = OpaqueRGB(0, 0, 0);

// The lit pixels of the frame in the rows between the two heights (from the ground), across the whole width.
int32_t LitBetween(const PlatformImage& frame, float from, float to)
{
    const RMMapPixels pixel{Size, Span};
    int32_t lit = 0;
    for (int32_t row = pixel(from); row < pixel(to) && row < Size; ++row)
        for (int32_t x = 0; x < Size; ++x)
            lit += IsPixelNear(frame.GetPixel(x, Size - 1 - row), Black, 4) ? 0 : 1;
    return lit;
}

/*
 The loading fixture's application on a display, the sample's sack mesh and supply pile type
 ("supplybagpile", 2 tons an item) and a world scene whose object pass has the shader the default
 settings choose for it; a pile of six tons (three items) at the fixture's place, in view, its mesh
 made from its type.
*/
class RMEntityCargoPileOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        const char* file = ShaderSlot::ChooseFiles(RMSettings())[RMEntityCargoPile::ObjectPass];
        ASSERT_NE(nullptr, file);
        objectShader = LoadSampleShader(file);
        ASSERT_NE(nullptr, objectShader) << file;
        DefineSampleTypes({"meshes/cargo pile sacks.xnt"});
        // Files of several definitions are read whole, from the test's folder.
        for (const char* file : {"cargo/piles.xnt"})
        {
            m_folder.Write(std::string("resources/entities/") + file,
                           ReadWholeFile(SampleGameDir() / "Resources/Entities" / file));
            App()->GetEntityManager()->LoadEntityFile(
                VX5FileReference(VX5ToWide(std::string("resources/entities/") + file)));
        }

        DefineType("RMWorldScene", "world");
        ASSERT_TRUE(Game().VX5Game::Prepare());
        scene.reset(new RMShaderSlotScene(static_cast<RMEntityWorldSceneType*>(
            App()->GetEntityManager()->FindType({"RMWorldScene", "world"}, VX5EntityBaseType::ClassId))));
        scene->SetShader(RMEntityCargoPile::ObjectPass, objectShader);

        pile.reset(dynamic_cast<RMEntityCargoPile*>(App()->GetEntityManager()->AddEntity(
            {.className = "cargopile", .typeName = "supplybagpile"}, VX5EntityBaseType::ClassId)));
        ASSERT_NE(nullptr, pile);
        pile->SetAmount(6.0f);
        pile->SetPlacement(PileX, PileZ, 0.0f, 0.0f);
        pile->discovered = 1;
        pile->viewState = 1;
        pile->viewLevel = 1;
        auto* meshType = dynamic_cast<VX5EntityObjectMeshType*>(App()->GetEntityManager()->FindType(
            {.className = "objectmesh", .typeName = "cargopilesacks"}, VX5EntityObjectMeshType::ClassId));
        ASSERT_NE(nullptr, meshType);
        ASSERT_TRUE(meshType->CacheShaderResources(false, objectShader));
        meshType->IncrementUseCount();
        pile->mesh.reset(static_cast<VX5EntityObjectMesh*>(meshType->CreateEntity()));
        ASSERT_NE(nullptr, pile->mesh);
        // The pile's update moves its mesh to where it lies.
        pile->UpdateMatrix();
        pile->mesh->SetWorldMatrix(pile->worldMatrix);
    }
    void TearDown() override
    {
        pile.reset();
        scene.reset();
    }

    // The pile showing that many items in its state, its object pass drawn from the side.
    PlatformImage PileWith(uint32_t items, uint32_t state = RMEntityCargoPile::Idle)
    {
        pile->shownItems = items;
        pile->displayState = state;
        scene->ClearRenderLists();
        pile->GetRenderObjects(*scene);
        return DrawFromSide(Span,
                            [&] { scene->GetRenderList(RMEntityCargoPile::ObjectPass).Draw(objectShader); });
    }

    ScopedSampleGameStrings strings;
    VX5Shader* objectShader = nullptr;
    std::unique_ptr<RMShaderSlotScene> scene;
    std::unique_ptr<RMEntityCargoPile> pile;
};

TEST_F(RMEntityCargoPileOnDisplay, ShouldShowOneSackAnItemWhereThePileLiesAndNothingOnceDestroyed)
{
    const PlatformImage three = PileWith(3);
    EXPECT_EQ(1u, scene->GetRenderList(RMEntityCargoPile::ObjectPass).GetCount());
    const int32_t lower = LitBetween(three, 0.0f, LowerTop);
    EXPECT_GT(lower, 0) << "the three lower sacks";
    EXPECT_EQ(0, LitBetween(three, LowerTop + 0.05f, Span)) << "nothing above them";
    // The sacks lie about the pile's world x of 2, in the middle of the frame, not at its edges.
    const RMMapPixels pixel{Size, Span};
    EXPECT_TRUE(IsPixelNear(three.GetPixel(pixel(0.25f), Size - 1 - pixel(0.1f)), Black, 4));
    EXPECT_TRUE(IsPixelNear(three.GetPixel(pixel(3.75f), Size - 1 - pixel(0.1f)), Black, 4));

    const PlatformImage five = PileWith(5);
    EXPECT_GT(LitBetween(five, LowerTop + 0.05f, UpperTop), 0) << "the two upper sacks";
    EXPECT_EQ(0, LitBetween(five, UpperTop + 0.05f, Span));

    const PlatformImage gone = PileWith(5, RMEntityCargoPile::Destroyed);
    EXPECT_EQ(0u, scene->GetRenderList(RMEntityCargoPile::ObjectPass).GetCount());
    EXPECT_EQ(0, LitBetween(gone, 0.0f, Span));
}

TEST_F(RMEntityCargoPileOnDisplay, ShouldSendUpThreeFlamesFromAPileBurningAtSixTenths)
{
    ASSERT_TRUE(LoadSampleParticleShaders());
    ASSERT_TRUE(DefineSampleParticleTypes({"brazierfireparticles", "smokeparticles"}));
    auto* fire = dynamic_cast<VX5EntityParticleSystemType*>(App()->GetEntityManager()->FindType(
        {.className = "fireparticles", .typeName = "brazierfireparticles"}, VX5EntityBaseType::ClassId));
    ASSERT_NE(nullptr, fire);
    pile->fireLevel = 0.6f;
    // Two seconds of frames, the flames emitting and their particles moving with them.
    for (int frame = 0; frame < 125; ++frame)
    {
        Game().GetGameTime().Advance(16.0f);
        pile->UpdateFireEffects();
        fire->UpdateParticles(16.0f);
    }
    EXPECT_EQ(3u, pile->GetFireSystems().size());
    EXPECT_EQ(1u, pile->GetSmokeSystems().size());
    ASSERT_FALSE(fire->GetParticles().empty());
    const PlatformImage frame = DrawFromSide(Span, [&] { EXPECT_EQ(1u, fire->Draw(nullptr, -1)); });
    const RMMapPixels pixels{Size, Span};
    EXPECT_GT(CountLitColumns(frame, pixels, 1.0f, 3.0f), 0) << "flames about the pile";
    EXPECT_EQ(0, CountLitColumns(frame, pixels, 0.0f, 0.5f)) << "none far to one side";
    EXPECT_EQ(0, CountLitColumns(frame, pixels, 3.5f, Span)) << "none far to the other";

    // Out of view the flames and the smoke go.
    pile->viewLevel = 0;
    pile->UpdateFireEffects();
    EXPECT_TRUE(pile->GetFireSystems().empty());
    EXPECT_TRUE(pile->GetSmokeSystems().empty());
}
} // namespace

TEST(RMEntityCargoPileOnVirtualDisplay, ShouldPassThePileDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the pile drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "Piles are drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMEntityCargoPileOnDisplay.*"));
}
