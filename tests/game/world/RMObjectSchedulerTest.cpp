// Tests of the object scheduler: frame and time bins, their passes, adds and removes under the cursor, defunct and dead entries.
#include "game/world/RMObjectScheduler.h"

#include "game/RMGameTestSupport.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// A brigade that writes its id into the trace when it updates, and may act during its update. It
// only counts its update in the scene, as a brigade's think begins: the rest of the think would
// move it between the bins these tests build by hand, and ask for path regions they lack.
class TraceBrigade : public RMSelfTypedBrigade
{
public:
    TraceBrigade(RMApp* application, std::vector<uint32_t>& trace)
        : RMWorldObject(application), RMSelfTypedBrigade(application), m_trace(trace)
    {
    }

    void Update() override
    {
        if (RMEntityGameScene* scene = GetGame()->GetGameScene())
            scene->CountBrigadeUpdate();
        m_trace.push_back(GetID());
        if (onUpdate)
            onUpdate();
    }

    std::function<void()> onUpdate;

private:
    std::vector<uint32_t>& m_trace;
};

std::vector<uint32_t> g_deleted;

void RecordDeletion(RMApp*, RMBrigade* brigade)
{
    g_deleted.push_back(brigade->GetID());
}

class RMObjectSchedulerTest : public RMGameFixture
{
protected:
    using Scheduler = RMObjectScheduler<RMBrigade>;

    RMObjectSchedulerTest() : m_scheduler(App(), &RecordDeletion) { g_deleted.clear(); }
    ~RMObjectSchedulerTest() override
    {
        // The brigades go before the game; their entries first.
        Game().GetBrigades().clear();
    }

    // A brigade with the id, listed in the game's brigade list.
    TraceBrigade& MakeBrigade(uint32_t id)
    {
        m_brigades.push_back(std::make_unique<TraceBrigade>(App(), m_trace));
        TraceBrigade& brigade = *m_brigades.back();
        brigade.CheckIDConflict(id);
        return brigade;
    }
    // Brigades 1 to count, stamped before the bin's pass begins (one frame of the still empty
    // bin), so that each joins the pass at its end, in id order.
    void AddAll(int32_t level, uint32_t count)
    {
        std::vector<TraceBrigade*> made;
        for (uint32_t id = 1; id <= count; ++id)
            made.push_back(&MakeBrigade(id));
        Frame();
        for (TraceBrigade* brigade : made)
            m_scheduler.Add(level, brigade->gameListLink);
    }
    // One frame of ms milliseconds: the clock, then the scheduler. Answers the ids updated.
    std::vector<uint32_t> Frame(float ms = 16.0f)
    {
        Game().GetGameTime().Advance(ms);
        m_trace.clear();
        m_scheduler.Update();
        return m_trace;
    }
    std::wstring ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        return L"(nothing raised)";
    }

    std::vector<uint32_t> m_trace;
    std::vector<std::unique_ptr<TraceBrigade>> m_brigades;
    Scheduler m_scheduler;
};

using Ids = std::vector<uint32_t>;

TEST_F(RMObjectSchedulerTest, ShouldUpdateEveryEntryEveryFrameInAOneFrameBin)
{
    m_scheduler.SetBin(0, 1u);
    AddAll(0, 3);
    // The first frame only starts the first pass.
    EXPECT_EQ(Ids{}, Frame());
    EXPECT_EQ((Ids{1, 2, 3}), Frame());
    EXPECT_EQ((Ids{1, 2, 3}), Frame());
}

TEST_F(RMObjectSchedulerTest, ShouldFinishAPassOfAThreeFrameBinEveryTwoFrames)
{
    m_scheduler.SetBin(1, 3u);
    AddAll(1, 6);
    EXPECT_EQ(Ids{}, Frame());
    // Frame 1 of the pass: 6 / (3 - 1) entries; frame 2: the rest; then a new pass.
    EXPECT_EQ((Ids{1, 2, 3}), Frame());
    EXPECT_EQ((Ids{4, 5, 6}), Frame());
    EXPECT_EQ((Ids{1, 2, 3}), Frame());
    EXPECT_EQ((Ids{4, 5, 6}), Frame());
}

