// Tests of the first six tutorial steps and what every step shares: lines and saved games, no game, no scene
// and missing objects, the captions and their mark, the camera focus, the timers and the destructors.
#include "RMScriptTutorialFixture.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptCommandTutorial.h"
#include "game/scripting/RMScriptCommandTutorialZoomRotate.h"
#include "game/scripting/RMScriptLookups.h"
#include "game/units/RMFormationManager.h"

#include "vx5/VX5StringUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The construction step carries an argument because it does not parse without one. The tests that
// go through this list stop before any step's goal matters, so "site" need not be a real tag.
constexpr const wchar_t* StepLines[] = {L"tutorialpan",
                                        L"tutorialzoomrotate",
                                        L"tutorialunpause",
                                        L"tutorialexit",
                                        L"tutorialmerge",
                                        L"tutorialresupply",
                                        L"tutorialdravena",
                                        L"tutorialtraderoutefarm",
                                        L"tutorialtraderoutevelmar",
                                        L"tutorialconstruct site",
                                        L"tutorialpauseattack"};

// ---- Lines, saved games, no game, no scene

TEST_F(RMScriptTutorialTest, ShouldWriteEachStepBackAsItReadsAndComeBackWithASavedGame)
{
    for (const wchar_t* line : StepLines)
    {
        EXPECT_EQ(RoundTrip(line), line);
        EXPECT_TRUE(Parse(line)->IsAllowedInSavedGame()) << VX5ToNarrow(line);
    }
    // The missing argument is refused while the line is read, not when the step runs.
    EXPECT_THROW(Parse(L"tutorialconstruct"), std::exception);
}

TEST(RMScriptTutorialWithoutGameTest, ShouldAnswerCannotActWithoutAGame)
{
    // The application has no game here, which is why this test stands outside the fixture. A
    // missing game is answered with a result, while a missing scene, in the next test, raises an
    // error text.
    RMApp application(nullptr);
    VX5Script script(&application.GetScriptManager(), L"test");
    for (const wchar_t* line : StepLines)
        EXPECT_EQ(application.GetScriptManager().ParseCommand(line)->Execute(16.0f, 16.0f, script),
                  VX5ScriptCommand::CannotAct)
            << VX5ToNarrow(line);
}

TEST_F(RMScriptTutorialTest, ShouldRaiseTheNoSceneTextWithoutAScene)
{
    // The camera is bound to the scene by the fixture, so it has to forget it before the scene is
    // destroyed.
    Camera().ForgetScene(m_scene.get());
    m_scene.reset();
    // The text comes from the string table that the fixture loads, so the error is raised through
    // the game's language and not as a fixed message.
    for (const wchar_t* line : StepLines)
        EXPECT_EQ(RunError(line), "No scene.") << VX5ToNarrow(line);
}

// A missing fixed object ends the script with its name; nothing works on it.
TEST_F(RMScriptTutorialTest, ShouldFailWithTheNameOfAMissingTutorialObject)
{
    struct Case
    {
        const wchar_t* line;
        // Spoils one name or id; the loop below puts everything back.
        std::function<void()> remove;
        const char* message;
    };
    // Each row hides one object from its step. A brigade loses its name with index 0, or takes
    // another's, which leaves nobody called "Wardens". The farm is hidden by a change of case
    // alone, and the fort by moving it off the id 3248. The merge step appears twice because it
    // needs Velmar as well as the two brigades.
    const Case cases[] = {
        {L"tutorialexit", [this] { tarvic->name = 0; }, "Tutorial object not found: Tarvic"},
        {L"tutorialmerge", [this] { wardens->name = Index("Tutorial::Tarvic"); },
         "Tutorial object not found: Wardens"},
        {L"tutorialmerge", [this] { velmar->SetName(L"Velmarra"); }, "Tutorial object not found: Velmar"},
        {L"tutorialresupply", [this] { holding->CheckIDConflict(3249); }, "Tutorial object not found: 3248"},
        {L"tutorialdravena", [this] { dravena->SetName(L""); }, "Tutorial object not found: Dravena"},
        {L"tutorialtraderoutefarm", [this] { farm->SetName(L"dravena farm"); },
         "Tutorial object not found: Dravena Farm"},
        {L"tutorialtraderoutevelmar", [this] { velmar->SetName(L""); }, "Tutorial object not found: Velmar"},
    };
    for (const Case& c : cases)
    {
        // Brigade names are indices into the string table, so they are kept before the row
        // overwrites them; the cities and the farm get their known texts back. All are restored
        // whichever one was changed, so that every row starts with only its own object missing.
        const uint32_t tarvicName = tarvic->name;
        const uint32_t wardensName = wardens->name;
        c.remove();
        EXPECT_EQ(RunError(c.line), c.message) << VX5ToNarrow(c.line);
        tarvic->name = tarvicName;
        wardens->name = wardensName;
        velmar->SetName(L"Velmar");
        dravena->SetName(L"Dravena");
        farm->SetName(L"Dravena Farm");
        holding->CheckIDConflict(3248);
    }
}

