// Tests of sieges: the room on a siege path, the row layout on open and closed paths, the clamp of a previewed place, joining a siege and the holding's siege step.
#include "game/brigades/RMBrigade.h"

#include "RMBrigadeFieldFixture.h"
#include "RMBrigadeSiegeSupport.h"
#include "game/objects/RMEntityCommand.h"
#include "game/scene/RMEntityWorldScene.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameRules.h"
#include "vx5/2d/VX5LineSegment.h"
#include "vx5/types/VX5PtrList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Dir = RMFormationManager::LinkDir;
// The tests add a layer number to this slot: layer 0 is the real siege row and layer 1 the
// previewed one. That works because the preview slot directly follows this one, and RowBrigade
// depends on it.
constexpr uint32_t SiegeSlot = RMFormationManager::GroupTarget;
constexpr uint32_t PreviewSlot = RMFormationManager::Preview;

// Builds sieges by hand: a leader with a path, a row of brigades linked behind it, and formations
// of known width. A brigade's place is the x of its group offset, the distance of its centre along
// the path, so width 10 at 25 covers 20 to 30.
class RMBrigadeSiegeTest : public RMBrigadeFieldFixture
{
protected:
    ~RMBrigadeSiegeTest() override
    {
        // The rule constants are global, so they are put back here or a value set by one test
        // would reach the next. The list entries are erased while their list still exists.
        g_ruleConstants = m_savedRules;
        for (const auto& entry : m_entries)
            m_links.erase(entry);
    }

    static void SetRule(const char* name, float value)
    {
        // Writes straight into the global table; the copy in m_savedRules is what undoes it.
        g_ruleConstants[static_cast<size_t>(RMRuleConstantIndex(name))] = value;
    }
    // A siege leader of faction 1 with a straight siege path of the length; a closed one carries
    // "siegelineloop" on its siege order.
    RMSelfTypedBrigade& SiegeLeader(float length, bool closed)
    {
        RMSelfTypedBrigade& leader = Leader(1, VX5Vector(10.0f, 10.0f));
        auto line = std::make_unique<VX5LineSegment>();
        // The path runs along the x axis from 0, so a distance along it and an x coordinate are
        // the same number.
        line->SetPoints(0.0f, 0.0f, length, 0.0f);
        leader.frontLine = std::move(line);
        RMEntityCommand* order = Order("siege", nullptr);
        // ArrangeSiegeRow is told by argument whether the path is closed, but ClampSiegePosition
        // takes no such argument, so for it this variable on the order makes the difference.
        if (closed)
            order->SetVariable(RMEntityCommandType::VariableSiegeLineLoop,
                               RMEntityCommandType::RMCommandVariableData::FromInt(1));
        leader.SetCurrentCommand(order);
        return leader;
    }
    // A brigade of faction 1 with units whose row formation (slot of the layer) has the width,
    // the maximum and the least width, at the position.
    RMSelfTypedBrigade& RowBrigade(float width, float position, uint32_t layer = 0, float maxWidth = 1000.0f,
                                   uint32_t units = 4, float least = 0.0f)
    {
        RMSelfTypedBrigade& brigade = WithUnits(units);
        // Layer 0 gives the siege slot, layer 1 the preview slot.
        const uint32_t slot = SiegeSlot + layer;
        // The default maximum of 1000 is far above the paths used here, so the maximum matters
        // only in tests that pass their own.
        brigade.formationManager.SetFormation(slot,
                                              std::make_unique<RMStripFormation>(m_line.get(), width, maxWidth, least));
        brigade.formationManager.SetGroupOffset(slot, VX5Vector(position, 0.0f));
        return brigade;
    }
    // A brigade of faction 1 holding that many (uncached) units, whatever its capacity.
    RMSelfTypedBrigade& WithUnits(uint32_t units)
    {
        RMSelfTypedBrigade& brigade = Fighter(1, VX5Vector(10.0f, 10.0f));
        // Replaces whatever units the brigade had. Their number decides its least siege width,
        // whatever the width of its formation.
        brigade.units.assign(units, RMBrigade::UnitEntry(m_unitType));
        return brigade;
    }
    // The brigades in a row behind the leader, left to right.
    static void MakeRow(RMBrigade& leader, const std::vector<RMBrigade*>& row, uint32_t layer = 0)
    {
        // Just the first brigade hangs on the leader, by the leader's behind link; each later one
        // hangs on the right link of its predecessor. An empty row makes no link at all.
        RMBrigade* previous = nullptr;
        for (RMBrigade* brigade : row)
        {
            if (previous == nullptr)
                leader.formationManager.Link(Dir::behind, layer, brigade->GetAnchorLink());
            else
                previous->formationManager.Link(Dir::right, layer, brigade->GetAnchorLink());
            previous = brigade;
        }
    }
    static std::vector<const RMBrigade*> RowOf(const RMBrigade& leader, uint32_t layer = 0)
    {
        std::vector<const RMBrigade*> row;
        // The limit of 50 ends the walk if relinking ever leaves a cycle, so that the comparison
        // fails instead of the test hanging.
        for (const RMBrigade* b = leader.GetLinkedBrigade(Dir::behind, layer); b != nullptr && row.size() < 50;
             b = b->GetLinkedBrigade(Dir::right, layer))
            row.push_back(b);
        return row;
    }
    static float P(const RMBrigade& brigade, uint32_t slot = SiegeSlot) { return brigade.GetGroupOffset(slot).x; }
    static float W(const RMBrigade& brigade, uint32_t slot = SiegeSlot)
    {
        // The slot must hold a formation, as it is dereferenced unchecked.
        return brigade.formationManager.GetFormation(slot)->GetWidth();
    }
    RMCmdObject::Link LinkTo(RMCmdObject& object)
    {
        // A tracked link needs a list entry to refer to. The entry is remembered so that the
        // destructor can erase it.
        m_entries.push_back(m_links.push_back(&object));
        return RMCmdObject::Link(m_entries.back());
    }

