// Tests of the tutorial's campaign steps: taking Dravena, the two trade routes, building at a target and the
// pause-and-attack lesson, frame by frame, with their timers, focus and ways of giving up.
#include "RMScriptTutorialFixture.h"

#include "game/factions/RMEntityFaction.h"
#include "game/scripting/RMScriptCommandTutorial.h"
#include "game/settlements/RMEntityOutpost.h"
#include "game/world/RMGameRules.h"

#include "vx5/VX5StringUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Input = std::function<void()>;
// For frames in which only time passes, so a change in caption, mark or result comes from the
// step's own timers.
const Input Nothing = [] {};

// One frame of a scenario: what changes before it, its length, and what the step shows and answers.
struct StepFrame
{
    // Runs before the step's frame, so the row's expectations already include its effect. Changes
    // stay in force for the later rows until another input undoes them.
    Input input;
    float ms;
    uint32_t caption;
    // Checked apart from the caption, because the mark can go out while the same caption stays up.
    bool marked;
    uint32_t focus;
    // The step's raw answer: 2 while it still holds the script, 0 in the frame it ends.
    uint32_t result;
};

// Adds a table player to the tutorial fixture. The cities, the farm and the Wardens come from the
// fixture and are changed in place, so a test that loops over cases has to put them back itself.
class RMScriptTutorialCampaignTest : public RMScriptTutorialTest
{
protected:
    // Plays the frames on the step; the first failing frame is named.
    void Play(VX5ScriptCommand& step, const std::vector<StepFrame>& frames)
    {
        // Counts rows from 0. The checks are EXPECTs, so a wrong row does not stop the later ones,
        // and one early slip can show up as failures in several rows; the lowest index is the one
        // to look at.
        int index = 0;
        for (const StepFrame& f : frames)
        {
            f.input();
            EXPECT_EQ(Frame(step, f.ms), f.result) << "frame " << index;
            EXPECT_EQ(Caption(), f.caption) << "frame " << index;
            EXPECT_EQ(Marked(), f.marked) << "frame " << index;
            // The cast is unchecked: the step passed in has to be a tutorial command, as it is for
            // the script lines played in this file.
            EXPECT_EQ(static_cast<const RMScriptCommandTutorial&>(step).GetFocus(), f.focus)
                << "frame " << index;
            ++index;
        }
    }
};

// ---- tutorialdravena

TEST_F(RMScriptTutorialCampaignTest, ShouldLeadTheWardensToDravenaFrameByFrame)
{
    const auto step = Step(L"tutorialdravena");
    // Selection and holding drive the first five rows. From the sixth on, flag 0x400 on the
    // Wardens brings caption 1657 and a countdown: 3000 + 2100 = 5100 ms have gone by after the
    // row that still answers 2, and the next row ends the step. A limit passed during one frame
    // therefore takes effect in the following one.
    Play(*step,
         {
             {Nothing, 100.0f, 1669, true, 2, 2},
             {[this] { SelectOnly({wardens}); }, 100.0f, 1652, true, 1, 2},
             {[this] { SelectOnly({}); }, 2000.0f, 1672, true, 2, 2},
             {[this] { Hold(*velmar, *wardens); }, 100.0f, 1671, true, 3, 2},
             {[this] { SelectOnly({velmar}); }, 100.0f, 1670, true, 3, 2},
             {[this]
              {
                  Free(*wardens);
                  SelectOnly({});
                  wardens->SetFlag(0x400, true);
              },
              3000.0f, 1657, false, 3, 2},
             {Nothing, 2100.0f, 1657, false, 3, 2},
             {Nothing, 100.0f, 1657, false, 3, 0},
         });
}

