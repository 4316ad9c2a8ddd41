// Tests of the faction's saved form: the "faction" element with its keys and alliance records, through the faction-pointer serializer.
#include "game/factions/RMEntityFactionSerializer.h"

#include "RMFactionBooksFixture.h"
#include "support/ThrownMessage.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"
#include "support/XMLChildNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Saving and loading both go through the serializer for a faction pointer, so the tests cover the
// creation of the faction from its type name as well as its keys.
class RMEntityFactionSaveTest : public RMFactionBooksFixture
{
protected:
    // The faction written into a new "faction" element through the pointer serializer.
    std::unique_ptr<VX5XMLTree> Saved(RMEntityFaction* faction)
    {
        auto element = std::make_unique<VX5XMLTree>(L"faction");
        VX5Serializer<RMEntityFaction*>(App()).Bind(faction)->SaveTo(*element);
        return element;
    }
    std::unique_ptr<RMEntityFaction> Loaded(const VX5XMLTree& element)
    {
        // The serializer is bound to this pointer and sets it to a newly made faction. The caller
        // owns that object, so it is handed to a unique_ptr at once.
        RMEntityFaction* faction = nullptr;
        VX5Serializer<RMEntityFaction*>(App()).Bind(faction)->LoadFrom(element);
        return std::unique_ptr<RMEntityFaction>(faction);
    }

};
} // namespace

TEST_F(RMEntityFactionSaveTest, ShouldWriteADefaultFactionAsABareElement)
{
    const std::unique_ptr<VX5XMLTree> element = Saved(&Wardens());
    // Values equal to their defaults are left out, so the type name in the attribute is all that
    // remains.
    EXPECT_TRUE(ChildNames(*element).empty());
    // This has to be an ASSERT, since the next line follows the pointer.
    ASSERT_NE(nullptr, element->GetAttribute(L"enttype"));
    EXPECT_EQ(L"Wardens", *element->GetAttribute(L"enttype")->GetText());
}

TEST_F(RMEntityFactionSaveTest, ShouldKeepItsKeysAndAlliancesThroughASaveAndALoad)
{
    AddFaction("Allies");
    RMEntityFaction& wardens = Wardens();
    // A negative base income is used to see that the sign survives.
    wardens.AddBaseIncome(-12);
    // Reserving id 41 raises the highest used id to 41, which is saved so that a loaded faction
    // does not start again from 0.
    wardens.ReserveId(41);
    wardens.SetAlliance(2, 30, 75.5f, 4);
    wardens.SetAlliance(1, 0, 0.0f, 0);
    const std::unique_ptr<VX5XMLTree> element = Saved(&wardens);
    EXPECT_EQ((std::vector<std::wstring>{L"baseincome", L"maxfactionid", L"alliance", L"alliance"}),
              ChildNames(*element));
    const std::unique_ptr<RMEntityFaction> loaded = Loaded(*element);
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ("Wardens", loaded->GetTypeName());
    EXPECT_FALSE(loaded->IsDiscovered());
    EXPECT_EQ(-12, loaded->GetBaseIncome());
    EXPECT_EQ(41u, loaded->GetMaxFactionId());
    ASSERT_EQ(2u, loaded->GetAlliances().size());
    const RMEntityFaction::Alliance& paid = loaded->GetAlliances().at(2);
    EXPECT_EQ(30, paid.cost);
    EXPECT_EQ(75.5f, paid.expiryDay);
    EXPECT_EQ(4u, paid.message);
    // Each record keeps all three fields, zeros included.
    const RMEntityFaction::Alliance& free = loaded->GetAlliances().at(1);
    EXPECT_EQ(0, free.cost);
    EXPECT_EQ(0.0f, free.expiryDay);
    // The earliest partner is not among the saved keys, so loading has to rebuild it from the
    // records. Partner 1 has day 0, which leaves partner 2 with day 75.5.
    uint32_t partner = 0;
    ASSERT_TRUE(loaded->GetNextExpiringPartner(partner));
    EXPECT_EQ(2u, partner);
}

TEST_F(RMEntityFactionSaveTest, ShouldReadAbsentKeysAsTheirDefaults)
{
    VX5XMLTree element(L"faction");
    std::string type = "Raiders";
    // The type name is the one thing written here, because the faction cannot be created without
    // it.
    VX5Serializer<std::string>().Bind(type)->SaveAttribute(L"enttype", element);
    const std::unique_ptr<RMEntityFaction> loaded = Loaded(element);
    EXPECT_EQ(0, loaded->GetBaseIncome());
    EXPECT_EQ(0u, loaded->GetMaxFactionId());
    EXPECT_TRUE(loaded->GetAlliances().empty());
}

TEST_F(RMEntityFactionSaveTest, ShouldRefuseATypeOfAnotherClassAndANullFaction)
{
    // The name does exist, but as a brigade type. The lookup must therefore compare the class too,
    // and the message names the class it wanted.
    DefineBrigadeType("spearmen");
    VX5XMLTree element(L"faction");
    std::string type = "spearmen";
    VX5Serializer<std::string>().Bind(type)->SaveAttribute(L"enttype", element);
    EXPECT_EQ(L"Entity not found: Faction(spearmen)", ThrownMessage([&] { Loaded(element); }));
    // A null pointer is refused while saving, so no element without a type can be written that
    // way.
    EXPECT_EQ(L"This should never happen; the save code assumes that the object has been initialized.  Did you "
              L"specify .Default() for the serializer object?",
              ThrownMessage([&] { Saved(nullptr); }));
}
