// CameraLogicSlotsTest: which present action refuses, gives way to or stays beside each new action's bit.
#include "game/camera/CameraLogic.h"

#include "game/camera/CameraLogicActions.h"
#include "game/camera/CameraLogicPath.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Make = std::function<CameraLogic::Action*(CameraLogic&)>;

// One kind of action: how to make it, the slot it must land in and how it answers each bit while
// it is present.
struct SlotCase
{
    const char* kind;
    uint32_t slot;
    // Makes a new action for the given camera. The pointer goes straight into AddAction, which
    // takes it over.
    Make make;
    // Per requested bit 1, 2, 4, ..., 128: 'B' refused, 'R' the action removed, 'K' kept.
    const char* outcomes;
};

// Google Test finds this overload by the argument's type and prints the kind instead of the raw
// bytes of the struct.
void PrintTo(const SlotCase& c, std::ostream* out)
{
    *out << c.kind;
}

const std::vector<SlotCase>& SlotCases()
{
    using C = CameraLogic;
    // Built on the first call, so the list is ready when the suite below asks for it, whatever the
    // order of static initialisation.
    static const std::vector<SlotCase> cases = {
        {"MoveInstant", 0,
         [](C& c) { return new C::ActionMoveInstant(c, VX5Vector(1.0f, 2.0f), 5.0f, 0.0f); }, "RRRRRRKR"},
        {"Pan", 1, [](C& c) { return new C::ActionPan(c); }, "RBBBKKRR"},
        {"EdgePan", 2, [](C& c) { return new C::ActionEdgePan(c); }, "RRBKKKRR"},
        {"CursorPan", 3, [](C& c) { return new C::ActionCursorPan(c, nullptr); }, "RBBBKRRR"},
        {"InertiaZoomRotate", 4, [](C& c) { return new C::ActionInertiaZoomRotate(c); }, "RKKKBKRR"},
        {"CursorZoomRotate", 5, [](C& c) { return new C::ActionCursorZoomRotate(c); }, "RKKRKBRR"},
        {"Disable", 6, [](C& c) { return new C::ActionDisable(c); }, "BBBBBBBB"},
        {"Jump", 7, [](C& c) { return new C::ActionJump(c, VX5Vector(710.0f, 680.0f), 25.0f, 0.0f); },
         "RRRRRRKR"},
        {"Track", 8, [](C& c) { return new C::ActionTrack(c, {}, true, true, true); }, "RRRRKKKR"},
        {"Path", 9, [](C& c) { return new C::ActionPath(c); }, "RRRKKKKR"},
    };
    return cases;
}

class CameraLogicSlots : public testing::TestWithParam<SlotCase>
{
};

TEST_P(CameraLogicSlots, ShouldRefuseRemoveOrKeepThePresentActionForEachBit)
{
    const SlotCase& c = GetParam();
    // A new camera for each bit, because an 'R' removes the action and the next bit would then
    // meet an empty slot.
    for (uint32_t bit = 0; bit < 8; ++bit)
    {
        CameraLogic camera;
        camera.AddAction(c.make(camera));
        ASSERT_NE(camera.GetAction(c.slot), nullptr) << c.kind << " lands in slot " << c.slot;
        const bool allowed = camera.ClearActions(static_cast<uint8_t>(1u << bit));
        // 'B' means false with the action still there, 'R' true with the slot empty, 'K' true with
        // the action still there. Pan's "RBBBKKRR" refuses bit 2 (index 1), keeps for bit 16 and
        // is removed by bit 1.
        const char outcome = c.outcomes[bit];
        EXPECT_EQ(allowed, outcome != 'B') << c.kind << " and bit " << (1u << bit);
        EXPECT_EQ(camera.GetAction(c.slot) != nullptr, outcome != 'R')
            << c.kind << " and bit " << (1u << bit);
    }
}