TEST_F(RMScriptTutorialCampaignTest, ShouldEndDravenaTenRawSecondsAfterTheCityIsTheirsEvenWhilePaused)
{
    // The timer adds up 4000 + 4000 + 2100 = 10100 ms, yet the third row still answers 2; only the
    // next frame finds the ten seconds exceeded and ends the step. The mark is gone by the second
    // row while caption 1653 stays.
    const auto step = Step(L"tutorialdravena");
    Game().GetGameTime().SetPaused(true);
    Play(*step,
         {
             {[this] { dravena->faction = Player; }, 4000.0f, 1653, true, 0, 2},
             {Nothing, 4000.0f, 1653, false, 0, 2},
             {Nothing, 2100.0f, 1653, false, 0, 2},
             {Nothing, 100.0f, 1653, false, 0, 0},
         });
}

TEST_F(RMScriptTutorialCampaignTest, ShouldShowAFreshCaptureAsTakenButEndOnlyWhenTheCityIsTheirs)
{
    Pending(*dravena, "capture", 35.5f);
    // Paused, the day stands still and the capture order stays fresh; the raw time runs on.
    Game().GetGameTime().SetPaused(true);
    const auto step = Step(L"tutorialdravena");
    // 120 frames of 100 ms make 12 seconds, more than the ten after which a city already owned
    // would end the step. The pending capture alone must not end it.
    for (int frame = 0; frame < 120; ++frame)
        ASSERT_EQ(Frame(*step, 100.0f), VX5ScriptCommand::Blocked);
    EXPECT_EQ(Caption(), 1653u);
    // The ten seconds have already run out under the pending capture, so the change of owner ends
    // the step in the very next frame instead of starting a new wait.
    dravena->faction = Player;
    EXPECT_EQ(Frame(*step, 100.0f), VX5ScriptCommand::Done);
}

TEST_F(RMScriptTutorialCampaignTest, ShouldEndDravenaAtOnceWhenTheWardensAreInContact)
{
    // Puts one timer at 0.04 and the other at 10 in turn, so either kind of contact is shown to be
    // enough by itself. A new step is made for each pass, so no progress carries over.
    for (const bool melee : {true, false})
    {
        RMScriptTutorialTest::wardens->meleeTimer = melee ? 0.04f : 10.0f;
        RMScriptTutorialTest::wardens->missileTimer = melee ? 10.0f : 0.04f;
        EXPECT_EQ(Frame(*Step(L"tutorialdravena"), 16.0f), VX5ScriptCommand::Done) << melee;
    }
    // The boundary: 0.04 counts as contact, 0.05 does not, even with both timers at that value.
    wardens->meleeTimer = 0.05f;
    wardens->missileTimer = 0.05f;
    EXPECT_EQ(Frame(*Step(L"tutorialdravena"), 16.0f), VX5ScriptCommand::Blocked);
}

// ---- tutorialtraderoutefarm

TEST_F(RMScriptTutorialCampaignTest, ShouldLeadTheFarmToDravenaUntilItIsSelected)
{
    dravena->faction = Player;
    farm->faction = Player;
    const auto step = Step(L"tutorialtraderoutefarm");
    // Selecting the farm does not end the step; dropping the selection brings caption 1673 and
    // focus 1 back. The mark does not return with them, as the last frame is 5000 ms long.
    Play(*step,
         {
             {Nothing, 100.0f, 1673, true, 1, 2},
             {[this] { SelectOnly({farm}); }, 100.0f, 1656, true, 2, 2},
             {[this] { SelectOnly({}); }, 5000.0f, 1673, false, 1, 2},
         });
    EXPECT_EQ(TrackedCount(), 1u);
    EXPECT_TRUE(Locked());
}

