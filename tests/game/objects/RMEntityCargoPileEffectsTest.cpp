// Tests of the cargo pile's fire effects: flames by the fire level, spread about the mesh, smoke above half a blaze, and nothing out of view.
#include "game/objects/RMEntityCargoPile.h"

#include "RMCargoPileFixture.h"
#include "game/hud/RMEntityGameScene.h"
#include "support/TestParticleEmitter.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/3d/VX5EntityParticleSystem.h"
#include "vx5/Entities/VX5EntityTypePrototype.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// A mesh of one item spanning (-1, -1) to (1, 1) on the ground.
const char* const ItemMesh =
    "<entity><class>objectmesh</class><type>item</type><numfaces>1</numfaces>"
    "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices>"
    "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"9\">"
    "-1, 0, -1, 1, 1, 1, 1, 0, -1</vertexmap></entity>";

// Sets up what a burning pile needs: particle types for flames and smoke, and a mesh type built
// straight from ItemMesh. The tests set the fire level and view values of a pile by hand, call
// UpdateFireEffects or a routine expected to lead to it, and then count the particle systems the
// pile holds.
class RMEntityCargoPileEffects : public RMCargoPileFixture
{
protected:
    RMEntityCargoPileEffects() : m_definition(ParseDefinition(App(), ItemMesh))
    {
        VX5EntityManager& entities = *App()->GetEntityManager();
        // One test prototype stands behind both particle classes, so flames and smoke can be
        // created without any particle definition files.
        entities.RegisterPrototype(&m_particles, "fireparticles");
        entities.RegisterPrototype(&m_particles, "smokeparticles");
        entities.DefineType({.className = "fireparticles", .typeName = "brazierfireparticles"});
        entities.DefineType({.className = "smokeparticles", .typeName = "smokeparticles"});
        m_meshType = std::make_unique<VX5EntityObjectMeshType>(App(), m_definition.definition);
    }
    // The piles belong to the base fixture, but their meshes come from m_meshType, a member of
    // this class that is destroyed before any base member. Clearing the piles here lets the meshes
    // go while their type still exists.
    ~RMEntityCargoPileEffects() override { m_piles.clear(); }

    // A pile in view with the item mesh, at (10, 20) and 1.5 high.
    RMEntityCargoPile& ShownPile()
    {
        RMEntityCargoPile& pile = Pile(Type(""), 100.0f);
        pile.SetPlacement(10.0f, 20.0f, 1.5f, 0.0f);
        // With these two values the effects are shown; the tests change one of them to take the
        // pile out of view.
        pile.viewState = 2;
        pile.viewLevel = 1;
        // The mesh is created directly from the type, so its use is counted by hand first. The
        // pile owns the mesh from the reset on.
        m_meshType->IncrementUseCount();
        pile.mesh.reset(static_cast<VX5EntityObjectMesh*>(m_meshType->CreateEntity()));
        return pile;
    }

    TestEmittingPrototype m_particles;
    ParsedDefinition m_definition;
    std::unique_ptr<VX5EntityObjectMeshType> m_meshType;
};

struct FlameCase
{
    float fire;
    size_t flames;
    size_t smoke;
};

class RMEntityCargoPileFlames : public RMEntityCargoPileEffects, public testing::WithParamInterface<FlameCase>
{
};

TEST_P(RMEntityCargoPileFlames, ShouldBurnWithAFlamePerFifthOfTheFireAndSmokeAboveHalf)
{
    const FlameCase& c = GetParam();
    RMEntityCargoPile& pile = ShownPile();
    pile.fireLevel = c.fire;
    pile.UpdateFireEffects();
    EXPECT_EQ(c.flames, pile.GetFireSystems().size()) << c.fire;
    EXPECT_EQ(c.smoke, pile.GetSmokeSystems().size()) << c.fire;
    // The flames stand about the pile's point (y, height, x), within the spread of the mesh.
    for (const auto& flame : pile.GetFireSystems())
    {
        // Row 3 of the matrix holds the translation, with the map's y in column 0, the height in
        // column 1 and the map's x in column 2. The pile at (10, 20) is therefore expected at 20
        // and 10, and the mesh reaches 1 to each side, which gives the tolerance.
        const VX5Matrix& at = flame->GetWorldMatrix();
        EXPECT_LE(std::fabs(at.m[3][0] - 20.0f), 1.0f);
        EXPECT_EQ(1.5f, at.m[3][1]);
        EXPECT_LE(std::fabs(at.m[3][2] - 10.0f), 1.0f);
    }
    // Smoke starts 0.5 above the pile's height of 1.5.
    for (const auto& smoke : pile.GetSmokeSystems())
        EXPECT_EQ(2.0f, smoke->GetWorldMatrix().m[3][1]);
}

// The flame count is five times the fire level, rounded up: 0.2 gives 1, 0.21 gives 1.05 and so 2,
// 0.81 gives 4.05 and so 5. The pairs around 0.5 show that new smoke needs a level strictly above
// half.
INSTANTIATE_TEST_SUITE_P(Cases, RMEntityCargoPileFlames,
                         testing::Values(FlameCase{0.0f, 0, 0}, FlameCase{0.2f, 1, 0}, FlameCase{0.21f, 2, 0},
                                         FlameCase{0.5f, 3, 0}, FlameCase{0.51f, 3, 1}, FlameCase{0.81f, 5, 1},
                                         FlameCase{1.0f, 5, 1}));

