// Tests of saved-game files: round trips through SaveGame and LoadGame with the cross references, the save names,
// the description, a failed write, a damaged file, autosave and quick save, and the script commands that save.
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/scripting/RMScriptAutoSaveReport.h"
#include "game/scripting/RMScriptCommandSave.h"
#include "game/settlements/RMRaidNode.h"
#include "game/world/RMScenarioLoadRecoverableException.h"
#include "game/world/RMScenarioTestSupport.h"
#include "support/FastInfosetPeer.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TempFolder.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5SavedGame.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Opened as binary so that the header's bytes arrive unchanged. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The line ends after the element are cut off, so that tests can compare with the bare element
// text.
std::string TextOf(const VX5XMLTree& element)
{
    std::ostringstream out;
    element.WriteText(out, "");
    std::string text = out.str();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Counts only the direct children with this name, not those deeper in the tree, which suits the
// records lying right under the scenario element.
uint32_t CountChildren(const VX5XMLTree& element, const wchar_t* name)
{
    uint32_t count = 0;
    for (VX5XMLChildIterator child(element, name); !child.AtEnd(); child.Next())
        ++count;
    return count;
}

// The user's folders of the test, made before the application and gone after it, so that the
// settings it writes when it ends stay in them.
struct RMSaveFolders
{
    RMSaveFolders()
    {
        environment.Set("XDG_CONFIG_HOME", (folder.Path() / "config").string());
        environment.Set("XDG_DATA_HOME", (folder.Path() / "data").string());
        environment.Set("XDG_CACHE_HOME", (folder.Path() / "cache").string());
    }

    // Declared before the environment because the constructor builds the variables' values from
    // this path. On the way out the environment goes first and the folder last.
    TempFolder folder;
    ScopedEnvironment environment;
};

/*
 The scenario fixture with a file manager for the saved-games folder, the sample game's texts, a
 command type "move", autosaves every minute in three slots, and a raid node of the map (id 12).
*/
class RMGameSaveFixture : protected RMSaveFolders, public RMScenarioFixture
{
protected:
    // The error cases use ids 13 and 14, which must stay different from this one, as they stand
    // for nodes that do not exist.
    static constexpr uint32_t RaidNodeId = 12;

    RMGameSaveFixture() : m_raidNode(App())
    {
        // Made after the base class has set the folder variables, so the saved games end up below
        // the test's own folder.
        App()->SetFileManager(new VX5FileManager(&App()->GetIdentity()));
        if (App()->GetExpressionManager() == nullptr)
        {
            auto* expressions = new VX5ExpressionManager();
            App()->SetExpressionManager(expressions);
            expressions->Initialize(App());
        }
        // Static because the entity manager gets its address: the prototype outlives the
        // application of each test that registers it.
        static RMEntityCommandPrototype commands;
        App()->GetEntityManager()->RegisterPrototype(&commands, RMEntityCommandPrototype::ClassKeyword);
        // MoveCommand asks for this type by its name "move", and the round trip reads commands of
        // this type back, so the type has to exist before either happens.
        const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(
            App(), "<entity><class>command</class><type>move</type><command>move</command>"
                   "<article>Command_Move</article></entity>");
        // Moves the node's cursor to the entity element, which CurrentChild then hands to the type
        // creation.
        root->FirstChild("entity");
        App()->GetEntityManager()->CreateTypeFromNode(root->CurrentChild(), false);
        RMSettings& settings = App()->GetSettings();
        // One minute, so autosaves fall due at 60 seconds. The frame times in the tests are chosen
        // to fit this.
        settings.autoSaveFrequencyMinutes = 1;
        settings.numAutoSaveSlots = 3;
        // The last slot used counts from 1, so 0 stands for none yet and the first autosave goes
        // to slot 1.
        settings.lastAutoSaveSlot = 0;
        settings.numQuickSaveSlots = 1;
        m_raidNode.CheckIDConflict(RaidNodeId);
        Game().GetRaidNodes().push_back(&m_raidNode);
        // Outside this phase the autosave countdown stands still, so the tests of it depend on
        // this.
        Game().SetGamePhase(RMGame::GamePhase::Game);
    }
    // The game's list holds the address of a member that is destroyed right after this body, while
    // the base fixture and its game are still alive. The list has to be emptied first.
    ~RMGameSaveFixture() override { Game().GetRaidNodes().clear(); }

    std::filesystem::path SavedGamesFolder() const
    {
        return std::filesystem::path(VX5ToNarrow(App()->GetFileManager()->GetSavedGamesFolder()));
    }
    // The extension is appended to the text of the name and does not replace one, so a name such
    // as "a.b" keeps its ".b".
    std::filesystem::path SavedFile(const std::string& name) const
    {
        return SavedGamesFolder() / (name + RMGame::SavedGameExtension);
    }
    // The document of a saved-game file, behind its header.
    static std::unique_ptr<VX5XMLTree> DocumentOf(const std::filesystem::path& path, VX5SavedGame* header = nullptr)
    {
        std::ifstream in(path, std::ios::binary);
        VX5SavedGame read;
        // Reading the header leaves the stream at the first byte of the document, which the
        // reading below needs. The same call then takes either form of the document.
        EXPECT_TRUE(read.Read(in));
        if (header != nullptr)
            *header = read;
        auto document = std::make_unique<VX5XMLTree>();
        document->ReadStream(in);
        return document;
    }
    // The result has left its smart pointer, so the caller must pass it on at once, as the tests
    // do with SetCurrentCommand.
    RMEntityCommand* MoveCommand()
    {
        return RMEntityCommand::CreateCommand(App(), "move", nullptr, VX5Vector(3.0f, 1.0f), VX5Vector(), true)
            .release();
    }
    // The populated game, and: a dummy leading two brigades linked behind it and each other, a
    // general in the city, a caravan and a brigade with commands, quick-select slots 0 and 9 and
    // the raid node's values.
    void PopulateReferences()
    {
        Populate();
        RMBrigade& leader = AddBrigade(0x10010, "soldiers", L"", VX5Vector(2.0f, 3.0f));
        leader.dummy = true;
        RMBrigade& front = AddBrigade(0x10011, "soldiers", L"front", VX5Vector(2.0f, 2.0f));
        RMBrigade& rear = AddBrigade(0x10012, "soldiers", L"rear", VX5Vector(2.0f, 1.0f));
        // This link and the next make a chain: front stands behind leader and rear behind front.
        // Three brigades thus have two links, which the round trip expects to find as two records.
        leader.formationManager.Link(RMFormationManager::behind, 0, front.GetAnchorLink());
        front.formationManager.Link(RMFormationManager::behind, 0, rear.GetAnchorLink());
        RMBrigade& general = AddBrigade(0x10013, "hero", L"general", VX5Vector(1.0f, 1.0f));
        m_city.AddGeneral(&general);
        RMBrigade& caravan = AddBrigade(0x10014, "merchants", L"caravan", VX5Vector(5.0f, 1.0f));
        // A caravan's command is not written to the file, so of the two commands given here only
        // the one of front comes back.
        caravan.SetCurrentCommand(MoveCommand());
        front.SetCurrentCommand(MoveCommand());
        // Slots 0 and 9 are the two ends of the allowed range. Slot 0 gets a brigade and then a
        // city, so both mixed kinds and their order are tested.
        Game().GetQuickSelectGroups()[0].objects.push_back(front.GetGameListLink());
        Game().GetQuickSelectGroups()[0].objects.push_back(m_city.GetGameListLink());
        Game().GetQuickSelectGroups()[9].objects.push_back(rear.GetGameListLink());
        m_raidNode.SetLastRaid(3.5f);
        m_raidNode.SetLastThreat(7.25f);
    }

    ScopedSampleGameStrings m_strings;
    RMRaidNode m_raidNode;
};

// Both forms of the document: text and Fast Infoset.
class RMGameSaveRoundTripTest : public RMGameSaveFixture, public testing::WithParamInterface<bool>
{
};

// Saves a game full of references, checks the file, clears the game and loads it again. The checks
// afterwards look up the brigades by id, because the load makes new objects and references taken
// before it no longer apply.
TEST_P(RMGameSaveRoundTripTest, ShouldBringBackTheGameWithItsCrossReferences)
{
    const bool asText = GetParam();
    PopulateReferences();
    Game().SetSecondsSinceAutosave(42.0);
    Game().SaveGame(L"round trip", asText);
    // A successful save restarts the autosave countdown, here from 42 seconds to zero.
    EXPECT_EQ(0.0, Game().GetSecondsSinceAutosave());

    VX5SavedGame header;
    const std::unique_ptr<VX5XMLTree> document = DocumentOf(SavedFile("round trip"), &header);
    EXPECT_EQ(App()->GetIdentity().windowTitle, header.GetText(1));
    EXPECT_EQ(L"round trip", header.GetText(2));
    // Only the beginning is compared, because the rest is the time of the save and changes with
    // each run.
    EXPECT_EQ(0u, header.GetText(3).rfind(L"Expert, played 0 h 0 min, saved ", 0)) << VX5ToNarrow(header.GetText(3));
    EXPECT_EQ(L"", header.GetText(4));
    EXPECT_EQ(1u, CountChildren(*document, L"xref-brigade-container"));
    // Each linked pair once; the caravan's command stays out.
    EXPECT_EQ(2u, CountChildren(*document, L"xref-brigade-brigade"));
    EXPECT_EQ(1u, CountChildren(*document, L"brigade-command"));
    EXPECT_EQ(2u, CountChildren(*document, L"quickselect"));
    EXPECT_EQ(1u, CountChildren(*document, L"raidnode"));
    // The binary form is also decoded by a separate tool, so a mistake shared by the game's own
    // writer and reader would still be noticed.
    if (!asText)
    {
        ASSERT_TRUE(FastInfosetPeerAvailable()) << FastInfosetPeerMissingReason();
        std::ifstream in(SavedFile("round trip"), std::ios::binary);
        // Used only to move the stream past the header; what remains is the encoded document.
        VX5SavedGame().Read(in);
        const std::string encoded(std::istreambuf_iterator<char>(in), {});
        const std::string decoded = FastInfosetPeerDecode(encoded);
        for (const char* name : {"<xref-brigade-container", "<xref-brigade-brigade", "<brigade-command", "<quickselect",
                                 "<raidnode"})
            EXPECT_NE(std::string::npos, decoded.find(name)) << name;
    }

    // Another game in the meantime; the load replaces it.
    Game().ClearGame(true);
    m_raidNode.SetLastRaid(0.0f);
    // Noted just before the load, so that the check counts the load's own update and not the
    // earlier ones.
    const uint32_t trackerUpdates = Game().GetQuestManager().GetTrackerUpdateCount();
    Game().LoadGame(L"round trip");
    EXPECT_TRUE(Game().GetGameTime().IsPaused());
    EXPECT_TRUE(Game().IsQuestRefreshPending());
    EXPECT_EQ(trackerUpdates + 1, Game().GetQuestManager().GetTrackerUpdateCount());
    EXPECT_EQ(RMGame::Difficulty::Expert, Game().GetDifficulty());

    RMBrigade* leader = Game().FindBrigadeById(0x10010);
    RMBrigade* front = Game().FindBrigadeById(0x10011);
    RMBrigade* rear = Game().FindBrigadeById(0x10012);
    RMBrigade* general = Game().FindBrigadeById(0x10013);
    RMBrigade* caravan = Game().FindBrigadeById(0x10014);
    // Stops the test here if a brigade is missing, since the lines below follow these pointers.
    ASSERT_TRUE(leader && front && rear && general && caravan);
    EXPECT_EQ(front, leader->GetLinkedBrigade(RMFormationManager::behind, 0));
    // The file holds each pair once, seen from one side. The way back from front to leader must be
    // restored from the same record.
    EXPECT_EQ(leader, front->GetLinkedBrigade(RMFormationManager::front, 0));
    EXPECT_EQ(rear, front->GetLinkedBrigade(RMFormationManager::behind, 0));
    // Rear is not linked to leader directly; the answer comes by way of front.
    EXPECT_EQ(leader, rear->GetGroupLeader(0));
    EXPECT_EQ(&m_city, general->containerLink.Get());
    // The general of the game before the load left a dead entry behind; the live one is the
    // general read back.
    std::vector<RMCmdObject*> held;
    for (const RMCmdObject::Link& entry : m_city.contents)
        if (entry.IsValid())
            held.push_back(entry.Get());
    EXPECT_EQ(std::vector<RMCmdObject*>{general}, held);
    ASSERT_NE(nullptr, front->currentCommand);
    EXPECT_EQ("move", front->currentCommand->GetType()->GetSpec().typeName);
    EXPECT_EQ(nullptr, caravan->currentCommand);
    const auto& groups = Game().GetQuickSelectGroups();
    ASSERT_EQ(2u, groups[0].objects.size());
    EXPECT_EQ(front, groups[0].objects.front().Get());
    EXPECT_EQ(&m_city, groups[0].objects.back().Get());
    ASSERT_EQ(1u, groups[9].objects.size());
    EXPECT_EQ(rear, groups[9].objects.front().Get());
    EXPECT_FLOAT_EQ(3.5f, m_raidNode.GetLastRaid());
    EXPECT_FLOAT_EQ(7.25f, m_raidNode.GetLastThreat());
    m_city.contents.clear();
}

INSTANTIATE_TEST_SUITE_P(Forms, RMGameSaveRoundTripTest, testing::Values(true, false));

// Save names: what is refused before any file is touched.
struct NameCase
{
    std::wstring name;
    bool valid;
};

class RMGameSaveNameTest : public RMGameSaveFixture, public testing::WithParamInterface<NameCase>
{
};

// A good name must produce a file. A bad one must be refused by the check, by saving and by
// loading, and leave nothing behind.
TEST_P(RMGameSaveNameTest, ShouldRefuseNamesThatLeaveTheFolderOrCannotBeFileNames)
{
    const NameCase& name = GetParam();
    EXPECT_EQ(name.valid, RMGame::IsValidSaveName(name.name));
    if (name.valid)
    {
        Game().SaveGame(name.name, true);
        EXPECT_TRUE(std::filesystem::is_regular_file(Game().GetSavedGamePath(name.name)));
        return;
    }
    const std::wstring error = ErrorOf([&] { Game().SaveGame(name.name, true); });
    // The search result 0 means that the message begins with this text; the refused name follows
    // it.
    EXPECT_EQ(0u, error.rfind(L"Invalid saved game name '", 0)) << VX5ToNarrow(error);
    EXPECT_NE(L"", ErrorOf([&] { Game().LoadGame(name.name); }));
    EXPECT_TRUE(std::filesystem::is_empty(SavedGamesFolder()));
    // The name "../b" points out of the saved-games folder, so a check of that folder alone would
    // not show such a file.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data" / "b.QuendralSaveGame"));
}

// The length counts in bytes and includes the 17 of ".QuendralSaveGame": 238 + 17 = 255, the usual
// limit for a file name, so 239 is too long. Accented letters take two bytes in UTF-8, so 120 of
// them make 240 bytes and are refused although they are only 120 characters.
INSTANTIATE_TEST_SUITE_P(
    Names, RMGameSaveNameTest,
    testing::Values(NameCase{L"save", true}, NameCase{L"AutoSave 1", true}, NameCase{L"a.b", true},
                    NameCase{L"\u00e9t\u00e9 \u6625", true}, NameCase{std::wstring(238, L'x'), true},
                    NameCase{L"", false}, NameCase{L".", false}, NameCase{L"..", false}, NameCase{L"../b", false},
                    NameCase{L"a/b", false}, NameCase{L"a\\b", false}, NameCase{L"c:b", false},
                    NameCase{L"tab\there", false}, NameCase{L"line\n", false}, NameCase{L"del\x7f", false},
                    NameCase{std::wstring(239, L'x'), false}, NameCase{std::wstring(120, L'\u00e9'), false}));

class RMGameSaveTest : public RMGameSaveFixture
{
};

TEST_F(RMGameSaveTest, ShouldDescribeTheSaveByDifficultyPlayTimeAndLocalTime)
{
    Game().SetDifficulty(RMGame::Difficulty::Casual);
    const std::time_t now = 1700000000;
    std::tm local{};
    // The expected time is built in the local time zone of the machine running the test, so the
    // check holds in any zone.
    localtime_r(&now, &local);
    char expected[32];
    std::strftime(expected, sizeof(expected), "%Y-%m-%d %H:%M", &local);
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds; the seconds left over are not shown.
    EXPECT_EQ(L"Casual, played 1 h 2 min, saved " + VX5ToWide(expected), Game().DescribeSavedGame(3725.0, now));
    EXPECT_EQ(L"Normal", RMGame::GetDifficultyText(RMGame::Difficulty::Normal));
    EXPECT_EQ(L"Expert", RMGame::GetDifficultyText(RMGame::Difficulty::Expert));
    // Ten seconds after the clock's start add ten seconds to the time already played, so time from
    // earlier sessions is kept.
    EXPECT_DOUBLE_EQ(Game().GetTimePlayed() + 10.0, Game().GetPlaySeconds(Game().GetPlayClockStart() + 10));
}

TEST_F(RMGameSaveTest, ShouldLeaveTheOldSaveWholeWhenTheWriteFails)
{
    Game().SaveGame(L"kept", true);
    // The bytes are kept in memory for comparison with the file after the failed write.
    const std::string old = ReadWhole(SavedFile("kept"));
    Game().SetSecondsSinceAutosave(42.0);
    Populate();
    // A file system that takes no more than a few bytes of a file.
    rlimit limit{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &limit));
    const rlimit saved = limit;
    // Going over the size limit raises this signal, whose default action ends the process. When it
    // is ignored, the write fails with an error that the game can handle.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered to 64 bytes. The hard limit stays, so the old value can be
    // set again afterwards.
    limit.rlim_cur = 64;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
    const std::wstring error = ErrorOf([&] { Game().SaveGame(L"kept", true); });
    // An autosave that fails leaves the frame going and waits a whole interval.
    Game().SetSecondsSinceAutosave(std::numeric_limits<double>::infinity());
    EXPECT_NO_THROW(Game().UpdateAutoSave(16.0f));
    // Kept in a variable and checked later, so that the time under the file limit stays short.
    const double afterFailedAutosave = Game().GetSecondsSinceAutosave();
    Game().SetSecondsSinceAutosave(42.0);
    // Limit and signal are restored before the checks, since the limit holds for the whole process
    // and would affect any file written from here on.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(L"Could not open saved game file '" + VX5ToWide(SavedFile("kept").string()) + L"'.", error);
    EXPECT_EQ(old, ReadWhole(SavedFile("kept")));
    EXPECT_EQ(42.0, Game().GetSecondsSinceAutosave());
    // Were the count left high after a failure, the autosave would be tried again on each
    // following frame.
    EXPECT_EQ(0.0, afterFailedAutosave);
    uint32_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(SavedGamesFolder()))
        ++files;
    // Only "kept" is in the folder, so the failed writes left no partial or temporary file.
    EXPECT_EQ(1u, files);
}

