// Tests of the dummy brigades that the map file gives a holding: the records of old and new map versions, and the records that are refused.
#include "game/objects/RMCmdObject.h"

#include "game/RMMapRecordBytes.h"
#include "game/objects/RMCmdObjectHoldingFixture.h"
#include "support/ThrownMessage.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/files/VX5Buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{
// Writes map records byte by byte, has a holding read them through LoadDummyBrigades and checks
// the brigades that come out. Dummy builds one record, Load copies the bytes into a buffer and
// reads it, and Keep gathers the dummies from the holding's contents. The fixture deletes the
// gathered dummies at the end, so Load passes through Keep even when reading throws. The last test
// loads nothing and looks at the game's own dummy type instead.
class RMCmdObjectDummies : public RMCmdObjectHoldingFixture
{
protected:
    RMCmdObjectDummies()
    {
        VX5EntityManager& entities = AIEntities(*App());
        // Both types have to exist before a record is loaded: a clear water flag gives a brigade
        // of the first, a set flag one of the second.
        Define(entities, "dummy", RMBrigadeType::SubclassNone, false);
        Define(entities, "waterdummy", RMBrigadeType::SubclassNone, false)->waterunit = true;
    }
    ~RMCmdObjectDummies() override
    {
        for (RMBrigade* dummy : m_made)
            delete dummy;
    }

    // The stream form of a one-line chain from (x, 0) to (x, 10).
    static std::vector<uint8_t> Chain(float x)
    {
        VX5LineSegment line;
        line.SetPoints(x, 0.0f, x, 10.0f);
        VX5Buffer buffer(nullptr);
        line.Write(buffer);
        // Tell stands behind the last byte written, so only the chain's bytes are copied and not
        // any spare room in the buffer.
        return std::vector<uint8_t>(buffer.GetData(), buffer.GetData() + buffer.Tell());
    }
    static void Append(RMMapBytes& bytes, const std::vector<uint8_t>& more)
    {
        for (const uint8_t byte : more)
            bytes.U8(byte);
    }
    // One dummy record: the id from version 44 on, the water flag, the chain and the skipped points.
    static void Dummy(RMMapBytes& bytes, uint32_t version, uint32_t id, bool water, float x, uint8_t points = 0)
    {
        if (version >= 44)
            bytes.U32(id);
        bytes.U8(water ? 1 : 0);
        Append(bytes, Chain(x));
        bytes.U8(points);
        // A point is three floats, 12 bytes, so a record with 2 points is 24 bytes longer.
        for (uint32_t k = 0; k < points * 3u; ++k)
            bytes.F32(1.0f);
    }
    void Load(RMCmdObject& holder, const RMMapBytes& bytes, uint32_t version)
    {
        VX5Buffer buffer(nullptr);
        buffer.Allocate(static_cast<uint32_t>(bytes.Bytes().size()), 0);
        // The data pointer of an empty vector may be null, which memcpy must not be given.
        if (!bytes.Bytes().empty())
            std::memcpy(buffer.GetData(), bytes.Bytes().data(), bytes.Bytes().size());
        try
        {
            holder.LoadDummyBrigades(buffer, version);
        }
        catch (...)
        {
            // Records read before the failure may already have put dummies into the holder, so
            // they are gathered before the error goes on.
            Keep(holder);
            throw;
        }
        Keep(holder);
    }
    // The dummies held, kept for deletion at the end.
    std::vector<RMBrigade*> Keep(RMCmdObject& holder)
    {
        std::vector<RMBrigade*> held;
        for (const RMCmdObject::Link& entry : holder.contents)
            if (RMBrigade* brigade = RMCmdObject::GetLinkedBrigade(entry); brigade != nullptr && brigade->dummy)
            {
                held.push_back(brigade);
                // Load and the tests both call this for the same holder. A brigade entered twice
                // would be deleted twice.
                if (std::find(m_made.begin(), m_made.end(), brigade) == m_made.end())
                    m_made.push_back(brigade);
            }
        return held;
    }

    std::vector<RMBrigade*> m_made;
};