    // Copied while the members are initialised, which is before the constructor body of a derived
    // fixture can call SetRule.
    decltype(g_ruleConstants) m_savedRules = g_ruleConstants;
    VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>> m_links{nullptr};
    std::vector<VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>>::iterator> m_entries;
};
} // namespace

TEST_F(RMBrigadeSiegeTest, ShouldGiveEveryWhole20UnitsTheLeastSiegeWidth)
{
    struct Case
    {
        uint32_t units;
        float width;
    };
    // The width is 1.2 for each full 20 units and never below 1.2: 45 units make two full
    // twenties, so 2.4, while 19 or none still need 1.2.
    for (const Case& c : {Case{0, 1.2f}, Case{19, 1.2f}, Case{30, 1.2f}, Case{40, 2.4f}, Case{45, 2.4f},
                          Case{60, 3.6f}})
    {
        EXPECT_FLOAT_EQ(c.width, WithUnits(c.units).GetMinSiegeWidth()) << c.units;
    }
}

TEST_F(RMBrigadeSiegeTest, ShouldFindSiegeSpaceOnlyBeyondTheLeastWidthsAndTheirSpare)
{
    struct Case
    {
        float length;
        uint32_t joining; // brigades of 20 units (1.2 each) asked about
        uint32_t standing; // brigades of 20 units already in the row
        bool space;
    };
    // Two brigades need 2.4 and a little to spare: 2.5 is refused and 2.51 is enough. A single
    // brigade in total has space on a path of any length, even 0.5 or 0.
    for (const Case& c : {Case{2.5f, 2, 0, false}, Case{2.51f, 2, 0, true}, Case{2.5f, 1, 1, false},
                          Case{3.8f, 1, 2, true}, Case{0.5f, 1, 0, true}, Case{0.0f, 0, 1, true}})
    {
        RMSelfTypedBrigade& leader = SiegeLeader(c.length, false);
        std::vector<RMBrigade*> row;
        for (uint32_t i = 0; i < c.standing; ++i)
            row.push_back(&RowBrigade(1.0f, 0.0f, 0, 1000.0f, 20));
        MakeRow(leader, row);
        std::vector<RMBrigade*> joining;
        for (uint32_t i = 0; i < c.joining; ++i)
            joining.push_back(&RowBrigade(1.0f, 0.0f, 0, 1000.0f, 20));
        // A member of the row asked about again counts once.
        if (!row.empty())
            joining.push_back(row.front());
        // The case of length 3.8 shows the single counting: three brigades need 3.6 and fit, but
        // the repeated one counted twice would bring it to 4.8.
        EXPECT_EQ(c.space, RMCmdObject::HasSiegeSpace(joining, leader))
            << c.length << " " << c.joining << " " << c.standing;
    }
    // Without a path the answer is a plain false, not an error, even for a single brigade.
    RMSelfTypedBrigade& pathless = Leader(1, VX5Vector(5.0f, 5.0f));
    EXPECT_FALSE(RMCmdObject::HasSiegeSpace({&RowBrigade(1.0f, 0.0f)}, pathless));
}

TEST_F(RMBrigadeSiegeTest, ShouldSqueezeALoneBrigadeOntoAnOpenPathShorterThanItsLeastWidth)
{
    // The path is shorter than the 1.2 that 4 units need, yet a brigade alone is accepted: it
    // shrinks from 3 to the full length of 1 and stands in the middle, at 0.5.
    RMSelfTypedBrigade& leader = SiegeLeader(1.0f, false);
    RMSelfTypedBrigade& alone = RowBrigade(3.0f, 0.2f);
    MakeRow(leader, {&alone});
    ASSERT_TRUE(leader.ArrangeSiegeRow(alone, false, false));
    EXPECT_FLOAT_EQ(0.5f, P(alone));
    EXPECT_FLOAT_EQ(1.0f, W(alone));

    RMSelfTypedBrigade& pair = SiegeLeader(1.0f, false);
    RMSelfTypedBrigade& first = RowBrigade(3.0f, 0.2f);
    RMSelfTypedBrigade& second = RowBrigade(3.0f, 0.2f);
    MakeRow(pair, {&first, &second});
    // With a second brigade in the row the least widths count again, and 2.4 does not go into 1.
    EXPECT_FALSE(pair.ArrangeSiegeRow(first, false, false));
}

