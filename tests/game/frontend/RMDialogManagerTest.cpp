// Tests of the dialog manager: its slot table, opening and closing, making room and the row's layout.
#include "game/frontend/RMDialogTestSupport.h"

#include "vx5/VX5InputBinding.h"
#include "vx5/VX5InputCallbackSpec.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using RMDialogManagerTest = RMDialogFixture;

struct TableRow
{
    int32_t slot;
    const char* className;
    const char* typeName;
    float width;
    float priority;
    float layoutOrder;
};

TEST_F(RMDialogManagerTest, ShouldWriteTheNineSlotsOfTheTable)
{
    const TableRow rows[] = {
        {0, "RMLogWindow", "RMLogWindow", 0.5f, 4.0f, 20.0f},
        {1, "RMQuestWindow", "RMQuestWindow", 0.5f, 5.0f, 25.0f},
        {2, "RMGeneralPool", "RMGeneralPool", 0.5f, 10.0f, 6.0f},
        {3, "RMPediaWindow", "RMPediaWindow", 0.5f, 8.0f, 1.0f},
        {4, "RMMessageWindow", "RMMessageWindow", 0.5f, 20.0f, 2.0f},
        {5, "RMLevelUpWindow", "levelup", 0.5f, 15.0f, 5.0f},
        {6, "RMAssetList", "RMAssetList", 1.0f, 10.0f, 6.0f},
        {7, "RMDiplomacyWindow", "RMDiplomacyWindow", 0.5f, 10.0f, 5.0f},
    };
    for (const TableRow& row : rows)
    {
        const RMDialogManager::DialogDef& def = Dialogs().GetDialogDef(row.slot);
        EXPECT_EQ(def.id, row.slot);
        EXPECT_EQ(def.spec, (VX5EntitySpec{.className = row.className, .typeName = row.typeName})) << row.slot;
        EXPECT_FLOAT_EQ(def.size.x, row.width) << row.slot;
        EXPECT_FLOAT_EQ(def.size.y, 0.5f) << row.slot;
        EXPECT_FLOAT_EQ(def.priority, row.priority) << row.slot;
        EXPECT_FLOAT_EQ(def.layoutOrder, row.layoutOrder) << row.slot;
        EXPECT_EQ(def.window, nullptr);
    }
    const RMDialogManager::DialogDef& empty = Dialogs().GetDialogDef(8);
    EXPECT_TRUE(empty.spec.className.empty() && empty.spec.typeName.empty());
    EXPECT_FLOAT_EQ(empty.size.x, 0.0f);
    EXPECT_THROW(Dialogs().GetDialogDef(9), VX5Exception);
    EXPECT_THROW(Dialogs().GetDialogDef(-1), VX5Exception);
    EXPECT_EQ(RMDialogManager::GetCurrent(), &Dialogs());
}

// Dialogs opened on a wide screen (so that all stay), then one more on the case's screen.
struct RoomCase
{
    const char* name;
    float aspect;
    std::vector<int32_t> openBefore;
    int32_t opened;
    std::vector<int32_t> staying;
    std::vector<float> xs; // the staying dialogs' places, in the order of staying
};

class RMDialogRoomTest : public RMDialogFixture, public testing::WithParamInterface<RoomCase>
{
};

