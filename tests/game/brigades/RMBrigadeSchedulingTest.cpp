// Tests of a brigade's update level and of its move between the bins of the game's brigade scheduler.
#include "game/brigades/RMBrigade.h"

#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"
#include "game/world/RMObjectScheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Each test arranges a brigade, calls UpdateMode or SetSelectedFlag, and then compares two records
// of the same fact: the brigade's own schedulerPriority and the scheduler bins that really contain
// its ID. The using lines make the holding helpers public, because the arranging lambdas of the
// table are not members and reach them through a reference.
class RMBrigadeScheduling : public RMCmdObjectHoldingFixture
{
public:
    // What the cases of the level table arrange with.
    using RMCmdObjectHoldingFixture::Free;
    using RMCmdObjectHoldingFixture::Held;
    using RMCmdObjectHoldingFixture::Hold;
    using RMCmdObjectHoldingFixture::Holder;
    using RMCmdObjectHoldingFixture::triremeType;
    // The command points at m_commandType, which is destroyed before the base fixture is, so a
    // test takes the command off its brigade again before it ends.
    RMEntityCommand* Command() { return new RMEntityCommand(&m_commandType); }

protected:
    RMBrigadeScheduling() : m_commandType(App(), nullptr) {}
    // The levels whose bins hold the brigade.
    std::vector<int32_t> BinsOf(const RMBrigade& brigade) const
    {
        // Scanning the whole range of levels, not just the expected one, exposes an entry left
        // behind in an old bin: a brigade moved from 3 to 1 without being removed would give {1,
        // 3}. A level without a bin is skipped.
        std::vector<int32_t> levels;
        for (int32_t level = 0; level < RMObjectScheduler<RMBrigade>::LevelCount; ++level)
            if (const auto* bin = Game().GetBrigadeScheduler().GetBin(level); bin != nullptr && bin->Contains(brigade.GetID()))
                levels.push_back(level);
        return levels;
    }

    RMEntityCommandType m_commandType;
};

struct ModeCase
{
    // Becomes the suffix of the gtest name, so it has to be unique in the table and made of
    // letters and digits.
    std::string name;
    // Runs on a fresh free brigade that sits in no bin yet, before the single UpdateMode call.
    std::function<void(RMBrigade&, RMBrigadeScheduling&)> arrange;
    int32_t level;
};

class RMBrigadeModes : public RMBrigadeScheduling, public testing::WithParamInterface<ModeCase>
{
};

TEST_P(RMBrigadeModes, ShouldChooseTheLevelAndSitInThatBinAlone)
{
    RMBrigade& brigade = Free(*fighterType);
    GetParam().arrange(brigade, *this);
    brigade.UpdateMode();
    EXPECT_EQ(GetParam().level, brigade.schedulerPriority);
    EXPECT_EQ(std::vector<int32_t>{GetParam().level}, BinsOf(brigade));
    // Lets go of the command while its type still lives; for the cases that set none this changes
    // nothing.
    brigade.SetCurrentCommand(nullptr);
}

