// Tests of the encyclopedia: its home article, its history and buttons, what an article is built of, and the errors of a missing page.
#include "game/frontend/RMDialogTestSupport.h"
#include "game/frontend/RMPediaWindow.h"
#include "game/hud/RMCaptionManager.h"

#include "support/TestPaths.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Opens the encyclopedia through the dialog manager on a headless screen, with made-up articles in
// the same string table as the sample's, and checks what the window shows and records. The history
// holds table indices with 0 for home, so the tests turn names into indices before comparing. A
// button press is a click followed by one update of the window. Article mark-up is checked on a
// tree built directly, which leaves the shown page and the history alone. The error tests note the
// page, the history or the caption number first and compare afterwards.
constexpr int32_t Pedia = RMDialogManager::PediaSlot;

// Articles of the test's own beside the sample's: "PWa" in two categories, "PWb" in one, "PWc" in
// none and without a title, the two category articles with an index, a category nobody is in, a
// category without a title, and two articles of brigade numbers.
std::string PediaStrings()
{
    // The order of entries matters: PWa stands before PWb, and the index of PWcat1 is expected to
    // list Alpha before Beta for that reason. A title is an entry of its own, the article's name
    // followed by ::ARTICLETITLE, so leaving that entry out is what makes an article untitled.
    std::string text =
        "%%LANGUAGE=en\n"
        "%%NAME=PWa\n%%CATEGORY=PWcat1\n%%CATEGORY=PWcat2\n%%STRING=<p>Article A</p>\n"
        "%%NAME=PWa::ARTICLETITLE\n%%STRING=Alpha\n"
        "%%NAME=PWb\n%%CATEGORY=PWcat1\n%%STRING=<p>Article B</p>\n"
        "%%NAME=PWb::ARTICLETITLE\n%%STRING=Beta\n"
        "%%NAME=PWc\n%%STRING=<p>Article C</p>\n"
        "%%NAME=PWcat1\n%%STRING=<p>First: <span id='index'/></p>\n"
        "%%NAME=PWcat1::ARTICLETITLE\n%%STRING=One\n"
        "%%NAME=PWcat2\n%%STRING=<p>Second</p>\n"
        "%%NAME=PWcat2::ARTICLETITLE\n%%STRING=Two\n"
        "%%NAME=PWempty\n%%STRING=<p>Nobody: <span id='index'/></p>\n"
        "%%NAME=PWuntitled\n%%CATEGORY=PWnotitle\n%%STRING=<p>In a category without a title</p>\n"
        "%%NAME=PWunknownstats\n%%STRING=<p>Numbers: <span id='placeholder-stats' brigadetype='nosuch'>stale</span></p>\n"
        "%%NAME=PWnostats\n%%STRING=<p>Numbers: <span id='placeholder-stats'/></p>\n"
        "%%NAME=PWstats\n%%STRING=<p>Numbers: <span id='placeholder-stats' brigadetype='testline'>stale</span></p>\n";
    // Adds PWn1 to PWn52, enough to push one entry out of a history of fifty: the last article is
    // the current one and is not in the list, so 51 are recorded and one must go.
    for (int32_t i = 1; i <= 52; ++i)
        text += "%%NAME=PWn" + std::to_string(i) + "\n%%STRING=<p>Number " + std::to_string(i) + "</p>\n";
    return text;
}

// The sample game's strings and layouts on a headless screen, with the test's articles.
class RMPediaWindowTest : public RMDialogFixture
{
protected:
    RMPediaWindowTest()
    {
        // Both loads go into the one game table, so a test can open a sample article such as
        // PediaMarches as well as the test's own.
        VX5Language& strings = VX5Language::FindTable(VX5LanguageGameTable);
        strings.LoadLanguageFile(SampleGameFile("Resources/Entities/language.str"), "en");
        strings.LoadLanguageContent("pedia.str", PediaStrings(), "en");
    }

