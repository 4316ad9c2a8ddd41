// A headless march on the sample map: a Korthenian line grown to 20 men in its box formation ordered to a point,
// stepped frame by frame until it halts there, then broken into a rout; every frame's positions and settled counts
// are kept, and no man may ever stand on ground closed to him. The march runs once for each seed of the game's
// generator, which places the men and hands out their slots.
#include "game/RMSteppedCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// One frame of the march: where each man stood and how many had settled.
struct RMMarchFrame
{
    std::vector<VX5Vector> positions;
    size_t settled = 0;
    float farthestFromSlot = 0.0f;
};

class RMSampleMarchFixture : public RMSteppedCampaignFixture
{
protected:
    static constexpr uint32_t KorthenianLine = 69633;
    static constexpr uint32_t WardenLine = 69665;
    static constexpr size_t MarchingMen = 20;
    // Long enough to march the way and settle (about 6.7 game days at most).
    static constexpr int MostFrames = 2000;
    // The unit mode of a routing man.
    static constexpr int32_t RoutingMode = 2;

    explicit RMSampleMarchFixture(uint32_t seed) : RMSteppedCampaignFixture(seed) {}

    static std::vector<RMEntityUnit*> Men(const RMBrigade& brigade)
    {
        std::vector<RMEntityUnit*> men;
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            if (RMEntityUnit* unit = entry.Live())
                men.push_back(unit);
        return men;
    }

    // The frame's record, with a failure for every man on ground closed to him.
    RMMarchFrame Record(const RMBrigade& brigade, int frame)
    {
        RMMarchFrame record;
        for (const RMEntityUnit* unit : Men(brigade))
        {
            record.positions.push_back(unit->position);
            record.settled += unit->settled != 0 ? 1 : 0;
            record.farthestFromSlot =
                std::max(record.farthestFromSlot, VX5Vector::Distance(unit->position, unit->GetFormationSlotWorldPos()));
            EXPECT_FALSE(Game().IsPositionBlocked(unit->position, unit->region, unit->GetMovementFlags()))
                << "unit " << unit->GetID() << " at (" << unit->position.x << ", " << unit->position.y << ") in frame "
                << frame;
        }
        return record;
    }

    static std::string Describe(const std::vector<RMMarchFrame>& log, size_t every)
    {
        std::ostringstream text;
        for (size_t frame = 0; frame < log.size(); frame += every)
        {
            text << "frame " << frame << ": settled " << log[frame].settled << ", farthest from slot "
                 << log[frame].farthestFromSlot;
            if (!log[frame].positions.empty())
                text << ", first man (" << log[frame].positions[0].x << ", " << log[frame].positions[0].y << ")";
            text << "\n";
        }
        return text.str();
    }

    // The line grown to 20 men of its first man's type and seen in view.
    RMBrigade& GrownLine()
    {
        RMBrigade* line = Standing(KorthenianLine);
        EXPECT_NE(nullptr, line);
        if (line == nullptr)
            return *Standing(WardenLine);
        ShowInView(*line);
        const RMBrigade::UnitEntry first = RMBrigade::UnitEntry(line->units.front().unitType);
        while (line->units.size() < MarchingMen)
            line->AddUnit(first, false);
        line->ArrangeFormation(true);
        ShowInView(*line);
        return *line;
    }
};

// The march, once for each seed of the generator.
class RMSampleMarchTest : public RMSampleMarchFixture, public testing::WithParamInterface<uint32_t>
{
protected:
    RMSampleMarchTest() : RMSampleMarchFixture(GetParam()) {}
};

// The rout, with one seed.
class RMSampleRoutTest : public RMSampleMarchFixture
{
protected:
    RMSampleRoutTest() : RMSampleMarchFixture(3) {}
};

