// Tests of going home, disbanding and camping: the side a brigade takes at a home that changed hands, its refusals, where a disbanded brigade's generals, supplies and selection go, and the camp command.
#include "game/brigades/RMBrigadeLeavingFixture.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandType.h"

#include <gtest/gtest.h>

namespace
{
// Sends brigades home, disbands them and makes them camp, then reads the outcome from the brigade,
// its city or ship, its side and the game's selection. A brigade needs a home city, given through
// AddHomeBrigade, before ReturnHome accepts it. Being held is a separate matter, set up through
// AddGeneral and read from the container link. The refusals are compared by their message,
// together with state that must have stayed as it was.
class RMBrigadeReturnHomeTest : public RMBrigadeLeavingFixture
{
protected:
    // A general brigade held by the holder.
    RMBrigade& GeneralIn(RMCmdObject& holder)
    {
        RMBrigade& general = Brigade(*m_general, Red, 1, false);
        holder.AddGeneral(&general);
        return general;
    }
    // This initialiser runs after the base fixture's constructor. The subclass is set on the type,
    // so every brigade made from it counts as a general.
    RMBrigadeType* m_general = [this] {
        RMBrigadeType& type = DefineBrigadeType("captain", m_warrior);
        type.subclass = RMBrigadeType::SubclassGeneral;
        return &type;
    }();
};

TEST_F(RMBrigadeReturnHomeTest, ShouldTakeTheSideOfAHomeThatChangedHands)
{
    struct Case
    {
        const char* name;
        int32_t faction;
        int32_t captor;
        int32_t homeOwner;
        int32_t expectedFaction;
        int32_t expectedCaptor;
    };
    // Columns are owner, captor and the home's owner, then the expected owner and captor. In the
    // last row Blue both owns and holds the brigade while its home is Red's: the owner stays Blue
    // and Red becomes the captor.
    const Case cases[] = {
        {"same side", Red, RMCmdObject::NoFaction, Red, Red, RMCmdObject::NoFaction},
        {"no captor: the home's owner owns it", Blue, RMCmdObject::NoFaction, Red, Red, RMCmdObject::NoFaction},
        {"owner is the home's: captor cleared", Red, Blue, Red, Red, RMCmdObject::NoFaction},
        {"else the home's owner holds it", Blue, Blue, Red, Blue, Red},
    };
    for (const Case& c : cases)
    {
        RMCity& city = City(c.homeOwner, VX5Vector(5.0f, 6.0f));
        RMBrigade& brigade = Brigade(*m_warband, c.faction, 2, false);
        brigade.captorFaction = c.captor;
        city.AddHomeBrigade(brigade.gameListLink);
        // Routing, invulnerability and the values of 0.5 are all different from what ReturnHome
        // leaves behind, so the checks below see real resets and not starting values.
        brigade.SetCaptiveState(RMBrigade::CaptiveRouting);
        brigade.SetInvulnerable(true);
        brigade.meleeTimer = 0.5f;
        brigade.underFireFraction = 0.5f;
        // The mask is static and shared by all objects, so it is zeroed for each case; the low
        // eight bits found later were then set by this call.
        RMCmdObject::SetRefreshMask(0);

        brigade.ReturnHome();
        EXPECT_EQ(c.expectedFaction, brigade.faction) << c.name;
        EXPECT_EQ(c.expectedCaptor, brigade.captorFaction) << c.name;
        EXPECT_TRUE(IsFiled(Side(static_cast<uint32_t>(brigade.GetControllingFaction())), brigade)) << c.name;
        // When control passes to another side, the first owner must no longer list the brigade.
        // This applies to the second and fourth cases, where a brigade of Blue ends up under Red.
        if (brigade.GetControllingFaction() != c.faction)
        {
            EXPECT_FALSE(IsFiled(Side(static_cast<uint32_t>(c.faction)), brigade)) << c.name;
        }
        EXPECT_EQ(&city, brigade.containerLink.Get()) << c.name;
        EXPECT_EQ(VX5Vector(5.0f, 6.0f), brigade.pos) << c.name;
        // The goal moves along with the position, so the brigade has no march left to finish after
        // it arrives.
        EXPECT_EQ(VX5Vector(5.0f, 6.0f), brigade.goalPos) << c.name;
        EXPECT_EQ(RMBrigade::CaptiveNormal, brigade.GetCaptiveState()) << c.name;
        EXPECT_FALSE(brigade.GetInvulnerable()) << c.name;
        EXPECT_FLOAT_EQ(10.0f, brigade.meleeTimer) << c.name;
        EXPECT_FLOAT_EQ(10.0f, brigade.missileTimer) << c.name;
        EXPECT_FLOAT_EQ(0.0f, brigade.underFireFraction) << c.name;
        EXPECT_EQ(0xFFu, RMCmdObject::GetRefreshMask() & 0xFFu) << c.name;
    }
}

TEST_F(RMBrigadeReturnHomeTest, ShouldEndTheCommandAndLeaveTheSelectionOfABrigadeSentHome)
{
    RMCity& city = City(Red, VX5Vector(5.0f, 6.0f));
    RMBrigade& brigade = Brigade(*m_warband, Red, 2, false);
    city.AddHomeBrigade(brigade.gameListLink);
    // Camping serves here as a command in progress for ReturnHome to end.
    brigade.Camp();
    ASSERT_NE(nullptr, brigade.currentCommand);
    Game().Select(RMGame::CmdLinkList{brigade.GetGameListLink()}, false, false);
    ASSERT_TRUE(brigade.IsSelected());

    brigade.ReturnHome();
    EXPECT_EQ(nullptr, brigade.currentCommand);
    EXPECT_FALSE(brigade.IsSelected());
    EXPECT_TRUE(Game().GetSelection().empty());
}

TEST_F(RMBrigadeReturnHomeTest, ShouldRefuseAHomelessSlaveOrRebelBrigadeBeforeAnythingChanges)
{
    RMBrigade& homeless = Brigade(*m_warband, Red, 2, false);
    EXPECT_EQ("A brigade without a home city cannot be told to return home.", ErrorOf([&] { homeless.ReturnHome(); }));

    RMBrigade& odd = Brigade(*m_warband, Red, 2, false);
    RMBrigade& ship = Brigade(*m_warband, Red, 1, false);
    // The home is set directly to another brigade, which gets past the check for a missing home
    // and reaches the one for a home of the wrong kind.
    odd.home = ship.GetGameListLink();
    EXPECT_EQ(VX5FormatString("Brigade's home does not support 'returnhome' function. (Brigade: %d, warband, Home: "
                              "%d, 4",
                              static_cast<int32_t>(odd.GetID()), static_cast<int32_t>(ship.GetID())),
              ErrorOf([&] { odd.ReturnHome(); }));

    RMCity& city = City(Red, VX5Vector(5.0f, 6.0f));
    for (const RMBrigade::BrigadeCaptiveState state : {RMBrigade::CaptiveSlave, RMBrigade::CaptiveRebel})
    {
        RMBrigade& captive = Brigade(*m_warband, Red, 2, false);
        city.AddHomeBrigade(captive.gameListLink);
        captive.SetCaptiveState(state);
        EXPECT_EQ("Error sending a brigade home. Rebels and Slaves should not return home when defeated.",
                  ErrorOf([&] { captive.ReturnHome(); }));
        // The refusal comes before any move: the captive is in no container and still stands at
        // (10, 10), not at the city's (5, 6).
        EXPECT_EQ(nullptr, captive.containerLink.Get());
        EXPECT_EQ(VX5Vector(10.0f, 10.0f), captive.pos);
    }
}

TEST_F(RMBrigadeReturnHomeTest, ShouldLeaveGeneralsAndSuppliesToACityButOnlyGeneralsToAShip)
{
    for (const bool inCity : {true, false})
    {
        RMCity& city = City(Red, VX5Vector(5.0f, 6.0f));
        RMBrigade& ship = Brigade(*m_fleet, Red, 1, false);
        // Both holders are seen through their common base, so the checks after disbanding are the
        // same for city and ship.
        RMCmdObject& holder = inCity ? static_cast<RMCmdObject&>(city) : static_cast<RMCmdObject&>(ship);
        RMBrigade& army = Brigade(*m_warband, Red, 3, false);
        city.AddHomeBrigade(army.gameListLink);
        // A ship takes troops aboard through the base attachment.
        if (inCity)
            city.AddGeneral(&army);
        else
            ship.RMCmdObject::AddGeneral(&army);
        RMBrigade& general = GeneralIn(army);
        army.cargo[RMCmdObject::CargoSupplies].amount = 4.0f;
        // The stock is noted beforehand, so the check measures the gain alone: 4 for a city, 0 for
        // a ship.
        const float before = holder.cargo[RMCmdObject::CargoSupplies].amount;

        army.Disband();
        EXPECT_TRUE(army.deleted) << inCity;
        EXPECT_EQ(&holder, general.containerLink.Get()) << inCity;
        EXPECT_EQ(nullptr, army.containerLink.Get()) << inCity;
        // The home link is separate from the holder, so the city must forget the army even when it
        // was disbanded aboard the ship.
        EXPECT_TRUE(city.GetHomeBrigades().empty()) << inCity;
        EXPECT_FALSE(IsFiled(Side(Red), army)) << inCity;
        EXPECT_FLOAT_EQ(before + (inCity ? 4.0f : 0.0f), holder.cargo[RMCmdObject::CargoSupplies].amount) << inCity;
    }
}

TEST_F(RMBrigadeReturnHomeTest, ShouldGiveBackTheRecruitPointsOfADisbandedBrigade)
{
    // Each brigade of the side draws its type's points on the side's home pool.
    m_warband->unitpointcost = 3;
    RMBrigade& first = Brigade(*m_warband, Red, 2, false);
    RMBrigade& second = Brigade(*m_warband, Red, 2, false);
    // The pool is counted once, as 2 x 3 = 6 points. After that Disband itself has to bring it to
    // 3 and then 0, with no further recount by the test.
    Side(Red).RecountRecruits();
    ASSERT_EQ(6u, Side(Red).GetHomeRecruitsUsed());

    first.Disband();
    EXPECT_EQ(3u, Side(Red).GetHomeRecruitsUsed()) << "the brigade that stays still counts";
    second.Disband();
    EXPECT_EQ(0u, Side(Red).GetHomeRecruitsUsed());
}

TEST_F(RMBrigadeReturnHomeTest, ShouldSelectTheCityOfADisbandedSelectedBrigadeOrItselfInTheField)
{
    RMCity& city = City(Red, VX5Vector(5.0f, 6.0f));
    RMBrigade& held = Brigade(*m_warband, Red, 2, false);
    city.AddGeneral(&held);
    Game().Select(RMGame::CmdLinkList{held.GetGameListLink()}, false, false);
    ASSERT_TRUE(held.IsSelected());
    held.Disband();
    EXPECT_TRUE(city.IsSelected());
    EXPECT_FALSE(held.IsSelected());

    // The city is still selected from the first half, so the selection is emptied before the
    // brigade in the field is tried.
    Game().ClearSelection();
    RMBrigade& field = Brigade(*m_warband, Red, 2, false);
    Game().Select(RMGame::CmdLinkList{field.GetGameListLink()}, false, false);
    field.Disband();
    // With no holder to take over the selection, the brigade keeps it even though it is already
    // marked deleted.
    EXPECT_TRUE(field.IsSelected());
    EXPECT_TRUE(field.deleted);
}

TEST_F(RMBrigadeReturnHomeTest, ShouldCampOnceWithItsUnitsOnFootInTheCampFormation)
{
    RMBrigade& brigade = Brigade(*m_warband, Red, 3, true);
    brigade.Camp();
    ASSERT_NE(nullptr, brigade.currentCommand);
    EXPECT_EQ(RMEntityCommandType::CommandCamp, brigade.currentCommand->GetCommand());
    EXPECT_NE(nullptr, brigade.GetFormation(RMFormationManager::LocalTarget));
    for (const RMBrigade::UnitEntry& entry : brigade.units)
    {
        ASSERT_NE(nullptr, entry.Live());
        EXPECT_EQ(RMBrigade::UnitModeFoot, entry.Live()->modeIndex);
        ASSERT_NE(nullptr, entry.Live()->currentAction);
        EXPECT_EQ(RMBrigade::UnitActionCamp, entry.Live()->currentAction->type);
    }
    // The pointer is kept to show that the refused second call leaves the running command in place
    // and does not swap in a new one.
    const RMEntityCommand* camping = brigade.currentCommand;
    EXPECT_EQ("Shouldn't call camp function when the brigade is already camping.", ErrorOf([&] { brigade.Camp(); }));
    EXPECT_EQ(camping, brigade.currentCommand);
}

class RMBrigadeCampUndefinedTest : public RMBrigadeLeavingFixture
{
protected:
    // Passing false sets the base fixture up without a camp command type, the one condition the
    // test below depends on.
    RMBrigadeCampUndefinedTest() : RMBrigadeLeavingFixture(false) {}
};

TEST_F(RMBrigadeCampUndefinedTest, ShouldRefuseToCampWithoutACampCommandType)
{
    RMBrigade& brigade = Brigade(*m_warband, Red, 2, false);
    EXPECT_EQ("Camp command not defined", ErrorOf([&] { brigade.Camp(); }));
    // The missing type is noticed before a command is attached, so the brigade is left without
    // one.
    EXPECT_EQ(nullptr, brigade.currentCommand);
}
} // namespace