TEST_F(RMScriptTutorialCampaignTest, ShouldEndTheRouteStepsAtOnceWhenAnEndIsNotThePlayers)
{
    struct Case
    {
        const wchar_t* line;
        Input ownership;
    };
    // Own is a faction other than the player's. The farm's route needs both Dravena and the farm,
    // so its two cases grant one end each. For Velmar's route Dravena stays with Own in both
    // cases, and Velmar is the player's only in the last.
    for (const Case& c : {Case{L"tutorialtraderoutefarm", [this] { dravena->faction = Player; }},
                          Case{L"tutorialtraderoutefarm", [this] { farm->faction = Player; }},
                          Case{L"tutorialtraderoutevelmar", [this] { velmar->faction = Own; }},
                          Case{L"tutorialtraderoutevelmar", Nothing}})
    {
        // Sets all three owners afresh before the case applies its change, so the order of the
        // cases does not matter.
        dravena->faction = Own;
        farm->faction = Own;
        velmar->faction = Player;
        c.ownership();
        EXPECT_EQ(Frame(*Step(c.line), 16.0f), VX5ScriptCommand::Done) << VX5ToNarrow(c.line);
    }
}

// ---- tutorialtraderoutevelmar

TEST_F(RMScriptTutorialCampaignTest, ShouldLeadDravenaToVelmarUntilTheyAreConnected)
{
    dravena->faction = Player;
    const auto step = Step(L"tutorialtraderoutevelmar");
    // The selection stays on Velmar through the last row, so caption 1655 and focus 2 hold while
    // the mark runs out by itself.
    Play(*step,
         {
             {Nothing, 100.0f, 1668, true, 1, 2},
             {[this] { SelectOnly({velmar}); }, 100.0f, 1655, true, 2, 2},
             {Nothing, 5000.0f, 1655, false, 2, 2},
         });
    EXPECT_EQ(TrackedCount(), 2u);
}

// ---- tutorialconstruct

TEST_F(RMScriptTutorialCampaignTest, ShouldFailWhenTheTargetIsNotThereOrGoesDuringTheStep)
{
    EXPECT_EQ(RunError(L"tutorialconstruct nowhere"),
              "Error in construct tutorial. Target 'nowhere' not found.");
    RMBrigade& site = BrigadeOf(Player, 530, At(70, 0));
    site.SetScriptTag(L"site");
    const auto step = Step(L"tutorialconstruct site");
    EXPECT_EQ(Frame(*step, 16.0f), VX5ScriptCommand::Blocked);
    // The step found its target in the frame before, but must not rely on that: with the brigade
    // gone, the next frame reports the same error as a tag that never matched.
    DropBrigade(site);
    EXPECT_EQ(ErrorText([&] { Frame(*step, 16.0f); }),
              "Error in construct tutorial. Target 'site' not found.");
}

TEST_F(RMScriptTutorialCampaignTest, ShouldShowTheBuiltCaptionOfTheTargetsKindForTenRawSeconds)
{
    struct Case
    {
        const char* name;
        // A function rather than an object, so a fort or mine is created, and Velmar's population
        // changed, only when its own case runs.
        std::function<RMCmdObject&()> target;
        uint32_t caption; // 0: not built
    };
    // The threshold depends on the kind: a fort is built at stage 1, while a mine at stage 1 is
    // not yet and needs more, here 1.02. A city goes by its people, not by a stage.
    const Case cases[] = {
        {"a fort of stage 1", [this]() -> RMCmdObject& { return FortOf(Player, 540, At(80, 0), 1.0f); },
         1681},
        {"a fort of stage 0.01", [this]() -> RMCmdObject& { return FortOf(Player, 541, At(80, 0), 0.01f); },
         0},
        {"a mine of stage 1.02", [this]() -> RMCmdObject& { return MineOf(Player, 542, At(80, 0), 1.02f); },
         1682},
        {"a mine of stage 1", [this]() -> RMCmdObject& { return MineOf(Player, 543, At(80, 0), 1.0f); }, 0},
        {"a peopled city", [this]() -> RMCmdObject& { return *velmar; }, 1685},
        {"an empty city",
         [this]() -> RMCmdObject&
         {
             velmar->totnatpop = 0;
             return *velmar;
         },
         0},
    };
    for (const Case& c : cases)
    {
        RMCmdObject& target = c.target();
        target.SetScriptTag(L"site");
        // An undiscovered target would be refused with 1691 before the case could show what it is
        // about.
        target.discovered = 1;
        const auto step = Step(L"tutorialconstruct site");
        // Paused: the built timer runs on raw time all the same.
        Game().GetGameTime().SetPaused(true);
        ASSERT_EQ(Frame(*step, 101.0f), VX5ScriptCommand::Blocked) << c.name;
        if (c.caption != 0)
        {
            EXPECT_EQ(Caption(), c.caption) << c.name;
            EXPECT_FALSE(Marked()) << c.name;
            // With the frame above this makes 100 frames of 101 ms, 10100 ms in all. The odd
            // length carries the sum past ten seconds, so the short frame after the loop is the
            // one that ends the step.
            for (int frame = 1; frame < 100; ++frame)
                ASSERT_EQ(Frame(*step, 101.0f), VX5ScriptCommand::Blocked) << c.name;
            EXPECT_EQ(Frame(*step, 16.0f), VX5ScriptCommand::Done) << c.name;
        }
        else
            EXPECT_TRUE(Caption() < 1681 || Caption() > 1685) << c.name << ": " << Caption();
        // Frees the tag so that the next case's target is the only one called site, and gives
        // Velmar its people back after the case that emptied it.
        target.SetScriptTag(L"");
        velmar->totnatpop = 5;
        Game().GetGameTime().SetPaused(false);
    }
}