TEST_P(RMSampleMarchTest, ShouldMarchTwentyMenInTheirBoxToThePointAndHaltThereSettled)
{
    RMBrigade& line = GrownLine();
    ASSERT_EQ(MarchingMen, Men(line).size());
    const RMBrigade* wardens = Standing(WardenLine);
    ASSERT_NE(nullptr, wardens);
    // Eight paces back from the Warden line, on open land, so that no enemy comes near.
    const VX5Vector start = line.pos;
    const VX5Vector goal = start - (wardens->pos - start).Normalized() * 8.0f;
    ASSERT_FALSE(Game().IsPositionBlocked(goal, nullptr, line.GetMovementFlags()));
    ASSERT_GT(VX5Vector::Distance(start, goal), 5.0f);
    line.StartCommand("move", RMCmdObject::Link(), goal, VX5Vector(), true);

    std::vector<RMMarchFrame> log;
    int arrived = -1;
    int halted = -1;
    float farthestWhileMarching = 0.0f;
    VX5Vector was = line.pos;
    for (int frame = 0; frame < MostFrames && halted < 0; ++frame)
    {
        Frame({KorthenianLine}, Course::Held);
        log.push_back(Record(line, frame));
        // Arrived: the line stands at its point and has stopped there.
        if (arrived < 0 && VX5Vector::Distance(line.pos, goal) < 0.5f && VX5Vector::Distance(line.pos, was) < 1e-4f)
            arrived = frame;
        was = line.pos;
        if (arrived < 0 && frame > 90)
            farthestWhileMarching = std::max(farthestWhileMarching, log.back().farthestFromSlot);
        // Halted: every man settled and none moved in the frame.
        if (arrived >= 0 && log.back().settled == MarchingMen && log.size() >= 2)
        {
            float moved = 0.0f;
            const std::vector<VX5Vector>& now = log.back().positions;
            const std::vector<VX5Vector>& before = log[log.size() - 2].positions;
            for (size_t index = 0; index < now.size() && index < before.size(); ++index)
                moved = std::max(moved, VX5Vector::Distance(now[index], before[index]));
            if (moved < 1e-3f)
                halted = frame;
        }
    }
    SCOPED_TRACE(Describe(log, 30));
    ASSERT_GE(arrived, 0) << "the line did not reach its point in " << MostFrames << " frames";
    ASSERT_GE(halted, 0) << "the men did not all settle after the line arrived";
    // The men kept their box on the way: after forming up, none strayed far from his slot.
    EXPECT_LT(farthestWhileMarching, 4.0f);
    // Halted: every man near his slot at the point, and none moving.
    for (const RMEntityUnit* unit : Men(line))
    {
        EXPECT_LT(VX5Vector::Distance(unit->position, unit->GetFormationSlotWorldPos()), 1.0f) << unit->GetID();
        EXPECT_LT(VX5Vector::Distance(unit->position, goal), 8.0f) << unit->GetID();
    }
    // Standing still afterwards: nobody wanders off once settled (a settled man may still shuffle a little way
    // into his slot).
    const std::vector<VX5Vector> still = log.back().positions;
    for (int frame = 0; frame < 30; ++frame)
    {
        Frame({KorthenianLine}, Course::Held);
        Record(line, frame);
    }
    const std::vector<RMEntityUnit*> men = Men(line);
    ASSERT_EQ(still.size(), men.size());
    for (size_t index = 0; index < men.size(); ++index)
        EXPECT_LT(VX5Vector::Distance(still[index], men[index]->position), 0.25f) << men[index]->GetID();
}

INSTANTIATE_TEST_SUITE_P(Cases, RMSampleMarchTest, testing::Range(1u, 13u));

TEST_F(RMSampleRoutTest, ShouldRunTheRoutedMenOffOverOpenGroundOnly)
{
    RMBrigade& line = GrownLine();
    ASSERT_EQ(MarchingMen, Men(line).size());
    const int32_t side = line.GetControllingFaction();
    ASSERT_TRUE(line.Rout());
    RMBrigade* routing = nullptr;
    for (RMBrigade* brigade : Game().GetBrigades())
        if (!brigade->deleted && brigade->GetCaptiveState() == RMBrigade::CaptiveRouting &&
            brigade->GetControllingFaction() == side)
            routing = brigade;
    ASSERT_NE(nullptr, routing);
    ASSERT_EQ(MarchingMen, Men(*routing).size());
    const uint32_t id = routing->GetID();
    std::vector<VX5Vector> start;
    for (const RMEntityUnit* unit : Men(*routing))
        start.push_back(unit->position);

    std::vector<RMMarchFrame> log;
    for (int frame = 0; frame < 300; ++frame)
    {
        Frame({id}, Course::Held);
        RMBrigade* now = Standing(id);
        ASSERT_NE(nullptr, now) << "frame " << frame;
        log.push_back(Record(*now, frame));
    }
    SCOPED_TRACE(Describe(log, 30));
    // They run in the routing mode, and they ran: most men are well away from where they broke.
    const std::vector<RMEntityUnit*> men = Men(*Standing(id));
    ASSERT_EQ(start.size(), men.size());
    size_t ranOff = 0;
    size_t inRoutingMode = 0;
    for (size_t index = 0; index < men.size(); ++index)
    {
        inRoutingMode += men[index]->modeIndex == RoutingMode ? 1 : 0;
        ranOff += VX5Vector::Distance(start[index], men[index]->position) > 2.0f ? 1 : 0;
    }
    EXPECT_GT(inRoutingMode, men.size() / 2);
    EXPECT_GT(ranOff, men.size() / 2);
}
} // namespace
