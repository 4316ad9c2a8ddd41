// Tests of the camera commands: their lines and write-back, where cameramove and lastknownpos send the
// camera, the lock of cameradisable and what still starts under it, tracks, kept positions, camera
// paths, the report, and what each does without a game or a scene.
#include "RMScriptFactionCommandsFixture.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/camera/CameraLogicActions.h"
#include "game/camera/CameraLogicPath.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"

#include "support/TestPaths.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace
{
// Shared by the tests that start a real camera path: under the lock, from a file, and without a
// scene.
const std::wstring SamplePath = VX5ToWide(SampleGameDir().string()) + L"/Resources/data/camerapaths/uniform.xml";

/*
 The faction fixture's game (b1 101 and b2 102 of the Wardens at (1, 0) and (2, 0) from home, the
 player's r1 201 at (30, 5)) with a game scene that the camera is bound to, its focus at
 (100, 250), linear zoom 1 and angle 0.5, and no actions.
*/
class RMScriptCameraCommandsTest : public RMScriptFactionCommandsTest
{
protected:
    // The base fixture has built the game and the script by the time the scene is made, and m_log
    // exists before the body hands it to the script. Each test starts from the camera state set
    // here, and many of the expected values below are that state.
    RMScriptCameraCommandsTest() : m_scene(std::make_unique<RMEntityGameScene>(App()))
    {
        // Two error texts the tests compare word for word. %NAME% takes the tag as the line gave
        // it, so "cameratrack B1" yields "No brigade B1.".
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent("cameracommands.str",
                                 "%%LANGUAGE=en\n"
                                 "%%NAME=Strings::ScriptExceptionNoScene\n%%STRING=No scene.\n"
                                 "%%NAME=Strings::ScriptBrigadeNotFound\n%%STRING=No brigade %NAME%.\n",
                                 "en");
        // The destructor undoes this with ForgetScene, because the camera belongs to the game and
        // outlives the scene.
        Camera().BindInput(m_scene.get());
        Camera().SetFocusDirect(VX5Vector(100.0f, 250.0f));
        // Linear 1 is an actual zoom of 5, the value that cases without a zoom of their own expect
        // to find again.
        Camera().SetZoomLinear(1.0f);
        Camera().SetAngle(0.5f);
        m_script.SetLog(m_log);
    }
    // The body runs before m_scene is destroyed, so the camera drops its actions and its scene
    // while both the scene and the game still exist.
    ~RMScriptCameraCommandsTest() override
    {
        Camera().DeleteAllActions();
        // A test that has already reset m_scene makes this call with null.
        Camera().ForgetScene(m_scene.get());
    }

    CameraLogic& Camera() const { return Game().GetStrategyCamera(); }
    // Null both for an empty slot and for an action of another type, so a non-null result proves
    // that the slot is filled and with the right kind. The camera keeps ownership: the pointer is
    // good until the action is replaced, finished or deleted.
    template <class A> A* ActionIn(uint32_t slot) const { return dynamic_cast<A*>(Camera().GetAction(slot)); }
    // Looks through the slots from 0 up to SlotCount, so it also notices an action in a slot the
    // test did not think of, the lock included.
    bool NoActions() const
    {
        for (uint32_t slot = 0; slot < CameraLogic::SlotCount; ++slot)
            if (Camera().GetAction(slot) != nullptr)
                return false;
        return true;
    }
    // The id must be that of a brigade in the game, since the look-up's result is used directly.
    // Expected targets are computed from this instead of being written out as numbers.
    VX5Vector PositionOf(uint32_t id) const
    {
        VX5Vector position;
        return Game().FindBrigadeById(id)->GetPosition(position);
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
    // The script owns its log.
    std::wostringstream* m_log = new std::wostringstream;
};

// ---- Write-back

struct RoundTripCase
{
    const wchar_t* line;
    const wchar_t* written;
};

// Each case runs in a fixture of its own, so no line sees the camera or script state of another.
class RMScriptCameraRoundTripTest : public RMScriptCameraCommandsTest,
                                    public testing::WithParamInterface<RoundTripCase>
{
};

TEST_P(RMScriptCameraRoundTripTest, ShouldWriteBackWhatItReadsAndReadItAgainTheSame)
{
    const std::wstring written = RoundTrip(GetParam().line);
    EXPECT_EQ(written, GetParam().written);
    EXPECT_EQ(RoundTrip(written), written);
}

// Options come back in a fixed order whatever the order read: points, units, zoom, angle, then
// -instant, with several points keeping their own order. The first word after camerarecallpos is
// the name even when it is "-jump", and the "ford" behind it is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptCameraRoundTripTest,
    testing::Values(RoundTripCase{L"cameramove", L"cameramove"},
                    RoundTripCase{L"cameramove -zoom 3 -move 10 20 -instant -unit b1 -move 30 40 -angle 1.5",
                                  L"cameramove -move 10 20 -move 30 40 -unit b1 -zoom 3 -angle 1.5 -instant"},
                    RoundTripCase{L"cameratrack b1", L"cameratrack b1"},
                    RoundTripCase{L"cameratrack b1 -noslide", L"cameratrack b1 -noslide"},
                    RoundTripCase{L"cameradisable", L"cameradisable"}, RoundTripCase{L"cameraclear", L"cameraclear"},
                    RoundTripCase{L"cameraforceupdate", L"cameraforceupdate"},
                    RoundTripCase{L"camerareport", L"camerareport"},
                    RoundTripCase{L"cameraloadpath paths/fly.xml", L"cameraloadpath paths/fly.xml"},
                    RoundTripCase{L"camerasavepos \"the ford\"", L"camerasavepos the\\ ford"},
                    RoundTripCase{L"camerarecallpos ford -jump", L"camerarecallpos ford -jump"},
                    RoundTripCase{L"camerarecallpos -jump ford", L"camerarecallpos -jump"},
                    RoundTripCase{L"cameraclearpos ford", L"cameraclearpos ford"},
                    RoundTripCase{L"lastknownpos 101", L"lastknownpos 101"},
                    RoundTripCase{L"lastknownpos 101 -instant -zoom 3", L"lastknownpos 101 -zoom 3 -instant"}));

TEST_F(RMScriptCameraCommandsTest, ShouldRefuseLinesThatDoNotRead)
{
    // Covers values that are not numbers, missing words, and lastknownpos lines whose first word
    // is no id: it takes a number there, so neither a tag nor an option will do. The failure comes
    // from reading, before anything is executed.
    for (const wchar_t* line : {L"cameramove -move 10 x", L"cameramove -zoom far",
                                L"cameratrack", L"lastknownpos b1", L"lastknownpos -instant 101", L"lastknownpos", L"camerasavepos"})
        EXPECT_THROW(Parse(line), std::exception) << VX5ToNarrow(line);
}

// ---- Saved games: everything but the report, and a camera path only of the game's own files.

TEST_F(RMScriptCameraCommandsTest, ShouldComeBackWithASavedGameExceptTheReportAndForeignPaths)
{
    struct Case
    {
        const wchar_t* line;
        bool allowed;
    };
    // The lines are only read, not run, so the files need not exist. A refused line still parses
    // and differs in its answer alone: the path below the game directory is allowed, while the
    // absolute one, the one through the parent directory and the one with a drive letter are not.
    // The backslashes are doubled twice, once for C++ and once for the script reader, which takes
    // a backslash as an escape.
    for (const Case& c : {Case{L"cameramove -move 1 2", true}, Case{L"cameratrack b1", true},
                          Case{L"cameradisable", true}, Case{L"cameraclear", true},
                          Case{L"cameraforceupdate", true}, Case{L"camerasavepos a", true},
                          Case{L"camerarecallpos a", true}, Case{L"cameraclearpos a", true},
                          Case{L"lastknownpos 101", true}, Case{L"camerareport", false},
                          Case{L"cameraloadpath Resources/data/camerapaths/uniform.xml", true},
                          Case{L"cameraloadpath /etc/passwd", false}, Case{L"cameraloadpath ../outside.xml", false},
                          Case{L"cameraloadpath C:\\\\paths\\\\fly.xml", false}})
        EXPECT_EQ(Parse(c.line)->IsAllowedInSavedGame(), c.allowed) << VX5ToNarrow(c.line);
}

// ---- cameramove

TEST_F(RMScriptCameraCommandsTest, ShouldMoveToTheCentreOfThePointsAndTheBrigadesFound)
{
    const VX5Vector b1 = PositionOf(101);
    const VX5Vector b2 = PositionOf(102);
    struct Case
    {
        const wchar_t* line;
        VX5Vector target;
    };
    // The target is the mean of what was found: (10 + 30) / 2 = 20 and (20 + 40) / 2 = 30. An
    // unknown tag adds nothing to the sum or to the count, so the second case still divides by two
    // and not three. With nothing found, the move is still made, to the present focus.
    for (const Case& c :
         {Case{L"cameramove -move 10 20 -move 30 40 -instant", VX5Vector(20.0f, 30.0f)},
          Case{L"cameramove -move 10 20 -unit nobody -move 30 40 -instant", VX5Vector(20.0f, 30.0f)},
          Case{L"cameramove -unit b1 -unit b2 -instant", VX5Vector((b1.x + b2.x) / 2, (b1.y + b2.y) / 2)},
          Case{L"cameramove -unit b1 -move 10 20 -instant", VX5Vector((b1.x + 10) / 2, (b1.y + 20) / 2)},
          // A tag named twice counts twice.
          Case{L"cameramove -unit b1 -unit b2 -unit b1 -instant",
               VX5Vector((2 * b1.x + b2.x) / 3, (2 * b1.y + b2.y) / 3)},
          // Tags are compared exactly: B1 is nobody.
          Case{L"cameramove -unit nobody -unit B1 -instant", VX5Vector(100.0f, 250.0f)},
          Case{L"cameramove -instant", VX5Vector(100.0f, 250.0f)}})
    {
        ASSERT_EQ(Run(c.line), VX5ScriptCommand::Done) << VX5ToNarrow(c.line);
        // An instant move waits in its slot until the camera is updated, which is why its target
        // can be read here while the focus itself has not changed.
        const auto* move = ActionIn<CameraLogic::ActionMoveInstant>(CameraLogic::SlotMoveInstant);
        ASSERT_NE(move, nullptr) << VX5ToNarrow(c.line);
        EXPECT_NEAR(move->GetPosition().x, c.target.x, 1e-3f) << VX5ToNarrow(c.line);
        EXPECT_NEAR(move->GetPosition().y, c.target.y, 1e-3f) << VX5ToNarrow(c.line);
        // Empties the slot so that the next case cannot pass on the move of this one.
        Camera().DeleteAllActions();
    }
}

TEST_F(RMScriptCameraCommandsTest, ShouldTakeTheZoomAsALinearPositionAndKeepWhatIsNotGiven)
{
    struct Case
    {
        const wchar_t* line;
        float zoom;
        float angle;
    };
    const float current = Camera().GetZoom();
    // The zoom given is linear and the action holds the actual one. The values follow powers of
    // five: 0 gives 1, the fixture's 1 gives 5, and 3 gives 125. An omitted zoom or angle is
    // filled from the camera as it stands.
    for (const Case& c : {Case{L"cameramove -zoom 0 -instant", 1.0f, 0.5f},
                          Case{L"cameramove -zoom 3 -instant", 125.0f, 0.5f},
                          Case{L"cameramove -angle 1.25 -instant", current, 1.25f},
                          Case{L"cameramove -move 1 1 -instant", current, 0.5f}})
    {
        ASSERT_EQ(Run(c.line), VX5ScriptCommand::Done) << VX5ToNarrow(c.line);
        const auto* move = ActionIn<CameraLogic::ActionMoveInstant>(CameraLogic::SlotMoveInstant);
        ASSERT_NE(move, nullptr) << VX5ToNarrow(c.line);
        EXPECT_NEAR(move->GetZoom(), c.zoom, 1e-3f) << VX5ToNarrow(c.line);
        EXPECT_FLOAT_EQ(move->GetAngle(), c.angle) << VX5ToNarrow(c.line);
        Camera().DeleteAllActions();
    }
    // Pins the starting zoom as a number; otherwise the cases using "current" would compare the
    // camera merely with itself.
    EXPECT_FLOAT_EQ(current, 5.0f);
}

TEST_F(RMScriptCameraCommandsTest, ShouldFlyThereWithoutInstantAndEndATrack)
{
    // A running track is needed first, so that its empty slot further down shows that the jump
    // ended it.
    ASSERT_EQ(Run(L"cameratrack b1"), VX5ScriptCommand::Done);
    ASSERT_NE(ActionIn<CameraLogic::ActionTrack>(CameraLogic::SlotTrack), nullptr);
    ASSERT_EQ(Run(L"cameramove -move 10 20 -zoom 2 -angle 1"), VX5ScriptCommand::Done);
    const auto* jump = ActionIn<CameraLogic::ActionJump>(CameraLogic::SlotJump);
    ASSERT_NE(jump, nullptr);
    EXPECT_FLOAT_EQ(jump->GetTarget().x, 10.0f);
    EXPECT_FLOAT_EQ(jump->GetTarget().y, 20.0f);
    EXPECT_EQ(Camera().GetAction(CameraLogic::SlotTrack), nullptr);
    // Without -instant the move is a jump alone; nothing may be left in the instant slot that
    // would put the camera there at once.
    EXPECT_EQ(Camera().GetAction(CameraLogic::SlotMoveInstant), nullptr);
}

// ---- The lock

TEST_F(RMScriptCameraCommandsTest, ShouldLockJumpsAndMovesButNotTracksOrPathsUntilCleared)
{
    // Kept before the lock is set, so the recall lines below have a position to go to. Without it
    // their empty slots would prove nothing about the lock.
    Run(L"camerasavepos ford");
    ASSERT_EQ(Run(L"cameradisable"), VX5ScriptCommand::Done);
    CameraLogic::Action* lock = Camera().GetAction(CameraLogic::SlotDisable);
    ASSERT_NE(lock, nullptr);
    // A second lock is refused: the first stays.
    ASSERT_EQ(Run(L"cameradisable"), VX5ScriptCommand::Done);
    EXPECT_EQ(Camera().GetAction(CameraLogic::SlotDisable), lock);

    // A locked camera is no error for a script: each line answers Done and simply starts nothing.
    // The lines cover both ways of moving, by jump and at once, for all three commands.
    for (const wchar_t* line : {L"cameramove -move 10 20", L"cameramove -move 10 20 -instant",
                                L"camerarecallpos ford", L"camerarecallpos ford -jump", L"lastknownpos 101",
                                L"lastknownpos 101 -instant"})
    {
        EXPECT_EQ(Run(line), VX5ScriptCommand::Done) << VX5ToNarrow(line);
        EXPECT_EQ(Camera().GetAction(CameraLogic::SlotJump), nullptr) << VX5ToNarrow(line);
        EXPECT_EQ(Camera().GetAction(CameraLogic::SlotMoveInstant), nullptr) << VX5ToNarrow(line);
    }
    // Tracks and paths start in spite of the lock, and starting them does not lift it, as the
    // check of the same lock action afterwards shows.
    EXPECT_EQ(Run(L"cameratrack b1"), VX5ScriptCommand::Done);
    EXPECT_NE(ActionIn<CameraLogic::ActionTrack>(CameraLogic::SlotTrack), nullptr);
    EXPECT_EQ(Run(L"cameraloadpath " + SamplePath), VX5ScriptCommand::Done);
    EXPECT_NE(ActionIn<CameraLogic::ActionPath>(CameraLogic::SlotPath), nullptr);
    EXPECT_EQ(Camera().GetAction(CameraLogic::SlotDisable), lock);

    // Clears the lock together with the track and the path started above. The jump that follows
    // shows that the camera can be moved again.
    ASSERT_EQ(Run(L"cameraclear"), VX5ScriptCommand::Done);
    EXPECT_TRUE(NoActions());
    ASSERT_EQ(Run(L"cameramove -move 10 20"), VX5ScriptCommand::Done);
    EXPECT_NE(ActionIn<CameraLogic::ActionJump>(CameraLogic::SlotJump), nullptr);
}

// ---- cameratrack

TEST_F(RMScriptCameraCommandsTest, ShouldTrackTheTaggedBrigadeAloneAndFollowNeitherZoomNorAngle)
{
    ASSERT_EQ(Run(L"cameratrack b2 -noslide"), VX5ScriptCommand::Done);
    const auto* track = ActionIn<CameraLogic::ActionTrack>(CameraLogic::SlotTrack);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetObjectCount(), 1u);
    EXPECT_FALSE(track->GetFollowZoom());
    EXPECT_FALSE(track->GetFollowAngle());
    // A second track takes the slot.
    ASSERT_EQ(Run(L"cameratrack b1"), VX5ScriptCommand::Done);
    EXPECT_NE(ActionIn<CameraLogic::ActionTrack>(CameraLogic::SlotTrack), track);

    // Tags are matched by case here too, but an unknown one raises an error, whereas cameramove
    // passes over it.
    EXPECT_EQ(RunError(L"cameratrack B1"), "No brigade B1.");
}

