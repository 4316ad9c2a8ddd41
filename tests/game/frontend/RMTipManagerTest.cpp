// Tests of the tip manager: the tip files, the tip names, the tutorial notices, the loading tips in turn
// and the saved shown flags.
#include "game/frontend/RMTipManager.h"

#include "game/RMLoadingTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMEventNotice.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The names of the test's string table, in the compiled lists' order, so that the article titles
// have codes.
constexpr const char* Names[] = {
    "ARTICLETITLE", "COMMAND", "CategoryTutorial_Tips", "Formatting", "TOOLTIP", "TipA", "TipB", "TipC", "TipD", "TipE",
    "tagevent", "CategoryTutorial_Tips::COMMAND", "CategoryTutorial_Tips::TOOLTIP", "Formatting::tagevent", "TipA::ARTICLETITLE",
    "TipB::ARTICLETITLE",
    "TipC::ARTICLETITLE", "TipD::ARTICLETITLE", "TipE::ARTICLETITLE"};

// The texts of the tips (TipA to TipE are tutorial texts, LoadA to LoadC loading tips) and the format
// of the news tag that a notice gets.
std::string LanguageFile(const std::string& tipA)
{
    // Each entry is a name line followed by its string line. The given text for TipA goes in
    // unchanged, so a test can pass one with or without paragraph tags.
    return "%%LANGUAGE=en\n"
           "%%NAME=CategoryTutorial_Tips::COMMAND\n%%STRING=Read on\n"
           "%%NAME=CategoryTutorial_Tips::TOOLTIP\n%%STRING=<p>A tip.</p>\n"
           "%%NAME=Formatting::tagevent\n%%STRING=News: %TEXT%\n"
           "%%NAME=TipA\n%%STRING=" + tipA + "\n"
           "%%NAME=TipB\n%%STRING=<p>Bee</p>\n%%NAME=TipC\n%%STRING=<p>Sea</p>\n"
           "%%NAME=TipD\n%%STRING=<p>Dee</p>\n%%NAME=TipE\n%%STRING=<p>Ee</p>\n"
           "%%NAME=TipA::ARTICLETITLE\n%%STRING=Title A\n%%NAME=TipB::ARTICLETITLE\n%%STRING=Title B\n"
           "%%NAME=TipC::ARTICLETITLE\n%%STRING=Title C\n%%NAME=TipD::ARTICLETITLE\n%%STRING=Title D\n"
           "%%NAME=TipE::ARTICLETITLE\n%%STRING=Title E\n"
           "%%NAME=LoadA\n%%STRING=First\n%%NAME=LoadB\n%%STRING=Second\n%%NAME=LoadC\n%%STRING=Third\n";
}

// The tips are placed inside the root as they are, so the caller writes whole tip elements with
// their id attributes.
std::string TutorialFile(const std::string& tips)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tutorialtips>\n" + tips + "</tutorialtips>\n";
}

std::string LoadingFile(const std::vector<std::string>& tips)
{
    // The entries are names of strings, not the texts themselves: {"LoadA", "LoadB"} gives two tip
    // elements in that order, which the manager later answers as "First" and "Second".
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<loadingtips>\n";
    for (const std::string& tip : tips)
        text += "<tip>" + tip + "</tip>\n";
    return text + "</loadingtips>\n";
}

class RMTipManagerTest : public RMLoadingFixture
{
protected:
    RMTipManagerTest() { UseTipText("<p>Aye</p>"); }

    void UseTipText(const std::string& tipA)
    {
        // Assigning through the reference replaces the shared game table in place, so a second
        // call starts from an empty table and not on top of the constructor's texts. Call it
        // before Load(), because loaded tips keep indexes into this table.
        VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
        table = VX5Language();
        table.RegisterNames(Names, VX5MakeNameCodes(Names));
        table.LoadLanguageContent("tips.str", LanguageFile(tipA), "en");
    }
    void WriteTutorialTips(const std::string& tips) const
    {
        // Only the file changes here; the manager takes up the tips at the next Load().
        m_folder.Write("resources/data/tutorialtips.xnt", TutorialFile(tips));
    }
    void WriteLoadingTips(const std::vector<std::string>& tips) const
    {
        m_folder.Write("resources/data/loadingtips.xnt", LoadingFile(tips));
    }
    RMTipManager& Tips() const { return Game().GetTips(); }
    std::string NextTip() const
    {
        // Each call also moves the nextLoadingTip setting on when there are loading tips, so two
        // calls in a row can give different texts.
        std::wstring text;
        Tips().GetNextLoadingTip().ToWString(text);
        return VX5ToNarrow(text);
    }

