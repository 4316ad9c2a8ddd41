// Tests of the encyclopedia's history: what navigating records, the steps back and forward, and its limit.
#include "game/frontend/RMPediaHistory.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{
using Entries = std::deque<uint32_t>;
constexpr uint32_t A = 11;
constexpr uint32_t B = 12;
constexpr uint32_t C = 13;

TEST(RMPediaHistoryTest, ShouldGoBackAndForwardOverTheArticlesOpened)
{
    RMPediaHistory history;
    for (uint32_t article : {A, B, C})
        history.NavigateTo(article);
    EXPECT_EQ(history.GetBack(), (Entries{A, B})) << "the home article is not recorded";
    ASSERT_TRUE(history.Back());
    EXPECT_EQ(history.GetCurrent(), B);
    EXPECT_EQ(history.GetForward(), (Entries{C}));
    ASSERT_TRUE(history.Back());
    EXPECT_EQ(history.GetCurrent(), A);
    EXPECT_EQ(history.GetForward(), (Entries{B, C}));
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.Back()) << "nothing further back";
    EXPECT_EQ(history.GetCurrent(), A);
    ASSERT_TRUE(history.Forward());
    EXPECT_EQ(history.GetCurrent(), B);
    EXPECT_EQ(history.GetBack(), (Entries{A}));
    EXPECT_EQ(history.GetForward(), (Entries{C}));
    // Opening an article now forgets what lay ahead.
    history.NavigateTo(A);
    EXPECT_EQ(history.GetBack(), (Entries{A, B}));
    EXPECT_FALSE(history.CanGoForward());
}

TEST(RMPediaHistoryTest, ShouldRecordNeitherTheSameArticleNorHome)
{
    RMPediaHistory history;
    history.NavigateTo(0);
    history.NavigateTo(A);
    history.NavigateTo(A);
    EXPECT_TRUE(history.GetBack().empty());
    // Home from an article records the article; leaving home again records nothing.
    history.NavigateTo(0);
    history.NavigateTo(B);
    EXPECT_EQ(history.GetBack(), (Entries{A}));
}

TEST(RMPediaHistoryTest, ShouldKeepTheFiftyNewestEntries)
{
    RMPediaHistory history;
    for (uint32_t article = 1; article <= 52; ++article)
        history.NavigateTo(article);
    ASSERT_EQ(history.GetBack().size(), 50u);
    EXPECT_EQ(history.GetBack().front(), 2u) << "the first one opened is dropped";
    EXPECT_EQ(history.GetBack().back(), 51u);
    // Forward is not limited: stepping back and forward again brings every entry back.
    while (history.Back())
    {
    }
    EXPECT_EQ(history.GetForward().size(), 50u);
    while (history.Forward())
    {
    }
    EXPECT_EQ(history.GetCurrent(), 52u);
    EXPECT_EQ(history.GetBack().size(), 50u);
}
} // namespace
