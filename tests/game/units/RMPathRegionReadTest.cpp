// Tests of reading region records and the region and neighbour sections of a map, the link rule and the forest numbering.
#include "game/units/RMPathRegion.h"
#include "game/units/RMPathRegionSections.h"

#include "game/units/RMPathTestSupport.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One region record as a map of the version holds it: the flags value goes into the field the
// version has (the forest byte below 24, the signed byte from 24 to 41, the word from 42).
std::vector<uint8_t> RegionRecord(uint32_t version, uint32_t id, uint32_t flags, const std::vector<VX5Vector>& points,
                                  const VX5Vector& centre = {}, float radius = 0.0f, uint32_t shoreCount = 0)
{
    // The fields must be written in the order in which Read takes them: id, flags, corner count,
    // corners, then the tail that begins with version 41.
    RMMapBytes bytes;
    bytes.U32(id);
    if (version >= 42)
        bytes.U32(flags);
    else
        bytes.U8(static_cast<uint8_t>(flags));
    // The count is a single byte, so a record can hold 255 corners at most.
    bytes.U8(static_cast<uint8_t>(points.size()));
    for (const VX5Vector& point : points)
        bytes.Point(point.x, point.y);
    // Version 41 has this tail already but still the one-byte flags, so the two version limits are
    // separate and must not be joined into one.
    if (version >= 41)
    {
        bytes.Point(centre.x, centre.y).F32(radius).U32(shoreCount);
        // The bytes count up from 0, so a reader that starts too early or too late gets values
        // that do not match their position.
        for (uint32_t k = 0; k < shoreCount * 16; ++k)
            bytes.U8(static_cast<uint8_t>(k));
    }
    return bytes.Bytes();
}

const std::vector<VX5Vector> Square{VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(4, 4), VX5Vector(0, 4)};

// fileFlags is what the record carries and flags what the region must report. They differ in the
// versions below 24, where the byte only tells forest from land, and where a signed byte is
// widened.
struct RecordCase
{
    const char* name;
    uint32_t version;
    uint32_t fileFlags;
    uint32_t flags;
    bool centreRead;
    uint32_t shoreCount;
    bool closed;
};

class RMPathRegionRecord : public testing::TestWithParam<RecordCase>
{
};

TEST_P(RMPathRegionRecord, ShouldReadTheFieldsTheVersionHas)
{
    const RecordCase& c = GetParam();
    // The region below starts with id 0, so finding 77 shows that the id came from the record.
    RMMapStream stream(RegionRecord(c.version, 77, c.fileFlags, Square, VX5Vector(1.5f, 2.5f), 3.0f, c.shoreCount));
    RMPathRegion region(nullptr, 0);
    EXPECT_TRUE(region.Read(stream.Reader(), c.version));
    EXPECT_EQ(77u, region.GetID());
    EXPECT_EQ(c.flags, region.GetFlags());
    EXPECT_EQ(c.closed, region.IsClosed());
    ASSERT_EQ(4u, region.GetPointCount());
    EXPECT_EQ(VX5Vector(4, 4), region.GetPoint(2));
    EXPECT_TRUE(region.ContainsPoint(VX5Vector(3, 3))) << "the inside test knows the corners read";
    if (c.centreRead)
    {
        // The centre written, (1.5, 2.5), is deliberately not the centroid (2, 2), so a region
        // that computed its centre instead of reading it would fail here.
        EXPECT_EQ(VX5Vector(1.5f, 2.5f), region.GetCenter());
        EXPECT_EQ(3.0f, region.GetRadius());
    }
    else
    {
        // The polygon's centroid, and no radius.
        EXPECT_FLOAT_EQ(2.0f, region.GetCenter().x);
        EXPECT_FLOAT_EQ(2.0f, region.GetCenter().y);
        EXPECT_EQ(0.0f, region.GetRadius());
    }
    // The count has to be right before the bytes are indexed, so both checks stop the test when
    // they fail.
    ASSERT_EQ(c.shoreCount, region.GetShoreVertexCount());
    ASSERT_EQ(c.shoreCount * 16u, region.GetShoreVertices().size());
    for (uint32_t k = 0; k < c.shoreCount * 16; ++k)
        EXPECT_EQ(static_cast<uint8_t>(k), region.GetShoreVertices()[k]);
    // Every edge is updated after the record.
    for (uint32_t i = 0; i < 4; ++i)
    {
        // The square's sides are 4 long. A region record carries no links, so the neighbours stay
        // null until the neighbour section is read.
        EXPECT_EQ(4.0f, region.GetEdge(i).GetLength());
        EXPECT_EQ(1.0f, region.GetEdge(i).GetDirection().Length());
        EXPECT_EQ(nullptr, region.GetEdge(i).GetNeighbour());
        EXPECT_EQ(0.5f, region.GetEdge(i).GetCrossing());
    }
    EXPECT_EQ(0u, region.GetForestGroup());
    EXPECT_FALSE(region.IsTemporary());
}

