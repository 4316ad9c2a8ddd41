// Tests of the process-wide objects: how each starts, and how a shared tooltip record is reused.
#include "game/world/RMProcessWideObjects.h"

#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace
{
TEST(RMProcessWideObjects, ShouldStartEmptyUnlinkedAndWithoutOverride)
{
    for (const RMTooltipRecord* record :
         {&g_cmdObjectTooltip, &g_commandTooltip, &g_newsTagTooltip, &g_selectionBarTooltip})
    {
        EXPECT_TRUE(record->text.IsEmpty());
        EXPECT_EQ(0u, record->value);
        EXPECT_EQ(0u, record->flag);
    }
    for (const VX5MacroString& text : g_statusTexts)
        EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(g_commandTooltipTexts[1].IsEmpty());
    EXPECT_TRUE(g_newsTooltipTexts[1].IsEmpty());

    EXPECT_TRUE(g_portraitIterator.IsNull());
    EXPECT_TRUE(g_brigadeIterator.IsNull());
    EXPECT_TRUE(g_brigadeWalkIterator.IsNull());
    EXPECT_TRUE(g_unitIterator.IsNull());
    EXPECT_TRUE(g_goalIterator.IsNull());

    EXPECT_TRUE(g_offenseControlQueue.empty());
    EXPECT_TRUE(g_migrantPropNames.empty());
    EXPECT_TRUE(g_sheepPropNames.empty());
    EXPECT_EQ(std::make_pair(0, 0), g_questLogMemory);
    EXPECT_TRUE(g_emptyName.empty());
    EXPECT_FALSE(static_cast<bool>(g_pageLinkCallback));

    EXPECT_EQ(-1, g_debugActionOverride.actionType);
    EXPECT_EQ(-1, g_debugActionOverride.secondActionType);
    EXPECT_EQ(-1, g_debugActionOverride.unitFilter);
    EXPECT_EQ(-1, g_debugActionOverride.brigadeFilter);
    EXPECT_TRUE(g_debugActionOverride.variant.empty());
    EXPECT_TRUE(g_debugActionOverride.secondVariant.empty());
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