TEST_F(RMScriptTutorialTest, ShouldFindCitiesInAnyCaseButBrigadesAndBuildingsOnlyExactly)
{
    velmar->SetName(L"VELMAR");
    EXPECT_EQ(FindCityNoCase(Game(), L"velmar").Get(), velmar);
    EXPECT_EQ(FindBrigadeByName(Game(), L"tarvic").Get(), nullptr);
    EXPECT_EQ(FindBrigadeByName(Game(), L"Tarvic").Get(), tarvic);
    EXPECT_EQ(FindBuildingByName(Game(), L"Dravena farm").Get(), nullptr);
    EXPECT_EQ(FindBuildingByName(Game(), L"Dravena Farm").Get(), farm);
    // A brigade without a name is never found, not even by the empty name.
    EXPECT_EQ(FindBrigadeByName(Game(), L"").Get(), nullptr);
}

// The steps keep what they found from one frame to the next, but only while it carries its name.
TEST_F(RMScriptTutorialTest, ShouldKeepANamedObjectOnlyWhileItCarriesItsName)
{
    // The first four lookups fill the keeper. Everything after them checks that a kept object is
    // tested against its name again and not simply returned.
    RMScriptNamedObjects named;
    EXPECT_EQ(named.Brigade(Game(), L"Tarvic").Get(), tarvic);
    EXPECT_EQ(named.City(Game(), L"Velmar").Get(), velmar);
    EXPECT_EQ(named.Building(Game(), L"Dravena Farm").Get(), farm);
    EXPECT_EQ(named.Brigade(Game(), L"Wardens").Get(), wardens) << "each name kept apart";
    const uint32_t tarvicName = tarvic->name;
    const uint32_t wardensName = wardens->name;
    tarvic->name = 0;
    velmar->SetName(L"Velmarra");
    farm->SetName(L"");
    EXPECT_EQ(named.Brigade(Game(), L"Tarvic").Get(), nullptr);
    EXPECT_EQ(named.City(Game(), L"velmar").Get(), nullptr);
    EXPECT_EQ(named.Building(Game(), L"Dravena Farm").Get(), nullptr);
    // The name was just looked up without success, and now another brigade has it. The keeper must
    // search again: neither the old Tarvic nor the earlier miss may stick.
    wardens->name = tarvicName;
    EXPECT_EQ(named.Brigade(Game(), L"Tarvic").Get(), wardens) << "another brigade took the name";
    tarvic->name = tarvicName;
    wardens->name = wardensName;
    velmar->SetName(L"Velmar");
    farm->SetName(L"Dravena Farm");
}

// Brigades of one name stand next to each other in the list; the first of a name is found
// wherever it stands.
TEST_F(RMScriptTutorialTest, ShouldFindTheFirstBrigadeOfANameAmongRunsOfOneName)
{
    RMBrigade& third = BrigadeOf(Player, 503, At(44, 0));
    // Now Tarvic and the Wardens form a run of two called "Wardens", and the third brigade behind
    // them is "Tarvic". The search must give the first of the run for one name and get past the
    // whole run for the other.
    tarvic->name = wardens->name;
    third.name = Index("Tutorial::Tarvic");
    EXPECT_EQ(FindBrigadeByName(Game(), L"Wardens").Get(), tarvic);
    EXPECT_EQ(FindBrigadeByName(Game(), L"Tarvic").Get(), &third);
    third.name = wardens->name;
    EXPECT_EQ(FindBrigadeByName(Game(), L"Tarvic").Get(), nullptr);
}

