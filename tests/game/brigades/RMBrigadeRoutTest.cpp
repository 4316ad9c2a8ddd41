// Tests of the rout brigade: what it takes over from the breaking brigade, what it leaves, the units lost inside a container, and its refusals.
#include "game/brigades/RMBrigadeLeavingFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Builds a breaking brigade, calls CreateRoutBrigade on it and checks both sides: what the new
// brigade now holds and what the old one has left. The call moves the unit entries, so the tests
// read the units through LiveUnits before it and compare them with the new brigade's afterwards.
// Each new brigade is handed to Adopt, even the one left behind by a call that returns no valid
// link. The refusals are checked by their error text and by counts that stay as they were.
class RMBrigadeRoutTest : public RMBrigadeLeavingFixture
{
protected:
    // An entry without a live unit gives a null in its place, so two lists are equal only if they
    // agree in length, order and gaps.
    static std::vector<RMEntityUnit*> LiveUnits(const RMBrigade& brigade)
    {
        std::vector<RMEntityUnit*> live;
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            live.push_back(entry.Live());
        return live;
    }
};

TEST_F(RMBrigadeRoutTest, ShouldRunAsANewBrigadeOfTheSameTypeWhereTheOldOneStood)
{
    // The hand-over must work for both kinds of brigade, so each pass builds its own and the
    // failure message of the first assertion names the kind.
    for (const bool cached : {false, true})
    {
        RMBrigade& breaking = Brigade(*m_warband, Blue, 4, cached);
        breaking.captorFaction = Red;
        breaking.centre = VX5Vector(10.5f, 10.5f);
        breaking.prevCentre = VX5Vector(9.0f, 9.5f);
        breaking.dir = VX5Vector(1.0f, 0.0f);
        breaking.cargo[RMCmdObject::CargoSupplies].amount = 7.5f;
        breaking.fogHidden = 0;
        breaking.discovered = 1;
        breaking.hoverFade = 0.25f;
        // The three view values differ from one another, so a value copied into the wrong field
        // shows.
        breaking.viewLevel = 2;
        breaking.viewState = 3;
        breaking.mapViewState = 1;
        // Taken before the call, because the breaking brigade's entries are gone after it.
        const std::vector<RMEntityUnit*> units = LiveUnits(breaking);

        RMBrigade* rout = Adopt(breaking.CreateRoutBrigade());
        ASSERT_NE(nullptr, rout) << cached;
        EXPECT_EQ(m_warband, rout->GetType());
        EXPECT_NE(breaking.GetID(), rout->GetID());
        // The mask drops the low 16 bits, so ids 0x10000 to 0x1ffff pass: 0x10005 gives 0x10000,
        // while 0x20005 gives 0x20000 and fails.
        EXPECT_EQ(0x10000u, rout->GetID() & 0xffff0000u) << "an id of the brigades' space";
        EXPECT_EQ(units, LiveUnits(*rout)) << "the same entries in their order";
        for (RMEntityUnit* unit : units)
        {
            // An entry may have no live unit, and then there is no back link to check.
            if (unit != nullptr)
            {
                EXPECT_EQ(rout, unit->GetBrigade());
            }
        }
        EXPECT_EQ(cached, rout->IsCached());
        EXPECT_EQ(Blue, rout->faction);
        EXPECT_EQ(Red, rout->captorFaction);
        // It stands on the old pos, not on the old centre, so it walks nowhere by itself.
        EXPECT_EQ(breaking.pos, rout->pos);
        EXPECT_EQ(breaking.pos, rout->centre);
        EXPECT_EQ(breaking.pos, rout->goalPos);
        EXPECT_EQ(breaking.prevCentre, rout->prevCentre);
        EXPECT_EQ(breaking.dir, rout->dir);
        EXPECT_EQ(0, rout->fogHidden);
        EXPECT_EQ(1, rout->discovered);
        EXPECT_FLOAT_EQ(0.25f, rout->hoverFade);
        EXPECT_EQ(2u, rout->viewLevel);
        EXPECT_EQ(3u, rout->viewState);
        EXPECT_EQ(1u, rout->mapViewState);
        EXPECT_EQ(nullptr, rout->commandTag);
        EXPECT_EQ(RMBrigade::CaptiveRouting, rout->GetCaptiveState());
        EXPECT_FALSE(rout->stance);
        EXPECT_FLOAT_EQ(0.0f, rout->morale);
        EXPECT_NE(nullptr, rout->GetFormation(RMFormationManager::LocalTarget));
        EXPECT_NE(nullptr, rout->region);
        // Supplies move whole.
        EXPECT_FLOAT_EQ(7.5f, rout->cargo[RMCmdObject::CargoSupplies].amount);
        // The old store must be emptied as well; a plain copy would leave 15 in the two brigades
        // together.
        EXPECT_FLOAT_EQ(0.0f, breaking.cargo[RMCmdObject::CargoSupplies].amount);
        EXPECT_TRUE(breaking.units.empty());
        // The call empties the breaking brigade but does not mark it for removal.
        EXPECT_FALSE(breaking.deleted);
    }
}

