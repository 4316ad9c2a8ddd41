// CameraLogicTest: the controller's values, setters, positions and history, and how it places the render
// camera.
#include "game/camera/CameraLogic.h"

#include "game/camera/CameraLogicActions.h"
#include "game/camera/CameraTestSupport.h"
#include "platform/PlatformOpenALSoundDevice.h"
#include "support/EntityTestSupport.h"
#include "support/SoundTestSupport.h"
#include "support/ThrownMessage.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5InputBinding.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5SoundManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

namespace
{
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Infinity = std::numeric_limits<float>::infinity();

TEST(CameraLogicValues, ShouldStartAtTheMapCentreLookingDownTheMap)
{
    const CameraLogic camera;
    EXPECT_EQ(camera.GetFocus(), VX5Vector(700.0f, 680.0f));
    EXPECT_EQ(camera.GetHeading(), VX5Vector(0.0f, -1.0f));
    EXPECT_FLOAT_EQ(camera.GetAngle(), -std::numbers::pi_v<float> / 2.0f);
    EXPECT_EQ(camera.GetZoomLinear(), 0.0f);
    EXPECT_EQ(camera.GetZoom(), 0.0f);
    EXPECT_EQ(camera.GetUpdateState(), CameraLogic::Unchanged);
    EXPECT_FLOAT_EQ(camera.GetPanSpeedFactor(), 1.0f);
    EXPECT_TRUE(camera.GetHistory().empty());
}

TEST(CameraLogicValues, ShouldKeepZoomAndLinearZoomTogether)
{
    CameraLogic camera;
    camera.SetZoomLinear(2.0f);
    EXPECT_FLOAT_EQ(camera.GetZoom(), 25.0f);
    EXPECT_EQ(camera.GetUpdateState(), CameraLogic::Changed);
    camera.SetZoom(125.0f);
    EXPECT_FLOAT_EQ(camera.GetZoomLinear(), 3.0f);
    // The pan speeds up once the zoom is beyond the pan zoom offset.
    EXPECT_FLOAT_EQ(camera.GetPanSpeedFactor(), (125.0f - 8.0f) * 0.33333334f);
    camera.SetAngle(0.0f);
    EXPECT_EQ(camera.GetHeading(), VX5Vector(1.0f, 0.0f));
}

struct RefusedValue
{
    const char* name;
    std::function<void(CameraLogic&)> set;
    const wchar_t* message;
};

class CameraLogicRefusedValues : public testing::TestWithParam<RefusedValue>
{
};

TEST_P(CameraLogicRefusedValues, ShouldRefuseAValueThatIsNotAFiniteNumberAndKeepTheCamera)
{
    CameraLogic camera;
    camera.SetZoomLinear(1.0f);
    EXPECT_EQ(ThrownMessage([&] { GetParam().set(camera); }), GetParam().message);
    EXPECT_EQ(camera.GetFocus(), VX5Vector(700.0f, 680.0f));
    EXPECT_FLOAT_EQ(camera.GetAngle(), -std::numbers::pi_v<float> / 2.0f);
    EXPECT_EQ(camera.GetZoomLinear(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, CameraLogicRefusedValues,
    testing::Values(
        RefusedValue{"FocusNaN", [](CameraLogic& c) { c.SetFocus(VX5Vector(NaN, 3.0f)); },
                     L"The camera's focus point (nan, 3) is not a finite number."},
        RefusedValue{"FocusInfinite", [](CameraLogic& c) { c.SetFocus(VX5Vector(1.0f, -Infinity)); },
                     L"The camera's focus point (1, -inf) is not a finite number."},
        RefusedValue{"AngleNaN", [](CameraLogic& c) { c.SetAngle(NaN); },
                     L"The camera's angle nan is not a finite number."},
        RefusedValue{"ZoomInfinite", [](CameraLogic& c) { c.SetZoomLinear(Infinity); },
                     L"The camera's linear zoom inf is not a finite number."},
        RefusedValue{"JumpNaN",
                     [](CameraLogic& c) { c.JumpTo(nullptr, VX5Vector(NaN, 1.0f), true, 5.0f, 0.0f); },
                     L"The camera cannot move to (nan, 1) with zoom 5.000000 and angle 0.000000."}),
    [](const testing::TestParamInfo<RefusedValue>& info) { return std::string(info.param.name); });

TEST(CameraLogicValues, ShouldJumpToTheClosestViewWhenTheZoomWasNeverSet)
{
    CameraLogic camera;
    ASSERT_TRUE(camera.JumpTo(nullptr, VX5Vector(720.0f, 680.0f), true, camera.GetZoom(), 0.0f));
    camera.DeleteAllActions();
    EXPECT_EQ(camera.GetZoomLinear(), 0.0f);
    EXPECT_EQ(camera.GetZoom(), 1.0f);
}

TEST(CameraLogicValues, ShouldMoveAtOnceWithoutAnimationKeepingWhatIsInfinite)
{
    CameraLogic camera;
    camera.SetZoom(25.0f);
    camera.SetAngle(0.5f);
    ASSERT_TRUE(camera.JumpTo(nullptr, VX5Vector(10.0f, 20.0f), false, Infinity, Infinity));
    camera.Think(16.0f);
    EXPECT_EQ(camera.GetAction(CameraLogic::SlotMoveInstant), nullptr) << "an instant move lasts one frame";
    EXPECT_EQ(camera.GetFocus(), VX5Vector(10.0f, 20.0f));
    EXPECT_FLOAT_EQ(camera.GetZoom(), 25.0f);
    EXPECT_EQ(camera.GetAngle(), 0.5f);
}

// ---- Saved positions and the history

TEST(CameraLogicPositions, ShouldKeepTheFirstRecordOfANameAndForgetAClearedOne)
{
    CameraLogic camera;
    camera.SetFocus(VX5Vector(10.0f, 10.0f));
    camera.SavePosition(L"gate");
    camera.SetFocus(VX5Vector(50.0f, 50.0f));
    camera.SavePosition(L"gate");
    ASSERT_EQ(camera.GetSavedPositions().count(L"gate"), 1u);
    EXPECT_EQ(camera.GetSavedPositions().at(L"gate").focus, VX5Vector(10.0f, 10.0f));
    EXPECT_FALSE(camera.RecallPosition(L"gate", true)) << "no scene to recall it in";
    camera.ClearPosition(L"gate");
    camera.ClearPosition(L"never saved");
    EXPECT_TRUE(camera.GetSavedPositions().empty());
}

TEST(CameraLogicHistory, ShouldKeepTheLastFiftyPositionsOfSixtyJumps)
{
    CameraLogic camera;
    camera.SetZoom(25.0f);
    for (int32_t jump = 1; jump <= 60; ++jump)
        ASSERT_TRUE(
            camera.JumpTo(nullptr, VX5Vector(100.0f * static_cast<float>(jump), 0.0f), true, 25.0f, 0.0f));
    camera.DeleteAllActions();
    const auto& history = camera.GetHistory();
    ASSERT_EQ(history.size(), 50u);
    EXPECT_EQ(history.front().focus, VX5Vector(1100.0f, 0.0f));
    EXPECT_EQ(history.back().focus, VX5Vector(6000.0f, 0.0f));
    EXPECT_EQ(camera.GetHistoryIndex(), 49u);
}

TEST(CameraLogicHistory, ShouldStepBackAndForwardAndDropTheLaterEntriesOnTheNextPush)
{
    CameraLogic camera;
    for (float x : {1.0f, 2.0f, 3.0f})
    {
        camera.SetFocus(VX5Vector(x, 0.0f));
        camera.SetAngle(x);
        camera.PushHistory();
    }
    camera.HistoryForward();
    EXPECT_EQ(camera.GetFocus().x, 3.0f) << "nothing lies beyond the newest entry";
    camera.HistoryBack();
    camera.HistoryBack();
    EXPECT_EQ(camera.GetFocus(), VX5Vector(1.0f, 0.0f));
    EXPECT_EQ(camera.GetAngle(), 1.0f);
    camera.HistoryBack();
    EXPECT_EQ(camera.GetHistoryIndex(), 0u) << "nothing lies before the oldest entry";
    camera.HistoryForward();
    EXPECT_EQ(camera.GetFocus(), VX5Vector(2.0f, 0.0f));
    camera.PushHistory();
    ASSERT_EQ(camera.GetHistory().size(), 3u);
    EXPECT_EQ(camera.GetHistory().back().focus, VX5Vector(2.0f, 0.0f))
        << "the entry after the current one went";
}

TEST(CameraLogicHistory, ShouldNotMoveWhileDisabledOrWithFewerThanTwoEntries)
{
    CameraLogic camera;
    camera.PushHistory();
    camera.SetFocus(VX5Vector(5.0f, 5.0f));
    camera.HistoryBack();
    EXPECT_EQ(camera.GetFocus(), VX5Vector(5.0f, 5.0f));
    camera.PushHistory();
    camera.Disable();
    camera.HistoryBack();
    EXPECT_EQ(camera.GetFocus(), VX5Vector(5.0f, 5.0f));
    EXPECT_NE(camera.GetAction(CameraLogic::SlotDisable), nullptr);
}

// ---- Placing the render camera

using CameraLogicPlacement = CameraFixture;

TEST_F(CameraLogicPlacement, ShouldHoldTheLinearZoomBetweenZeroAndTheMaximumAfterOneUpdate)
{
    Camera().SetZoomLinear(6.0f);
    Camera().UpdateCamera(0.0f, m_scene);
    EXPECT_FLOAT_EQ(Camera().GetZoomLinear(), 4.7f);
    EXPECT_FLOAT_EQ(Camera().GetZoom(), std::pow(5.0f, 4.7f));
    Camera().SetZoomLinear(-1.0f);
    Camera().UpdateCamera(0.0f, m_scene);
    EXPECT_EQ(Camera().GetZoomLinear(), 0.0f);
    EXPECT_EQ(Camera().GetZoom(), 1.0f);
}

TEST_F(CameraLogicPlacement, ShouldPlaceTheCameraBehindAndAboveTheFocusByTheZoomPath)
{
    Camera().SetFocus(VX5Vector(30.0f, 20.0f));
    Camera().SetAngle(0.0f);
    Camera().SetZoomLinear(3.0f); // zoom 125: d = 75, h = 101, above the terrain test
    Camera().UpdateCamera(0.0f, m_scene);
    const VX5Vector3D& position = RenderCamera().GetPosition();
    EXPECT_NEAR(position.x, 20.0f, 1e-3f);
    EXPECT_NEAR(position.y, 101.0f, 1e-2f);
    EXPECT_NEAR(position.z, 30.0f - 75.0f, 1e-2f);
    const float pitch = std::atan(101.0f / 75.0f);
    const VX5Vector3D& direction = RenderCamera().GetDirection();
    EXPECT_NEAR(direction.x, 0.0f, 1e-5f);
    EXPECT_NEAR(direction.y, -std::sin(pitch), 1e-4f);
    EXPECT_NEAR(direction.z, std::cos(pitch), 1e-4f);
    // Seen from so high the terrain would reach 196 units; the 3-D view stops it at 60.
    EXPECT_FLOAT_EQ(Terrain().GetVisibilityDistance(), 60.0f);
    EXPECT_FLOAT_EQ(RenderCamera().GetNearDistance(), 1.2f);
    m_scene->SetStrategyMapBlend(1.0f);
    Camera().UpdateCamera(0.0f, m_scene);
    EXPECT_NEAR(Terrain().GetVisibilityDistance(),
                101.0f / std::sin(pitch - std::numbers::pi_v<float> / 8.0f), 0.05f);
}

// A zoom path whose curve bulges out to a height of 2e31: the ground stays in the near box at
// every zoom the search tries, and it stops at the maximum linear zoom with a finite camera.
TEST_F(CameraLogicPlacement, ShouldRaiseTheZoomNoHigherThanItsMaximumWhenNothingClearsTheGround)
{
    std::unique_ptr<VX5PathSegment> bulging;
    VX5ParsePathData("M 0 1 C 400 800 1 22222222222222222222222222222222 2 3", &VX5AppendPathData, &bulging);
    Camera().SetZoomPath(std::move(bulging));
    Camera().SetFocus(VX5Vector(40.0f, 40.0f));
    Camera().SetZoomLinear(1.0f);
    Camera().UpdateCamera(0.0f, m_scene);
    EXPECT_GT(Camera().GetZoomLinear(), 1.0f);
    EXPECT_LE(Camera().GetZoomLinear(), 4.7f);
    EXPECT_TRUE(std::isfinite(Camera().GetZoom()));
    const VX5Vector3D& position = RenderCamera().GetPosition();
    EXPECT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z));
}

// A zoom path that puts the camera a billion units off the map: the terrain test looks only at the
// map's own cells, ends, and keeps the zoom.
TEST_F(CameraLogicPlacement, ShouldEndTheTerrainTestOfACameraFarOffTheMap)
{
    std::unique_ptr<VX5PathSegment> far;
    VX5ParsePathData("M 1000000000 5 L 1000002000 5", &VX5AppendPathData, &far);
    Camera().SetZoomPath(std::move(far));
    Camera().SetFocus(VX5Vector(40.0f, 40.0f));
    Camera().SetZoomLinear(1.0f);
    Camera().UpdateCamera(0.0f, m_scene);
    EXPECT_EQ(Camera().GetZoomLinear(), 1.0f);
    EXPECT_NEAR(RenderCamera().GetPosition().x, 1.0e9f, 1.0e3f);
}

struct ClampCase
{
    VX5Vector asked;
    VX5Vector held;
};

class CameraLogicClamp : public CameraFixture, public testing::WithParamInterface<ClampCase>
{
};

// The playable rectangle runs from patch index 0 to 1 in each direction, 40 units a patch.
TEST_P(CameraLogicClamp, ShouldMoveTheFocusOntoTheNearestEdgeInEachCoordinate)
{
    Camera().SetFocusAndZoom(GetParam().asked, 25.0f);
    EXPECT_EQ(Camera().GetFocus(), GetParam().held);
    EXPECT_FLOAT_EQ(Camera().GetZoomLinear(), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Edges, CameraLogicClamp,
                         testing::Values(ClampCase{VX5Vector(20.0f, 30.0f), VX5Vector(20.0f, 30.0f)},
                                         ClampCase{VX5Vector(-5.0f, 30.0f), VX5Vector(0.0f, 30.0f)},
                                         ClampCase{VX5Vector(20.0f, 41.0f), VX5Vector(20.0f, 40.0f)},
                                         ClampCase{VX5Vector(700.0f, -680.0f), VX5Vector(40.0f, 0.0f)}));

// ---- The settings file

struct ConfigCase
{
    const char* name;
    const char* text; // none: no file
    float length;     // of the zoom path afterwards; 0: none
    bool logged;      // one log line naming the file
};

void PrintTo(const ConfigCase& c, std::ostream* out)
{
    *out << c.name;
}

class CameraLogicConfig : public CameraFixture, public testing::WithParamInterface<ConfigCase>
{
};

// The reader says nothing to its caller: a file it cannot use is named in the log, and a file it
// cannot read at all leaves the zoom path as it was (the fixture's, 2000 long).
TEST_P(CameraLogicConfig, ShouldReadTheZoomPathOrNameTheFileInTheLog)
{
    const ConfigCase& c = GetParam();
    if (c.text != nullptr)
        m_folder.Write("resources/data/camera.xnt", c.text);
    ScopedDebugCapture debug;
    EXPECT_NO_THROW(Camera().LoadConfig());
    const VX5PathSegment* path = Camera().GetZoomPath();
    if (c.length == 0.0f)
        EXPECT_EQ(path, nullptr);
    else
    {
        ASSERT_NE(path, nullptr);
        EXPECT_NEAR(path->GetChainLength(), c.length, 1e-2f);
    }
    const auto naming = std::count_if(debug.Lines().begin(), debug.Lines().end(), [](const std::string& line)
                                      { return line.find("camera.xnt") != std::string::npos; });
    EXPECT_EQ(naming, c.logged ? 1 : 0) << debug.Text();
}

INSTANTIATE_TEST_SUITE_P(
    Files, CameraLogicConfig,
    testing::Values(ConfigCase{"Readable", "<camera><zoompath>M 0 1 L 3 5</zoompath></camera>", 5.0f, false},
                    ConfigCase{"Missing", nullptr, 2000.0f, true},
                    ConfigCase{"NotWellFormed", "<camera><zoompath>M 0 1 L 3 5</camera>", 2000.0f, true},
                    ConfigCase{"WithoutASegment", "<camera><zoompath>M 4 3</zoompath></camera>", 0.0f, true}),
    [](const testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

// ---- Input

struct AxisCase
{
    const char* name;
    uint32_t slot;
    uint32_t code;
    VX5Vector input; // (x, y) of the pans, (zoom, rotation) of the zoom/rotate actions
};

void PrintTo(const AxisCase& c, std::ostream* out)
{
    *out << c.name << " " << c.code;
}

class CameraLogicAxes : public CameraFixture, public testing::WithParamInterface<AxisCase>
{
protected:
    // An axis-only binding of the name on a key: the key's axis event starts the action and feeds it.
    VX5InputAxis Bind(const char* name, uint32_t code) const
    {
        VX5InputAxis axis;
        axis.device = VX5InputKeyboardId();
        axis.kind = VX5InputAxis::ByKey;
        axis.id.Data1 = 0x87; // F24, bound to nothing else
        axis.axisId = code;
        axis.sensitivity = 0.5f;
        VX5InputCallbackBinding binding;
        binding.axes.insert(axis);
        App()->GetInputManager().AddBinding(name, binding);
        return axis;
    }
    VX5Vector InputOf(uint32_t slot) const
    {
        CameraLogic::Action* action = Camera().GetAction(slot);
        if (auto* pan = dynamic_cast<CameraLogic::InertiaPan*>(action))
            return pan->GetInput();
        if (auto* drag = dynamic_cast<CameraLogic::ActionCursorPan*>(action))
            return drag->GetInput();
        if (auto* zoom = dynamic_cast<CameraLogic::ActionInertiaZoomRotate*>(action))
            return VX5Vector(zoom->GetZoomInput(), zoom->GetRotationInput());
        if (auto* zoom = dynamic_cast<CameraLogic::ActionCursorZoomRotate*>(action))
            return VX5Vector(zoom->GetZoomInput(), zoom->GetRotationInput());
        return VX5Vector(NaN, NaN);
    }
};

TEST_P(CameraLogicAxes, ShouldStartTheActionAndFeedTheComponentOfTheCode)
{
    const AxisCase& c = GetParam();
    App()->GetInputManager().AxisEvent(Bind(c.name, c.code), 4.0f, false);
    ASSERT_NE(Camera().GetAction(c.slot), nullptr);
    EXPECT_EQ(InputOf(c.slot), c.input);
}

INSTANTIATE_TEST_SUITE_P(CodeTable, CameraLogicAxes,
                         testing::Values(AxisCase{"Pan", 1, 1, VX5Vector(0.0f, -2.0f)},
                                         AxisCase{"Pan", 1, 2, VX5Vector(0.0f, 2.0f)},
                                         AxisCase{"Pan", 1, 3, VX5Vector(-2.0f, 0.0f)},
                                         AxisCase{"Pan", 1, 4, VX5Vector(2.0f, 0.0f)},
                                         AxisCase{"CursorPan", 3, 1, VX5Vector(0.0f, 2.0f)},
                                         AxisCase{"CursorPan", 3, 2, VX5Vector(0.0f, -2.0f)},
                                         AxisCase{"CursorPan", 3, 3, VX5Vector(2.0f, 0.0f)},
                                         AxisCase{"CursorPan", 3, 4, VX5Vector(-2.0f, 0.0f)},
                                         AxisCase{"InertiaZoomRotate", 4, 1, VX5Vector(2.0f, 0.0f)},
                                         AxisCase{"InertiaZoomRotate", 4, 2, VX5Vector(-2.0f, 0.0f)},
                                         AxisCase{"InertiaZoomRotate", 4, 3, VX5Vector(0.0f, -2.0f)},
                                         AxisCase{"InertiaZoomRotate", 4, 4, VX5Vector(0.0f, 2.0f)},
                                         AxisCase{"CursorZoomRotate", 5, 1, VX5Vector(2.0f, 0.0f)},
                                         AxisCase{"CursorZoomRotate", 5, 2, VX5Vector(-2.0f, 0.0f)},
                                         AxisCase{"CursorZoomRotate", 5, 3, VX5Vector(0.0f, 2.0f)},
                                         AxisCase{"CursorZoomRotate", 5, 4, VX5Vector(0.0f, -2.0f)}));

TEST_F(CameraLogicAxes, ShouldRaiseForAnAxisCodeOutsideOneToFour)
{
    const VX5InputAxis axis = Bind("Pan", 5);
    EXPECT_EQ(ThrownMessage([&] { App()->GetInputManager().AxisEvent(axis, 1.0f, false); }),
              L"Camera input 'Pan' cannot use axis 5.");
}

TEST_F(CameraLogicAxes, ShouldLeaveARunningPanAsItIsWhenPanStartsAgain)
{
    const VX5InputAxis axis = Bind("Pan", 4);
    App()->GetInputManager().AxisEvent(axis, 4.0f, false);
    auto* pan = ActionIn<CameraLogic::ActionPan>(CameraLogic::SlotPan);
    ASSERT_NE(pan, nullptr);
    App()->GetInputManager().AxisEvent(axis, 4.0f, false);
    EXPECT_EQ(Camera().GetAction(CameraLogic::SlotPan), pan);
    EXPECT_EQ(pan->GetInput(), VX5Vector(4.0f, 0.0f));
}

TEST_F(CameraLogicAxes, ShouldCreateNothingFromInputWhileDisabled)
{
    Camera().Disable();
    App()->GetInputManager().AxisEvent(Bind("Pan", 4), 4.0f, false);
    EXPECT_EQ(Camera().GetAction(CameraLogic::SlotPan), nullptr);
}

// ---- The terrain test

class CameraLogicHill : public CameraFixture
{
protected:
    // A hill in the middle of the map, 30 units high over a flat ground.
    static TerrainTestMap::Options Hill()
    {
        TerrainTestMap::Options options;
        options.height = [](uint32_t i, uint32_t j) { return i >= 3 && i <= 5 && j >= 3 && j <= 5 ? 30 : 0; };
        return options;
    }
    // The sound manager plays on a loopback device, from which the listener is read back.
    CameraLogicHill() : CameraFixture(Hill())
    {
        auto* sound = new VX5SoundManager(App());
        App()->SetSoundManager(sound);
        sound->Init(App(), OpenLoopbackDevice());
    }

    PlatformSoundListener HeardListener() const
    {
        PlatformSoundListener listener;
        const VX5SoundManager* sound = App()->GetSoundManager();
        EXPECT_TRUE(sound->GetDevice() != nullptr && sound->GetDevice()->GetListener(&listener));
        return listener;
    }

    // Whether the camera at that linear zoom, looking at the hill from the south, keeps it.
    bool Kept(float zoomLinear) const
    {
        Camera().SetFocus(VX5Vector(40.0f, 40.0f));
        Camera().SetAngle(0.0f);
        Camera().SetZoomLinear(zoomLinear);
        Camera().UpdateCamera(0.0f, m_scene);
        return Camera().GetZoomLinear() == zoomLinear;
    }
};

TEST_F(CameraLogicHill, ShouldRaiseTheZoomJustClearOfTheHillInHalvingSteps)
{
    EXPECT_FALSE(Kept(1.0f)) << "the near plane cuts into the hill at linear zoom 1";
    const float cleared = Camera().GetZoomLinear();
    EXPECT_GT(cleared, 1.0f);
    EXPECT_LT(cleared, 3.0f);
    // The steps 2, 1, 0.5, ... end with one below 0.01 (0.0078125): the answer lies on that
    // grid, and the last step up came from a point that hit.
    EXPECT_EQ(std::fmod(cleared - 1.0f, 0.0078125f), 0.0f) << cleared;
    EXPECT_TRUE(Kept(cleared));
    EXPECT_FALSE(Kept(cleared - 0.015625f)) << "the search stepped up from there";
}

// Over the hill from the south (heading (1, 0)) the camera stands d behind the focus along map x
// (world z) and h high, (d, h) = (0.6, 0.8) zoom + (0, 1); it looks down at p = atan(h / d). The near
// plane is a fiftieth of the view distance (h over sin(p - pi/8), at most the 3-D view's 60), at most
// h / 2. The listener stands at the camera's height, ahead along the view turned down by a sixteenth
// of the field of view, by the near plane or as far as 5 above the ground if that is nearer. At
// linear zoom 3 no search runs; at 1 the search has raised the zoom clear of the hill.
TEST_F(CameraLogicHill, ShouldPlaceTheCameraAndTheListenerAsWorkedOutFromTheZoomPath)
{
    for (const float asked : {3.0f, 1.0f})
    {
        SCOPED_TRACE(asked);
        Kept(asked);
        const float zoom = std::pow(5.0f, Camera().GetZoomLinear());
        const float d = 0.6f * zoom;
        const float h = 1.0f + 0.8f * zoom;
        const float pitch = std::atan2(h, d);
        const VX5Vector3D& position = RenderCamera().GetPosition();
        EXPECT_NEAR(position.x, 40.0f, 1e-3f);
        EXPECT_NEAR(position.y, h, 1e-3f * h);
        EXPECT_NEAR(position.z, 40.0f - d, 1e-3f * d);
        const VX5Vector3D& direction = RenderCamera().GetDirection();
        EXPECT_NEAR(direction.x, 0.0f, 1e-5f);
        EXPECT_NEAR(direction.y, -std::sin(pitch), 1e-4f);
        EXPECT_NEAR(direction.z, std::cos(pitch), 1e-4f);
        const float viewDistance = std::min(h / std::sin(pitch - std::numbers::pi_v<float> / 8.0f), 60.0f);
        const float nearPlane = std::min(viewDistance / 50.0f, h / 2.0f);
        EXPECT_NEAR(RenderCamera().GetNearDistance(), nearPlane, 1e-4f);

        const PlatformSoundListener listener = HeardListener();
        const float lower = pitch + VX5Camera::DefaultFieldOfView / 16.0f;
        const float ahead = std::min(nearPlane, (h - 5.0f) / std::sin(lower));
        EXPECT_NEAR(listener.position.x, 40.0f, 1e-3f);
        EXPECT_NEAR(listener.position.y, h, 1e-3f * h);
        EXPECT_NEAR(listener.position.z, 40.0f - d + ahead * std::cos(lower), 1e-3f * d);
        EXPECT_EQ(listener.velocity.x, 0.0f);
        EXPECT_EQ(listener.velocity.y, 0.0f);
        EXPECT_EQ(listener.velocity.z, 0.0f);
        EXPECT_NEAR(listener.front.x, direction.x, 1e-6f);
        EXPECT_NEAR(listener.front.y, -std::sin(pitch), 1e-4f);
        EXPECT_NEAR(listener.front.z, std::cos(pitch), 1e-4f);
        EXPECT_EQ(listener.top.x, 0.0f);
        EXPECT_EQ(listener.top.y, 1.0f);
        EXPECT_EQ(listener.top.z, 0.0f);
    }
}

TEST_F(CameraLogicHill, ShouldNotSearchAboveLinearZoomTwoAndAHalfOrWithTheAvoidanceOff)
{
    EXPECT_TRUE(Kept(2.6f));
    RenderCamera().SetControllerFlag(false);
    EXPECT_TRUE(Kept(1.0f));
}
} // namespace
