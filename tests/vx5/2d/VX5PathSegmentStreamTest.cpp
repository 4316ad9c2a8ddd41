// Tests of the stream form of path chains: round trips, the exact bytes, and damaged or cut-short streams.
#include "vx5/2d/VX5ArcSegment.h"
#include "vx5/2d/VX5BezierSegment.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/VX5Exception.h"
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Type = VX5PathSegment::VX5PathSegmentType;

// A line from (0, 0) to (3, 4), then an arc of radius 2 about (3, 6) in the y-down frame.
std::unique_ptr<VX5PathSegment> LineAndArc()
{
    auto line = std::make_unique<VX5LineSegment>();
    line->SetPoints(0, 0, 3, 4);
    auto arc = std::make_unique<VX5ArcSegment>();
    // The start (3, 4) is 2 above the centre, as y grows downwards, and the end (5, 6) is 2 to its
    // right: a quarter circle that begins where the line ends.
    arc->SetFromPoints({3, 6}, 2.0f, {3, 4}, {5, 6}, true);
    // Hands the arc over to the chain and sets its path offset to the line's length, 5.
    line->InsertAfter(std::move(arc));
    return line;
}

std::vector<uint8_t> Written(const VX5PathSegment& head)
{
    VX5Buffer buffer(nullptr);
    head.Write(buffer);
    const uint8_t* data = buffer.GetData();
    // Tell is the position after the last byte written, so the copy holds the stream and nothing
    // behind it.
    return std::vector<uint8_t>(data, data + buffer.Tell());
}

// A buffer holding exactly these bytes, at its start.
std::unique_ptr<VX5Buffer> BufferOf(const std::vector<uint8_t>& bytes)
{
    auto buffer = std::make_unique<VX5Buffer>(nullptr);
    buffer->Allocate(static_cast<uint32_t>(bytes.size()), 0);
    // An empty vector may give a null data pointer, which memcpy must not receive even for zero
    // bytes.
    if (!bytes.empty())
        std::memcpy(buffer->GetData(), bytes.data(), bytes.size());
    return buffer;
}

// Turns the outcome into text so that a test can compare the exact message. If nothing is thrown,
// the fixed text at the end makes the comparison fail.
std::string MessageOfReading(const std::vector<uint8_t>& bytes)
{
    const std::unique_ptr<VX5Buffer> buffer = BufferOf(bytes);
    try
    {
        VX5PathSegment::ReadChain(*buffer);
    }
    catch (const VX5Exception& e)
    {
        return e.what();
    }
    return "no exception";
}

float FloatAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    float value = 0.0f;
    // The floats follow a single type byte and so are not aligned; memcpy reads them from any
    // offset.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}
} // namespace

TEST(VX5PathSegmentStream, ShouldWriteALineAsTypeDirectionCommonFloatsAndTheEndMarker)
{
    VX5LineSegment line;
    line.SetPoints(1, 2, 4, 6);
    // Differs from the length of 5, so the check would notice if the two fields changed places.
    line.pathOffset = 7.0f;
    const std::vector<uint8_t> bytes = Written(line);
    // One type byte, two floats of direction, six common floats and the marker: 1 + 8 + 24 + 1 =
    // 34.
    ASSERT_EQ(1u + 2 * 4 + 6 * 4 + 1, bytes.size());
    EXPECT_EQ(0, bytes[0]);
    EXPECT_FLOAT_EQ(0.6f, FloatAt(bytes, 1));
    EXPECT_FLOAT_EQ(0.8f, FloatAt(bytes, 5));
    // Start, end, length and path offset, in stream order.
    const float common[] = {1, 2, 4, 6, 5, 7};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(common[i], FloatAt(bytes, 9 + 4 * i)) << i;
    EXPECT_EQ(255, bytes.back());
}

