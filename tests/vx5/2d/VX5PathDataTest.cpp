// Tests of the path-data reader and the chain it builds: separators, command letters, token and count limits.
#include "vx5/2d/VX5PathData.h"

#include "vx5/2d/VX5BezierSegment.h"
#include "vx5/2d/VX5LineSegment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Type = VX5PathSegment::VX5PathSegmentType;

// The parser calls VX5AppendPathData with the address of head as its context, and the callback
// builds the chain there. Text that completes no drawing command leaves head null.
std::unique_ptr<VX5PathSegment> Parse(const std::string& data)
{
    std::unique_ptr<VX5PathSegment> head;
    VX5ParsePathData(data, VX5AppendPathData, &head);
    return head;
}

// Every segment's start and end, in chain order.
std::vector<VX5Vector> Ends(const VX5PathSegment* head)
{
    // A point where two segments meet appears twice, as the end of one and the start of the next.
    std::vector<VX5Vector> points;
    for (; head; head = head->next)
    {
        points.push_back(head->start);
        points.push_back(head->end);
    }
    return points;
}

struct Call
{
    char command;
    std::vector<float> numbers;
};

// Records every call and consumes nothing.
int Record(char command, VX5Vector* /*pen*/, const float* numbers, uint32_t count, void* context)
{
    // Copies the numbers on every call, so each entry keeps the state of that moment.
    static_cast<std::vector<Call>*>(context)->push_back(Call{command, std::vector<float>(numbers, numbers + count)});
    // An answer of 0 means that no numbers were used, so the parser keeps them and the next call
    // sees them again with one more added.
    return 0;
}

struct PathCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    const char* data;
    std::vector<VX5Vector> ends;
};

class VX5PathDataLines : public testing::TestWithParam<PathCase>
{
};
} // namespace

TEST_P(VX5PathDataLines, ShouldBuildTheLinesOfTheString)
{
    const PathCase& c = GetParam();
    const std::unique_ptr<VX5PathSegment> head = Parse(c.data);
    EXPECT_EQ(c.ends, Ends(head.get()));
    // Checks the types as well, since Ends looks only at the points and would accept a curve with
    // the same ends.
    for (const VX5PathSegment* s = head.get(); s; s = s->next)
        EXPECT_EQ(Type::Line, s->GetType());
}

