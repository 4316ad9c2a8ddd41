// Tests of what a brigade answers the world around it: coming out of the fog, its selection radius from its miniature, where an order aimed at it lands, the distance left to its goal and where its sounds come from.
#include "game/brigades/RMBrigadeLeavingFixture.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMEntityCommand.h"
#include "support/EntityTestSupport.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/3d/VX5EntityObjectMesh.h"
#include "vx5/3d/VX5EntityObjectMeshType.h"
#include "vx5/Sound/VX5SoundHandle3D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Puts brigades into one state at a time and checks what they answer. Each test makes a brigade,
// writes its public fields directly (fog flag, miniature, speed, goal, path or centre), then makes
// the call under test and compares the result. No game update runs here, so being camped or under
// way has to be set by hand. The sides are shared by the cases of a test, so a side once
// discovered stays so for the next case unless it is reset.
class RMBrigadeWorldAnswersTest : public RMBrigadeLeavingFixture
{
protected:
    RMBrigadeWorldAnswersTest()
    {
        for (const char* kind : {"attack", "swarm", "move"})
            RMDefineCommandType(*App(), RMCommandDefinition(kind, kind, "Wardens"));
        m_herders = &DefineBrigadeType("herders", m_warrior);
        // With no melee damage this type serves as the brigade that cannot fight; otherwise it is
        // built on the same unit as the fixture's warriors.
        m_herders->consts[RMBrigadeType::ConstMeleeDamagePerDay] = 0.0f;
        m_migrants = &DefineBrigadeType("migrants", m_warrior);
        m_migrants->subclass = RMBrigadeType::SubclassMigrant;
        m_migrants->SetCapturable(true);
    }
    // Gives the brigade a current command of the kind.
    RMEntityCommand& Command(RMBrigade& brigade, const std::string& kind)
    {
        // The new command is released to the brigade, which holds it from here on. The returned
        // reference is good only while this command stays the brigade's current one.
        brigade.SetCurrentCommand(
            RMEntityCommand::CreateCommand(App(), kind, nullptr, VX5Vector(), VX5Vector(), false).release());
        return *brigade.currentCommand;
    }
    // Red is the player's side and faction 0; Blue a computer side.
    RMEntityFaction& Blues() const { return Side(Blue); }

    RMBrigadeType* m_herders = nullptr;
    RMBrigadeType* m_migrants = nullptr;
};

TEST_F(RMBrigadeWorldAnswersTest, ShouldMakeThePlayerMeetAFightingSideWhenItComesOutOfTheFog)
{
    struct Case
    {
        const char* name;
        bool fighting;
        bool hidden;
        bool met;
    };
    const Case cases[] = {
        {"a fighting brigade seen", true, false, true},
        {"a fighting brigade still in the fog", true, true, false},
        {"a brigade that cannot fight", false, false, false},
    };
    for (const Case& c : cases)
    {
        // Discovery outlasts a case: the first one leaves Blue discovered, which would fail the
        // second, where the brigade is still hidden.
        Blues().SetDiscovered(false);
        RMBrigade& brigade = Brigade(c.fighting ? *m_warband : *m_herders, Blue, 2, false);
        brigade.fogHidden = c.hidden ? 1 : 0;
        // Writing fogHidden tells nobody, so the notification is called by hand after it; the flag
        // must already hold its new value.
        brigade.OnFogStateChanged();
        EXPECT_EQ(c.met, Blues().IsDiscovered()) << c.name;
        EXPECT_EQ(Blue, brigade.faction) << c.name << ": an army stays its side's";
    }
    // The player's own brigades meet nobody.
    Blues().SetDiscovered(false);
    RMBrigade& own = Brigade(*m_warband, Red, 2, false);
    own.fogHidden = 0;
    own.OnFogStateChanged();
    EXPECT_FALSE(Blues().IsDiscovered());
    EXPECT_FALSE(Side(Red).IsDiscovered());
}

TEST_F(RMBrigadeWorldAnswersTest, ShouldHandAMigrantBandOverToThePlayerLeavingItsCamp)
{
    for (const bool camped : {false, true})
    {
        RMBrigade& band = Brigade(*m_migrants, Blue, 3, false);
        if (camped)
        {
            Command(band, "camp");
            band.followGroupCurrent = true;
            // Without this stop the camped round could pass as a mere repeat of the round on the
            // move.
            ASSERT_TRUE(band.IsCamped());
        }
        band.fogHidden = 0;
        band.OnFogStateChanged();
        EXPECT_EQ(Red, band.faction) << (camped ? "camped" : "on the move");
        // In the camped round this shows that the camp order went with the handover and did not
        // pass to the new owner.
        EXPECT_EQ(nullptr, band.currentCommand) << (camped ? "camped" : "on the move");
        EXPECT_FALSE(band.IsCamped());
    }
    // Still in the fog, it stays as it is.
    RMBrigade& hidden = Brigade(*m_migrants, Blue, 3, false);
    hidden.fogHidden = 1;
    hidden.OnFogStateChanged();
    EXPECT_EQ(Blue, hidden.faction);
}

