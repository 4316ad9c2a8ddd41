// Tests of the faction type: its definition keys, its refusals, its class and resource slots and its rule constants.
#include "game/factions/RMEntityFactionType.h"

#include "game/factions/RMEntityFaction.h"
#include "support/AITestWorld.h"
#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace
{
// Builds types directly from XML text, without registering them, apart from the tests that need
// the registry and call DefineFactionType.
class RMEntityFactionTypeTest : public AITestWorld
{
protected:
    // A type read straight from the keys, so that its own error texts come through unwrapped.
    std::unique_ptr<RMEntityFactionType> Read(const std::string& keys)
    {
        m_root = VX5ConfigNode::FromXMLText(App(), "<entity><class>faction</class><type>t</type>" + keys + "</entity>");
        // Moves the root's current child to the entity element, which CurrentChild then hands to
        // the constructor. Without this step the type would not be pointed at its own keys.
        m_root->FirstChild("entity");
        return std::make_unique<RMEntityFactionType>(App(), m_root->CurrentChild());
    }

    // Keeps the parsed tree alive after Read returns. A second Read in the same test replaces it.
    std::unique_ptr<VX5ConfigNode> m_root;
};

// Compares channel by channel with the float tolerance, so a failure shows which channel differs.
void ExpectColour(const VX5Colour& colour, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(r, colour.r);
    EXPECT_FLOAT_EQ(g, colour.g);
    EXPECT_FLOAT_EQ(b, colour.b);
    EXPECT_FLOAT_EQ(a, colour.a);
}
} // namespace

TEST_F(RMEntityFactionTypeTest, ShouldReadEveryKeyOfAFullDefinition)
{
    const auto type = Read("<article>Wardens</article><bannertexture>banner_wardens.png</bannertexture>"
                           "<banneroffset type=\"stringlist\">0.5, -2</banneroffset><shieldslot>7</shieldslot>"
                           "<guicolour>1 0 0 1</guicolour>"
                           "<unitcolour type=\"stringlist\">0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8</unitcolour>"
                           "<homecity>Korthen</homecity><canbuildtriremes>true</canbuildtriremes>"
                           "<unitshields shieldtype=\"sail\" type=\"stringlist\">5, 6</unitshields>");
    // The type keeps the article as an index into the game's string table and not as text, so the
    // expected value is looked up in the same table.
    EXPECT_EQ(VX5Language::FindTable(VX5LanguageGameTable).FindIndex("Wardens"), type->GetArticle());
    EXPECT_EQ("banner_wardens.png", type->GetBannerTexture());
    EXPECT_FLOAT_EQ(0.5f, type->GetBannerOffset().x);
    EXPECT_FLOAT_EQ(-2.0f, type->GetBannerOffset().y);
    EXPECT_EQ(7, type->GetShieldSlot());
    ExpectColour(type->GetGUIColour(), 1.0f, 0.0f, 0.0f, 1.0f);
    // The eight values are two colours in a row: 0.1 to 0.4 fill colour 0 and 0.5 to 0.8 fill
    // colour 1, each as red, green, blue and alpha.
    ExpectColour(type->GetUnitColour(0), 0.1f, 0.2f, 0.3f, 0.4f);
    ExpectColour(type->GetUnitColour(1), 0.5f, 0.6f, 0.7f, 0.8f);
    EXPECT_EQ(L"Korthen", type->GetHomeCity());
    EXPECT_TRUE(type->CanBuildTriremes());
    EXPECT_EQ((RMEntityFactionType::ShieldPair{5, 6}), type->GetUnitShields(RMEntityFactionType::ShieldSail));
    // A shield kind the definition does not mention keeps the pair 0, 0, even when another kind is
    // given.
    EXPECT_EQ((RMEntityFactionType::ShieldPair{0, 0}), type->GetUnitShields(RMEntityFactionType::ShieldNormal));
}

