// Tests of the difficulty box: its type, its set-up, the pictures of each choice, the links and the start of a
// new campaign with its failure.
#include "game/frontend/RMEntityDifficultyMessageBox.h"

#include "game/frontend/RMEntityDifficultyMessageBoxType.h"
#include "game/frontend/RMFrontEndSupport.h"
#include "game/frontend/RMFrontEndTestSupport.h"
#include "vx5/VX5FourCC.h"
#include "vx5/xml/VX5XMLCData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
const VX5EntitySpec BoxSpec{.className = "difficultymessagebox", .typeName = "difficultymessagebox"};
// The order matters: Shown walks this list, so an expected result names casual first, then normal,
// then expert, whichever link was clicked.
const std::vector<const wchar_t*> PictureIds = {L"casualchecked", L"casualunchecked", L"normalchecked",
                                                L"normalunchecked", L"expertchecked", L"expertunchecked"};

class RMDifficultyBoxTest : public RMFrontEndFixture
{
protected:
    RMDifficultyBoxTest()
    {
        LoadDefinitions();
        // The box is opened as a child of the root window, which stands for the title scene.
        m_owner = &Root();
    }
    RMEntityDifficultyMessageBox& Open()
    {
        // The cast gives null when the dialog opened is of some other class, which the next line
        // reports.
        auto* box = dynamic_cast<RMEntityDifficultyMessageBox*>(m_owner->OpenDialog(BoxSpec));
        EXPECT_NE(nullptr, box);
        // The action only counts its runs, so a test can tell a start that went through (1) from
        // one that failed (0).
        box->SetCompletionAction([this]() { ++m_completions; });
        return *box;
    }
    static VX5EntityGUIPageLayout& Message(RMEntityDifficultyMessageBox& box)
    {
        return *box.FindPageLayout("Message", false);
    }
    // The pictures named "img", in the order of PictureIds.
    static std::vector<std::wstring> Shown(RMEntityDifficultyMessageBox& box)
    {
        // An id is reported when its element in the "Message" page is called "img". The ids left
        // out are the pictures not on show, so a box in good order gives three ids, one for each
        // choice.
        std::vector<std::wstring> shown;
        for (const wchar_t* id : PictureIds)
            if (ElementName(Message(box), id) == L"img")
                shown.push_back(id);
        return shown;
    }
    // Has to run before the campaign is started, since the box reads the file at that moment.
    void WriteCampaign(const std::string& text) const { m_folder.Write("resources/campaign.xml", text); }

    VX5EntityGUIWindow* m_owner = nullptr;
    int m_completions = 0;
};

TEST_F(RMDifficultyBoxTest, ShouldBeOfItsOwnClassIdAndAScene)
{
    VX5EntityBaseType* type = App()->GetEntityManager()->FindType(BoxSpec, VX5FourCC("UNKN"));
    ASSERT_NE(nullptr, dynamic_cast<RMEntityDifficultyMessageBoxType*>(type));
    for (uint32_t id : {VX5FourCC("DMBX"), VX5FourCC("SCNE"), VX5FourCC("WIND"), VX5FourCC("UNKN")})
        EXPECT_TRUE(type->IsKindOf(id)) << id;
    // The box has message box flags and a title, yet its type does not answer to this id, so code
    // that looks for "MSBX" passes it by.
    EXPECT_FALSE(type->IsKindOf(VX5FourCC("MSBX")));
}

TEST_F(RMDifficultyBoxTest, ShouldOpenAtNormalAsAModalOKCancelBoxWithItsTitle)
{
    RMEntityDifficultyMessageBox& box = Open();
    EXPECT_EQ(1, box.GetDifficulty());
    EXPECT_EQ(static_cast<MsgBox>(99), box.GetFlags());
    EXPECT_TRUE(box.IsModal());
    EXPECT_EQ(RMFrontEndText("DifficultyMsgBoxTitle"), box.GetTitle());
    EXPECT_EQ((std::vector<std::wstring>{L"casualunchecked", L"normalchecked", L"expertunchecked"}), Shown(box));
}

// The links are clicked in the order given, and the difficulty and pictures are compared once
// after the last click.
struct ChoiceCase
{
    std::vector<const wchar_t*> clicks;
    int32_t difficulty;
    std::vector<std::wstring> shown;
};

class RMDifficultyChoiceTest : public RMDifficultyBoxTest, public testing::WithParamInterface<ChoiceCase>
{
};

TEST_P(RMDifficultyChoiceTest, ShouldShowTheCheckedPictureOfTheChoiceOnly)
{
    RMEntityDifficultyMessageBox& box = Open();
    for (const wchar_t* id : GetParam().clicks)
        ASSERT_TRUE(Message(box).ClickLink(id)) << id;
    EXPECT_EQ(GetParam().difficulty, box.GetDifficulty());
    EXPECT_EQ(GetParam().shown, Shown(box));
}

