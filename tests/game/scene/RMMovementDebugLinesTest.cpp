// Tests of the unit-force and siege-line overlays' figures: a brigade's circle, a unit's forces with its outlines and reach, which units show them, and a siege path's lines.
#include "game/scene/RMMovementDebugLines.h"

#include "game/scene/RMDebugLines.h"
#include "game/scene/RMRenderList.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMTestMover.h"
#include "game/units/RMUnitAction.h"
#include "game/units/RMUnitMode.h"
#include "game/units/RMUnitTestSupport.h"
#include "vx5/2d/VX5PathSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr size_t Room = 3000;

// A line as map points (u, v) and heights, read back from the list's world positions.
struct MapLine
{
    float u1, v1, h1, u2, v2, h2;
    uint32_t colour;
};

std::vector<MapLine> MapLines(const DebugLineList& lines)
{
    std::vector<MapLine> out;
    const std::vector<DebugLineVertex>& v = lines.GetVertices();
    for (size_t i = 0; i + 1 < v.size(); i += 2)
        out.push_back({v[i].z, v[i].x, v[i].y, v[i + 1].z, v[i + 1].x, v[i + 1].y, v[i].colour});
    return out;
}

void ExpectEnd(const MapLine& line, float u, float v, const char* what)
{
    EXPECT_NEAR(u, line.u2, 1e-5f) << what;
    EXPECT_NEAR(v, line.v2, 1e-5f) << what;
}

class RMMovementDebugLinesTest : public RMUnitFixture
{
protected:
    // A unit of a brigade at (5, 5) and height 2, facing along u, its mode's two shapes and reach
    // given: shape 0 of radius 0.3 set 0.1 to the side and 0.2 ahead, 1.0 long; shape 1 of radius
    // 0.4, 0.6 long; melee reach 0.3 within the cosine.
    RMEntityUnit& Standing(float reachCosine = 0.5f)
    {
        RMEntityUnitType& type = Type();
        RMUnitMode& mode = *type.GetMode(0);
        mode.blockshape[0] = RMUnitBlockShape{0.3f, {0.1f, 0.2f}, 1.0f};
        mode.blockshape[1] = RMUnitBlockShape{0.4f, {0.0f, 0.0f}, 0.6f};
        mode.meleerange = 0.3f;
        mode.meleeangle = reachCosine;
        RMEntityUnit& unit = Unit(type);
        unit.SetBrigade(&Brigade());
        unit.position = VX5Vector(5.0f, 5.0f);
        unit.height = 2.0f;
        unit.facing = VX5Vector(1.0f, 0.0f);
        unit.goal = VX5Vector(6.0f, 5.0f);
        unit.leadPoint = VX5Vector(7.0f, 5.0f);
        return unit;
    }
};

TEST_F(RMMovementDebugLinesTest, UnitWithoutWeightsShouldShowItsTargetsOutlinesAndReachOnly)
{
    RMEntityUnit& unit = Standing();
    DebugLineList lines(Room);
    ASSERT_TRUE(RMAddUnitForceLines(unit, lines));
    const std::vector<MapLine> drawn = MapLines(lines);
    ASSERT_EQ(2u + 20u + 2u, drawn.size());
    ExpectEnd(drawn[0], 6.0f, 5.0f, "goal");
    EXPECT_EQ(0xFF0000FFu, drawn[0].colour);
    EXPECT_FLOAT_EQ(2.01f, drawn[0].h1);
    ExpectEnd(drawn[1], 7.0f, 5.0f, "lead point");
    EXPECT_EQ(0xFF8080FFu, drawn[1].colour);
    // Shape 0's capsule starts at C + L D - W N with C = (5.2, 5.1), L = 0.5, W = 0.3, and closes on it.
    EXPECT_NEAR(5.7f, drawn[2].u1, 1e-5f);
    EXPECT_NEAR(4.8f, drawn[2].v1, 1e-5f);
    ExpectEnd(drawn[11], 5.7f, 4.8f, "closed outline");
    EXPECT_EQ(0xFFFF0000u, drawn[2].colour);
    EXPECT_EQ(0xFFFFFF00u, drawn[12].colour);
    EXPECT_FLOAT_EQ(2.0f, drawn[12].h1);
    // The tip of the front cap lies W ahead along D.
    ExpectEnd(drawn[3], 5.7f + 0.3f, 5.1f, "cap tip");
    // The reach R = 0.3 + 0.4 + 0.3 = 1.0 ahead, the arc 60 degrees each side.
    const MapLine& arc = drawn[22];
    EXPECT_NEAR(5.0f + 0.5f, arc.u1, 1e-5f);
    EXPECT_NEAR(5.0f + std::sqrt(3.0f) / 2.0f, arc.v1, 1e-5f);
    ExpectEnd(arc, 6.0f, 5.0f, "reach tip");
    ExpectEnd(drawn[23], 5.5f, 5.0f - std::sqrt(3.0f) / 2.0f, "other side");
    EXPECT_EQ(0xFFFF00FFu, arc.colour);
}