// With no bit asked for, nothing can conflict. This holds for Disable too, which refuses each
// single bit.
TEST_P(CameraLogicSlots, ShouldAllowMaskZeroAndRemoveNothing)
{
    CameraLogic camera;
    camera.AddAction(GetParam().make(camera));
    EXPECT_TRUE(camera.ClearActions(0));
    EXPECT_NE(camera.GetAction(GetParam().slot), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CameraLogicSlots, testing::ValuesIn(SlotCases()),
                         [](const testing::TestParamInfo<SlotCase>& info)
                         { return std::string(info.param.kind); });

TEST(CameraLogicSlotRules, ShouldRefuseJumpsWhileDisabledButTakeTracksAndPaths)
{
    CameraLogic camera;
    camera.Disable();
    ASSERT_NE(camera.GetAction(CameraLogic::SlotDisable), nullptr);
    EXPECT_FALSE(camera.JumpTo(nullptr, VX5Vector(10.0f, 10.0f), true, 25.0f, 0.0f));
    EXPECT_FALSE(camera.JumpTo(nullptr, VX5Vector(10.0f, 10.0f), false, 25.0f, 0.0f));
    EXPECT_TRUE(camera.StartTracking({}, true, false, false));
    EXPECT_NE(camera.GetAction(CameraLogic::SlotTrack), nullptr);
    // Clears the disabling action along with the track, so the camera is left with no action in
    // any slot.
    camera.DeleteAllActions();
    for (uint32_t slot = 0; slot < CameraLogic::SlotCount; ++slot)
        EXPECT_EQ(camera.GetAction(slot), nullptr);
}

TEST(CameraLogicSlotRules, ShouldDeleteTheActionOfAnOccupiedSlotWhenAnotherIsAdded)
{
    CameraLogic camera;
    auto* first = new CameraLogic::ActionPan(camera);
    camera.AddAction(first);
    // Gives the first pan an input, so that the zero input of the second shows that nothing is
    // carried over. After the second AddAction the first pointer is dangling and must not be used.
    first->AddInput(1.0f, 0.0f);
    auto* second = new CameraLogic::ActionPan(camera);
    camera.AddAction(second);
    EXPECT_EQ(camera.GetAction(CameraLogic::SlotPan), second);
    EXPECT_EQ(second->GetInput(), VX5Vector());
    // Removing from an empty slot answers false and leaves the other slots alone.
    EXPECT_FALSE(camera.RemoveAction(CameraLogic::SlotJump));
    EXPECT_TRUE(camera.RemoveAction(CameraLogic::SlotPan));
    EXPECT_EQ(camera.GetAction(CameraLogic::SlotPan), nullptr);
}

TEST(CameraLogicSlotRules, ShouldAskForTheCursorOfTheFirstActionThatWantsOne)
{
    CameraLogic camera;
    // 34 is the answer when no action wants a cursor. A pan does not change it; the cursor pan in
    // the later slot does, so an action without a wish is passed over.
    EXPECT_EQ(camera.GetActionCursor(), 34);
    camera.AddAction(new CameraLogic::ActionPan(camera));
    EXPECT_EQ(camera.GetActionCursor(), 34);
    camera.AddAction(new CameraLogic::ActionCursorPan(camera, nullptr));
    EXPECT_EQ(camera.GetActionCursor(), 10) << "the open hand while the drag is young";
}

// A direction with dx and dy from -1 to 1, and the cursor number expected for it.
struct EdgeCursorCase
{
    int32_t dx;
    int32_t dy;
    int32_t cursor;
};

class CameraLogicEdgeCursors : public testing::TestWithParam<EdgeCursorCase>
{
};

TEST_P(CameraLogicEdgeCursors, ShouldNameThePanCursorOfTheDirection)
{
    // CursorOf is static and depends on the direction alone, so no camera is needed.
    EXPECT_EQ(CameraLogic::ActionEdgePan::CursorOf(GetParam().dx, GetParam().dy), GetParam().cursor);
}

// All nine combinations of dx and dy. (0, 0) gives 34, the same number as a camera without
// actions.
INSTANTIATE_TEST_SUITE_P(AllNine, CameraLogicEdgeCursors,
                         testing::Values(EdgeCursorCase{-1, -1, 31}, EdgeCursorCase{-1, 0, 32},
                                         EdgeCursorCase{-1, 1, 33}, EdgeCursorCase{0, -1, 30},
                                         EdgeCursorCase{0, 0, 34}, EdgeCursorCase{0, 1, 26},
                                         EdgeCursorCase{1, -1, 29}, EdgeCursorCase{1, 0, 28},
                                         EdgeCursorCase{1, 1, 27}));
} // namespace