TEST_F(RMScriptTutorialCampaignTest, ShouldRefuseInOrderAndGiveUpAfterFiveSeconds)
{
    struct Case
    {
        const char* name;
        std::function<RMCmdObject&()> target;
        uint32_t caption;
    };
    // Each target passes the checks of the cases before it, so its caption can only come from its
    // own refusal: Dravena is discovered but not the player's, and Velmar is both discovered and
    // the player's. The cities are emptied because a peopled one would count as built.
    const Case cases[] = {
        {"undiscovered", [this]() -> RMCmdObject& { return FortOf(Player, 550, At(80, 0), 0.0f); }, 1691},
        {"another faction's city",
         [this]() -> RMCmdObject&
         {
             dravena->totnatpop = 0;
             dravena->discovered = 1;
             return *dravena;
         },
         1679},
        {"no home recruits to spare",
         [this]() -> RMCmdObject&
         {
             velmar->totnatpop = 0;
             velmar->discovered = 1;
             return *velmar;
         },
         1687},
    };
    for (const Case& c : cases)
    {
        RMCmdObject& target = c.target();
        target.SetScriptTag(L"site");
        const auto step = Step(L"tutorialconstruct site");
        // Exactly 5000 ms is not over the limit, so the second frame still blocks; it brings the
        // sum to 5100, and the third frame gives up.
        EXPECT_EQ(Frame(*step, 5000.0f), VX5ScriptCommand::Blocked) << c.name;
        EXPECT_EQ(Caption(), c.caption) << c.name;
        EXPECT_FALSE(Marked()) << c.name;
        EXPECT_EQ(Frame(*step, 100.0f), VX5ScriptCommand::Blocked) << c.name;
        EXPECT_EQ(Frame(*step, 100.0f), VX5ScriptCommand::Done) << c.name;
        target.SetScriptTag(L"");
    }
}

