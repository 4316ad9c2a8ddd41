// Tests of the saved-game document: the writer's order and defaults, the reader's steps, a whole game round
// trip in both forms.
#include "game/world/RMScenarioTestSupport.h"
#include "game/camera/CameraLogic.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/scene/RMVectorMap.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMPressurePlateDynamic.h"
#include "game/world/RMPressurePlateStatic.h"
#include "game/world/RMScenarioReader.h"
#include "game/world/RMScenarioWriter.h"
#include "support/AITestWorld.h"
#include "support/FastInfosetPeer.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/XMLLint.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"
#include "support/XMLChildNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Saves a game into an element tree and checks the tree itself, or loads it again and checks the
// game that results. The round trips go through the text form and the Fast Infoset form, and
// compare a second save with the first by way of the string helpers at the top. The parameterized
// fixtures run one table row per test, for phases, reader errors, season days and message links.
// Reload clears the game before it reads, so pointers to brigades and factions are fetched again
// afterwards.
std::string TextOf(const VX5XMLTree& element)
{
    std::ostringstream out;
    element.WriteText(out, "");
    return out.str();
}

// The text form without the play time, which grows with the seconds that pass between two saves,
// and without the child of that name when one is given.
std::string ComparableText(const VX5XMLTree& element, const wchar_t* without = nullptr)
{
    // The copy takes the name and the children but not the attributes of the element, so two roots
    // that differ only in attributes compare as equal.
    VX5XMLTree kept(element.GetName().c_str());
    for (const VX5XMLElement* child : element.GetChildren())
    {
        // The cast is there only to call AsTree; the child is not changed. A child that is no
        // element of its own gives null and is copied like the rest. Only direct children are
        // filtered, so an element of the same name deeper down stays in.
        const VX5XMLTree* tree = const_cast<VX5XMLElement*>(child)->AsTree();
        if (tree != nullptr &&
            (tree->GetName() == L"timeplayed" || (without != nullptr && tree->GetName() == without)))
            continue;
        kept.AddChild(child->Clone());
    }
    return TextOf(kept);
}



// Gives a marker for a missing element, so that a value left out can be told from one written
// empty. The tables and tests below use the same marker as their expected text.
std::wstring ChildText(const VX5XMLTree& element, const wchar_t* name)
{
    if (element.FindChild(name, false) == nullptr)
        return L"(absent)";
    std::wstring text;
    VX5Serializer<std::wstring>().Bind(text)->LoadChildren(name, element);
    return text;
}

class RMScenarioTest : public RMScenarioFixture
{
};

TEST_F(RMScenarioTest, ShouldWriteTheDocumentInItsOrderWithDefaultsLeftOut)
{
    Populate();
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    // The file holds one element name a line, and blank lines are passed over. The lists are
    // compared whole, so a change in the order or in the number of repeated elements fails as
    // well.
    std::ifstream golden(TestDataDir() / "game" / "scenario-order.txt");
    ASSERT_TRUE(golden.is_open());
    std::vector<std::wstring> expected;
    for (std::string line; std::getline(golden, line);)
        if (!line.empty())
            expected.push_back(VX5ToWide(line));
    // The play time is there only once a second has passed since the game was made.
    std::vector<std::wstring> names = ChildNames(*saved);
    std::erase(names, L"timeplayed");
    EXPECT_EQ(expected, names);
}

TEST_F(RMScenarioTest, ShouldWriteNoVersionMajorAndNothingOfAGameAtItsDefaults)
{
    // Game is the phase that is written as no element, so it is set here for gamephase to be among
    // the absent ones.
    Game().SetGamePhase(RMGame::GamePhase::Game);
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    EXPECT_EQ(L"(absent)", ChildText(*saved, L"vermajor"));
    EXPECT_EQ(L"1", ChildText(*saved, L"verminor"));
    for (const wchar_t* absent :
         {L"difficulty", L"gamephase", L"canbuildcatapults", L"canbuildtriremes", L"seasonpart",
          L"playerfaction", L"alerttipfirstenemy", L"autopausevisible"})
        EXPECT_EQ(L"(absent)", ChildText(*saved, absent)) << VX5ToNarrow(absent);
}