// A minus sign only separates, so -30 is read as 30. Lowercase letters add to the pen: after m1,1
// the pair 2,0 leads to (3, 1) and 0,3 on to (3, 4). A repeated pair runs the command again, so
// the second pair of a move replaces the first, while a second pair of a line draws another one.
// Letters that are not commands build nothing.
INSTANTIATE_TEST_SUITE_P(
    Strings, VX5PathDataLines,
    testing::Values(PathCase{"MoveThenLine", "M10,20 L30,40", {{10, 20}, {30, 40}}},
                    // The pending 20 is dropped at the letter: the move never completes.
                    PathCase{"NoSeparatorBeforeTheLetter", "M10,20L30,40", {{0, 0}, {30, 40}}},
                    PathCase{"MinusSeparates", "M10,20 L-30,-40", {{10, 20}, {30, 40}}},
                    PathCase{"RelativeLines", "m1,1 l2,0 l0,3", {{1, 1}, {3, 1}, {3, 1}, {3, 4}}},
                    PathCase{"LineWithFourNumbersDrawsTwo", "M0,0 L1,0 2,0", {{0, 0}, {1, 0}, {1, 0}, {2, 0}}},
                    PathCase{"MoveWithFourNumbersMovesTwice", "M5,5 7,7 L8,7", {{7, 7}, {8, 7}}},
                    PathCase{"OtherTextSeparates", "M1x2 L3;4 ", {{1, 2}, {3, 4}}},
                    PathCase{"DecimalsAndALastNumberAtTheEnd", "M0.5,1.25 L2.5,3", {{0.5f, 1.25f}, {2.5f, 3}}},
                    PathCase{"Empty", "", {}},
                    PathCase{"UnknownLettersOnly", "zzz Q1,2", {}}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST(VX5PathData, ShouldBuildBezierSegmentsAbsoluteAndRelative)
{
    const std::unique_ptr<VX5PathSegment> head = Parse("M0,0 C0,10 10,10 10,0 c0,10 10,10 10,0 ");
    ASSERT_NE(nullptr, head);
    ASSERT_EQ(Type::Bezier, head->GetType());
    const auto& first = static_cast<const VX5BezierSegment&>(*head);
    EXPECT_EQ(VX5Vector(0, 10), first.FirstControl());
    EXPECT_EQ(VX5Vector(10, 10), first.SecondControl());
    EXPECT_EQ(VX5Vector(10, 0), first.end);
    VX5Vector out;
    // The segment's length is 10, the distance between its ends, so 5 is the parameter 0.5. The
    // two controls at y = 10 each weigh 0.375 there, which gives 7.5.
    EXPECT_NEAR(7.5f, first.GetPointAt(5.0f, out).y, 1e-5f);
    ASSERT_NE(nullptr, head->next);
    const auto& second = static_cast<const VX5BezierSegment&>(*head->next);
    EXPECT_EQ(VX5Vector(10, 0), second.start);
    // All three points of a relative curve are measured from the pen at the command's start, (10,
    // 0), not from the point before them: 0,10 becomes (10, 10) and 10,0 becomes (20, 0).
    EXPECT_EQ(VX5Vector(10, 10), second.FirstControl());
    EXPECT_EQ(VX5Vector(20, 10), second.SecondControl());
    EXPECT_EQ(VX5Vector(20, 0), second.end);
    EXPECT_EQ(10.0f, second.pathOffset);
    EXPECT_EQ(nullptr, second.next);
}

TEST(VX5PathData, ShouldKeepTheFirst32CharactersOfANumber)
{
    std::vector<Call> calls;
    // All 40 digits would be about 1.1e39, more than a float can hold. The first 32 give 1.11e31,
    // and the rest are dropped without starting a second number.
    VX5ParsePathData("L" + std::string(40, '1') + " ", Record, &calls);
    ASSERT_FALSE(calls.empty());
    ASSERT_EQ(1u, calls[0].numbers.size());
    EXPECT_FLOAT_EQ(1.1111111e31f, calls[0].numbers[0]);
}

TEST(VX5PathData, ShouldOfferEachNumberAndCallOnceMoreAtTheEnd)
{
    std::vector<Call> calls;
    VX5ParsePathData("M1 2,,3 L4", Record, &calls);
    // Record uses nothing, so the numbers pile up: one call each for 1, 2 and 3. The empty text
    // between the two commas makes no call, and the new letter starts an empty list.
    ASSERT_EQ(4u, calls.size());
    EXPECT_EQ('M', calls[0].command);
    EXPECT_EQ(std::vector<float>({1}), calls[0].numbers);
    EXPECT_EQ(std::vector<float>({1, 2}), calls[1].numbers);
    EXPECT_EQ(std::vector<float>({1, 2, 3}), calls[2].numbers);
    // The last number is stored without a call of its own; the final call sees it.
    EXPECT_EQ('L', calls[3].command);
    EXPECT_EQ(std::vector<float>({4}), calls[3].numbers);
}

TEST(VX5PathData, ShouldDropNumbersBeyondTheEighth)
{
    std::vector<Call> calls;
    VX5ParsePathData("C1 2 3 4 5 6 7 8 9 10", Record, &calls);
    ASSERT_FALSE(calls.empty());
    // The last call is checked because it sees the most numbers. The ninth and tenth are ignored
    // and do not push out earlier ones.
    EXPECT_EQ(std::vector<float>({1, 2, 3, 4, 5, 6, 7, 8}), calls.back().numbers);
}

TEST(VX5PathData, ShouldAnswerZeroWithoutAChainOrForOtherCounts)
{
    VX5Vector pen(1, 1);
    const float numbers[6] = {1, 2, 3, 4, 5, 6};
    // Without a chain in the context the callback does nothing, even for a valid command and
    // count.
    EXPECT_EQ(0, VX5AppendPathData('L', &pen, numbers, 2, nullptr));
    std::unique_ptr<VX5PathSegment> head;
    // A count that does not fit the command is refused whole: three numbers do not draw a line
    // from the first two.
    EXPECT_EQ(0, VX5AppendPathData('L', &pen, numbers, 3, &head));
    EXPECT_EQ(0, VX5AppendPathData('C', &pen, numbers, 2, &head));
    EXPECT_EQ(0, VX5AppendPathData('Z', &pen, numbers, 2, &head));
    EXPECT_EQ(nullptr, head);
    // None of the refused calls has moved the pen or started a chain.
    EXPECT_EQ(VX5Vector(1, 1), pen);
    // Relative move: the pen at (1, 1) plus (1, 2) gives (2, 3). The answer is 1, as the numbers
    // were used.
    EXPECT_EQ(1, VX5AppendPathData('m', &pen, numbers, 2, &head));
    EXPECT_EQ(VX5Vector(2, 3), pen);
}

TEST(VX5PathData, ShouldTellDigits)
{
    EXPECT_TRUE(VX5IsDigitChar('0'));
    EXPECT_TRUE(VX5IsDigitChar('9'));
    // Neither the point nor the minus counts as a digit, so the reader has to accept the point in
    // decimals by a check of its own.
    EXPECT_FALSE(VX5IsDigitChar('.'));
    EXPECT_FALSE(VX5IsDigitChar('-'));
}