    // The number under which the history keeps an article. It depends on what is loaded, so tests
    // compare against a lookup and not against a fixed number.
    static uint32_t Index(const std::string& name) { return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name); }
    // Needs the dialog to be open, because the window is dereferenced. A window of another class
    // fails the test with std::bad_cast.
    RMPediaWindow& Pediawindow() const { return dynamic_cast<RMPediaWindow&>(*Window(Pedia)); }
    const RMPediaHistory& History() const { return Pediawindow().GetHistory(); }
    // Copied into vectors so that the expectations can be written as plain vector lists, oldest
    // entry first.
    std::vector<uint32_t> Back() const { return {History().GetBack().begin(), History().GetBack().end()}; }
    std::vector<uint32_t> Forward() const { return {History().GetForward().begin(), History().GetForward().end()}; }
    VX5EntityGUIButton& Button(const char* name) const
    {
        // The dialog must be open and the name must be a button of its layout, since both results
        // are dereferenced.
        return dynamic_cast<VX5EntityGUIButton&>(*Window(Pedia)->FindChild(name, VX5EntityGUIButtonType::ClassId, false));
    }
    // A click on the button, acted on in the window's next update.
    void Press(const char* name) const
    {
        Button(name).Click();
        Pediawindow().Think(0.0f);
    }
    std::wstring Shown() const { return PageText(Pedia, "Message"); }
    // The article's mark-up as the window builds it.
    std::string Built(const std::string& name) const
    {
        std::stringbuf text;
        // Builds without navigating: neither the current article nor the shown page has to be the
        // one asked for. The pointer keeps the tree alive until its children are written out; the
        // root's own tag is not part of the result.
        const std::unique_ptr<VX5XMLTree> article = Pediawindow().BuildArticle(Index(name));
        for (const VX5XMLElement* child : article->GetChildren())
            child->WriteContent(text);
        return text.str();
    }
    std::string CaptionText() const
    {
        const RMCaptionManager& captions = m_scene->GetCaptionManager();
        if (captions.GetErrorCaption().text == nullptr)
            return "(none)";
        std::stringbuf text;
        captions.GetErrorCaption().text->WriteContent(text);
        return text.str();
    }
    // Goes up by one with a raised error caption, so comparing it before and after a call tells a
    // new caption from one that was already there.
    uint32_t CaptionId() const { return m_scene->GetCaptionManager().GetErrorCaption().id; }
};

// ---- Opening and the history

TEST_F(RMPediaWindowTest, ShouldOpenAtTheSamplesHomeArticleWithBackAndForwardDisabled)
{
    Dialogs().OpenPedia(0);
    ASSERT_NE(Window(Pedia), nullptr);
    EXPECT_EQ(Window(Pedia)->GetTitle(), L"Chronicle of the realm");
    EXPECT_EQ(History().GetCurrent(), 0u);
    EXPECT_TRUE(Button("BackButton").IsDisabled());
    EXPECT_TRUE(Button("ForwardButton").IsDisabled());
    const std::wstring shown = Shown();
    EXPECT_NE(shown.find(L"<h2>Contents</h2>"), std::wstring::npos) << VX5ToNarrow(shown);
    EXPECT_NE(shown.find(L"href='PediaLands'"), std::wstring::npos) << "the index of the home article";
    EXPECT_NE(shown.find(L"href='PediaWarfare'"), std::wstring::npos);

    // From home, the home article is not recorded.
    Dialogs().OpenPediaArticle(std::string("PWa"));
    // Going from 0 to PWa must leave the list empty, so Back stays disabled although an article
    // has been opened.
    EXPECT_TRUE(Back().empty());
    EXPECT_TRUE(Button("BackButton").IsDisabled());
}

TEST_F(RMPediaWindowTest, ShouldStepBackTwiceAndForwardOnceThroughThreeArticles)
{
    for (const char* name : {"PWa", "PWb", "PWc"})
        Dialogs().OpenPediaArticle(std::string(name));
    const uint32_t a = Index("PWa"), b = Index("PWb"), c = Index("PWc");
    // Opening PWa from home records nothing, PWb records PWa, and PWc records PWb. PWc itself is
    // current and therefore in neither list.
    EXPECT_EQ(Back(), (std::vector<uint32_t>{a, b}));
    EXPECT_EQ(History().GetCurrent(), c);

    Press("BackButton");
    EXPECT_EQ(History().GetCurrent(), b);
    EXPECT_EQ(Forward(), (std::vector<uint32_t>{c}));
    EXPECT_FALSE(Button("ForwardButton").IsDisabled());
    EXPECT_NE(Shown().find(L"Article B"), std::wstring::npos);

    Press("BackButton");
    EXPECT_EQ(History().GetCurrent(), a);
    EXPECT_TRUE(Back().empty());
    // The nearest step comes first: b was left last and is put in front of c, so Forward returns
    // to b before c.
    EXPECT_EQ(Forward(), (std::vector<uint32_t>{b, c}));
    EXPECT_TRUE(Button("BackButton").IsDisabled());

    // Pressed while disabled and with an empty list; the current article must survive it.
    Press("BackButton");
    EXPECT_EQ(History().GetCurrent(), a) << "nothing to go back to";

    Press("ForwardButton");
    EXPECT_EQ(History().GetCurrent(), b);
    EXPECT_EQ(Back(), (std::vector<uint32_t>{a}));
    EXPECT_EQ(Forward(), (std::vector<uint32_t>{c}));
    EXPECT_NE(Shown().find(L"Article B"), std::wstring::npos);

    // A new article empties the forward history; the same one again records nothing.
    Dialogs().OpenPediaArticle(std::string("PWa"));
    Dialogs().OpenPediaArticle(std::string("PWa"));
    EXPECT_TRUE(Forward().empty());
    EXPECT_TRUE(Button("ForwardButton").IsDisabled());
    // Before the two calls the list held a and the current article was b. The first call records
    // b, the second finds PWa already current and adds nothing. So a may stand in the list and be
    // current at once.
    EXPECT_EQ(Back(), (std::vector<uint32_t>{a, b}));
}

