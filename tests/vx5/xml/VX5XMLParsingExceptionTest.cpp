// Tests of VX5XMLParsingException and the located report: line, column, near text and placeholders.
#include "vx5/xml/VX5XMLParsingException.h"

#include "support/ScopedXMLMessages.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLException.h"

#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <string>

namespace
{
// The form puts all four placeholders into one short line, so an expected report such as "L1 C3
// [x] bad" shows line, column, near text and error at a glance.
const char* const Messages = "%%NAME=XMLErrorAtChar\n"
                             "%%STRING=L%LINE% C%COLUMN% [%NEAR%] %ERROR%\n";

// A fresh pass over a decoded text, one character per call.
auto Cursor(const std::wstring& text)
{
    // The position belongs to the closure, so each call of Cursor starts again at the first
    // character. The text is held by reference and has to outlive the closure. At the end the
    // answer is false and c is left as it was.
    return [&text, position = size_t{0}](wchar_t& c) mutable
    {
        if (position == text.size())
            return false;
        c = text[position++];
        return true;
    };
}

// The exception that reporting an error at position in text raises, when it is of the expected class.
template <class Expected>
std::optional<Expected> ReportOf(const std::wstring& text, uint32_t position, const std::wstring& message)
{
    // The file name and line are mere fillers. The message and the position are what the tests
    // follow through the report.
    const VX5XMLParsingException error(message, position, "parser.cpp", 12);
    try
    {
        VX5XMLRaiseLocated(error, Cursor(text));
    }
    catch (const Expected& e)
    {
        return e;
    }
    catch (...)
    {
    }
    // Reached when nothing was thrown or when the exception was of another type; the callers
    // assert on has_value() and so fail in both cases.
    return std::nullopt;
}

struct LocateCase
{
    const wchar_t* text;
    uint32_t position;
    const wchar_t* report;
};

class VX5XMLLocatedReport : public ::testing::TestWithParam<LocateCase>
{
};

TEST_P(VX5XMLLocatedReport, ShouldNameLineColumnAndNearText)
{
    const ScopedXMLMessages messages(Messages);
    const auto report = ReportOf<VX5XMLException>(GetParam().text, GetParam().position, L"bad");
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(GetParam().report, report->GetMessage());
    // A handler for VX5XMLException would also catch a class derived from it, so the type name is
    // checked to be sure of the exact class.
    EXPECT_STREQ("VX5XMLException", report->GetTypeName());
}

// Positions count from 0, lines and columns from 1. In "<a>\n<b>\nz<c/>" character 8 is 'z', the
// first behind the second line feed, hence L3 C1. A line feed belongs to the line it ends, and a
// carriage return or a tab takes one column like other characters. The near text starts at the
// error and holds at most 32 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, VX5XMLLocatedReport,
    ::testing::Values(LocateCase{L"x", 0, L"L1 C1 [x] bad"},
                      LocateCase{L"<a>\n<b>\nz<c/>", 8, L"L3 C1 [z<c/>] bad"},
                      LocateCase{L"ab\ncd", 2, L"L1 C3 [\ncd] bad"},
                      LocateCase{L"ab\ncd", 3, L"L2 C1 [cd] bad"},
                      LocateCase{L"a\r\nb", 2, L"L1 C3 [\nb] bad"},
                      LocateCase{L"a\r\nb", 3, L"L2 C1 [b] bad"}, LocateCase{L"\t\tx", 2, L"L1 C3 [x] bad"},
                      LocateCase{L"0123456789012345678901234567890123456789", 0,
                                 L"L1 C1 [01234567890123456789012345678901] bad"},
                      LocateCase{L"0123456789012345678901234567890123456789", 30, L"L1 C31 [0123456789] bad"},
                      LocateCase{L"0123456789012345678901234567890123456789", 39, L"L1 C40 [9] bad"}));
} // namespace

TEST(VX5XMLParsingException, ShouldCarryItsPositionAndName)
{
    const VX5XMLParsingException e(L"message", 17, "file.cpp", 3);
    EXPECT_EQ(17u, e.GetPosition());
    EXPECT_EQ(L"message", e.GetMessage());
    EXPECT_STREQ("VX5XMLParsingException", e.GetTypeName());
    EXPECT_EQ(L"VX5XMLParsingException: message (file.cpp:3)", e.GetReport());
    const VX5XMLParsingException copy(e);
    EXPECT_EQ(17u, copy.GetPosition());
}

