// Tests of the scenario step: its states on a file, the checks before the game is touched, and the errors of
// each state.
#include "game/world/ScenarioLoadItem.h"
#include "game/RMLoadingTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/world/RMScenarioLoadRecoverableException.h"
#include "support/AITestWorld.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/VX5SavedGame.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace
{
// The item gets this spelling with a backslash, while WriteCampaign writes the same file with a
// forward slash. The refusal tests also search the error message for this exact text, so the two
// must be changed together.
constexpr const wchar_t* CampaignPath = L"resources\\campaign.xml";

class ScenarioLoadItemTest : public RMLoadingFixture
{
protected:
    void WriteCampaign(const std::string& bytes) const { m_folder.Write("resources/campaign.xml", bytes); }
    // Each state until the item is done or a state fails; answers how many states were done.
    static uint32_t RunStates(ScenarioLoadItem& item)
    {
        float progress = 0.0f;
        // A state that fails throws out of this loop, so the return is reached only when the item
        // is done. Nothing is caught here: the exception ends the calling test as a failure.
        while (!item.IsDone())
            item.Step(&progress);
        return item.GetState();
    }
};

TEST_F(ScenarioLoadItemTest, ShouldReportProgressByStateAndReadTheGameAtTheLoadState)
{
    WriteCampaign("<scenario><difficulty>casual</difficulty></scenario>");
    ScenarioLoadItem item(App(), CampaignPath);
    std::vector<float> progress;
    while (!item.IsDone())
    {
        // Lies outside the values expected below, so a step that left the progress unwritten would
        // show up in the comparison.
        float value = -1.0f;
        item.Step(&value);
        progress.push_back(value);
        // State 1 means that the parse is done and the document is held for the later states. At
        // the end it must be gone again, which the last check of this test covers.
        if (item.GetState() == 1)
        {
            EXPECT_NE(nullptr, item.GetDocument());
        }
    }
    // Four states, each worth a quarter. These fractions are exact in binary, so comparing floats
    // for equality is sound here.
    EXPECT_EQ((std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}), progress);
    EXPECT_EQ(RMGame::Difficulty::Casual, Game().GetDifficulty());
    EXPECT_EQ(nullptr, item.GetDocument());
}

TEST_F(ScenarioLoadItemTest, ShouldReadASavedGameBehindItsHeaderInEitherForm)
{
    for (const bool fastInfoset : {false, true})
    {
        std::ostringstream file;
        VX5SavedGame header;
        header.SetText(2, L"slot");
        header.SetThumbnail({1, 2, 3});
        // The header and the document share one stream with nothing between them, so the reader
        // has to find where the header ends before it can tell text from Fast Infoset.
        header.Write(file);
        VX5XMLTree document(L"scenario", new VX5XMLTree(L"difficulty"));
        document.FindChild(L"difficulty", false)->AddChild(new VX5XMLCData(L"expert"));
        if (fastInfoset)
            document.WriteFastInfoset(file);
        else
            document.WriteText(file, "");
        WriteCampaign(file.str());
        // Both rounds read "expert". Without this reset the second round would pass on the
        // difficulty that the first one left behind.
        Game().SetDifficulty(RMGame::Difficulty::Normal);
        ScenarioLoadItem item(App(), CampaignPath);
        EXPECT_EQ(ScenarioLoadItem::DoneState, RunStates(item));
        EXPECT_EQ(RMGame::Difficulty::Expert, Game().GetDifficulty()) << fastInfoset;
    }
}

// Refused while parsing: the running game is as it was.
struct ParseCase
{
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    // Null means that no file is written. Otherwise it is converted to std::string, which ends at
    // the first zero byte: the Gzip case writes three bytes, without the zero at its end.
    const char* bytes;
    // A part is enough, because the whole message also carries the path of the file.
    const wchar_t* part;
};

class ScenarioParseTest : public ScenarioLoadItemTest, public testing::WithParamInterface<ParseCase>
{
};

TEST_P(ScenarioParseTest, ShouldRefuseTheFileBeforeTheGameIsTouched)
{
    const ScopedSampleGameStrings strings;
    if (GetParam().bytes != nullptr)
        WriteCampaign(GetParam().bytes);
    // The difficulty and the faction mark the running game. Both must still be there after the
    // refusal, which shows that neither clearing nor loading has begun.
    Game().SetDifficulty(RMGame::Difficulty::Expert);
    AIAddFaction(*App(), Game(), "wardens");
    ScenarioLoadItem item(App(), CampaignPath);
    float progress = 0.0f;
    try
    {
        item.Step(&progress);
        // Records the failure without leaving the test, so the checks after the handler still run.
        // The handler takes the recoverable type alone; an exception of an unrelated type fails
        // the test by itself.
        ADD_FAILURE() << "the parse state took the file";
    }
    catch (const RMScenarioLoadRecoverableException& error)
    {
        EXPECT_NE(std::wstring::npos, error.GetMessage().find(GetParam().part)) << error.GetMessage();
        EXPECT_NE(std::wstring::npos, error.GetMessage().find(CampaignPath)) << error.GetMessage();
    }
    // A state counts only once it has succeeded, so a refused parse leaves the item at 0.
    EXPECT_EQ(0u, item.GetState());
    EXPECT_EQ(RMGame::Difficulty::Expert, Game().GetDifficulty());
    EXPECT_EQ(1u, Game().GetFactions().size());
}

