// A headless battle on the sample map: a Korthenian line of infantry ordered to attack a Warden line, the game stepped
// frame by frame as the game scene steps it, once for each of twelve seeds of the game's generator. Ids, and so the
// order in which the men push and strike, scatter with the objects' addresses: the battle must hold for every seed
// and every run, not for one course of it.
#include "game/RMSteppedCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace
{
// What one battle showed, per side (the Korthenians first): the first frame one of its units was struck, the frame by
// which one had lost half its hit points, the frames at which its units fell; the most units either side lost from
// one frame to the next; how far the attackers marched; how far apart the lines stood at the first fall; the frame
// at which one side was out of the fight (-1: none) and which side that was.
struct RMBattleRecord
{
    std::array<int, 2> firstBlow = {-1, -1};
    std::array<int, 2> halfSpent = {-1, -1};
    std::array<std::vector<int>, 2> falls;
    size_t mostLostAtOnce = 0;
    float marched = 0.0f;
    float apartAtFirstFall = -1.0f;
    int ended = -1;
    int beaten = -1;
};

class RMSampleBattleTest : public RMSteppedCampaignFixture, public testing::WithParamInterface<uint32_t>
{
protected:
    // Long enough for the lines to meet and fight it out (about 13.6 game days).
    static constexpr int MostFrames = 4000;
    // The sample infantry line's "consthitpoints".
    static constexpr float FullHitPoints = 10.0f;
    static constexpr uint32_t KorthenianLine = 69633;
    static constexpr uint32_t WardenLine = 69665;
    // Frames watched after one side broke (about half a game day).
    static constexpr int AfterTheRout = 150;
    // The unit mode of a routing man.
    static constexpr int32_t RoutingMode = 2;

    RMSampleBattleTest() : RMSteppedCampaignFixture(GetParam()) {}

    // One frame with both lines in view; the campaign's course is held, so the campaign stays in its first phase and
    // the computer leaves its line where the battle wants it.
    void Frame() { RMSteppedCampaignFixture::Frame({KorthenianLine, WardenLine}, Course::Held); }

    static size_t FightingUnits(const RMBrigade* brigade)
    {
        size_t count = 0;
        if (brigade != nullptr)
            for (const RMBrigade::UnitEntry& entry : brigade->units)
                if (const RMEntityUnit* unit = entry.Live())
                    count += unit->IsDyingOrDead() ? 0 : 1;
        return count;
    }

    // Orders the brigade to attack the target as a player's attack order does.
    static void OrderAttack(RMBrigade& brigade, RMBrigade& target)
    {
        brigade.StartCommand("attack", target.GetGameListLink(), VX5Vector(), VX5Vector(), true);
    }
    // Whether the brigade of the id is out of the fight: broken (a routing brigade is a new one), gone or without a
    // unit still fighting.
    bool Beaten(uint32_t id) const { return FightingUnits(Standing(id)) == 0; }

    // A routing brigade of the faction that is still in the game, or null.
    RMBrigade* RoutOf(int32_t faction) const
    {
        for (RMBrigade* brigade : Game().GetBrigades())
            if (!brigade->deleted && brigade->GetCaptiveState() == RMBrigade::CaptiveRouting &&
                brigade->GetControllingFaction() == faction)
                return brigade;
        return nullptr;
    }

    // The Korthenians ordered to attack the Wardens, the game stepped until one side is out of the fight or
    // MostFrames have passed.
    RMBattleRecord FightItOut()
    {
        RMBattleRecord record;
        RMBrigade* attacker = Standing(KorthenianLine);
        RMBrigade* defender = Standing(WardenLine);
        if (attacker == nullptr || defender == nullptr)
        {
            ADD_FAILURE() << "the sample campaign lacks one of the two lines";
            return record;
        }
        ShowInView(*attacker);
        ShowInView(*defender);
        const VX5Vector start = attacker->pos;
        OrderAttack(*attacker, *defender);
        const std::array<uint32_t, 2> ids = {KorthenianLine, WardenLine};
        std::array<size_t, 2> standing = {FightingUnits(attacker), FightingUnits(defender)};
        for (int frame = 0; frame < MostFrames && record.ended < 0; ++frame)
        {
            Frame();
            for (size_t side = 0; side < ids.size(); ++side)
            {
                const RMBrigade* brigade = Standing(ids[side]);
                if (brigade != nullptr)
                    for (const RMBrigade::UnitEntry& entry : brigade->units)
                        if (const RMEntityUnit* unit = entry.Live())
                        {
                            if (record.firstBlow[side] < 0 && unit->hitPoints < FullHitPoints)
                                record.firstBlow[side] = frame;
                            if (record.halfSpent[side] < 0 && unit->hitPoints <= FullHitPoints / 2.0f)
                                record.halfSpent[side] = frame;
                        }
                const size_t now = FightingUnits(brigade);
                // A brigade that broke took its men with it: they did not fall.
                if (brigade != nullptr && now < standing[side])
                {
                    record.falls[side].insert(record.falls[side].end(), standing[side] - now, frame);
                    if (record.apartAtFirstFall < 0.0f && Standing(ids[1 - side]) != nullptr)
                        record.apartAtFirstFall = (brigade->pos - Standing(ids[1 - side])->pos).Length();
                    record.mostLostAtOnce = std::max(record.mostLostAtOnce, standing[side] - now);
                }
                standing[side] = now;
            }
            if (const RMBrigade* korthenians = Standing(KorthenianLine))
                record.marched = std::max(record.marched, (korthenians->pos - start).Length());
            for (size_t side = 0; side < ids.size() && record.ended < 0; ++side)
                if (Beaten(ids[side]))
                {
                    record.ended = frame;
                    record.beaten = static_cast<int>(side);
                }
        }
        return record;
    }
};

TEST_P(RMSampleBattleTest, ShouldCloseTheLinesAndWearThemDownBlowByBlowUntilOneSideBreaks)
{
    RMBrigade* attacker = Standing(KorthenianLine);
    RMBrigade* defender = Standing(WardenLine);
    ASSERT_NE(nullptr, attacker);
    ASSERT_NE(nullptr, defender);
    const int32_t sides[2] = {attacker->GetControllingFaction(), defender->GetControllingFaction()};
    ASSERT_NE(sides[0], sides[1]);
    ShowInView(*attacker);
    ShowInView(*defender);
    ASSERT_EQ(10u, FightingUnits(attacker));
    ASSERT_EQ(10u, FightingUnits(defender));

    const RMBattleRecord record = FightItOut();
    // The attackers marched to the Warden line: the two stood within a few paces when the first man fell.
    EXPECT_GT(record.marched, 10.0f);
    ASSERT_FALSE(record.falls[0].empty() && record.falls[1].empty()) << "no unit fell in " << MostFrames << " frames";
    EXPECT_GE(record.apartAtFirstFall, 0.0f);
    EXPECT_LT(record.apartAtFirstFall, 5.0f);
    for (size_t side = 0; side < 2; ++side)
    {
        SCOPED_TRACE(side);
        ASSERT_GE(record.firstBlow[side], 0) << "both sides are struck in melee";
        ASSERT_GE(record.halfSpent[side], 0);
        // A melee wears a soldier down over game days: at 4 hit points a day from each of up to three men on him,
        // half of his 10 take over 0.4 of a day (about 120 frames), not a frame.
        EXPECT_GT(record.halfSpent[side] - record.firstBlow[side], 100);
    }
    // Men fall as each is worn down, never a line at once. The front men are struck from the same frame on and wear
    // down alike, so their falls come close together, a few frames apart or even in one frame: no more than three
    // of the ten fall in one frame, and the falls spread over more than one, unless a side broke at those first
    // losses, which leaves no later falls. A break follows its losses within a few dozen frames: the morale they
    // cost drains over the brigade's next thinks, which its update bin spaces out, and only then does its line run
    // (34 frames have been seen).
    EXPECT_LE(record.mostLostAtOnce, 3u);
    std::vector<int> falls = record.falls[0];
    falls.insert(falls.end(), record.falls[1].begin(), record.falls[1].end());
    std::sort(falls.begin(), falls.end());
    ASSERT_GE(falls.size(), 2u);
    constexpr int BreakFrames = 48;
    if (record.ended > falls.front() + BreakFrames)
        EXPECT_GT(falls.back(), falls.front()) << "the fallen fell in one frame; the fight ended at " << record.ended;

    // The fight ends: one side breaks (its morale gone with its losses) or dies out.
    ASSERT_GE(record.ended, 0) << "neither side broke or died out in " << MostFrames << " frames";
    const int beaten = record.beaten;
    EXPECT_FALSE(Beaten(beaten == 0 ? WardenLine : KorthenianLine)) << "the other side still stands";
    // Its losses broke it: the men still on their feet run as a routing brigade of their faction, without morale.
    RMBrigade* rout = RoutOf(sides[beaten]);
    ASSERT_NE(nullptr, rout) << "the beaten side did not rout";
    EXPECT_NE(beaten == 0 ? KorthenianLine : WardenLine, rout->GetID());
    EXPECT_FLOAT_EQ(0.0f, rout->morale);
    // Every man who had not fallen runs with it; one falling just as his line broke may be carried
    // along too, since the rout takes every man still standing in the open.
    EXPECT_GE(rout->units.size(), 10u - record.falls[beaten].size());
    EXPECT_LE(rout->units.size(), 10u);

    // Afterwards the unhurt among them take to their heels in the routing mode, and stay in the rout.
    for (int frame = 0; frame < AfterTheRout; ++frame)
        Frame();
    ASSERT_EQ(rout, RoutOf(sides[beaten]));
    size_t unhurt = 0;
    for (const RMBrigade::UnitEntry& entry : rout->units)
    {
        const RMEntityUnit* unit = entry.Live();
        if (unit == nullptr)
            continue;
        if (unit->hitPoints > 0.0f)
        {
            ++unhurt;
            EXPECT_EQ(RoutingMode, unit->modeIndex) << unit->GetID();
        }
        else
            // A man cut down as his line broke falls with the rout rather than running on his wounds.
            EXPECT_TRUE(unit->IsDyingOrDead()) << unit->GetID() << " at " << unit->hitPoints << " in mode "
                                               << unit->modeIndex;
    }
    EXPECT_GT(unhurt, 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, RMSampleBattleTest, testing::Range(1u, 13u));
} // namespace