// ---- The caption mark and the destructors

TEST_F(RMScriptTutorialTest, ShouldDropTheMarkAfterFiveSecondsOfRealTimeAlsoWhilePaused)
{
    Free(*tarvic);
    const auto step = Step(L"tutorialmerge");
    Game().GetGameTime().SetPaused(true);
    // 49 frames of 100 ms make 4900 ms and the mark still stands; the 50th reaches 5000 and takes
    // it away, while the caption stays. The game is paused throughout, so scaled time would never
    // get there.
    for (int frame = 0; frame < 49; ++frame)
        Frame(*step, 100.0f);
    EXPECT_EQ(Caption(), 1674u);
    EXPECT_TRUE(Marked());
    Frame(*step, 100.0f);
    EXPECT_EQ(Caption(), 1674u);
    EXPECT_FALSE(Marked());
}

TEST_F(RMScriptTutorialTest, ShouldClearTheCaptionAndStopTheCameraWhereEachStepSaysWhenItGoes)
{
    // Every step waits: "Dravena" is the player's, so the Velmar step has something to show.
    dravena->faction = Player;
    struct Case
    {
        const wchar_t* line;
        // Whether the step's destructor also lifts the camera lock.
        bool stopsCamera;
    };
    for (const Case& c :
         {Case{L"tutorialpan", false}, Case{L"tutorialzoomrotate", false}, Case{L"tutorialunpause", false},
          Case{L"tutorialexit", true}, Case{L"tutorialmerge", true}, Case{L"tutorialresupply", true},
          Case{L"tutorialdravena", true}, Case{L"tutorialtraderoutevelmar", true}})
    {
        // The pause keeps the unpause step waiting; without it that step would be done in its
        // first frame.
        Game().GetGameTime().SetPaused(true);
        auto step = Step(c.line);
        Frame(*step, 16.0f);
        ASSERT_NE(Caption(), 0u) << VX5ToNarrow(c.line);
        // The lock is set by the test itself, so each row starts from the same state whether or
        // not its step locks the camera. After the step is gone, only the rows marked true may
        // have lifted it.
        Camera().Disable();
        step.reset();
        EXPECT_EQ(Caption(), 0u) << VX5ToNarrow(c.line);
        EXPECT_EQ(Locked(), !c.stopsCamera) << VX5ToNarrow(c.line);
        // Rows that leave the lock in place would otherwise hand it on to the next one.
        Camera().DeleteAllActions();
    }
    // A step that never ran leaves the caption shown by someone else.
    Captions().ShowCaption(Index("Num::1650"), false);
    Step(L"tutorialmerge").reset();
    EXPECT_EQ(Caption(), 1650u);
}

TEST_F(RMScriptTutorialTest, ShouldStartAgainFromItsFirstRunAfterASavedGame)
{
    Free(*tarvic);
    auto step = Step(L"tutorialmerge");
    // Six seconds, so the five of the mark are over before the step is written out.
    for (int frame = 0; frame < 60; ++frame)
        Frame(*step, 100.0f);
    EXPECT_FALSE(Marked());
    // The saved line is only the command's text and carries no timer, so the step read from it
    // shows its mark anew.
    const auto loaded = Parse(RoundTrip(L"tutorialmerge"));
    Frame(*loaded, 100.0f);
    EXPECT_TRUE(Marked());
}

// ---- tutorialpan

