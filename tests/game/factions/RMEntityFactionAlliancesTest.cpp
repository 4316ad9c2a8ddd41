// Tests of alliances: both records, breaking from either side, the expiry cache and the think's expiry step, and records whose partner is gone.
#include "game/factions/RMEntityFaction.h"

#include "RMFactionBooksFixture.h"
#include "support/ScopedCurrentFolder.h"
#include "support/TempFolder.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

namespace
{
// Each test starts from the fixture's factions plus two more, and works on the record pair that
// SetAlliance keeps: one record in each partner's own map, keyed by the other's index.
class RMEntityFactionAlliancesTest : public RMFactionBooksFixture
{
protected:
    RMEntityFactionAlliancesTest()
    {
        // The fixture already holds factions 0 and 1, so these two take indices 2 and 3. Index 4
        // is the next free one, which the factions loaded from text further down use.
        AddFaction("Allies");
        AddFaction("Friends");
    }

    // The partner of the cached earliest-expiring alliance, or -1 for none.
    static int64_t NextExpiring(const RMEntityFaction& faction)
    {
        // The result is widened to 64 bits so that -1 cannot be mistaken for a partner; 0 is a
        // valid partner index.
        uint32_t partner = 0;
        return faction.GetNextExpiringPartner(partner) ? static_cast<int64_t>(partner) : -1;
    }
};

// A faction read from the saved text of its element.
std::unique_ptr<RMEntityFaction> LoadFaction(RMApp* application, const std::string& text)
{
    VX5XMLTree element;
    std::istringstream in(text);
    element.ReadStream(in);
    return RMEntityFaction::Load(application, element);
}
} // namespace

TEST_F(RMEntityFactionAlliancesTest, ShouldMakeBothRecordsThePartnersAtNoCostKeepingItsExpiryDay)
{
    RMEntityFaction& wardens = Wardens();
    RMEntityFaction& allies = Faction(2);
    // This call first gives the allies a record of their own with cost 15 and day 80. The wardens'
    // call then overwrites its cost with 0 and its message with 7, but leaves day 80 alone, so the
    // two sides may expire on different days.
    allies.SetAlliance(0, 15, 80.0f, 3);
    wardens.SetAlliance(2, 25, 40.0f, 7);
    const RMEntityFaction::Alliance& own = wardens.GetAlliances().at(2);
    EXPECT_EQ(25, own.cost);
    EXPECT_EQ(40.0f, own.expiryDay);
    EXPECT_EQ(7u, own.message);
    const RMEntityFaction::Alliance& theirs = allies.GetAlliances().at(0);
    EXPECT_EQ(0, theirs.cost);
    EXPECT_EQ(80.0f, theirs.expiryDay);
    EXPECT_EQ(7u, theirs.message);
    // Set again: updated in place.
    wardens.SetAlliance(2, 5, 60.0f, 8);
    EXPECT_EQ(1u, wardens.GetAlliances().size());
    EXPECT_EQ(5, wardens.GetAlliances().at(2).cost);
    EXPECT_EQ(60.0f, wardens.GetAlliances().at(2).expiryDay);
    // A new partner record starts without an expiry day.
    wardens.SetAlliance(3, 1, 10.0f, 0);
    // The wardens' day 10 is not copied over; 0 means that this side has no expiry day.
    EXPECT_EQ(0.0f, Faction(3).GetAlliances().at(0).expiryDay);
}

TEST_F(RMEntityFactionAlliancesTest, ShouldRefuseAPartnerThatIsNoFactionBeforeAnythingChanges)
{
    RMEntityFaction& wardens = Wardens();
    wardens.SetAlliance(2, 5, 0.0f, 0);
    // Only indices 0 to 3 exist here. The partner must be looked up before the own record is
    // written, or key 9 would be left behind after the throw.
    EXPECT_EQ(L"Faction not found: 9", ThrownMessage([&] { wardens.SetAlliance(9, 1, 0.0f, 0); }));
    EXPECT_EQ(L"Faction not found: 9", ThrownMessage([&] { wardens.BreakAlliance(9); }));
    EXPECT_EQ(1u, wardens.GetAlliances().size());
    EXPECT_FALSE(wardens.GetAlliances().contains(9));
}

TEST_F(RMEntityFactionAlliancesTest, ShouldBreakBothRecordsFromEitherSide)
{
    RMEntityFaction& wardens = Wardens();
    RMEntityFaction& allies = Faction(2);
    wardens.SetAlliance(2, 5, 30.0f, 0);
    // The alliance was made by the wardens and is broken by the allies. The wardens' cached
    // partner must be refreshed too, although the call was not made on them.
    allies.BreakAlliance(0);
    EXPECT_TRUE(wardens.GetAlliances().empty());
    EXPECT_TRUE(allies.GetAlliances().empty());
    EXPECT_EQ(-1, NextExpiring(wardens));
    // Breaking what does not exist changes nothing.
    allies.BreakAlliance(0);
    EXPECT_TRUE(allies.GetAlliances().empty());
}

