// A headless battle on the sample map: a Korthenian line of infantry ordered to attack a Warden line, the game stepped
// frame by frame as the game scene steps it.
#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathFinder.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5RootWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <typeinfo>
#include <vector>

namespace
{
class RMSampleBattleTest : public RMSampleCampaignFixture
{
protected:
    // A frame of the game at 30 frames a second.
    static constexpr float FrameMilliseconds = 1000.0f / 30.0f;
    // Long enough for the lines to meet and fight it out (about 13.6 game days).
    static constexpr int MostFrames = 4000;
    // The sample infantry line's "consthitpoints".
    static constexpr float FullHitPoints = 10.0f;
    static constexpr uint32_t KorthenianLine = 69633;
    static constexpr uint32_t WardenLine = 69665;

    RMSampleBattleTest()
    {
        std::srand(1);
        // The start-up's loading scene is done with: the frames below step the game as its game scene would, with no
        // window on the root to think.
        VX5RootWindow* root = m_application->GetRootWindow();
        while (VX5EntityGUIWindow* loading = root->FindChildOfClass(typeid(RMEntityLoadingScene), false))
            root->DestroyChild(loading);
    }

    // One frame as the game scene runs it: the clock, the application's think (which counts the frame that the
    // units' action step compares, and runs the game's think), the path requests, the brigades in view
    // listed as shown, the brigades of the frame's scheduler bins (each updating its units), then the fallen that the
    // brigades let go.
    void Frame()
    {
        Game().GetGameTime().Advance(FrameMilliseconds);
        m_application->Think(FrameMilliseconds);
        Game().GetPathFinder()->UpdateRequests(FrameMilliseconds);
        for (uint32_t id : {KorthenianLine, WardenLine})
            if (RMBrigade* brigade = Standing(id))
                ShowInView(*brigade);
        Game().GetBrigadeScheduler().Update();
        Game().UpdateFreeUnits();
    }

    // The brigade of the id while it is in the game and has not broken (a routing brigade is a new one).
    RMBrigade* Standing(uint32_t id) const
    {
        RMBrigade* brigade = Game().FindBrigadeById(id);
        return brigade != nullptr && !brigade->deleted ? brigade : nullptr;
    }

    // As the world scene lists a brigade whose units it shows in the 3-D view: made, listed and seen, so that
    // nothing lets its units go while the fight is watched.
    static void ShowInView(RMBrigade& brigade)
    {
        brigade.Cache();
        brigade.viewLevel = 1;
        brigade.viewState = 2;
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            if (RMEntityUnit* unit = entry.Live())
                unit->visible = 1;
    }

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
};

TEST_F(RMSampleBattleTest, ShouldCloseTheLinesAndWearThemDownBlowByBlowUntilMenFallOneByOne)
{
    RMBrigade* attacker = Standing(KorthenianLine);
    RMBrigade* defender = Standing(WardenLine);
    ASSERT_NE(nullptr, attacker);
    ASSERT_NE(nullptr, defender);
    ASSERT_NE(attacker->GetControllingFaction(), defender->GetControllingFaction());
    ShowInView(*attacker);
    ShowInView(*defender);
    ASSERT_EQ(10u, FightingUnits(attacker));
    ASSERT_EQ(10u, FightingUnits(defender));
    const VX5Vector start = attacker->pos;
    OrderAttack(*attacker, *defender);

    const std::array<uint32_t, 2> ids = {KorthenianLine, WardenLine};
    // Per side: the first frame one of its units was struck, and the frame by which one had lost half its hit
    // points; the frames at which units fell; the most units either side lost from one frame to the next.
    std::array<int, 2> firstBlow = {-1, -1};
    std::array<int, 2> halfSpent = {-1, -1};
    std::array<size_t, 2> standing = {10, 10};
    std::vector<int> falls;
    size_t mostLostAtOnce = 0;
    float marched = 0.0f;
    float apartAtFirstFall = -1.0f;
    int ended = -1;
    for (int frame = 0; frame < MostFrames && ended < 0; ++frame)
    {
        Frame();
        for (size_t side = 0; side < ids.size(); ++side)
        {
            const RMBrigade* brigade = Standing(ids[side]);
            if (brigade != nullptr)
                for (const RMBrigade::UnitEntry& entry : brigade->units)
                    if (const RMEntityUnit* unit = entry.Live())
                    {
                        if (firstBlow[side] < 0 && unit->hitPoints < FullHitPoints)
                            firstBlow[side] = frame;
                        if (halfSpent[side] < 0 && unit->hitPoints <= FullHitPoints / 2.0f)
                            halfSpent[side] = frame;
                    }
            const size_t now = FightingUnits(brigade);
            if (brigade != nullptr && now < standing[side])
            {
                falls.insert(falls.end(), standing[side] - now, frame);
                if (apartAtFirstFall < 0.0f && Standing(ids[1 - side]) != nullptr)
                    apartAtFirstFall = (brigade->pos - Standing(ids[1 - side])->pos).Length();
            }
            if (brigade != nullptr)
                mostLostAtOnce = std::max(mostLostAtOnce, standing[side] > now ? standing[side] - now : 0);
            standing[side] = now;
        }
        if (const RMBrigade* korthenians = Standing(KorthenianLine))
            marched = std::max(marched, (korthenians->pos - start).Length());
        if (Beaten(KorthenianLine) || Beaten(WardenLine))
            ended = frame;
    }
    // The attackers marched to the Warden line: the two stood within a few paces when the first man fell.
    EXPECT_GT(marched, 10.0f);
    ASSERT_FALSE(falls.empty()) << "no unit fell in " << MostFrames << " frames";
    EXPECT_GE(apartAtFirstFall, 0.0f);
    EXPECT_LT(apartAtFirstFall, 5.0f);
    for (size_t side = 0; side < 2; ++side)
    {
        SCOPED_TRACE(side);
        ASSERT_GE(firstBlow[side], 0) << "both sides are struck in melee";
        ASSERT_GE(halfSpent[side], 0);
        // A melee wears a soldier down over game days: at 4 hit points a day from each of up to three men on him,
        // half of his 10 take over 0.4 of a day (about 120 frames), not a frame.
        EXPECT_GT(halfSpent[side] - firstBlow[side], 100);
    }
    // Men fall one by one as each is worn down, over many frames, never a line at once.
    EXPECT_LE(mostLostAtOnce, 1u);
    EXPECT_GE(falls.size(), 2u);
    EXPECT_GT(falls.back() - falls.front(), 30) << "the fallen fell within " << falls.back() - falls.front()
                                                << " frames";
}
} // namespace
