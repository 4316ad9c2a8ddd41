// Tests of the headless event script: its lines, its faults and handing the events out by frame.
#include "platform/PlatformHeadlessEventScript.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(PlatformHeadlessEventScript, ShouldReadEachKindOfEventAndHandThemOutByFrame)
{
    PlatformHeadlessEventScript script;
    std::string error;
    // Numbers may be hex or decimal: 0x41 and 65 name the same key, which the expectations on
    // keys[0] and keys[1] rely on. The line starting with # and the blank one yield no event.
    ASSERT_TRUE(script.Parse("# keys\n"
                             "2 KeyDown 0x41\n"
                             "2 KeyUp 65\n"
                             "\n"
                             "3 Char 97\n"
                             "4 LeftButtonDown 5 7\n"
                             "4 ExtraButtonUp 0 0 2\n"
                             "5 Wheel -120\n"
                             "5 HorizontalWheel 240\n"
                             "6 Activate 0\n"
                             "7 Close\n",
                             error))
        << error;
    EXPECT_TRUE(script.TakeDue(1).empty());
    const auto keys = script.TakeDue(2);
    ASSERT_EQ(2u, keys.size());
    EXPECT_EQ(PlatformMessage::Key(PlatformMessageKind::KeyDown, 0x41), keys[0]);
    EXPECT_EQ(PlatformMessage::Key(PlatformMessageKind::KeyUp, 0x41), keys[1]);
    // Asking for frame 10 hands out what is still waiting from frames 3 to 7, in script order. The
    // two events of frame 2 were already taken, so 7 of the 9 remain.
    const auto rest = script.TakeDue(10);
    ASSERT_EQ(7u, rest.size());
    EXPECT_EQ(PlatformMessage::Char(U'a'), rest[0]);
    EXPECT_EQ(PlatformMessage::Mouse(PlatformMessageKind::LeftButtonDown, 5, 7), rest[1]);
    EXPECT_EQ(PlatformMessage::Mouse(PlatformMessageKind::ExtraButtonUp, 0, 0, 2), rest[2]);
    EXPECT_EQ(PlatformMessage::Wheel(-120), rest[3]);
    EXPECT_EQ(PlatformMessage::Wheel(240, true), rest[4]);
    EXPECT_EQ(PlatformMessage::Activate(false), rest[5]);
    EXPECT_EQ(PlatformMessage::Close(), rest[6]);
    EXPECT_TRUE(script.IsDone());
}

class PlatformHeadlessEventScriptFaults : public testing::TestWithParam<const char*>
{
};

TEST_P(PlatformHeadlessEventScriptFaults, ShouldRefuseALineThatIsNoEventAndNameIt)
{
    PlatformHeadlessEventScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(std::string("1 KeyDown 65\n") + GetParam() + "\n", error));
    // A find result of 0 means the message begins with this text; what comes after it is left
    // open.
    EXPECT_EQ(0u, error.find("line 2 is no event")) << error;
    EXPECT_TRUE(script.GetEvents().empty());
}

// Some faults sit just past a rule: 0x110000 is one above the last Unicode code point, 99999999999
// does not fit 32 bits, Close takes no value, and frame 0 comes after a line of frame 1.
INSTANTIATE_TEST_SUITE_P(Lines, PlatformHeadlessEventScriptFaults,
                         testing::Values("x KeyDown 65", "-1 KeyDown 65", "2 Jump 1", "2 KeyDown", "2 KeyDown A",
                                         "2 KeyDown -5", "2 LeftButtonDown 1", "2 Char 0x110000", "0 KeyUp 65",
                                         "2 Close 1", "2 Wheel 99999999999"));

TEST(PlatformHeadlessEventScript, ShouldSayWhenTheFileCannotBeOpened)
{
    PlatformHeadlessEventScript script;
    std::string error;
    EXPECT_FALSE(script.Load("/nonexistent/events.txt", error));
    EXPECT_EQ("cannot open /nonexistent/events.txt", error);
}
} // namespace
