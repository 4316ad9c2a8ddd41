// Tests of the options scene and its list: the set-up and its missing pages, the page tabs, the fill rules and
// the link bounds, the locked difficulty, cancel, apply with and without a trial display mode, and the
// choices that wait for a restart.
#include "game/frontend/RMOptionsScene.h"

#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMFrontEndTestSupport.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FourCC.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Each test opens the scene by a click in the title menu, then works it by link ids on its three
// pages: Header for the tabs, OptionsList for the values and Footer for apply and cancel. The
// scene edits its own settings, while App()->GetSettings() holds the live ones, so tests compare
// the two to see what was handed over.
class RMOptionsSceneTest : public RMFrontEndFixture
{
protected:
    // The options scene opened from a menu of that role.
    RMOptionsScene& Open(bool startMenu = false)
    {
        // Kept in the member because later steps look for the scene under this menu and check the
        // menu's own links.
        m_title = &OpenTitle(startMenu);
        ClickEntry(*m_title, L"options");
        auto* scene = dynamic_cast<RMOptionsScene*>(m_title->FindChild("RMOptionsScene", VX5FourCC("UNKN"), true));
        EXPECT_NE(nullptr, scene);
        return *scene;
    }
    static VX5EntityGUIPageLayout& Page(RMOptionsScene& scene, const char* name)
    {
        return *scene.FindPageLayout(name, true);
    }
    // A click on a link of the list, or of the header or footer.
    static void Click(RMOptionsScene& scene, const wchar_t* id, const char* page = "OptionsList")
    {
        // A link that can't be clicked fails the test here with its id. The ASSERT leaves only
        // this helper, so the calling test goes on.
        ASSERT_TRUE(Page(scene, page).ClickLink(id)) << id;
    }
    // The text of the list's element of that id: its character data and numbers, written out.
    static std::wstring Shown(RMOptionsScene& scene, const wchar_t* id)
    {
        // A missing element gives "(none)", while one that is there but has no children gives an
        // empty text. Tests use the first to tell which form of a page is showing.
        const VX5XMLTree* element = Page(scene, "OptionsList").GetDocument().FindChildByAttribute(id, true);
        if (element == nullptr)
            return L"(none)";
        std::ostringstream text;
        for (const VX5XMLElement* child : element->GetChildren())
            child->WriteContent(text);
        return VX5ToWide(text.str());
    }
    // True only for an element whose visible attribute is there and true. A missing element or a
    // missing attribute counts as not visible.
    static bool Visible(RMOptionsScene& scene, const wchar_t* id)
    {
        const VX5XMLTree* element = Page(scene, "OptionsList").GetDocument().FindChildByAttribute(id, true);
        const VX5XMLDataAny* visible = element != nullptr ? element->GetAttribute(L"visible") : nullptr;
        return visible != nullptr && visible->GetBool();
    }
    // Tells whether anything was saved: the tests expect the file after an apply that commits, and
    // none after a cancel or an expired trial.
    bool SettingsFileExists() const { return fs::exists(fs::path(VX5ToNarrow(RMSettings::GetFilePath(*App()->GetFileManager())))); }
    // Frames of that time until the scene has left its parent (at most a thousand).
    bool RunUntilGone(float milliseconds)
    {
        for (int frame = 0; frame < 1000; ++frame)
        {
            // Looks before each frame, so a scene that is already gone costs no frame. A thousand
            // frames of 100 ms are 100 seconds of game time, a limit that keeps a scene which
            // never leaves from hanging the test.
            if (m_title->FindChild("RMOptionsScene", VX5FourCC("UNKN"), true) == nullptr)
                return true;
            Root().Think(milliseconds);
        }
        return false;
    }

    // Null until Open sets it; RunUntilGone needs it set.
    RMTitleSceneWindow* m_title = nullptr;
};

// ---- Set-up and pages