// An outpost whose upkeep the player's books cannot meet is refused with 1686; without a player faction there are no
// books to refuse by, and the step asks for builders.
TEST_F(RMScriptTutorialCampaignTest, ShouldRefuseAnOutpostTheBooksCannotKeepUnlessThereIsNoPlayerFaction)
{
    // The rule constants are global and would carry the raised upkeep into other tests, so the
    // whole set is copied here and put back at the end. The checks between are EXPECTs, which do
    // not leave the test early.
    const auto savedRules = g_ruleConstants;
    g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex("constoutpostcostperday"))] = 5.0f;
    RMEntityOutpost& outpost = HoldingOf<RMEntityOutpost>(Player, 560, At(80, 0), 0.0f);
    outpost.discovered = 1;
    outpost.SetScriptTag(L"site");
    struct Case
    {
        const char* name;
        bool playerFaction;
        uint32_t caption;
        bool marked;
    };
    for (const Case& c : {Case{"books short of the upkeep", true, 1686, false},
                          Case{"no player faction", false, 1690, true}})
    {
        // Takes the player's faction out of its slot, leaving a null pointer there for the step to
        // meet. The faction lives in this local meanwhile and has to be moved back before the pass
        // ends, or it would be destroyed with it.
        std::unique_ptr<RMEntityFaction> held;
        if (!c.playerFaction)
            held = std::move(Game().GetFactions()[static_cast<size_t>(Player)]);
        const auto step = Step(L"tutorialconstruct site");
        EXPECT_EQ(Frame(*step, 100.0f), VX5ScriptCommand::Blocked) << c.name;
        EXPECT_EQ(Caption(), c.caption) << c.name;
        EXPECT_EQ(Marked(), c.marked) << c.name;
        if (held != nullptr)
            Game().GetFactions()[static_cast<size_t>(Player)] = std::move(held);
    }
    outpost.SetScriptTag(L"");
    g_ruleConstants = savedRules;
}

TEST_F(RMScriptTutorialCampaignTest, ShouldAskForBuildersAndFollowTheTargetOnlyForAFitSelection)
{
    RMEntityFort& site = FortOf(Player, 560, At(80, 0), 0.0f);
    site.SetScriptTag(L"site");
    site.discovered = 1;
    RMBrigade& enemy = BrigadeOf(Own, 561, At(82, 0));
    const auto step = Step(L"tutorialconstruct site");
    Game().GetGameTime().SetPaused(true);
    // Only the Wardens alone and in order give 1689 with focus 1. Adding an enemy brigade to the
    // selection, or letting the Wardens rout, gives 1688 and takes the focus back to 0. In the
    // last row they are fit and selected again, yet the pending construct order decides the
    // caption: 1692.
    Play(*step,
         {
             {Nothing, 100.0f, 1690, true, 0, 2},
             {[this] { SelectOnly({wardens}); }, 100.0f, 1689, true, 1, 2},
             {[this, &enemy] {
                  SelectOnly({wardens, &enemy});
              },
              100.0f, 1688, true, 0, 2},
             {[this]
              {
                  SelectOnly({wardens});
                  wardens->SetCaptiveState(RMBrigade::CaptiveRouting);
              },
              100.0f, 1688, true, 0, 2},
             // The mark counts scaled time: five paused seconds keep it.
             {Nothing, 5000.0f, 1688, true, 0, 2},
             {[this, &site]
              {
                  wardens->SetCaptiveState(RMBrigade::CaptiveNormal);
                  Pending(site, "construct", 35.5f);
              },
              100.0f, 1692, true, 0, 2},
         });
}

// ---- tutorialpauseattack

TEST_F(RMScriptTutorialCampaignTest, ShouldGiveUpWithoutAnEnemyOrWithWardensThatCannotFight)
{
    EXPECT_EQ(Frame(*Step(L"tutorialpauseattack"), 16.0f), VX5ScriptCommand::CannotAct) << "no enemy";
    RMBrigade& enemy = BrigadeOf(Own, 570, At(80, 0));
    Alert(enemy);
    // The control for the cases below: with an alerted enemy and fit Wardens the step goes on, so
    // each CannotAct there is due to the one thing its case changes.
    EXPECT_EQ(Frame(*Step(L"tutorialpauseattack"), 16.0f), VX5ScriptCommand::Blocked);
    struct Case
    {
        const char* name;
        Input input;
    };
    for (const Case& c :
         {Case{"routing", [this] { wardens->SetCaptiveState(RMBrigade::CaptiveRouting); }},
          Case{"surrendered", [this] { wardens->SetCaptiveState(RMBrigade::CaptiveSurrendered); }},
          Case{"flag 0x400", [this] { wardens->SetFlag(0x400, true); }},
          Case{"no Wardens", [this] { wardens->name = 0; }}})
    {
        c.input();
        EXPECT_EQ(Frame(*Step(L"tutorialpauseattack"), 16.0f), VX5ScriptCommand::CannotAct) << c.name;
        // Undoes all three possible changes whichever case ran. The name matters too, as the step
        // no longer finds the Wardens once it is 0.
        wardens->SetCaptiveState(RMBrigade::CaptiveNormal);
        wardens->SetFlag(0x400, false);
        wardens->name = Index("Tutorial::Wardens");
    }
}

