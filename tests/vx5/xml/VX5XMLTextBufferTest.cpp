// Tests of the growing wide buffer that the XML text reader reads names and texts into.
#include "vx5/xml/VX5XMLTextBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{
// Runs a growing wide buffer through its calls and compares the view with the text expected at
// that point. Text gets in by Append, by Extend, which counts the whole room at once, or by
// Reserve followed by Commit, which counts only the committed part. The tests fill the room handed
// out before they call the buffer again.
TEST(VX5XMLTextBuffer, ShouldStartEmpty)
{
    const VX5XMLTextBuffer buffer;
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(0u, buffer.size());
    EXPECT_EQ(L"", buffer.View());
}

TEST(VX5XMLTextBuffer, ShouldKeepEverythingAppendedInOrderAcrossGrowth)
{
    VX5XMLTextBuffer buffer;
    std::wstring expected;
    for (int i = 0; i < 1000; ++i)
    {
        const wchar_t c = static_cast<wchar_t>(L'a' + i % 26);
        buffer.Append(c);
        expected += c;
        // Every seventh step adds a string as well, so growth is met while single units and longer
        // runs alternate.
        if (i % 7 == 0)
        {
            buffer.Append(L"\u00E9\U0001F600");
            expected += L"\u00E9\U0001F600";
        }
    }
    EXPECT_EQ(expected, buffer.View());
    EXPECT_EQ(expected, buffer.ToString());
}

TEST(VX5XMLTextBuffer, ShouldGiveRoomForAWholeRunAtOnce)
{
    VX5XMLTextBuffer buffer;
    buffer.Append(L"ab");
    wchar_t* room = buffer.Extend(300);
    for (int i = 0; i < 300; ++i)
        room[i] = L'x';
    EXPECT_EQ(L"ab" + std::wstring(300, L'x'), buffer.View());
}

TEST(VX5XMLTextBuffer, ShouldKeepOnlyWhatIsCommittedOfTheRoomReserved)
{
    VX5XMLTextBuffer buffer;
    buffer.Append(L"ab");
    wchar_t* room = buffer.Reserve(100);
    for (int i = 0; i < 100; ++i)
        room[i] = L'y';
    EXPECT_EQ(L"ab", buffer.View()) << "nothing is added before Commit";
    buffer.Commit(3);
    EXPECT_EQ(L"abyyy", buffer.View());
    buffer.Append(L'z');
    EXPECT_EQ(L"abyyyz", buffer.View());
}

TEST(VX5XMLTextBuffer, ShouldBeEmptiedAndShortenedWithoutLosingTheRest)
{
    VX5XMLTextBuffer buffer;
    buffer.Append(L"text]]>");
    buffer.Shorten(3);
    EXPECT_EQ(L"text", buffer.View());
    // Only the four units of "text" are left, so shortening by 10 has to stop at empty.
    buffer.Shorten(10);
    EXPECT_TRUE(buffer.empty());
    buffer.Append(L"again");
    buffer.Clear();
    buffer.Append(L"new");
    EXPECT_EQ(L"new", static_cast<std::wstring_view>(buffer));
}
} // namespace