    // As a member it is constructed before the constructor's body runs, and so before UseTipText()
    // replaces the shared table.
    ScopedLanguageTables m_tables;
};

TEST_F(RMTipManagerTest, ShouldStartWithTwentyTwoUnnamedTipsAndNoLoadingTips)
{
    RMTipManager tips(App());
    for (uint32_t number = 0; number < RMTipManager::TutorialTipCount; ++number)
    {
        EXPECT_EQ(RMTipManager::NoString, tips.GetTutorialTip(number).stringIndex);
        EXPECT_FALSE(tips.GetTutorialTip(number).shown);
    }
    EXPECT_TRUE(tips.GetLoadingTips().empty());
    // Without an application Load() answers 0, while with one it answers 1 even when both tip
    // files are missing.
    EXPECT_EQ(0u, RMTipManager(nullptr).Load());
}

// The names of the tip table, each found by its number.
struct NameCase
{
    const char* name;
    uint32_t number;
};

class RMTipManagerNamesTest : public testing::TestWithParam<NameCase>
{
};

TEST_P(RMTipManagerNamesTest, ShouldFindTheTipOfExactlyThatName)
{
    // Checked in both directions, name to number and number to name, so an entry that moves in the
    // table fails here.
    EXPECT_EQ(GetParam().number, RMTipManager::FindTip(GetParam().name));
    EXPECT_EQ(std::string(GetParam().name), RMTipManager::TipNames[GetParam().number]);
}

// The empty name is an entry of its own, number 17, so an empty id is found and not refused.
INSTANTIATE_TEST_SUITE_P(Table, RMTipManagerNamesTest,
                         testing::Values(NameCase{"merginggenerals", 0}, NameCase{"outofgold", 6},
                                         NameCase{"milkripe", 16}, NameCase{"", 17}, NameCase{"walls", 18},
                                         NameCase{"quendralobjectives", 20}, NameCase{"homeless", 21}));

TEST(RMTipManagerFind, ShouldRefuseANameNotInTheTable)
{
    // Near misses of "walls": another case, a shorter and a longer spelling. They rule out a
    // lookup that ignores case or compares only a prefix.
    for (const char* name : {"Walls", "wall", "wallsx", "unknown"})
    {
        try
        {
            RMTipManager::FindTip(name);
            // FAIL() returns from the test and does not throw, so the handler below cannot hide a
            // missing exception.
            FAIL() << name;
        }
        catch (const VX5Exception& error)
        {
            EXPECT_EQ(L"Unknown tip: " + VX5ToWide(name), error.GetMessage());
        }
    }
}

TEST_F(RMTipManagerTest, ShouldTakeTheLaterOfTwoTipsOfOneNameAndAppendTheLoadingTipsAgain)
{
    // "walls" fills slot 18 twice and TipB, the later, stays; the empty id fills slot 17.
    WriteTutorialTips("<tip id=\"walls\">TipA</tip>\n<tip id=\"\">TipC</tip>\n<tip id=\"walls\">TipB</tip>\n");
    WriteLoadingTips({"LoadA", "LoadB"});
    EXPECT_EQ(1u, Tips().Load());
    EXPECT_EQ("TipB", Tips().GetTutorialTip(18).stringName);
    EXPECT_EQ(VX5Language::FindTable(VX5LanguageGameTable).FindIndex("TipB"), Tips().GetTutorialTip(18).stringIndex);
    EXPECT_EQ("TipC", Tips().GetTutorialTip(17).stringName);
    EXPECT_EQ(RMTipManager::NoString, Tips().GetTutorialTip(0).stringIndex);
    EXPECT_EQ((std::vector<std::string>{"LoadA", "LoadB"}), Tips().GetLoadingTips());
    // A second Load() does not clear the loading tips first, so two tips become four.
    Tips().Load();
    EXPECT_EQ((std::vector<std::string>{"LoadA", "LoadB", "LoadA", "LoadB"}), Tips().GetLoadingTips());
}

TEST_F(RMTipManagerTest, ShouldRefuseATipFileWithAnUnknownTipOrString)
{
    WriteTutorialTips("<tip id=\"dragons\">TipA</tip>\n");
    EXPECT_THROW(Tips().Load(), VX5Exception);
    // The id is known this time but the string is not in the language table, which raises the
    // language exception instead of the one for an unknown tip.
    WriteTutorialTips("<tip id=\"walls\">TipMissing</tip>\n");
    EXPECT_THROW(Tips().Load(), VX5LanguageException);
}

