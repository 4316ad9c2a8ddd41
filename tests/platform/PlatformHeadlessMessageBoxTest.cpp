// Tests of the message boxes without a display: default and scripted answers, and their text.
#include "platform/PlatformHeadlessMessageBox.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
// Builds a complete request in which the buttons and the zero-based index of the default button
// vary. Tests of the written text overwrite the title, text or icon afterwards.
PlatformMessageBoxRequest Request(PlatformMessageBoxButtons buttons, int32_t defaultButton = 0)
{
    PlatformMessageBoxRequest request;
    request.title = "Title";
    request.text = "Text";
    request.icon = PlatformMessageBoxIcon::Question;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return request;
}

// Gives each test its own box, whose writer appends everything to written. written is declared
// before box and so is destroyed after it, which keeps the string behind the captured this alive
// for as long as the box can write.
class PlatformHeadlessMessageBoxTest : public testing::Test
{
protected:
    std::string written;
    PlatformHeadlessMessageBox box{[this](const std::string& text) { written += text; }};
};
} // namespace

// The values match IDOK, IDCANCEL, IDRETRY, IDYES and IDNO of the Win32 MessageBox. They have gaps
// at 3 and 5, so the enumerators need explicit numbers and cannot simply be counted up.
TEST(PlatformMessageBox, AnswersShouldKeepTheNumbersOfMessageBoxAnswers)
{
    EXPECT_EQ(1, static_cast<int32_t>(PlatformMessageBoxAnswer::Ok));
    EXPECT_EQ(2, static_cast<int32_t>(PlatformMessageBoxAnswer::Cancel));
    EXPECT_EQ(4, static_cast<int32_t>(PlatformMessageBoxAnswer::Retry));
    EXPECT_EQ(6, static_cast<int32_t>(PlatformMessageBoxAnswer::Yes));
    EXPECT_EQ(7, static_cast<int32_t>(PlatformMessageBoxAnswer::No));
}

// defaultButton is a position in the row of buttons, not an answer number, and may lie past the
// last button.
struct DefaultAnswerCase
{
    PlatformMessageBoxButtons buttons;
    int32_t defaultButton;
    PlatformMessageBoxAnswer answer;
};

class PlatformHeadlessMessageBoxDefault : public testing::TestWithParam<DefaultAnswerCase>
{
};

TEST_P(PlatformHeadlessMessageBoxDefault, ShouldAnswerTheDefaultButtonWhenNothingIsScripted)
{
    // Show has to answer with a default-constructed writer too, not only with one that collects
    // the text.
    PlatformHeadlessMessageBox box{PlatformTextWriter()};
    EXPECT_EQ(GetParam().answer, box.Show(Request(GetParam().buttons, GetParam().defaultButton)));
}

// A position past the end takes the last button: YesNo with 7 answers No, just as position 1 does.
// The Ok case with 1 has a single button to fall back on.
INSTANTIATE_TEST_SUITE_P(
    Buttons, PlatformHeadlessMessageBoxDefault,
    testing::Values(
        DefaultAnswerCase{PlatformMessageBoxButtons::Ok, 0, PlatformMessageBoxAnswer::Ok},
        DefaultAnswerCase{PlatformMessageBoxButtons::Ok, 1, PlatformMessageBoxAnswer::Ok},
        DefaultAnswerCase{PlatformMessageBoxButtons::YesNo, 0, PlatformMessageBoxAnswer::Yes},
        DefaultAnswerCase{PlatformMessageBoxButtons::YesNo, 1, PlatformMessageBoxAnswer::No},
        DefaultAnswerCase{PlatformMessageBoxButtons::YesNo, 7, PlatformMessageBoxAnswer::No},
        DefaultAnswerCase{PlatformMessageBoxButtons::RetryCancel, 0, PlatformMessageBoxAnswer::Retry},
        DefaultAnswerCase{PlatformMessageBoxButtons::RetryCancel, 1, PlatformMessageBoxAnswer::Cancel}));

// The close answer depends on the set of buttons alone; no default button is passed in.
TEST(PlatformMessageBox, ClosingABoxShouldAnswerItsLastButton)
{
    EXPECT_EQ(PlatformMessageBoxAnswer::Ok, PlatformMessageBoxCloseAnswer(PlatformMessageBoxButtons::Ok));
    EXPECT_EQ(PlatformMessageBoxAnswer::No, PlatformMessageBoxCloseAnswer(PlatformMessageBoxButtons::YesNo));
    EXPECT_EQ(PlatformMessageBoxAnswer::Cancel,
              PlatformMessageBoxCloseAnswer(PlatformMessageBoxButtons::RetryCancel));
}

