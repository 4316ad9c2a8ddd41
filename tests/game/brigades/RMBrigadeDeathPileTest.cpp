// Tests of the death pile: when a brigade leaves one, the spot it takes among the four around the centre, the piles and water that block a spot, what the pile gets, and the refusal of an unknown pile type.
#include "game/brigades/RMBrigadeLeavingFixture.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/units/RMPathRegion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Gives a brigade a set amount of supplies, calls DropDeathPile and reads the result back from the
// game's pile list. Carrier sets the centre and direction from which the spots are measured,
// PileAt lays the piles that block them, and Dropped takes the newest pile, so blocking piles must
// lie before the brigade drops its own. Other tests call FindSafePosition directly, delete a pile
// to see its spot freed, or build a pile type from a parsed definition.
class RMBrigadeDeathPileTest : public RMBrigadeLeavingFixture
{
protected:
    // A brigade of faction blue with the supplies at (10, 10), its centre there and facing (0, -1).
    RMBrigade& Carrier(float supplies, RMBrigadeType* type = nullptr, const VX5Vector& at = VX5Vector(10.0f, 10.0f))
    {
        RMBrigade& brigade = Brigade(type != nullptr ? *type : *m_warband, Blue, 2, false, at);
        // Set apart from pos because the two serve different ends: the spots are counted from the
        // centre, while pos is the fallback when none of them will do.
        brigade.centre = at;
        brigade.dir = VX5Vector(0.0f, -1.0f);
        brigade.cargo[RMCmdObject::CargoSupplies].amount = supplies;
        return brigade;
    }
    // A pile already lying at the point, in the game's pile index; the game clears it away.
    RMEntityCargoPile& PileAt(const VX5Vector& point)
    {
        auto* pile = static_cast<RMEntityCargoPile*>(App()->GetEntityManager()->AddEntityFromSpec(
            VX5EntitySpec{.className = "cargopile", .typeName = "supplybagpile"}, RMEntityCargoPileType::ClassId));
        // Placed before it is added, so that the index receives the pile at its final point.
        pile->SetPlacement(point.x, point.y, 0.0f, 0.0f);
        Game().AddCargoPile(pile, true);
        return *pile;
    }
    const RMEntityCargoPileType* PileType() const
    {
        // Looks up the same spec that PileAt creates from, so a dropped pile's type can be checked
        // by pointer.
        return static_cast<const RMEntityCargoPileType*>(App()->GetEntityManager()->FindType(
            VX5EntitySpec{.className = "cargopile", .typeName = "supplybagpile"}, RMEntityCargoPileType::ClassId));
    }
    // The piles of the game's pile list, in their order.
    std::vector<RMEntityCargoPile*> Piles() const
    {
        std::vector<RMEntityCargoPile*> piles;
        for (RMEntityCargoPile* pile : Game().GetCargoPiles())
            piles.push_back(pile);
        return piles;
    }
    // Relies on new piles being added at the back of the list; null when there are none.
    RMEntityCargoPile* Dropped() const { return Piles().empty() ? nullptr : Piles().back(); }
};