TEST_F(RMTipManagerTest, ShouldGiveNoTipsForMissingFilesAndFilesOfAnotherRoot)
{
    EXPECT_EQ(1u, Tips().Load());
    // Both files hold a well-formed tip under a root that is not their own. The root decides: the
    // contents are skipped without an error and Load() still answers 1.
    m_folder.Write("resources/data/tutorialtips.xnt",
                   "<?xml version=\"1.0\"?>\n<loadingtips>\n<tip id=\"walls\">TipA</tip>\n</loadingtips>\n");
    m_folder.Write("resources/data/loadingtips.xnt", "<?xml version=\"1.0\"?>\n<other>\n<tip>LoadA</tip>\n</other>\n");
    EXPECT_EQ(1u, Tips().Load());
    EXPECT_EQ(RMTipManager::NoString, Tips().GetTutorialTip(18).stringIndex);
    EXPECT_TRUE(Tips().GetLoadingTips().empty());
}

// The loading tips in turn: the setting before, then each answer and the setting after it.
struct LoadingCase
{
    const char* name;
    // How many of LoadA, LoadB and LoadC are written to the file; 0 writes no file at all.
    size_t tips;
    uint32_t setting;
    std::vector<std::string> answers;
    // Runs parallel to the answers: entry k is the setting after answer k, so both lists need the
    // same length.
    std::vector<uint32_t> settings;
};

// The fixture is already a gtest test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RMTipManagerLoadingTest : public RMTipManagerTest, public testing::WithParamInterface<LoadingCase>
{
};

TEST_P(RMTipManagerLoadingTest, ShouldTakeTheTipsInTurnWrappingAround)
{
    const std::vector<std::string> all = {"LoadA", "LoadB", "LoadC"};
    if (GetParam().tips > 0)
        WriteLoadingTips(std::vector<std::string>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(GetParam().tips)));
    Tips().Load();
    App()->GetSettings().nextLoadingTip = GetParam().setting;
    for (size_t k = 0; k < GetParam().answers.size(); ++k)
    {
        EXPECT_EQ(GetParam().answers[k], NextTip()) << k;
        EXPECT_EQ(GetParam().settings[k], App()->GetSettings().nextLoadingTip) << k;
    }
}

// The wrap happens on reading, not on storing. With three tips, setting 2 gives "Third" and stores
// 3; 3 is past the end, so the next answer is "First" and 1 is stored. Setting 7 also restarts at
// the first tip instead of taking 7 modulo 3, which would give "Second". Without tips the answer
// is empty and the setting stays 4.
INSTANTIATE_TEST_SUITE_P(
    Settings, RMTipManagerLoadingTest,
    testing::Values(LoadingCase{"ThreeFromTheThird", 3, 2, {"Third", "First", "Second"}, {3, 1, 2}},
                    LoadingCase{"PastTheEnd", 3, 7, {"First", "Second"}, {1, 2}},
                    LoadingCase{"AtTheEnd", 2, 2, {"First"}, {1}},
                    LoadingCase{"None", 0, 4, {"", ""}, {4, 4}}),
    [](const testing::TestParamInfo<LoadingCase>& info) { return std::string(info.param.name); });

// The paragraph a tip notice shows, from the tip's text.
struct ParagraphCase
{
    const char* name;
    const wchar_t* text;
    const wchar_t* paragraph;
};

class RMTipManagerParagraphTest : public RMTipManagerTest, public testing::WithParamInterface<ParagraphCase>
{
};

TEST_P(RMTipManagerParagraphTest, ShouldPostTheFirstParagraphOrTheTooltip)
{
    // The text has to be in the table before Load() looks up the string's index.
    UseTipText(VX5ToNarrow(GetParam().text));
    WriteTutorialTips("<tip id=\"forts\">TipA</tip>\n");
    Tips().Load();
    // ShowTip() posts only while a game scene exists, so the scene must be alive at the call.
    RMEntityGameScene scene(App());
    Tips().ShowTip(11);
    ASSERT_EQ(1u, Game().GetNotices().size());
    const RMEventNotice& notice = *Game().GetNotices().back();
    EXPECT_EQ(GetParam().paragraph, notice.GetText());
    const VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
    // The title and the headline share one string, found by adding "::ARTICLETITLE" to the name of
    // the tip's string.
    EXPECT_EQ(strings.FindIndex("TipA::ARTICLETITLE"), notice.GetTitleId());
    EXPECT_EQ(strings.FindIndex("TipA::ARTICLETITLE"), notice.GetHeadlineId());
    EXPECT_EQ(strings.FindIndex("CategoryTutorial_Tips::COMMAND"), notice.GetCommandId());
    EXPECT_EQ(51u, notice.GetPortraitSlot());
    EXPECT_EQ(51u, notice.GetMaskSlot());
    EXPECT_EQ(4u, notice.GetSound());
    EXPECT_TRUE(Tips().GetTutorialTip(11).shown);
    Game().GetNotices().clear();
}