TEST_P(RMDialogRoomTest, ShouldCloseTheLowestPrioritiesUntilTheRowFits)
{
    const RoomCase& c = GetParam();
    SetAspect(10.0f);
    for (int32_t slot : c.openBefore)
        Dialogs().ToggleDialog(slot);
    SetAspect(c.aspect);
    Dialogs().ToggleDialog(c.opened);
    std::vector<int32_t> open;
    for (int32_t slot = 0; slot < RMDialogManager::SlotCount; ++slot)
        if (Dialogs().IsDialogOpen(slot))
            open.push_back(slot);
    std::vector<int32_t> expected = c.staying;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(open, expected);
    for (size_t i = 0; i < c.staying.size() && i < c.xs.size(); ++i)
    {
        EXPECT_NEAR(Window(c.staying[i])->GetPosition().x, c.xs[i], 1e-5f) << "slot " << c.staying[i];
        EXPECT_NEAR(Window(c.staying[i])->GetPosition().y, 0.11f, 1e-6f);
        EXPECT_NEAR(Window(c.staying[i])->GetSize().y, 0.675f, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RMDialogRoomTest,
    testing::Values(
        // 0.5 + 1.0 + 0.5 and two gaps is 2.01 against 1.213: the quest log goes first (priority
        // 5), 1.505 still does not fit, then the asset list (10 against the opened one's 100).
        RoomCase{"FourToThree", 4.0f / 3.0f, {1, 6}, 2, {2}, {0.06f}},
        // 1.005 fits 1.48: both stay, the quest log (layout order 25) on the left.
        RoomCase{"SixteenToTen", 1.6f, {1}, 2, {1, 2}, {0.06f, 0.565f}},
        // Narrower than 1.12, a row of 1.0 is still allowed ...
        RoomCase{"NarrowKeepsOneWide", 0.9f, {}, 6, {6}, {0.06f}},
        // ... but not 1.505: the asset list gives way to the quest log.
        RoomCase{"NarrowClosesTheWide", 0.9f, {6}, 1, {1}, {0.06f}},
        // Equal priorities: among the general pool and the asset list (both 10) the lower slot
        // is closed first.
        RoomCase{"EqualPrioritiesLowerSlotFirst", 1.7f, {2, 6}, 5, {6, 5}, {0.06f, 1.065f}}),
    [](const testing::TestParamInfo<RoomCase>& info) { return std::string(info.param.name); });

TEST_F(RMDialogManagerTest, ShouldPlaceAllDialogsByFallingLayoutOrder)
{
    SetAspect(10.0f);
    for (int32_t slot : {3, 5, 2, 6, 1})
        Dialogs().ToggleDialog(slot);
    // Quest log 25, asset list and general pool 6 (the higher slot first), level-up 5,
    // encyclopedia 1.
    const std::pair<int32_t, float> places[] = {{1, 0.06f}, {6, 0.565f}, {2, 1.57f}, {5, 2.075f}, {3, 2.58f}};
    for (const auto& [slot, x] : places)
    {
        ASSERT_NE(Window(slot), nullptr) << slot;
        EXPECT_NEAR(Window(slot)->GetPosition().x, x, 1e-5f) << slot;
        EXPECT_NEAR(Window(slot)->GetSize().x, Dialogs().GetDialogDef(slot).size.x, 1e-6f) << slot;
    }
    // The last opened is in front of its siblings.
    EXPECT_EQ(m_items->GetChildren().back(), Window(1));
}

TEST_F(RMDialogManagerTest, ShouldLeaveAnOpenDialogWhereItIs)
{
    Dialogs().ToggleDialog(1);
    RMDialogBase* first = Window(1);
    first->SetPosition(0.3f, 0.3f);
    Dialogs().OpenDialog(Dialogs().GetDialogDef(1));
    EXPECT_EQ(Window(1), first);
    EXPECT_EQ(m_items->GetChildren().size(), 1u);
    EXPECT_FLOAT_EQ(first->GetPosition().x, 0.3f);
}

TEST_F(RMDialogManagerTest, ShouldNotReopenADialogInTheFrameItClosedIn)
{
    Dialogs().ToggleDialog(1);
    RMDialogBase* first = Window(1);
    Dialogs().ToggleDialog(1);
    EXPECT_FALSE(Dialogs().IsDialogOpen(1));
    EXPECT_FALSE(Dialogs().AnyDialogOpen());
    // Toggling again while it waits to leave the tree closes it again rather than opening one.
    Dialogs().ToggleDialog(1);
    EXPECT_EQ(Window(1), first);
    EXPECT_EQ(m_items->GetChildren().size(), 1u);
    NextFrame();
    EXPECT_EQ(Window(1), nullptr) << "the removal notice frees the slot";
    EXPECT_TRUE(m_items->GetChildren().empty());
    Dialogs().ToggleDialog(1);
    EXPECT_TRUE(Dialogs().IsDialogOpen(1));
}

TEST_F(RMDialogManagerTest, ShouldMoveTheOthersTogetherOnceAClosedOneHasLeft)
{
    SetAspect(10.0f);
    for (int32_t slot : {1, 2, 3})
        Dialogs().ToggleDialog(slot);
    Dialogs().CloseDialog(1);
    EXPECT_NEAR(Window(2)->GetPosition().x, 0.565f, 1e-5f) << "still in place while the quest log closes";
    NextFrame();
    EXPECT_NEAR(Window(2)->GetPosition().x, 0.06f, 1e-5f);
    EXPECT_NEAR(Window(3)->GetPosition().x, 0.565f, 1e-5f);
}

TEST_F(RMDialogManagerTest, ShouldCloseEveryDialogWithCloseAll)
{
    SetAspect(10.0f);
    for (int32_t slot : {1, 2, 3})
        Dialogs().ToggleDialog(slot);
    ASSERT_TRUE(Dialogs().AnyDialogOpen());
    Dialogs().CloseAll();
    EXPECT_FALSE(Dialogs().AnyDialogOpen());
    NextFrame();
    for (int32_t slot : {1, 2, 3})
        EXPECT_EQ(Window(slot), nullptr);
}

TEST_F(RMDialogManagerTest, ShouldToggleThroughTheCurrentManagersInputHandler)
{
    RMDialogManager::DialogDef& quest = Dialogs().GetDialogDef(1);
    VX5InputCallbackSpec spec(0);
    quest.OnInputCallback(VX5InputCallbackBinding{}, spec);
    EXPECT_TRUE(Dialogs().IsDialogOpen(1));
    quest.OnInputCallback(VX5InputCallbackBinding{}, spec);
    EXPECT_FALSE(Dialogs().IsDialogOpen(1));
    NextFrame();
    quest.OnInputCallback(VX5InputCallbackBinding{}, spec);
    EXPECT_TRUE(Dialogs().IsDialogOpen(1));
}

TEST_F(RMDialogManagerTest, ShouldRefuseAHostWithoutItemsAndAnEntityThatIsNoDialog)
{
    RMDialogManager::DialogDef& quest = Dialogs().GetDialogDef(1);
    // Not a dialog of the game: a plain window type.
    DefineType("guiwindow", "plainwindow");
    quest.spec = VX5EntitySpec{.className = "guiwindow", .typeName = "plainwindow"};
    try
    {
        Dialogs().OpenDialog(quest);
        ADD_FAILURE() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(error.what(), "Error opening dialog.");
    }
    EXPECT_EQ(quest.window, nullptr);
    EXPECT_TRUE(m_items->GetChildren().empty());

    m_scene->DestroyChild(m_items);
    m_items = nullptr;
    try
    {
        Dialogs().ToggleDialog(2);
        ADD_FAILURE() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(error.what(), "Cannot open dialog. 'Items' window not found.");
    }
    // The handlers the HUD binds log it instead: thrown into the input handling it would cost
    // the keyboard.
    VX5InputCallbackSpec spec(0);
    EXPECT_NO_THROW(Dialogs().GetDialogDef(2).OnInputCallback(VX5InputCallbackBinding{}, spec));
    EXPECT_EQ(Window(2), nullptr);
}

TEST_F(RMDialogManagerTest, ShouldAnswerNoTooltipFromTheBase)
{
    RMTooltipRecord record;
    record.value = 7;
    Dialogs().ToggleDialog(1);
    EXPECT_FALSE(Dialogs().BuildTooltip(*m_scene, record));
    EXPECT_EQ(record.value, 7u) << "the base changes nothing";
}
} // namespace