TEST_F(RMBrigadeWorldAnswersTest, ShouldTakeItsSelectionRadiusFromItsMiniaturesHeight)
{
    RMBrigade& brigade = Brigade(*m_warband, Blue, 2, false);
    brigade.miniature.reset();
    EXPECT_FLOAT_EQ(7.0f, brigade.GetSelectionRadius()) << "without a miniature";

    // Bounds x -4 to 4, y -1 to 2.5, z -3 to 3: the greatest y is the radius.
    const ParsedDefinition definition = ParseDefinition(
        App(), "<entity><class>objectmesh</class><type>banner</type><numfaces>1</numfaces>"
               "<indices type=\"short\" numvals=\"3\">0, 1, 2</indices><numvertices>3</numvertices>"
               "<vertexmap name=\"position\" usage=\"position\" dimensions=\"3\" type=\"float\" numvals=\"9\">"
               "-4, -1, -3, 4, 2.5, 0, 0, 0, 3</vertexmap></entity>");
    VX5EntityObjectMeshType mesh(App(), definition.definition);
    mesh.IncrementUseCount();
    // The brigade belongs to the fixture and outlives this test's body, while the mesh type is a
    // local of it. A miniature left in place would point to a type that is gone.
    brigade.miniature = std::make_unique<VX5EntityObjectMesh>(&mesh);
    // The largest value differs on each axis, so an answer of 4 or 3 would mean that x or z was
    // measured instead of the height.
    EXPECT_FLOAT_EQ(2.5f, brigade.GetSelectionRadius());
    // The miniature goes before its mesh type.
    brigade.miniature.reset();
}

TEST_F(RMBrigadeWorldAnswersTest, ShouldLandAnAttackOrASwarmWhereItStands)
{
    struct Case
    {
        const char* kind;
        bool moving;
        VX5Vector expected;
    };
    // The brigade stands at (10, 10); the order aims at (13, 6).
    const Case cases[] = {
        {"attack", false, VX5Vector(3.0f, -4.0f)},
        {"swarm", false, VX5Vector(3.0f, -4.0f)},
        {"attack", true, VX5Vector()},
        {"move", false, VX5Vector()},
    };
    for (const Case& c : cases)
    {
        RMBrigade& brigade = Brigade(*m_warband, Blue, 2, false);
        brigade.speed = c.moving ? 1.0f : 0.0f;
        const RMEntityCommand& order = Command(brigade, c.kind);
        // The answer is an offset from the brigade, not a point on the map: (13, 6) less (10, 10)
        // gives (3, -4). Moving, or under another kind of order, it is zero.
        const VX5Vector size = brigade.GetSizeValue(VX5Vector(13.0f, 6.0f), &order);
        EXPECT_FLOAT_EQ(c.expected.x, size.x) << c.kind << (c.moving ? ", moving" : ", standing");
        EXPECT_FLOAT_EQ(c.expected.y, size.y) << c.kind << (c.moving ? ", moving" : ", standing");
    }
    const RMBrigade& idle = Brigade(*m_warband, Blue, 2, false);
    EXPECT_EQ(VX5Vector(), idle.GetSizeValue(VX5Vector(13.0f, 6.0f), nullptr)) << "no order";
    EXPECT_EQ(VX5Vector(), idle.GetSizeValue()) << "the plain form";
}

TEST_F(RMBrigadeWorldAnswersTest, ShouldMeasureTheWayLeftAlongAPathThatEndsAtItsGoal)
{
    // From (10, 10) east to (16, 10), then north to (16, 18): 14 along the path, 5 of them walked.
    struct Case
    {
        const char* name;
        bool withPath;
        VX5Vector goal;
        float expected;
    };
    // The path is 6 + 8 = 14 long, less 5 walked leaves 9. The goal (16.2, 18.2) is about 0.28
    // from the path's end and still counts as reached by it. The goal (13, 14) is 5 from that end,
    // too far, so the straight way from (10, 10) counts: 3 east and 4 north make 5.
    const Case cases[] = {
        {"along the path", true, VX5Vector(16.0f, 18.0f), 9.0f},
        {"the path's end within reach of the goal", true, VX5Vector(16.2f, 18.2f), 9.0f},
        {"a path to elsewhere: straight", true, VX5Vector(13.0f, 14.0f), 5.0f},
        {"no path: straight", false, VX5Vector(13.0f, 14.0f), 5.0f},
    };
    for (const Case& c : cases)
    {
        RMBrigade& brigade = Brigade(*m_warband, Blue, 2, false);
        brigade.goalPos = c.goal;
        if (c.withPath)
        {
            auto east = std::make_unique<VX5LineSegment>();
            east->SetPoints(10.0f, 10.0f, 16.0f, 10.0f);
            auto north = std::make_unique<VX5LineSegment>();
            north->SetPoints(16.0f, 10.0f, 16.0f, 18.0f);
            // The first segment takes ownership of the second, so the brigade needs to hold only
            // the head of the chain.
            east->InsertAfter(std::move(north));
            brigade.path = std::move(east);
            // The distance walked is counted from the path's start and ends 1 short of the corner;
            // the brigade's own position stays at (10, 10).
            brigade.pathDistance = 5.0f;
        }
        EXPECT_NEAR(c.expected, brigade.GetDistanceToTarget(), 1e-4f) << c.name;
    }
}

TEST_F(RMBrigadeWorldAnswersTest, ShouldPlaceItsSoundsAtItsCentreOnTheGround)
{
    RMBrigade& brigade = Brigade(*m_warband, Blue, 2, false);
    // Three different values, so that a swapped axis or a height let through shows in the result.
    brigade.centre = VX5Vector(3.0f, 4.0f);
    brigade.centreHeight = 9.0f;
    VX5SoundHandle3D handle;
    EXPECT_TRUE(brigade.PositionSound(handle));
    // The sound's axes are not the map's: its x is the map's y, its z the map's x, and its y the
    // height, which stays 0 although the centre is 9 up.
    EXPECT_FLOAT_EQ(4.0f, handle.GetPosition().x);
    EXPECT_FLOAT_EQ(0.0f, handle.GetPosition().y);
    EXPECT_FLOAT_EQ(3.0f, handle.GetPosition().z);
}
} // namespace
