// Tests of missiles: the launch angle and both launches, the flight's states by kind, the unit hit test and the cell search order, the render matrix and the game's missile step.
#include "game/units/RMEntityMissile.h"

#include "game/units/RMMissileTestSupport.h"
#include "game/units/RMUnitAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// Drives single missiles through launch, flight, impact and lingering, with step lengths and
// positions chosen so that each threshold can be worked out by hand. A launch sets the velocity,
// Think moves the missile and changes its state, and FindStruckUnit looks for a unit at its point
// through the unit cells. The render matrix feeds back into the flight: updating it sets the axis
// that tells how far ahead of the position the point lies. A missile that was never drawn has a
// zero axis, so most tests can treat its position as its point. The last test runs the whole
// missile list through one game step.
constexpr float Pi = std::numbers::pi_v<float>;

// Supplies standing targets and falling missiles on top of the missile fixture. The helpers return
// references to objects the game holds, so a reference ends when the game clears its units or
// drops a finished missile.
class RMEntityMissileTest : public RMMissileFixture
{
protected:
    // A unit of the bones type at the point, facing along the direction; its brigade keeps it in
    // the world, so it is registered in its unit cell.
    RMEntityUnit& StandingUnit(const VX5Vector& point, const VX5Vector& facing = VX5Vector(1.0f, 0.0f))
    {
        RMEntityUnit& unit = BonesUnit();
        unit.SetBrigade(&m_brigade);
        unit.SetPosition(point);
        unit.facing = facing;
        return unit;
    }
    // A flying missile at the point, falling slowly.
    RMEntityMissile& FallingMissile(const VX5Vector3D& at, RMEntityMissile::Kind kind = RMEntityMissile::Contact)
    {
        // The state is left as a new missile has it, which is Flying. Tests that need real motion
        // overwrite the small downward velocity afterwards.
        RMEntityMissile& missile = Missile();
        missile.position = at;
        missile.velocity = VX5Vector3D(0.0f, 0.0f, -0.01f);
        missile.kind = kind;
        missile.patch = Patch(0, 0);
        return missile;
    }

    // Bound while the fixture is constructed, before a test body runs; every unit from
    // StandingUnit joins this one brigade.
    RMSelfTypedBrigade& m_brigade = Brigade(0);
};

// The expected angles solve tan(angle) = (v² - sqrt(v⁴ - g(g d² + 2 h v²))) / (g d) with gravity g
// = 125. A negative value under the root means that no arc reaches the target. Pi marks that case,
// since an arctangent stays below half of it.
TEST(RMEntityMissileLaunchAngle, ShouldGiveTheFlatterArcOrPiWhenOutOfReach)
{
    struct Case
    {
        const char* name;
        float distance, heightDifference, speed, angle;
    };
    const float v45 = std::sqrt(125.0f * 10.0f);
    // At v² = 1250 and d = 10 the root is zero, because 1250² = 125² x 100, and the angle is
    // atan(1250 / 1250), 45 degrees. At v = 100 there are two arcs, and the flatter one is
    // atan(78.4 / 1250), about 0.063. The last two cases make the root negative, once by distance
    // and once by height.
    const Case cases[] = {
        {"v squared = 125 d reaches at 45 degrees (one arc)", 10.0f, 0.0f, v45, Pi / 4.0f},
        {"a fast throw takes the flat arc", 10.0f, 0.0f, 100.0f, std::atan((1e4f - std::sqrt(1e8f - 15625.0f * 100.0f)) / 1250.0f)},
        {"out of reach", 100.0f, 0.0f, 10.0f, Pi},
        {"too high to reach", 1.0f, 100.0f, 10.0f, Pi},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.angle, RMEntityMissile::LaunchAngle(c.distance, c.heightDifference, c.speed), 1e-4f);
    }
}

