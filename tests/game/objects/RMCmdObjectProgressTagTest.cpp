// Tests of the commandable object's own progress tag: the command it shows, capture and rescue progress, fresh and interrupted work, other commands' status text and a tag left alone.
#include "game/objects/RMCmdObject.h"

#include "RMCargoPileFixture.h"
#include "game/world/RMObjectTag.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace
{
using Variable = RMEntityCommandType::RMCommandVariableType;

// One row of the tag test: the command to show, the state it is given, and what the tag and the
// command must hold afterwards.
struct TagCase
{
    const char* what;
    const char* command;
    bool pending;
    bool fresh;
    // Left empty, the work variable is not set on the command at all, which is a different start
    // from a stored 0.
    std::optional<float> workDone;
    const wchar_t* text;
    float fraction;
    // Whether the work variable can be found on the command after the tag is built. A capture not
    // begun ends with one although none was set, while a rescue not begun ends without.
    bool storesWork;
};

class RMCmdObjectProgressTag : public RMCargoPileFixture, public testing::WithParamInterface<TagCase>
{
};

TEST_P(RMCmdObjectProgressTag, ShouldFillTheTagFromTheCommandShown)
{
    const TagCase& c = GetParam();
    // The pile shows other commands than its fire commands with the common tag.
    RMEntityCargoPile& object = Pile(Type("<portraitslot>6</portraitslot>"), 1.0f);
    std::unique_ptr<RMEntityCommand> command = Command(c.command, c.fresh);
    if (c.workDone)
        command->SetVariable(Variable::VariableWorkDone, RMEntityCommand::VariableData::FromFloats(*c.workDone));
    // The raw pointer stays in use after the hand-over, because the command itself is examined at
    // the end of the test.
    RMEntityCommand* given = command.release();
    if (c.pending)
        object.SetPendingCommand(given);
    else
        object.currentCommand = given;
    RMObjectTag tag(RMCmdObject::Link(), nullptr);
    // A starting value that differs from the fractions of the capture and rescue rows, so the
    // "move" row can show that its bar was left alone.
    tag.SetProgress(0.3f);
    // The qualified name switches off virtual dispatch, so the commandable object's own version
    // runs even though the object is a cargo pile.
    object.RMCmdObject::BuildProgressTooltip(tag);
    EXPECT_EQ(c.text, tag.GetTitle().Expand()) << c.what;
    EXPECT_FLOAT_EQ(c.fraction, tag.GetProgress()) << c.what;
    EXPECT_EQ(0u, tag.GetDisplayState()) << c.what;
    EXPECT_EQ(6u, tag.GetPortraitSlot()) << c.what;
    RMEntityCommand::VariableData work;
    EXPECT_EQ(c.storesWork, given->FindVariable(Variable::VariableWorkDone, work)) << c.what;
}

// Capture rows divide by a total: 1.5 gives 0.5, which fits a total of 3, and 4.0 would pass 1 and
// is held there. Rescue rows take the stored work as the fraction itself, so 0.25 shows as 25. An
// interrupted command changes the title but keeps its fraction.
INSTANTIATE_TEST_SUITE_P(
    Cases, RMCmdObjectProgressTag,
    testing::Values(TagCase{"half captured", "capture", true, true, 1.5f, L"Capturing 50", 0.5f, true},
                    TagCase{"captured beyond the work", "capture", true, true, 4.0f, L"Capturing 100", 1.0f, true},
                    TagCase{"a capture not begun", "capture", true, true, std::nullopt, L"Capturing 0", 0.0f, true},
                    TagCase{"an interrupted capture", "capture", true, false, 1.5f, L"Interrupted", 0.5f, true},
                    TagCase{"a rescue", "rescue", true, true, 0.25f, L"Rescuing 25", 0.25f, true},
                    TagCase{"an interrupted rescue", "rescue", true, false, 0.25f, L"Interrupted", 0.25f, true},
                    TagCase{"a rescue not begun", "rescue", true, true, std::nullopt, L"Rescuing 0", 0.0f, false},
                    TagCase{"another command keeps the bar", "move", false, true, std::nullopt, L"Now Moving", 0.3f,
                            false}));

TEST_F(RMCargoPileFixture, ShouldLeaveTheTagAsItWasWithoutACommandToShow)
{
    RMEntityCargoPile& object = Pile(Type("<portraitslot>6</portraitslot>"), 1.0f);
    RMObjectTag tag(RMCmdObject::Link(), nullptr);
    tag.SetProgress(0.3f);
    // Differs from the slot 6 of the pile's type, so a tag filled by mistake would show.
    tag.SetPortraitSlot(2);
    tag.GetTitle().SetArgument(L"%X%", 1u);
    const auto same = [&](const char* what) {
        EXPECT_FLOAT_EQ(0.3f, tag.GetProgress()) << what;
        EXPECT_EQ(2u, tag.GetPortraitSlot()) << what;
        // The state this tag has before any build. The filled tags above end at 0, so a build that
        // went ahead would be noticed here.
        EXPECT_EQ(2u, tag.GetDisplayState()) << what;
        EXPECT_EQ(1u, tag.GetTitle().GetArgumentCount()) << what;
    };
    object.RMCmdObject::BuildProgressTooltip(tag);
    same("no command");
    object.SetPendingCommand(Command("hidden").release());
    // A capture does fill the tag when it is the command shown. Here it stands behind a hidden
    // pending command and must not be shown in its place.
    object.currentCommand = Command("capture").release();
    object.RMCmdObject::BuildProgressTooltip(tag);
    same("commands that ask for no tag");
}
} // namespace
