// Tests of the general pool: GUID keys, the general-type checks, and saving and loading through the serializers.
#include "game/world/RMGame.h"

#include "game/RMGameTestSupport.h"
#include "game/brigades/RMBrigadePrototype.h"
#include "game/world/RMScenarioChildren.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace
{
// Zero for each of the four skills, for the tests where their values do not matter.
constexpr std::array<int32_t, 4> NoSkills = {0, 0, 0, 0};

// Gives the game an entity manager with two brigade types, of which only "hero" is a general;
// "merchants" exists so that a known type can be refused. The tests name strings by number, in the
// order the constructor registers them, and 0 stands for no string.
class RMGameGeneralPoolTest : public RMGameFixture
{
protected:
    RMGameGeneralPoolTest()
    {
        auto* entities = new VX5EntityManager();
        App()->SetEntityManager(entities);
        entities->Init(App());
        // The manager keeps prototypes without owning them.
        static RMBrigadePrototype prototype;
        entities->RegisterPrototype(&prototype, RMBrigadePrototype::ClassKeyword);
        // The types name the article, so the names come first.
        static const char* const names[] = {"GeneralName", "GeneralTip", "GeneralArticle"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        Define(*entities, "hero", L"general");
        Define(*entities, "merchants", L"caravan");
    }

    static void Define(VX5EntityManager& entities, const std::wstring& type, const std::wstring& subclass)
    {
        // Filled by the call below and then dropped; what counts is that the manager knows the
        // type afterwards.
        VX5EntitySpec spec;
        const VX5XMLTree element(L"entity", new VX5XMLTree(L"class", new VX5XMLCData(L"brigade")),
                                 new VX5XMLTree(L"type", new VX5XMLCData(type)),
                                 new VX5XMLTree(L"article", new VX5XMLCData(L"GeneralArticle")),
                                 new VX5XMLTree(L"subclass", new VX5XMLCData(subclass)));
        entities.DefineTypeFromElement(element, spec);
    }
    static void Define(VX5EntityManager& entities, const char* type, const wchar_t* subclass)
    {
        // Widens the name one char at a time, which is right for plain ASCII names such as "hero"
        // and not for multibyte text.
        Define(entities, std::wstring(type, type + std::char_traits<char>::length(type)), std::wstring(subclass));
    }
    // Turns an error into its message so that a test can compare the whole text. Only VX5Exception
    // is caught; another kind of exception goes on to the test framework.
    std::wstring ErrorOf(const std::function<void()>& action)
    {
        try
        {
            action();
        }
        catch (const VX5Exception& error)
        {
            return error.GetMessage();
        }
        // A text that equals no expected message, so an action that wrongly succeeds shows up as a
        // readable mismatch.
        return L"(nothing raised)";
    }

    // As a member it is set up before the constructor body runs, so the names registered there
    // fall within its lifetime.
    ScopedLanguageTables m_tables{{VX5LanguageGameTable}};
};

TEST_F(RMGameGeneralPoolTest, ShouldKeepTheSameGeneralTwiceUnderTwoNewGUIDKeys)
{
    // Both calls pass the same values, so only the generated key can keep the two entries apart.
    const std::wstring first = Game().AddGeneralToPool("hero", 1, 2, 3, {4, 5, 6, 7});
    const std::wstring second = Game().AddGeneralToPool("hero", 1, 2, 3, {4, 5, 6, 7});
    EXPECT_NE(first, second);
    EXPECT_TRUE(RMGame::IsGUIDKey(first)) << first;
    EXPECT_TRUE(RMGame::IsGUIDKey(second));
    // A version 4 identifier with the standard variant.
    EXPECT_EQ(L'4', first[15]);
    // Counting the opening brace as 0, the third group starts at 15 and the fourth at 20. The
    // standard variant fixes the top two bits of that digit to 10, which leaves 8, 9, A or B, here
    // in capitals.
    EXPECT_NE(std::wstring::npos, std::wstring(L"89AB").find(first[20]));
    ASSERT_EQ(2u, Game().GetGeneralPool().size());
    // A reference into the pool, valid only until the entry is erased below, so its values are
    // checked first.
    const RMGeneralDef& definition = Game().GetGeneralPool().at(first);
    EXPECT_EQ("hero", definition.brigadeType);
    EXPECT_EQ(4, definition.initiative);
    EXPECT_EQ(7, definition.engineering);
    EXPECT_EQ(3u, definition.pedia);
    // Taking one out leaves the other.
    Game().GetGeneralPool().erase(first);
    EXPECT_EQ(1u, Game().GetGeneralPool().count(second));
}

TEST_F(RMGameGeneralPoolTest, ShouldRefuseUnknownTypesAndTypesThatAreNoGenerals)
{
    // The two refusals have different messages: one for a type the manager does not know, one for
    // a known type whose subclass is not general.
    EXPECT_EQ(L"General type not found: nobody", ErrorOf([&] { Game().AddGeneralToPool("nobody", 0, 0, 0, NoSkills); }));
    EXPECT_EQ(L"Cannot add non-general brigade to general pool. (merchants)",
              ErrorOf([&] { Game().AddGeneralToPool("merchants", 0, 0, 0, NoSkills); }));
    EXPECT_TRUE(Game().GetGeneralPool().empty());
}

TEST_F(RMGameGeneralPoolTest, ShouldRefuseABrigadeTypeOfAnUnknownSubclass)
{
    VX5EntitySpec spec;
    // Built like the fixture's own types, except for the capital letter in the subclass. "general"
    // is accepted there, so this shows that the subclass is matched with its case.
    const VX5XMLTree element(L"entity", new VX5XMLTree(L"class", new VX5XMLCData(L"brigade")),
                             new VX5XMLTree(L"type", new VX5XMLCData(L"odd")),
                             new VX5XMLTree(L"article", new VX5XMLCData(L"GeneralArticle")),
                             new VX5XMLTree(L"subclass", new VX5XMLCData(L"General")));
    EXPECT_THROW(App()->GetEntityManager()->DefineTypeFromElement(element, spec), VX5Exception);
}

TEST_F(RMGameGeneralPoolTest, ShouldSaveAndLoadThePoolWithTheStringsByName)
{
    // The tooltip number and two of the skills are 0 on purpose, to see what saving leaves out.
    const std::wstring key = Game().AddGeneralToPool("hero", 1, 0, 3, {2, 0, 0, 9});
    VX5XMLTree saved(L"scenario");
    Game().SaveGeneralPool(saved);
    const VX5XMLTree* entry = saved.FindChild(L"generalpool", false);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(key, *entry->GetAttribute(L"guid")->GetText());
    EXPECT_NE(nullptr, entry->FindChild(L"brigadent", false));
    // Values of 0 are not written, neither a skill nor a string number; loading gives them back as
    // defaults, as the final comparison confirms.
    EXPECT_EQ(nullptr, entry->FindChild(L"logistics", false));
    EXPECT_EQ(nullptr, entry->FindChild(L"tooltip", false));
    const VX5XMLTree* name = entry->FindChild(L"name", false);
    ASSERT_NE(nullptr, name);
    // The saved element holds the string's name and not the number 1 that was passed.
    EXPECT_EQ(L"GeneralName", *name->GetChildren().front()->AsDataAny()->GetText());

    const RMGame::GeneralPool before = Game().GetGeneralPool();
    // Added after the copy was taken, so the pools are equal again only if loading replaces the
    // content; merging would leave two generals.
    Game().AddGeneralToPool("hero", 0, 0, 0, NoSkills);
    Game().LoadGeneralPool(saved);
    EXPECT_EQ(before, Game().GetGeneralPool());
}

// The scenario reader hands the pool the root's children filed by name: the same pool as from the root, with other
// elements between the pool's own.
TEST_F(RMGameGeneralPoolTest, ShouldReadThePoolFromTheFiledChildrenAsFromTheRoot)
{
    Game().AddGeneralToPool("hero", 1, 0, 3, {2, 0, 0, 9});
    Game().AddGeneralToPool("hero", 2, 0, 3, {0, 1, 0, 0});
    VX5XMLTree pool(L"scenario");
    Game().SaveGeneralPool(pool);
    VX5XMLTree saved(L"scenario");
    for (const VX5XMLElement* node : pool.GetChildren())
    {
        // The result alternates building, generalpool, building, generalpool, so a reader that
        // stopped at the first foreign element, or took neighbours for granted, would lose an
        // entry.
        saved.AddChild(new VX5XMLTree(L"building"));
        // Cloned because the original node stays a child of the first tree.
        saved.AddChild(node->AsTree()->Clone());
    }
    const RMGame::GeneralPool before = Game().GetGeneralPool();
    Game().AddGeneralToPool("hero", 0, 0, 0, NoSkills);
    Game().LoadGeneralPool(RMScenarioChildren(saved));
    EXPECT_EQ(before, Game().GetGeneralPool());
}

TEST_F(RMGameGeneralPoolTest, ShouldReadMissingValuesAsTheirDefaults)
{
    VX5XMLTree saved(L"scenario");
    auto* entry = new VX5XMLTree(L"generalpool");
    saved.AddChild(entry);
    // The key is the only thing the entry has; without a valid one it would be refused.
    entry->SetAttribute(L"guid", new VX5XMLCData(L"{0123ABCD-4567-89AB-CDEF-0123456789AB}"));
    Game().LoadGeneralPool(saved);
    ASSERT_EQ(1u, Game().GetGeneralPool().size());
    EXPECT_EQ(RMGeneralDef(), Game().GetGeneralPool().begin()->second);
    // The default type is a name and not an empty text. The fixture defines no type called
    // "general", so loading accepts an entry without finding its type, while AddGeneralToPool
    // refuses unknown ones.
    EXPECT_EQ("general", Game().GetGeneralPool().begin()->second.brigadeType);
}

// A text offered as a key, and whether it counts as a GUID.
struct KeyCase
{
    const wchar_t* key;
    bool valid;
};

class RMGameGeneralPoolKeys : public RMGameGeneralPoolTest, public testing::WithParamInterface<KeyCase>
{
};

TEST_P(RMGameGeneralPoolKeys, ShouldLoadOnlyEntriesKeyedByAGUIDText)
{
    // The check and the loader are tested on the same text, since they must agree on what a key
    // is.
    EXPECT_EQ(GetParam().valid, RMGame::IsGUIDKey(GetParam().key));
    // Gives the pool something to lose, so that a refused load which had already cleared it would
    // be noticed.
    Game().AddGeneralToPool("hero", 0, 0, 0, NoSkills);
    const RMGame::GeneralPool before = Game().GetGeneralPool();
    VX5XMLTree saved(L"scenario");
    auto* entry = new VX5XMLTree(L"generalpool");
    entry->SetAttribute(L"guid", new VX5XMLCData(GetParam().key));
    saved.AddChild(entry);
    if (GetParam().valid)
    {
        Game().LoadGeneralPool(saved);
        // The entry is found under the text as it was given, in small letters too.
        EXPECT_EQ(1u, Game().GetGeneralPool().count(GetParam().key));
    }
    else
    {
        EXPECT_THROW(Game().LoadGeneralPool(saved), VX5Exception);
        // A refused pool leaves the one held as it was.
        EXPECT_EQ(before, Game().GetGeneralPool());
    }
}

// A valid key has 38 characters: two braces around groups of 8, 4, 4, 4 and 12 hex digits joined
// by hyphens. The near misses each break one rule: no braces, a digit too few, a digit too many, a
// plus sign for a hyphen, and G, which is no hex digit.
INSTANTIATE_TEST_SUITE_P(
    Keys, RMGameGeneralPoolKeys,
    testing::Values(KeyCase{L"{0123ABCD-4567-89AB-CDEF-0123456789AB}", true},
                    KeyCase{L"{0123abcd-4567-89ab-cdef-0123456789ab}", true},
                    KeyCase{L"0123ABCD-4567-89AB-CDEF-0123456789AB", false},
                    KeyCase{L"{0123ABCD-4567-89AB-CDEF-0123456789A}", false},
                    KeyCase{L"{0123ABCD-4567-89AB-CDEF-0123456789ABC}", false},
                    KeyCase{L"{0123ABCD+4567-89AB-CDEF-0123456789AB}", false},
                    KeyCase{L"{0123ABCG-4567-89AB-CDEF-0123456789AB}", false}, KeyCase{L"", false},
                    KeyCase{L"../../etc/passwd", false}));
} // namespace
