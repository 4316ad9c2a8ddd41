// Tests of VX5HttpReplyHeader: status lines and length headers, well formed or not.
#include "VX5HttpReplyHeader.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Feeds a table of raw reply blocks to VX5HttpReplyHeader::Read, one test for each row. A row
// holds the block, the answer Read must give and the fields it must fill in. The body checks the
// answer first and compares the fields just for accepted blocks, so the zeros in the refused rows
// are never looked at.
struct HeaderCase
{
    const char* name;
    std::string block;
    bool wellFormed;
    uint32_t status;
    // Tells a length of 0 that was sent from no length at all: BareLineFeeds expects true with 0,
    // VersionOneOne404 false with 0.
    bool hasLength;
    // Limited to 32 bits: 4294967295 must be accepted, while 4294967296 must be refused and not
    // wrap round to 0.
    uint32_t length;
};

class VX5HttpReplyHeaderCases : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(VX5HttpReplyHeaderCases, ShouldReadTheStatusAndLengthOrRefuseTheBlock)
{
    const HeaderCase& c = GetParam();
    VX5HttpReplyHeader header;
    // An ASSERT, because the fields of a block that was wrongly refused would only add misleading
    // failures.
    ASSERT_EQ(c.wellFormed, VX5HttpReplyHeader::Read(c.block, header));
    if (c.wellFormed)
    {
        EXPECT_EQ(c.status, header.statusCode);
        EXPECT_EQ(c.hasLength, header.hasContentLength);
        EXPECT_EQ(c.length, header.contentLength);
    }
}

// The lambda turns each row's name into the end of the test's name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Blocks, VX5HttpReplyHeaderCases,
    testing::Values(
        HeaderCase{"Plain", "HTTP/1.0 200 OK\r\nContent-Length: 12\r\n\r\n", true, 200, true, 12},
        HeaderCase{"VersionOneOne404", "HTTP/1.1 404 Not Found\r\n\r\n", true, 404, false, 0},
        HeaderCase{"LowerCaseLength", "HTTP/1.0 200 OK\r\ncontent-length:7\r\n\r\n", true, 200, true, 7},
        HeaderCase{"BareLineFeeds", "HTTP/1.0 500 Oops\nContent-Length: 0\n\n", true, 500, true, 0},
        HeaderCase{"NoReason", "HTTP/2 204\r\n\r\n", true, 204, false, 0},
        HeaderCase{"LargestLength", "HTTP/1.0 200 OK\r\nContent-Length: 4294967295\r\n\r\n", true, 200, true,
                   4294967295u},
        HeaderCase{"AgreeingLengths", "HTTP/1.0 200 OK\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\n", true, 200,
                   true, 3},
        HeaderCase{"LinesAfterTheEmptyLineUnread", "HTTP/1.0 200 OK\r\n\r\nContent-Length: x\r\n", true, 200, false,
                   0},
        HeaderCase{"LengthTooLarge", "HTTP/1.0 200 OK\r\nContent-Length: 4294967296\r\n\r\n", false, 0, false, 0},
        HeaderCase{"LengthWithGarbage", "HTTP/1.0 200 OK\r\nContent-Length: 12abc\r\n\r\n", false, 0, false, 0},
        HeaderCase{"NegativeLength", "HTTP/1.0 200 OK\r\nContent-Length: -1\r\n\r\n", false, 0, false, 0},
        HeaderCase{"EmptyLength", "HTTP/1.0 200 OK\r\nContent-Length: \r\n\r\n", false, 0, false, 0},
        HeaderCase{"DisagreeingLengths", "HTTP/1.0 200 OK\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\n", false,
                   0, false, 0},
        HeaderCase{"ShortStatusLine", "HTTP/1.0 20\r\n\r\n", false, 0, false, 0},
        HeaderCase{"StatusWithLetters", "HTTP/1.0 2x0 OK\r\n\r\n", false, 0, false, 0},
        HeaderCase{"FourDigitStatus", "HTTP/1.0 2000 OK\r\n\r\n", false, 0, false, 0},
        HeaderCase{"StatusOutOfRange", "HTTP/1.0 999 OK\r\n\r\n", false, 0, false, 0},
        HeaderCase{"NotHTTP", "HTTX/1.0 200 OK\r\n\r\n", false, 0, false, 0},
        HeaderCase{"BadVersion", "HTTP/1..0 200 OK\r\n\r\n", false, 0, false, 0},
        HeaderCase{"TwoBlanks", "HTTP/1.0  200 OK\r\n\r\n", false, 0, false, 0},
        HeaderCase{"Empty", "", false, 0, false, 0}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });
} // namespace