TEST_F(RMMovementDebugLinesTest, UnitShouldDrawEachWeightedSteeringLineInItsColourAndHeight)
{
    RMEntityUnit& unit = Standing();
    unit.targetDirection = {VX5Vector(1.0f, 0.0f), VX5Vector(0.0f, 1.0f)};
    unit.targetDistance = {2.0f, 1.0f};
    unit.pushVector = VX5Vector(-1.0f, 0.0f);
    unit.pushWeight = 0.5f;
    unit.moveDirection = VX5Vector(0.0f, -1.0f);
    unit.moveMagnitude = 1.0f;
    DebugLineList lines(Room);
    ASSERT_TRUE(RMAddUnitForceLines(unit, lines));
    const std::vector<MapLine> drawn = MapLines(lines);
    ASSERT_EQ(28u, drawn.size());
    struct Steering
    {
        float u, v, h;
        uint32_t colour;
    };
    const Steering expected[] = {{5.6f, 5.0f, 2.02f, 0xFFFF0000u},
                                 {5.0f, 5.3f, 2.02f, 0xFF00FF00u},
                                 {4.85f, 5.0f, 2.01f, 0xFF00FFFFu},
                                 {5.0f, 4.7f, 2.05f, 0xFFFFFFFFu}};
    for (size_t i = 0; i < 4; ++i)
    {
        const MapLine& line = drawn[2 + i];
        ExpectEnd(line, expected[i].u, expected[i].v, "steering");
        EXPECT_FLOAT_EQ(expected[i].h, line.h2) << i;
        EXPECT_EQ(expected[i].colour, line.colour) << i;
    }
}

TEST_F(RMMovementDebugLinesTest, UnitFigureShouldBeDrawnWholeOrNotAtAll)
{
    RMEntityUnit& unit = Standing(1.0f);
    for (const size_t free : {UnitForceLines - 1, UnitForceLines})
    {
        DebugLineList lines(Room);
        while (lines.HasRoom(free + 1))
            lines.AddMapLine(0, 0, 0, 1, 1, 0, 0);
        EXPECT_EQ(free == UnitForceLines, RMAddUnitForceLines(unit, lines)) << free;
        EXPECT_EQ(free == UnitForceLines ? Room - free + 24 : Room - free, lines.GetCount()) << free;
    }
    // A reach cosine of 1: both arc lines have no length.
    DebugLineList lines(Room);
    RMAddUnitForceLines(unit, lines);
    for (const MapLine& arc : {MapLines(lines)[22], MapLines(lines)[23]})
    {
        EXPECT_FLOAT_EQ(arc.u1, arc.u2);
        EXPECT_FLOAT_EQ(arc.v1, arc.v2);
    }
}

TEST_F(RMMovementDebugLinesTest, OnlyAFreeLivingUnitOfABrigadeShouldShowItsForces)
{
    RMEntityUnitType& type = Type("<action actiontype=\"Dying\"/>");
    RMEntityUnit& unit = Unit(type);
    EXPECT_FALSE(RMShowsUnitForces(unit));
    unit.SetBrigade(&Brigade());
    EXPECT_TRUE(RMShowsUnitForces(unit));
    unit.nextAction = type.FindModeAction(0, RMUnitAction::Dying, "", RMUnitAction::None, "");
    ASSERT_NE(nullptr, unit.nextAction);
    EXPECT_FALSE(RMShowsUnitForces(unit));
    unit.nextAction = nullptr;
    RMEntityUnit& ship = Unit();
    unit.carrierLink = ship.unitListLink;
    EXPECT_FALSE(RMShowsUnitForces(unit));
}