TEST_F(RMOptionsSceneTest, ShouldOpenOnTheBasicGraphicsPageFadingInOverTheMenu)
{
    RMOptionsScene& scene = Open(true);
    EXPECT_EQ(RMOptionsScene::GraphicsPage, scene.GetPage());
    EXPECT_FALSE(scene.IsAdvancedGraphics());
    // No frame has run since the click, so the scene is still fully transparent, and the positive
    // rate shows that the fade-in has begun.
    EXPECT_EQ(0.0f, scene.GetAlpha());
    EXPECT_GT(scene.GetFadeRate(), 0.0f);
    EXPECT_NE(L"(none)", Shown(scene, L"detail"));
    // The menu's entry is a colour element instead of a link while the options are open. The
    // cancel test expects it to be a link again.
    EXPECT_EQ(L"colour", ElementName(*m_title->FindPageLayout("Buttons", true), L"options"));
    EXPECT_TRUE(Page(scene, "OptionsList").GetPageTexture().GetWrap());
}

class RMOptionsMissingPageTest : public RMOptionsSceneTest, public testing::WithParamInterface<const char*>
{
};

// Renames one page in a copy of the layout, so that the scene is complete but for that page, and
// expects the error to name it.
TEST_P(RMOptionsMissingPageTest, ShouldFailTheSetUpNamingTheMissingPage)
{
    std::string layout = RMHeadlessFrontEndLayout("scenes/options scene.xnt", {});
    const std::string element = std::string("<name>") + GetParam() + "</name>";
    // If the layout doesn't hold the name, find returns npos and replace throws, so the test can't
    // go on with an unchanged layout.
    layout.replace(layout.find(element), element.size(), "<name>Renamed</name>");
    m_folder.Write("resources/entities/gui/scenes/options scene.xnt", layout);
    RMTitleSceneWindow& title = OpenTitle(false);
    try
    {
        ClickEntry(title, L"options");
        // Reached only if the click brings no error; FAIL then leaves the test.
        FAIL() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_EQ(L"Front-end control not found: " + VX5ToWide(GetParam()), error.GetMessage());
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, RMOptionsMissingPageTest, testing::Values("Header", "Footer", "OptionsList"));

// Walks through the pages and returns to two of them. The volume changed on the sound page and the
// advanced form of the graphics page must both survive the visits in between.
TEST_F(RMOptionsSceneTest, ShouldSwitchPagesByTheTabsAndKeepTheEditsOfOtherPages)
{
    RMOptionsScene& scene = Open();
    Click(scene, L"graphicsadvanced");
    EXPECT_NE(L"(none)", Shown(scene, L"texture"));
    Click(scene, L"sound", "Header");
    EXPECT_EQ(RMOptionsScene::SoundPage, scene.GetPage());
    // One step down, from 100 to 95; the value is read again after the gameplay and controls pages
    // have replaced the list.
    Click(scene, L"masterprev");
    Click(scene, L"gameplay", "Header");
    EXPECT_EQ(RMOptionsScene::GameplayPage, scene.GetPage());
    // The controls link is in the list of the gameplay page, not in the header, so that page has
    // to be open first.
    Click(scene, L"controls");
    EXPECT_EQ(RMOptionsScene::ControlsPage, scene.GetPage());
    EXPECT_FALSE(Page(scene, "OptionsList").GetPageTexture().GetWrap()) << "the controls page does not wrap";
    const VX5XMLTree* key = Page(scene, "OptionsList").GetDocument().FindChild(L"key-placeholder", true);
    ASSERT_NE(nullptr, key);
    // The placeholder stays in the document as an element, and the scene puts the key rows inside
    // it as children.
    EXPECT_FALSE(key->GetChildren().empty()) << "the keys are filled in";
    Click(scene, L"sound", "Header");
    EXPECT_EQ(L"95", Shown(scene, L"master"));
    Click(scene, L"graphics", "Header");
    EXPECT_TRUE(scene.IsAdvancedGraphics()) << "the graphics page comes back in its last form";
}

// ---- Fill rules and link bounds

struct BoundCase
{
    const char* name;
    // Changes the live settings before the scene opens, which sets the value the scene starts
    // from.
    std::function<void(RMSettings&)> before;
    // Clicked in this order; an empty list checks the value as it is first shown.
    std::vector<const wchar_t*> clicks;
    const wchar_t* shownId;
    // A function and not a text, because the cases are built before a test runs, while the lookup
    // by RMFrontEndText has to wait for the test body.
    std::function<std::wstring()> shown;
};

class RMOptionsBoundTest : public RMOptionsSceneTest, public testing::WithParamInterface<BoundCase>
{
};

TEST_P(RMOptionsBoundTest, ShouldStepWithinTheRangeAndShowTheValue)
{
    // Has to come before Open, since the scene takes its starting values from the live settings
    // when it opens.
    GetParam().before(App()->GetSettings());
    RMOptionsScene& scene = Open();
    // The volumes are on the sound page, the rest of the table on the gameplay page.
    Click(scene, std::wstring(GetParam().shownId) == L"master" ? L"sound" : L"gameplay", "Header");
    // The ids may repeat, and each one is a separate step: five clicks down from 250 reach 50 with
    // the fourth, and the fifth must leave it there.
    for (const wchar_t* id : GetParam().clicks)
        Click(scene, id);
    EXPECT_EQ(GetParam().shown(), Shown(scene, GetParam().shownId));
}

// These helpers capture the pointer and not the characters, so their argument must outlive the
// table, as a string literal does.
const auto Text = [](const char* name) { return [name]() { return RMFrontEndText(name); }; };
const auto Value = [](const wchar_t* value) { return [value]() { return std::wstring(value); }; };
const auto Minutes = [](const wchar_t* minutes) {
    return [minutes]() {
        std::wstring text = RMFrontEndText("MenuOptionsAutoSaveFrequency");
        // Nine is the length of "%MINUTES%". A text without that placeholder makes replace throw
        // instead of passing unnoticed.
        return text.replace(text.find(L"%MINUTES%"), 9, minutes);
    };
};

// Numbers stop at their ends while the pan styles wrap round. The auto-save interval moves by 5
// from wherever it stands, so 3 goes up to 8 and not to 5, and down to 0, which is shown as
// disabled. Volumes are stored in decibels but shown from 0 to 100 in steps of 5: 0 dB reads 100,
// and -100 dB reads 0.
INSTANTIATE_TEST_SUITE_P(
    Bounds, RMOptionsBoundTest,
    testing::Values(
        BoundCase{"AutoSaveFrequencyOff", [](RMSettings& s) { s.autoSaveFrequencyMinutes = 0; }, {}, L"autosavefreq",
                  Text("MenuOptionsAutoSaveDisabled")},
        BoundCase{"AutoSaveFrequencyOneUpFromOff", [](RMSettings& s) { s.autoSaveFrequencyMinutes = 0; },
                  {L"autosavefreqnext"}, L"autosavefreq", Minutes(L"5")},
        BoundCase{"AutoSaveFrequencyThreeDown", [](RMSettings& s) { s.autoSaveFrequencyMinutes = 3; },
                  {L"autosavefreqprev"}, L"autosavefreq", Text("MenuOptionsAutoSaveDisabled")},
        BoundCase{"AutoSaveFrequencyThreeUp", [](RMSettings& s) { s.autoSaveFrequencyMinutes = 3; },
                  {L"autosavefreqnext"}, L"autosavefreq", Minutes(L"8")},
        BoundCase{"AutoSaveFrequencyTo120", [](RMSettings& s) { s.autoSaveFrequencyMinutes = 115; },
                  {L"autosavefreqnext"}, L"autosavefreq", Minutes(L"120")},
        BoundCase{"AutoSaveFrequencyStaysAt120", [](RMSettings& s) { s.autoSaveFrequencyMinutes = 120; },
                  {L"autosavefreqnext"}, L"autosavefreq", Minutes(L"120")},
        BoundCase{"DoubleClickDownTo50", [](RMSettings& s) { s.msecDoubleClick = VX5MsecTime(250); },
                  {L"doubleclickdelayprev", L"doubleclickdelayprev", L"doubleclickdelayprev", L"doubleclickdelayprev",
                   L"doubleclickdelayprev"},
                  L"doubleclickdelay", Value(L"50")},
        BoundCase{"DoubleClickDownOnce", [](RMSettings& s) { s.msecDoubleClick = VX5MsecTime(250); },
                  {L"doubleclickdelayprev"}, L"doubleclickdelay", Value(L"200")},
        BoundCase{"DoubleClickUpTo1000", [](RMSettings& s) { s.msecDoubleClick = VX5MsecTime(900); },
                  {L"doubleclickdelaynext", L"doubleclickdelaynext", L"doubleclickdelaynext"}, L"doubleclickdelay",
                  Value(L"1000")},
        BoundCase{"QuickSaveSlotsStopAt1", [](RMSettings& s) { s.numQuickSaveSlots = 1; }, {L"quicksaveslotsprev"},
                  L"quicksaveslots", Value(L"1")},
        BoundCase{"QuickSaveSlotsStopAt100", [](RMSettings& s) { s.numQuickSaveSlots = 100; }, {L"quicksaveslotsnext"},
                  L"quicksaveslots", Value(L"100")},
        BoundCase{"AutoSaveSlotsStopAt0", [](RMSettings& s) { s.numAutoSaveSlots = 0; }, {L"autosaveslotsprev"},
                  L"autosaveslots", Text("MenuOptionsAutoSaveDisabled")},
        BoundCase{"AutoSaveSlotsStopAt100", [](RMSettings& s) { s.numAutoSaveSlots = 100; }, {L"autosaveslotsnext"},
                  L"autosaveslots", Value(L"100")},
        BoundCase{"VolumeStaysAt100", [](RMSettings& s) { s.masterVolume = 0.0f; }, {L"masternext"}, L"master",
                  Value(L"100")},
        BoundCase{"VolumeAtItsLowest", [](RMSettings& s) { s.masterVolume = -100.0f; }, {}, L"master", Value(L"0")},
        BoundCase{"VolumeOneUpFromTheLowest", [](RMSettings& s) { s.masterVolume = -100.0f; }, {L"masternext"},
                  L"master", Value(L"5")},
        BoundCase{"EdgePanWrapsForward", [](RMSettings& s) { s.edgePanStyle = RMSettings::EdgePanStyle::Push; },
                  {L"edgepannext"}, L"edgepan", Text("MenuOptionsEdgePanOff")},
        BoundCase{"MousePanWrapsBack", [](RMSettings& s) { s.mousePanStyle = RMSettings::MousePanStyle::Terrain; },
                  {L"mousepanprev"}, L"mousepan", Text("MenuOptionsMousePanCamera")}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.name); });

