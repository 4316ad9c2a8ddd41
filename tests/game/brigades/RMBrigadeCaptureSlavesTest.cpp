// Tests of a brigade's capture: a capturable brigade changing sides, the slave brigade made of any other, the captured brigade's fate by side, home and type, and the refusal without a slave brigade type.
#include "game/brigades/RMBrigadeLeavingFixture.h"
#include "game/quests/RMQuestManager.h"
#include "game/units/RMUnitAction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
// Adds one helper to the leaving fixture. The tests use it to hand a brigade to a captor and then
// look at two things: what the captor received, and what became of the captured brigade.
class RMBrigadeCaptureSlavesTest : public RMBrigadeLeavingFixture
{
protected:
    // Capture reports a new brigade through the link, and Adopt turns that link into the pointer
    // returned. The result is null when no brigade was made, as when the captured one changes
    // sides itself or has no units.
    RMBrigade* Capture(RMBrigade& brigade, int32_t captor)
    {
        RMCmdObject::Link result;
        brigade.Capture(result, captor, 0);
        return Adopt(result);
    }
};

TEST_F(RMBrigadeCaptureSlavesTest, ShouldChangeTheSidesOfACapturableBrigadeWithItsUnits)
{
    struct Case
    {
        int32_t subclass;
        RMBrigade::BrigadeCaptiveState before;
        RMBrigade::BrigadeCaptiveState after;
    };
    // Routing and surrender are wiped by the change of side, but a rebel stays a rebel. The last
    // row shows that the type's subclass decides as well: a slave type becomes a slave brigade
    // even from the normal state.
    const Case cases[] = {
        {RMBrigadeType::SubclassNone, RMBrigade::CaptiveRouting, RMBrigade::CaptiveNormal},
        {RMBrigadeType::SubclassNone, RMBrigade::CaptiveSurrendered, RMBrigade::CaptiveNormal},
        {RMBrigadeType::SubclassNone, RMBrigade::CaptiveNormal, RMBrigade::CaptiveNormal},
        {RMBrigadeType::SubclassNone, RMBrigade::CaptiveRebel, RMBrigade::CaptiveRebel},
        {RMBrigadeType::SubclassSlave, RMBrigade::CaptiveNormal, RMBrigade::CaptiveSlave},
    };
    RMBrigadeType& herd = DefineBrigadeType("herd", m_warrior);
    // This flag selects the path on which the brigade itself changes hands, so no slave brigade is
    // made.
    herd.SetCapturable(true);
    for (const Case& c : cases)
    {
        herd.subclass = c.subclass;
        RMBrigade& brigade = Brigade(herd, Blue, 3, true);
        brigade.SetCaptiveState(c.before);
        // Invulnerability and a running camp order are set up only so that the checks below can
        // see the capture clear both.
        brigade.SetInvulnerable(true);
        brigade.Camp();
        // The unit addresses are noted before the capture, so the comparison at the end proves
        // that the same units remain in the same order and were not made anew.
        std::vector<RMEntityUnit*> units;
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            units.push_back(entry.Live());

        EXPECT_EQ(nullptr, Capture(brigade, Red)) << "no new brigade";
        EXPECT_EQ(Red, brigade.faction);
        EXPECT_EQ(c.after, brigade.GetCaptiveState()) << c.before;
        EXPECT_FALSE(IsFiled(Side(Blue), brigade));
        EXPECT_TRUE(IsFiled(Side(Red), brigade));
        EXPECT_FALSE(brigade.GetInvulnerable());
        EXPECT_EQ(nullptr, brigade.currentCommand);
        EXPECT_FALSE(brigade.deleted);
        ASSERT_EQ(units.size(), brigade.units.size());
        for (size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(units[i], brigade.units[i].Live()) << "the units stay";
    }
}

TEST_F(RMBrigadeCaptureSlavesTest, ShouldMoveEachUnitsSkinToTheSamePlaceInTheCaptorsRange)
{
    // Blue's skins run from 10 to 12, red's from 2 to 6: first + floor((last - first) (v + 1) / 2 + 0.5).
    struct Case
    {
        float variation;
        int32_t redSkin;
    };
    // For v = -0.5 red gives 2 + floor(4 * 0.5 / 2 + 0.5) = 3, and for v = 0 it gives 2 +
    // floor(2.5) = 4. Both are skin 11 in blue's shorter range, so the new skin must come from the
    // unit's own variation and not from its old index.
    const Case cases[] = {{-1.0f, 2}, {-0.5f, 3}, {0.0f, 4}, {0.5f, 5}, {0.9f, 6}};
    RMBrigadeType& herd = DefineBrigadeType("herd", m_warrior);
    herd.SetCapturable(true);
    RMBrigade& brigade = Brigade(herd, Blue, static_cast<uint32_t>(std::size(cases)), true);
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        RMEntityUnit* unit = brigade.units[i].Live();
        ASSERT_NE(nullptr, unit);
        // The variation is overwritten after the unit was made, so the skin has to be taken again
        // to match it before the capture.
        unit->randomFactor = cases[i].variation;
        unit->TakeFactionSkin(brigade.GetFaction());
        EXPECT_EQ(RMEntityUnit::PickFromRange(10, 12, cases[i].variation), unit->skinIndex) << "blue's own";
    }

    EXPECT_EQ(nullptr, Capture(brigade, Red));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].redSkin, brigade.units[i].Live()->skinIndex) << "v = " << cases[i].variation;
}