TEST_F(RMScriptTutorialTest, ShouldEndThePanStepOnEitherTotalAlone)
{
    struct Case
    {
        const char* name;
        float dragX, dragY; // the cursor pan's movement each frame (none when both are 0)
        float keyFrame;     // the key pan's frame time each frame (none when 0)
        int framesToEnd;
    };
    // Both limits must be passed and not just reached. A drag of (6, 8) is 10 long: 10 after one
    // frame is not enough, 20 after two is. Steps of 4 give 4, 8 and 12. Keys of 200 ms give 200,
    // 400 and 600, and keys of 250 ms stand at exactly 500 after two frames, so they need a third.
    for (const Case& c : {Case{"drag of 10 a frame: past 10 in the second", 6.0f, 8.0f, 0.0f, 2},
                          Case{"drag of 4 a frame", 0.0f, 4.0f, 0.0f, 3},
                          Case{"keys of 200 ms a frame: past 500 in the third", 0.0f, 0.0f, 200.0f, 3},
                          Case{"keys of 250 ms: 500 is not past it", 0.0f, 0.0f, 250.0f, 3}})
    {
        Camera().DeleteAllActions();
        const auto step = Step(L"tutorialpan");
        int frames = 0;
        uint32_t result = VX5ScriptCommand::Blocked;
        while (result == VX5ScriptCommand::Blocked && frames < 10)
        {
            if (c.dragX != 0.0f || c.dragY != 0.0f)
            {
                auto* drag = new CameraLogic::ActionCursorPan(Camera(), nullptr);
                drag->AddInput(c.dragX, c.dragY);
                // The action is updated by hand before the camera gets it, so that its movement is
                // already there when the step reads it in this frame.
                drag->Update(16.0f, nullptr);
                Camera().AddAction(drag);
            }
            if (c.keyFrame > 0.0f)
            {
                auto* keys = new CameraLogic::ActionPan(Camera());
                keys->AddInput(1.0f, 0.0f);
                // The step counts the pan's own frame time and not the 16 ms it runs with itself:
                // three frames of those would be only 48 ms, far from 500.
                keys->Update(c.keyFrame, nullptr);
                Camera().AddAction(keys);
            }
            result = Frame(*step, 16.0f);
            ++frames;
            EXPECT_EQ(Caption(), 1650u) << c.name;
            EXPECT_FALSE(Marked()) << c.name;
        }
        EXPECT_EQ(result, VX5ScriptCommand::Done) << c.name;
        EXPECT_EQ(frames, c.framesToEnd) << c.name;
    }
}

TEST_F(RMScriptTutorialTest, ShouldNotEndThePanStepWithoutAPan)
{
    const auto step = Step(L"tutorialpan");
    // Ten seconds without a pan: time alone does not end this step.
    for (int frame = 0; frame < 100; ++frame)
        ASSERT_EQ(Frame(*step, 100.0f), VX5ScriptCommand::Blocked);
}

// ---- tutorialzoomrotate

TEST_F(RMScriptTutorialTest, ShouldTakeTheShortTurnAcrossTheWrapEitherWay)
{
    using Step = RMScriptCommandTutorialZoomRotate;
    struct Case
    {
        float angle, previous, turn;
    };
    // The turn has no sign, so 0.3 from 0.5 is 0.2 as well. From 0.05 to 6.2 the plain difference
    // is 6.15, more than half a circle, so the rest of the circle counts: 6.2831855 - 6.15 is
    // about 0.1332. A turn of 3.0 is still under half a circle and stays as it is.
    for (const Case& c : {Case{0.5f, 0.3f, 0.2f}, Case{0.3f, 0.5f, 0.2f}, Case{6.2f, 0.05f, 0.1331855f},
                          Case{0.05f, 6.2f, 0.1331855f}, Case{3.0f, 0.0f, 3.0f}})
        EXPECT_NEAR(Step::TurnBetween(c.angle, c.previous), c.turn, 1e-5f)
            << c.angle << " from " << c.previous;
}