// A file the game cannot read leaves the running game as it was.
struct DamagedCase
{
    const char* label;
    // The whole content of the file. A case without bytes gets no file at all.
    std::string bytes;
};

class RMGameSaveDamagedTest : public RMGameSaveFixture, public testing::WithParamInterface<DamagedCase>
{
};

TEST_P(RMGameSaveDamagedTest, ShouldLeaveTheRunningGameAsItWas)
{
    Populate();
    std::filesystem::create_directories(SavedGamesFolder());
    if (!GetParam().bytes.empty())
        std::ofstream(SavedFile("damaged"), std::ios::binary) << GetParam().bytes;
    // The exception's type matters: it tells the caller that the running game is still usable.
    EXPECT_THROW(Game().LoadGame(L"damaged"), RMScenarioLoadRecoverableException);
    EXPECT_EQ(RMGame::Difficulty::Expert, Game().GetDifficulty());
    EXPECT_EQ(2u, Game().GetBrigades().size());
    // A load that succeeds pauses the game and asks for a quest refresh, as the round trip shows.
    // Neither has happened, so the load stopped before that point.
    EXPECT_FALSE(Game().GetGameTime().IsPaused());
    EXPECT_FALSE(Game().IsQuestRefreshPending());
}

// The header case passes its length of 8, because the text contains zero bytes and would otherwise
// end after the fifth byte.
INSTANTIATE_TEST_SUITE_P(
    Files, RMGameSaveDamagedTest,
    testing::Values(DamagedCase{"missing", ""}, DamagedCase{"header only", std::string("RGMH\x01\x00\x00\x00", 8)},
                    DamagedCase{"cut document", "<scenario><difficulty>casual</diff"},
                    DamagedCase{"newer", "<scenario><verminor>9</verminor></scenario>"}),
    [](const testing::TestParamInfo<DamagedCase>& info)
    {
        // Test names may not contain spaces, so the label's spaces become underscores.
        std::string name = info.param.label;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// The cross references' errors, each ending the reading.
struct ReferenceCase
{
    const char* records;
    const wchar_t* message;
};

class RMGameSaveReferenceErrorTest : public RMGameSaveFixture, public testing::WithParamInterface<ReferenceCase>
{
};

// The three brigades are saved as a sound game, then the case's records are added at the end, so
// the error can only come from them. The third brigade belongs to faction 1 for the case that
// links across factions.
TEST_P(RMGameSaveReferenceErrorTest, ShouldRefuseTheRecordWithItsMessage)
{
    AddFactions();
    AddBrigade(0x10001, "soldiers", L"a", VX5Vector(2.0f, 2.0f));
    AddBrigade(0x10002, "soldiers", L"b", VX5Vector(2.0f, 1.0f));
    AddBrigade(0x10003, "soldiers", L"c", VX5Vector(1.0f, 1.0f)).faction = 1;
    const std::unique_ptr<VX5XMLTree> saved = Saved();
    const std::unique_ptr<VX5XMLTree> records = ReadText(std::string("<scenario>") + GetParam().records + "</scenario>");
    // The children are cloned because they belong to the tree they were read from.
    for (const VX5XMLElement* child : records->GetChildren())
        saved->AddChild(child->Clone());
    // The brigades made above must go first, since the loading creates them again with the same
    // ids.
    Game().ClearGame(true);
    EXPECT_EQ(GetParam().message, ErrorOf([&] { Game().LoadState(*saved); }));
}

// The records give ids in decimal: 65537, 65538 and 65539 are 0x10001, 0x10002 and 0x10003, while
// 77 belongs to nothing and 5 to an object that is no brigade. Where a case has two link records
// the first is valid and the second clashes with it, so the order of the pair matters.
INSTANTIATE_TEST_SUITE_P(
    Records, RMGameSaveReferenceErrorTest,
    testing::Values(
        ReferenceCase{"<xref-brigade-container><brigade-id>77</brigade-id><container-id>5</container-id>"
                      "</xref-brigade-container>",
                      L"Error putting brigade in container. Brigade not found. (77, 5)"},
        ReferenceCase{"<xref-brigade-container><brigade-id>65537</brigade-id><container-id>99</container-id>"
                      "</xref-brigade-container>",
                      L"Error putting brigade in container. Container not found. (65537, 99)"},
        ReferenceCase{"<xref-brigade-container><brigade-id>5</brigade-id><container-id>65537</container-id>"
                      "</xref-brigade-container>",
                      L"Error loading saved game. Object 5 is not a brigade."},
        ReferenceCase{"<xref-brigade-brigade><brigade1-id>65537</brigade1-id><brigade2-id>77</brigade2-id>"
                      "<linkdir>behind</linkdir></xref-brigade-brigade>",
                      L"Could not find object!"},
        ReferenceCase{"<xref-brigade-brigade><brigade1-id>65537</brigade1-id><brigade2-id>5</brigade2-id>"
                      "<linkdir>behind</linkdir></xref-brigade-brigade>",
                      L"Error loading saved game. Object 5 is not a brigade."},
        ReferenceCase{"<xref-brigade-brigade><brigade1-id>65537</brigade1-id><brigade2-id>65538</brigade2-id>"
                      "<linkdir>up</linkdir></xref-brigade-brigade>",
                      L"Unknown brigade link direction: up"},
        ReferenceCase{"<xref-brigade-brigade><brigade1-id>65537</brigade1-id><brigade2-id>65538</brigade2-id>"
                      "<linkdir>behind</linkdir></xref-brigade-brigade><xref-brigade-brigade><brigade1-id>65537"
                      "</brigade1-id><brigade2-id>65538</brigade2-id><linkdir>behind</linkdir></xref-brigade-brigade>",
                      L"Error loading brigade link. Brigade already linked. (65537  - 65538)"},
        ReferenceCase{"<xref-brigade-brigade><brigade1-id>65537</brigade1-id><brigade2-id>65538</brigade2-id>"
                      "<linkdir>behind</linkdir></xref-brigade-brigade><xref-brigade-brigade><brigade1-id>65539"
                      "</brigade1-id><brigade2-id>65538</brigade2-id><linkdir>behind</linkdir></xref-brigade-brigade>",
                      L"Error loading brigade link. Adj brigade already linked. (65539  - 65538)"},
        ReferenceCase{"<xref-brigade-brigade><brigade1-id>65537</brigade1-id><brigade2-id>65538</brigade2-id>"
                      "<linkdir>behind</linkdir></xref-brigade-brigade><xref-brigade-brigade><brigade1-id>65537"
                      "</brigade1-id><brigade2-id>65538</brigade2-id><linkdir>right</linkdir></xref-brigade-brigade>",
                      L"Error loading brigade link. Brigade already has a leader link. (65537  - 65538)"},
        ReferenceCase{"<xref-brigade-brigade><brigade1-id>65537</brigade1-id><brigade2-id>65538</brigade2-id>"
                      "<linkdir>behind</linkdir></xref-brigade-brigade><xref-brigade-brigade><brigade1-id>65538"
                      "</brigade1-id><brigade2-id>65537</brigade2-id><linkdir>behind</linkdir></xref-brigade-brigade>",
                      L"Error loading brigade link. Brigades already in one group. (65538  - 65537)"},
        ReferenceCase{"<xref-brigade-brigade><brigade1-id>65537</brigade1-id><brigade2-id>65539</brigade2-id>"
                      "<linkdir>behind</linkdir></xref-brigade-brigade>",
                      L"Error linking brigades. Brigades are not controlled by same faction. "
                      L"(65537, soldiers, 0 -> 65539, soldiers, 1)"},
        ReferenceCase{"<brigade-command><brigadeid>5</brigadeid><type>move</type></brigade-command>",
                      L"Error loading saved game. Object 5 is not a brigade."},
        ReferenceCase{"<raidnode id=\"13\"/>", L"Error serializing raid node. Node not found: 13"},
        ReferenceCase{"<raidnode><id>14</id></raidnode>", L"Error serializing raid node. Node not found: 14"},
        ReferenceCase{"<quickselect><slot>10</slot><obj>65537</obj></quickselect>",
                      L"Error loading quick select group. Slot 10 is not between 0 and 9."},
        ReferenceCase{"<quickselect><slot>3</slot><obj>65537</obj><obj>77</obj></quickselect>",
                      L"Error loading quick select object (77)."}));

// The autosave's conditions: any of them off, and no count is kept.
struct AutoSaveOffCase
{
    const char* label;
    uint32_t minutes;
    uint32_t slots;
    RMGame::GamePhase phase;
    bool systemPaused;
};

class RMGameAutoSaveOffTest : public RMGameSaveFixture, public testing::WithParamInterface<AutoSaveOffCase>
{
};

// Three frames of 120 seconds each would pass the one-minute interval several times over. The
// count must still be zero, so no time is saved up for the moment the condition ends.
TEST_P(RMGameAutoSaveOffTest, ShouldNeitherCountNorSave)
{
    const AutoSaveOffCase& off = GetParam();
    App()->GetSettings().autoSaveFrequencyMinutes = off.minutes;
    App()->GetSettings().numAutoSaveSlots = off.slots;
    Game().SetGamePhase(off.phase);
    Game().GetGameTime().SetSystemPaused(off.systemPaused);
    for (int frame = 0; frame < 3; ++frame)
        Game().UpdateAutoSave(120000.0f);
    EXPECT_EQ(0.0, Game().GetSecondsSinceAutosave());
    EXPECT_TRUE(std::filesystem::is_empty(SavedGamesFolder()));
}

// Each case switches off one condition and leaves the other three in order, so a failure points at
// the condition that was ignored.
INSTANTIATE_TEST_SUITE_P(Conditions, RMGameAutoSaveOffTest,
                         testing::Values(AutoSaveOffCase{"NoInterval", 0, 3, RMGame::GamePhase::Game, false},
                                         AutoSaveOffCase{"NoSlots", 1, 0, RMGame::GamePhase::Game, false},
                                         AutoSaveOffCase{"Intro", 1, 3, RMGame::GamePhase::Intro, false},
                                         AutoSaveOffCase{"SystemPaused", 1, 3, RMGame::GamePhase::Game, true}),
                         [](const testing::TestParamInfo<AutoSaveOffCase>& info) { return info.param.label; });

TEST_F(RMGameSaveTest, ShouldPostTheNoticeOnOneFrameAndSaveOnTheNextInRotatingSlots)
{
    RMEntityGameScene scene(App());
    // A reference to the live queue, so its size can be compared before and after each frame.
    const auto& alerts = scene.GetCaptionManager().GetQueuedCaptions();
    // Each round takes three frames: 30 seconds, 30 more to reach the minute, then a short one.
    // Saving resets the count, so the next round starts from zero and uses the next slot.
    for (const char* expected : {"AutoSave 1", "AutoSave 2", "AutoSave 3"})
    {
        Game().UpdateAutoSave(30000.0f);
        EXPECT_DOUBLE_EQ(30.0, Game().GetSecondsSinceAutosave());
        const size_t before = alerts.size();
        // This frame reaches 60 seconds but only posts the notice and marks the save as due. The
        // file comes one frame later, which gives the notice a frame to appear before the saving.
        Game().UpdateAutoSave(30000.0f);
        EXPECT_TRUE(Game().IsAutoSaveDue());
        ASSERT_EQ(before + 1, alerts.size());
        EXPECT_FLOAT_EQ(0.1f, static_cast<float>(alerts.back().duration));
        EXPECT_FALSE(std::filesystem::exists(SavedFile(expected)));
        Game().UpdateAutoSave(16.0f);
        EXPECT_TRUE(std::filesystem::is_regular_file(SavedFile(expected))) << expected;
        EXPECT_EQ(0.0, Game().GetSecondsSinceAutosave());
        ASSERT_EQ(before + 2, alerts.size());
        // After saving, a second notice replaces the brief 0.1 second one; it stays for 2 seconds
        // and names the slot.
        EXPECT_FLOAT_EQ(2.0f, static_cast<float>(alerts.back().duration));
        const VX5XMLTree* name = alerts.back().text->FindChild(L"name", true);
        ASSERT_NE(nullptr, name);
        EXPECT_EQ("<name>" + std::string(expected) + "</name>", TextOf(*name));
    }
    // The setting follows the last slot used, and the next autosave picks its slot from it.
    EXPECT_EQ(3u, App()->GetSettings().lastAutoSaveSlot);
}

TEST_F(RMGameSaveTest, ShouldRestartTheCountdownWithEveryManualOrQuickSave)
{
    RMEntityGameScene scene(App());
    // One second short of the interval. Without the restart by the manual save, the next 59
    // seconds would bring the count to 118 and make an autosave due.
    Game().UpdateAutoSave(59000.0f);
    Game().SaveGame(L"manual", false);
    EXPECT_EQ(0.0, Game().GetSecondsSinceAutosave());
    Game().UpdateAutoSave(59000.0f);
    Game().QuickSave();
    EXPECT_EQ(0.0, Game().GetSecondsSinceAutosave());
    EXPECT_TRUE(std::filesystem::is_regular_file(SavedFile("QuickSave")));
    const auto& alerts = scene.GetCaptionManager().GetQueuedCaptions();
    // The one notice is that of the quick save. The manual save posts none, and a due autosave
    // would have added another.
    ASSERT_EQ(1u, alerts.size());
    EXPECT_FLOAT_EQ(3.0f, static_cast<float>(alerts.back().duration));
    EXPECT_NE(std::string::npos, TextOf(*alerts.back().text).find("<name>QuickSave</name>"));
}

// The thumbnail shows the game scene's view; before the scene exists and after it went there is
// nothing to draw.
TEST_F(RMGameSaveTest, ShouldOfferTheGameSceneForTheThumbnailWhileItExists)
{
    EXPECT_EQ(nullptr, Game().GetMainScene());
    {
        // The scene makes itself known to the game when built and withdraws when destroyed, so the
        // inner block sets how long it can be found.
        RMEntityGameScene scene(App());
        EXPECT_EQ(&scene, Game().GetMainScene());
    }
    EXPECT_EQ(nullptr, Game().GetMainScene());
}

TEST_F(RMGameSaveTest, ShouldSaveWithoutNoticesWhileThereIsNoGameScene)
{
    // A single frame of 60 seconds is enough to make the save due, but the file is still written
    // on the following frame, with or without a scene.
    Game().UpdateAutoSave(60000.0f);
    EXPECT_TRUE(Game().IsAutoSaveDue());
    Game().UpdateAutoSave(16.0f);
    EXPECT_TRUE(std::filesystem::is_regular_file(SavedFile("AutoSave 1")));
}

// The script commands of saves.
class RMGameSaveCommandTest : public RMGameSaveFixture
{
protected:
    RMGameSaveCommandTest() : m_script(&App()->GetScriptManager(), L"test") {}

    // The commands tested here do not depend on the frame times, so zeros are passed.
    uint32_t Run(VX5ScriptCommand& command) { return command.Execute(0.0f, 0.0f, m_script); }

    VX5Script m_script;
};

// The first run only blocks the script and the second one saves, so the script waits one step
// before the file appears.
TEST_F(RMGameSaveCommandTest, ShouldSaveOnTheSecondRunAndBeWrittenBackAsDone)
{
    const std::unique_ptr<VX5ScriptCommand> command = App()->GetScriptManager().ParseCommand(L"savegame test -xml");
    // A cast to a reference throws when the parser has made another kind of command, so the test
    // fails here and not later on a null pointer.
    auto& save = dynamic_cast<RMScriptCommandSave&>(*command);
    EXPECT_TRUE(save.IsText());
    EXPECT_EQ(VX5ScriptCommand::Blocked, Run(save));
    EXPECT_FALSE(std::filesystem::exists(SavedFile("test")));
    EXPECT_EQ(VX5ScriptCommand::Done, Run(save));
    // Position 0 means that the file starts with the header's mark. The option -xml affects only
    // the document behind it, which is plain text.
    EXPECT_EQ(0u, ReadWhole(SavedFile("test")).find("RGMH"));
    EXPECT_NE(std::string::npos, ReadWhole(SavedFile("test")).find("<scenario>"));
    EXPECT_TRUE(save.IsDone());
    // A finished command can be run again without saving a second time.
    EXPECT_EQ(VX5ScriptCommand::Done, Run(save));
    // Written back as done, so that a saved script does not save again.
    std::wstring text;
    App()->GetScriptManager().GetCommands().at(L"savegame")->Bind(&save)->AppendParam(text);
    EXPECT_NE(std::wstring::npos, text.find(L"-nevermind")) << VX5ToNarrow(text);
    EXPECT_NE(std::wstring::npos, text.find(L"-xml")) << VX5ToNarrow(text);
    EXPECT_NE(std::wstring::npos, text.find(L"test")) << VX5ToNarrow(text);
}

TEST_F(RMGameSaveCommandTest, ShouldNumberPastTheSavedGamesThatExist)
{
    Game().SaveGame(L"save", false);
    Game().SaveGame(L"save2", false);
    // "save" and "save2" are taken, so counting goes on to the first free number, 3.
    EXPECT_EQ(L"save3", RMScriptCommandSave::NextFreeName(Game(), L"save"));
    // The digits at the end are read as a number, so 007 becomes 7 and the leading zeros are lost.
    // "save7" is free and is used as it is.
    EXPECT_EQ(L"save7", RMScriptCommandSave::NextFreeName(Game(), L"save007"));
    // The number is too large for the type it is read into, which raises an error instead of
    // wrapping round to a wrong name.
    EXPECT_EQ(L"Bad lexical cast.", ErrorOf([&] { RMScriptCommandSave::NextFreeName(Game(), L"save99999999999"); }));
    const std::unique_ptr<VX5ScriptCommand> command = App()->GetScriptManager().ParseCommand(L"savegame -numbered save");
    EXPECT_EQ(VX5ScriptCommand::Blocked, Run(*command));
    // The name is already settled on the first, blocked run, before anything is written.
    EXPECT_EQ(L"save3", dynamic_cast<RMScriptCommandSave&>(*command).GetBuiltName());
}

// The name is checked before the command blocks, so a bad one fails at once and not a step later.
// With -nevermind the command is done on its first run and writes nothing.
TEST_F(RMGameSaveCommandTest, ShouldRefuseABadNameOnTheFirstRunAndDoNothingWhenToldNeverMind)
{
    const std::unique_ptr<VX5ScriptCommand> bad = App()->GetScriptManager().ParseCommand(L"savegame ../outside");
    EXPECT_EQ(L"Invalid saved game name '../outside'.", ErrorOf([&] { Run(*bad); }));
    const std::unique_ptr<VX5ScriptCommand> never = App()->GetScriptManager().ParseCommand(L"savegame -nevermind x");
    EXPECT_EQ(VX5ScriptCommand::Done, Run(*never));
    EXPECT_TRUE(std::filesystem::is_empty(SavedGamesFolder()));
}

TEST_F(RMGameSaveCommandTest, ShouldLoadTheNamedGame)
{
    Game().SetDifficulty(RMGame::Difficulty::Casual);
    Game().SaveGame(L"casual", false);
    // Changed after saving, so that Casual can only come back from the file.
    Game().SetDifficulty(RMGame::Difficulty::Expert);
    const std::unique_ptr<VX5ScriptCommand> load = App()->GetScriptManager().ParseCommand(L"loadgame casual");
    EXPECT_EQ(VX5ScriptCommand::Done, Run(*load));
    EXPECT_EQ(RMGame::Difficulty::Casual, Game().GetDifficulty());
}

TEST_F(RMGameSaveCommandTest, ShouldReportTheSecondsLeftOrThatTheSaveIsDue)
{
    std::wostringstream log;
    // The script gets a stream of its own that writes into the local buffer, where the test can
    // read the text.
    m_script.SetLog(new std::wostream(log.rdbuf()));
    RMScriptAutoSaveReport report;
    // 15.5 of the 60 seconds have passed, which leaves 44.5, reported as 44. The next 60 seconds
    // go past the interval, so the second report says that the save is due.
    Game().UpdateAutoSave(15500.0f);
    EXPECT_EQ(VX5ScriptCommand::Done, Run(report));
    Game().UpdateAutoSave(60000.0f);
    Run(report);
    EXPECT_EQ(L"44 seconds left.\nSaving right now!\n", log.str());
}
} // namespace
