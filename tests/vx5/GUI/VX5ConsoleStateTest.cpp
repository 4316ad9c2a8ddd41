// Tests of VX5ConsoleState: entering lines, the history's limit and browsing it with an unsent text.
#include "vx5/GUI/VX5ConsoleState.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace
{
class VX5ConsoleStateTest : public testing::Test
{
protected:
    void SetUp() override { state.Reset(); }
    void TearDown() override { state.Reset(); }

    // Steps back (true) or forward (false) with the input showing typed; answers what it shows then.
    std::wstring Step(bool back, const std::wstring& typed)
    {
        std::wstring shown = typed;
        if (back)
            state.StepBack(typed, shown);
        else
            state.StepForward(typed, shown);
        return shown;
    }

    VX5ConsoleState& state = VX5ConsoleState::Instance();
};

TEST_F(VX5ConsoleStateTest, ShouldDropTheOldestEntryWhenTheTwentyFirstIsEntered)
{
    for (int i = 1; i <= 21; ++i)
        state.Enter(L"command " + std::to_wstring(i));
    ASSERT_EQ(20u, state.GetHistory().size());
    EXPECT_EQ(L"command 2", state.GetHistory().front());
    EXPECT_EQ(L"command 21", state.GetHistory().back());
    EXPECT_TRUE(state.IsCursorAtEnd());
}

TEST_F(VX5ConsoleStateTest, ShouldKeepEmptyLinesInTheHistory)
{
    state.Enter(L"");
    EXPECT_EQ((std::deque<std::wstring>{L""}), state.GetHistory());
}

TEST_F(VX5ConsoleStateTest, ShouldKeepAnUnsentTextWhenSteppingBackAndBringItBackForward)
{
    state.Enter(L"one");
    state.Enter(L"two");
    EXPECT_EQ(L"two", Step(true, L"draft"));
    EXPECT_EQ((std::deque<std::wstring>{L"one", L"two", L"draft"}), state.GetHistory());
    EXPECT_EQ(L"one", Step(true, L"two"));
    EXPECT_EQ(L"one", Step(true, L"one"));
    EXPECT_EQ(L"two", Step(false, L"one"));
    EXPECT_EQ(L"draft", Step(false, L"two"));
    EXPECT_EQ(L"", Step(false, L"draft"));
    EXPECT_TRUE(state.IsCursorAtEnd());
}

TEST_F(VX5ConsoleStateTest, ShouldStoreATypedTextAndEmptyTheInputWhenSteppingForwardAtTheEnd)
{
    state.Enter(L"one");
    EXPECT_EQ(L"", Step(false, L"typed"));
    EXPECT_EQ((std::deque<std::wstring>{L"one", L"typed"}), state.GetHistory());
    std::wstring shown = L"unchanged";
    EXPECT_FALSE(state.StepForward(L"", shown));
    EXPECT_EQ(L"unchanged", shown);
}

TEST_F(VX5ConsoleStateTest, ShouldDoNothingWhenSteppingBackOverAnEmptyHistory)
{
    std::wstring shown = L"x";
    EXPECT_FALSE(state.StepBack(L"", shown));
    EXPECT_EQ(L"x", shown);
    EXPECT_TRUE(state.GetHistory().empty());
}

TEST_F(VX5ConsoleStateTest, ShouldFollowALoweredHistoryLimit)
{
    state.SetMaxHistoryEntries(2);
    state.Enter(L"a");
    state.Enter(L"b");
    EXPECT_EQ(L"b", Step(true, L"c"));
    EXPECT_EQ((std::deque<std::wstring>{L"b", L"c"}), state.GetHistory());
}
} // namespace
