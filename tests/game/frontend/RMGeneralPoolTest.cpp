// Tests of the general pool: its introduction, its entries, the villa it follows and the promotion of a general.
#include "game/frontend/RMGeneralPool.h"

#include "game/RMLoadedGameBins.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/frontend/RMDialogTestSupport.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityVilla.h"
#include "game/settlements/RMHoldingKindsFixture.h"
#include "game/units/RMEntityFormationBoxType.h"
#include "game/world/RMGeneralDef.h"
#include "support/TestPaths.h"
#include "support/ThrownMessage.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace
{
// Runs the general pool window inside a loaded game and checks its text, the villa it holds and
// what a click on a general does. The fixture puts one general in the game's pool, selects a
// building and opens the dialog in its slot; the window then takes its villa from the selection,
// at opening or in a later Think. Results are read from the tree BuildText returns, or from the
// game after a hand-made link is passed to the click handler. Pool, selection and string table
// belong to the game, so a test that opens the window repeatedly resets them itself.
constexpr int32_t PoolSlot = RMDialogManager::GeneralPoolSlot;
constexpr uint32_t Player = 1;
constexpr uint32_t Other = 0;
// The key the general is stored under, and the value a click must carry in its "general" attribute
// to find it again.
constexpr const wchar_t* Key = L"{00000000-0000-0000-0000-000000000001}";

// Introductions that say which one was chosen; the used and the select ones hold the villa's place.
constexpr const char* PoolStrings =
    "%%LANGUAGE=en\n"
    "%%NAME=General_Pool::ListEmpty\n%%STRING=<p id='empty'/>\n"
    "%%NAME=General_Pool::BrowseGenerals\n%%STRING=<p id='browse'/>\n"
    "%%NAME=General_Pool::VillaUsed\n%%STRING=<p id='used'><b id='placeholder-villa'/></p>\n"
    "%%NAME=General_Pool::SelectGenerals\n%%STRING=<p id='select'><b id='placeholder-villa'/></p>\n"
    "%%NAME=PoolTest::Name\n%%STRING=Marcus\n"
    "%%NAME=PoolTest::Article\n%%STRING=<p>About Marcus</p>\n";

// The first element below the tree (any depth) that has the attribute.
const VX5XMLTree* FindWithAttribute(const VX5XMLTree& tree, const wchar_t* attribute)
{
    // Depth first, in child order: a child is tested before its own descendants. The tree passed
    // in is not tested itself, so an attribute on the heading would not count when the heading is
    // searched.
    for (VX5XMLElement* child : tree.GetChildren())
    {
        const VX5XMLTree* element = child->AsTree();
        if (element == nullptr)
            continue;
        if (element->GetAttribute(attribute) != nullptr)
            return element;
        if (const VX5XMLTree* below = FindWithAttribute(*element, attribute))
            return below;
    }
    return nullptr;
}

// The sample game's strings, the pool's layout and the test's introductions, over the villas of the
// player ("Raiders", faction 1) and of the "Wardens".
class RMGeneralPoolTest : public RMHoldingKindsFixture
{
protected:
    RMGeneralPoolTest()
    {
        // The sample's strings go in first and the test's after them, so that the four
        // introductions of the same names read as the short marked ones the cases look for.
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        strings.LoadLanguageFile(SampleGameFile("Resources/Entities/language.str"), "en");
        strings.LoadLanguageContent("generalpool.str", PoolStrings, "en");
        m_host = std::make_unique<RMDialogHost>(*App(), *m_scene);
    }

    // Stores the general under the one Key, so a second call rewrites that entry instead of adding
    // another. The reference points into the pool and must not be used once the general has been
    // promoted or the pool cleared.
    RMGeneralDef& AddGeneral(const std::string& brigadeType = "general")
    {
        RMGeneralDef& general = Game().GetGeneralPool()[Key];
        general.brigadeType = brigadeType;
        general.name = VX5Language::FindTable(VX5LanguageGameTable).FindIndex("PoolTest::Name");
        // Four different levels, so that a mix-up of the skills would show in the brigade made
        // from them. The 9 lies above the top level of 4 on purpose.
        general.initiative = 1;
        general.logistics = 2;
        general.heroics = 3;
        general.engineering = 9;
        return general;
    }

    // The game's building list entry of the building.
    VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding> ListLink(const RMEntityBuilding& building)
    {
        auto& buildings = Game().GetBuildings().GetList();
        for (auto it = buildings.begin(); it != buildings.end(); ++it)
            if (*it == &building)
                return VX5PtrListIterTypes::tracked_iterator<RMEntityBuilding>(it);
        // A building that is not in the game's list gives an empty link.
        return {};
    }

    void SelectOnly(RMCmdObject& object) { Game().Select(RMGame::CmdLinkList{Link(object)}, false, false); }

    // The dialog manager makes the window and leaves it in the slot's definition, where it is
    // fetched from. A null window or one of another class throws, because the callers use the
    // reference without a check.
    RMGeneralPool& Open()
    {
        RMDialogManager& dialogs = m_scene->GetDialogManager();
        dialogs.OpenDialog(dialogs.GetDialogDef(PoolSlot));
        auto* window = dynamic_cast<RMGeneralPool*>(dialogs.GetDialogDef(PoolSlot).window);
        if (window == nullptr)
            throw std::runtime_error("no general pool");
        return *window;
    }

    // Hands the handler a link built here instead of one found on the page, so values the page
    // would not offer can be tried too. The link lives just for the duration of the call.
    static void Click(RMGeneralPool& pool, const wchar_t* attribute, const std::wstring& value)
    {
        VX5XMLTree link;
        link.SetName(L"a");
        link.SetAttribute(attribute, new VX5XMLCData(value));
        pool.OnAnchorClick({nullptr, &link});
    }

    // Destroyed before the members of the base fixtures, so the application and scene it was given
    // are still there when it goes.
    std::unique_ptr<RMDialogHost> m_host;
};
} // namespace