TEST_F(RMBrigadeCaptureSlavesTest, ShouldMakeTheCaptorASlaveBrigadeOfTheMen)
{
    // Runs once with live units and once without. An uncached brigade has only its unit entries to
    // convert, so the checks on single units apply to the cached run alone.
    for (const bool cached : {false, true})
    {
        RMCity& home = City(Blue, VX5Vector(5.0f, 6.0f));
        RMBrigade& brigade = Brigade(*m_warband, Blue, 3, cached);
        home.AddHomeBrigade(brigade.gameListLink);
        // The centre is set apart from round values, and the direction is set too, so that the
        // slaves can only match them by taking them over from the captured brigade.
        brigade.centre = VX5Vector(10.5f, 10.25f);
        brigade.dir = VX5Vector(1.0f, 0.0f);
        // One man is wounded to show that a slave does not start at full strength: he must keep
        // 1.5 hit points, in the same place in the list.
        if (cached)
            brigade.units[1].Live()->hitPoints = 1.5f;
        const size_t units = Game().GetUnits().size();
        // The position is saved first because the captured brigade is sent home during the
        // capture, and its own position is no longer a sure reference afterwards.
        const VX5Vector stood = brigade.pos;

        RMBrigade* slaves = Capture(brigade, Red);
        ASSERT_NE(nullptr, slaves) << cached;
        EXPECT_EQ(m_slaves, slaves->GetType());
        EXPECT_EQ(0x10000u, slaves->GetID() & 0xffff0000u);
        ASSERT_EQ(3u, slaves->units.size());
        for (const RMBrigade::UnitEntry& entry : slaves->units)
            EXPECT_EQ(m_slaveUnit, entry.unitType);
        EXPECT_EQ(cached, slaves->IsCached());
        if (cached)
        {
            for (const RMBrigade::UnitEntry& entry : slaves->units)
            {
                RMEntityUnit* unit = entry.Live();
                ASSERT_NE(nullptr, unit);
                EXPECT_EQ(slaves, unit->GetBrigade());
                EXPECT_EQ(RMBrigade::UnitModeSlave, unit->modeIndex);
                ASSERT_NE(nullptr, unit->currentAction);
                EXPECT_EQ(RMBrigade::UnitActionSurrenderIdle, unit->currentAction->type);
            }
            EXPECT_FLOAT_EQ(1.5f, slaves->units[1].Live()->hitPoints) << "the lower hit points";
            EXPECT_EQ(units, Game().GetUnits().size()) << "each captured man replaced by one slave";
        }
        EXPECT_EQ(stood, slaves->pos);
        EXPECT_EQ(VX5Vector(10.5f, 10.25f), slaves->centre);
        EXPECT_EQ(VX5Vector(1.0f, 0.0f), slaves->dir);
        EXPECT_EQ(RMBrigade::CaptiveSlave, slaves->GetCaptiveState());
        EXPECT_FLOAT_EQ(0.0f, slaves->morale);
        EXPECT_FLOAT_EQ(0.0f, slaves->moraleTimer);
        EXPECT_EQ(Red, slaves->faction);
        EXPECT_TRUE(IsFiled(Side(Red), *slaves));
        EXPECT_NE(nullptr, slaves->GetFormation(RMFormationManager::LocalTarget));
        // The captured brigade is emptied and goes home, still of its own side.
        EXPECT_TRUE(brigade.units.empty());
        EXPECT_EQ(Blue, brigade.faction);
        EXPECT_FALSE(brigade.deleted);
        EXPECT_EQ(&home, brigade.containerLink.Get());
        // The player's captures are offered to the quests.
        const std::vector<RMBrigade*>& offered = Game().GetQuestManager().GetCaptureCandidates();
        EXPECT_NE(offered.end(), std::find(offered.begin(), offered.end(), &brigade));
    }
}