// A lower level wins when several situations apply. Being in view gives 0, selection or recent
// contact 1, a command in the field 2, idling in the field 3 and idling in a city 4.
INSTANTIATE_TEST_SUITE_P(
    Situations, RMBrigadeModes,
    testing::Values(
        ModeCase{"InView", [](RMBrigade& b, RMBrigadeScheduling&) { b.viewState = 2; }, 0},
        ModeCase{"SelectedOutOfView", [](RMBrigade& b, RMBrigadeScheduling&) { b.selected = 1; }, 1},
        ModeCase{"FreeInMeleeContact", [](RMBrigade& b, RMBrigadeScheduling&) { b.meleeTimer = 0.05f; }, 1},
        ModeCase{"FreeUnderMissiles", [](RMBrigade& b, RMBrigadeScheduling&) { b.missileTimer = 0.0f; }, 1},
        ModeCase{"FreeWithACommand", [](RMBrigade& b, RMBrigadeScheduling& f) { b.SetCurrentCommand(f.Command()); }, 2},
        ModeCase{"FreeAndIdle", [](RMBrigade&, RMBrigadeScheduling&) {}, 3},
        ModeCase{"AboardAFreeShip",
                 [](RMBrigade& b, RMBrigadeScheduling& f)
                 {
                     // The same command that gives level 2 in the field gives 3 aboard a ship.
                     f.Hold(f.Free(*f.triremeType), b);
                     b.SetCurrentCommand(f.Command());
                 },
                 3},
        ModeCase{"AboardAShipInACity",
                 [](RMBrigade& b, RMBrigadeScheduling& f)
                 {
                     // Two steps of holding: the city holds the ship and the ship holds the
                     // brigade, which ends at 4 as if it stood in the city itself.
                     HoldingObject& city = f.Holder();
                     f.Hold(f.Held(city, *f.triremeType), b);
                 },
                 4},
        ModeCase{"IdleInACity", [](RMBrigade& b, RMBrigadeScheduling& f) { f.Hold(f.Holder(), b); }, 4},
        ModeCase{"InACityWithACommand",
                 [](RMBrigade& b, RMBrigadeScheduling& f)
                 {
                     f.Hold(f.Holder(), b);
                     b.SetCurrentCommand(f.Command());
                 },
                 3},
        ModeCase{"NewRecruitInACity",
                 [](RMBrigade& b, RMBrigadeScheduling& f)
                 {
                     f.Hold(f.Holder(), b);
                     b.SetNewRecruit(true);
                 },
                 3},
        ModeCase{"DefeatedInACity",
                 [](RMBrigade& b, RMBrigadeScheduling& f)
                 {
                     f.Hold(f.Holder(), b);
                     b.SetFlag(RMWorldObject::FlagDefeated, true);
                 },
                 3}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

TEST_F(RMBrigadeScheduling, ShouldKeepLevelOneAfterDeselectingWhileInContactAndMoveOnlyWhenTheLevelChanges)
{
    RMBrigade& brigade = Free(*fighterType);
    // Selection and contact each ask for level 1, so taking one away must leave the other in
    // force.
    brigade.selected = 1;
    brigade.meleeTimer = 0.0f;
    brigade.UpdateMode();
    ASSERT_EQ(1, brigade.schedulerPriority);
    brigade.selected = 0;
    brigade.UpdateMode();
    EXPECT_EQ(1, brigade.schedulerPriority);
    EXPECT_EQ(std::vector<int32_t>{1}, BinsOf(brigade));

    // Ten is long past contact, whereas 0.05 in the table still counts as contact; the brigade is
    // now free and idle.
    brigade.meleeTimer = 10.0f;
    brigade.UpdateMode();
    EXPECT_EQ(std::vector<int32_t>{3}, BinsOf(brigade));
    // A second call finds the same level: the bin keeps its one entry.
    brigade.UpdateMode();
    EXPECT_EQ(std::vector<int32_t>{3}, BinsOf(brigade));
    EXPECT_EQ(1u, Game().GetBrigadeScheduler().GetBin(3)->GetEntryCount());
}

TEST_F(RMBrigadeScheduling, ShouldFollowTheSelectionIntoItsBinInTheSameCall)
{
    RMBrigade& idle = Free(*fighterType);
    idle.UpdateMode();
    // Being placed first matters: SetSelectedFlag moves a brigade from one bin to another but does
    // not put an unplaced one into its first bin.
    ASSERT_EQ(std::vector<int32_t>{3}, BinsOf(idle));
    idle.SetSelectedFlag();
    EXPECT_TRUE(idle.IsSelected());
    EXPECT_EQ(1, idle.schedulerPriority) << "selected off screen";
    EXPECT_EQ(std::vector<int32_t>{1}, BinsOf(idle));

    // On screen the view's bin comes first, selected or not.
    RMBrigade& shown = Free(*fighterType);
    shown.UpdateMode();
    // The view state changes without an UpdateMode, so the brigade is still in bin 3 until the
    // selection call below works the level out again.
    shown.viewState = 2;
    shown.SetSelectedFlag();
    EXPECT_EQ(std::vector<int32_t>{0}, BinsOf(shown));

    // One in no bin yet stays out until its creator places it.
    RMBrigade& unplaced = Free(*fighterType);
    unplaced.SetSelectedFlag();
    // A priority of -1 stands for being in no bin.
    EXPECT_EQ(-1, unplaced.schedulerPriority);
    EXPECT_TRUE(BinsOf(unplaced).empty());
}
} // namespace