TEST_F(RMScriptTutorialTest, ShouldEndTheZoomRotateStepOnlyWhenBothTotalsPass)
{
    struct Move
    {
        float zoomLinear, angle;
        // 2 while the step waits, 0 when it is done.
        uint32_t result;
    };
    struct Case
    {
        const char* name;
        std::vector<Move> moves; // from linear zoom 1 and angle 0.1
    };
    // The totals add up the size of each change. Going from zoom 1 to 1.2 and back gives 0.4,
    // although the zoom ends where it began, and the turn of 0.3 then still has to grow to 0.5. In
    // the last row the turn from 0.1 to just below the full circle counts as 0.2; the long way
    // round would be about 6.08 and would end the step at once.
    const Case cases[] = {
        {"zoom alone", {{1.3f, 0.1f, 2}, {1.6f, 0.1f, 2}, {2.0f, 0.1f, 2}}},
        {"turn alone", {{1.0f, 0.6f, 2}, {1.0f, 1.2f, 2}}},
        {"both, the zoom last", {{1.0f, 0.6f, 2}, {1.2f, 0.6f, 2}, {1.3f, 0.6f, 0}}},
        {"back and forth adds up", {{1.2f, 0.1f, 2}, {1.0f, 0.1f, 2}, {1.0f, 0.4f, 2}, {1.0f, 0.6f, 0}}},
        {"across the wrap the short way", {{1.3f, 6.2831855f - 0.1f, 2}, {1.3f, 6.2831855f - 0.2f, 2}}},
    };
    for (const Case& c : cases)
    {
        // The start is set before the step's first frame, since the moves are measured from there.
        // Otherwise the way back from the previous row's last position could count as the
        // player's.
        Camera().SetZoomLinear(1.0f);
        Camera().SetAngle(0.1f);
        const auto step = Step(L"tutorialzoomrotate");
        ASSERT_EQ(Frame(*step, 16.0f), VX5ScriptCommand::Blocked) << c.name;
        EXPECT_EQ(Caption(), 1651u);
        for (const Move& move : c.moves)
        {
            Camera().SetZoomLinear(move.zoomLinear);
            Camera().SetAngle(move.angle);
            EXPECT_EQ(Frame(*step, 16.0f), move.result)
                << c.name << " at " << move.zoomLinear << ", " << move.angle;
        }
    }
}

// ---- tutorialunpause

TEST_F(RMScriptTutorialTest, ShouldWaitForBothPauseFlagsToClear)
{
    const auto step = Step(L"tutorialunpause");
    Game().GetGameTime().SetPaused(true);
    Game().GetGameTime().SetSystemPaused(true);
    EXPECT_EQ(Frame(*step, 16.0f), VX5ScriptCommand::Blocked);
    EXPECT_EQ(Caption(), 1677u);
    EXPECT_FALSE(Marked());
    // One flag cleared is not enough; the system pause alone keeps the step waiting.
    Game().GetGameTime().SetPaused(false);
    EXPECT_EQ(Frame(*step, 16.0f), VX5ScriptCommand::Blocked);
    Game().GetGameTime().SetSystemPaused(false);
    EXPECT_EQ(Frame(*step, 16.0f), VX5ScriptCommand::Done);
    // Not paused at all: done in the first frame, the caption shown.
    Captions().ClearCaption();
    const auto unpaused = Step(L"tutorialunpause");
    EXPECT_EQ(Frame(*unpaused, 16.0f), VX5ScriptCommand::Done);
    EXPECT_EQ(Caption(), 1677u);
}

// ---- tutorialexit

TEST_F(RMScriptTutorialTest, ShouldJumpToTheGateOnceAndEndWhenTarvicIsOutOfTheCity)
{
    const auto step = Step(L"tutorialexit");
    EXPECT_EQ(Frame(*step, 16.0f), VX5ScriptCommand::Blocked);
    const auto* jump =
        dynamic_cast<const CameraLogic::ActionJump*>(Camera().GetAction(CameraLogic::SlotJump));
    ASSERT_NE(jump, nullptr);
    EXPECT_FLOAT_EQ(jump->GetTarget().x, 704.6f);
    EXPECT_FLOAT_EQ(jump->GetTarget().y, 709.5f);
    EXPECT_NEAR(jump->GetTargetZoomLinear(), 1.51f, 1e-4f);
    EXPECT_NEAR(jump->GetTargetAngle(), -1.5783499f, 1e-5f);
    // The jump is taken away so that an empty slot after the next frame proves that the step does
    // not start it a second time.
    Camera().DeleteAllActions();
    EXPECT_EQ(Frame(*step, 16.0f), VX5ScriptCommand::Blocked);
    EXPECT_EQ(Camera().GetAction(CameraLogic::SlotJump), nullptr);
    Free(*tarvic);
    // Tarvic is held again, but by a brigade. The step asks whether a city holds him, not whether
    // anything does.
    Hold(*wardens, *tarvic);
    EXPECT_EQ(Frame(*step, 16.0f), VX5ScriptCommand::Done) << "held by a brigade is out of the city";
    // Already out: done in the first frame, after the jump started.
    const auto outside = Step(L"tutorialexit");
    EXPECT_EQ(Frame(*outside, 16.0f), VX5ScriptCommand::Done);
    EXPECT_NE(Camera().GetAction(CameraLogic::SlotJump), nullptr);
}