TEST_F(RMEntityFactionTypeTest, ShouldKeepTheDefaultsOfTheKeysADefinitionLeavesOut)
{
    const auto type = Read("<article>Wardens</article>");
    EXPECT_TRUE(type->GetBannerTexture().empty());
    EXPECT_FLOAT_EQ(0.0f, type->GetBannerOffset().x);
    EXPECT_EQ(0, type->GetShieldSlot());
    ExpectColour(type->GetGUIColour(), 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ((std::array<float, 8>{}), type->GetUnitColourValues());
    EXPECT_TRUE(type->GetHomeCity().empty());
    EXPECT_FALSE(type->CanBuildTriremes());
    EXPECT_TRUE(type->GetBrigadeEntities().empty());
    // Runs up to the kind count, so a shield kind added later is checked here too.
    for (uint32_t kind = 0; kind < RMEntityFactionType::ShieldKindCount; ++kind)
        EXPECT_EQ((RMEntityFactionType::ShieldPair{0, 0}),
                  type->GetUnitShields(static_cast<RMEntityFactionType::ShieldKind>(kind)));
}

namespace
{
// "unitcolour" values the key leaves out are full intensity; "guicolour" reads a colour text too.
struct ColourCase
{
    // Extra keys for the definition and the complete colours expected from them, both for the
    // units and for the GUI.
    const char* keys;
    std::array<float, 8> unitColour;
    std::array<float, 4> guiColour;
};

class RMEntityFactionTypeColours : public RMEntityFactionTypeTest, public testing::WithParamInterface<ColourCase>
{
};
} // namespace

TEST_P(RMEntityFactionTypeColours, ShouldFillWhatTheColourKeysLeaveOut)
{
    const auto type = Read(std::string("<article>Wardens</article>") + GetParam().keys);
    // The arrays are compared exactly, without tolerance. This works because the values used, such
    // as 0.25, 0.5 and 0.75, have exact binary forms.
    EXPECT_EQ(GetParam().unitColour, type->GetUnitColourValues());
    const VX5Colour& gui = type->GetGUIColour();
    EXPECT_EQ(GetParam().guiColour, (std::array<float, 4>{gui.r, gui.g, gui.b, gui.a}));
}

// A key that is present but short is filled up with 1, while a key left out altogether leaves its
// colour all zero. Five unit values give 0, 0, 0, 0, 0.5 and then 1, 1, 1; the text "0.5 0.5"
// gives blue and alpha 1; and "#00ff00" turns ff into 1.0 and gets alpha 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, RMEntityFactionTypeColours,
    testing::Values(
        ColourCase{"<unitcolour type=\"stringlist\">0.5, 0.25, 0, 0.75</unitcolour>",
                   {0.5f, 0.25f, 0.0f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f},
                   {0.0f, 0.0f, 0.0f, 0.0f}},
        ColourCase{"<unitcolour type=\"stringlist\">0, 0, 0, 0, 0.5</unitcolour>",
                   {0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f, 1.0f},
                   {0.0f, 0.0f, 0.0f, 0.0f}},
        ColourCase{"<guicolour>1 0 0 1</guicolour>", {}, {1.0f, 0.0f, 0.0f, 1.0f}},
        ColourCase{"<guicolour type=\"stringlist\">0, 0.5, 1, 0.25</guicolour>", {}, {0.0f, 0.5f, 1.0f, 0.25f}},
        ColourCase{"<guicolour>0.5 0.5</guicolour>", {}, {0.5f, 0.5f, 1.0f, 1.0f}},
        ColourCase{"<guicolour>#00ff00</guicolour>", {}, {0.0f, 1.0f, 0.0f, 1.0f}}));

TEST_F(RMEntityFactionTypeTest, ShouldTakeShieldTypesInAnyLetterCase)
{
    // Two kinds in different letter case, each of which must reach its own pair: 3, 4 for the
    // peltast and 1, 2 for normal.
    const auto type = Read("<article>Wardens</article>"
                           "<unitshields shieldtype=\"PELTAST\" type=\"stringlist\">3, 4</unitshields>"
                           "<unitshields shieldtype=\"Normal\" type=\"stringlist\">1, 2</unitshields>");
    EXPECT_EQ((RMEntityFactionType::ShieldPair{3, 4}), type->GetUnitShields(RMEntityFactionType::ShieldPeltast));
    EXPECT_EQ((RMEntityFactionType::ShieldPair{1, 2}), type->GetUnitShields(RMEntityFactionType::ShieldNormal));
}

TEST_F(RMEntityFactionTypeTest, ShouldKeepTheBrigadeEntitiesInTheirOrder)
{
    // Another key stands between the two brigade entries, so repeated keys have to be collected
    // across the whole definition and not just from a neighbouring run.
    const auto type = Read("<article>Wardens</article>"
                           "<brigadeent type=\"stringlist\">brigade, spearmen</brigadeent>"
                           "<shieldslot>1</shieldslot>"
                           "<brigadeent type=\"stringlist\">brigade, archers</brigadeent>");
    ASSERT_EQ(2u, type->GetBrigadeEntities().size());
    EXPECT_EQ((VX5EntitySpec{.className = "brigade", .typeName = "spearmen"}), type->GetBrigadeEntities()[0]);
    EXPECT_EQ((VX5EntitySpec{.className = "brigade", .typeName = "archers"}), type->GetBrigadeEntities()[1]);
}

namespace
{
// A definition that must be refused, with the exact text of the error.
struct RefusalCase
{
    const char* name;
    const char* keys;
    const wchar_t* message;
};

class RMEntityFactionTypeRefusals : public RMEntityFactionTypeTest, public testing::WithParamInterface<RefusalCase>
{
};
} // namespace

TEST_P(RMEntityFactionTypeRefusals, ShouldRefuseTheDefinition)
{
    // Read calls the constructor directly, so the message is compared without anything the
    // registry might add around it.
    EXPECT_EQ(GetParam().message, ThrownMessage([&] { Read(GetParam().keys); }));
}

