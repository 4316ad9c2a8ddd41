// VX5HttpReplyHeader: the strict reading of a status line and of the length header.
#include "VX5HttpReplyHeader.h"

#include "vx5/VX5StringUtils.h"

#include <cstddef>
#include <limits>

namespace
{
// Turns an HTTP reply's header block into a status code and an optional length in one forward pass
// over views of the caller's text. The block reader cuts off one line at a time, hands the first
// to the status line parser and the value of each length line to the number parser, and skips
// other headers. The helpers keep no state between calls. A rejection ends the pass at once, so
// the output may then be partly filled.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// "HTTP/1.1 200 OK": the code, or 0 when the line is not a status line.
uint32_t ReadStatusLine(std::string_view line)
{
    if (line.substr(0, 5) != "HTTP/")
        return 0;
    size_t at = 5;
    size_t digits = 0;
    size_t dots = 0;
    while (at < line.size() && (IsDigit(line[at]) || line[at] == '.'))
    {
        if (line[at] == '.')
            ++dots;
        else
            ++digits;
        ++at;
    }
    // The digit test comes first because it proves that index 5 exists. "1.1" passes with three
    // characters, while "1." fails on its trailing dot.
    if (digits == 0 || dots > 1 || line[5] == '.' || line[at - 1] == '.' || at - 5 > 3)
        return 0;
    if (at >= line.size() || line[at] != ' ')
        return 0;
    ++at;
    if (line.size() < at + 3 || !IsDigit(line[at]) || !IsDigit(line[at + 1]) || !IsDigit(line[at + 2]))
        return 0;
    if (line.size() > at + 3 && line[at + 3] != ' ')
        return 0;
    // "404" gives 4 * 100 + 0 * 10 + 4 = 404; "099" gives 99, which is below the range and becomes
    // 0.
    const uint32_t code = static_cast<uint32_t>((line[at] - '0') * 100 + (line[at + 1] - '0') * 10 + (line[at + 2] - '0'));
    return code >= 100 && code <= 599 ? code : 0;
}

// The value of a length header after its colon; false when it is not a plain number below 2^32.
bool ReadLength(std::string_view value, uint32_t& length)
{
    size_t at = 0;
    while (at < value.size() && IsBlank(value[at]))
        ++at;
    uint64_t number = 0;
    size_t digits = 0;
    while (at < value.size() && IsDigit(value[at]))
    {
        number = number * 10 + static_cast<uint64_t>(value[at] - '0');
        // Testing after each digit keeps the 64-bit sum from wrapping however long the input:
        // 4294967295 passes, 4294967296 fails on its last digit.
        if (number > std::numeric_limits<uint32_t>::max())
            return false;
        ++digits;
        ++at;
    }
    while (at < value.size() && IsBlank(value[at]))
        ++at;
    // Stopping short of the end means other text follows, as in "12, 12" or "1 2".
    if (digits == 0 || at != value.size())
        return false;
    length = static_cast<uint32_t>(number);
    return true;
}
} // namespace

bool VX5HttpReplyHeader::Read(std::string_view block, VX5HttpReplyHeader& out)
{
    out = VX5HttpReplyHeader();
    constexpr std::string_view LengthKey = "CONTENT-LENGTH:";
    bool first = true;
    size_t start = 0;
    while (start < block.size())
    {
        const size_t end = block.find('\n', start);
        std::string_view line = block.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? block.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first)
        {
            out.statusCode = ReadStatusLine(line);
            if (out.statusCode == 0)
                return false;
            first = false;
            continue;
        }
        if (line.empty())
            break;
        // substr clamps to the line's end, so a line shorter than the key simply does not match.
        if (VX5StringEqualsNoCase(line.substr(0, LengthKey.size()), LengthKey))
        {
            uint32_t length = 0;
            if (!ReadLength(line.substr(LengthKey.size()), length))
                return false;
            if (out.hasContentLength && out.contentLength != length)
                return false;
            out.hasContentLength = true;
            out.contentLength = length;
        }
    }
    // Still true here only for an empty block, which has no status line.
    return !first;
}
