// Tests of the cargo pile type: its keys with their defaults, the cargo kinds and their error, the article's error, the class test and the piles it makes.
#include "game/objects/RMEntityCargoPileType.h"

#include "game/RMGameTestSupport.h"
#include "game/objects/RMEntityCargoPile.h"
#include "support/EntityTestSupport.h"
#include "support/ScopedLanguageTables.h"
#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace
{
// Builds cargo pile types from short XML definitions, or from none, and checks what their getters
// answer, what error a bad key raises and what kind of entity they make. The constructor first
// puts the text "Pile_Sacks" into the game language table, because the article key names an entry
// there. The tests pass their keys through Read, and ErrorOf turns a failing Read into its
// message. The last test follows the use count that a type shares with its piles.
class RMEntityCargoPileTypeTest : public RMGameFixture
{
protected:
    RMEntityCargoPileTypeTest() : m_tables({VX5LanguageGameTable})
    {
        std::string key = "Pile_Sacks";
        static constexpr std::string_view Text = "Sacks";
        VX5Language::FindTable(VX5LanguageGameTable).AddString(key, Text.data(), Text.data() + Text.size(), true);
    }
    std::unique_ptr<RMEntityCargoPileType> Read(const std::string& keys) const
    {
        // The parsed definition is a local of this method, so the getters are called after it has
        // gone out of scope.
        const ParsedDefinition parsed =
            ParseDefinition(App(), "<entity><class>cargopile</class><type>test</type>" + keys + "</entity>");
        return std::make_unique<RMEntityCargoPileType>(App(), parsed.definition);
    }
    // Runs Read for its exception alone: the type it would return is dropped, and the wide message
    // is narrowed so that it compares with plain literals.
    std::string ErrorOf(const std::string& keys) const
    {
        return VX5ToNarrow(ThrownMessage([&] { Read(keys); }));
    }

    ScopedLanguageTables m_tables;
};

TEST_F(RMEntityCargoPileTypeTest, ShouldKeepEveryDefaultWithoutKeysOrDefinition)
{
    // A definition without keys and a null definition must give the same defaults, so both go
    // through one set of checks.
    for (const bool withDefinition : {true, false})
    {
        const std::unique_ptr<RMEntityCargoPileType> type =
            withDefinition ? Read("") : std::make_unique<RMEntityCargoPileType>(App(), nullptr);
        EXPECT_EQ(2.0f, type->GetTonsPerItem());
        EXPECT_EQ(0.0f, type->GetLossPerDay());
        EXPECT_FALSE(type->IsAutoDestruct());
        EXPECT_TRUE(type->DrawsShadowVolume());
        EXPECT_EQ(0u, type->GetArticle());
        EXPECT_EQ(0, type->GetPortraitSlot());
        EXPECT_TRUE(type->GetMeshSpec().className.empty());
        EXPECT_TRUE(type->GetMeshSpec().typeName.empty());
        EXPECT_EQ(RMCmdObject::CargoSupplies, type->GetCargoType());
    }
}

TEST_F(RMEntityCargoPileTypeTest, ShouldReadEveryKey)
{
    const std::unique_ptr<RMEntityCargoPileType> type =
        Read("<tonsperitem>3.5</tonsperitem><lossperday>0.25</lossperday><autodestruct>true</autodestruct>"
             "<drawshadowvolume>false</drawshadowvolume><article>Pile_Sacks</article><portraitslot>12</portraitslot>"
             "<meshent type=\"stringlist\">objectmesh, sacks</meshent><cargotype>ore</cargotype>");
    EXPECT_EQ(3.5f, type->GetTonsPerItem());
    EXPECT_EQ(0.25f, type->GetLossPerDay());
    EXPECT_TRUE(type->IsAutoDestruct());
    EXPECT_FALSE(type->DrawsShadowVolume());
    // The article is kept as an index into the language table, so the expected value is looked up
    // by name instead of being written as a number.
    EXPECT_EQ(VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Pile_Sacks"), type->GetArticle());
    EXPECT_EQ(12, type->GetPortraitSlot());
    // The list "objectmesh, sacks" is split at the comma into class and type name, without the
    // space after the comma.
    EXPECT_EQ("objectmesh", type->GetMeshSpec().className);
    EXPECT_EQ("sacks", type->GetMeshSpec().typeName);
    EXPECT_EQ(RMCmdObject::CargoOre, type->GetCargoType());
}

struct KindCase
{
    const char* text;
    int32_t kind;
};

class RMEntityCargoPileTypeKinds : public RMEntityCargoPileTypeTest, public testing::WithParamInterface<KindCase>
{
};

// Each kind is read in two spellings, such as "ORE" and "ore", which must give the same number.
TEST_P(RMEntityCargoPileTypeKinds, ShouldReadTheCargoKindWithoutCase)
{
    EXPECT_EQ(GetParam().kind, Read(std::string("<cargotype>") + GetParam().text + "</cargotype>")->GetCargoType());
}

INSTANTIATE_TEST_SUITE_P(Cases, RMEntityCargoPileTypeKinds,
                         testing::Values(KindCase{"ORE", RMCmdObject::CargoOre}, KindCase{"ore", RMCmdObject::CargoOre},
                                         KindCase{"Supplies", RMCmdObject::CargoSupplies},
                                         KindCase{"supplies", RMCmdObject::CargoSupplies}));

TEST_F(RMEntityCargoPileTypeTest, ShouldRefuseAnUnknownCargoKindOrArticle)
{
    EXPECT_EQ("Unknown cargo type: food", ErrorOf("<cargotype>food</cargotype>"));
    // An empty key is not the same as an absent one: without the key the kind is supplies, but
    // with an empty text it is refused, and nothing follows the colon.
    EXPECT_EQ("Unknown cargo type: ", ErrorOf("<cargotype></cargotype>"));
    EXPECT_FALSE(ErrorOf("<article>Pile_Nothing</article>").empty());
}

TEST_F(RMEntityCargoPileTypeTest, ShouldBeOfThePileClassAndTheUnknownOne)
{
    const std::unique_ptr<RMEntityCargoPileType> type = Read("");
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("PILE")));
    EXPECT_TRUE(type->IsKindOf(VX5FourCC("UNKN")));
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("MESH")));
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("OBJM")));
}

TEST_F(RMEntityCargoPileTypeTest, ShouldMakePilesOfItsOwnThatGiveTheirUseBack)
{
    const std::unique_ptr<RMEntityCargoPileType> type = Read("<portraitslot>7</portraitslot>");
    // CreateEntity does not raise the count itself, so the use is counted here beforehand. The
    // count goes from 0 to 1 here, is still 1 with the pile made, and falls to 0 when the pile is
    // destroyed.
    type->IncrementUseCount();
    std::unique_ptr<VX5EntityBase> made(type->CreateEntity());
    auto* pile = dynamic_cast<RMEntityCargoPile*>(made.get());
    // Stops the test here on a null pile, since the checks below go through the pointer.
    ASSERT_NE(nullptr, pile);
    EXPECT_EQ(type.get(), pile->GetPileType());
    EXPECT_EQ(type.get(), pile->GetType());
    EXPECT_EQ(App(), pile->GetApplication());
    EXPECT_EQ(7, pile->GetPortraitSlot());
    EXPECT_EQ(1, type->GetUseCount());
    made.reset();
    EXPECT_EQ(0, type->GetUseCount());
}
} // namespace