TEST_F(RMMovementDebugLinesTest, BrigadeCircleShouldCloseOnItsStartAtTheGroundOrNotBeDrawn)
{
    DebugLineList lines(Room);
    RMAddBrigadeCircle(Game(), 5.0f, 5.0f, 2.0f, lines);
    const std::vector<MapLine> drawn = MapLines(lines);
    ASSERT_EQ(16u, drawn.size());
    EXPECT_NEAR(7.0f, drawn[0].u1, 1e-5f);
    EXPECT_NEAR(5.0f, drawn[0].v1, 1e-5f);
    ExpectEnd(drawn[3], 5.0f, 7.0f, "a quarter round");
    ExpectEnd(drawn[15], 7.0f, 5.0f, "closed");
    EXPECT_FLOAT_EQ(Game().GetTerrainHeight(7.0f, 5.0f, true) + 0.01f, drawn[0].h1);
    EXPECT_EQ(0xFF0000FFu, drawn[0].colour);
    DebugLineList full(15);
    RMAddBrigadeCircle(Game(), 5.0f, 5.0f, 2.0f, full);
    EXPECT_EQ(0u, full.GetCount());
}

TEST_F(RMMovementDebugLinesTest, SiegePathShouldStepEveryQuarterAndCloseOnItsEnd)
{
    struct Case
    {
        float length;
        std::vector<float> ends;
    };
    for (const Case& c : {Case{1.1f, {0.25f, 0.5f, 0.75f, 1.0f, 1.1f}}, Case{0.0f, {0.0f}}})
    {
        const std::unique_ptr<VX5PathSegment> chain = LineChain({VX5Vector(2, 3), VX5Vector(2 + c.length, 3)});
        DebugLineList lines(Room);
        RMAddSiegePathLines(Game(), *chain, lines);
        const std::vector<MapLine> drawn = MapLines(lines);
        ASSERT_EQ(1u + c.ends.size(), drawn.size()) << c.length;
        // The tick: half along the path and half along its normal, at the start's height; a path
        // of no length has no direction, so its tick has no length either.
        EXPECT_FLOAT_EQ(drawn[0].h1, drawn[0].h2);
        const float tick = c.length > 0.0f ? 0.5f * std::sqrt(2.0f) : 0.0f;
        EXPECT_NEAR(tick, std::hypot(drawn[0].u2 - 2.0f, drawn[0].v2 - 3.0f), 1e-5f) << c.length;
        EXPECT_NEAR(c.length > 0.0f ? 2.5f : 2.0f, drawn[0].u2, 1e-5f) << c.length;
        for (size_t i = 0; i < c.ends.size(); ++i)
        {
            ExpectEnd(drawn[1 + i], 2.0f + c.ends[i], 3.0f, "step");
            EXPECT_EQ(0xFF0000FFu, drawn[1 + i].colour);
        }
    }
    // A full list takes no more lines.
    const std::unique_ptr<VX5PathSegment> chain = LineChain({VX5Vector(2, 3), VX5Vector(4, 3)});
    DebugLineList lines(3);
    RMAddSiegePathLines(Game(), *chain, lines);
    EXPECT_EQ(3u, lines.GetCount());
}

TEST_F(RMMovementDebugLinesTest, UnitForcesShouldCircleTheBrigadesInViewAndDrawTheUnitsThatShowTheirForces)
{
    RMSelfTypedBrigade& inView = Brigade();
    RMSelfTypedBrigade& onTheMap = Brigade();
    for (RMSelfTypedBrigade* brigade : {&inView, &onTheMap})
    {
        brigade->radius = 2.0f;
        brigade->viewState = 1;
    }
    inView.viewLevel = 1;
    onTheMap.viewLevel = 2;
    // A unit walking a path 2.0 long, and one of no brigade.
    RMEntityUnit& walking = Standing();
    walking.path = LineChain({VX5Vector(5, 5), VX5Vector(7, 5)});
    RMEntityUnit& loose = Unit();
    RenderList units;
    for (RMEntityUnit* unit : {&walking, &loose})
    {
        RenderObject object;
        object.a = unit;
        units.Insert(object);
    }
    DebugLineList lines(Room);
    RMCollectUnitForces(Game(), units, lines);
    const std::vector<MapLine> drawn = MapLines(lines);
    // One circle of 16 chords, the walking unit's three path lines, then its 24 force lines; no
    // brigade's collision system is watched.
    ASSERT_EQ(16u + 3u + 24u, drawn.size());
    EXPECT_EQ(0xFFFFFFFFu, drawn[16].colour);
    EXPECT_FLOAT_EQ(0.5f, drawn[16].h1);
    ExpectEnd(drawn[18], 6.5f, 5.0f, "last path line");
    ExpectEnd(drawn[19], 6.0f, 5.0f, "goal");
    walking.ClearPath();
}
} // namespace