TEST(VX5XMLParsingException, ErrorAtOrAfterTheEndShouldComeOutUnchanged)
{
    const ScopedXMLMessages messages(Messages);
    // "abc" has the positions 0 to 2, so 3 is the first without a character. With nothing to
    // locate, the parsing exception itself comes out, with its type, message and position kept.
    for (const uint32_t position : {3u, 4u, 100u})
    {
        const auto e = ReportOf<VX5XMLParsingException>(L"abc", position, L"unterminated");
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(L"unterminated", e->GetMessage());
        EXPECT_EQ(position, e->GetPosition());
    }
}

TEST(VX5XMLParsingException, PlaceholdersInTheInputShouldNotBeReplaced)
{
    const ScopedXMLMessages messages(Messages);
    const auto e = ReportOf<VX5XMLException>(L"%ERROR% %LINE%", 0, L"inner %NEAR%");
    ASSERT_TRUE(e.has_value());
    // Texts that are put in must not be searched again: the near text contains "%ERROR%" and the
    // message "%NEAR%", and both have to stay as they are.
    EXPECT_EQ(L"L1 C1 [%ERROR% %LINE%] inner %NEAR%", e->GetMessage());
}

TEST(VX5XMLParsingException, PlaceholdersShouldBeReplacedWhereverTheyOccur)
{
    const ScopedXMLMessages messages(
        "%%NAME=XMLErrorAtChar\n%%STRING=%LINE%/%LINE% %COLUMN%%COLUMN% %ERROR%\n");
    const auto e = ReportOf<VX5XMLException>(L"ab", 1, L"E");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(L"1/1 22 E", e->GetMessage());
}

TEST(VX5XMLParsingException, NearTextShouldStopBeforeInputThatDoesNotDecode)
{
    const ScopedXMLMessages messages(Messages);
    // 0xC3 opens a sequence of two octets, but the text ends behind it.
    const std::string bytes = "ab\xC3";
    size_t position = 0;
    auto utf8 = [&](wchar_t& c)
    {
        if (position == bytes.size())
            return false;
        const char* at = bytes.c_str() + position;
        int32_t length = 0;
        c = VX5UTF8DecodeChar(at, length);
        // One call takes as many octets as the decoder reports, while the positions of the report
        // count calls, that is, characters.
        position += static_cast<size_t>(length);
        return true;
    };
    const VX5XMLParsingException error(L"E", 1, "f", 1);
    try
    {
        VX5XMLRaiseLocated(error, utf8);
        ADD_FAILURE();
    }
    catch (const VX5XMLException& e)
    {
        // The near text keeps the 'b' it already had, and the broken octet behind it does not
        // displace the error being reported.
        EXPECT_EQ(L"L1 C2 [b] E", e.GetMessage());
    }
}

TEST(VX5XMLParseLocated, ShouldAnswerTheParsesResultAndReplaceOnlyParsingErrors)
{
    const ScopedXMLMessages messages(Messages);
    const std::wstring input = L"one\ntwo";
    // Locating an error means counting from the first character again, so the helper is given a
    // way to make a new cursor and not a cursor that is already partly read.
    auto restart = [&input] { return Cursor(input); };

    EXPECT_EQ(7, VX5XMLParseLocated([] { return 7; }, restart));

    try
    {
        VX5XMLParseLocated([]() -> int { throw VX5XMLParsingException(L"E", 5, "f", 1); }, restart);
        ADD_FAILURE();
    }
    catch (const VX5XMLParsingException&)
    {
        // Handlers are tried in order, and this one stands first, so a parsing exception that was
        // passed on as it was is recognised as such.
        ADD_FAILURE() << "not replaced";
    }
    catch (const VX5XMLException& e)
    {
        EXPECT_EQ(L"L2 C2 [wo] E", e.GetMessage());
    }

    // An exception of the general XML class, or one from outside the XML layer as in the next
    // check, has no position to locate and has to pass through with its type kept.
    EXPECT_THROW(VX5XMLParseLocated([]() -> int { VX5_THROW(VX5XMLException, L"second mark"); }, restart),
                 VX5XMLException);
    EXPECT_THROW(VX5XMLParseLocated([]() -> int { throw std::bad_alloc(); }, restart), std::bad_alloc);
}