// ---- Kept positions

TEST_F(RMScriptCameraCommandsTest, ShouldKeepTheFirstPositionOfANameAndRecallItAtOnceOrByJump)
{
    Run(L"camerasavepos ford");
    // Moves the camera between the two saves under one name, so the recall can tell which was
    // kept: (100, 250) from the first or (400, 50) from the second.
    Camera().SetFocusDirect(VX5Vector(400.0f, 50.0f));
    Camera().SetZoomLinear(2.0f);
    Run(L"camerasavepos ford");
    Run(L"camerasavepos bridge");

    ASSERT_EQ(Run(L"camerarecallpos ford"), VX5ScriptCommand::Done);
    const auto* move = ActionIn<CameraLogic::ActionMoveInstant>(CameraLogic::SlotMoveInstant);
    ASSERT_NE(move, nullptr);
    EXPECT_FLOAT_EQ(move->GetPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(move->GetPosition().y, 250.0f);
    // Recalled as the actual zoom 5 of linear 1, not that of the linear 2 set before the second
    // save.
    EXPECT_NEAR(move->GetZoom(), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(move->GetAngle(), 0.5f);
    Camera().DeleteAllActions();

    // "-jump" before the name is the name, which was never kept.
    ASSERT_EQ(Run(L"camerarecallpos -jump ford"), VX5ScriptCommand::Done);
    EXPECT_TRUE(NoActions());
    ASSERT_EQ(Run(L"camerarecallpos ford -jump"), VX5ScriptCommand::Done);
    const auto* jump = ActionIn<CameraLogic::ActionJump>(CameraLogic::SlotJump);
    ASSERT_NE(jump, nullptr);
    EXPECT_FLOAT_EQ(jump->GetTarget().x, 100.0f);
    Camera().DeleteAllActions();

    // Clearing a name that was not kept is harmless, and recalling a cleared one answers Done and
    // starts nothing. "bridge" must survive, since clearing takes one name and not the whole list.
    ASSERT_EQ(Run(L"cameraclearpos ford"), VX5ScriptCommand::Done);
    ASSERT_EQ(Run(L"cameraclearpos nowhere"), VX5ScriptCommand::Done);
    ASSERT_EQ(Run(L"camerarecallpos ford"), VX5ScriptCommand::Done);
    EXPECT_TRUE(NoActions());
    EXPECT_EQ(Camera().GetSavedPositions().count(L"bridge"), 1u);
}

// ---- lastknownpos

TEST_F(RMScriptCameraCommandsTest, ShouldGoToTheLastKnownOrCurrentPositionWithTheZoomAsGiven)
{
    RMBrigade& b1 = *Game().FindBrigadeById(101);
    const VX5Vector here = PositionOf(101);
    struct Case
    {
        // Copied into the brigade before the line runs. When "moves" is false, the target and the
        // zoom are not looked at.
        bool useLast;
        VX5Vector last;
        const wchar_t* line;
        bool moves;
        VX5Vector target;
        float zoom;
    };
    // The zoom here is the actual one: "-zoom 3" gives 3, where cameramove turns the same 3 into
    // 125. In that case a last position is recorded but not in use, so the brigade's present place
    // wins. A default-constructed vector stands for a position not recorded.
    for (const Case& c : {Case{false, VX5Vector(), L"lastknownpos 101 -instant", true, here, 5.0f},
                          Case{false, VX5Vector(7, 8), L"lastknownpos 101 -zoom 3 -instant", true, here, 3.0f},
                          Case{true, VX5Vector(7, 8), L"lastknownpos 101 -instant", true, VX5Vector(7, 8), 5.0f},
                          // Set but never recorded: nothing moves.
                          Case{true, VX5Vector(), L"lastknownpos 101 -instant", false, VX5Vector(), 0.0f}})
    {
        b1.useLastKnownPosition = c.useLast;
        b1.lastKnownPosition = c.last;
        ASSERT_EQ(Run(c.line), VX5ScriptCommand::Done) << VX5ToNarrow(c.line);
        const auto* move = ActionIn<CameraLogic::ActionMoveInstant>(CameraLogic::SlotMoveInstant);
        ASSERT_EQ(move != nullptr, c.moves) << VX5ToNarrow(c.line);
        if (move != nullptr)
        {
            EXPECT_FLOAT_EQ(move->GetPosition().x, c.target.x) << VX5ToNarrow(c.line);
            EXPECT_FLOAT_EQ(move->GetPosition().y, c.target.y) << VX5ToNarrow(c.line);
            EXPECT_NEAR(move->GetZoom(), c.zoom, 1e-4f) << VX5ToNarrow(c.line);
            EXPECT_FLOAT_EQ(move->GetAngle(), 0.5f) << VX5ToNarrow(c.line);
        }
        Camera().DeleteAllActions();
    }
    // The last case left the flag set with no recorded position, under which this line would move
    // nothing and the jump could not be checked.
    b1.useLastKnownPosition = false;
    ASSERT_EQ(Run(L"lastknownpos 101"), VX5ScriptCommand::Done);
    EXPECT_NE(ActionIn<CameraLogic::ActionJump>(CameraLogic::SlotJump), nullptr);
    EXPECT_EQ(RunError(L"lastknownpos 999"), "No brigade with id 999 could be found.");
}

// ---- Paths, the forced update and the report

TEST_F(RMScriptCameraCommandsTest, ShouldStartAPathFromAFileAndLeaveTheCameraAsItWasForABadOne)
{
    // Compares with the text that stands for no exception, so any error passes and its wording
    // stays open.
    EXPECT_NE(RunError(L"cameraloadpath " + VX5ToWide(TestDataDir().string()) + L"/no-such-path.xml"),
              "(nothing thrown)");
    // The failed load must not leave a half-started path in a slot.
    EXPECT_TRUE(NoActions());
    ASSERT_EQ(Run(L"cameraloadpath " + SamplePath), VX5ScriptCommand::Done);
    EXPECT_NE(ActionIn<CameraLogic::ActionPath>(CameraLogic::SlotPath), nullptr);
}

TEST_F(RMScriptCameraCommandsTest, ShouldApplyAnInstantMoveAtOnceWhenForced)
{
    // This fills the slot only. The forced update then carries the move out and removes it, so
    // both the new focus and the empty slot are checked.
    Run(L"cameramove -move 20 30 -instant");
    ASSERT_EQ(Run(L"cameraforceupdate"), VX5ScriptCommand::Done);
    EXPECT_FLOAT_EQ(Camera().GetFocus().x, 20.0f);
    EXPECT_FLOAT_EQ(Camera().GetFocus().y, 30.0f);
    EXPECT_EQ(Camera().GetAction(CameraLogic::SlotMoveInstant), nullptr);
}

TEST_F(RMScriptCameraCommandsTest, ShouldReportTheCameraInSixLines)
{
    ASSERT_EQ(Run(L"camerareport"), VX5ScriptCommand::Done);
    // Taken from the camera itself, so this line of the report is checked for its format and for
    // agreeing with the camera, not for the geometry.
    const VX5Vector3D eye = Camera().GetCameraPosition();
    std::wostringstream expected;
    // The direction is the cosine and sine of the angle: 0.5 prints as (0.877583,0.479426) with a
    // stream's default six digits. The report has to use the same default formatting, since the
    // whole text is compared.
    expected << L"Camera Position: (100,250)\nZoom Pos Linear: 1\nZoom Pos Actual: 5\nCamera Angle: 0.5\n"
             << L"Camera Dir: (" << std::cos(0.5f) << L',' << std::sin(0.5f) << L")\n"
             << L"Actual Camera Position: (" << eye.x << L',' << eye.y << L',' << eye.z << L")\n";
    EXPECT_EQ(m_log->str(), expected.str());
}

// ---- No scene, no game

TEST_F(RMScriptCameraCommandsTest, ShouldRaiseTheNoSceneTextOnlyWhereTheSceneIsNeeded)
{
    // The camera lets go of the scene before it is destroyed, so that it does not hold a pointer
    // to a dead one.
    Camera().ForgetScene(m_scene.get());
    m_scene.reset();
    // The tag b1 and the id 101 do exist, so the missing scene is the one thing these lines can
    // fail on.
    for (const wchar_t* line : {L"cameramove -move 1 2", L"cameratrack b1", L"cameradisable", L"cameraclear",
                                L"lastknownpos 101"})
        EXPECT_EQ(RunError(line), "No scene.") << VX5ToNarrow(line);
    // These work on the camera and its kept positions alone. The order matters a little: "a" is
    // saved before it is recalled and cleared.
    for (const wchar_t* line : {L"camerasavepos a", L"camerarecallpos a", L"cameraclearpos a", L"cameraforceupdate",
                                L"camerareport"})
        EXPECT_EQ(Run(line), VX5ScriptCommand::Done) << VX5ToNarrow(line);
    EXPECT_EQ(Run(L"cameraloadpath " + SamplePath), VX5ScriptCommand::Done);
}

// Uses no fixture, since the fixture would bring a game with it.
TEST(RMScriptCameraCommandsWithoutGameTest, ShouldAnswerCannotActWithoutAGame)
{
    RMApp application(nullptr);
    VX5Script script(&application.GetScriptManager(), L"test");
    // Reading a line needs no game; acting on it does. The missing file and the unknown tag and id
    // raise no error here, which shows that the game is asked for before anything is looked up or
    // loaded.
    for (const wchar_t* line :
         {L"cameramove -move 1 2", L"cameratrack b1", L"cameradisable", L"cameraclear", L"cameraforceupdate",
          L"camerareport", L"cameraloadpath missing.xml", L"camerasavepos a", L"camerarecallpos a",
          L"cameraclearpos a", L"lastknownpos 101"})
        EXPECT_EQ(application.GetScriptManager().ParseCommand(line)->Execute(0.0f, 0.0f, script),
                  VX5ScriptCommand::CannotAct)
            << VX5ToNarrow(line);
}
} // namespace