TEST_F(RMBrigadeSiegeTest, ShouldPackAnOpenRowToTheRightOfItsReferenceAndFailPastItsEnd)
{
    struct Case
    {
        const char* name;
        float length;
        float least; // of each formation
        bool fits;
        std::vector<float> positions;
    };
    // At length 20 the reference covers 5 to 15, which leaves 5 for two brigades of 10 each. The
    // factor is 5 / 20 = 0.25, so each becomes 2.5 wide and they centre on 16.25 and 18.75.
    for (const Case& c : {Case{"room for all", 50.0f, 0.0f, true, {25.0f, 35.0f, 45.0f}},
                          Case{"squeezed to a quarter", 20.0f, 0.0f, true, {10.0f, 16.25f, 18.75f}},
                          Case{"too wide to squeeze", 20.0f, 10.0f, false, {5.0f, 15.0f, 25.0f}}})
    {
        RMSelfTypedBrigade& leader = SiegeLeader(c.length, false);
        std::vector<RMBrigade*> row;
        // The brigades start on the same spot, so their order in the result comes from the links
        // and not from their offsets.
        for (int i = 0; i < 3; ++i)
            row.push_back(&RowBrigade(10.0f, c.length / 2.0f, 0, 1000.0f, 4, c.least));
        MakeRow(leader, row);
        EXPECT_EQ(c.fits, leader.ArrangeSiegeRow(*row[0], false, false)) << c.name;
        // Positions are checked for the failing case too, as the call writes them before it
        // answers. There the least width of 10 forbids the squeeze, the row is packed from 0, and
        // its last brigade covers 20 to 30 on a path of 20.
        for (size_t i = 0; i < row.size(); ++i)
            EXPECT_NEAR(c.positions[i], P(*row[i]), 1e-4f) << c.name << " brigade " << i;
    }
}

TEST_F(RMBrigadeSiegeTest, ShouldLayOutAnOpenRowWithNothingOnOneSideOfItsReference)
{
    // Nothing to the reference's right (and then nothing to its left): that side's factor is 1,
    // never a division by nothing.
    RMSelfTypedBrigade& leader = SiegeLeader(50.0f, false);
    // Both start at 30. The reference keeps 25 to 35, so the left one is moved to 15 to 25,
    // centred on 20, at its full width.
    RMSelfTypedBrigade& left = RowBrigade(10.0f, 30.0f);
    RMSelfTypedBrigade& reference = RowBrigade(10.0f, 30.0f);
    MakeRow(leader, {&left, &reference});
    ASSERT_TRUE(leader.ArrangeSiegeRow(reference, false, false));
    EXPECT_FLOAT_EQ(30.0f, P(reference));
    EXPECT_FLOAT_EQ(20.0f, P(left));
    EXPECT_FLOAT_EQ(10.0f, W(left));

    RMSelfTypedBrigade& lone = SiegeLeader(50.0f, false);
    // Width 10 centred on 2 would begin at -3, so the centre moves to 5.
    RMSelfTypedBrigade& only = RowBrigade(10.0f, 2.0f);
    MakeRow(lone, {&only});
    ASSERT_TRUE(lone.ArrangeSiegeRow(only, false, false));
    EXPECT_FLOAT_EQ(5.0f, P(only)) << "clamped so that it stands wholly on the path";
    EXPECT_FLOAT_EQ(10.0f, W(only));
}

TEST_F(RMBrigadeSiegeTest, ShouldSqueezeAClosedRowToItsPathAndRefuseASqueezePastTheMaximum)
{
    struct Case
    {
        float maxWidth;
        const char* error;
    };
    // Two widths of 10 on a path of 15 give a factor of 0.75 and a target of 7.5 each. A maximum
    // of 8 allows that; a maximum of 7 makes the call throw.
    for (const Case& c : {Case{8.0f, "(nothing thrown)"},
                          Case{7.0f, "Error arranging siege row. Brigade width greater than target width."}})
    {
        RMSelfTypedBrigade& leader = SiegeLeader(15.0f, true);
        RMSelfTypedBrigade& first = RowBrigade(10.0f, 5.0f, 0, c.maxWidth);
        RMSelfTypedBrigade& second = RowBrigade(10.0f, 5.0f, 0, c.maxWidth);
        MakeRow(leader, {&first, &second});
        bool fitted = false;
        EXPECT_EQ(c.error, ErrorOf([&] { fitted = leader.ArrangeSiegeRow(first, true, false); })) << c.maxWidth;
        // After an error there is no finished layout to measure, so the widths are checked just
        // for the case that fits.
        if (std::string(c.error) != "(nothing thrown)")
            continue;
        EXPECT_TRUE(fitted);
        EXPECT_FLOAT_EQ(7.5f, W(first));
        EXPECT_FLOAT_EQ(7.5f, W(second));
        EXPECT_FLOAT_EQ(W(first), P(second) - P(first)) << "they touch";
    }
}