TEST(VX5PathSegmentStream, ShouldReadBackALineAndAnArcEqual)
{
    const std::unique_ptr<VX5PathSegment> head = LineAndArc();
    const std::vector<uint8_t> bytes = Written(*head);
    // Line 34 bytes without its marker, arc 1 + 5·4 + 2 + 24, then the marker.
    ASSERT_EQ(33u + 47u + 1u, bytes.size());
    const std::unique_ptr<VX5Buffer> buffer = BufferOf(bytes);
    const std::unique_ptr<VX5PathSegment> read = VX5PathSegment::ReadChain(*buffer);
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(Type::Line, read->GetType());
    const auto& line = static_cast<const VX5LineSegment&>(*read);
    EXPECT_EQ(VX5Vector(0, 0), line.start);
    EXPECT_EQ(VX5Vector(3, 4), line.end);
    EXPECT_EQ(5.0f, line.length);
    EXPECT_EQ(VX5Vector(0.6f, 0.8f), line.direction);
    ASSERT_NE(nullptr, line.next);
    ASSERT_EQ(Type::Arc, line.next->GetType());
    EXPECT_EQ(&line, line.next->prev);
    const auto& arc = static_cast<const VX5ArcSegment&>(*line.next);
    const auto& original = static_cast<const VX5ArcSegment&>(*head->next);
    // The floats are stored as they are and not computed again, so the arc must come back exactly
    // equal.
    EXPECT_EQ(original.centre, arc.centre);
    EXPECT_EQ(original.radius, arc.radius);
    EXPECT_EQ(original.startAngle, arc.startAngle);
    EXPECT_EQ(original.endAngle, arc.endAngle);
    EXPECT_EQ(original.clockwise, arc.clockwise);
    EXPECT_TRUE(arc.invertY);
    EXPECT_EQ(original.length, arc.length);
    EXPECT_EQ(5.0f, arc.pathOffset);
    EXPECT_EQ(nullptr, arc.next);
    // The reader has consumed the end marker too, so whatever follows a chain in a larger stream
    // could be read next.
    EXPECT_EQ(buffer->GetSize(), buffer->Tell());
}

TEST(VX5PathSegmentStream, ShouldReadAnEmptyChainAsNothing)
{
    const std::unique_ptr<VX5Buffer> buffer = BufferOf({255});
    EXPECT_EQ(nullptr, VX5PathSegment::ReadChain(*buffer));
}

TEST(VX5PathSegmentStream, ShouldRefuseAnUnknownTypeByte)
{
    EXPECT_EQ("Invalid path segment type found when loading path: 9.", MessageOfReading({9}));
    std::vector<uint8_t> bytes = Written(*LineAndArc());
    // The line takes bytes 0 to 32, so byte 33 is the arc's type byte.
    bytes[33] = 200;
    EXPECT_EQ("Invalid path segment type found when loading path: 200.", MessageOfReading(bytes));
}

TEST(VX5PathSegmentStream, ShouldRefuseAChainCutShortAtAnyByte)
{
    const std::vector<uint8_t> bytes = Written(*LineAndArc());
    // Runs from an empty stream up to one that lacks only the marker. In that last case both
    // segments are complete, but the chain is still refused.
    for (size_t size = 0; size < bytes.size(); ++size)
    {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + size);
        EXPECT_EQ("The path segment chain ends before its end marker.", MessageOfReading(cut)) << size;
    }
}

TEST(VX5PathSegmentStream, ShouldKeepTheSegmentsReadBeforeADamagedOne)
{
    std::vector<uint8_t> bytes = Written(*LineAndArc());
    bytes[33] = 77;
    // The type byte is left out because Read expects it to have been consumed already, as it has
    // to be known to create the segment.
    const std::unique_ptr<VX5Buffer> buffer = BufferOf(std::vector<uint8_t>(bytes.begin() + 1, bytes.end()));
    VX5LineSegment line;
    EXPECT_THROW(line.Read(*buffer), VX5Exception);
    // The line's own fields were filled before the bad type byte was reached, and they stay. No
    // half-read segment is linked behind it.
    EXPECT_EQ(VX5Vector(3, 4), line.end);
    EXPECT_EQ(nullptr, line.next);
}

TEST(VX5PathSegmentStream, ShouldRefuseToWriteACurvedSegmentBeforeWritingAnything)
{
    VX5LineSegment line;
    line.SetPoints(0, 0, 1, 0);
    auto bezier = std::make_unique<VX5BezierSegment>();
    bezier->Set({1, 0}, {2, 1}, {3, 0}, {2, -1});
    line.InsertAfter(std::move(bezier));
    VX5Buffer buffer(nullptr);
    // The head is a line that could be written on its own, so the whole chain must be checked
    // before the first byte goes out. Otherwise the buffer would keep a partial stream.
    EXPECT_THROW(line.Write(buffer), VX5Exception);
    EXPECT_EQ(0u, buffer.Tell());
}

TEST(VX5PathSegmentStream, ShouldCreateEachKnownTypeAndNothingElse)
{
    for (const Type type : {Type::Line, Type::Curve, Type::Arc, Type::Spline, Type::Hermite, Type::Bezier})
    {
        const std::unique_ptr<VX5PathSegment> segment = VX5PathSegment::Create(type);
        ASSERT_NE(nullptr, segment);
        EXPECT_EQ(type, segment->GetType());
        EXPECT_EQ(0.0f, segment->length);
    }
    // The end marker has a value in the enumeration but is no segment, so it gives null just like
    // the unknown value 6.
    EXPECT_EQ(nullptr, VX5PathSegment::Create(Type::EndOfChain));
    EXPECT_EQ(nullptr, VX5PathSegment::Create(static_cast<Type>(6)));
}