// A missing, an empty and an unknown article all give the same text. The shield cases quote the
// attribute as written, so when it is missing the text ends after the colon and the space.
INSTANTIATE_TEST_SUITE_P(
    Definitions, RMEntityFactionTypeRefusals,
    testing::Values(
        RefusalCase{"NoArticle", "<shieldslot>1</shieldslot>", L"All factions must have a valid article defined."},
        RefusalCase{"EmptyArticle", "<article></article>", L"All factions must have a valid article defined."},
        RefusalCase{"UnknownArticle", "<article>Strangers</article>", L"All factions must have a valid article defined."},
        RefusalCase{"UnknownShieldType",
                    "<article>Wardens</article><unitshields shieldtype=\"shield\" type=\"stringlist\">1, 2</unitshields>",
                    L"Unknown shield type: shield"},
        RefusalCase{"ShieldTypeMissing", "<article>Wardens</article><unitshields>1</unitshields>",
                    L"Unknown shield type: "}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(RMEntityFactionTypeTest, ShouldRegisterNoTypeForABadDefinitionAndKeepTheOthers)
{
    ASSERT_NE(nullptr, DefineFactionType("Wardens", "<article>Wardens</article>"));
    // The good type was registered first, so the lookups below show that the failure neither
    // leaves a half-read Raiders behind nor disturbs Wardens.
    EXPECT_THROW(DefineFactionType("Raiders", "<article>Raiders</article><unitshields shieldtype=\"x\"/>"),
                 VX5Exception);
    EXPECT_EQ(nullptr, Entities().FindType({.className = "faction", .typeName = "Raiders"}, RMEntityFactionType::ClassId));
    EXPECT_NE(nullptr, Entities().FindType({.className = "faction", .typeName = "Wardens"}, RMEntityFactionType::ClassId));
}

TEST_F(RMEntityFactionTypeTest, ShouldBeOfItsOwnClassAndAnyAndCacheLikeAnyType)
{
    const auto type = Read("<article>Wardens</article>");
    EXPECT_TRUE(type->IsKindOf(RMEntityFactionType::ClassId));
    // The type also answers to the class id of the base type, while the other code tried below is
    // refused.
    EXPECT_TRUE(type->IsKindOf(VX5EntityBaseType::ClassId));
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("BRGD")));
    EXPECT_TRUE(type->CacheResources(0));
    EXPECT_TRUE(type->AreResourcesCached());
    // Releasing undoes the caching, so the state goes from cached back to not cached.
    EXPECT_TRUE(type->ReleaseResources());
    EXPECT_FALSE(type->AreResourcesCached());
}

TEST_F(RMEntityFactionTypeTest, ShouldResetBothConstantsBeforeReadingABlock)
{
    const auto type = Read("<article>Wardens</article>");
    const auto both = VX5ConfigNode::FromXMLText(App(), "<consthostility>3.5</consthostility>"
                                                        "<constalliancecost>40</constalliancecost>");
    type->LoadConstants(*both);
    EXPECT_FLOAT_EQ(3.5f, type->GetHostility());
    EXPECT_FLOAT_EQ(40.0f, type->GetAllianceCost());
    // The second block names only the alliance cost. Hostility must fall from 3.5 to 0 and not
    // keep its old value, so a block always describes the full set of constants.
    const auto one = VX5ConfigNode::FromXMLText(App(), "<constalliancecost>12</constalliancecost>");
    type->LoadConstants(*one);
    EXPECT_FLOAT_EQ(0.0f, type->GetHostility());
    EXPECT_FLOAT_EQ(12.0f, type->GetAllianceCost());
}

TEST_F(RMEntityFactionTypeTest, ShouldRefuseAConstantThatIsNoFiniteNumberAndKeepTheOldValues)
{
    // Uses a registered type, because the expected error quotes its name; a type made by Read is
    // called t.
    RMEntityFactionType* type = DefineFactionType("Wardens", "<article>Wardens</article>");
    ASSERT_NE(nullptr, type);
    const auto good = VX5ConfigNode::FromXMLText(App(), "<consthostility>2</consthostility>");
    type->LoadConstants(*good);
    // 1e999 is well-formed but far beyond the largest double, about 1.8e308, so it cannot be read
    // as a finite number.
    const auto bad = VX5ConfigNode::FromXMLText(App(), "<constalliancecost>1e999</constalliancecost>");
    EXPECT_EQ(L"Bad value of \"constalliancecost\" in the constants of the faction type Wardens: it must be a "
              L"finite number.",
              ThrownMessage([&] { type->LoadConstants(*bad); }));
    // A block without hostility normally resets it to 0. It is still 2 here, so the reset must not
    // take effect when a value in the block is refused.
    EXPECT_FLOAT_EQ(2.0f, type->GetHostility());
}