TEST_F(RMBrigadeSiegeTest, ShouldAnswerThatAPreviewOfAClosedRowSqueezedPastTheMaximumDoesNotFit)
{
    // The preview is laid out from a frame: the squeeze that a real row refuses with an error is a
    // preview that does not fit.
    struct Case
    {
        float maxWidth;
        bool fits;
    };
    for (const Case& c : {Case{8.0f, true}, Case{7.0f, false}})
    {
        RMSelfTypedBrigade& leader = SiegeLeader(15.0f, true);
        RMSelfTypedBrigade& first = RowBrigade(10.0f, 5.0f, 1, c.maxWidth);
        RMSelfTypedBrigade& second = RowBrigade(10.0f, 5.0f, 1, c.maxWidth);
        MakeRow(leader, {&first, &second}, 1);
        // Starts as the opposite of the expected answer, so a call that threw before assigning
        // could not pass by accident.
        bool fitted = !c.fits;
        EXPECT_EQ("(nothing thrown)", ErrorOf([&] { fitted = leader.ArrangeSiegeRow(first, true, true); }))
            << c.maxWidth;
        EXPECT_EQ(c.fits, fitted) << c.maxWidth;
        if (c.fits)
        {
            // The preview is measured in its own slot, where RowBrigade put the formation for
            // layer 1.
            EXPECT_FLOAT_EQ(7.5f, W(second, PreviewSlot));
        }
    }
}

TEST_F(RMBrigadeSiegeTest, ShouldWrapABrigadePushedOffTheFrontOfAClosedRowToItsEnd)
{
    RMSelfTypedBrigade& leader = SiegeLeader(100.0f, true);
    // Covers -6 to -2, wholly before the start of the path. It does not overlap the reference, so
    // it is not packed against it but goes round the loop: -4 + 100 = 96.
    RMSelfTypedBrigade& pushed = RowBrigade(4.0f, -4.0f);
    RMSelfTypedBrigade& reference = RowBrigade(4.0f, 10.0f);
    MakeRow(leader, {&pushed, &reference});
    ASSERT_TRUE(leader.ArrangeSiegeRow(reference, true, false));
    EXPECT_FLOAT_EQ(96.0f, P(pushed));
    // Wrapping changes the links as well as the offset. The reference is now first and hangs on
    // the leader, and both brigades must still find the leader through the new links.
    EXPECT_EQ((std::vector<const RMBrigade*>{&reference, &pushed}), RowOf(leader));
    EXPECT_EQ(&leader, reference.GetGroupLeader(0));
    EXPECT_EQ(&leader, pushed.GetGroupLeader(0));
}

TEST_F(RMBrigadeSiegeTest, ShouldWrapABrigadePushedOffTheBackOfAClosedRowToItsStart)
{
    RMSelfTypedBrigade& leader = SiegeLeader(100.0f, true);
    RMSelfTypedBrigade& reference = RowBrigade(4.0f, 90.0f);
    // Overlaps the reference, which covers 88 to 92, so the first call moves it to 92 to 96,
    // centred on 94.
    RMSelfTypedBrigade& pushed = RowBrigade(4.0f, 90.0f);
    MakeRow(leader, {&reference, &pushed});
    ASSERT_TRUE(leader.ArrangeSiegeRow(reference, true, false));
    // Packed to 94, still on the path: nothing wraps.
    EXPECT_FLOAT_EQ(94.0f, P(pushed));
    // Now it covers 101 to 105, past the end of the loop, and comes back at 103 - 100 = 3, in
    // front of the reference.
    pushed.formationManager.SetGroupOffset(SiegeSlot, VX5Vector(103.0f, 0.0f));
    ASSERT_TRUE(leader.ArrangeSiegeRow(reference, true, false));
    EXPECT_FLOAT_EQ(3.0f, P(pushed));
    EXPECT_EQ((std::vector<const RMBrigade*>{&pushed, &reference}), RowOf(leader));
}

TEST_F(RMBrigadeSiegeTest, ShouldRefuseToArrangeARowWithoutAPathOrAFormation)
{
    RMSelfTypedBrigade& pathless = Leader(1, VX5Vector(5.0f, 5.0f));
    RMSelfTypedBrigade& brigade = RowBrigade(4.0f, 0.0f);
    EXPECT_EQ("Error arranging siege row. Siege path not defined.",
              ErrorOf([&] { pathless.ArrangeSiegeRow(brigade, false, false); }));
    for (bool closed : {true, false})
    {
        RMSelfTypedBrigade& leader = SiegeLeader(20.0f, closed);
        // Has units but no formation in the siege slot, which is the second thing an arrangement
        // cannot do without.
        RMSelfTypedBrigade& bare = Fighter(1, VX5Vector(5.0f, 5.0f), 4);
        MakeRow(leader, {&bare});
        const std::string id = std::to_string(bare.GetID());
        // The two layouts word this error differently: the closed one also gives the brigade's
        // type name.
        EXPECT_EQ(closed ? "Error arranging siege row. Brigade " + id + " (" + bare.GetTypeName() +
                               ") does not have a formation defined."
                         : "Error arranging siege row. Brigade " + id + " does not have a formation defined.",
                  ErrorOf([&] { leader.ArrangeSiegeRow(bare, closed, false); }));
    }
}

