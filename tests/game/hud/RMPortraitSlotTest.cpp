// Tests of the portrait slots: the order found under the pointer (none for two selected brigades or a
// hidden portrait, boarding a ship either way, with the ship's code), a refused order explained, a
// boarding given, the toggle of "GrabAdd", the click and the order line of a tooltip.
#include "game/hud/RMPortraitSlot.h"

#include "game/hud/RMGameSceneCommandsFixture.h"
#include "game/objects/RMEntityCommandType.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5InputManager.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
// These are the numbers the tests expect in m_sounds: the default one after a boarding or a grab,
// 11 after a click that selects, and 15 after a refused order.
constexpr int32_t ButtonDefaultSound = 0;
constexpr int32_t CommandSelectSound = 11;
constexpr int32_t CommandErrorSound = 15;
// As a take-in answer this means that there is no order at all, unlike 27 in the cases below,
// which keeps the order but marks it as refused.
constexpr uint32_t NotApplicable = 6;

// A brigade whose take-in test answers a set code and that records whom it takes in.
class RMTakingBrigade : public RMRecordingBrigade
{
public:
    // RMWorldObject is a virtual base, so the most derived class has to construct it; the
    // initialiser for it in RMRecordingBrigade is skipped for this object.
    RMTakingBrigade(RMApp* application, std::string name, std::vector<std::string>& log)
        : RMWorldObject(application), RMRecordingBrigade(application, std::move(name), log)
    {
    }
    // The answer is the same whichever brigades are asked about, so a test sets the outcome
    // through takeInCode alone.
    uint32_t GetTargetCommandCode(const std::vector<RMBrigade*>&) const override { return takeInCode; }
    // The general is just noted down and nothing is moved aboard. Tests read takenIn to learn who
    // was boarded onto whom.
    void AddGeneral(RMCmdObject* general) override { takenIn.push_back(general); }

    // By default a brigade takes nobody in; a test has to set 0 to make it accept.
    uint32_t takeInCode = NotApplicable;
    std::vector<RMCmdObject*> takenIn;
};

class RMPortraitSlotTest : public RMGameSceneCommandsFixture
{
protected:
    RMPortraitSlotTest()
    {
        // The type must be defined before the loop below asks for entities of that class and type
        // by name.
        Define("<entity><class>guibutton</class><type>testportrait</type></entity>");
        for (size_t k = 0; k < m_slots.size(); ++k)
        {
            auto* button = dynamic_cast<VX5EntityGUIButton*>(Entities().AddEntity(
                VX5EntitySpec{"guibutton", "testportrait"}, VX5EntityGUIButtonType::ClassId));
            m_items->AddChild(button, "Portrait", 0.5f);
            // The buttons start 0.1 apart and are 0.08 wide, so they leave a gap of 0.02 and no
            // point lies on both.
            button->SetRect(0.1f + 0.1f * static_cast<float>(k), 0.8f, 0.08f, 0.08f);
            button->SetVisible(true);
            m_slots[k].SetScene(m_scene.get());
            m_slots[k].SetButton(button);
        }
        // The drop target and its order are static, shared by all slots and by all tests of the
        // process, so each test begins by clearing them.
        RMPortraitSlot::ClearDropState();
        g_detailsObjectId = 0xFFFFFFFFu;
    }
    ~RMPortraitSlotTest() override
    {
        // This body runs before the members are destroyed, so the shared state lets go of its
        // target while the brigades in m_taking still exist.
        RMPortraitSlot::ClearDropState();
        g_detailsObjectId = 0;
    }
    RMTakingBrigade& Taking(const std::string& name)
    {
        auto owned = std::make_unique<RMTakingBrigade>(App(), name, m_executed);
        RMTakingBrigade& brigade = *owned;
        // The id is taken from the count before the new brigade is added: the first gets 0x300,
        // the second 0x301, so they differ within a test.
        brigade.CheckIDConflict(0x300 + static_cast<uint32_t>(m_taking.size()));
        brigade.faction = static_cast<int32_t>(RaidersIndex);
        // The vector owns the brigades through pointers, so the returned reference stays good when
        // a later call makes the vector grow.
        m_taking.push_back(std::move(owned));
        return brigade;
    }
    void Show(uint32_t slot, RMCmdObject& object) { m_slots[slot].SetObject(object.GetGameListLink()); }
    // A selected ship whose take-in test for the target answers the code, and the target's
    // portrait in slot 0 under the pointer, the frame's drop target found.
    RMTakingBrigade& ShipOver(RMTakingBrigade& target, uint32_t code)
    {
        RMTakingBrigade& ship = Taking("ship");
        ship.OwnType().waterunit = true;
        // The code, the selection, the portrait and the pointer must all be set before Update,
        // because Update works out the order from them and stores it.
        ship.takeInCode = code;
        Select({&ship});
        Show(0, target);
        PointAt(0);
        Update();
        return ship;
    }
    // The headless cursor stays where it is: the slot's button moves under it.
    void PointAt(uint32_t slot)
    {
        const VX5Vector local = m_scene->ScreenToLocal(App()->GetCursorManager().GetCursorPosition());
        // The button is centred on the cursor by going back half its size of 0.08: a cursor at 0.5
        // gives a button from 0.46 to 0.54.
        m_slots[slot].GetButton()->SetRect(local.x - 0.04f, local.y - 0.04f, 0.08f, 0.08f);
    }
    void Update()
    {
        // Drop target, order and error are stored here and read later by the getters and by the
        // issuing of the order. A change to a brigade's code shows after the next call.
        RMPortraitSlot::UpdateDropTarget(Game(), m_slots.data(), static_cast<uint32_t>(m_slots.size()));
    }
    std::string OrderName() const
    {
        const RMEntityCommandType* type = RMPortraitSlot::GetOrderType();
        // No order becomes an empty string, which is how the table of cases writes it.
        return type != nullptr ? type->GetSpec().typeName : std::string();
    }
    std::vector<const RMCmdObject*> Selected() const { return SelectedObjects(); }