TEST_F(RMEntityCargoPileEffects, ShouldKeepTheSmokeAtHalfAndLetFlamesGoAsTheFireFalls)
{
    RMEntityCargoPile& pile = ShownPile();
    pile.fireLevel = 0.9f;
    pile.UpdateFireEffects();
    ASSERT_EQ(1u, pile.GetSmokeSystems().size());
    // Kept only to compare addresses later: a smoke system that was dropped and made anew would
    // also give a count of one.
    const VX5EntityParticleSystem* smoke = pile.GetSmokeSystems().front().get();
    pile.fireLevel = 0.5f;
    pile.UpdateFireEffects();
    EXPECT_EQ(3u, pile.GetFireSystems().size());
    ASSERT_EQ(1u, pile.GetSmokeSystems().size());
    EXPECT_EQ(smoke, pile.GetSmokeSystems().front().get()) << "the same smoke stays";
    // Smoke has a different limit for staying than for starting: at exactly 0.5 existing smoke
    // remains, though a pile first lit at 0.5 gets none, and just below that it goes out.
    pile.fireLevel = 0.49f;
    pile.UpdateFireEffects();
    EXPECT_TRUE(pile.GetSmokeSystems().empty());
}

TEST_F(RMEntityCargoPileEffects, ShouldLetEveryEffectGoOutOfViewAndMakeNoFlamesWithoutMesh)
{
    RMEntityCargoPile& pile = ShownPile();
    pile.fireLevel = 1.0f;
    pile.UpdateFireEffects();
    ASSERT_EQ(5u, pile.GetFireSystems().size());
    pile.viewLevel = 2;
    pile.UpdateFireEffects();
    EXPECT_TRUE(pile.GetFireSystems().empty());
    EXPECT_TRUE(pile.GetSmokeSystems().empty());

    pile.viewLevel = 1;
    // The flames are already gone from the step before, so this shows that none are made without a
    // mesh, not that existing ones are removed.
    pile.mesh.reset();
    pile.UpdateFireEffects();
    EXPECT_TRUE(pile.GetFireSystems().empty());
    EXPECT_EQ(1u, pile.GetSmokeSystems().size()) << "smoke needs no mesh";
}

TEST_F(RMEntityCargoPileEffects, ShouldBurnInTheUpdateAndPutTheFlamesOutWhenEmpty)
{
    RMEntityCargoPile& pile = ShownPile();
    // A small amount, so that the second pass uses up the rest. UpdateFireEffects is not called
    // here; the flames have to follow from the passes alone.
    pile.SetAmount(5.0f);
    pile.fireLevel = 1.0f;
    Pass(pile, 0.5f, 1.0f);
    EXPECT_EQ(5u, pile.GetFireSystems().size());
    Pass(pile, 1.0f, 1.0f);
    EXPECT_EQ(0.0f, pile.amount);
    EXPECT_EQ(0.0f, pile.fireLevel);
    EXPECT_TRUE(pile.GetFireSystems().empty());
}
TEST_F(RMEntityCargoPileEffects, ShouldMakeItsMeshInViewAndLetItGoOutOfView)
{
    App()->RegisterPrototypes();
    // Enters the item type into the entity manager, because this pile has to find its mesh by the
    // class and type named in "meshent" and is not handed one as in ShownPile.
    App()->GetEntityManager()->CreateTypeFromNode(m_definition.definition, false);
    const RMEntityGameScene scene(App());
    RMEntityCargoPile& pile = Pile(Type("<meshent type=\"stringlist\">objectmesh, item</meshent>"), 10.0f);
    pile.viewState = 2;
    pile.viewLevel = 1;
    // Despite its name, ReleaseResources also creates the mesh when a pile in view has none.
    pile.ReleaseResources();
    ASSERT_NE(nullptr, pile.GetMesh());
    const VX5EntityObjectMesh* made = pile.GetMesh();
    pile.ReleaseResources();
    EXPECT_EQ(made, pile.GetMesh()) << "a pile in view keeps its mesh";
    // Lights the pile so that the release out of view has flames and smoke to drop as well as the
    // mesh.
    pile.fireLevel = 1.0f;
    pile.UpdateFireEffects();
    EXPECT_EQ(5u, pile.GetFireSystems().size());

    pile.viewState = 0;
    pile.ReleaseResources();
    EXPECT_EQ(nullptr, pile.GetMesh());
    EXPECT_TRUE(pile.GetFireSystems().empty());
    EXPECT_TRUE(pile.GetSmokeSystems().empty());

    // A carried pile makes nothing, in view or not.
    RMSelfTypedBrigade brigade(App());
    // The container link is what marks the pile as carried. The view state goes back to 2, so the
    // link alone must keep the mesh from being made.
    pile.containerLink = brigade.GetGameListLink();
    pile.viewState = 2;
    pile.ReleaseResources();
    EXPECT_EQ(nullptr, pile.GetMesh());
}
} // namespace