TEST_F(RMBrigadeCaptureSlavesTest, ShouldSendTheCapturedBrigadeHomeOrDeleteItBySideHomeAndType)
{
    struct Case
    {
        const char* name;
        int32_t subclass;
        bool permadeath;
        int32_t owner;
        int32_t captor;
        int32_t homeOwner; // -2: no home
        bool goesHome;
    };
    // Marks the rows without a home. The value only has to differ from the owners used in the
    // table, since it is compared and never passed to City.
    constexpr int32_t NoHome = -2;
    // A brigade goes home only if it has a home of its own side, though an escort may also use
    // another side's. Permadeath deletes it despite a good home. A general is deleted when a
    // computer side loses him but goes home when he is the player's, here Red.
    const Case cases[] = {
        {"no home", RMBrigadeType::SubclassNone, false, Blue, Red, NoHome, false},
        {"home of another side", RMBrigadeType::SubclassNone, false, Blue, Red, Red, false},
        {"an escort's home of another side", RMBrigadeType::SubclassEscort, false, Blue, Red, Red, true},
        {"permadeath", RMBrigadeType::SubclassNone, false, Blue, Red, Blue, true},
        {"permadeath", RMBrigadeType::SubclassNone, true, Blue, Red, Blue, false},
        {"a computer side's general", RMBrigadeType::SubclassGeneral, false, Blue, Red, Blue, false},
        {"the player's general", RMBrigadeType::SubclassGeneral, false, Red, Blue, Red, true},
    };
    RMBrigadeType& type = DefineBrigadeType("captives", m_warrior);
    for (const Case& c : cases)
    {
        type.subclass = c.subclass;
        type.permadeath = c.permadeath;
        // Without units: no slave brigade, the fate all the same.
        RMBrigade& brigade = Brigade(type, c.owner, 0, false);
        RMCity* home = nullptr;
        if (c.homeOwner != NoHome)
        {
            home = &City(c.homeOwner, VX5Vector(5.0f, 6.0f));
            home->AddHomeBrigade(brigade.gameListLink);
        }
        EXPECT_EQ(nullptr, Capture(brigade, c.captor)) << c.name;
        EXPECT_EQ(!c.goesHome, brigade.deleted) << c.name;
        // A deleted brigade must not be left in any holding, so the link is expected to be null
        // even where a home exists.
        EXPECT_EQ(c.goesHome ? home : nullptr, brigade.containerLink.Get()) << c.name;
    }
}

TEST_F(RMBrigadeCaptureSlavesTest, ShouldKeepTheSlavesOfACapturedGarrisonAndSendItsMenHome)
{
    // The player keeps the slaves in the holding; a computer side lets them go.
    for (const bool player : {true, false})
    {
        const int32_t owner = player ? Blue : Red;
        const int32_t captor = player ? Red : Blue;
        RMCity& taken = City(owner, VX5Vector(12.0f, 12.0f));
        RMCity& home = City(owner, VX5Vector(4.0f, 4.0f));
        RMBrigade& homed = Brigade(*m_warband, owner, 2, false);
        // This brigade belongs to the other city but is placed in the taken one below, so the test
        // can tell its home from the holding where it was captured.
        home.AddHomeBrigade(homed.gameListLink);
        RMBrigade& homeless = Brigade(*m_warband, owner, 3, false);
        taken.AddGeneral(&homed);
        taken.AddGeneral(&homeless);

        taken.TransferContents(captor);
        EXPECT_EQ(&home, homed.containerLink.Get()) << "sent home from the holding";
        EXPECT_TRUE(homeless.deleted);
        std::vector<RMBrigade*> made;
        // TransferContents hands back no links, so the new slave brigades are looked up in the
        // game's list. Those already in m_made are skipped, because slaves adopted in the first
        // round would otherwise be counted again in the second.
        for (RMBrigade* listed : Game().GetBrigades())
            if (listed->GetType() == m_slaves && std::none_of(m_made.begin(), m_made.end(), [listed](const auto& kept) {
                    return kept.get() == listed;
                }))
                made.push_back(listed);
        ASSERT_EQ(2u, made.size()) << player;
        std::vector<size_t> slaveCounts;
        for (RMBrigade* slaves : made)
        {
            // Adopted in both rounds, including the one where the slaves are already marked as
            // deleted, so that the fixture holds them and later searches pass over them.
            Adopt(slaves);
            EXPECT_EQ(captor, slaves->faction);
            EXPECT_EQ(!player, slaves->deleted);
            EXPECT_EQ(player ? &taken : nullptr, slaves->containerLink.Get());
            slaveCounts.push_back(slaves->units.size());
        }
        // The sizes appear in the order in which the garrison was filled: two from the brigade
        // with a home, then three from the one without.
        EXPECT_EQ((std::vector<size_t>{2, 3}), slaveCounts);
        EXPECT_EQ(player ? 2u : 0u, taken.contents.size());
    }
}

class RMBrigadeCaptureWithoutSlavesTest : public RMBrigadeLeavingFixture
{
protected:
    // Sets up the base fixture so that a capture finds no slave brigade type. The choice is made
    // in the constructor, which is why this case needs a class of its own.
    RMBrigadeCaptureWithoutSlavesTest() : RMBrigadeLeavingFixture(true, false) {}
};

TEST_F(RMBrigadeCaptureWithoutSlavesTest, ShouldRefuseWithoutASlaveBrigadeType)
{
    // The brigade needs men for this test, because a capture without units makes no slave brigade
    // and would not look for the type.
    RMBrigade& brigade = Brigade(*m_warband, Blue, 2, true);
    RMCmdObject::Link result;
    // The error must come before anything is changed. The checks below confirm it: both men are
    // still in the brigade and the result link was never filled.
    EXPECT_EQ("Error creating slave brigade. Entity not found.", ErrorOf([&] { brigade.Capture(result, Red, 0); }));
    EXPECT_EQ(2u, brigade.units.size()) << "its men are still its own";
    EXPECT_FALSE(result.IsValid());
}
} // namespace