// With three entries, next from 2 gives 0 and previous from 0 gives 2. An index of -1 stands for a
// current value that matches no entry: next then starts at the first entry and previous at the
// last.
TEST(RMOptionsSceneCycle, ShouldWrapBothWaysAndStartFromTheEndsWithoutAMatch)
{
    struct Case
    {
        int32_t from;
        bool previous;
        int32_t expected;
    };
    for (const Case& c : {Case{2, false, 0}, Case{0, true, 2}, Case{1, false, 2}, Case{1, true, 0}, Case{-1, true, 2},
                          Case{-1, false, 0}})
    {
        int32_t value = c.from;
        // The cycle functions reach the value only through these two callbacks, so a plain local
        // is enough to test them without a scene.
        const auto get = [&value]() { return value; };
        const auto set = [&value](int32_t index) { value = index; };
        c.previous ? RMOptionsScene::CyclePrevious(get, set, 3) : RMOptionsScene::CycleNext(get, set, 3);
        EXPECT_EQ(c.expected, value) << c.from << (c.previous ? " previous" : " next");
    }
}

// The gain halves with each 10 dB: -10 dB gives 0.5, and a gain of 0.25 is stored as -20 dB. A
// gain of 0.001 would be about -99.7 dB, but what is stored stops at -80.
TEST(RMSettingsVolumeGain, ShouldClampTheGainAndStoreItsDecibels)
{
    RMSettings settings;
    settings.musicVolume = -10.0f;
    EXPECT_FLOAT_EQ(0.5f, settings.GetVolumeGain(4));
    settings.SetVolumeGain(4, 0.25f);
    EXPECT_FLOAT_EQ(-20.0f, settings.musicVolume);
    settings.SetVolumeGain(0, 0.001f);
    EXPECT_EQ(-80.0f, settings.masterVolume);
    // The index 6 gives silence here, not an error.
    EXPECT_EQ(0.0f, settings.GetVolumeGain(6));
}