    std::array<RMPortraitSlot, 2> m_slots;
    std::vector<std::unique_ptr<RMTakingBrigade>> m_taking;
};

struct OrderCase
{
    const char* name;
    bool selectedIsShip;
    bool targetIsShip;
    uint32_t selectedCode; // the selected brigade's take-in test for the target
    uint32_t targetCode;   // the target's take-in test for the selected brigade
    const char* order;
    // Zero stands both for an order that can be given and for no order; the order's name tells the
    // two apart.
    uint32_t error;
};

class RMPortraitOrderTest : public RMPortraitSlotTest, public testing::WithParamInterface<OrderCase>
{
};

TEST_P(RMPortraitOrderTest, ShouldFindTheOrderOfTheSelectedBrigadeOnThePortraitUnderThePointer)
{
    const OrderCase& c = GetParam();
    RMTakingBrigade& s = Taking("selected");
    RMTakingBrigade& t = Taking("target");
    s.OwnType().waterunit = c.selectedIsShip;
    t.OwnType().waterunit = c.targetIsShip;
    s.takeInCode = c.selectedCode;
    t.takeInCode = c.targetCode;
    Select({&s});
    // The target goes into the second slot while the first shows nothing, so the search has to
    // pass over an empty slot.
    Show(1, t);
    PointAt(1);

    Update();

    // The portrait under the pointer is the drop target in every case, even where no order comes
    // of it.
    EXPECT_EQ(&t, RMPortraitSlot::GetDropTarget().Get());
    EXPECT_EQ(c.order, OrderName());
    EXPECT_EQ(c.error, RMPortraitSlot::GetOrderError());
}