// The last case clicks twice: expert gives 2, then casual gives 0, and the expert picture must go
// back to unchecked. A box that only added checks would show two checked pictures there.
INSTANTIATE_TEST_SUITE_P(
    Choices, RMDifficultyChoiceTest,
    testing::Values(ChoiceCase{{L"casual"}, 0, {L"casualchecked", L"normalunchecked", L"expertunchecked"}},
                    ChoiceCase{{L"normal"}, 1, {L"casualunchecked", L"normalchecked", L"expertunchecked"}},
                    ChoiceCase{{L"expert"}, 2, {L"casualunchecked", L"normalunchecked", L"expertchecked"}},
                    ChoiceCase{{L"expert", L"casual"}, 0, {L"casualchecked", L"normalunchecked", L"expertunchecked"}}));

TEST_F(RMDifficultyBoxTest, ShouldOnlyRedrawForALinkOfAnotherId)
{
    RMEntityDifficultyMessageBox& box = Open();
    // Moves the box away from its opening value of 1, so that a fall back to normal would be
    // noticed as well as a change to casual.
    ASSERT_TRUE(Message(box).ClickLink(L"expert"));
    VX5XMLTree other(L"a");
    // Differs from the link id "casual" only in its capital letter, so the comparison of ids has
    // to mind the case.
    other.SetAttribute(L"id", new VX5XMLCData(L"Casual"));
    box.OnAnchor({&Message(box), &other});
    // An anchor event without an element must be taken too, and leaves the choice at 2.
    box.OnAnchor({&Message(box), nullptr});
    EXPECT_EQ(2, box.GetDifficulty());
    EXPECT_EQ((std::vector<std::wstring>{L"casualunchecked", L"normalunchecked", L"expertchecked"}), Shown(box));
}

TEST_F(RMDifficultyBoxTest, ShouldStartTheCampaignAtNormalOnOKAtOnceAndSetTheDifficultyAfterTheLoad)
{
    // The file asks for expert while the box stays at normal. The game ending at Normal shows that
    // the box's choice is set after the file's value and wins over it.
    WriteCampaign("<scenario><difficulty>expert</difficulty></scenario>");
    RMEntityDifficultyMessageBox& box = Open();
    ASSERT_TRUE(box.FindPageLayout("Buttons", true)->ClickLink(L"ok"));
    EXPECT_EQ(RMGame::Difficulty::Normal, Game().GetDifficulty());
    EXPECT_EQ(1, m_completions);
}

TEST_F(RMDifficultyBoxTest, ShouldLeaveTheDifficultyAndTheActionAloneWhenTheCampaignCannotBeRead)
{
    // The tags are left open, so the text is not well-formed XML and the load fails.
    WriteCampaign("<scenario><difficulty>");
    // The game holds Expert and the box gets casual, so the check below would notice the box's
    // choice being set in spite of the failure.
    Game().SetDifficulty(RMGame::Difficulty::Expert);
    RMEntityDifficultyMessageBox& box = Open();
    ASSERT_TRUE(Message(box).ClickLink(L"casual"));
    box.StartNewCampaign();
    EXPECT_EQ(RMGame::Difficulty::Expert, Game().GetDifficulty());
    EXPECT_EQ(0, m_completions);
    const std::vector<VX5EntityGUIMessageBox*> boxes = Boxes(*m_owner);
    // The difficulty box stays open after the failure, and the error box comes after it in the
    // list, which is why the last one is examined.
    ASSERT_EQ(2u, boxes.size()) << "the difficulty box and the error";
    EXPECT_EQ(RMErrorBoxFlags, boxes.back()->GetFlags());
    EXPECT_EQ(RMFrontEndText("Error"), boxes.back()->GetTitle());
}

TEST_F(RMDifficultyBoxTest, ShouldDoNothingMoreWithoutACompletionAction)
{
    WriteCampaign("<scenario><difficulty>casual</difficulty></scenario>");
    // Opened without the Open helper, because that one sets a completion action.
    auto* box = dynamic_cast<RMEntityDifficultyMessageBox*>(m_owner->OpenDialog(BoxSpec));
    ASSERT_NE(nullptr, box);
    ASSERT_TRUE(Message(*box).ClickLink(L"expert"));
    EXPECT_NO_THROW(box->StartNewCampaign());
    // File and box differ again: casual in the file, expert in the box, and the box's choice is
    // the one that stays.
    EXPECT_EQ(RMGame::Difficulty::Expert, Game().GetDifficulty());
}

TEST(RMEscapeBoxText, ShouldEscapeTheMarkUpCharacters)
{
    // The quotation marks stay as they are. The ampersands that the escapes bring in must not be
    // escaped again, or "<" would end as "&amp;lt;".
    EXPECT_EQ(L"a &amp; b &lt;c&gt; \"d\"", RMEscapeBoxText(L"a & b <c> \"d\""));
}
} // namespace