TEST_F(RMBrigadeSiegeTest, ShouldClampAPreviewWithoutAPreviewRowOntoTheWholePath)
{
    struct Case
    {
        float length;
        bool closed;
        float p;
        float expected;
    };
    // For width 10 on an open path of 50 the centre may lie from 5 to 45, so 2 becomes 5 and 48
    // becomes 45. A path of 8 is too short for that range, and its middle, 4, is taken. A closed
    // path wraps instead: 130 becomes 30.
    for (const Case& c : {Case{50.0f, false, 2.0f, 5.0f}, Case{50.0f, false, 48.0f, 45.0f},
                          Case{50.0f, false, 20.0f, 20.0f}, Case{8.0f, false, 0.0f, 4.0f},
                          Case{8.0f, false, 7.0f, 4.0f}, Case{100.0f, true, -4.0f, 96.0f},
                          Case{100.0f, true, 130.0f, 30.0f}})
    {
        RMSelfTypedBrigade& leader = SiegeLeader(c.length, c.closed);
        EXPECT_FLOAT_EQ(c.expected, leader.ClampSiegePosition(c.p, 10.0f)) << c.length << " " << c.p;
    }
}

TEST_F(RMBrigadeSiegeTest, ShouldClampAPreviewIntoTheGapBesideThePreviewRow)
{
    struct Case
    {
        const char* name;
        float p;
        float w;
        float expected;
    };
    // Row of the preview: [5, 15] and [15, 25] (touching), then [40, 46].
    for (const Case& c : {Case{"right of the touching pair", 12.0f, 10.0f, 30.0f},
                          Case{"left of the row", 4.0f, 4.0f, 3.0f},
                          Case{"a gap too small: its middle", 26.0f, 20.0f, 32.5f},
                          Case{"after the last", 47.0f, 2.0f, 47.0f}})
    {
        RMSelfTypedBrigade& leader = SiegeLeader(50.0f, false);
        RMSelfTypedBrigade& a = RowBrigade(10.0f, 10.0f, 1);
        RMSelfTypedBrigade& b = RowBrigade(10.0f, 20.0f, 1);
        RMSelfTypedBrigade& d = RowBrigade(6.0f, 43.0f, 1);
        MakeRow(leader, {&a, &b, &d}, 1);
        // The place and the width pick a free stretch, and the centre is held inside it. From 25
        // to 40 a width of 10 may centre on 30 to 35, so 12 becomes 30. Before the row, 0 to 5
        // leaves width 4 the centres 2 to 3. Width 20 exceeds the gap of 15 and gets its middle,
        // 32.5.
        EXPECT_FLOAT_EQ(c.expected, leader.ClampSiegePosition(c.p, c.w)) << c.name;
    }
}

TEST_F(RMBrigadeSiegeTest, ShouldRefuseToJoinASiegeWithoutAPathOrBrigades)
{
    RMSelfTypedBrigade& pathless = Leader(1, VX5Vector(5.0f, 5.0f));
    RMTestSiegeHolding city(App(), RMWorldObject::KindCity);
    // The path is checked with a usable brigade in the list, so the missing path alone causes the
    // error; the empty list is then tried on a leader that has one.
    EXPECT_EQ("Cannot siege city. Siege leader does not have a siege path.",
              ErrorOf([&] { city.AddBrigadeToSiege({&RowBrigade(1.0f, 0.0f)}, pathless, 0.0f, false); }));
    RMSelfTypedBrigade& leader = SiegeLeader(50.0f, false);
    EXPECT_EQ("Error adding brigade to a siege. Brigade list is empty.",
              ErrorOf([&] { city.AddBrigadeToSiege({}, leader, 0.0f, false); }));
}

TEST_F(RMBrigadeSiegeTest, ShouldJoinABatchToASiegeRowBesideItsNeighbourAndArrangeIt)
{
    RMTestSiegeHolding city(App(), RMWorldObject::KindCity);
    RMSelfTypedBrigade& leader = SiegeLeader(60.0f, false);
    RMSelfTypedBrigade& standing = RowBrigade(10.0f, 10.0f);
    MakeRow(leader, {&standing});
    std::vector<RMBrigade*> batch;
    for (int i = 0; i < 2; ++i)
    {
        RMSelfTypedBrigade& brigade = Fighter(1, VX5Vector(10.0f, 20.0f), 4);
        // The batch has no siege formation yet. Joining makes one from entry 15 of the brigade's
        // type, so that entry must be set.
        brigade.OwnType().formation[15] = m_line.get();
        batch.push_back(&brigade);
    }
    ASSERT_TRUE(city.AddBrigadeToSiege(batch, leader, 40.0f, false));
    EXPECT_EQ((std::vector<const RMBrigade*>{&standing, batch[0], batch[1]}), RowOf(leader));
    for (const RMBrigade* brigade : batch)
    {
        ASSERT_NE(nullptr, brigade->formationManager.GetFormation(SiegeSlot));
        // Nothing of the preview may remain on a brigade that has really joined: neither a
        // formation in the preview slot nor the preview flag.
        EXPECT_EQ(nullptr, brigade->formationManager.GetFormation(PreviewSlot));
        EXPECT_FALSE(brigade->HasFlag(RMWorldObject::FlagPreviewList));
    }
    EXPECT_FLOAT_EQ(40.0f, P(*batch[0])) << "the batch's first keeps its place";
    // The right edge of the first meets the left edge of the second, whatever widths the
    // arrangement settled on.
    EXPECT_NEAR(P(*batch[0]) + W(*batch[0]) / 2.0f, P(*batch[1]) - W(*batch[1]) / 2.0f, 1e-4f);
    EXPECT_EQ(1, leader.captorFaction);
}