TEST_F(RMObjectSchedulerTest, ShouldStampTheObjectsItUpdates)
{
    m_scheduler.SetBin(0, 1u);
    AddAll(0, 1);
    Frame(100.0f);
    Frame(100.0f);
    EXPECT_DOUBLE_EQ(Game().GetGameTime().GetRealSeconds(), m_brigades[0]->GetSecondsStamp());
    EXPECT_EQ(0.0f, m_brigades[0]->GetSecondsSinceUpdate());
}

struct TimeCase
{
    float span;
    double passStart;
    double now;
    float frameMs;
    uint32_t entries;
    uint32_t expected;
};

class RMObjectSchedulerTimeBin : public RMObjectSchedulerTest, public testing::WithParamInterface<TimeCase>
{
};

TEST_P(RMObjectSchedulerTimeBin, ShouldSpreadTheRemainingEntriesOverTheTimeLeftInThePass)
{
    const TimeCase& c = GetParam();
    m_scheduler.SetBin(2, c.span);
    AddAll(2, c.entries);
    // The pass starts at passStart; then one frame brings the clock to now.
    Game().GetGameTime().Advance(static_cast<float>((c.passStart - Game().GetGameTime().GetRealSeconds()) * 1000.0));
    m_scheduler.Update();
    EXPECT_NEAR(c.passStart, m_scheduler.GetBin(2)->GetPassStart(), 1e-9);
    // The bin reads the last frame's time: the clock reaches now with a last frame of frameMs.
    const double gap = (c.now - c.passStart) * 1000.0 - c.frameMs;
    if (gap > 0.0)
        Game().GetGameTime().Advance(static_cast<float>(gap));
    Game().GetGameTime().Advance(c.frameMs);
    EXPECT_EQ(c.expected, m_scheduler.GetBin(2)->GetUpdateCount());
}

INSTANTIATE_TEST_SUITE_P(
    Counts, RMObjectSchedulerTimeBin,
    testing::Values(
        // 10 entries, span 1 s, 0.1 s in, frames of 100 ms: 10 x 0.1 / 0.9 -> 2.
        TimeCase{1.0f, 0.5, 0.6, 100.0f, 10, 2},
        // 9 entries, 0.05 s of the pass left and frames of 950 ms: the pass ends by the next frame.
        TimeCase{1.0f, 0.5, 1.45, 950.0f, 9, RMObjectScheduler<RMBrigade>::AllRemaining},
        // 100 entries, span 0.5 s, frames of 16 ms at 0.016 s in: 100 x 0.016 / 0.484 -> 4.
        TimeCase{0.5f, 1.0, 1.016, 16.0f, 100, 4}));

TEST_F(RMObjectSchedulerTest, ShouldUpdateNothingInATimeBinWithoutFrameTimeUntilItsSpanHasPassed)
{
    m_scheduler.SetBin(3, 0.5f);
    AddAll(3, 4);
    Frame(0.0f);
    EXPECT_EQ(0u, m_scheduler.GetBin(3)->GetUpdateCount());
    EXPECT_EQ(Ids{}, Frame(0.0f));
    // Half a second later on the real seconds, the pass is over: everything goes.
    Game().GetGameTime().Advance(500.0f);
    Game().GetGameTime().Advance(0.0f);
    m_trace.clear();
    m_scheduler.Update();
    EXPECT_EQ((Ids{1, 2, 3, 4}), m_trace);
}

TEST_F(RMObjectSchedulerTest, ShouldAddByStampAheadOfOrBehindTheCursor)
{
    m_scheduler.SetBin(1, 3u);
    AddAll(1, 4);
    // Made now, at real second 0: not updated since any later pass began.
    TraceBrigade& waiting = MakeBrigade(10);
    Frame();
    EXPECT_EQ((Ids{1, 2}), Frame());
    // The pass began at 0.016 s: the waiting brigade joins it at the end, while one stamped now
    // goes to the front and waits for the next pass.
    m_scheduler.Add(1, waiting.gameListLink);
    TraceBrigade& stamped = MakeBrigade(11);
    m_scheduler.Add(1, stamped.gameListLink);
    EXPECT_EQ((Ids{3, 4, 10}), Frame());
    EXPECT_EQ((Ids{11, 1, 2}), Frame());
}