TEST_F(RMScriptTutorialTest, ShouldCountTheExitDeselectTimeOnScaledTime)
{
    struct Frame_
    {
        std::vector<RMCmdObject*> selected;
        bool paused;
        float ms;
        uint32_t caption;
    };
    const auto step = Step(L"tutorialexit");
    // Caption 1672 follows when Tarvic has been selected and is let go. The paused frame of 5000
    // ms would use its time up at once if it counted. Instead 1672 lasts through the three running
    // frames of 1000 ms and gives way to 1668 in the next one. Selecting Tarvic again arms it
    // anew.
    for (const Frame_& f : {Frame_{{}, false, 100.0f, 1668}, Frame_{{velmar}, false, 100.0f, 1675},
                            Frame_{{tarvic}, false, 100.0f, 1659}, Frame_{{}, false, 1000.0f, 1672},
                            Frame_{{}, true, 5000.0f, 1672}, Frame_{{}, false, 1000.0f, 1672},
                            Frame_{{}, false, 1000.0f, 1672}, Frame_{{}, false, 100.0f, 1668},
                            Frame_{{tarvic}, false, 100.0f, 1659}, Frame_{{}, false, 100.0f, 1672}})
    {
        SelectOnly(f.selected);
        Game().GetGameTime().SetPaused(f.paused);
        EXPECT_EQ(Frame(*step, f.ms), VX5ScriptCommand::Blocked);
        EXPECT_EQ(Caption(), f.caption);
        EXPECT_FALSE(Marked());
    }
}

// ---- tutorialmerge

TEST_F(RMScriptTutorialTest, ShouldLeadTarvicIntoTheWardensFrameByFrame)
{
    struct Frame_
    {
        std::function<void()> input;
        uint32_t caption;
        bool marked;
        // The step's own number for what the camera looks at. It has a meaning only within one
        // step: 3 goes with two tracked objects here, but with one in the resupply step.
        uint32_t focus;
        size_t tracked;
        uint32_t result;
    };
    const auto nothing = [] {};
    // Tarvic must be selected alone: with the Wardens selected too, the step falls back to 1668 as
    // if he were not. Once he is out and let go, 1672 appears without the mark, and the mark
    // returns with the next caption. The order to merge brings 1662.
    const Frame_ frames[] = {
        {nothing, 1668, true, 1, 1, 2},
        {[this] { SelectOnly({velmar}); }, 1675, true, 1, 1, 2},
        {[this] { SelectOnly({tarvic}); }, 1661, true, 3, 2, 2},
        {[this] {
             SelectOnly({tarvic, wardens});
         },
         1668, true, 1, 1, 2},
        {[this]
         {
             Free(*tarvic);
             SelectOnly({});
         },
         1672, false, 2, 1, 2},
        {[this] { SelectOnly({tarvic}); }, 1661, true, 3, 2, 2},
        {[this] { Order(*tarvic, "merge", wardens); }, 1662, true, 3, 2, 2},
        {[this]
         {
             // Tarvic is inside and his order is gone, yet the step still waits, because only a
             // moment has passed since 1662 appeared and its time has to run out as well.
             tarvic->SetCurrentCommand(nullptr);
             Hold(*wardens, *tarvic);
         },
         1662, true, 3, 2, 2},
    };
    const auto step = Step(L"tutorialmerge");
    int index = 0;
    for (const Frame_& f : frames)
    {
        f.input();
        EXPECT_EQ(Frame(*step, 100.0f), f.result) << "frame " << index;
        EXPECT_EQ(Caption(), f.caption) << "frame " << index;
        EXPECT_EQ(Marked(), f.marked) << "frame " << index;
        EXPECT_EQ(static_cast<const RMScriptCommandTutorial&>(*step).GetFocus(), f.focus)
            << "frame " << index;
        EXPECT_EQ(TrackedCount(), f.tracked) << "frame " << index;
        EXPECT_TRUE(Locked()) << "frame " << index;
        ++index;
    }
}