TEST_F(RMScenarioTest, ShouldReadTheSameGameBackFromTheTextForm)
{
    Populate();
    const std::unique_ptr<VX5XMLTree> first = Saved();
    const std::string text = TextOf(*first);
    Reload(*ReadText(text));
    EXPECT_EQ(RMGame::Difficulty::Expert, Game().GetDifficulty());
    EXPECT_EQ(RMGame::GamePhase::SecondLeader, Game().GetGamePhase());
    EXPECT_EQ(2u, Game().GetFactions().size());
    // Populate makes wardens the player's faction, and it is the first of the two to be added.
    EXPECT_EQ(0u, Game().GetPlayerFaction());
    EXPECT_EQ(2u, Game().GetBrigades().size());
    EXPECT_EQ(L"capital", m_city.GetScriptTag());
    EXPECT_EQ(1u, Game().GetGeneralPool().size());
    EXPECT_TRUE(Game().GetCampaignFlag(RMGame::CampaignFlag::AlertTipFirstLeaderSpotted));
    EXPECT_FALSE(Game().GetCampaignFlag(RMGame::CampaignFlag::AlertTipFirstEnemy));
    // The script from Populate is still waiting when the game is saved. A count of one shows that
    // it was neither lost nor run twice into the list by the load.
    EXPECT_EQ(1u, App()->GetScriptManager().GetScripts().size());
    ASSERT_NE(nullptr, Game().GetLoadedBoundary());
    EXPECT_EQ(3u, Game().GetLoadedBoundary()->GetCount());
    // The dynamic plate found its brigade once the brigades were read.
    RMBrigade* caesar = Game().FindBrigadeByTag(L"caesar");
    ASSERT_NE(nullptr, caesar);
    // Looking up with at throws if the plate is missing, and the cast gives null if the load made
    // a plate of another kind under that tag.
    const auto* escort = dynamic_cast<const RMPressurePlateDynamic*>(
        Game().GetPressurePlates().GetEntries().at(L"escort").plate);
    ASSERT_NE(nullptr, escort);
    EXPECT_EQ(caesar, escort->GetBrigade());
    for (const std::unique_ptr<RMEntityFaction>& faction : Game().GetFactions())
    {
        // Every faction counted its budget on the loaded day.
        EXPECT_EQ(Game().GetGameTime().GetDay(), faction->GetLastIncomeDay());
    }
    // The message log is a copied subtree: the text reader keeps the indentation that the text
    // writer put between its elements, so it is compared by its anchor.
    const std::unique_ptr<VX5XMLTree> second = Saved();
    const VX5XMLTree* anchor = second->FindChild(L"messages", false)->FindChild(L"a", true);
    ASSERT_NE(nullptr, anchor);
    EXPECT_NE(nullptr, anchor->GetAttribute(L"gototag"));
    EXPECT_EQ(ComparableText(*first, L"messages"), ComparableText(*second, L"messages"));
}

TEST_F(RMScenarioTest, ShouldReadTheSameGameBackFromTheFastInfosetForm)
{
    Populate();
    const std::unique_ptr<VX5XMLTree> first = Saved();
    std::ostringstream encoded;
    first->WriteFastInfoset(encoded);
    // The encoded bytes go through the same ReadText as the text form, so the reader has to tell
    // the two forms apart from the content.
    Reload(*ReadText(encoded.str()));
    // Nothing is left out by name here, so the message log is compared in full, unlike in the text
    // round trip.
    EXPECT_EQ(ComparableText(*first), ComparableText(*Saved()));
}

TEST_F(RMScenarioTest, ShouldWriteDocumentsThatIndependentReadersAccept)
{
    Populate();
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    // A missing xmllint fails the test, while a missing Fast Infoset peer only skips the
    // remainder. The skip leaves the test at once, so the text form has to be checked before it.
    if (!XMLLintInstalled())
        GTEST_FAIL() << "xmllint is not installed";
    TempFolder folder;
    folder.Write("scenario.xml", TextOf(*saved));
    EXPECT_TRUE(RunXMLLint({"--noout"}, folder.Path() / "scenario.xml").succeeded);
    if (!FastInfosetPeerAvailable())
        GTEST_SKIP() << FastInfosetPeerMissingReason();
    std::ostringstream encoded;
    saved->WriteFastInfoset(encoded);
    // The peer writes typed values in its own marked form, so the elements are what is compared.
    const std::string decoded = FastInfosetPeerDecode(encoded.str());
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // when the text begins with the root element.
    EXPECT_EQ(0u, decoded.rfind("<scenario>", 0)) << decoded;
    // The name is sought with its opening bracket but without a closing one, so that a tag with
    // attributes is found too.
    for (const std::wstring& name : ChildNames(*saved))
        EXPECT_NE(std::string::npos, decoded.find("<" + VX5ToNarrow(name))) << VX5ToNarrow(name);
}

