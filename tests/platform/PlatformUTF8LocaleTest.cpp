// Tests of PlatformUTF8LocaleScope: UTF-8 conversions inside the scope, the old locale after it.
#include "platform/PlatformUTF8Locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <string>
#include <thread>

namespace
{
// The C library's own conversion of one wide character, or "failed".
std::string ConvertWithCLibrary(wchar_t c)
{
    // MB_LEN_MAX bounds the bytes of one character in every locale, so the buffer fits whichever
    // locale is active.
    char bytes[MB_LEN_MAX] = {};
    // A fresh zeroed state for each call keeps a failed conversion from affecting the next one.
    std::mbstate_t state{};
    const size_t count = std::wcrtomb(bytes, c, &state);
    if (count == static_cast<size_t>(-1))
        return "failed";
    // The count is passed because wcrtomb writes no terminator after an ordinary character.
    return std::string(bytes, count);
}
} // namespace

TEST(PlatformUTF8LocaleScope, ShouldConvertAsUTF8InsideAndAsBeforeAfter)
{
    std::setlocale(LC_ALL, "C");
    // This must fail first: if the starting locale could already encode U+00E9, the later checks
    // would prove nothing about the scope.
    ASSERT_EQ("failed", ConvertWithCLibrary(L'\u00E9'));
    {
        const PlatformUTF8LocaleScope utf8;
        EXPECT_EQ("\xC3\xA9", ConvertWithCLibrary(L'\u00E9'));
        EXPECT_EQ("\xE2\x82\xAC", ConvertWithCLibrary(L'\u20AC'));
        char number[16];
        // A locale with a decimal comma would print "2,5", so this checks that number formatting
        // keeps the point inside the scope.
        std::snprintf(number, sizeof(number), "%.1f", 2.5);
        EXPECT_STREQ("2.5", number);
    }
    EXPECT_EQ("failed", ConvertWithCLibrary(L'\u00E9'));
}

TEST(PlatformUTF8LocaleScope, ShouldNest)
{
    std::setlocale(LC_ALL, "C");
    {
        const PlatformUTF8LocaleScope outer;
        {
            const PlatformUTF8LocaleScope inner;
        }
        // The end of the inner scope must bring back the outer one's UTF-8 locale, not the "C"
        // locale set at the start.
        EXPECT_EQ("\xC3\xA9", ConvertWithCLibrary(L'\u00E9'));
    }
    EXPECT_EQ("failed", ConvertWithCLibrary(L'\u00E9'));
}

TEST(PlatformUTF8LocaleScope, ShouldLeaveOtherThreadsAlone)
{
    std::setlocale(LC_ALL, "C");
    const PlatformUTF8LocaleScope utf8;
    std::string seenByOtherThread;
    // The scope is still alive here while the other thread converts, and the join makes the result
    // complete before it is read.
    std::thread([&] { seenByOtherThread = ConvertWithCLibrary(L'\u00E9'); }).join();
    EXPECT_EQ("failed", seenByOtherThread);
}
