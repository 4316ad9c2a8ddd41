// Tests of the unit's support services: unit cell rings, terrain light, fades, turning, contact shapes, block weights, ship ramming and the small queries.
#include "game/units/RMEntityUnit.h"

#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitTestSupport.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/3d/VX5TerrainEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace
{
// Exercises one unit call at a time: a test sets public fields or a small type definition, makes
// the call and reads the fields back. Placement runs through UpdatePatch, which turns a position
// into a patch and a cell entry and links the unit into that cell's ring, so a changed position
// shows there after the next UpdatePatch. Turning and continuous ramming take their time from the
// game clock, which AdvanceDays moves on from the unit's last update stamp. The ramming tests
// build on the same placement with three brigades of two factions and one shared ship type.
constexpr float Pi = std::numbers::pi_v<float>;

class RMEntityUnitServicesTest : public RMUnitFixture
{
protected:
    // A unit of a live brigade standing at the point, registered in its cell.
    RMEntityUnit& Placed(RMBrigade& brigade, const VX5Vector& point, RMEntityUnitType* type = nullptr)
    {
        // Without a type the fixture's default unit is used, so a null type is a valid argument.
        RMEntityUnit& unit = type != nullptr ? Unit(*type) : Unit();
        unit.SetBrigade(&brigade);
        unit.position = point;
        // Comes last because registration reads what the lines above set: the position picks the
        // cell, and a brigade inside a container keeps its units out of the ring.
        unit.UpdatePatch();
        return unit;
    }
};

// Follows one cell through its whole life: one unit, two units, the head leaving, the last unit
// going into a container and back, and its destruction. The links are circular, so a lone unit is
// its own next and previous.
TEST_F(RMEntityUnitServicesTest, ShouldKeepTheUnitsOfACellInARing)
{
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& first = Placed(brigade, VX5Vector(1.0f, 1.0f));
    RMWorldPatch* patch = Patch(0, 0);
    ASSERT_EQ(patch, first.patch);
    EXPECT_EQ(17u, first.patchEntry);
    EXPECT_EQ(&first, patch->GetUnitCell(17));
    EXPECT_EQ(&first, first.GetNextInCell());
    EXPECT_EQ(&first, first.GetPrevInCell());

    RMEntityUnit& second = Placed(brigade, VX5Vector(1.1f, 1.1f));
    // A newcomer is linked in behind the head and does not replace it. With two units, each one's
    // next is the other.
    EXPECT_EQ(&first, patch->GetUnitCell(17));
    EXPECT_EQ(&second, first.GetNextInCell());
    EXPECT_EQ(&first, second.GetNextInCell());

    // The head moves to the next patch: the second heads a ring of itself.
    first.position = VX5Vector(12.0f, 1.0f);
    first.UpdatePatch();
    EXPECT_EQ(Patch(1, 0), first.patch);
    EXPECT_EQ(&second, patch->GetUnitCell(17));
    EXPECT_EQ(&second, second.GetNextInCell());
    EXPECT_EQ(&second, second.GetPrevInCell());
    EXPECT_EQ(&first, Patch(1, 0)->GetUnitCell(first.patchEntry));

    // Into a container and out again in the same cell: out of its ring, then back in it.
    brigade.containerLink = Brigade().gameListLink;
    second.UpdatePatch();
    // Leaving the ring does not clear patch and patchEntry: the unit still knows its cell while
    // contained, though the cell no longer lists it.
    EXPECT_FALSE(second.IsInCellRing());
    EXPECT_EQ(patch, second.patch);
    EXPECT_EQ(17u, second.patchEntry);
    EXPECT_FALSE(patch->HasUnitCells());
    // A repeated update inside the container must change nothing. The cell is the same as before,
    // so this guards against the unit being linked in again.
    second.UpdatePatch();
    EXPECT_FALSE(second.IsInCellRing());
    brigade.containerLink.Reset();
    // The unit has not moved, so an update that compared cells alone would miss this. Being out of
    // the ring must be enough to link it in again.
    second.UpdatePatch();
    EXPECT_TRUE(second.IsInCellRing());
    EXPECT_EQ(&second, patch->GetUnitCell(17));

    // Destroyed, it leaves the ring.
    Game().GetUnits().erase(second.unitListLink);
    EXPECT_FALSE(patch->HasUnitCells());
}

// Registering in a cell starts a blend towards that cell's light. The flag is then cleared by
// hand, so that a move of 0.05 within the cell can be seen not to start it again.
TEST_F(RMEntityUnitServicesTest, ShouldSampleTheTerrainLightOnlyWhenItsCellChanges)
{
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& unit = Placed(brigade, VX5Vector(1.0f, 1.0f));
    EXPECT_EQ(1, unit.terrainLightBlending);
    unit.terrainLightBlending = 0;
    unit.position = VX5Vector(1.05f, 1.05f);
    unit.UpdatePatch();
    EXPECT_EQ(0, unit.terrainLightBlending);
    unit.terrainLight = VX5Colour(0.0f, 0.0f, 0.0f, 0.0f);
    // With true the light jumps to its target at once and no blend is left running; with false the
    // unit blends towards it. The light is blacked out first so that the jump has something to
    // change.
    unit.SampleTerrainLight(true);
    EXPECT_EQ(0, unit.terrainLightBlending);
    EXPECT_FLOAT_EQ(unit.terrainLightTarget.r, unit.terrainLight.r);
    unit.SampleTerrainLight(false);
    EXPECT_EQ(1, unit.terrainLightBlending);
}

// Compares the unit's own registration with the cell that GetTerrainCell names for the same point.
// If the two rounded differently near an edge, a unit would be listed in one cell and looked for
// in another.
TEST_F(RMEntityUnitServicesTest, ShouldRegisterInTheCellTheGameNamesWhereverAStepEnds)
{
    RMEntityUnit& unit = Placed(Brigade(), VX5Vector(1.0f, 1.0f));
    const VX5TerrainEngine& engine = *Game().GetTerrainEngine();
    // Cell side in map units, from the patch's size in U; the offsets below are fractions of it,
    // so 1.0 is the far edge and -1e-6 lies just before the near one.
    const float side = engine.GetPatchSizeU() / static_cast<float>(RMEntityUnit::CellsPerSide);
    // An inner cell, and a cell at a patch's corner whose edges lead into the next patch or off the map.
    for (const auto& [patch, cell] : {std::pair{Patch(0, 0), 17u}, std::pair{Patch(1, 0), 0u}})
    {
        const VX5Vector corner = patch->GetCellCorner(engine, cell, RMEntityUnit::CellsPerSide);
        // Inside, on and just across each edge of the cell, from the cell's middle each time.
        for (const float along : {0.5f, 1e-3f, 1e-6f, 0.0f, -1e-6f, -1e-3f, 1.0f - 1e-3f, 1.0f - 1e-6f, 1.0f,
                                  1.0f + 1e-6f, 1.0f + 1e-3f})
            for (const bool acrossY : {false, true})
            {
                SCOPED_TRACE(testing::Message() << "cell " << cell << " along " << along << " y " << acrossY);
                const VX5Vector middle = corner + VX5Vector(0.5f, 0.5f) * side;
                const VX5Vector step = corner + (acrossY ? VX5Vector(0.5f, along) : VX5Vector(along, 0.5f)) * side;
                // The middle is visited before each step, so every step starts from inside the
                // cell and tests a crossing, not a move between two edge points.
                for (const VX5Vector& point : {middle, step})
                {
                    unit.position = point;
                    unit.UpdatePatch();
                    uint32_t column = 0;
                    uint32_t row = 0;
                    uint32_t named = 0;
                    Game().GetTerrainCell(point.x, point.y, column, row, named, RMEntityUnit::CellsPerSide);
                    // Asserted rather than expected, because the ring lookup below goes through
                    // unit.patch.
                    ASSERT_EQ(Game().FindGridCell(column, row), unit.patch);
                    EXPECT_EQ(named, unit.patchEntry);
                    EXPECT_EQ(&unit, unit.patch->GetUnitCell(named));
                }
            }
    }
}

// States 5 and 6 fade in and out, as the opacity test below shows. A hidden brigade gives 6 at
// blend 1 but 5 at blend 0.5; a shown one turns a running 6 into 5 at blend 1 and leaves state 2
// alone at blend 0.
TEST_F(RMEntityUnitServicesTest, ShouldChooseItsFadeState)
{
    struct Case
    {
        bool brigade;
        bool hidden;
        float blend;
        int32_t before;
        int32_t expected;
    };
    RMSelfTypedBrigade& brigade = Brigade();
    for (const Case& c : {Case{true, true, 1.0f, 0, 6}, Case{true, true, 0.5f, 0, 5}, Case{true, false, 1.0f, 6, 5},
                          Case{true, false, 0.0f, 2, 2}})
    {
        RMEntityUnit& unit = Unit();
        if (c.brigade)
            unit.SetBrigade(&brigade);
        brigade.hidden = c.hidden;
        unit.fadeState = c.before;
        // Halfway, so that neither fade is already complete; a finished fade could give state 0
        // instead.
        unit.opacity = 0.5f;
        unit.UpdateFade(c.blend, 0.0f);
        EXPECT_EQ(c.expected, unit.fadeState) << c.hidden << " " << c.blend << " " << c.before;
    }
}

// Fog fades the unit out and clear ground fades it in, but a unit already at the end it would fade
// to gets state 0: fogged at opacity 0, or clear at opacity 1.
TEST_F(RMEntityUnitServicesTest, ShouldFadeABrigadelessUnitByTheFogOfItsCell)
{
    struct Case
    {
        bool fogged;
        float opacity;
        int32_t expected;
    };
    for (const Case& c : {Case{true, 0.5f, 6}, Case{true, 0.0f, 0}, Case{false, 0.5f, 5}, Case{false, 1.0f, 0}})
    {
        RMEntityUnit& unit = Unit();
        unit.patch = Patch(0, 0);
        unit.patchEntry = 17;
        // Fog is stored more coarsely than unit cells: entry 0 covers unit cell 17.
        Patch(0, 0)->GetFog()[0] = c.fogged ? RMWorldPatch::Fogged : 0;
        unit.opacity = c.opacity;
        unit.UpdateFade(0.0f, 0.0f);
        EXPECT_EQ(c.expected, unit.fadeState) << c.fogged << " " << c.opacity;
        // The patch was assigned directly, without UpdatePatch and so without a ring entry, and is
        // taken away the same way.
        unit.patch = nullptr;
    }
}

// State 1 rises at 2 per unit of dt (0.5 + 0.1 x 2 = 0.7), state 2 falls at 0.5 (0.5 - 0.2 x 0.5 =
// 0.4), and 5 and 6 move at 1. Results are held within 0 and 1. States 1 and 3 drop to 0 on
// reaching full opacity, whereas 6 stays 6 at opacity 0.
TEST_F(RMEntityUnitServicesTest, ShouldMoveItsOpacityByTheRuleOfItsState)
{
    struct Case
    {
        int32_t state;
        float opacity;
        float dt;
        float expected;
        int32_t after;
    };
    RMEntityUnit& unit = Unit();
    // Used by state 4, whose opacity follows the distance to the goal and not time, hence its dt
    // of 0. A distance of 0.35 gives 0.5 and 0.2 gives 0, which fits (d - 0.2) / 0.3.
    unit.goal = VX5Vector(0.35f, 0.0f);
    for (const Case& c : {Case{0, 0.3f, 1.0f, 0.3f, 0}, Case{1, 0.5f, 0.1f, 0.7f, 1}, Case{1, 0.9f, 0.1f, 1.0f, 0},
                          Case{2, 0.5f, 0.2f, 0.4f, 2}, Case{3, 0.95f, 0.2f, 1.0f, 0}, Case{4, 1.0f, 0.0f, 0.5f, 4},
                          Case{5, 0.5f, 0.25f, 0.75f, 5}, Case{6, 0.1f, 0.25f, 0.0f, 6}})
    {
        unit.fadeState = c.state;
        unit.opacity = c.opacity;
        unit.ApplyFade(c.dt);
        EXPECT_NEAR(c.expected, unit.opacity, 1e-5f) << c.state;
        EXPECT_EQ(c.after, unit.fadeState) << c.state;
    }
    unit.goal = VX5Vector(0.2f, 0.0f);
    unit.SetFade(4, 1.0f);
    unit.ApplyFade(0.0f);
    EXPECT_FLOAT_EQ(0.0f, unit.opacity);
    // A negative opacity is not taken over: the state changes and the opacity stays at 0.
    unit.SetFade(3, -1.0f);
    EXPECT_EQ(3, unit.fadeState);
    EXPECT_FLOAT_EQ(0.0f, unit.opacity);
}

// A carried unit takes its carrier's opacity directly, and its own running fade is cancelled, so
// the two cannot drift apart on screen.
TEST_F(RMEntityUnitServicesTest, ShouldShowExactlyItsCarriersOpacity)
{
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& carrier = Unit();
    RMEntityUnit& rider = Unit();
    rider.SetBrigade(&brigade);
    rider.carrierLink = carrier.unitListLink;
    carrier.opacity = 0.3f;
    rider.fadeState = 5;
    rider.UpdateFade();
    EXPECT_FLOAT_EQ(0.3f, rider.opacity);
    EXPECT_EQ(0, rider.fadeState);
    rider.poseDirty = 0;
    rider.RefreshDisplayState();
    EXPECT_EQ(1, rider.poseDirty);
}

// In 0.05 days a ship turns 0.2 pi, a vehicle 0.4 pi and cavalry 0.6 pi, which is 4, 8 and 12 pi a
// day. The plain style reaches even 0.95 pi within that time.
TEST_F(RMEntityUnitServicesTest, ShouldTurnAtTheRateOfItsMovementStyle)
{
    struct Case
    {
        const char* style;
        float days;
        VX5Vector target;
        float expectedAngle;
    };
    // Just short of straight behind, so the shorter way round is plainly the positive one; at
    // exactly pi either direction would be right.
    const VX5Vector nearlyBehind(std::cos(0.95f * Pi), std::sin(0.95f * Pi));
    for (const Case& c : {Case{"ship", 0.05f, VX5Vector(0.0f, 1.0f), 0.2f * Pi},
                          Case{"plain", 0.05f, nearlyBehind, 0.95f * Pi},
                          Case{"plain", 0.05f, VX5Vector(0.0f, -1.0f), -Pi / 2.0f},
                          Case{"vehicle", 0.05f, nearlyBehind, 0.4f * Pi},
                          Case{"cavalry", 0.05f, nearlyBehind, 0.6f * Pi}})
    {
        RMEntityUnit& unit = Unit(Type(std::string("<movestyle>") + c.style + "</movestyle>"));
        unit.randomFactor = 0.0f;
        // The turn is limited by the time since this stamp, so it has to come before the clock is
        // advanced.
        unit.StampUpdateTime();
        AdvanceDays(c.days);
        unit.poseDirty = 0;
        unit.TurnTowards(c.target);
        EXPECT_NEAR(c.expectedAngle, std::atan2(unit.facing.y, unit.facing.x), 2e-3f) << c.style;
        EXPECT_NEAR(1.0f, unit.facing.Length(), 1e-5f);
        EXPECT_EQ(1, unit.poseDirty);
    }
}

// The y part holds the game time of the turn in days, here 2. The x part is -1 when the unit
// already faces the target and 1 for the counterclockwise quarter turn. A ship leaves both at
// zero.
TEST_F(RMEntityUnitServicesTest, ShouldWriteTheTurnStateOfEveryTurnButAShips)
{
    RMEntityUnit& foot = Unit();
    AdvanceDays(2.0f);
    foot.TurnTowards(VX5Vector(1.0f, 0.0f));
    EXPECT_EQ(VX5Vector(1.0f, 0.0f), foot.facing);
    EXPECT_FLOAT_EQ(-1.0f, foot.turnState.x);
    EXPECT_FLOAT_EQ(2.0f, foot.turnState.y);
    foot.TurnTowards(VX5Vector(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(1.0f, foot.turnState.x);
    RMEntityUnit& ship = Unit(ShipType());
    ship.TurnTowards(VX5Vector(0.0f, 1.0f));
    EXPECT_EQ(VX5Vector(0.0f, 0.0f), ship.turnState);
}

// Clearance is the distance between the shapes' centre lines less both radii, negative on overlap.
// Length 2 reaches 1 either side of the centre, caps not included: a circle 2.0 ahead of a capsule
// gives 2 - 1 - 0.6 = 0.4, and crossing lines give 0 - 0.6 = -0.6.
TEST_F(RMEntityUnitServicesTest, ShouldMeasureTheClearanceBetweenContactShapes)
{
    struct Case
    {
        const char* name;
        float lengthA;
        float lengthB;
        VX5Vector otherAt;
        VX5Vector otherFacing;
        float expected;
    };
    for (const Case& c : {Case{"circles", 0.0f, 0.0f, VX5Vector(0.5f, 0.0f), VX5Vector(1.0f, 0.0f), -0.1f},
                          Case{"circle and capsule", 0.0f, 2.0f, VX5Vector(0.0f, 1.0f), VX5Vector(1.0f, 0.0f), 0.4f},
                          Case{"capsule and circle", 2.0f, 0.0f, VX5Vector(2.0f, 0.0f), VX5Vector(1.0f, 0.0f), 0.4f},
                          Case{"parallel capsules", 2.0f, 2.0f, VX5Vector(0.5f, 1.0f), VX5Vector(1.0f, 0.0f), 0.4f},
                          Case{"crossing capsules", 2.0f, 2.0f, VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f), -0.6f},
                          Case{"capsules end to side", 2.0f, 2.0f, VX5Vector(0.0f, 2.0f), VX5Vector(0.0f, 1.0f), 0.4f}})
    {
        RMEntityUnit& a = Unit(Type(VX5FormatString("<blockshape><radius>0.3</radius><length>%g</length></blockshape>", c.lengthA)));
        RMEntityUnit& b = Unit(Type(VX5FormatString("<blockshape><radius>0.3</radius><length>%g</length></blockshape>", c.lengthB)));
        b.position = c.otherAt;
        b.facing = c.otherFacing;
        // The position and facing of a are passed in, so a place can be tried without moving the
        // unit; b is measured where its own fields put it.
        EXPECT_NEAR(c.expected, a.GetClearance(0, VX5Vector(0.0f, 0.0f), VX5Vector(1.0f, 0.0f), b, 0), 1e-5f) << c.name;
    }
    RMEntityUnit& offset = Unit(Type("<blockshape><radius>0.3</radius><offset type=\"stringlist\">1, 2</offset></blockshape>"));
    VX5Vector centre;
    // The offset turns with the facing: its second part runs along it and its first to the left.
    // Facing (0, 1), the offset (1, 2) becomes 1 x (-1, 0) + 2 x (0, 1) = (-1, 2).
    EXPECT_EQ(VX5Vector(-1.0f, 2.0f), offset.GetBlockShapeCentre(centre, 0, VX5Vector(0.0f, 0.0f), VX5Vector(0.0f, 1.0f)));
}

// The three weights are for standing, walking and running, in that order. The rows bracket both
// limits: 8.0 already counts as running while 7.9 does not, and 1.5 still counts as standing while
// 1.6 does not.
TEST_F(RMEntityUnitServicesTest, ShouldWeighItsBlockingByGait)
{
    struct Case
    {
        float speed;
        float expected;
    };
    RMSelfTypedBrigade& brigade = Brigade();
    brigade.walkSpeed = 5.0f;
    brigade.runSpeed = 10.0f;
    RMEntityUnit& unit = Unit(Type("<blockweight type=\"stringlist\">3, 2, 1</blockweight>"));
    unit.SetBrigade(&brigade);
    for (const Case& c : {Case{8.0f, 1.0f}, Case{7.9f, 2.0f}, Case{1.6f, 2.0f}, Case{1.5f, 3.0f}, Case{0.0f, 3.0f}})
    {
        unit.speed = c.speed;
        EXPECT_FLOAT_EQ(c.expected, unit.GetBlockWeight()) << c.speed;
    }
}

class RMShipRamTest : public RMEntityUnitServicesTest
{
protected:
    // Ours and friends share faction 0 and theirs is faction 1, so sides are told apart by faction
    // and not by brigade.
    RMShipRamTest() : m_ours(Brigade(0)), m_theirs(Brigade(1)), m_friends(Brigade(0))
    {
        for (RMSelfTypedBrigade* brigade : {&m_ours, &m_theirs, &m_friends})
        {
            brigade->OwnType().waterunit = true;
            // The amount a full ram takes at once, and the daily rate that RamStep scales by
            // elapsed time.
            brigade->OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 10.0f;
        }
        m_shipType = &ShipType(0.5f);
    }
    RMEntityUnit& Ship(RMBrigade& brigade, const VX5Vector& at, const VX5Vector& facing)
    {
        RMEntityUnit& ship = Placed(brigade, at, m_shipType);
        ship.facing = facing;
        ship.hitPoints = 100.0f;
        return ship;
    }

    RMSelfTypedBrigade& m_ours;
    RMSelfTypedBrigade& m_theirs;
    RMSelfTypedBrigade& m_friends;
    RMEntityUnitType* m_shipType = nullptr;
};

// Against a ship lying across the course, damage grows from 0 at speed 10 to the full 10 at speed
// 20 and stays there: speed 15 gives 5. The roll scales alike up to pi / 4, its sign set by which
// way the other ship faces. A ship on a parallel course takes neither.
TEST_F(RMShipRamTest, ShouldRamByTheAngleAndSpeedOfTheRammer)
{
    struct Case
    {
        float speed;
        VX5Vector otherFacing;
        float damage;
        float roll;
    };
    for (const Case& c : {Case{10.0f, VX5Vector(0.0f, 1.0f), 0.0f, 0.0f}, Case{20.0f, VX5Vector(0.0f, 1.0f), 10.0f, -Pi / 4.0f},
                          Case{25.0f, VX5Vector(0.0f, -1.0f), 10.0f, Pi / 4.0f}, Case{15.0f, VX5Vector(0.0f, 1.0f), 5.0f, -Pi / 8.0f},
                          Case{20.0f, VX5Vector(1.0f, 0.0f), 0.0f, 0.0f}})
    {
        RMEntityUnit& rammer = Ship(m_ours, VX5Vector(5.0f, 5.0f), VX5Vector(1.0f, 0.0f));
        RMEntityUnit& other = Ship(m_theirs, VX5Vector(5.8f, 5.0f), c.otherFacing);
        rammer.speed = c.speed;
        // A value no row expects, so a roll of 0 has to be written to pass.
        other.tiltRollRest = 1.0f;
        // True means that an enemy ship was touched, even when the blow does no damage; sinceHit
        // is likewise reset on both ships in every row.
        EXPECT_TRUE(rammer.CheckShipRam()) << c.speed;
        EXPECT_NEAR(100.0f - c.damage, other.hitPoints, 1e-4f) << c.speed;
        if (c.speed > 10.0f)
        {
            EXPECT_NEAR(c.roll, other.tiltRollRest, 1e-5f) << c.speed;
        }
        EXPECT_FLOAT_EQ(0.0f, other.sinceHit);
        EXPECT_FLOAT_EQ(0.0f, rammer.sinceHit);
        // Both ships go before the next row, which places its own at the same points and would
        // otherwise touch these as well.
        Game().GetUnits().erase(rammer.unitListLink);
        Game().GetUnits().erase(other.unitListLink);
    }
}

TEST_F(RMShipRamTest, ShouldRamOnlyTouchingShipsOfAnotherSide)
{
    RMEntityUnit& rammer = Ship(m_ours, VX5Vector(5.0f, 5.0f), VX5Vector(1.0f, 0.0f));
    RMEntityUnit& friendly = Ship(m_friends, VX5Vector(5.5f, 5.0f), VX5Vector(0.0f, 1.0f));
    RMEntityUnit& far = Ship(m_theirs, VX5Vector(7.0f, 5.0f), VX5Vector(0.0f, 1.0f));
    rammer.speed = 20.0f;
    EXPECT_FALSE(rammer.CheckShipRam());
    EXPECT_FLOAT_EQ(100.0f, friendly.hitPoints);
    EXPECT_FLOAT_EQ(100.0f, far.hitPoints);
    EXPECT_FLOAT_EQ(5.0f, rammer.sinceHit);
}

TEST_F(RMShipRamTest, ShouldStopAtTheFirstShipButRamStepEveryShip)
{
    RMEntityUnit& rammer = Ship(m_ours, VX5Vector(5.0f, 5.0f), VX5Vector(1.0f, 0.0f));
    RMEntityUnit& a = Ship(m_theirs, VX5Vector(5.8f, 5.0f), VX5Vector(0.0f, 1.0f));
    RMEntityUnit& b = Ship(m_theirs, VX5Vector(4.2f, 5.0f), VX5Vector(0.0f, 1.0f));
    rammer.speed = 20.0f;
    EXPECT_TRUE(rammer.CheckShipRam());
    // One of the two lost 10. The sum is checked because which ship is found first is not part of
    // the rule.
    EXPECT_NEAR(190.0f, a.hitPoints + b.hitPoints, 1e-4f);
    a.hitPoints = 100.0f;
    b.hitPoints = 100.0f;
    rammer.StampUpdateTime();
    AdvanceDays(0.5f);
    rammer.RamStep();
    // Half a day at 10 a day costs 5, and both ships pay it, including the one behind the rammer.
    EXPECT_NEAR(95.0f, a.hitPoints, 1e-3f);
    EXPECT_NEAR(95.0f, b.hitPoints, 1e-3f);
    // A brigade of no faction deals nothing.
    m_ours.faction = -1;
    rammer.RamStep();
    EXPECT_NEAR(95.0f, a.hitPoints, 1e-3f);
}

TEST_F(RMEntityUnitServicesTest, ShouldAnswerItsSmallQueries)
{
    RMSelfTypedBrigade& brigade = Brigade();
    brigade.OwnType().consts[RMBrigadeType::ConstMissileRange] = 5.0f;
    RMEntityUnit& unit = Unit();
    // Speeds for a unit that has no brigade to take them from.
    EXPECT_FLOAT_EQ(6.0f, unit.GetWalkSpeed());
    EXPECT_FLOAT_EQ(12.0f, unit.GetRunSpeed());
    unit.SetBrigade(&brigade);
    // The range is exclusive: a point at exactly 5 is out.
    EXPECT_FALSE(unit.IsWithinMissileRange(VX5Vector(5.0f, 0.0f)));
    EXPECT_TRUE(unit.IsWithinMissileRange(VX5Vector(4.99f, 0.0f)));

    AdvanceDays(1.5f);
    unit.SetContactBlocked(true);
    EXPECT_FLOAT_EQ(1.5f, unit.contactBlockedTime);
    AdvanceDays(1.0f);
    unit.SetContactBlocked(true);
    // Blocking an already blocked unit keeps the first time, so the duration counts from the start
    // of the contact: 2.5 - 1.5 = 1 day.
    EXPECT_FLOAT_EQ(1.5f, unit.contactBlockedTime);
    EXPECT_NEAR(1.0f, unit.GetContactBlockedTime(), 1e-5f);

    // Kinds 0 and 6 have no flag. Kinds 4 and 5 give 1024 and 512, against the rising order of the
    // others, so the flag cannot be had by shifting the kind.
    for (int32_t kind = 0; kind <= 6; ++kind)
        EXPECT_EQ((std::array<uint32_t, 7>{0, 64, 128, 256, 1024, 512, 0}[kind]), RMEntityUnit::GroundKindSoundFlags(kind));
    for (int32_t type = RMUnitAction::Idle; type < RMUnitAction::ActionTypeCount; ++type)
    {
        // No type is both standing and moving, and some, such as 8, are neither.
        EXPECT_EQ(type == 0 || type == 1 || type == 2 || type == 19, RMEntityUnit::IsStandingActionType(type)) << type;
        EXPECT_EQ((type >= 3 && type <= 7) || type == 9 || type == 10 || type == 15, RMEntityUnit::IsMovingActionType(type))
            << type;
    }
}

TEST_F(RMEntityUnitServicesTest, ShouldPassTheActionDebugFilter)
{
    // The filter is shared by the whole process, so it is put back at the end. The checks in
    // between are EXPECT, since a failing ASSERT would return before the restore and leave the
    // filter set for later tests.
    const DebugActionOverride saved = g_debugActionOverride;
    RMSelfTypedBrigade& brigade = Brigade();
    RMEntityUnit& alone = Unit();
    RMEntityUnit& member = Unit();
    member.SetBrigade(&brigade);
    EXPECT_TRUE(alone.PassesActionDebugFilter());
    g_debugActionOverride.unitFilter = static_cast<int32_t>(member.GetID());
    EXPECT_TRUE(member.PassesActionDebugFilter());
    EXPECT_FALSE(alone.PassesActionDebugFilter());
    // -1 switches a filter off; left on, the unit filter would still apply beside the brigade
    // filter.
    g_debugActionOverride.unitFilter = -1;
    g_debugActionOverride.brigadeFilter = static_cast<int32_t>(brigade.GetID());
    EXPECT_TRUE(member.PassesActionDebugFilter());
    // A unit without a brigade matches no brigade filter, though it passes when none is set.
    EXPECT_FALSE(alone.PassesActionDebugFilter());
    g_debugActionOverride = saved;
}
} // namespace