TEST_F(RMScenarioTest, ShouldLeaveOutDummiesMadeForAnObjectAndBrigadesMarkedUnsaved)
{
    AddBrigade(0x10001, "soldiers", L"kept", VX5Vector(2.0f, 2.0f));
    RMBrigade& made = AddBrigade(0x10002, "soldiers", L"", VX5Vector(2.0f, 2.0f));
    // Both marks are needed for a brigade to be left out this way. A dummy alone is still saved:
    // the hero in Populate is one, and the round trip above counts two brigades.
    made.dummy = true;
    made.SetMadeForObject(true);
    RMBrigade& marked = AddBrigade(0x10003, "soldiers", L"", VX5Vector(2.0f, 2.0f));
    marked.SetFlags(marked.GetFlags() | RMScenarioWriter::UnsavedBrigadeFlag);
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    uint32_t brigades = 0;
    // The three brigades differ only in their marks, so the single one written is the unmarked
    // one.
    for (const std::wstring& name : ChildNames(*saved))
        brigades += name == L"brigade" ? 1 : 0;
    EXPECT_EQ(1u, brigades);
    // The dummy made for an object survives the clearing; it is not the game's to delete.
    Game().ClearGame(true);
    EXPECT_EQ(1u, Game().GetBrigades().size());
    // The list must let go of the brigade before it is deleted, because the fixture clears the
    // game once more when it is destroyed and would otherwise meet a dangling pointer.
    Game().GetBrigades().clear();
    delete &made;
}

// What a load files where: a city with the faction that holds it, a brigade with its region, its
// faction and a scheduler bin; a brigade of no faction joins none.
TEST_F(RMScenarioTest, ShouldFileTheLoadedCityAndBrigadesWithTheirFactionsRegionsAndBins)
{
    AddFactions();
    // The city belongs to raiders and the first brigade to wardens, so a load that filed
    // everything with one faction would be noticed.
    m_city.SetFactionName(L"raiders");
    AddBrigade(0x10001, "soldiers", L"", VX5Vector(2.0f, 2.0f)).SetFactionName(L"wardens");
    AddBrigade(0x10002, "soldiers", L"", VX5Vector(6.0f, 2.0f)).SetFactionName(L"");
    Reload(*Saved());

    RMEntityFaction* raiders = Game().FindFactionByName("raiders");
    ASSERT_NE(nullptr, raiders);
    ASSERT_EQ(1u, raiders->GetCities().size());
    // The load fills the fixture's own city, found by its id, and does not make a second one; that
    // is why the address can be compared.
    EXPECT_EQ(&m_city, raiders->GetCities().front().Get());
    RMBrigade* owned = Game().FindBrigadeById(0x10001);
    RMBrigade* ownerless = Game().FindBrigadeById(0x10002);
    ASSERT_NE(nullptr, owned);
    ASSERT_NE(nullptr, ownerless);
    EXPECT_EQ(owned, Game().FindFactionByName("wardens")->FindBrigade(0x10001));
    for (const std::unique_ptr<RMEntityFaction>& faction : Game().GetFactions())
        EXPECT_EQ(nullptr, faction->FindBrigade(0x10002)) << faction->GetTypeName();
    for (RMBrigade* brigade : {owned, ownerless})
    {
        ASSERT_NE(nullptr, brigade->GetRegion());
        size_t listed = 0;
        // The entries are counted and not merely searched, so a brigade listed twice in its region
        // gives 2 and fails. A link is asked whether it is valid before it is followed.
        for (const auto& link : brigade->GetRegion()->GetBrigades())
            listed += link.IsValid() && link.Get() == brigade ? 1 : 0;
        EXPECT_EQ(1u, listed) << brigade->GetID();
        // This relies on the bins that the fixture's constructor sets up in the brigade scheduler.
        EXPECT_NE(RMBrigade::NoUpdateLevel, brigade->schedulerPriority) << brigade->GetID();
    }
}

// The phase by name; the default phase is left out.
struct PhaseCase
{
    RMGame::GamePhase phase;
    // The text expected in the gamephase element, or the marker of ChildText where no element is
    // written.
    const wchar_t* written;
};

class RMScenarioPhaseTest : public RMScenarioFixture, public testing::WithParamInterface<PhaseCase>
{
};