TEST_F(RMBrigadeSiegeTest, ShouldRefuseABatchOfAnotherFactionOrWithoutRoom)
{
    RMTestSiegeHolding city(App(), RMWorldObject::KindCity);
    RMSelfTypedBrigade& leader = SiegeLeader(3.0f, false);
    RMSelfTypedBrigade& standing = RowBrigade(1.0f, 1.0f, 0, 1000.0f, 20);
    MakeRow(leader, {&standing});
    // Its 4 units need 1.2, which would fit beside the standing brigade on a path of 3, so the
    // refusal below comes from the faction.
    RMSelfTypedBrigade& other = RowBrigade(1.0f, 0.0f);
    other.faction = 0;
    EXPECT_FALSE(city.AddBrigadeToSiege({&other}, leader, 2.0f, false));
    RMSelfTypedBrigade& big = RowBrigade(1.0f, 0.0f, 0, 1000.0f, 40);
    EXPECT_FALSE(city.AddBrigadeToSiege({&big}, leader, 2.0f, false)) << "1.2 and 2.4 need more than 3.6";
    // A refused batch leaves the links of the row as they were.
    EXPECT_EQ((std::vector<const RMBrigade*>{&standing}), RowOf(leader));
}

namespace
{
// A scene made by code, for the preview's mouse state.
class SiegeScene : public RMEntityWorldScene
{
public:
    explicit SiegeScene(VX5App* application) : RMEntityWorldScene(application) {}
};
} // namespace

// The preview of a siege order places the selected brigade beside the row on the siege line, in the
// leader's preview group; a line without room refuses it with error 43 instead.
TEST_F(RMBrigadeSiegeTest, ShouldPreviewASelectedBrigadeOnTheSiegeLineOrRefuseItWithoutRoom)
{
    struct Case
    {
        const char* name;
        float length;
        uint32_t units;
        bool placed;
    };
    for (const Case& c : {Case{"room", 60.0f, 4, true}, Case{"no room", 3.0f, 40, false}})
    {
        SCOPED_TRACE(c.name);
        RMTestSiegeHolding city(App(), RMWorldObject::KindCity);
        const RMCmdObject::Link besieged = LinkTo(city);
        RMSelfTypedBrigade& leader = SiegeLeader(c.length, false);
        // Ties the leader to the city that the previewed order also targets.
        leader.containerLink = besieged;
        RMSelfTypedBrigade& standing = RowBrigade(1.0f, 1.0f, 0, 1000.0f, 20);
        MakeRow(leader, {&standing});
        RMSelfTypedBrigade& joining = Fighter(1, VX5Vector(10.0f, 20.0f), c.units);
        // The preview formation, too, is made from entry 15 of the type.
        joining.OwnType().formation[15] = m_line.get();
        // The computer's brigade, selected under the debug switch.
        App()->SetDebugMode(true);
        Game().Select(RMGame::CmdLinkList{joining.GetGameListLink()}, false, false);
        App()->SetDebugMode(false);
        ASSERT_EQ(1u, Game().GetSelection().size());
        const std::unique_ptr<RMEntityCommand> siege(
            new RMEntityCommand(&CommandType("siege", "<usesiegeformation>always</usesiegeformation>")));
        siege->SetTarget(besieged);
        SiegeScene scene(App());

        // True is the answer in both cases; whether the order is possible shows in the command's
        // error. On the path of 3, the 40 units need 2.4 beside the 1.2 already standing.
        EXPECT_TRUE(leader.PreviewCommand(scene, siege.get(), 1.0f));

        EXPECT_EQ(c.placed ? 0u : 43u, siege->GetError());
        if (c.placed)
        {
            EXPECT_EQ(&leader, joining.GetGroupLeader(1));
            EXPECT_TRUE(joining.HasFlag(RMWorldObject::FlagPreviewList));
            ASSERT_NE(nullptr, joining.formationManager.GetFormation(PreviewSlot));
        }
        // The selection and the preview list belong to the game, which lives on into the next
        // case, so they are emptied here.
        Game().ClearSelection();
        Game().ClearPreviewList();
    }
}

