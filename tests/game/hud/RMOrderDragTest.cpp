// Tests of the order button's drag: where a press becomes a drag, and the hand-over of the held press
// through a real input manager to the callback that turns the camera.
#include "game/hud/RMOrderDrag.h"

#include "vx5/VX5InputCallbackHandle.h"
#include "vx5/VX5InputManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
VX5InputButton MouseButton(uint32_t code)
{
    VX5InputButton button;
    button.device = VX5InputMouseId();
    button.code = code;
    return button;
}

VX5InputButton VirtualKey(uint32_t code)
{
    VX5InputButton button;
    button.device = VX5InputKeyboardId();
    button.code = code;
    button.codeIsVirtualKey = 1;
    return button;
}

VX5InputCallbackBinding Binding(std::initializer_list<VX5InputButton> buttons)
{
    VX5InputCallbackBinding binding;
    binding.buttons = buttons;
    return binding;
}

TEST(RMOrderDrag, ShouldCallItADragOnlyBeyondTheThresholdAlongEitherAxis)
{
    struct Case
    {
        VX5Vector to;
        bool drag;
    };
    const VX5Vector from(100.0f, 200.0f);
    for (const Case& c : {Case{VX5Vector(100.0f, 200.0f), false}, Case{VX5Vector(104.0f, 200.0f), false},
                          Case{VX5Vector(96.0f, 204.0f), false}, Case{VX5Vector(104.5f, 200.0f), true},
                          Case{VX5Vector(100.0f, 195.0f), true}, Case{VX5Vector(103.0f, 203.0f), false},
                          Case{VX5Vector(90.0f, 210.0f), true}})
        EXPECT_EQ(c.drag, RMOrderDrag::IsDrag(from, c.to)) << c.to.x << ", " << c.to.y;
}

TEST(RMOrderDrag, ShouldReportTheDragOnceAndNothingWithoutAHeldPress)
{
    VX5InputManager input(nullptr);
    RMOrderDrag drag;
    EXPECT_FALSE(drag.Follow(VX5Vector(500.0f, 500.0f))) << "no press";
    drag.Begin(input, "IssueOrder", Binding({MouseButton(1)}), VX5Vector(10.0f, 10.0f));
    EXPECT_FALSE(drag.Follow(VX5Vector(12.0f, 13.0f)));
    EXPECT_TRUE(drag.Follow(VX5Vector(20.0f, 13.0f)));
    EXPECT_FALSE(drag.Follow(VX5Vector(40.0f, 13.0f))) << "once";
    EXPECT_TRUE(drag.IsDragging());
    EXPECT_FALSE(drag.End()) << "never handed over";
    EXPECT_FALSE(drag.IsHeld());
    EXPECT_FALSE(drag.Follow(VX5Vector(80.0f, 13.0f))) << "released";
}

/*
 "IssueOrder" and "CursorZoomRotate" on one button, both without an owner window: the order takes a
 press while the camera's gate refuses it, as the game's camera gate does while something is
 selected; a drag hands the press to the camera until the button is released.
*/
class RMOrderDragHandOver : public testing::Test
{
protected:
    RMOrderDragHandOver()
    {
        input.SetTimeSource([this] { return now; });
        input.Update(0.0f);
        for (const char* name : {"IssueOrder", "CursorZoomRotate"})
            input.AddBinding(name, Binding({VirtualKey(0x10), MouseButton(1)}));
        input.AddBinding("IssueOrder", Binding({MouseButton(1)}));
        input.AddBinding("CursorZoomRotate", Binding({MouseButton(1)}));

        VX5InputCallbackSpec order(0);
        order.filter = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&, VX5WindowIteratorPhase)
        { return !drag.IsHandingOver(); };
        order.onBegin = [this](const VX5InputCallbackBinding& binding, VX5InputCallbackSpec&)
        {
            calls.push_back("begin order");
            drag.Begin(input, "IssueOrder", binding, VX5Vector(10.0f, 10.0f));
            return true;
        };
        order.onEnd = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        { calls.push_back(drag.End() ? "end order, handed over" : "end order"); };
        orderHandle.Bind(input, "IssueOrder", order);

        VX5InputCallbackSpec camera(0);
        camera.filter = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec& own,
                               VX5WindowIteratorPhase) { return own.active || drag.IsHandingOver(); };
        camera.onBegin = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        {
            calls.push_back("begin camera");
            return true;
        };
        camera.onEnd = [this](const VX5InputCallbackBinding&, VX5InputCallbackSpec&)
        { calls.push_back("end camera"); };
        cameraHandle.Bind(input, "CursorZoomRotate", camera);
    }

    // A press that a longer binding of the button could still become waits the press delay: the
    // time passes it.
    void Press(const VX5InputButton& button)
    {
        input.ButtonEvent(button, true);
        now += 100;
        input.Update(0.0f);
    }
    void Release(const VX5InputButton& button) { input.ButtonEvent(button, false); }
    // The hand-over presses the button again, which may wait the press delay as well.
    void HandOver()
    {
        drag.HandOver();
        now += 100;
        input.Update(0.0f);
    }

    uint32_t now = 1000;
    VX5InputManager input{nullptr};
    RMOrderDrag drag;
    std::vector<std::string> calls;
    VX5InputCallbackHandle orderHandle;
    VX5InputCallbackHandle cameraHandle;
};

TEST_F(RMOrderDragHandOver, ShouldGiveAClickToTheOrderAndADragToTheCameraUntilTheRelease)
{
    using Calls = std::vector<std::string>;
    // A click: the order alone.
    Press(MouseButton(1));
    Release(MouseButton(1));
    EXPECT_EQ((Calls{"begin order", "end order"}), calls);

    // A drag: the order ends without giving anything and the camera holds the button to its release.
    calls.clear();
    Press(MouseButton(1));
    ASSERT_TRUE(drag.Follow(VX5Vector(30.0f, 10.0f)));
    HandOver();
    EXPECT_EQ((Calls{"begin order", "end order, handed over", "begin camera"}), calls);
    EXPECT_FALSE(drag.IsHandingOver());
    Release(MouseButton(1));
    EXPECT_EQ("end camera", calls.back());
    EXPECT_EQ(0u, input.GetActivePressCount());

    // The next press is the order's again.
    calls.clear();
    Press(MouseButton(1));
    Release(MouseButton(1));
    EXPECT_EQ((Calls{"begin order", "end order"}), calls);
}

// With Shift held ("Waypoint" in the game), only the mouse button is pressed again: the key stays
// the player's.
TEST_F(RMOrderDragHandOver, ShouldPressOnlyTheMouseButtonAgainWhenAKeyIsHeldWithIt)
{
    Press(VirtualKey(0x10));
    Press(MouseButton(1));
    ASSERT_EQ("begin order", calls.back());
    ASSERT_TRUE(drag.Follow(VX5Vector(10.0f, 40.0f)));
    HandOver();
    EXPECT_EQ("begin camera", calls.back());
    Release(MouseButton(1));
    Release(VirtualKey(0x10));
    EXPECT_EQ("end camera", calls.back());
    EXPECT_EQ(0u, input.GetActivePressCount());
}

TEST_F(RMOrderDragHandOver, ShouldDoNothingWithoutAHeldPress)
{
    drag.HandOver();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(0u, input.GetActivePressCount());
    EXPECT_FALSE(drag.End());
}
} // namespace