TEST_F(RMCmdObjectDummies, ShouldGiveTheDummiesOfAnOldMapIdsOfTheirOwn)
{
    HoldingObject& city = Holder();
    city.faction = 2;
    city.SetPosition(VX5Vector(30.0f, 40.0f));
    RMMapBytes bytes;
    bytes.U8(2);
    // The first record carries two points, so the second is read correctly only if exactly their
    // 24 bytes are skipped.
    Dummy(bytes, 43, 0, false, 1.0f, 2);
    Dummy(bytes, 43, 0, true, 2.0f);
    Load(city, bytes, 43);
    const std::vector<RMBrigade*> dummies = Keep(city);
    ASSERT_EQ(2u, dummies.size());
    std::set<uint32_t> ids;
    for (size_t k = 0; k < dummies.size(); ++k)
    {
        const RMBrigade& dummy = *dummies[k];
        EXPECT_EQ(0x10000u, dummy.GetID() & 0x10000u);
        ids.insert(dummy.GetID());
        EXPECT_EQ(dummy.GetTypeName(), k == 0 ? "dummy" : "waterdummy");
        EXPECT_EQ(&city, dummy.containerLink.Get());
        EXPECT_EQ(2, dummy.faction);
        EXPECT_EQ(VX5Vector(30.0f, 40.0f), dummy.pos);
        EXPECT_EQ(VX5Vector(30.0f, 40.0f), dummy.goalPos);
        ASSERT_NE(nullptr, dummy.frontLine);
        // The chains were written at x 1 and 2, so this also shows that the dummies keep the order
        // of the records.
        EXPECT_EQ(static_cast<float>(k + 1), dummy.frontLine->start.x);
        EXPECT_NE(RMBrigade::NoUpdateLevel, dummy.schedulerPriority);
        EXPECT_EQ(&dummy, Game().FindCmdObjectById(dummy.GetID()).Get()) << "found by its id";
    }
    // The set drops duplicates, so a size of 2 proves that the two ids differ.
    EXPECT_EQ(2u, ids.size());
}

TEST_F(RMCmdObjectDummies, ShouldTakeTheStoredIdsFromVersion44On)
{
    for (const uint32_t version : {44u, 53u})
    {
        HoldingObject& fort = Holder();
        RMMapBytes bytes;
        bytes.U8(2);
        // Adding the version gives each round an id of its own, 0x100A3 for 44 and 0x100AC for 53,
        // so the rounds do not compete for one id.
        Dummy(bytes, version, 0x10077 + version, false, 1.0f);
        Dummy(bytes, version, 0, false, 1.0f, 1);
        Load(fort, bytes, version);
        const std::vector<RMBrigade*> dummies = Keep(fort);
        ASSERT_EQ(2u, dummies.size()) << version;
        EXPECT_EQ(0x10077 + version, dummies[0]->GetID());
        EXPECT_NE(0u, dummies[1]->GetID()) << "id 0 is a new id";
    }
}

TEST_F(RMCmdObjectDummies, ShouldReadNothingForACountOfZero)
{
    HoldingObject& city = Holder();
    RMMapBytes bytes;
    // The count is the whole input, so an attempt to read a record would run past the end.
    bytes.U8(0);
    Load(city, bytes, 53);
    EXPECT_TRUE(city.contents.empty());
}

TEST_F(RMCmdObjectDummies, ShouldRefuseUnknownSegmentsAndRecordsRunningPastTheEndKeepingTheDummiesBefore)
{
    HoldingObject& city = Holder();
    RMMapBytes unknown;
    // In order: the count 1, the id 0, no water, and then the chain, whose first byte 9 is the
    // segment type named in the message.
    unknown.U8(1).U32(0).U8(0).U8(9).U8(0);
    EXPECT_EQ(L"Invalid path segment type found when loading path: 9.",
              ThrownMessage([&] { Load(city, unknown, 44); }));
    EXPECT_TRUE(city.contents.empty());

    RMMapBytes tooMany;
    // The count promises 200 records but only one follows.
    tooMany.U8(200);
    Dummy(tooMany, 44, 0, false, 1.0f);
    EXPECT_NE(std::wstring::npos, ThrownMessage([&] { Load(city, tooMany, 44); }).find(L"runs past the end"));

    RMMapBytes cut;
    cut.U8(2);
    Dummy(cut, 43, 0, false, 1.0f);
    // Four points make 48 bytes, more than the 20 cut off below, so the cut falls inside this
    // record and leaves the first one whole.
    Dummy(cut, 43, 0, false, 2.0f, 4);
    const std::vector<uint8_t> whole = cut.Bytes();
    RMMapBytes shortened;
    // Adding 20 to k, rather than taking it from the size, keeps the unsigned arithmetic from
    // wrapping.
    for (size_t k = 0; k + 20 < whole.size(); ++k)
        shortened.U8(whole[k]);
    // Asks only that something is thrown, without fixing which message.
    EXPECT_NE(L"(nothing thrown)", ThrownMessage([&] { Load(city, shortened, 43); }));
    EXPECT_EQ(1u, Keep(city).size()) << "the first dummy stays";
}
} // namespace

namespace
{
TEST_F(RMCmdObjectDummies, ShouldMakeNoDummyLeaderWhileTheGameKnowsNoDummyType)
{
    RMBrigade& brigade = Free(*fighterType);
    // The fixture has defined a type named dummy, yet the game's own pointer stays null, because
    // defining a type does not set it.
    EXPECT_EQ(nullptr, Game().GetDummyBrigadeType()) << "the rule types are looked up with the globals";
    EXPECT_EQ(nullptr, Game().CreateDummyLeader(brigade));
}
} // namespace