TEST_P(RMScenarioPhaseTest, ShouldWriteAndReadThePhaseByName)
{
    Game().SetGamePhase(GetParam().phase);
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    EXPECT_EQ(GetParam().written, ChildText(*saved, L"gamephase"));
    // The phase is changed between saving and loading so that the result comes from the load. In
    // the row for Game the document has no gamephase, and the load still has to turn Intro back
    // into Game.
    Game().SetGamePhase(RMGame::GamePhase::Intro);
    Reload(*saved);
    EXPECT_EQ(GetParam().phase, Game().GetGamePhase());
}

INSTANTIATE_TEST_SUITE_P(Phases, RMScenarioPhaseTest,
                         testing::Values(PhaseCase{RMGame::GamePhase::TarvicLost, L"tarviclost"},
                                         PhaseCase{RMGame::GamePhase::Game, L"(absent)"},
                                         PhaseCase{RMGame::GamePhase::Intro, L"intro"}));

TEST_F(RMScenarioTest, ShouldReadMissingValuesAsTheirDefaultsAndTheLastOfSeveralElements)
{
    // Three values are moved off their defaults, and the document names none of them. Casual must
    // then become Normal, Intro must become Game, and the campaign flag must be false again.
    Game().SetDifficulty(RMGame::Difficulty::Casual);
    Game().SetGamePhase(RMGame::GamePhase::Intro);
    Game().SetCampaignFlag(RMGame::CampaignFlag::AutoPauseSupply, true);
    // With seasonpart given as 2 and then as 7, the later element wins and the season part is 7.
    Reload(*ReadText("<scenario><canbuildcatapults>true</canbuildcatapults><seasonpart>2</seasonpart>"
                     "<seasonpart>7</seasonpart></scenario>"));
    EXPECT_EQ(RMGame::Difficulty::Normal, Game().GetDifficulty());
    EXPECT_EQ(RMGame::GamePhase::Game, Game().GetGamePhase());
    EXPECT_FALSE(Game().GetCampaignFlag(RMGame::CampaignFlag::AutoPauseSupply));
    EXPECT_TRUE(Game().CanBuildCatapults());
    EXPECT_EQ(7u, Game().GetSeasonPart());
    EXPECT_EQ(0.0, Game().GetTimePlayed());
}

// The errors of the reader, each ending the reading at its element.
struct ReadErrorCase
{
    const char* document;
    const wchar_t* message;
};

class RMScenarioReadErrorTest : public RMScenarioFixture, public testing::WithParamInterface<ReadErrorCase>
{
};

TEST_P(RMScenarioReadErrorTest, ShouldRefuseTheDocumentWithItsMessage)
{
    // The text is parsed and the game cleared outside ErrorOf, so that only an error from
    // LoadState can supply the message.
    const std::unique_ptr<VX5XMLTree> document = ReadText(GetParam().document);
    Game().ClearGame(true);
    EXPECT_EQ(GetParam().message, ErrorOf([&] { Game().LoadState(*document); }));
}

// The ids 77 and 78 differ from the city 5 and the building 9 that the fixture provides. In the
// row for playerfaction, raiders is a defined type but the document loads only wardens, so the
// name has no faction in the game. A version row without vermajor is reported as 1.2, so a missing
// major number counts as 1. A trade route without a start node is looked up with id 0.
INSTANTIATE_TEST_SUITE_P(
    Errors, RMScenarioReadErrorTest,
    testing::Values(
        ReadErrorCase{"<scenario><verminor>2</verminor></scenario>",
                      L"This savegame requires Quendral ver. 1.2 or greater to play."},
        ReadErrorCase{"<scenario><faction enttype=\"nobody\"/></scenario>", L"Entity not found: Faction(nobody)"},
        ReadErrorCase{"<scenario><faction/></scenario>", L"Entity not found: Faction()"},
        ReadErrorCase{
            "<scenario><faction enttype=\"wardens\"/><playerfaction>raiders</playerfaction></scenario>",
            L"Player faction not found: raiders"},
        ReadErrorCase{"<scenario><city><id>77</id></city></scenario>",
                      L"Unable to load city: 77. City not found."},
        ReadErrorCase{"<scenario><building><id>78</id></building></scenario>",
                      L"Unable to load buildings: 78"},
        ReadErrorCase{"<scenario><brigade enttype=\"nobody\"/></scenario>",
                      L"Undefined brigade type: nobody"},
        ReadErrorCase{"<scenario><traderoute/></scenario>",
                      L"Error loading trade route. Could not find start node with id 0."}));