TEST_F(RMOptionsSceneTest, ShouldLockTheDifficultyFromTheStartUpMenu)
{
    RMOptionsScene& scene = Open(true);
    Click(scene, L"gameplay", "Header");
    // The click itself is accepted, as the helper requires, but the difficulty stays at 1.
    Click(scene, L"difficultynext");
    EXPECT_EQ(1, scene.GetDifficulty());
    EXPECT_EQ(L"colour", ElementName(Page(scene, "OptionsList"), L"difficultycolour"));
    // The arrows exist in two forms in the page. The locked page has the disabled image as a real
    // img, and the normal one is left as a placeholder.
    EXPECT_EQ(L"img", ElementName(Page(scene, "OptionsList"), L"difficultyleftdisabled"));
    EXPECT_EQ(L"img-placeholder", ElementName(Page(scene, "OptionsList"), L"difficultyleftnormal"));
}

// Starts at Normal, which is index 1: two steps forward go to 2 and wrap to 0, shown as Casual,
// and one step back wraps to 2. The game keeps Normal through all of this and gets Expert, index
// 2, with the apply.
TEST_F(RMOptionsSceneTest, ShouldChangeTheDifficultyInGameWrappingAndHandItOverOnApply)
{
    RMOptionsScene& scene = Open(false);
    Click(scene, L"gameplay", "Header");
    Click(scene, L"difficultynext");
    Click(scene, L"difficultynext");
    EXPECT_EQ(0, scene.GetDifficulty());
    EXPECT_EQ(RMFrontEndText("MenuOptionsDifficultyCasual"), Shown(scene, L"difficulty"));
    Click(scene, L"difficultyprev");
    EXPECT_EQ(2, scene.GetDifficulty());
    EXPECT_EQ(RMGame::Difficulty::Normal, Game().GetDifficulty());
    Click(scene, L"apply", "Footer");
    EXPECT_EQ(RMGame::Difficulty::Expert, Game().GetDifficulty());
}