TEST_F(RMPediaWindowTest, ShouldKeepTheFiftyNewestOfFiftyTwoArticles)
{
    for (int32_t i = 1; i <= 52; ++i)
        Dialogs().OpenPediaArticle("PWn" + std::to_string(i));
    ASSERT_EQ(Back().size(), 50u);
    // PWn1 to PWn51 were recorded in turn and the oldest fell out, which leaves PWn2 to PWn51,
    // exactly 50.
    EXPECT_EQ(Back().front(), Index("PWn2"));
    EXPECT_EQ(Back().back(), Index("PWn51"));
}

TEST_F(RMPediaWindowTest, ShouldRecordTheArticleLeftForHome)
{
    Dialogs().OpenPediaArticle(std::string("PWa"));
    Press("HomeButton");
    EXPECT_EQ(History().GetCurrent(), 0u);
    // Home counts as a navigation like opening an article: PWa goes into the back list and the
    // button becomes usable.
    EXPECT_EQ(Back(), (std::vector<uint32_t>{Index("PWa")}));
    EXPECT_FALSE(Button("BackButton").IsDisabled());
    EXPECT_NE(Shown().find(L"The chronicle keeps"), std::wstring::npos);
}

// ---- Building an article

struct ArticleCase
{
    // Becomes part of the test's name, so GoogleTest needs it unique and made of letters, digits
    // and underscores.
    const char* name;
    const char* article;
    // Fragments that must occur in the built mark-up. Each is matched as one unbroken piece, so
    // the order of the elements inside it is checked too.
    std::vector<const char*> present;
    // Fragments that must not occur, for parts the article gives no reason to add.
    std::vector<const char*> absent;
};

class RMPediaArticleTest : public RMPediaWindowTest, public testing::WithParamInterface<ArticleCase>
{
};

TEST_P(RMPediaArticleTest, ShouldAddTheTitleTheIndexAndTheCategories)
{
    // Building needs an open window. It stays at home here, so the result comes from the article
    // asked for and not from the page on show.
    Dialogs().OpenPedia(0);
    const std::string built = Built(GetParam().article);
    for (const char* text : GetParam().present)
        EXPECT_NE(built.find(text), std::string::npos) << text << " in " << built;
    for (const char* text : GetParam().absent)
        EXPECT_EQ(built.find(text), std::string::npos) << text << " in " << built;
}

// PWcat1 is a category but in none itself, so it gets an index and no category line. PWempty keeps
// its index span with an empty list inside, written as a self-closing dl.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMPediaArticleTest,
    testing::Values(
        ArticleCase{"TitleAndTwoCategories",
                    "PWa",
                    {"<h2>Alpha</h2><p>Article A</p>",
                     "<br/><p><size em='1.25'><b>Categories: </b><a href='PWcat1'>One</a> | <a href='PWcat2'>Two</a></size></p>"},
                    {}},
        ArticleCase{"NoTitleNoCategory", "PWc", {"<p>Article C</p>"}, {"<h2>", "Categories"}},
        ArticleCase{"IndexInFileOrder",
                    "PWcat1",
                    {"<span id='index'><size em='1.25'><dl><dd><a href='PWa'>Alpha</a></dd><dd><a href='PWb'>Beta</a></dd></dl></size></span>"},
                    {"Categories"}},
        ArticleCase{"EmptyCategory", "PWempty", {"<span id='index'><size em='1.25'><dl/></size></span>"}, {"<dd>"}},
        ArticleCase{"SampleArticleInTwoCategories",
                    "PediaMarches",
                    {"<h2>The Tarvic Marches</h2>", "<a href='PediaLands'>Lands</a> | <a href='PediaWarfare'>Warfare</a>"},
                    {}}),
    [](const testing::TestParamInfo<ArticleCase>& info) { return std::string(info.param.name); });

TEST_F(RMPediaWindowTest, ShouldFillTheBrigadeNumbersOfAKnownType)
{
    // Has to come before the article is built, or testline would be an unknown type and building
    // would fail. The definition gives no values of its own.
    App()->GetEntityManager()->DefineType({.className = "brigade", .typeName = "testline"});
    Dialogs().OpenPedia(0);
    const std::string built = Built("PWstats");
    // This word is the span's content in the source text. Its absence shows that the numbers
    // replace the old content and are not added to it.
    EXPECT_EQ(built.find("stale"), std::string::npos) << built;
    // The type's block: its size, and the lowest skill word for the skills it lacks.
    EXPECT_NE(built.find("<a href='BrigadeStats'>Size:</a>"), std::string::npos) << built;
    EXPECT_NE(built.find("<i>Poor</i>"), std::string::npos) << built;
    // The type's internal name must not show up as a paragraph of the block.
    EXPECT_EQ(built.find("<p>testline</p>"), std::string::npos) << built;
}