TEST_F(PlatformHeadlessMessageBoxTest, ShouldUseScriptedAnswersInOrderThenTheDefaults)
{
    // Scripted answers form a queue: the first one added is the first one used, and each
    // successful Show takes one.
    box.ScriptAnswer(PlatformMessageBoxAnswer::No);
    box.ScriptAnswer(PlatformMessageBoxAnswer::Retry);
    EXPECT_EQ(2u, box.GetScriptedCount());
    EXPECT_EQ(PlatformMessageBoxAnswer::No, box.Show(Request(PlatformMessageBoxButtons::YesNo)));
    // Default position 1 would answer Cancel here, so Retry shows that a scripted answer wins over
    // the default button.
    EXPECT_EQ(PlatformMessageBoxAnswer::Retry, box.Show(Request(PlatformMessageBoxButtons::RetryCancel, 1)));
    // The queue is empty by now, so position 0 of YesNo decides and the answer is Yes.
    EXPECT_EQ(PlatformMessageBoxAnswer::Yes, box.Show(Request(PlatformMessageBoxButtons::YesNo)));
    EXPECT_EQ(0u, box.GetScriptedCount());
    // Stops the test before the reads of entry 1 below could run past the end of the list.
    ASSERT_EQ(3u, box.GetShown().size());
    EXPECT_EQ(PlatformMessageBoxButtons::RetryCancel, box.GetShown()[1].request.buttons);
    EXPECT_EQ(PlatformMessageBoxAnswer::Retry, box.GetShown()[1].answer);
}

// The answer is checked against the buttons before anything else changes. After the exception the
// answer is still queued, no box is recorded as shown and no text is written.
TEST_F(PlatformHeadlessMessageBoxTest, AScriptedAnswerThatIsNoButtonOfTheBoxShouldBeRefusedAndKept)
{
    box.ScriptAnswer(PlatformMessageBoxAnswer::Retry);
    EXPECT_THROW(box.Show(Request(PlatformMessageBoxButtons::YesNo)), std::logic_error);
    EXPECT_EQ(1u, box.GetScriptedCount());
    EXPECT_TRUE(box.GetShown().empty());
    EXPECT_TRUE(written.empty());
}

TEST_F(PlatformHeadlessMessageBoxTest, ShouldWriteTheCaptionIconTextButtonsAndAnswer)
{
    // Default position 1 makes No the answer, which the last written line has to name.
    PlatformMessageBoxRequest request = Request(PlatformMessageBoxButtons::YesNo, 1);
    request.title = "Crash";
    request.text = "Write a report?";
    box.Show(request);
    EXPECT_EQ(
        "--- message box \"Crash\" (question) ---\nWrite a report?\n--- buttons: Yes, No; answered: No ---\n",
        written);
}

// A break is added after a text that lacks one, as in the test above. This text already ends with
// two, and both are kept: none is added and none is trimmed.
TEST_F(PlatformHeadlessMessageBoxTest, ShouldNotDoubleTheLineBreakAfterATextThatEndsWithOne)
{
    PlatformMessageBoxRequest request = Request(PlatformMessageBoxButtons::Ok);
    request.icon = PlatformMessageBoxIcon::Error;
    request.text = "Reason:\n\n";
    box.Show(request);
    EXPECT_EQ("--- message box \"Title\" (error) ---\nReason:\n\n--- buttons: OK; answered: OK ---\n",
              written);
}

TEST_F(PlatformHeadlessMessageBoxTest, AskYesNoShouldBeTrueForYesAndHonourTheDefaultNo)
{
    // Without the fourth argument the default is Yes; passing true moves the default to No, which
    // is position 1 in the recorded request.
    EXPECT_TRUE(box.AskYesNo("Dump", "Write a dump?", PlatformMessageBoxIcon::Question));
    EXPECT_FALSE(box.AskYesNo("Dump", "Full memory?", PlatformMessageBoxIcon::Question, true));
    box.ScriptAnswer(PlatformMessageBoxAnswer::Yes);
    // The scripted Yes overrides the default No, so the same question now gives true.
    EXPECT_TRUE(box.AskYesNo("Dump", "Full memory?", PlatformMessageBoxIcon::Question, true));
    ASSERT_EQ(3u, box.GetShown().size());
    EXPECT_EQ(1, box.GetShown()[1].request.defaultButton);
    EXPECT_EQ(PlatformMessageBoxButtons::YesNo, box.GetShown()[1].request.buttons);
}

TEST_F(PlatformHeadlessMessageBoxTest, ShowOkShouldShowOneOkBoxWithItsIcon)
{
    box.ShowOk("Quendral", "failed", PlatformMessageBoxIcon::Error);
    ASSERT_EQ(1u, box.GetShown().size());
    EXPECT_EQ(PlatformMessageBoxButtons::Ok, box.GetShown()[0].request.buttons);
    EXPECT_EQ(PlatformMessageBoxIcon::Error, box.GetShown()[0].request.icon);
    EXPECT_EQ("Quendral", box.GetShown()[0].request.title);
    EXPECT_EQ(PlatformMessageBoxAnswer::Ok, box.GetShown()[0].answer);
}