TEST_F(RMEntityMissileTest, ShouldLaunchOnTheArcAndRefuseWhatCannotBeAimed)
{
    RMPathRegion* region = Game().FindPathRegionAt(VX5Vector(5.0f, 5.0f));
    struct Case
    {
        const char* name;
        VX5Vector3D to;
        float speed;
        bool launched;
    };
    // Straight above and the launch point itself both have no horizontal distance, so there is no
    // direction to throw in. At speed 5 the level reach is 25 / 125 = 0.2, far short of the 20
    // asked for.
    const Case cases[] = {
        {"a point ahead", {15.0f, 5.0f, 1.0f}, std::sqrt(1250.0f), true},
        {"straight above", {5.0f, 5.0f, 10.0f}, 35.0f, false},
        {"the launch point itself", {5.0f, 5.0f, 1.0f}, 35.0f, false},
        {"beyond reach", {25.0f, 5.0f, 1.0f}, 5.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMEntityMissile& missile = Missile();
        // Starts as a different kind from the one passed to Launch, so the check below shows that
        // the call stored it.
        missile.kind = RMEntityMissile::Contact;
        EXPECT_EQ(c.launched, missile.Launch(VX5Vector3D(5.0f, 5.0f, 1.0f), region, c.to, c.speed, RMEntityMissile::Timed));
        // Region and kind are stored even by a refused launch.
        EXPECT_EQ(region, missile.region);
        EXPECT_EQ(RMEntityMissile::Timed, missile.kind);
        if (!c.launched)
        {
            EXPECT_EQ(0.0f, missile.velocity.x + missile.velocity.y + missile.velocity.z);
            continue;
        }
        // The target is 10 away at equal height and v² / g is 10 as well, so the arc leaves at 45
        // degrees: 35.36 x 0.7071 = 25 both along and up, and a flight time of 10 / 25 = 0.4.
        const float horizontal = c.speed * std::cos(Pi / 4.0f);
        EXPECT_NEAR(10.0f / horizontal, missile.flightTime, 1e-4f);
        EXPECT_NEAR(horizontal, missile.velocity.x, 1e-3f);
        EXPECT_NEAR(0.0f, missile.velocity.y, 1e-5f);
        EXPECT_NEAR(c.speed * std::sin(Pi / 4.0f), missile.velocity.z, 1e-3f);
    }
}

TEST_F(RMEntityMissileTest, ShouldLaunchDirectWithTheSineAsTheVerticalShare)
{
    RMEntityMissile& missile = Missile();
    // Values the direct launch has to overwrite: it resets the flight time to zero and the kind to
    // Contact.
    missile.flightTime = 3.0f;
    missile.kind = RMEntityMissile::Timed;
    EXPECT_TRUE(missile.LaunchDirect(VX5Vector3D(5.0f, 5.0f, 1.0f), nullptr, VX5Vector(1.0f, 0.0f), 0.5235988f, 35.0f));
    // The angle is 30 degrees, with a sine of 0.5. The direction (1, 0, 0.5) is normalised before
    // it is scaled by the speed: 35 / sqrt(1.25) = 31.305 along and half of that up. Splitting the
    // speed by cosine and sine would give 30.31 and 17.5 instead.
    EXPECT_NEAR(31.305f, missile.velocity.x, 1e-3f);
    EXPECT_NEAR(0.0f, missile.velocity.y, 1e-6f);
    EXPECT_NEAR(15.652f, missile.velocity.z, 1e-3f);
    EXPECT_EQ(RMEntityMissile::Contact, missile.kind);
    EXPECT_EQ(0.0f, missile.flightTime);
}

TEST_F(RMEntityMissileTest, ShouldEndATimedFlightOnlyStrictlyPastItsFlightTime)
{
    struct Case
    {
        RMEntityMissile::Kind kind;
        RMEntityMissile::State afterFlight;
    };
    for (const Case& c : {Case{RMEntityMissile::Timed, RMEntityMissile::Finished},
                          Case{RMEntityMissile::TimedImpact, RMEntityMissile::Impacted}})
    {
        SCOPED_TRACE(c.kind);
        RMEntityMissile& missile = FallingMissile(VX5Vector3D(5.0f, 5.0f, 30.0f), c.kind);
        // The steep climb from a height of 30 keeps the missile far from the ground, so only the
        // timer can end this flight.
        missile.velocity = VX5Vector3D(1.0f, 0.0f, 40.0f);
        missile.flightTime = 0.5f;
        // Steps of 0.25 and 0.125 are exact in binary floating point, so two of them add up to
        // precisely 0.5 and the comparison at equality is reliable.
        missile.Think(0.25f);
        missile.Think(0.25f);
        EXPECT_EQ(RMEntityMissile::Flying, missile.state) << "at equality";
        missile.Think(0.125f);
        EXPECT_EQ(c.afterFlight, missile.state);
        if (c.afterFlight != RMEntityMissile::Impacted)
            continue;
        // An impacted stone lingers half a day, then finishes.
        missile.Think(0.25f);
        missile.Think(0.25f);
        EXPECT_EQ(RMEntityMissile::Impacted, missile.state);
        missile.Think(0.125f);
        EXPECT_EQ(RMEntityMissile::Finished, missile.state);
        // The elapsed time runs on through the lingering: 0.625 in flight and 0.625 after the
        // impact.
        EXPECT_FLOAT_EQ(1.25f, missile.elapsed);
    }
}

TEST_F(RMEntityMissileTest, ShouldFlyUnderGravityAndStickIntoTheGround)
{
    RMEntityMissile& missile = FallingMissile(VX5Vector3D(5.0f, 5.0f, 1.0f));
    missile.velocity = VX5Vector3D(2.0f, 0.0f, 0.0f);
    missile.Think(0.05f);
    EXPECT_NEAR(5.1f, missile.position.x, 1e-5f);
    // Half the gravity times t² gives the fall within a step: 62.5 x 0.0025 = 0.156. The new speed
    // is not applied to the whole step, which would double the fall.
    EXPECT_NEAR(1.0f - 62.5f * 0.0025f, missile.position.z, 1e-5f);
    EXPECT_NEAR(-125.0f * 0.05f, missile.velocity.z, 1e-5f);
    EXPECT_EQ(1, missile.dirty);
    // Never drawn, its axis is zero: it sticks once its point is under the ground.
    EXPECT_EQ(RMEntityMissile::Flying, missile.state);
    // At -6.25 a second the missile falls 0.625 + 0.625 = 1.25 in this step, from 0.84 to well
    // below ground.
    missile.Think(0.1f);
    EXPECT_EQ(RMEntityMissile::Stuck, missile.state);
    const VX5Vector3D stuckAt = missile.position;
    // Lingering also ends only strictly past half a day, so a step of exactly 0.5 leaves the
    // missile stuck and the next small one finishes it.
    missile.Think(0.5f);
    EXPECT_EQ(RMEntityMissile::Stuck, missile.state);
    EXPECT_EQ(stuckAt.z, missile.position.z);
    missile.Think(0.01f);
    EXPECT_EQ(RMEntityMissile::Finished, missile.state);
}

TEST_F(RMEntityMissileTest, ShouldStickWhenThePointAheadAlongTheFlightIsUnderground)
{
    RMEntityMissile& missile = FallingMissile(VX5Vector3D(5.0f, 5.0f, 0.2f));
    missile.velocity = VX5Vector3D(1.0f, 0.0f, -1.0f);
    // The axis of a drawn missile: 0.075 along the flight, 0.053 down.
    missile.UpdateRenderMatrix();
    missile.Think(0.001f);
    EXPECT_EQ(RMEntityMissile::Flying, missile.state) << "0.2 up, the point 0.22 ahead is 0.044 above the ground";
    // The point now lies 0.1 - 0.156 = -0.056, below the ground, while the position itself is
    // still above it. With a zero axis the missile would fly on.
    missile.position.z = 0.1f;
    missile.Think(0.001f);
    EXPECT_EQ(RMEntityMissile::Stuck, missile.state);
}

TEST_F(RMEntityMissileTest, ShouldStrikeOnlyUnitsItsPointTouches)
{
    struct Case
    {
        const char* name;
        VX5Vector3D point;
        int32_t action;
        bool struck;
    };
    // The unit at (5, 5) faces east, so its spot lies at (5.1, 5). Distance to that spot is
    // measured on the map only, and height has an upper limit but no lower one, as the hit at -1.0
    // shows.
    const Case cases[] = {
        {"the spot 0.1 ahead", {5.1f, 5.0f, 0.3f}, RMUnitAction::Idle, true},
        {"below the unit's height", {5.1f, 5.0f, -1.0f}, RMUnitAction::Idle, true},
        {"just above the reach", {5.1f, 5.0f, 0.376f}, RMUnitAction::Idle, false},
        {"within 0.225 of the spot ahead", {5.1f, 5.22f, 0.3f}, RMUnitAction::Idle, true},
        {"beyond 0.225 of the spot ahead", {5.1f, 5.23f, 0.3f}, RMUnitAction::Idle, false},
        {"a dead unit", {5.1f, 5.0f, 0.3f}, RMUnitAction::Dead, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RMEntityUnit& unit = StandingUnit(VX5Vector(5.0f, 5.0f));
        unit.currentAction = Action(unit, c.action);
        RMEntityMissile& missile = FallingMissile(c.point);
        EXPECT_EQ(c.struck ? &unit : nullptr, missile.FindStruckUnit());
        // Removes this case's unit, which would otherwise still stand in the cell when the next
        // case searches.
        Game().ClearUnits();
    }
}

TEST_F(RMEntityMissileTest, ShouldSearchTheOwnCellThenTheNearerRowColumnAndDiagonal)
{
    // The point (4.3, 4.3) lies in the upper halves of unit cell (5, 5), cells being 0.72 wide.
    const VX5Vector3D point(4.3f, 4.3f, 0.2f);
    // 4.3 / 0.72 = 5.97, so the neighbours to search are the next cells up: the row unit stands in
    // cell (5, 6), the column unit in (6, 5) and the diagonal one in (6, 6).
    const VX5Vector own(4.25f, 4.25f), row(4.2f, 4.35f), column(4.33f, 4.25f), diagonal(4.33f, 4.33f);
    struct Case
    {
        const char* name;
        std::vector<std::pair<VX5Vector, VX5Vector>> units;
        size_t struck;
    };
    const VX5Vector east(1.0f, 0.0f), west(-1.0f, 0.0f);
    // Each unit faces so that its spot lies within 0.225 of the point, which leaves the search
    // order to decide. The unit expected to win is placed last where there are two, so order of
    // creation cannot explain the result. Nor can distance: the own-cell unit's spot is 0.07 away
    // and the row unit's 0.05, yet the own cell wins.
    const Case cases[] = {
        {"the own cell before the row", {{row, east}, {own, east}}, 1},
        {"the row before the diagonal", {{diagonal, west}, {row, east}}, 1},
        {"the column before the diagonal", {{diagonal, west}, {column, west}}, 1},
        {"the diagonal alone", {{diagonal, west}}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<RMEntityUnit*> units;
        for (const auto& [at, facing] : c.units)
            units.push_back(&StandingUnit(at, facing));
        EXPECT_EQ(units[c.struck], FallingMissile(point).FindStruckUnit());
        Game().ClearUnits();
    }
}

TEST_F(RMEntityMissileTest, ShouldFinishAStruckContactMissileAtOnce)
{
    StandingUnit(VX5Vector(5.0f, 5.0f));
    RMEntityMissile& missile = FallingMissile(VX5Vector3D(5.1f, 5.0f, 0.35f));
    missile.Think(0.001f);
    EXPECT_EQ(RMEntityMissile::Finished, missile.state);
}

TEST_F(RMEntityMissileTest, ShouldPointTheMeshAlongTheFlightInRenderOrder)
{
    RMEntityMissile& missile = Missile();
    missile.position = VX5Vector3D(1.0f, 2.0f, 3.0f);
    missile.velocity = VX5Vector3D(4.0f, 0.0f, 0.0f);
    missile.dirty = 1;
    const VX5Matrix& matrix = missile.GetRenderMatrix();
    // Vectors are stored as (y, z, x), so the position (1, 2, 3) becomes the last row (2, 3, 1).
    // The second row is the flight direction: the mesh's own y axis points along it, and the 0.075
    // scales all three axes.
    const float expected[4][4] = {{-0.075f, 0.0f, 0.0f, 0.0f},
                                  {0.0f, 0.0f, 0.075f, 0.0f},
                                  {0.0f, 0.075f, 0.0f, 0.0f},
                                  {2.0f, 3.0f, 1.0f, 1.0f}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(expected[r][c], matrix.m[r][c], 1e-6f) << r << ", " << c;
    EXPECT_EQ(0, missile.dirty);
    // Unlike the matrix, the axis stays in map order, so the flight code can add it to the
    // position directly.
    EXPECT_NEAR(0.075f, missile.axis.x, 1e-6f);
}

TEST_F(RMEntityMissileTest, ShouldAnswerAsAMissileWorldObject)
{
    RMEntityMissile& missile = Missile();
    missile.position = VX5Vector3D(1.0f, 2.0f, 3.0f);
    VX5Vector3D at;
    missile.GetPosition3D(at, 0);
    EXPECT_EQ(2.0f, at.x);
    EXPECT_EQ(3.0f, at.y);
    EXPECT_EQ(1.0f, at.z);
    EXPECT_TRUE(missile.IsKindOf(RMWorldObject::KindMissile));
    EXPECT_FALSE(missile.IsKindOf(RMWorldObject::KindUnit));
    EXPECT_EQ(21u, missile.GetKind());
    EXPECT_EQ(1.0f, missile.GetHeightOffset());
    EXPECT_EQ(0x80000000u, missile.GetID() & 0x80000000u);
    EXPECT_EQ(&missile, *missile.GetWorldListLink());
}

TEST_F(RMEntityMissileTest, ShouldStepEveryMissileAndDeleteTheFinishedOnes)
{
    RMEntityMissile& lingering = FallingMissile(VX5Vector3D(5.0f, 5.0f, 3.0f));
    lingering.state = RMEntityMissile::Stuck;
    // Its flight time is left as created, and the step of 0.1 is already past it.
    RMEntityMissile& done = FallingMissile(VX5Vector3D(5.0f, 5.0f, 3.0f), RMEntityMissile::Timed);
    done.velocity = VX5Vector3D(1.0f, 0.0f, 0.0f);
    RMEntityMissile& flying = FallingMissile(VX5Vector3D(5.0f, 5.0f, 30.0f), RMEntityMissile::Timed);
    flying.velocity = VX5Vector3D(1.0f, 0.0f, 0.0f);
    flying.flightTime = 1.0f;
    // Off the map: it ends with a line in the log instead of failing every frame.
    FallingMissile(VX5Vector3D(-50.0f, 5.0f, 3.0f)).velocity = VX5Vector3D(-1.0f, 0.0f, 0.0f);
    // Finished missiles leave the list in this call, so the reference to done must not be used
    // after it.
    RMEntityMissile::AdvanceAll(Game(), 0.1f);
    std::vector<RMWorldObject*> left;
    for (RMWorldObject* missile : Game().GetMissiles())
        left.push_back(missile);
    // Removing entries in the middle of the walk must neither skip a neighbour nor change the
    // order of those that remain.
    EXPECT_EQ((std::vector<RMWorldObject*>{&lingering, &flying}), left);
    EXPECT_FLOAT_EQ(0.1f, lingering.lingerTimer);
}
} // namespace