TEST_F(RMEntityFactionAlliancesTest, ShouldCacheTheSmallestPositiveExpiryDayTheLowerPartnerOnATie)
{
    RMEntityFaction& wardens = Wardens();
    wardens.SetAlliance(3, 0, 50.0f, 0);
    EXPECT_EQ(3, NextExpiring(wardens));
    // Day 0 is smaller than 50 but means no expiry, so it must not take the cache from partner 3.
    wardens.SetAlliance(1, 0, 0.0f, 0);
    EXPECT_EQ(3, NextExpiring(wardens));
    // Partner 2 ties with partner 3 at day 50 and was added later, so the lower index decides and
    // not the order of the calls.
    wardens.SetAlliance(2, 0, 50.0f, 0);
    EXPECT_EQ(2, NextExpiring(wardens));
    wardens.BreakAlliance(2);
    EXPECT_EQ(3, NextExpiring(wardens));
    // Updating the cached record itself has to recompute the cache. A negative day counts as none,
    // and partner 1 has day 0, so nothing is left to expire.
    wardens.SetAlliance(3, 0, -1.0f, 0);
    EXPECT_EQ(-1, NextExpiring(wardens));
}

TEST_F(RMEntityFactionAlliancesTest, ShouldEndAnAllianceInTheFirstFrameAfterItsExpiryDay)
{
    RMEntityFaction& wardens = Wardens();
    SetDay(100.3f);
    // A day count of 10 from day 100.3.
    const float expiry = 100.3f + 10.0f;
    wardens.SetAlliance(2, 0, expiry, 0);
    // The comparison is strict: on exactly the expiry day the alliance still stands.
    SetDay(expiry);
    wardens.Think(0.0f);
    EXPECT_TRUE(wardens.GetAlliances().contains(2));
    // The next float above the expiry day is the smallest step that can end it, so a tolerance in
    // the comparison would fail here.
    SetDay(std::nextafter(expiry, 200.0f));
    wardens.Think(0.0f);
    EXPECT_FALSE(wardens.GetAlliances().contains(2));
    EXPECT_FALSE(Faction(2).GetAlliances().contains(0));
}

TEST_F(RMEntityFactionAlliancesTest, ShouldEndTwoAlliancesOfOneDayInTwoFrames)
{
    RMEntityFaction& wardens = Wardens();
    // Partner 3 is added before partner 2 so that the order of ending, 2 and then 3, can only come
    // from the index.
    wardens.SetAlliance(3, 0, 20.0f, 0);
    wardens.SetAlliance(2, 0, 20.0f, 0);
    wardens.SetAlliance(1, 0, 0.0f, 0);
    SetDay(21.0f);
    // One think ends at most one expired alliance, the cached one, and the cache then moves on to
    // partner 3 for the next frame.
    wardens.Think(0.0f);
    EXPECT_FALSE(wardens.GetAlliances().contains(2));
    EXPECT_TRUE(wardens.GetAlliances().contains(3));
    wardens.Think(0.0f);
    EXPECT_FALSE(wardens.GetAlliances().contains(3));
    // The one without an expiry day stays.
    wardens.Think(0.0f);
    EXPECT_TRUE(wardens.GetAlliances().contains(1));
}

TEST_F(RMEntityFactionAlliancesTest, ShouldDropRecordsWhosePartnerIsGoneWithALineInTheLog)
{
    const TempFolder folder;
    // Locals are destroyed in reverse order, so this one goes before the folder it points to; keep
    // the two in this order.
    const ScopedCurrentFolder here(folder.Path());
    // Loading accepts partners that do not exist. Of the three, only faction 1 is in the game, and
    // only the record of faction 7 has an expiry day.
    std::unique_ptr<RMEntityFaction> loaded =
        LoadFaction(App(), "<faction enttype=\"Friends\">"
                           "<alliance faction=\"1\"><cost>0</cost><expdate>0</expdate><msg>0</msg></alliance>"
                           "<alliance faction=\"7\"><cost>3</cost><expdate>5</expdate><msg>0</msg></alliance>"
                           "<alliance faction=\"8\"><cost>0</cost><expdate>0</expdate><msg>0</msg></alliance>"
                           "</faction>");
    Game().GetFactions().push_back(std::move(loaded));
    RMEntityFaction& friends = *Game().GetFactions().back();
    // The index has to match the place in the game's list: four factions come before it, so it is
    // 4.
    friends.SetIndex(4);
    EXPECT_EQ(7, NextExpiring(friends));
    // The expiry step drops them instead of failing every frame.
    SetDay(6.0f);
    // Day 6 is past day 5 of partner 7, which starts the step. Partner 8 has no expiry day and
    // would never come up by itself, yet it is dropped in the same call.
    EXPECT_NO_THROW(friends.Think(0.0f));
    EXPECT_EQ(1u, friends.GetAlliances().size());
    EXPECT_TRUE(friends.GetAlliances().contains(1));
    EXPECT_NE(std::string::npos, DebugOutput().Text().find("the alliance with faction 7"));
    EXPECT_NE(std::string::npos, DebugOutput().Text().find("the alliance with faction 8"));
}

TEST_F(RMEntityFactionAlliancesTest, ShouldDropRecordsWhosePartnerIsGoneInTheBudget)
{
    const TempFolder folder;
    const ScopedCurrentFolder here(folder.Path());
    Game().GetFactions().push_back(LoadFaction(
        App(), "<faction enttype=\"Friends\"><baseincome>10</baseincome>"
               "<alliance faction=\"9\"><cost>3</cost><expdate>0</expdate><msg>0</msg></alliance></faction>"));
    RMEntityFaction& friends = *Game().GetFactions().back();
    friends.SetIndex(4);
    // The income of 10 would cover the cost of 3, so only the absent partner can explain the drop.
    // The cost must not be booked either, which is why the expenses stay 0.
    EXPECT_NO_THROW(friends.UpdateIncome());
    EXPECT_TRUE(friends.GetAlliances().empty());
    EXPECT_EQ(0, friends.GetDailyExpenses());
    EXPECT_EQ(10, friends.GetDailyIncome());
}