// ---- Cancel, apply and the trial mode

TEST_F(RMOptionsSceneTest, ShouldWriteNothingOnCancel)
{
    RMOptionsScene& scene = Open();
    Click(scene, L"sound", "Header");
    Click(scene, L"masterprev");
    Click(scene, L"cancel", "Footer");
    EXPECT_TRUE(scene.IsClosing());
    EXPECT_FALSE(SettingsFileExists());
    // The step down was made in the scene's own settings, so the live volume is still at 0 dB
    // after the cancel.
    EXPECT_EQ(0.0f, App()->GetSettings().masterVolume);
    EXPECT_EQ(L"a", ElementName(*m_title->FindPageLayout("Buttons", true), L"options")) << "the menu is back";
    // Closing takes time: the scene is marked as closing at once and leaves its parent some frames
    // later.
    EXPECT_TRUE(RunUntilGone(100.0f));
}

TEST_F(RMOptionsSceneTest, ShouldCommitAVolumeChangeAtOnceOnApply)
{
    RMOptionsScene& scene = Open();
    Click(scene, L"sound", "Header");
    Click(scene, L"musicprev");
    Click(scene, L"apply", "Footer");
    // A volume needs no trial, so there is no question to answer and the apply commits and closes
    // in the same click.
    EXPECT_EQ(nullptr, scene.GetConfirmBox());
    EXPECT_TRUE(scene.IsClosing());
    EXPECT_TRUE(SettingsFileExists());
    // The gain is stored as decibels and converted back, so it is compared as a float with
    // tolerance and not exactly.
    EXPECT_FLOAT_EQ(0.95f, App()->GetSettings().GetVolumeGain(4));
}

