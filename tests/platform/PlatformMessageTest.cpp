// Tests of the message records: their kinds' numbers, their constructors and their readable form.
#include "platform/PlatformMessage.h"
#include "platform/PlatformVirtualKeys.h"

#include <gtest/gtest.h>

#include <string>

// The expected values are the Win32 numbers, such as 5 for WM_SIZE and 0x0100 for WM_KEYDOWN,
// written out as literals. Comparing with literals makes a reordered or renumbered enumerator fail
// here.
TEST(PlatformMessage, KindsShouldKeepTheNumbersOfTheWindowMessagesTheyStandFor)
{
    EXPECT_EQ(0x0005u, static_cast<uint32_t>(PlatformMessageKind::Size));
    EXPECT_EQ(0x0006u, static_cast<uint32_t>(PlatformMessageKind::Activate));
    EXPECT_EQ(0x0010u, static_cast<uint32_t>(PlatformMessageKind::Close));
    EXPECT_EQ(0x0012u, static_cast<uint32_t>(PlatformMessageKind::Quit));
    EXPECT_EQ(0x0047u, static_cast<uint32_t>(PlatformMessageKind::WindowPosChanged));
    EXPECT_EQ(0x0100u, static_cast<uint32_t>(PlatformMessageKind::KeyDown));
    EXPECT_EQ(0x0104u, static_cast<uint32_t>(PlatformMessageKind::SysKeyDown));
    EXPECT_EQ(0x0105u, static_cast<uint32_t>(PlatformMessageKind::SysKeyUp));
    EXPECT_EQ(0x020Au, static_cast<uint32_t>(PlatformMessageKind::MouseWheel));
    EXPECT_EQ(0x020Eu, static_cast<uint32_t>(PlatformMessageKind::MouseHorizontalWheel));
    // This one is not a message number but the value that a size message carries for a minimised
    // window.
    EXPECT_EQ(1u, static_cast<uint32_t>(PlatformSizeKind::Minimised));
}

// A key number that changed would make a written controls file mean another key. F1 and F24 are
// both checked because they end a run of 24 consecutive numbers, 0x70 to 0x87.
TEST(PlatformMessage, VirtualKeysShouldKeepTheNumbersTheControlsFileIsWrittenIn)
{
    EXPECT_EQ(0x08u, PlatformVK_BACK);
    EXPECT_EQ(0x0Du, PlatformVK_RETURN);
    EXPECT_EQ(0x12u, PlatformVK_MENU);
    EXPECT_EQ(0x15u, PlatformVK_KANA);
    EXPECT_EQ(0x60u, PlatformVK_NUMPAD0);
    EXPECT_EQ(0x70u, PlatformVK_F1);
    EXPECT_EQ(0x87u, PlatformVK_F24);
    EXPECT_EQ(0xA5u, PlatformVK_RMENU);
    EXPECT_EQ(0xBBu, PlatformVK_OEM_PLUS);
    EXPECT_EQ(0xDFu, PlatformVK_OEM_8);
}

// Pairs a message with the exact text expected for it, spacing and capitals included.
struct DescribedMessage
{
    PlatformMessage message;
    const char* text;
};

class PlatformMessageDescription : public testing::TestWithParam<DescribedMessage>
{
};

// The whole text is compared, so a field that does not matter for the kind must be absent and not
// merely zero.
TEST_P(PlatformMessageDescription, ShouldNameTheKindAndTheFieldsThatMatterForIt)
{
    EXPECT_EQ(GetParam().text, PlatformDescribeMessage(GetParam().message));
}

// The cases cover signs, optional words and number formats. Flags add a word only when set, so
// Activate(true) has no "minimised". Keys print as two hexadecimal digits, F10 being 0x79, and
// characters as four. Positions and wheel turns keep their minus sign, and the extra button's
// number comes before its position.
INSTANTIATE_TEST_SUITE_P(
    Messages, PlatformMessageDescription,
    testing::Values(DescribedMessage{PlatformMessage::Quit(), "Quit"},
                    DescribedMessage{PlatformMessage::Close(), "Close"},
                    DescribedMessage{PlatformMessage::Activate(false, true), "Activate inactive minimised"},
                    DescribedMessage{PlatformMessage::Activate(true), "Activate active"},
                    DescribedMessage{PlatformMessage::Size(PlatformSizeKind::Maximised, 800, 600),
                                     "Size Maximised 800x600"},
                    DescribedMessage{PlatformMessage::Moved(-5, 20), "WindowPosChanged -5,20"},
                    DescribedMessage{
                        PlatformMessage::Key(PlatformMessageKind::KeyDown, PlatformVK_RETURN, true),
                        "KeyDown 0x0D repeat"},
                    DescribedMessage{PlatformMessage::Key(PlatformMessageKind::SysKeyUp, PlatformVK_F10),
                                     "SysKeyUp 0x79"},
                    DescribedMessage{PlatformMessage::Char(U'\u00E9'), "Char U+00E9"},
                    DescribedMessage{PlatformMessage::Mouse(PlatformMessageKind::RightButtonDown, 3, 4),
                                     "RightButtonDown at 3,4"},
                    DescribedMessage{PlatformMessage::Mouse(PlatformMessageKind::ExtraButtonUp, 1, 2,
                                                            PlatformExtraButton2),
                                     "ExtraButtonUp 2 at 1,2"},
                    DescribedMessage{PlatformMessage::Wheel(-PlatformWheelDelta, true, 7, 8),
                                     "MouseHorizontalWheel -120 at 7,8"}));

TEST(PlatformMessage, AnUnknownKindShouldBeDescribedByItsNumber)
{
    PlatformMessage message;
    // No named kind is expected for this number, so the description falls back to four hexadecimal
    // digits with the leading zero kept.
    message.kind = static_cast<PlatformMessageKind>(0x0219);
    EXPECT_EQ("Message 0x0219", PlatformDescribeMessage(message));
}

TEST(PlatformMessage, ConstructorsShouldLeaveTheFieldsOfOtherKindsAtTheirDefaults)
{
    // Given only a delta, Wheel makes a vertical wheel message.
    const PlatformMessage wheel = PlatformMessage::Wheel(PlatformWheelDelta);
    EXPECT_EQ(PlatformMessageKind::MouseWheel, wheel.kind);
    EXPECT_EQ(0u, wheel.virtualKey);
    EXPECT_FALSE(wheel.active);
    // A default-constructed record is equal to a Quit message, so a record nobody filled in reads
    // as Quit.
    EXPECT_EQ(PlatformMessage::Quit(), PlatformMessage{});
    // Equality takes in the minimised flag, the one thing in which these two differ.
    EXPECT_NE(PlatformMessage::Activate(true), PlatformMessage::Activate(true, true));
}