TEST_F(RMScenarioTest, ShouldKeepADiscoveredRegionDiscoveredWhenTheDocumentDoesNotNameIt)
{
    RMMapRegion& region = AddRegion(4);
    region.discovered = true;
    // LoadState is called without the clearing that Reload does first, so the flag set above is
    // still there when the reading starts, and the region element, which carries only an id, must
    // not reset it.
    Game().LoadState(*ReadText("<scenario><region><id>4</id></region></scenario>"));
    EXPECT_TRUE(region.discovered);
}

// The terrain's season position from the game day, a year of 360 days.
struct SeasonCase
{
    // The day may lie beyond the year or before its start; the position comes round again in both
    // cases.
    float day;
    float position;
};

class RMScenarioSeasonTest : public RMScenarioFixture, public testing::WithParamInterface<SeasonCase>
{
};

TEST_P(RMScenarioSeasonTest, ShouldSetTheTerrainSeasonFromTheDay)
{
    // The calculation is checked by itself first, and then through a save and a load that hand the
    // position to the engine. The year length is set to 360 so that both use the same one.
    EXPECT_FLOAT_EQ(GetParam().position, RMScenarioReader::SeasonPosition(GetParam().day, 360.0f));
    Game().GetGameTime().SetDaysInYear(360.0f);
    Game().GetGameTime().SetDay(GetParam().day);
    Reload(*Saved());
    EXPECT_FLOAT_EQ(GetParam().position, Engine().GetSeasonTime());
}

// The rows fit a position of day / 90 - 0.5, wrapped into the range from 0 up to but not including
// 4. Day 0 gives -0.5 and so 3.5, day 22.5 gives -0.25 and so 3.75, and day 45 gives 0. Day 405
// gives 4 and day -315 gives -4, which both wrap to 0.
INSTANTIATE_TEST_SUITE_P(Days, RMScenarioSeasonTest,
                         testing::Values(SeasonCase{0.0f, 3.5f}, SeasonCase{22.5f, 3.75f},
                                         SeasonCase{45.0f, 0.0f}, SeasonCase{90.0f, 0.5f},
                                         SeasonCase{405.0f, 0.0f}, SeasonCase{-315.0f, 0.0f}));

// The links of the saved messages that a saved game may not carry.
struct LinkCase
{
    const char* attribute;
    const char* value;
    // Whether the attribute is still on the anchor after the load.
    bool kept;
};

class RMScenarioLinkTest : public RMScenarioFixture, public testing::WithParamInterface<LinkCase>
{
};

TEST_P(RMScenarioLinkTest, ShouldDropTheLinkActionsASavedGameMayNotCarry)
{
    // Each anchor also carries a gototag, which has to survive in every row: dropping a link
    // action removes that one attribute and leaves the anchor and its other attributes.
    const std::string document = std::string("<scenario><messages><p><a ") + GetParam().attribute + "=\"" +
                                 GetParam().value +
                                 "\" gototag=\"capital\">here</a></p></messages></scenario>";
    Reload(*ReadText(document));
    // The anchor lies inside a paragraph, so the search has to go below the direct children.
    const VX5XMLTree* anchor = Game().GetSavedMessages()->FindChild(L"a", true);
    ASSERT_NE(nullptr, anchor);
    EXPECT_EQ(GetParam().kept, anchor->GetAttribute(VX5ToWide(GetParam().attribute)) != nullptr);
    EXPECT_NE(nullptr, anchor->GetAttribute(L"gototag"));
}

// One refused command is enough to drop a whole script: the echo before launchbrowser does not
// save it. A scriptfile is kept as a relative path, but not when it climbs with two dots or starts
// with a slash. For gotopos, 500, 500 is dropped although it reads as a position, and so is a word
// that is none. An href is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RMScenarioLinkTest,
    testing::Values(LinkCase{"script", "echo hello", true}, LinkCase{"script", "quit", false},
                    LinkCase{"script", "echo a; launchbrowser https://example.org/", false},
                    LinkCase{"scriptfile", "scripts/intro.txt", true},
                    LinkCase{"scriptfile", "../x.txt", false}, LinkCase{"scriptfile", "/x.txt", false},
                    LinkCase{"gotopos", "2, 3", true}, LinkCase{"gotopos", "500, 500", false},
                    LinkCase{"gotopos", "here", false}, LinkCase{"href", "https://example.org/", true}));
} // namespace
