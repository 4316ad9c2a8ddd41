// Tests of the process-wide objects: how each starts, and how a shared tooltip record is reused.
#include "game/world/RMProcessWideObjects.h"

#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace
{
// The objects as the program starts, before any test of this process has used them: each failed check names
// itself on the error stream, and the exit code says whether all held.
[[noreturn]] void ExitWithTheStartState()
{
    bool held = true;
    const auto check = [&held](bool condition, const char* what)
    {
        if (!condition)
        {
            std::fprintf(stderr, "not at its start: %s\n", what);
            held = false;
        }
    };
    for (const RMTooltipRecord* record :
         {&g_cmdObjectTooltip, &g_commandTooltip, &g_newsTagTooltip, &g_selectionBarTooltip})
        check(record->text.IsEmpty() && record->value == 0u && record->flag == 0u, "a tooltip record");
    for (const VX5MacroString& text : g_statusTexts)
        check(text.IsEmpty(), "g_statusTexts");
    check(g_commandTooltipTexts[1].IsEmpty(), "g_commandTooltipTexts");
    check(g_newsTooltipTexts[1].IsEmpty(), "g_newsTooltipTexts");

    check(g_portraitIterator.IsNull(), "g_portraitIterator");
    check(g_brigadeIterator.IsNull(), "g_brigadeIterator");
    check(g_brigadeWalkIterator.IsNull(), "g_brigadeWalkIterator");
    check(g_unitIterator.IsNull(), "g_unitIterator");
    check(g_goalIterator.IsNull(), "g_goalIterator");

    check(g_offenseControlQueue.empty(), "g_offenseControlQueue");
    check(g_migrantPropNames.empty(), "g_migrantPropNames");
    check(g_sheepPropNames.empty(), "g_sheepPropNames");
    check(std::make_pair(0, 0) == g_questLogMemory, "g_questLogMemory");
    check(g_emptyName.empty(), "g_emptyName");
    check(!static_cast<bool>(g_pageLinkCallback), "g_pageLinkCallback");

    check(g_debugActionOverride.actionType == -1 && g_debugActionOverride.secondActionType == -1 &&
              g_debugActionOverride.unitFilter == -1 && g_debugActionOverride.brigadeFilter == -1 &&
              g_debugActionOverride.variant.empty() && g_debugActionOverride.secondVariant.empty(),
          "g_debugActionOverride");
    std::fflush(stderr);
    std::_Exit(held ? 0 : 1);
}

// The other tests of the process use these objects, so the start is checked in a new run of the program
// (the death test's thread-safe style starts one), not in this one.
TEST(RMProcessWideObjects, ShouldStartEmptyUnlinkedAndWithoutOverride)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithTheStartState(), testing::ExitedWithCode(0), "");
}

TEST(RMProcessWideObjects, ShouldLayOutTheQuadStagingAsNineFloatsAndTwoZeroWords)
{
    EXPECT_EQ(3000u, g_quadVertexStaging.size());
    EXPECT_EQ(0u, offsetof(RMQuadVertex, position));
    EXPECT_EQ(12u, offsetof(RMQuadVertex, word12));
    EXPECT_EQ(16u, offsetof(RMQuadVertex, values));
    EXPECT_EQ(40u, offsetof(RMQuadVertex, word40));
    // The staging is shared by every drawer in the process, so what it holds depends on which ran before;
    // a vertex as it is made has its unused words zero.
    const RMQuadVertex vertex{};
    EXPECT_EQ(0.0f, vertex.position[2]);
    EXPECT_EQ(0u, vertex.word12);
    EXPECT_EQ(0.0f, vertex.values[5]);
    EXPECT_EQ(0u, vertex.word40);
}

// Two tooltips built one after the other from one record: the second overwrites the first, so a
// caller that needs both copies the first.
TEST(RMTooltipRecord, ShouldHoldOnlyTheLastTooltipBuiltIntoIt)
{
    RMTooltipRecord record;
    const auto build = [&record](uint32_t index, uint32_t value) -> const RMTooltipRecord&
    {
        record.Clear();
        record.text.SetString(index, VX5LanguageGameTable);
        record.text.SetArgument(L"%COUNT%", value);
        record.value = value;
        record.flag = 1;
        return record;
    };
    const RMTooltipRecord& first = build(7, 3);
    const RMTooltipRecord copy = {first.text, first.value, first.flag};
    const RMTooltipRecord& second = build(9, 4);

    EXPECT_EQ(&first, &second);
    EXPECT_EQ(9u, first.text.GetStringIndex());
    EXPECT_EQ(4u, first.value);
    EXPECT_EQ(1u, first.text.GetArgumentCount());
    EXPECT_EQ(7u, copy.text.GetStringIndex());
    EXPECT_EQ(3u, copy.value);
}

TEST(RMTooltipRecord, ShouldClearTextValueAndFlag)
{
    RMTooltipRecord record;
    record.text.SetString(5, VX5LanguageGameTable);
    record.text.SetArgument(L"%NAME%", std::wstring(L"Korthen"));
    record.value = 12;
    record.flag = 1;
    record.Clear();
    EXPECT_TRUE(record.text.IsEmpty());
    EXPECT_EQ(0u, record.text.GetArgumentCount());
    EXPECT_EQ(0u, record.value);
    EXPECT_EQ(0u, record.flag);
}
} // namespace