TEST_F(RMObjectSchedulerTest, ShouldSkipNothingElseWhenTheEntryUnderTheCursorIsRemoved)
{
    m_scheduler.SetBin(1, 3u);
    AddAll(1, 6);
    Frame();
    EXPECT_EQ((Ids{1, 2, 3}), Frame());
    EXPECT_EQ(4u, m_scheduler.GetBin(1)->GetCursorID());
    m_scheduler.Remove(1, 4);
    EXPECT_EQ(5u, m_scheduler.GetBin(1)->GetCursorID());
    EXPECT_FALSE(m_scheduler.GetBin(1)->Contains(4));
    EXPECT_EQ((Ids{5, 6}), Frame());
    // An id not in the bin is no error.
    m_scheduler.Remove(1, 99);
}

TEST_F(RMObjectSchedulerTest, ShouldLetAnUpdateTakeTheNextEntryOut)
{
    m_scheduler.SetBin(0, 1u);
    AddAll(0, 3);
    m_brigades[0]->onUpdate = [this] { m_scheduler.Remove(0, 2); };
    Frame();
    EXPECT_EQ((Ids{1, 3}), Frame());
}

TEST_F(RMObjectSchedulerTest, ShouldTakeADefunctObjectOutBeforeTheCallbackGetsIt)
{
    static RMObjectScheduler<RMBrigade>* scheduler = nullptr;
    static bool inBin = true;
    scheduler = &m_scheduler;
    inBin = true;
    RMObjectScheduler<RMBrigade> checking(App(), [](RMApp*, RMBrigade* brigade) {
        inBin = scheduler->GetBin(0)->Contains(brigade->GetID());
        g_deleted.push_back(brigade->GetID());
    });
    scheduler = &checking;
    checking.SetBin(0, 1u);
    for (uint32_t id = 1; id <= 3; ++id)
        MakeBrigade(id);
    Game().GetGameTime().Advance(16.0f);
    checking.Update();
    for (const std::unique_ptr<TraceBrigade>& brigade : m_brigades)
        checking.Add(0, brigade->gameListLink);
    m_brigades[1]->deleted = true;
    checking.Update();
    m_trace.clear();
    checking.Update();
    EXPECT_EQ((Ids{1, 3}), m_trace);
    EXPECT_EQ(Ids{2}, g_deleted);
    EXPECT_FALSE(inBin);
    EXPECT_EQ(2u, checking.GetBin(0)->GetEntryCount());
}

TEST_F(RMObjectSchedulerTest, ShouldRefuseADefunctObjectWithoutADeleteCallback)
{
    RMObjectScheduler<RMBrigade> bare(App(), nullptr);
    bare.SetBin(0, 1u);
    TraceBrigade& brigade = MakeBrigade(1);
    bare.Add(0, brigade.gameListLink);
    brigade.deleted = true;
    bare.Update();
    EXPECT_EQ(L"Error deleting scheduler object. Delete callback not defined.", ErrorOf([&] { bare.Update(); }));
    EXPECT_EQ(1u, bare.GetBin(0)->GetEntryCount());
}

TEST_F(RMObjectSchedulerTest, ShouldDropAnEntryWhoseObjectLeftTheGamesListWithAnError)
{
    m_scheduler.SetBin(0, 1u);
    AddAll(0, 3);
    Frame();
    Game().GetBrigades().erase(m_brigades[0]->gameListLink);
    Game().GetGameTime().Advance(16.0f);
    m_trace.clear();
    EXPECT_EQ(L"Error updating scheduler objects. Object not valid.", ErrorOf([&] { m_scheduler.Update(); }));
    EXPECT_EQ(2u, m_scheduler.GetBin(0)->GetEntryCount());
    EXPECT_FALSE(m_scheduler.GetBin(0)->Contains(1));
    // The next frame goes on from the entry that followed.
    m_trace.clear();
    m_scheduler.Update();
    EXPECT_EQ((Ids{2, 3}), m_trace);
}

TEST_F(RMObjectSchedulerTest, ShouldUpdateEveryRemainingEntryWhenMoreWereProcessedThanTheBinHolds)
{
    m_scheduler.SetBin(1, 4u);
    AddAll(1, 8);
    Frame();
    // Frame 1: 8 / 3 = 2 entries processed.
    EXPECT_EQ((Ids{1, 2}), Frame());
    for (uint32_t id = 1; id <= 7; ++id)
        m_scheduler.Remove(1, id);
    // One entry left, two processed: E - P wraps and everything remaining goes.
    EXPECT_EQ(Ids{8}, Frame());
}