namespace
{
// The siege step of a city under one besieger of 10 units (10 wall points a day at the siege
// damage of 1.0) standing at its place.
class RMHoldingSiegeStepTest : public RMBrigadeSiegeTest
{
protected:
    RMHoldingSiegeStepTest() : m_city(App(), RMWorldObject::KindCity)
    {
        // Replaces global rules, which the base fixture restores. Besides the damage these are the
        // mending of 0.5 wall points a day and the firing rate for each garrison unit.
        SetRule("constsiegedamageperday", 1.0f);
        SetRule("constsiegehealperday", 0.5f);
        SetRule("constfiringratepercitygarrisonunit", 0.5f);
        SetRule("constfiringrateperfortgarrisonunit", 0.5f);
        Game().SetGamePhase(RMGame::GamePhase::Game);
        // Shots are timed against this day: a lastShot of 50 means today, and 49.79 means 0.21
        // days ago.
        Game().GetGameTime().SetDay(50.0f);
        m_city.faction = 0;
        m_city.AssignID(0xFFFF, 0x20000);
        m_city.wallStrength = 100.0f;
        m_city.baseWalls = 20.0f;
        m_city.cargo[RMCmdObject::CargoSupplies].amount = 10.0f;
        m_city.turret = &m_turret;
        m_leader = &SiegeLeader(50.0f, false);
        m_leader->containerLink = LinkTo(m_city);
        // The siege is linked both ways: the leader names the city as its container, and the city
        // lists the leader among its contents.
        m_city.contents.push_back(m_leader->GetGameListLink());
        m_besieger = &Fighter(1, VX5Vector(10.0f, 10.0f), 10);
        // Marks the besieger as standing at its place in the row; tests clear it to have a siege
        // in which nobody strikes the walls.
        m_besieger->followGroupCurrent = true;
        MakeRow(*m_leader, {m_besieger});
    }
    // Drops the pending order before the city and the base fixture are taken down.
    ~RMHoldingSiegeStepTest() override { m_city.SetPendingCommand(nullptr); }

    // The values that UpdateSiege takes by reference and changes: the wall points left, the days
    // since the last blow, and the game day of the last shot.
    struct Walls
    {
        float hitPoints;
        float sinceAttack;
        float lastShot;
    };
    void Step(float days, Walls& walls)
    {
        m_city.UpdateSiege(days, walls.hitPoints, walls.sinceAttack, walls.lastShot);
    }

    RMTestSiegeHolding m_city;
    RMCountingTurret m_turret{*App()};
    RMSelfTypedBrigade* m_leader = nullptr;
    RMSelfTypedBrigade* m_besieger = nullptr;
};
} // namespace

TEST_F(RMHoldingSiegeStepTest, ShouldWearTheWallsDownOnlyByBesiegersAtTheirPlacesAndNotHitLately)
{
    struct Case
    {
        const char* name;
        bool inPlace;
        float meleeTimer;
        RMGame::GamePhase phase;
        float hitPoints;
        float sinceAttack;
    };
    // At its place, 10 units x 1.0 x 0.1 days take one point, 100 to 99, and the days since the
    // attack go back to 0. Without a blow they grow to 10.1, and the walls stay at their full
    // strength of 100. In the prelude the blow resets the days but costs the walls nothing.
    for (const Case& c : {Case{"at its place", true, 10.0f, RMGame::GamePhase::Game, 99.0f, 0.0f},
                          Case{"on its way", false, 10.0f, RMGame::GamePhase::Game, 100.0f, 10.1f},
                          Case{"hit just now", true, 0.01f, RMGame::GamePhase::Game, 100.0f, 10.1f},
                          Case{"in the prelude", true, 10.0f, RMGame::GamePhase::Prelude, 100.0f, 0.0f}})
    {
        m_besieger->followGroupCurrent = c.inPlace;
        m_besieger->meleeTimer = c.meleeTimer;
        Game().SetGamePhase(c.phase);
        m_turret.shots = 0;
        Walls walls{100.0f, 10.0f, 50.0f};
        Step(0.1f, walls);
        EXPECT_NEAR(c.hitPoints, walls.hitPoints, 1e-4f) << c.name;
        EXPECT_NEAR(c.sinceAttack, walls.sinceAttack, 1e-4f) << c.name;
    }
}

TEST_F(RMHoldingSiegeStepTest, ShouldFallToTheBesiegerOnlyInTheStepItsWallsReachNothing)
{
    // The step would take a whole point from the half that is left; the result stops at 0, and the
    // capture is recorded once, for the besieger's faction.
    Walls walls{0.5f, 10.0f, 50.0f};
    Step(0.1f, walls);
    EXPECT_EQ(0.0f, walls.hitPoints);
    ASSERT_EQ(1u, m_city.captures.size());
    EXPECT_EQ(1, m_city.captures[0].faction);
    EXPECT_EQ(0u, m_city.captures[0].mode);

    // Walls at nothing whose last blow lies 0.02 days back do not fall.
    m_city.captures.clear();
    m_besieger->followGroupCurrent = false;
    Walls old{0.0f, 0.02f, 50.0f};
    // With no besieger in place and a step of no length, no new blow is struck, so walls that
    // already stand at 0 cause no second capture.
    Step(0.0f, old);
    EXPECT_TRUE(m_city.captures.empty());
}