TEST_F(RMOptionsSceneTest, ShouldCountTheTrialModeDownAndRequestTheLiveModeBack)
{
    App()->GetSettings().GetResolutionList(App()->GetGraphicsHardware());
    // Starting from windowed makes the click on fullscreen a real change of display mode, which is
    // what brings up the confirm box.
    App()->GetSettings().windowed = true;
    RMOptionsScene& scene = Open();
    Click(scene, L"fullscreen");
    Click(scene, L"apply", "Footer");
    VX5EntityGUIMessageBox* box = scene.GetConfirmBox();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(RMOptionsScene::ConfirmFlags, box->GetFlags());
    EXPECT_TRUE(App()->GetDisplay()->HasPendingModeChange());
    // Carries out the requested mode and so clears the pending request. Without this step, the
    // pending change checked at the end could still be the first one and would prove nothing about
    // the way back.
    App()->GetDisplay()->ApplyPendingModeChange(0.0f);
    // What the box's "Message" shows, each time it changes, until the box is gone.
    const auto shown = [&scene]() { return scene.GetConfirmBox()->FindPageLayout("Message", false)->GetText(); };
    // The first text is taken before a frame runs, so the full 15 seconds are in the list.
    std::vector<std::wstring> texts{shown()};
    // Forty frames of 500 ms are 20 seconds, longer than the countdown, so the loop is expected to
    // end because the box has gone and not at its limit.
    for (int frame = 0; frame < 40 && scene.GetConfirmBox() != nullptr; ++frame)
    {
        Root().Think(500.0f);
        // The box may have closed during Think, and shown() dereferences it, so its presence is
        // tested first.
        if (scene.GetConfirmBox() != nullptr && shown() != texts.back())
            texts.push_back(shown());
    }
    // Sixteen texts are the seconds from 15 down to 0. Two frames fall in each second, so none is
    // skipped, and a repeated text is not added again.
    ASSERT_EQ(16u, texts.size());
    const auto seconds = [](int32_t n) {
        std::wstring text = RMFrontEndText("MenuOptionsResolutionChanged");
        return text.replace(text.find(L"%SECONDS%"), 9, std::to_wstring(n));
    };
    EXPECT_EQ(seconds(15), texts.front());
    EXPECT_EQ(seconds(0), texts.back());
    EXPECT_EQ(nullptr, scene.GetConfirmBox());
    // -1 means that no countdown is running.
    EXPECT_EQ(-1.0f, scene.GetCountdown());
    EXPECT_TRUE(App()->GetDisplay()->HasPendingModeChange()) << "the live mode is requested back";
    // Letting the time run out takes back the mode but keeps the scene open, with nothing written
    // to disk.
    EXPECT_FALSE(scene.IsClosing());
    EXPECT_FALSE(SettingsFileExists());
}

TEST_F(RMOptionsSceneTest, ShouldCommitATrialModeOnYes)
{
    App()->GetSettings().windowed = true;
    RMOptionsScene& scene = Open();
    Click(scene, L"fullscreen");
    Click(scene, L"apply", "Footer");
    ASSERT_NE(nullptr, scene.GetConfirmBox());
    ASSERT_TRUE(scene.GetConfirmBox()->FindPageLayout("Buttons", true)->ClickLink(L"yes"));
    // The answer is checked after one more frame, by which time the box has to be gone.
    Root().Think(16.0f);
    EXPECT_EQ(nullptr, scene.GetConfirmBox());
    EXPECT_TRUE(scene.IsClosing());
    // Only a yes carries the trial mode into the live settings; here windowed turns from true to
    // false.
    EXPECT_FALSE(App()->GetSettings().windowed);
}

// Follows a choice that waits for a restart: the apply writes it to the settings file, the live
// settings keep the old value, and a scene opened again shows the saved one with its warning.
TEST_F(RMOptionsSceneTest, ShouldSaveATextureDetailChangeButKeepItOutOfTheLiveSettings)
{
    RMSettings& live = App()->GetSettings();
    live.SetTextureDetailChoice(0);
    {
        // The block ends the reference together with its use, because the scene is closing after
        // the apply and is gone once RunUntilGone returns.
        RMOptionsScene& scene = Open();
        Click(scene, L"graphicsadvanced");
        Click(scene, L"texturenext");
        Click(scene, L"apply", "Footer");
    }
    EXPECT_EQ(0, live.GetTextureDetailChoice());
    // A separate object loaded from the file shows what was saved, independent of the live
    // settings, which still hold 0.
    RMSettings saved;
    ASSERT_EQ(RMSettings::LoadResult::Loaded, saved.Load(*App()->GetFileManager()));
    EXPECT_EQ(1, saved.GetTextureDetailChoice());
    // The first scene must have left the menu, or the search below could find it instead of the
    // newly opened one.
    ASSERT_TRUE(RunUntilGone(100.0f));
    ClickEntry(*m_title, L"options");
    auto* again = dynamic_cast<RMOptionsScene*>(m_title->FindChild("RMOptionsScene", VX5FourCC("UNKN"), true));
    ASSERT_NE(nullptr, again);
    // The new scene starts from the saved choice of 1 although the live value is 0, so applying
    // again doesn't silently undo it.
    EXPECT_EQ(1, again->GetSettings().GetTextureDetailChoice());
    EXPECT_TRUE(Visible(*again, L"graphicsdetailwarning"));
    EXPECT_FALSE(Visible(*again, L"badweiwarning"));
}
} // namespace