TEST_F(RMBrigadeDeathPileTest, ShouldLeaveAPileOnlyOfMoreThanOneUnitOfSupplies)
{
    // The limit itself is not enough: 1.0 leaves no pile and stays with the brigade, while 1.01
    // goes over whole and leaves 0, not a remainder of 1.
    RMBrigade& poor = Carrier(1.0f);
    poor.DropDeathPile();
    EXPECT_TRUE(Piles().empty());
    EXPECT_FLOAT_EQ(1.0f, poor.cargo[RMCmdObject::CargoSupplies].amount);

    RMBrigade& rich = Carrier(1.01f);
    // Differs from the brigade's own Blue, so the faction check below can tell which of the two
    // the pile takes.
    rich.captorFaction = Red;
    rich.DropDeathPile();
    RMEntityCargoPile* pile = Dropped();
    ASSERT_NE(nullptr, pile);
    EXPECT_FLOAT_EQ(1.01f, pile->GetAmount());
    EXPECT_FLOAT_EQ(0.0f, rich.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_TRUE(pile->dropped);
    EXPECT_EQ(PileType(), pile->GetPileType());
    // The mask keeps the upper 16 bits, so ids from 0x10000 to 0x1ffff pass.
    EXPECT_EQ(0x10000u, pile->GetID() & 0xffff0000u) << "an id of the space of objects made in play";
    EXPECT_EQ(Red, pile->faction) << "the controlling faction";
    VX5Vector at;
    pile->GetPosition(at);
    // Centre (10, 10) plus direction (0, -1) is the spot ahead, the first one tried.
    EXPECT_EQ(VX5Vector(10.0f, 9.0f), at);
    EXPECT_FLOAT_EQ(Game().SampleTerrainAt(10.0f, 9.0f), pile->GetHeight());
    EXPECT_FLOAT_EQ(0.0f, pile->GetAngle());
    // A supplies pile is listed in its region and in the pile index.
    ASSERT_NE(nullptr, pile->region);
    EXPECT_EQ(1u, pile->region->GetCargoPiles().size());
    EXPECT_EQ(pile, pile->region->GetCargoPiles().front().Get());
    EXPECT_EQ(pile, pile->GetListLink().Get());
}

TEST_F(RMBrigadeDeathPileTest, ShouldTakeTheFirstSpotAroundTheCentreThatNoPileBlocks)
{
    // Offsets from the centre of a brigade facing (0, -1).
    struct Case
    {
        const char* name;
        std::vector<VX5Vector> lying;
        VX5Vector expected;
    };
    const VX5Vector ahead(0.0f, -1.0f), side(1.0f, 0.0f), behind(0.0f, 1.0f), other(-1.0f, 0.0f);
    // The first five rows fill the spots one by one in the order they are tried. The last two
    // close in on the blocking distance from either side: squared, 0.316 is about 0.0999 and still
    // blocks, 0.4 is 0.16 and no longer does.
    const Case cases[] = {
        {"ahead", {}, ahead},
        {"to one side", {ahead}, side},
        {"behind", {ahead, side}, behind},
        {"to the other side", {ahead, side, behind}, other},
        {"at pos when all are taken", {ahead, side, behind, other}, VX5Vector(0.0f, 0.0f)},
        {"a pile 0.316 away blocks", {VX5Vector(0.316f, -1.0f)}, side},
        {"a pile 0.4 away does not", {VX5Vector(0.4f, -1.0f)}, ahead},
    };
    float y = 4.0f;
    for (const Case& c : cases)
    {
        // Each case on ground of its own, far from the piles of the others.
        const VX5Vector centre(10.0f, y);
        // Centres lie 4 apart and offsets reach 1 at most, so piles of neighbouring cases stay at
        // least 2 apart, well beyond the blocking distance.
        y += 4.0f;
        for (const VX5Vector& offset : c.lying)
            PileAt(centre + offset);
        Carrier(5.0f, nullptr, centre).DropDeathPile();
        RMEntityCargoPile* pile = Dropped();
        ASSERT_NE(nullptr, pile) << c.name;
        VX5Vector at;
        pile->GetPosition(at);
        EXPECT_EQ(centre + c.expected, at) << c.name;
    }
}

TEST_F(RMBrigadeDeathPileTest, ShouldNoLongerBlockASpotWithAPileThatWent)
{
    const VX5Vector centre(10.0f, 10.0f);
    RMEntityCargoPile& gone = PileAt(centre + VX5Vector(0.0f, -1.0f));
    RMEntityCargoPile& kept = PileAt(centre + VX5Vector(1.0f, 0.0f));
    ASSERT_TRUE(gone.IsInPileIndex());
    ASSERT_EQ(2u, Game().GetDeathPiles().GetList().size());

    // Taken out of the game's list first, so that the list does not keep a pointer to a deleted
    // pile. The game no longer clears it away after that, which is why the test deletes it.
    Game().GetCargoPiles().erase(Game().GetCargoPiles().FindIf([&gone](const RMEntityCargoPile* pile) {
        return pile == &gone;
    }));
    delete &gone;
    ASSERT_EQ(1u, Game().GetDeathPiles().GetList().size());
    EXPECT_EQ(&kept, Game().GetDeathPiles().GetList().front());
    std::vector<RMCmdObject*> found;
    // The rectangle takes in both points, (10, 9) and (11, 10), so a pile left behind in the tree
    // would turn up beside the kept one.
    Game().GetDeathPileIndex().Query(VX5QuadTreeRect{0.0f, 0.0f, 20.0f, 20.0f},
                                     static_cast<const RMWorldObject::Plane2D*>(nullptr), 0, found);
    EXPECT_EQ(std::vector<RMCmdObject*>{&kept}, found) << "nor in the quad tree";

    Carrier(5.0f, nullptr, centre).DropDeathPile();
    VX5Vector at;
    Dropped()->GetPosition(at);
    EXPECT_EQ(centre + VX5Vector(0.0f, -1.0f), at) << "the spot ahead is free again";
}

TEST_F(RMBrigadeDeathPileTest, ShouldRefuseASpotSearchThatMeetsMorePilesThanItHasRoomFor)
{
    const VX5Vector centre(10.0f, 10.0f);
    for (uint32_t k = 0; k < RMEntityCargoPile::SafeQueryCapacity; ++k)
        PileAt(centre);
    // About 0.707 from the heap, so none of its piles blocks the spot, yet the search still meets
    // them all. What is put to the test is the number found, not the distance.
    const VX5Vector candidate = centre + VX5Vector(0.5f, 0.5f);
    EXPECT_EQ(candidate, RMEntityCargoPile::FindSafePosition(Game(), &candidate, 1, nullptr)) << "512 fit";
    // The 513th pile is one more than the search has room for, and it raises an error rather than
    // leave piles out.
    PileAt(centre);
    EXPECT_EQ("Number of objects found in quad tree exceeds maximum array size.",
              ErrorOf([&] { RMEntityCargoPile::FindSafePosition(Game(), &candidate, 1, nullptr); }));
}

TEST_F(RMBrigadeDeathPileTest, ShouldLeaveAShipsPileAtItsPosOnTheWater)
{
    RMBrigade& ship = Carrier(3.0f, m_fleet, VX5Vector(25.0f, 10.0f));
    // Moved off the centre, so that the result shows which of the two was used. The spots tried
    // are (25, 9), (26, 10), (25, 11) and (24, 10).
    ship.pos = VX5Vector(25.5f, 10.25f);
    ship.DropDeathPile();
    RMEntityCargoPile* pile = Dropped();
    ASSERT_NE(nullptr, pile);
    VX5Vector at;
    pile->GetPosition(at);
    EXPECT_EQ(VX5Vector(25.5f, 10.25f), at) << "every spot around it is water";
    EXPECT_FLOAT_EQ(0.11f - 0.08f, pile->GetHeight());
    EXPECT_NEAR(0.03f, pile->GetHeight(), 1e-6f);
}

TEST_F(RMBrigadeDeathPileTest, ShouldRefuseAPileTypeTheGameLacksWithTheSuppliesKept)
{
    RMBrigadeType& type = DefineBrigadeType("looters", m_warrior);
    // The class is known but no such type is defined, so creating the pile fails and the message
    // names both parts of the spec.
    type.supplydeathpile = VX5EntitySpec{.className = "cargopile", .typeName = "goldpile"};
    RMBrigade& brigade = Carrier(4.0f, &type);
    EXPECT_EQ("Error creating death pile. (cargopile, goldpile)", ErrorOf([&] { brigade.DropDeathPile(); }));
    // The supplies are still whole after the error, so they may be taken from the brigade only
    // once the pile exists.
    EXPECT_FLOAT_EQ(4.0f, brigade.cargo[RMCmdObject::CargoSupplies].amount);
    EXPECT_TRUE(Piles().empty());
}
TEST_F(RMBrigadeDeathPileTest, ShouldReadThePileTypesCargoKindAndClass)
{
    struct Case
    {
        // Spliced into the definition as XML; the empty string leaves the cargo type out and shows
        // the default kind, 0.
        const char* keys;
        int32_t kind;
        // The expected message, or null when the definition must be accepted.
        const char* error;
    };
    // ORE and Supplies are spelt in different cases and both are recognised; an unknown word is
    // repeated in the message as it was written.
    const Case cases[] = {
        {"", 0, nullptr},
        {"<cargotype>ORE</cargotype>", 1, nullptr},
        {"<cargotype>Supplies</cargotype>", 0, nullptr},
        {"<cargotype>food</cargotype>", 0, "Unknown cargo type: food"},
    };
    for (const Case& c : cases)
    {
        const ParsedDefinition definition =
            ParseDefinition(App(), std::string("<entity><class>cargopile</class><type>sack</type>") + c.keys + "</entity>");
        std::unique_ptr<RMEntityCargoPileType> type;
        // Assigned inside the lambda, so type stays null if the constructor throws; the error
        // cases therefore go on to the next row before it is read.
        const std::string error = ErrorOf([&] { type = std::make_unique<RMEntityCargoPileType>(App(), definition.definition); });
        if (c.error != nullptr)
        {
            EXPECT_EQ(c.error, error) << c.keys;
            continue;
        }
        ASSERT_NE(nullptr, type) << c.keys << error;
        EXPECT_EQ(c.kind, type->GetCargoType()) << c.keys;
        EXPECT_TRUE(type->IsKindOf(VX5FourCC("PILE")));
        EXPECT_TRUE(type->IsKindOf(VX5FourCC("UNKN")));
        // The refused code shows that IsKindOf does not simply say yes to whatever it is asked.
        EXPECT_FALSE(type->IsKindOf(VX5FourCC("MESH")));
    }
}
} // namespace