TEST_F(RMHoldingSiegeStepTest, ShouldStarveToItsBaseWallsWithoutFiring)
{
    m_besieger->followGroupCurrent = false;
    // Too little for a step of half a day, so the city starves. Hunger takes 100 points a day
    // here: 50 in the first step, and in the second as far as the base value of 20.
    m_city.cargo[RMCmdObject::CargoSupplies].amount = 0.05f;
    // The last shot lies 50 days back, so a shot is long due; starvation is what keeps the turret
    // silent.
    Walls walls{100.0f, 10.0f, 0.0f};
    Step(0.5f, walls);
    EXPECT_FLOAT_EQ(50.0f, walls.hitPoints);
    Step(0.5f, walls);
    EXPECT_FLOAT_EQ(20.0f, walls.hitPoints) << "down to the base wall value, no lower";
    EXPECT_EQ(0u, m_turret.shots);
}

TEST_F(RMHoldingSiegeStepTest, ShouldFireAsTheGarrisonsRateAllows)
{
    m_besieger->followGroupCurrent = false;
    struct Case
    {
        uint32_t kind;
        float sinceShot;
        uint32_t shots;
    };
    // A city of no garrison fires (0 + 10) x 0.5 = 5 times a day; a fort of no garrison never.
    for (const Case& c : {Case{RMWorldObject::KindCity, 0.21f, 1}, Case{RMWorldObject::KindCity, 0.19f, 0},
                          Case{RMWorldObject::KindFort, 5.0f, 0}})
    {
        // The kind is fixed when a holding is made, so each case gets one of its own. Its garrison
        // stays at 0.
        RMTestSiegeHolding holding(App(), c.kind);
        holding.wallStrength = 100.0f;
        holding.cargo[RMCmdObject::CargoSupplies].amount = 10.0f;
        RMCountingTurret turret(*App());
        holding.turret = &turret;
        // Five shots a day are one every 0.2 days, so 0.21 days after the last shot the city fires
        // and after 0.19 it does not.
        Walls walls{100.0f, 10.0f, 50.0f - c.sinceShot};
        holding.UpdateSiege(0.1f, walls.hitPoints, walls.sinceAttack, walls.lastShot);
        EXPECT_EQ(c.shots, turret.shots) << c.kind << " " << c.sinceShot;
        // A shot moves lastShot to today, day 50; without one it must stay untouched, or the
        // waiting time would start again.
        EXPECT_FLOAT_EQ(c.shots > 0 ? 50.0f : 50.0f - c.sinceShot, walls.lastShot);
    }
}

TEST_F(RMHoldingSiegeStepTest, ShouldMendItsWallsOnlyAfterThreeQuietDays)
{
    m_besieger->followGroupCurrent = false;
    struct Case
    {
        float sinceAttack;
        float supplies;
        float hitPoints;
    };
    // The quiet days are counted with the step's own days first; a starving holding crumbles
    // instead of mending.
    for (const Case& c : {Case{2.9f, 10.0f, 50.0f}, Case{3.0f, 10.0f, 50.025f}, Case{5.0f, 0.1f, 45.0f}})
    {
        // The cases share one city, so its supplies are set anew each time and no case depends on
        // what an earlier one left.
        m_city.cargo[RMCmdObject::CargoSupplies].amount = c.supplies;
        m_city.baseWalls = 0.0f;
        Walls walls{50.0f, c.sinceAttack, 50.0f};
        Step(0.05f, walls);
        // 2.9 + 0.05 is still short of 3 days, so nothing mends. 3.05 is past it and brings 0.5 x
        // 0.05 = 0.025 points. The starving city loses 100 x 0.05 = 5, however long it has been
        // quiet.
        EXPECT_FLOAT_EQ(c.hitPoints, walls.hitPoints) << c.sinceAttack << " " << c.supplies;
    }
}

TEST_F(RMHoldingSiegeStepTest, ShouldDropTheSiegeOrderOfARowThatCannotFightAndNoteTheBesiegers)
{
    m_city.SetPendingCommand(new RMEntityCommand(&CommandType("siege")));
    m_besieger->skillLevels[RMBrigade::SkillEngineering] = 2;
    Walls walls{100.0f, 10.0f, 50.0f};
    Step(0.1f, walls);
    ASSERT_NE(nullptr, m_city.pendingCommand);
    // The step writes its findings into the variables of the city's pending order; here that is
    // the number of units in the row.
    EXPECT_EQ(10u, m_city.pendingCommand->GetVariableValue(RMEntityCommandType::VariableSiegeBesiegers).words[0]);
    // Engineering 2 is a bonus of 0.25: 2.5 for 10 units, rounded to 3.
    EXPECT_EQ(3u, m_city.pendingCommand->GetVariableValue(RMEntityCommandType::VariableSiegeEngineering).words[0]);
    // The row can still fight, so the leader keeps its siege order after the first step.
    EXPECT_NE(nullptr, m_leader->currentCommand);

    // The sole besieger now deals no melee damage, which leaves a row that cannot fight, and the
    // next step takes the order from the leader.
    m_besieger->OwnType().consts[RMBrigadeType::ConstMeleeDamagePerDay] = 0.0f;
    Step(0.1f, walls);
    EXPECT_EQ(nullptr, m_leader->currentCommand);
}