TEST_F(RMObjectSchedulerTest, ShouldCountTheFramesBrigadeUpdatesInTheSceneTrace)
{
    RMEntityGameScene scene(App());
    Game().GetBrigadeScheduler().SetBin(0, 1u);
    for (uint32_t id = 1; id <= 3; ++id)
        Game().GetBrigadeScheduler().Add(0, MakeBrigade(id).gameListLink);
    Game().GetGameTime().Advance(16.0f);
    scene.UpdateBrigades();
    EXPECT_EQ(L"\nBrigades Updates: 0\n", scene.GetBrigadeUpdateText());
    scene.UpdateBrigades();
    EXPECT_EQ(L"\nBrigades Updates: 3\n", scene.GetBrigadeUpdateText());
}

TEST_F(RMObjectSchedulerTest, ShouldRefuseBadLevelsMissingBinsAndTakenIds)
{
    m_scheduler.SetBin(0, 1u);
    TraceBrigade& brigade = MakeBrigade(7);
    const Scheduler::Handle& link = brigade.gameListLink;
    EXPECT_EQ(L"Error setting scheduler bin. Invalid priotity level (6).", ErrorOf([&] { m_scheduler.SetBin(6, 1u); }));
    EXPECT_EQ(L"Error setting scheduler bin. Invalid priotity level (-1).",
              ErrorOf([&] { m_scheduler.SetBin(-1, 0.5f); }));
    EXPECT_EQ(L"Bin already defined.", ErrorOf([&] { m_scheduler.SetBin(0, 0.5f); }));
    EXPECT_EQ(L"Cannot add object to scheduler bin. Invalid priotity level (6).",
              ErrorOf([&] { m_scheduler.Add(6, link); }));
    EXPECT_EQ(L"Cannot add object to scheduler bin. Priotity bin not defined (5).",
              ErrorOf([&] { m_scheduler.Add(5, link); }));
    EXPECT_EQ(L"Cannot remove object from scheduler bin. Invalid priotity level (-2).",
              ErrorOf([&] { m_scheduler.Remove(-2, 7); }));
    EXPECT_EQ(L"Cannot remove object from scheduler bin. Priotity bin not defined (3).",
              ErrorOf([&] { m_scheduler.Remove(3, 7); }));
    m_scheduler.Add(0, link);
    EXPECT_EQ(L"Error adding object to scheduler bin. ID already taken (7).", ErrorOf([&] { m_scheduler.Add(0, link); }));
    EXPECT_EQ(1u, m_scheduler.GetBin(0)->GetEntryCount());
}

TEST_F(RMObjectSchedulerTest, ShouldStartAnEmptyBinsPassEveryFrame)
{
    m_scheduler.SetBin(4, 1.0f);
    Frame(100.0f);
    EXPECT_DOUBLE_EQ(0.1, m_scheduler.GetBin(4)->GetPassStart());
    Frame(100.0f);
    EXPECT_DOUBLE_EQ(0.2, m_scheduler.GetBin(4)->GetPassStart());
}
} // namespace

TEST_F(RMObjectSchedulerTest, ShouldDescribeEachInstalledBinWithItsEntriesAndTheProcessedOnesInLevelOrder)
{
    std::string empty;
    m_scheduler.DescribeBins(empty);
    EXPECT_EQ("", empty) << "no bin installed";

    m_scheduler.SetBin(0, 1u);
    m_scheduler.SetBin(1, 3u);
    m_scheduler.SetBin(4, 1.0f);
    m_scheduler.SetCountBin(5, 2u);
    AddAll(1, 4);
    // The first frame starts the pass, the second updates 4 / (3 - 1) of the three-frame bin.
    Frame();
    Frame();
    std::string text = "Bins:\n";
    m_scheduler.DescribeBins(text);
    EXPECT_EQ("Bins:\nRealtime: 0 (0)\nHighest: 4 (2)\nLow: 0 (0)\n: 0 (0)\n", text);
}