// "Normal" drops the text before the first paragraph and the whole second one. Lacking either tag,
// the text gives way to the category's tooltip, "<p>A tip.</p>". In "ClosingFirst" both tags
// occur, so there is no fallback: the paragraph runs from the opening tag to the end of the text
// and is closed there.
INSTANTIATE_TEST_SUITE_P(
    Texts, RMTipManagerParagraphTest,
    testing::Values(ParagraphCase{"Normal", L"Intro <p>Hold the fort.</p> more <p>x</p>", L"<p>Hold the fort.</p>"},
                    ParagraphCase{"NoOpening", L"Hold the fort.</p>", L"<p>A tip.</p>"},
                    ParagraphCase{"NoClosing", L"<p>Hold the fort.", L"<p>A tip.</p>"},
                    ParagraphCase{"ClosingFirst", L"a</p> b <p>Hold the fort.", L"<p>Hold the fort.</p>"}),
    [](const testing::TestParamInfo<ParagraphCase>& info) { return std::string(info.param.name); });

TEST_F(RMTipManagerTest, ShouldPostATipOnceAndOnlyWhileAGameSceneExists)
{
    WriteTutorialTips("<tip id=\"winter\">TipB</tip>\n");
    Tips().Load();
    // A call without a scene must not set the shown flag, or the tip could never be posted once a
    // scene exists.
    Tips().ShowTip(15);
    EXPECT_FALSE(Tips().GetTutorialTip(15).shown) << "no game scene yet";
    EXPECT_TRUE(Game().GetNotices().empty());
    {
        RMEntityGameScene scene(App());
        Tips().ShowTip(15);
        // The flag set by the first call stops this one, so the count below stays at one.
        Tips().ShowTip(15);
        Tips().ShowTip(3); // named by no file
        EXPECT_EQ(1u, Game().GetNotices().size());
        EXPECT_EQ(L"<p>Bee</p>", Game().GetNotices().back()->GetText());
        EXPECT_FALSE(Tips().GetTutorialTip(3).shown);
    }
    Game().GetNotices().clear();
}

TEST_F(RMTipManagerTest, ShouldRefuseATipNumberOutsideTheTable)
{
    RMEntityGameScene scene(App());
    try
    {
        // The tips are numbered 0 to 21, so 22 is the first number past the end. With a scene
        // present, the refusal cannot be confused with the quiet return for want of one.
        Tips().ShowTip(22);
        FAIL();
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Unknown tip: 22", error.GetMessage());
    }
}

TEST_F(RMTipManagerTest, ShouldSaveAndRestoreTheShownTipsByName)
{
    // Three tips get strings but only 17 and 21 are shown, so tip 0 proves that saving goes by the
    // shown flag and not by having a string.
    WriteTutorialTips("<tip id=\"\">TipA</tip>\n<tip id=\"merginggenerals\">TipB</tip>\n<tip id=\"homeless\">TipC</tip>\n");
    Tips().Load();
    {
        RMEntityGameScene scene(App());
        Tips().ShowTip(17);
        Tips().ShowTip(21);
    }
    Game().GetNotices().clear();
    VX5XMLTree saved(L"tipmanager");
    Tips().SaveShown(saved);
    ASSERT_EQ(2u, saved.GetChildren().size());

    // This manager never loads the tip files: the flags are restored from the names in the tree
    // alone.
    RMTipManager restored(App());
    restored.LoadShown(saved);
    // Going through the whole table also proves that no other flag was set and that the empty name
    // of tip 17 survives the round trip.
    for (uint32_t number = 0; number < RMTipManager::TutorialTipCount; ++number)
        EXPECT_EQ(number == 17 || number == 21, restored.GetTutorialTip(number).shown) << number;

    // A saved name that is not in the table is refused with an exception, not skipped.
    VX5XMLTree unknown(L"tipmanager");
    auto* tip = new VX5XMLTree(L"tip");
    unknown.AddChild(tip);
    tip->SetAttribute(L"id", new VX5XMLCData(L"dragons"));
    EXPECT_THROW(restored.LoadShown(unknown), VX5Exception);
}
} // namespace