// The version cases also fix the defaults: a lone minor 2 is reported as 1.2 and a lone major 2 as
// 2.0, so a missing major counts as 1 and a missing minor as 0.
INSTANTIATE_TEST_SUITE_P(
    Files, ScenarioParseTest,
    testing::Values(
        ParseCase{"Missing", nullptr, L"Could not open file"},
        ParseCase{"Empty", "<scenario/>", L"The scenario file holds no game."},
        ParseCase{"OnlyText", "<scenario>just words</scenario>", L"The scenario file holds no game."},
        ParseCase{"NotXML", "<scenario><difficulty>", L"could not be read"},
        ParseCase{"Gzip", "\x1f\x8b\x08\x00", L"VX5 was not built with gzip support"},
        ParseCase{"MinorTooNew", "<scenario><verminor>2</verminor></scenario>",
                  L"This savegame requires Quendral ver. 1.2 or greater to play."},
        ParseCase{"MajorTooNew", "<scenario><vermajor>2</vermajor></scenario>",
                  L"This savegame requires Quendral ver. 2.0 or greater to play."},
        ParseCase{"VersionNoNumber", "<scenario><verminor>x</verminor></scenario>", L"could not be read"}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The versions this program reads.
struct VersionCase
{
    const char* elements;
};

class ScenarioVersionTest : public ScenarioLoadItemTest, public testing::WithParamInterface<VersionCase>
{
};

TEST_P(ScenarioVersionTest, ShouldReadDocumentsUpToItsOwnVersion)
{
    // The first operand must be a std::string, since two character pointers cannot be added. The
    // version elements go before the difficulty, which then proves that the rest of the document
    // was read.
    WriteCampaign(std::string("<scenario>") + GetParam().elements +
                  "<difficulty>casual</difficulty></scenario>");
    ScenarioLoadItem item(App(), CampaignPath);
    EXPECT_EQ(ScenarioLoadItem::DoneState, RunStates(item));
    EXPECT_EQ(RMGame::Difficulty::Casual, Game().GetDifficulty());
}

// Version 1.1 is the highest accepted here and 1.2 is refused in the parse cases, so together they
// pin the limit. A new program version means changing both lists.
INSTANTIATE_TEST_SUITE_P(Versions, ScenarioVersionTest,
                         testing::Values(VersionCase{""},
                                         VersionCase{"<vermajor>1</vermajor><verminor>1</verminor>"},
                                         VersionCase{"<verminor>0</verminor>"}));

TEST_F(ScenarioLoadItemTest, ShouldLeaveAGameThatFailedAfterTheClearingClearedAndPaused)
{
    const ScopedSampleGameStrings strings;
    // Well-formed and with no version element, so it passes the parse. The faction it names does
    // not exist, which shows only when the load state looks for it.
    WriteCampaign(
        "<scenario><difficulty>casual</difficulty><playerfaction>nobody</playerfaction></scenario>");
    AIAddFaction(*App(), Game(), "wardens");
    ScenarioLoadItem item(App(), CampaignPath);
    float progress = 0.0f;
    // Parsing and clearing must both succeed, so they stand outside the try: an exception from
    // either fails the test.
    item.Step(&progress);
    item.Step(&progress);
    try
    {
        item.Step(&progress);
        ADD_FAILURE() << "the load state read a game without its player faction";
    }
    catch (const RMScenarioLoadRecoverableException&)
    {
        // This handler comes first because handlers are tried in order, and the one for
        // VX5Exception must not get to accept a recoverable error.
        ADD_FAILURE() << "a failure after the clearing is not recoverable";
    }
    catch (const VX5Exception& error)
    {
        // The message has to keep the cause and also say that the running game is gone.
        EXPECT_NE(std::wstring::npos, error.GetMessage().find(L"Player faction not found: nobody"));
        EXPECT_NE(std::wstring::npos, error.GetMessage().find(L"failed after the running game was cleared"));
    }
    // Two states were done and the third failed. The "wardens" added above are gone through the
    // clearing, and the game stays paused instead of running on empty.
    EXPECT_EQ(2u, item.GetState());
    EXPECT_TRUE(Game().GetFactions().empty());
    EXPECT_TRUE(Game().GetGameTime().IsPaused());
}

TEST_F(ScenarioLoadItemTest, ShouldNeverWriteToTheFileItReads)
{
    const std::string bytes = "<scenario><difficulty>expert</difficulty></scenario>";
    WriteCampaign(bytes);
    // Taken after the test's own write and before the item exists. The time is needed besides the
    // bytes, because rewriting the same content would leave the bytes equal.
    const auto before = std::filesystem::last_write_time(m_folder.Path() / "resources" / "campaign.xml");
    ScenarioLoadItem item(App(), CampaignPath);
    RunStates(item);
    // Binary mode keeps line ends untranslated, so the comparison is byte for byte.
    std::ifstream in(m_folder.Path() / "resources" / "campaign.xml", std::ios::binary);
    EXPECT_EQ(bytes, std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_EQ(before, std::filesystem::last_write_time(m_folder.Path() / "resources" / "campaign.xml"));
}
} // namespace