TEST_F(RMScriptTutorialCampaignTest, ShouldTeachLookingPausingAndAttackingFrameByFrame)
{
    RMBrigade& enemy = BrigadeOf(Own, 570, At(80, 0));
    Alert(enemy);
    VX5Vector enemyPosition;
    enemy.GetPosition(enemyPosition);
    // Moves the view to 3 units beside the enemy, near enough to count as looking at it. The
    // position is copied, so the jump goes to where the enemy stood at the start.
    const auto jumpNear = [this, enemyPosition]
    {
        Camera().AddAction(
            new CameraLogic::ActionJump(Camera(), enemyPosition + VX5Vector(3.0f, 0.0f), 10.0f, 0.0f));
    };
    const auto step = Step(L"tutorialpauseattack");
    // Looking comes first: caption 1648 lasts 100 + 3000 + 3000 = 6100 ms before the lesson turns
    // to the Wardens. Once the attack is ordered, the caption follows the pause, 1678 while paused
    // and 1664 while running. The 20000 ms spent paused do not end the step; two running frames of
    // 6000 ms have to pass first.
    Play(*step,
         {
             {Nothing, 100.0f, 1663, true, 0, 2},
             {jumpNear, 100.0f, 1648, true, 0, 2},
             {Nothing, 3000.0f, 1648, true, 0, 2},
             {Nothing, 3000.0f, 1648, false, 0, 2},
             {Nothing, 100.0f, 1669, false, 2, 2},
             {[this] { Hold(*velmar, *wardens); }, 100.0f, 1671, false, 2, 2},
             {[this] { SelectOnly({wardens}); }, 100.0f, 1649, false, 3, 2},
             {[this, &enemy] { Order(*wardens, "attack", &enemy); }, 100.0f, 1664, true, 1, 2},
             {[this] { Game().GetGameTime().SetPaused(true); }, 20000.0f, 1678, false, 1, 2},
             {[this] { Game().GetGameTime().SetPaused(false); }, 6000.0f, 1664, true, 1, 2},
             {Nothing, 6000.0f, 1664, true, 1, 2},
             {Nothing, 100.0f, 1664, true, 1, 0},
         });
}

TEST_F(RMScriptTutorialCampaignTest, ShouldEndTheAttackSoonerWhenTheOrderHoldsAnEngagedEnemy)
{
    RMBrigade& enemy = BrigadeOf(Own, 570, At(80, 0));
    Alert(enemy);
    // Given before the step exists, so the lesson starts at the attack, with no camera jump or
    // selection needed. It also has to come before the next line, which reaches into the Wardens'
    // current command.
    Order(*wardens, "attack", &enemy);
    wardens->currentCommand->SetVariable(RMEntityCommandType::VariableEngagedEnemy, {});
    const auto step = Step(L"tutorialpauseattack");
    // One long frame uses up the shorter wait, but the step checks it only in the next frame, so
    // 16 ms more are needed for Done.
    EXPECT_EQ(Frame(*step, 8100.0f), VX5ScriptCommand::Blocked);
    EXPECT_EQ(Frame(*step, 16.0f), VX5ScriptCommand::Done);
}
} // namespace