// The side that is a ship is the one whose code counts: in OntoAShip the selected brigade answers
// NotApplicable and the target's 0 decides. In NeitherAShip both codes are 0, yet without a ship
// there is no order.
INSTANTIATE_TEST_SUITE_P(
    Orders, RMPortraitOrderTest,
    testing::Values(OrderCase{"ShipTakesIn", true, false, 0, NotApplicable, "boardship", 0},
                    OrderCase{"ShipRefuses", true, false, 27, NotApplicable, "boardship", 27},
                    OrderCase{"ShipNotApplicable", true, false, NotApplicable, NotApplicable, "", 0},
                    OrderCase{"OntoAShip", false, true, NotApplicable, 0, "boardship", 0},
                    OrderCase{"NeitherAShip", false, false, 0, 0, "", 0}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST_F(RMPortraitSlotTest, ShouldFindNoOrderWithTwoBrigadesSelectedAndThenGiveNone)
{
    RMTakingBrigade& ship = Taking("ship");
    RMTakingBrigade& other = Taking("other");
    RMTakingBrigade& target = Taking("target");
    ship.OwnType().waterunit = true;
    ship.takeInCode = 0;
    // The ship alone would have an order for this target, since its code is 0; the second selected
    // brigade is what rules it out.
    Select({&ship, &other});
    Show(0, target);
    PointAt(0);

    Update();
    RMPortraitSlot::IssuePortraitOrder(Game());

    EXPECT_EQ(&target, RMPortraitSlot::GetDropTarget().Get());
    EXPECT_EQ(nullptr, RMPortraitSlot::GetOrderType());
    EXPECT_TRUE(ship.takenIn.empty());
    // Issuing without a stored order is silent, with no error sound, since nothing was refused.
    EXPECT_TRUE(m_sounds.empty());
}

TEST_F(RMPortraitSlotTest, ShouldNeverTakeAHiddenPortraitAsTheTarget)
{
    RMTakingBrigade& ship = Taking("ship");
    RMTakingBrigade& target = Taking("target");
    ship.OwnType().waterunit = true;
    ship.takeInCode = 0;
    Select({&ship});
    Show(0, target);
    PointAt(0);
    // Everything else here would yield a boarding, so the button's visibility is the one thing
    // that keeps the portrait from being found.
    m_slots[0].GetButton()->SetVisible(false);

    Update();

    EXPECT_FALSE(RMPortraitSlot::GetDropTarget().IsValid());
    EXPECT_EQ(nullptr, RMPortraitSlot::GetOrderType());
}

TEST_F(RMPortraitSlotTest, ShouldExplainARefusedBoardingInsteadOfBoarding)
{
    RMTakingBrigade& target = Taking("target");
    RMTakingBrigade& ship = ShipOver(target, 27);

    m_slots[0].OnIssueOrder();

    // Code 27 leaves the boarding stored together with its error, so issuing it leads to the sound
    // and the caption in place of the boarding.
    EXPECT_TRUE(ship.takenIn.empty());
    EXPECT_EQ(std::vector<int32_t>{CommandErrorSound}, m_sounds);
    EXPECT_FALSE(m_scene->GetCaptionManager().GetErrorCaption().IsEmpty());
}

TEST_F(RMPortraitSlotTest, ShouldBoardTheTargetOntoTheSelectedShip)
{
    RMTakingBrigade& target = Taking("target");
    RMTakingBrigade& ship = ShipOver(target, 0);

    m_slots[0].OnIssueOrder();

    EXPECT_EQ(std::vector<RMCmdObject*>{&target}, ship.takenIn);
    // The selected ship is the one that takes in, so the selection stays as it was.
    EXPECT_EQ(std::vector<const RMCmdObject*>{&ship}, Selected());
    EXPECT_EQ(std::vector<int32_t>{ButtonDefaultSound}, m_sounds);
}

TEST_F(RMPortraitSlotTest, ShouldBoardTheSelectedBrigadeOntoTheTargetShipAndSelectTheShip)
{
    RMTakingBrigade& infantry = Taking("infantry");
    RMTakingBrigade& ship = Taking("ship");
    ship.OwnType().waterunit = true;
    ship.takeInCode = 0;
    Select({&infantry});
    Show(1, ship);
    PointAt(1);
    Update();

    RMPortraitSlot::IssuePortraitOrder(Game());

    // The roles are turned round: the portrait's ship takes in the selected brigade, and the
    // selection passes to the ship.
    EXPECT_EQ(std::vector<RMCmdObject*>{&infantry}, ship.takenIn);
    EXPECT_EQ(std::vector<const RMCmdObject*>{&ship}, Selected());
}

struct GrabCase
{
    const char* name;
    bool selectedBefore;
};

class RMPortraitGrabTest : public RMPortraitSlotTest, public testing::WithParamInterface<GrabCase>
{
};

TEST_P(RMPortraitGrabTest, ShouldToggleTheObjectInTheSelection)
{
    RMRecordingBrigade& kept = Brigade("kept");
    RMRecordingBrigade& shown = Brigade("shown");
    if (GetParam().selectedBefore)
        Select({&kept, &shown});
    else
        Select({&kept});
    Show(0, shown);

    m_slots[0].OnGrabAdd();

    if (GetParam().selectedBefore)
        EXPECT_EQ(std::vector<const RMCmdObject*>{&kept}, Selected());
    else
        EXPECT_EQ((std::vector<const RMCmdObject*>{&kept, &shown}), Selected());
    EXPECT_EQ(std::vector<int32_t>{ButtonDefaultSound}, m_sounds);
    // The grab must raise all eight low update flags; higher bits are masked off and may hold
    // anything.
    EXPECT_EQ(0xffu, g_GUIUpdateFlags & 0xffu);
}

INSTANTIATE_TEST_SUITE_P(Grab, RMPortraitGrabTest,
                         testing::Values(GrabCase{"Selected", true}, GrabCase{"Unselected", false}),
                         [](const testing::TestParamInfo<GrabCase>& info)
                         { return std::string(info.param.name); });

TEST_F(RMPortraitSlotTest, ShouldSelectTheObjectAloneOnAClickAndDoNothingForAGoneOne)
{
    RMRecordingBrigade& other = Brigade("other");
    RMRecordingBrigade& shown = Brigade("shown");
    Select({&other});
    Show(0, shown);

    // Triggering the button checks the wiring from SetButton to the slot's click as well as the
    // click itself.
    m_slots[0].GetButton()->Trigger();

    EXPECT_EQ(std::vector<const RMCmdObject*>{&shown}, Selected());
    EXPECT_EQ(std::vector<int32_t>{CommandSelectSound}, m_sounds);

    m_sounds.clear();
    // An empty link stands for an object that is gone. All three handlers must then return without
    // a sound.
    m_slots[0].SetObject(RMPortraitSlot::Link());
    m_slots[0].OnClick();
    m_slots[0].OnGrabAdd();
    m_slots[0].OnQuickSelectJump();
    EXPECT_TRUE(m_sounds.empty());
}

TEST_F(RMPortraitSlotTest, ShouldDescribeTheOrderWithItsKeyAndItsErrorOrNothing)
{
    VX5MacroString line;
    // This relies on the cleared drop state of the constructor: no Update has run yet, so no order
    // is stored and the line stays empty.
    EXPECT_FALSE(RMPortraitSlot::DescribeOrder(App()->GetInputManager(), line)) << "no order stored";
    EXPECT_TRUE(line.IsEmpty());
    RMTakingBrigade& target = Taking("target");
    RMTakingBrigade& ship = ShipOver(target, 0);

    ASSERT_TRUE(RMPortraitSlot::DescribeOrder(App()->GetInputManager(), line));
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    // The string's index is compared and not its text, so the wording of the language table does
    // not matter.
    EXPECT_EQ(strings.FindIndex("Formatting::PressCommand"), line.GetStringIndex());

    ship.takeInCode = 27;
    // The order was stored with the old code, so the new refusal reaches the description through a
    // second Update.
    Update();
    ASSERT_TRUE(RMPortraitSlot::DescribeOrder(App()->GetInputManager(), line));
    EXPECT_EQ(strings.FindIndex("Formatting::PressCommandError"), line.GetStringIndex());
    // A refused order still has its type, so the cursor stays that of the order.
    EXPECT_EQ(RMPortraitSlot::GetOrderType()->GetCursor(), RMPortraitSlot::GetOrderCursor());
}
} // namespace