// Below version 24 a non-zero byte becomes 0x04 whatever its value, and zero becomes 0x01. From 24
// on the value is kept: 0x81 as a signed byte is -127, which widens to 0xFFFFFF81. Version 42
// reads a whole word, so 0x103 arrives uncut. 0x04 alone counts as closed, while 0x45, which has
// 0x01 as well, does not.
INSTANTIATE_TEST_SUITE_P(
    Versions, RMPathRegionRecord,
    testing::Values(RecordCase{"Version20ForestByteGivesAForestWithoutMedium", 20, 1, 0x04, false, 0, true},
                    RecordCase{"Version21ZeroForestByteGivesLand", 21, 0, 0x01, false, 0, false},
                    RecordCase{"Version23ForestByteAnyNonZero", 23, 0x81, 0x04, false, 0, true},
                    RecordCase{"Version30SignedByteIsSignExtended", 30, 0x81, 0xFFFFFF81u, false, 0, true},
                    RecordCase{"Version41ReadsCentreRadiusAndShore", 41, 0x02, 0x02, true, 2, false},
                    RecordCase{"Version42KeepsBitsTheSearchDoesNotRead", 42, 0x103, 0x103, true, 1, false},
                    RecordCase{"Version54", 54, 0x45, 0x45, true, 0, false}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// Gives the message of the exception that Read raises. If none is raised, the text returned holds
// none of the fragments looked for, so the caller's check fails. Exceptions of other types are not
// caught and end the test.
std::wstring ReadError(const std::vector<uint8_t>& bytes, uint32_t version)
{
    RMMapStream stream(bytes);
    RMPathRegion region(nullptr, 0);
    try
    {
        region.Read(stream.Reader(), version);
    }
    catch (const VX5Exception& error)
    {
        return error.GetMessage();
    }
    return L"(nothing raised)";
}

TEST(RMPathRegionRecordErrors, ShouldRefuseAMapVersionItDoesNotKnow)
{
    // The record itself is a complete one in the layout of version 54, so only the version number
    // can be what is refused.
    EXPECT_NE(std::wstring::npos, ReadError(RegionRecord(54, 1, 1, Square), 55).find(L"Map version 55"));
}

TEST(RMPathRegionRecordErrors, ShouldRefuseCornersTheStreamDoesNotHold)
{
    std::vector<uint8_t> bytes = RegionRecord(42, 1, 1, Square);
    // The count follows the id and the flags word, 4 + 4 = 8 bytes in. This place holds from
    // version 42 on; with one-byte flags it would be 5. The record carries four corners, so 200
    // run far past its end.
    bytes[8] = 200; // the corner count
    EXPECT_NE(std::wstring::npos, ReadError(bytes, 42).find(L"Region 1 has 200 corners"));
}

TEST(RMPathRegionRecordErrors, ShouldRefuseAShoreCountWhoseSizeOverflows32Bits)
{
    // 0x10000001 records of 16 bytes are 16 bytes once cut to 32 bits.
    std::vector<uint8_t> bytes = RegionRecord(42, 1, 1, Square, {}, 0.0f, 1);
    // One shore record of 16 bytes ends the data, and its 4-byte count stands right before it. The
    // count is little-endian, so 0x01 in the first byte and 0x10 in the last make 0x10000001, or
    // 268435457. The 16 bytes present would satisfy a size cut to 32 bits.
    const size_t countAt = bytes.size() - 16 - 4;
    bytes[countAt] = 0x01;
    bytes[countAt + 3] = 0x10;
    EXPECT_NE(std::wstring::npos, ReadError(bytes, 42).find(L"268435457 shore records"));
}

TEST(RMPathRegionRecordErrors, ShouldRaiseForARecordCutShort)
{
    std::vector<uint8_t> bytes = RegionRecord(30, 1, 1, Square);
    // Version 30 has nothing after the corners, so losing 3 bytes breaks off the last corner. The
    // second cut leaves 3 bytes, too few even for the id.
    bytes.resize(bytes.size() - 3);
    EXPECT_NE(std::wstring::npos, ReadError(bytes, 30).find(L"Error reading path regions."));
    bytes.resize(3);
    EXPECT_NE(std::wstring::npos, ReadError(bytes, 30).find(L"The record ends early."));
}

class RMPathRegionSectionsTest : public RMPathGraphFixture
{
protected:
    // Both sections are read from one stream, neighbours straight after regions, so bytes must
    // hold them back to back. An error in the regions means that the links are not reached.
    std::wstring ErrorOfSections(const std::vector<uint8_t>& bytes, uint32_t version)
    {
        return ErrorOf([&] {
            RMMapStream stream(bytes);
            RMPathRegionSections::ReadRegions(stream.Reader(), version, Game());
            RMPathRegionSections::ReadNeighbourLinks(stream.Reader(), version, Game());
        });
    }
};

TEST_F(RMPathRegionSectionsTest, ShouldReadNoRegionsBelowVersion22AndIgnoreItsLinks)
{
    Box(1, 1, 0, 0, 4, 4);
    Box(2, 1, 4, 0, 8, 4);
    // Version 21: no region section; one link of two ids without an edge index.
    RMMapBytes bytes;
    // One link, then its two ids: 3 words of 4 bytes, which is the position of 12 expected below.
    bytes.U32(1).U32(1).U32(2);
    RMMapStream stream(bytes.Bytes());
    RMPathRegionSections::ReadRegions(stream.Reader(), 21, Game());
    // Without a region section nothing may be consumed, or the link count would be taken from the
    // wrong place.
    EXPECT_EQ(0u, stream.Position());
    EXPECT_EQ(0u, RMPathRegionSections::ReadNeighbourLinks(stream.Reader(), 21, Game()));
    // The links are read past although they are not applied, so that whatever follows them in the
    // stream is read from its proper start.
    EXPECT_EQ(12u, stream.Position());
    EXPECT_EQ(2u, Game().GetPathRegions().size());
    for (const auto& region : Game().GetPathRegions())
        for (const auto& edge : region->GetEdges())
            EXPECT_EQ(nullptr, edge->GetNeighbour());
}

TEST_F(RMPathRegionSectionsTest, ShouldEnterTheRegionsInFileOrderAndApplyTheLinks)
{
    RMMapBytes bytes;
    // The region count comes first, then the three records without anything between them.
    bytes.U32(3);
    for (uint32_t id : {10u, 20u, 30u})
        for (uint8_t b : RegionRecord(42, id, 1, Square))
            bytes.U8(b);
    // 10's edge 1 to 20 (one side only), 20's edge 7 mod 4 = 3 to 10, a link naming no region.
    bytes.U32(3).U32(10).U32(20).U8(1).U32(20).U32(10).U8(7).U32(10).U32(99).U8(0);
    RMMapStream stream(bytes.Bytes());
    RMPathRegionSections::ReadRegions(stream.Reader(), 42, Game());
    // The link to the unknown region 99 is ignored without being counted. The result counts links
    // skipped for want of corners, as the next test shows.
    EXPECT_EQ(0u, RMPathRegionSections::ReadNeighbourLinks(stream.Reader(), 42, Game()));
    ASSERT_EQ(3u, Game().GetPathRegions().size());
    RMPathRegion* a = Game().FindPathRegionById(10);
    RMPathRegion* b = Game().FindPathRegionById(20);
    EXPECT_EQ(a, Game().GetPathRegions()[0].get());
    EXPECT_EQ(Game().FindPathRegionById(30), Game().GetPathRegions()[2].get());
    EXPECT_EQ(b, a->GetEdge(1).GetNeighbour());
    // The file names edge 7 of a four-cornered region; 7 mod 4 is 3.
    EXPECT_EQ(a, b->GetEdge(3).GetNeighbour());
    EXPECT_EQ(nullptr, a->GetEdge(0).GetNeighbour());
    EXPECT_EQ(nullptr, b->GetEdge(1).GetNeighbour());
}

TEST_F(RMPathRegionSectionsTest, ShouldSkipALinkOfARegionWithoutThreeCorners)
{
    RMMapBytes bytes;
    // Region 1 has no corners, so an edge index modulo its count would divide by zero. Region 2
    // has two, where 5 mod 2 = 1 would name an edge that exists; it must be skipped all the same.
    bytes.U32(2);
    for (uint8_t b : RegionRecord(42, 1, 1, {}))
        bytes.U8(b);
    for (uint8_t b : RegionRecord(42, 2, 1, {VX5Vector(0, 0), VX5Vector(1, 0)}))
        bytes.U8(b);
    bytes.U32(2).U32(1).U32(2).U8(5).U32(2).U32(1).U8(5);
    RMMapStream stream(bytes.Bytes());
    RMPathRegionSections::ReadRegions(stream.Reader(), 42, Game());
    // One link starts at each region, and both are skipped and counted.
    EXPECT_EQ(2u, RMPathRegionSections::ReadNeighbourLinks(stream.Reader(), 42, Game()));
    // The two corners did give two edges, so the missing link below is due to the skipping and not
    // to a lack of edges.
    EXPECT_TRUE(Game().FindPathRegionById(2)->GetEdges().size() == 2);
    EXPECT_EQ(nullptr, Game().FindPathRegionById(2)->FindEdgeTo(Game().FindPathRegionById(1)));
}

TEST_F(RMPathRegionSectionsTest, ShouldRefuseCountsTheMapCannotHold)
{
    RMMapBytes regions;
    // Four billion regions are announced and only four bytes follow, so the count must be checked
    // against the stream before it is used to reserve or loop.
    regions.U32(0xFFFFFFFFu).U32(1);
    EXPECT_NE(std::wstring::npos, ErrorOfSections(regions.Bytes(), 42).find(L"4294967295 path regions"));
    RMMapBytes links;
    // The leading 0 is an empty region section, which lets the reader get as far as the link
    // count: 0x20000000 is 536870912.
    links.U32(0).U32(0x20000000u).U32(1).U32(2).U8(0);
    EXPECT_NE(std::wstring::npos, ErrorOfSections(links.Bytes(), 42).find(L"536870912 region links"));
    EXPECT_TRUE(Game().GetPathRegions().empty());
}

// first, second and edge are the link as a map would give it. linkedEdge is the edge of region 1
// that must lead to region 2 afterwards, or -1 when no edge may.
struct LinkCase
{
    const char* name;
    uint32_t version;
    uint32_t first;
    uint32_t second;
    uint32_t edge;
    RMPathRegion::LinkResult result;
    int32_t linkedEdge;
};

class RMPathRegionLink : public RMPathGraphFixture, public testing::WithParamInterface<LinkCase>
{
};

TEST_P(RMPathRegionLink, ShouldLinkOneSideOfTheEdgeModuloTheCornerCount)
{
    const LinkCase& c = GetParam();
    // A pentagon 1 and a square 2.
    RMPathRegion* a = Polygon(1, 1, {VX5Vector(0, 0), VX5Vector(4, 0), VX5Vector(5, 2), VX5Vector(2, 4), VX5Vector(-1, 2)});
    // The square starts at x = 6 and the pentagon ends at x = 5, so they do not touch. A link goes
    // by ids and edge index, and the outlines are not compared.
    RMPathRegion* b = Box(2, 1, 6, 0, 8, 4);
    EXPECT_EQ(c.result, RMPathRegion::LinkNeighbour(Game().FindPathRegionById(c.first),
                                                    Game().FindPathRegionById(c.second), c.edge, c.version));
    // All five edges are looked at, so a link set on a wrong edge fails as well. With linkedEdge
    // at -1 no index matches and each edge must be without neighbour.
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<int32_t>(i) == c.linkedEdge ? b : nullptr, a->GetEdge(i).GetNeighbour()) << i;
    // One side only.
    EXPECT_EQ(nullptr, b->FindEdgeTo(a));
}

// The index wraps by the corner count of the first region: 7 mod 5 is 2, where the square's four
// corners would give 3.
INSTANTIATE_TEST_SUITE_P(
    Links, RMPathRegionLink,
    testing::Values(LinkCase{"EdgeInRange", 22, 1, 2, 3, RMPathRegion::LinkResult::Linked, 3},
                    LinkCase{"EdgeSevenOfFiveCornersIsTwo", 42, 1, 2, 7, RMPathRegion::LinkResult::Linked, 2},
                    LinkCase{"EdgeFiveIsZero", 54, 1, 2, 5, RMPathRegion::LinkResult::Linked, 0},
                    LinkCase{"UnknownFirstId", 42, 9, 2, 0, RMPathRegion::LinkResult::Ignored, -1},
                    LinkCase{"UnknownSecondId", 42, 1, 9, 0, RMPathRegion::LinkResult::Ignored, -1},
                    LinkCase{"VersionBelow22", 21, 1, 2, 0, RMPathRegion::LinkResult::Ignored, -1}),
    [](const testing::TestParamInfo<LinkCase>& info) { return info.param.name; });

class RMPathRegionForests : public RMPathGraphFixture
{
};

TEST_F(RMPathRegionForests, ShouldNumberEachConnectedForestInListOrder)
{
    // Row: F1 F2 | L3 | F4, and F5 touching F4 only at a corner; L3 is land between forests.
    RMPathRegion* f1 = Box(1, 0x05, 0, 0, 1, 1);
    RMPathRegion* f2 = Box(2, 0x05, 1, 0, 2, 1);
    RMPathRegion* l3 = Box(3, 0x01, 2, 0, 3, 1);
    RMPathRegion* f4 = Box(4, 0x05, 3, 0, 4, 1);
    RMPathRegion* f5 = Box(5, 0x05, 4, 1, 5, 2);
    LinkRight(*f1, *f2);
    LinkRight(*f2, *l3);
    LinkRight(*l3, *f4);
    // Groups count from 1 in the order of the list, and 0 is left for regions that are not forest.
    // F2 is reached from F1 and so takes 1 instead of opening a group of its own.
    RMPathRegion::NumberForests(Game().GetPathRegions());
    EXPECT_EQ(1u, f1->GetForestGroup());
    EXPECT_EQ(1u, f2->GetForestGroup());
    EXPECT_EQ(0u, l3->GetForestGroup());
    // Reached only through a land region: another forest.
    EXPECT_EQ(2u, f4->GetForestGroup());
    // Touching at a corner only: another forest.
    EXPECT_EQ(3u, f5->GetForestGroup());
}

TEST_F(RMPathRegionForests, ShouldFollowOneSidedLinksAndKeepANumberGiven)
{
    RMPathRegion* a = Box(1, 0x04, 0, 0, 1, 1);
    RMPathRegion* b = Box(2, 0x04, 1, 0, 2, 1);
    // SetEdge sets only a's side, so b can be reached from a but not a from b.
    a->SetEdge(1, b);
    // b gets its number first, so that the 3 given to a meets a region already numbered at the end
    // of the link and has to leave it alone.
    b->AssignForestGroup(7);
    a->AssignForestGroup(3);
    EXPECT_EQ(3u, a->GetForestGroup());
    EXPECT_EQ(7u, b->GetForestGroup());
}

TEST_F(RMPathRegionForests, ShouldNumberALongForestWithoutDeepRecursion)
{
    // 20000 linked forest strips in one chain.
    std::vector<std::unique_ptr<RMPathRegion>> strips;
    // Following the chain with one nested call for each strip would go 20000 calls deep and could
    // exhaust the stack, so the numbering has to keep its own list of regions to visit.
    for (uint32_t k = 0; k < 20000; ++k)
    {
        auto strip = std::make_unique<RMPathRegion>(nullptr, k + 1);
        strip->SetFlags(0x05);
        // Whole numbers up to 20000 are exact in a float, so neighbouring strips share their
        // corners exactly.
        const float x = static_cast<float>(k);
        strip->SetOutline({VX5Vector(x, 0), VX5Vector(x + 1, 0), VX5Vector(x + 1, 1), VX5Vector(x, 1)});
        if (k > 0)
            RMPathRegion::LinkEdges(*strips.back(), 1, *strip, 3);
        // This comes after the linking because strips.back() must still be the previous strip
        // there, and because the move leaves strip null.
        strips.push_back(std::move(strip));
    }
    RMPathRegion::NumberForests(strips);
    for (const auto& strip : strips)
        ASSERT_EQ(1u, strip->GetForestGroup());
}

TEST_F(RMPathRegionForests, ShouldDisconnectEveryNeighbourOrOnlyTheOneGiven)
{
    RMPathRegion* a = Box(1, 1, 0, 0, 1, 1);
    RMPathRegion* b = Box(2, 1, 1, 0, 2, 1);
    RMPathRegion* c = Box(3, 1, 0, 1, 1, 2);
    LinkRight(*a, *b);
    LinkUp(*a, *c);
    // Naming a neighbour clears the links between those two, on both sides, and leaves the one to
    // c in place.
    a->DisconnectNeighbours(b);
    EXPECT_EQ(nullptr, a->FindEdgeTo(b));
    EXPECT_EQ(nullptr, b->FindEdgeTo(a));
    EXPECT_EQ(c, a->GetEdge(2).GetNeighbour());
    // Without an argument the remaining links go, again including the neighbour's edge back, which
    // would otherwise keep leading to a.
    a->DisconnectNeighbours();
    EXPECT_EQ(nullptr, a->FindEdgeTo(c));
    EXPECT_EQ(nullptr, c->FindEdgeTo(a));
}
} // namespace