struct StatsCase
{
    const char* article;
    // The whole message, with the type in the first brackets. A span without the brigadetype
    // attribute leaves them empty.
    const char* message;
};

class RMPediaStatsErrorTest : public RMPediaWindowTest, public testing::WithParamInterface<StatsCase>
{
};

TEST_P(RMPediaStatsErrorTest, ShouldFailAnUnknownBrigadeTypeAndLeaveWhatWasShown)
{
    Dialogs().OpenPediaArticle(std::string("PWa"));
    // Taken after PWa is shown and before the failing call, so the comparison below covers just
    // that call.
    const std::wstring before = Shown();
    try
    {
        Dialogs().OpenPediaArticle(std::string(GetParam().article));
        ADD_FAILURE() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(History().GetCurrent(), Index("PWa"));
    // PWa was opened from home, so the list was empty. Had the failed article been recorded as a
    // navigation, PWa would now be in it.
    EXPECT_TRUE(Back().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMPediaStatsErrorTest,
    testing::Values(StatsCase{"PWunknownstats", "Unknown brigade stat reference (nosuch) in pedia article (PWunknownstats)."},
                    StatsCase{"PWnostats", "Unknown brigade stat reference () in pedia article (PWnostats)."}));

// ---- Pages that are not found

struct NotFoundCase
{
    const char* name;
    // Wide, unlike the names in the other tests, so that it can hold characters a one-byte string
    // cannot.
    std::wstring article;
};

class RMPediaNotFoundTest : public RMPediaWindowTest, public testing::WithParamInterface<NotFoundCase>
{
};

TEST_P(RMPediaNotFoundTest, ShouldShowThatThePageIsNotFoundAndRaiseNothing)
{
    Dialogs().OpenPediaArticle(std::string("PWa"));
    // Read after the good article is open, so the difference of one belongs to the page that is
    // not found.
    const uint32_t before = CaptionId();
    EXPECT_NO_THROW(Dialogs().OpenPediaArticle(GetParam().article));
    EXPECT_EQ(CaptionId(), before + 1);
    EXPECT_NE(CaptionText().find("<p>Page Not Found.</p>"), std::string::npos) << CaptionText();
    EXPECT_TRUE(Dialogs().IsDialogOpen(Pedia));
    EXPECT_EQ(History().GetCurrent(), Index("PWa"));
}

// PWuntitled does exist, but its category has no title to show, and that is reported like an
// unknown name. 0x100 is the first value above 255, and 0x7FFFFFFF lies beyond the last Unicode
// code point, 0x10FFFF.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMPediaNotFoundTest,
    testing::Values(NotFoundCase{"UnknownName", L"NoSuchArticle"},
                    NotFoundCase{"CategoryWithoutTitle", L"PWuntitled"},
                    NotFoundCase{"CharacterAbove255", L"PW\u0100a"},
                    NotFoundCase{"CharacterBeyondEveryEncoding", std::wstring(L"PW") + static_cast<wchar_t>(0x7FFFFFFF)}),
    [](const testing::TestParamInfo<NotFoundCase>& info) { return std::string(info.param.name); });

TEST_F(RMPediaWindowTest, ShouldFailItsSetUpWithoutItsButtons)
{
    // A layout with the text page and no button at all, so the window's set-up has to stop at a
    // button.
    m_folder.Write("resources/entities/gui/dialogs/bare pedia.xnt",
                   "<?xml version=\"1.0\"?>\n<entity><class>RMPediaWindow</class><type>barepedia</type>"
                   "<guielement><ent type=\"stringlist\">guipage, dialogtext</ent><name>Message</name>"
                   "<pos type=\"stringlist\">0, 0, 0.4, 0.3</pos></guielement></entity>\n");
    App()->GetEntityManager()->LoadEntityFile(VX5FileReference(L"resources\\entities\\gui\\dialogs\\bare pedia.xnt"));
    // Points the encyclopedia's slot at the bare layout. It must happen before the dialog is
    // opened, since that is when the window is made from this type.
    Dialogs().GetDialogDef(Pedia).spec.typeName = "barepedia";
    try
    {
        Dialogs().OpenPedia(0);
        ADD_FAILURE() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ(error.what(), "Dialog control not found: BackButton");
    }
    // The failed window must not stay in its slot, where later calls would take the encyclopedia
    // for open.
    EXPECT_EQ(Window(Pedia), nullptr);
}
} // namespace