TEST_F(RMScriptTutorialTest, ShouldEndTheMergeOnRawTimeOnlyOnceTarvicIsInside)
{
    Free(*tarvic);
    Order(*tarvic, "merge", wardens);
    const auto step = Step(L"tutorialmerge");
    // The order alone: the timer runs on, also while paused, but the step waits for him inside.
    Game().GetGameTime().SetPaused(true);
    // Eight seconds of paused frames are enough for the timer, so the only thing still missing is
    // Tarvic inside the Wardens.
    for (int frame = 0; frame < 80; ++frame)
        ASSERT_EQ(Frame(*step, 100.0f), VX5ScriptCommand::Blocked);
    EXPECT_EQ(Caption(), 1662u);
    // The time already run counts, so the step ends in the first frame that finds him inside,
    // without a second wait.
    Hold(*wardens, *tarvic);
    EXPECT_EQ(Frame(*step, 100.0f), VX5ScriptCommand::Done);
}

TEST_F(RMScriptTutorialTest, ShouldAskAGroupedTarvicToLeaveItsGroup)
{
    Free(*tarvic);
    RMBrigade& other = BrigadeOf(Player, 503, At(41, 0));
    GroupLink(*tarvic, RMFormationManager::front, other);
    // Both members are selected, as Tarvic is linked to the other brigade. The step asks for him
    // to leave the group instead of treating this as an ordinary selection of two.
    SelectOnly({tarvic, &other});
    const auto step = Step(L"tutorialmerge");
    Frame(*step, 100.0f);
    EXPECT_EQ(Caption(), 1676u);
    // Letting the group go leads straight to 1674, not to the 1672 that follows when Tarvic was
    // selected alone.
    SelectOnly({});
    Frame(*step, 100.0f);
    EXPECT_EQ(Caption(), 1674u);
}

// ---- tutorialresupply

TEST_F(RMScriptTutorialTest, ShouldLeadTheWardensToTheirSuppliesFrameByFrame)
{
    const float capacity = wardens->GetMaxRange();
    // The shares of 0.9 and 0.91 below mean nothing with a capacity of 0.
    ASSERT_GT(capacity, 0.0f);
    struct Frame_
    {
        std::function<void()> input;
        float ms;
        uint32_t caption;
        uint32_t focus;
        size_t tracked;
        uint32_t result;
    };
    const auto nothing = [] {};
    // Out in the open the step asks for the Wardens, and 1672 holds through two long frames after
    // they are let go. Inside Velmar it asks for the city instead. Once they carry the gathering
    // buff the camera tracks nothing and only the amount matters: exactly 0.9 of the capacity
    // still waits, 0.91 ends the step.
    const Frame_ frames[] = {
        {nothing, 100.0f, 1669, 3, 1, 2},
        {[this] { SelectOnly({wardens}); }, 100.0f, 1666, 2, 2, 2},
        {[this] { SelectOnly({}); }, 2000.0f, 1672, 3, 1, 2},
        {nothing, 2000.0f, 1672, 3, 1, 2},
        {nothing, 100.0f, 1669, 3, 1, 2},
        {[this] { Hold(*velmar, *wardens); }, 100.0f, 1668, 1, 1, 2},
        {[this] { SelectOnly({velmar}); }, 100.0f, 1670, 1, 1, 2},
        {[this] { Gathering(*wardens, true); }, 100.0f, 1667, 0, 0, 2},
        {[this, capacity] { wardens->cargo[RMCmdObject::CargoSupplies].amount = 0.9f * capacity; }, 100.0f,
         1667, 0, 0, 2},
        {[this, capacity] { wardens->cargo[RMCmdObject::CargoSupplies].amount = 0.91f * capacity; }, 100.0f,
         1667, 0, 0, 0},
    };
    const auto step = Step(L"tutorialresupply");
    int index = 0;
    for (const Frame_& f : frames)
    {
        // The input comes before the frame, so the row describes what the step makes of it in that
        // same frame.
        f.input();
        EXPECT_EQ(Frame(*step, f.ms), f.result) << "frame " << index;
        EXPECT_EQ(Caption(), f.caption) << "frame " << index;
        EXPECT_EQ(static_cast<const RMScriptCommandTutorial&>(*step).GetFocus(), f.focus)
            << "frame " << index;
        EXPECT_EQ(TrackedCount(), f.tracked) << "frame " << index;
        ++index;
    }
}
} // namespace
