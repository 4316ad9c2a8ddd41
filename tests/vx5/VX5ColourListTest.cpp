// Tests of colour lists: their texts and the vertical gradient they give.
#include "vx5/VX5ColourList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Colour = VX5ColourList::Colour;

// Blue, green, red, alpha, as the list stores them.
Colour Bgra(uint8_t blue, uint8_t green, uint8_t red, uint8_t alpha)
{
    return Colour{blue, green, red, alpha};
}

// Positions are fractions from 0 to 1, while the texts give percentages. The expected stops stand
// in ascending order of position, as the list's stops are walked.
struct ParseCase
{
    const char* text;
    std::vector<std::pair<float, Colour>> stops;
};

// A colour without a position goes to 0, and a number without a colour adds no stop. Short colours
// double each digit, so #abc is aa, bb, cc; eight digits end in alpha. A repeated position keeps
// the later colour. Positions wrap at 256: 300 becomes 44, hence 0.44.
const ParseCase Parses[] = {
    {"#fff", {{0.0f, Bgra(255, 255, 255, 255)}}},
    {"0#ff0000,100#0000ff", {{0.0f, Bgra(0, 0, 255, 255)}, {1.0f, Bgra(255, 0, 0, 255)}}},
    {"50", {}},
    {"", {}},
    {"#ff", {{0.0f, Bgra(0, 0, 0, 255)}}},
    {"25%x00ff0080", {{0.25f, Bgra(0, 255, 0, 128)}}},
    {"10#f00,10#0f0", {{0.1f, Bgra(0, 255, 0, 255)}}},
    {"0#fff,75", {{0.0f, Bgra(255, 255, 255, 255)}}},
    {"300#000", {{0.44f, Bgra(0, 0, 0, 255)}}},
    {"0#12345678,100#ffffff", {{0.0f, Bgra(0x56, 0x34, 0x12, 0x78)}, {1.0f, Bgra(255, 255, 255, 255)}}},
    {"5 0 #abc", {{0.5f, Bgra(0xcc, 0xbb, 0xaa, 255)}}},
};

class VX5ColourListParse : public testing::TestWithParam<ParseCase>
{
};

TEST_P(VX5ColourListParse, ShouldReadTheStopsOfTheText)
{
    // Starts with a stop already in place, so the cases that expect no stops also prove that Parse
    // drops the old ones.
    VX5ColourList list(1, 2, 3, 4);
    list.Parse(std::string(GetParam().text));
    const std::vector<std::pair<float, Colour>> stops(list.GetStops().begin(), list.GetStops().end());
    EXPECT_EQ(GetParam().stops, stops);

    VX5ColourList wide;
    const std::string narrow = GetParam().text;
    // Widening character by character is enough because the texts of the table are plain ASCII.
    wide.Parse(std::wstring(narrow.begin(), narrow.end()));
    EXPECT_EQ(list, wide) << "wide text reads alike";
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5ColourListParse, testing::ValuesIn(Parses));

TEST(VX5ColourList, ShouldNotReadACharacterBeyondASCIIAsAHexDigit)
{
    // U+0146 cut to its low byte would be "F".
    VX5ColourList list;
    list.Parse(std::wstring(L"0#f\u0146f"));
    ASSERT_EQ(1u, list.GetStops().size());
    // The foreign character stands in the green place and counts as 0; the stop itself is still
    // made.
    EXPECT_EQ(0, list.GetStops().at(0.0f).green);
}

TEST(VX5ColourList, ShouldHoldOneStopAfterSetSingle)
{
    VX5ColourList list;
    list.Parse(std::string("0#fff,100#000"));
    list.SetSingle(10, 20, 30, 40);
    ASSERT_EQ(1u, list.GetStops().size());
    // SetSingle takes red first, whereas the helper takes blue first, so 10 and 30 change places
    // here.
    EXPECT_EQ(Bgra(30, 20, 10, 40), list.GetStops().at(0.0f));
}

TEST(VX5ColourList, ShouldMakeAMissingStopOpaqueBlack)
{
    VX5ColourList list;
    // Indexing adds the stop it does not find, so even a mere look at a position changes the list.
    EXPECT_EQ(Bgra(0, 0, 0, 255), list[0.5f]);
    EXPECT_EQ(1u, list.GetStops().size());
}

struct SampleCase
{
    const char* text;
    int32_t top;
    int32_t bottom;
    int32_t position;
    Colour colour;
};

// At height 4 between 10 and -10 the fraction is 6 / 20 = 0.3, a quarter of the way from 0.2 to
// 0.6. Blue is 63.75 and red 191.25, cut to 63 and 191. Heights beyond the ends or the outer stops
// take the nearest colour, an empty list gives transparent black, and equal top and bottom give
// the first stop.
const SampleCase Samples[] = {
    {"", 10, -3, 0, Bgra(0, 0, 0, 0)},
    {"#80808080", 10, -3, 100, Bgra(128, 128, 128, 128)},
    {"0#fff,100#000", 10, -10, 10, Bgra(255, 255, 255, 255)},
    {"0#fff,100#000", 10, -10, -10, Bgra(0, 0, 0, 255)},
    {"0#fff,100#000", 10, -10, 0, Bgra(127, 127, 127, 255)},
    {"0#fff,100#000", 10, -10, 30, Bgra(255, 255, 255, 255)},
    {"0#fff,100#000", 10, -10, -30, Bgra(0, 0, 0, 255)},
    {"50#f00", 10, -10, 10, Bgra(0, 0, 255, 255)},
    {"20#f00,60#00f", 10, -10, 10, Bgra(0, 0, 255, 255)},
    {"20#f00,60#00f", 10, -10, -10, Bgra(255, 0, 0, 255)},
    {"20#f00,60#00f", 10, -10, 4, Bgra(63, 0, 191, 255)},
    {"0#000,100#fff", 5, 5, 5, Bgra(0, 0, 0, 255)},
};

class VX5ColourListSample : public testing::TestWithParam<SampleCase>
{
};

TEST_P(VX5ColourListSample, ShouldGiveTheColourAtTheHeight)
{
    VX5ColourList list;
    list.Parse(std::string(GetParam().text));
    const Colour colour = list.Sample(GetParam().top, GetParam().bottom, GetParam().position);
    // The casts make the channels print as numbers; bytes would be streamed as characters.
    EXPECT_EQ(GetParam().colour, colour) << int(colour.blue) << " " << int(colour.green) << " " << int(colour.red)
                                         << " " << int(colour.alpha);
}

INSTANTIATE_TEST_SUITE_P(Cases, VX5ColourListSample, testing::ValuesIn(Samples));
} // namespace