TEST_F(RMGeneralPoolTest, ShouldIntroduceTheListByPoolAndVilla)
{
    struct Case
    {
        const char* name;
        bool general;
        bool villa;
        bool villaHoldsGeneral;
        const wchar_t* intro;
        bool promotable;
    };
    // The rows show which reason wins: with an empty pool the villa does not matter, and a villa
    // that already has a general gives the "used" text without links to promote.
    const Case cases[] = {
        {"empty pool", false, true, false, L"empty", false},
        {"no villa", true, false, false, L"browse", false},
        {"villa used", true, true, true, L"used", false},
        {"villa free", true, true, false, L"select", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Game().GetGeneralPool().clear();
        if (c.general)
            AddGeneral();
        // A villa is made even for the case without one, which shows that the selection counts and
        // not whether the player owns a villa.
        RMEntityVilla& villa = Holding<RMEntityVilla>(1.0f, Player);
        if (c.villaHoldsGeneral)
            villa.general =
                BrigadeLink(Crew(1, RMBrigadeType::SubclassGeneral, RMBrigade::CaptiveNormal, Player));
        if (c.villa)
            SelectOnly(villa);
        else
            Game().ClearSelection();
        RMGeneralPool& pool = Open();
        EXPECT_EQ(c.villa ? &villa : nullptr, pool.GetVilla());
        const std::unique_ptr<VX5XMLTree> text = pool.BuildText();
        EXPECT_EQ(L"text", text->GetName());
        EXPECT_NE(nullptr, text->FindChildByAttribute(c.intro, true));
        EXPECT_EQ(c.promotable, FindWithAttribute(*text, L"general") != nullptr);
        // Just the "used" and "select" introductions contain the villa's placeholder, so the jump
        // link is looked for in the last two cases alone.
        if (c.villa && c.general)
        {
            const VX5XMLTree* jump = FindWithAttribute(*text, L"gotoid");
            ASSERT_NE(nullptr, jump) << "the villa's place is filled";
            EXPECT_EQ(std::to_wstring(villa.GetID()), *jump->GetAttribute(L"gotoid")->GetText());
        }
        m_scene->GetDialogManager().CloseDialog(PoolSlot);
        m_host->NextFrame();
    }
}

TEST_F(RMGeneralPoolTest, ShouldLinkTheNameOfAGeneralWithAnArticle)
{
    RMGeneralDef& general = AddGeneral();
    RMGeneralPool& pool = Open();
    const std::unique_ptr<VX5XMLTree> plain = pool.BuildText();
    const VX5XMLTree* heading = plain->FindChild(L"h2", true);
    ASSERT_NE(nullptr, heading);
    EXPECT_EQ(nullptr, FindWithAttribute(*heading, L"href")) << "no article: the name as text";
    // The article is set while the window stays open; the second BuildText must pick it up, so the
    // text is built anew from the general's current data.
    general.pedia = VX5Language::FindTable(VX5LanguageGameTable).FindIndex("PoolTest::Article");
    const std::unique_ptr<VX5XMLTree> text = pool.BuildText();
    const VX5XMLTree* link = FindWithAttribute(*text, L"href");
    ASSERT_NE(nullptr, link);
    EXPECT_EQ(L"PoolTest::Article", *link->GetAttribute(L"href")->GetText())
        << "the article's name, not its text";
    EXPECT_EQ(4u, text->FindChild(L"dl", true)->GetChildren().size());
}

TEST_F(RMGeneralPoolTest, ShouldFollowOnlyReadyVillasOfThePlayer)
{
    AddGeneral();
    RMEntityVilla& villa = Holding<RMEntityVilla>(1.0f, Player);
    // Half built, where the other villa is complete at 1.0.
    RMEntityVilla& unfinished = Holding<RMEntityVilla>(0.5f, Player);
    RMEntityFarm& farm = Holding<RMEntityFarm>(1.0f, Player);
    SelectOnly(villa);
    RMGeneralPool& pool = Open();
    ASSERT_EQ(&villa, pool.GetVilla());
    SelectOnly(farm);
    pool.Think(0.0f);
    EXPECT_EQ(&villa, pool.GetVilla()) << "selecting something else keeps the villa";
    SelectOnly(unfinished);
    pool.Think(0.0f);
    EXPECT_EQ(nullptr, pool.GetVilla()) << "another villa is taken only when ready";
    SelectOnly(villa);
    pool.Think(0.0f);
    ASSERT_EQ(&villa, pool.GetVilla());
    // The villa is still selected here, so the change of owner alone has to make the window let go
    // of it.
    villa.faction = static_cast<int32_t>(Other);
    pool.Think(0.0f);
    EXPECT_EQ(nullptr, pool.GetVilla()) << "a villa that passed to another faction is dropped";
    EXPECT_NE(nullptr, pool.BuildText()->FindChildByAttribute(L"browse", true)) << "the text falls back";
    // Goes past the selection and passes a valid link to a farm, so what is tested is the class of
    // the building.
    pool.SetVilla(ListLink(farm));
    EXPECT_EQ(nullptr, pool.GetVilla()) << "a building that is not a villa is never tracked";
}

TEST_F(RMGeneralPoolTest, ShouldKeepGeneralAndWindowWhenTheBrigadeTypeIsMissing)
{
    AddGeneral("nosuchbrigade");
    RMEntityVilla& villa = Holding<RMEntityVilla>(1.0f, Player);
    SelectOnly(villa);
    RMGeneralPool& pool = Open();
    // The brigade type has to be looked up before anything is changed: after the exception the
    // general is still in the pool and the window still open.
    EXPECT_EQ(L"Error creating general. Brigade type not found. (nosuchbrigade)",
              ThrownMessage([&] { Click(pool, L"general", Key); }));
    EXPECT_EQ(1u, Game().GetGeneralPool().size());
    EXPECT_TRUE(m_scene->GetDialogManager().IsDialogOpen(PoolSlot));
    // The lookup must not insert: an access by key that creates missing entries would bring the
    // pool to 2.
    Click(pool, L"general", L"{nobody}");
    EXPECT_EQ(1u, Game().GetGeneralPool().size()) << "a general not in the pool: nothing happens";
}

TEST_F(RMGeneralPoolTest, ShouldPromoteTheGeneralAtTheVillaAndClose)
{
    RMSetLoadedGameBins(Game());
    DefineBrigadeType("general");
    // The general's brigade stands in a line, as the sample's generals do.
    const ParsedDefinition lineDefinition =
        ParseDefinition(App(), "<entity><class>formationbox</class><type>line</type></entity>");
    // The type below holds this box by pointer, so it has to outlive the general, which is deleted
    // at the end of the test.
    RMEntityFormationBoxType line(App(), lineDefinition.definition);
    auto* type = dynamic_cast<RMBrigadeType*>(
        Entities().FindType({.className = "brigade", .typeName = "general"}, VX5FourCC("UNKN")));
    ASSERT_NE(nullptr, type);
    // The default formation is an index into the formations, so both must name the same slot, here
    // 1.
    type->formation[1] = &line;
    type->defaultformation = 1;
    AddGeneral();
    RMEntityVilla& villa = Holding<RMEntityVilla>(1.0f, Player);
    SelectOnly(villa);
    RMGeneralPool& pool = Open();
    const size_t before = Game().GetBrigades().size();
    Click(pool, L"general", Key);
    EXPECT_TRUE(Game().GetGeneralPool().empty()) << "the general left the pool";
    ASSERT_EQ(before + 1, Game().GetBrigades().size());
    RMBrigade* general = villa.GetGeneral();
    ASSERT_NE(nullptr, general) << "the villa holds its general";
    // The mask keeps the upper 16 bits: an id such as 0x10005 gives 0x10000. The lower half is
    // left open.
    EXPECT_EQ(0x10000u, general->GetID() & 0xffff0000u);
    EXPECT_EQ(static_cast<int32_t>(Player), general->faction);
    EXPECT_EQ(&villa, general->home.Get());
    EXPECT_EQ(Game().GetGeneralPool().size(), 0u);
    EXPECT_EQ((std::array<uint32_t, 4>{1, 2, 3, 4}), general->skillLevels)
        << "a level past the top is kept at the top";
    EXPECT_FALSE(m_scene->GetDialogManager().IsDialogOpen(PoolSlot)) << "the window closed";
    // The promotion made this brigade, not the fixture, so the test deletes it itself while its
    // formation box still exists.
    delete general;
}