TEST_F(RMBrigadeRoutTest, ShouldResetTheUnitTimersOnlyOfACachedBreakingBrigade)
{
    RMBrigade& breaking = Brigade(*m_warband, Blue, 3, true);
    RMBrigade& enemy = Brigade(*m_warband, Red, 1, true, VX5Vector(12.0f, 10.0f));
    for (RMEntityUnit* unit : LiveUnits(breaking))
    {
        // Both times start away from the 5.0 expected below, and a target is set, so a reset that
        // did not happen shows.
        unit->sinceHit = 0.5f;
        unit->sinceMissileHit = 0.25f;
        unit->SetMeleeTarget(enemy.units.front().Live()->unitListLink, enemy.gameListLink);
    }
    // Two days pass so that a cacheTime kept from before the call cannot match the current day.
    Game().GetGameTime().Advance(2.0f * Game().GetGameTime().GetMsecInDay());

    RMBrigade* rout = Adopt(breaking.CreateRoutBrigade());
    ASSERT_NE(nullptr, rout);
    EXPECT_FLOAT_EQ(Game().GetGameTime().GetDay(), rout->cacheTime);
    for (RMEntityUnit* unit : LiveUnits(*rout))
    {
        EXPECT_FLOAT_EQ(5.0f, unit->sinceHit);
        EXPECT_FLOAT_EQ(5.0f, unit->sinceMissileHit);
        EXPECT_EQ(nullptr, unit->meleeTarget.Get());
    }
}

TEST_F(RMBrigadeRoutTest, ShouldLoseTheUnitsStillInsideAContainer)
{
    RMBrigade& breaking = Brigade(*m_warband, Blue, 3, true);
    std::vector<RMEntityUnit*> units = LiveUnits(breaking);
    // The middle unit is taken so that the check covers the order of those on either side of it.
    units[1]->SetFlag(RMEntityUnit::FlagOutOfWorld, true);
    const size_t before = Game().GetUnits().size();

    RMBrigade* rout = Adopt(breaking.CreateRoutBrigade());
    ASSERT_NE(nullptr, rout);
    // Only the first and last pointers are used from here on, since the unit behind units[1] is
    // destroyed by the call.
    EXPECT_EQ((std::vector<RMEntityUnit*>{units[0], units[2]}), LiveUnits(*rout));
    EXPECT_EQ(before - 1, Game().GetUnits().size()) << "the unit inside is destroyed";
}

TEST_F(RMBrigadeRoutTest, ShouldMakeNoRoutBrigadeWhenEveryUnitIsInsideAContainer)
{
    RMBrigade& breaking = Brigade(*m_warband, Blue, 2, true);
    breaking.cargo[RMCmdObject::CargoSupplies].amount = 3.0f;
    for (RMEntityUnit* unit : LiveUnits(breaking))
        unit->SetFlag(RMEntityUnit::FlagOutOfWorld, true);
    // Counted after the set-up, so the one extra brigade found below comes from the call alone.
    const size_t brigades = Game().GetBrigades().size();

    EXPECT_FALSE(breaking.CreateRoutBrigade().IsValid());
    EXPECT_TRUE(breaking.units.empty());
    EXPECT_FLOAT_EQ(3.0f, breaking.cargo[RMCmdObject::CargoSupplies].amount) << "nothing to carry it away";
    // The new brigade stays in the list, marked for the scheduler to drop.
    ASSERT_EQ(brigades + 1, Game().GetBrigades().size());
    // The returned link is not valid, so the new brigade is found by walking to the end of the
    // list, where it was added.
    RMBrigade* left = nullptr;
    for (RMBrigade* listed : Game().GetBrigades())
        left = listed;
    EXPECT_TRUE(left->deleted);
    EXPECT_TRUE(left->units.empty());
    Adopt(left);
}

TEST_F(RMBrigadeRoutTest, ShouldRefuseWithNothingChanged)
{
    RMBrigade& empty = Brigade(*m_warband, Blue, 0, false);
    EXPECT_EQ("Cannot create empty rout brigade.", ErrorOf([&] { empty.CreateRoutBrigade(); }));

    // A type the entity manager does not hold makes no sibling.
    RMSelfTypedBrigade& stray = RMUnitFixture::Brigade(Blue);
    stray.OwnType().unit = {{m_warrior, 0, 0, 1.0f}};
    stray.InitUnits();
    // With two units in it the brigade is past the refusal for an empty one and reaches the one
    // for its type.
    stray.RecruitUnits(2);
    stray.cargo[RMCmdObject::CargoSupplies].amount = 2.0f;
    const size_t brigades = Game().GetBrigades().size();
    EXPECT_EQ("Error creating rout brigade. Entity not found.", ErrorOf([&] { stray.CreateRoutBrigade(); }));
    EXPECT_EQ(2u, stray.units.size());
    EXPECT_FLOAT_EQ(2.0f, stray.cargo[RMCmdObject::CargoSupplies].amount);
    // Unlike the case where all units are inside a container, this refusal comes with no new
    // brigade in the list.
    EXPECT_EQ(brigades, Game().GetBrigades().size());
}
} // namespace
