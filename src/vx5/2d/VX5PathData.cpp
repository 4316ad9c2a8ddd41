// VX5PathData: the path-data reader and the callback that turns its commands into a chain.
#include "vx5/2d/VX5PathData.h"

#include "vx5/2d/VX5BezierSegment.h"
#include "vx5/2d/VX5LineSegment.h"

#include <charconv>
#include <cstring>

namespace
{
// Splits a path string into commands and numbers and turns them into a chain of segments. The
// parser holds the pen, the command and the number buffer, and offers the buffer to the callback
// after each number; an answer of 1 empties it. VX5AppendPathData is such a callback: it waits for
// the count its command needs, then moves the pen, for lines and curves also appending a segment
// that starts at the old pen.
constexpr size_t MaxTokenLength = 32;
constexpr uint32_t MaxNumbers = 8;

bool IsCommandLetter(char c)
{
    // strchr also finds the terminating zero, so without the first test a zero character in the
    // data would pass as a command.
    return c != '\0' && std::strchr("mMcClL", c) != nullptr;
}

// The number at the front of the token, read as the C library reads it in the "C" locale
// (a token of digits and points), 0 when there is none.
float ToNumber(const std::string& token)
{
    double value = 0.0;
    std::from_chars(token.data(), token.data() + token.size(), value);
    return static_cast<float>(value);
}

void Append(std::unique_ptr<VX5PathSegment>& head, std::unique_ptr<VX5PathSegment> segment)
{
    if (head)
        head->GetLast()->InsertAfter(std::move(segment));
    else
        head = std::move(segment);
}
} // namespace

bool VX5IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

void VX5ParsePathData(const std::string& data, VX5PathDataCallback callback, void* context)
{
    char command = 'M';
    VX5Vector pen(0.0f, 0.0f);
    std::string token;
    float numbers[MaxNumbers] = {};
    uint32_t count = 0;
    const auto store = [&]() {
        if (count < MaxNumbers)
            numbers[count++] = ToNumber(token);
        token.clear();
    };
    for (const char c : data)
    {
        if (IsCommandLetter(c))
        {
            command = c;
            count = 0;
            token.clear();
        }
        else if (VX5IsDigitChar(c) || c == '.')
        {
            if (token.size() < MaxTokenLength)
                token += c;
        }
        else if (!token.empty())
        {
            store();
            // The command stays in force after its numbers are consumed, so "L1 2 3 4" draws two
            // lines, to (1, 2) and then to (3, 4).
            if (callback(command, &pen, numbers, count, context) == 1)
                count = 0;
        }
    }
    if (!token.empty())
        store();
    // Completes data that ends in a digit. If the numbers were already consumed, count is 0 and
    // VX5AppendPathData changes nothing.
    callback(command, &pen, numbers, count, context);
}

int VX5AppendPathData(char command, VX5Vector* pen, const float* numbers, uint32_t count, void* context)
{
    if (!context || !pen)
        return 0;
    auto& head = *static_cast<std::unique_ptr<VX5PathSegment>*>(context);
    const bool relative = command == 'm' || command == 'l' || command == 'c';
    const VX5Vector origin = relative ? *pen : VX5Vector(0.0f, 0.0f);
    const auto point = [&](uint32_t i) { return origin + VX5Vector(numbers[i], numbers[i + 1]); };
    switch (command)
    {
    case 'M':
    case 'm':
        if (count != 2)
            return 0;
        *pen = point(0);
        return 1;
    case 'L':
    case 'l':
    {
        if (count != 2)
            return 0;
        const VX5Vector to = point(0);
        auto line = std::make_unique<VX5LineSegment>();
        line->SetPoints(pen->x, pen->y, to.x, to.y);
        Append(head, std::move(line));
        *pen = to;
        return 1;
    }
    case 'C':
    case 'c':
    {
        if (count != 6)
            return 0;
        auto bezier = std::make_unique<VX5BezierSegment>();
        // Set takes the end point before the second control, hence 4 ahead of 2. For "c", origin
        // is a copy of the old pen, so all three points are offsets from it.
        bezier->Set(*pen, point(0), point(4), point(2));
        *pen = point(4);
        Append(head, std::move(bezier));
        return 1;
    }
    default:
        return 0;
    }
}
