// The sample campaign's brigades stepped frame by frame as the game scene steps them: a brigade without a command
// stays where it stands, and one ordered to move ends with its position and the centre of its units on the point it
// was sent to.
#include "game/RMSteppedCampaignFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
class RMBrigadeSampleStandingTest : public RMSteppedCampaignFixture
{
protected:
    RMBrigadeSampleStandingTest() : RMSteppedCampaignFixture(1) {}

    // The player's brigades as the campaign places them, beside their capital.
    static std::vector<uint32_t> PlayerBrigades() { return {69633, 69634, 69635, 69636}; }
    static constexpr uint32_t PlayerLine = 69633;
    // Ten game seconds.
    static constexpr int ManyFrames = 300;
    // How far a brigade standing still may seem to shift (its units settling in their places).
    static constexpr float StandingStill = 0.05f;
    // How far the centre of a brigade's units may lie from its place once they stand in formation.
    static constexpr float UnitsAround = 0.75f;
    // Enough frames for the line to march its few paces and settle (about 40 game seconds).
    static constexpr int MostFramesToArrive = 1200;

    // Orders the brigade to move to the point, facing the way, as a player's move order does.
    static void OrderMove(RMBrigade& brigade, const VX5Vector& point, const VX5Vector& facing)
    {
        brigade.StartCommand("move", RMCmdObject::Link(), point, facing, true);
    }
};

TEST_F(RMBrigadeSampleStandingTest, ShouldKeepEveryBrigadeWithoutACommandWhereItStands)
{
    const std::vector<uint32_t> watched = PlayerBrigades();
    std::map<uint32_t, VX5Vector> start;
    for (uint32_t id : PlayerBrigades())
    {
        const RMBrigade* brigade = Standing(id);
        ASSERT_NE(nullptr, brigade) << id;
        ASSERT_EQ(nullptr, brigade->currentCommand) << id;
        start[id] = brigade->pos;
    }
    for (int frame = 0; frame < ManyFrames; ++frame)
        Frame(watched, Course::Held);
    for (uint32_t id : PlayerBrigades())
    {
        SCOPED_TRACE(id);
        const RMBrigade* brigade = Standing(id);
        ASSERT_NE(nullptr, brigade);
        EXPECT_EQ(nullptr, brigade->currentCommand);
        EXPECT_LT(VX5Vector::Distance(start[id], brigade->pos), StandingStill)
            << "drifted to " << brigade->pos.x << ", " << brigade->pos.y;
        EXPECT_LT(VX5Vector::Distance(brigade->pos, brigade->centre), UnitsAround);
    }
}

TEST_F(RMBrigadeSampleStandingTest, ShouldEndAMoveWithItsPlaceAndTheCentreOfItsUnitsOnTheTarget)
{
    const std::vector<uint32_t> watched = PlayerBrigades();
    RMBrigade* line = Standing(PlayerLine);
    ASSERT_NE(nullptr, line);
    const VX5Vector start = line->pos;
    // Open ground a few paces south-east, away from the city and the other brigades.
    const VX5Vector target = start + VX5Vector(3.0f, -6.0f);
    OrderMove(*line, target, VX5Vector(0.0f, 1.0f));
    for (int frame = 0; frame < MostFramesToArrive && Standing(PlayerLine) != nullptr &&
                        Standing(PlayerLine)->currentCommand != nullptr;
         ++frame)
        Frame(watched, Course::Held);
    line = Standing(PlayerLine);
    ASSERT_NE(nullptr, line);
    ASSERT_EQ(nullptr, line->currentCommand) << "the move did not end in " << MostFramesToArrive << " frames";
    // Its men close up on their places for a few more frames; then it stands.
    for (int settle = 0; settle < ManyFrames; ++settle)
        Frame(watched, Course::Held);
    EXPECT_LT(VX5Vector::Distance(target, line->pos), StandingStill)
        << "at " << line->pos.x << ", " << line->pos.y << " after starting from " << start.x << ", " << start.y;
    EXPECT_LT(VX5Vector::Distance(target, line->centre), UnitsAround)
        << "centre at " << line->centre.x << ", " << line->centre.y;
}
} // namespace
