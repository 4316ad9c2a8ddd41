// Tests of the event notices: sequence numbers, the strings derived from the text index, the explicit form, the marked flag and the scripts.
#include "game/world/RMEventNotice.h"

#include "game/RMTagTestSupport.h"
#include "game/world/RMEventNoticeExplicit.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

namespace
{
using RMEventNoticeTest = RMTagFixture;

TEST_F(RMEventNoticeTest, ShouldNumberANoticeOneAfterTheLastInTheGamesList)
{
    // This notice is not put in the list, so it uses up no number: the next one made is numbered 0
    // again.
    EXPECT_EQ(Notice()->GetSequence(), 0u);
    // The number is taken when the notice is made, from the list as it stands then. The first
    // listed gets 0, the second 1, and one made afterwards 2.
    Game().GetNotices().push_back(Notice());
    Game().GetNotices().push_back(Notice());
    EXPECT_EQ(Game().GetNotices().back()->GetSequence(), 1u);
    EXPECT_EQ(Notice()->GetSequence(), 2u);
}

TEST_F(RMEventNoticeTest, ShouldFindItsTitleAndCommandByTheNameOfItsTextIndex)
{
    // The text index names the string "Raid", and the ids are found by adding "::TITLE" and
    // "::COMMAND" to that name. The headline is the same string as the title.
    const RMEventNotice notice(App(), 1, 2, {1.0f, 1.0f, 1.0f, 1.0f}, 4, 0.0f, 0.0f, String("Raid"), L"", L"", L"");
    EXPECT_EQ(notice.GetTitleId(), String("Raid::TITLE"));
    EXPECT_EQ(notice.GetHeadlineId(), String("Raid::TITLE"));
    EXPECT_EQ(notice.GetCommandId(), String("Raid::COMMAND"));

    // There is no title string for "Headline". Making the notice still succeeds; the error comes
    // only when the title is asked for.
    const RMEventNotice untitled(App(), 1, 2, {1.0f, 1.0f, 1.0f, 1.0f}, 4, 0.0f, 0.0f, String("Headline"), L"", L"", L"");
    EXPECT_THROW(untitled.GetTitleId(), VX5LanguageException);
}

TEST_F(RMEventNoticeTest, ShouldAnswerTheIdsItWasGivenInItsExplicitForm)
{
    const auto notice = Notice(String("Raid::COMMAND"));
    // With a text index of 0 there is no name to derive from, so the ids below are the ones handed
    // in. Title and headline can therefore differ here.
    EXPECT_EQ(notice->GetTextIndex(), 0u);
    EXPECT_EQ(notice->GetTitleId(), String("Raid::TITLE"));
    EXPECT_EQ(notice->GetHeadlineId(), String("Headline"));
    EXPECT_EQ(notice->GetCommandId(), String("Raid::COMMAND"));
    // A notice made without a command answers 0 and does not raise an error.
    EXPECT_EQ(Notice()->GetCommandId(), 0u);
    EXPECT_EQ(notice->GetEventPos(), (std::array<float, 2>{5.0f, 6.0f}));
    EXPECT_EQ(notice->GetText(), L"They came at night.");
}

TEST_F(RMEventNoticeTest, ShouldToggleItsMarkAndQueueItsScriptsUnnamed)
{
    const auto notice = Notice();
    EXPECT_FALSE(notice->IsMarked());
    // The result is the state after the change: true on the first call, false on the second.
    EXPECT_TRUE(notice->ToggleMarked());
    EXPECT_FALSE(notice->ToggleMarked());
    notice->RunPrimaryScript();
    notice->RunSecondaryScript();
    const auto& scripts = App()->GetScriptManager().GetScripts();
    // Running a script puts it in the manager's list, and nothing updates the manager in between,
    // so both are still there to be looked at.
    ASSERT_EQ(scripts.size(), 2u);
    for (const VX5Script* script : scripts)
        EXPECT_EQ(script->GetName(), L"Unnamed script");
}
} // namespace
