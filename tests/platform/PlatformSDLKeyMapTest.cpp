// Tests of the key map of the real window: virtual-key codes, system keys and control characters.
#include "platform/PlatformSDLKeyMap.h"
#include "platform/PlatformVirtualKeys.h"

#include <gtest/gtest.h>

namespace
{
// Keys by their USB HID keyboard usage ids, the numbers the real window reports.
enum Usage : uint32_t
{
    // Letters run without gaps, so Z is 4 + 25 = 29.
    UsageA = 4,
    UsageQ = 20,
    UsageZ = 29,
    Usage1 = 30,
    // Zero follows nine, not precedes one: 1 to 9 are 30 to 38 and 0 is 39. The keypad has the
    // same order, with 0 at 98 after 9 at 97.
    Usage0 = 39,
    UsageEnter = 40,
    UsageEscape = 41,
    UsageMinus = 45,
    UsageSemicolon = 51,
    UsageF1 = 58,
    UsageF12 = 69,
    UsagePageUp = 75,
    UsageUp = 82,
    UsageKeypadEnter = 88,
    UsageKeypad1 = 89,
    UsageKeypad9 = 97,
    UsageKeypad0 = 98,
    UsageKeypadDecimal = 99,
    UsageIsoBackslash = 100,
    // The second block of function keys does not join the first, which ends at 69, so one offset
    // from F1 cannot serve both.
    UsageF13 = 104,
    UsageF24 = 115,
    UsageLeftControl = 224,
    UsageLeftShift = 225,
    UsageRightAlt = 230,
    UsageLeftGui = 227,
    UsagePower = 102,
};
} // namespace

// One key press and the code expected for it.
struct KeyCase
{
    uint32_t scancode;
    // What the active layout types at this position, or 0 where the case gives no character.
    char32_t layoutCharacter;
    bool numLock;
    // 0 stands for a key without a code.
    uint32_t virtualKey;
};

class PlatformSDLKeyMapKeys : public testing::TestWithParam<KeyCase>
{
};

TEST_P(PlatformSDLKeyMapKeys, ShouldGiveTheVirtualKeyOfTheKey)
{
    const KeyCase& key = GetParam();
    EXPECT_EQ(key.virtualKey, PlatformVirtualKeyForScancode(key.scancode, key.layoutCharacter, key.numLock));
}

// Usage 20 with the layout character 'a' gives 'A', not 'Q', so the layout wins over the position.
// Usage 4 typing U+0444 has no Latin letter to offer and falls back on its position, again 'A'.
// Digits go the other way: usage 30 typing '&' is still '1'. Num Lock matters for the keypad:
// usage 89 is PlatformVK_NUMPAD1 with it and PlatformVK_END without.
INSTANTIATE_TEST_SUITE_P(
    Keys, PlatformSDLKeyMapKeys,
    testing::Values(
        // Letters follow the layout; a letter position typing no Latin letter keeps its letter.
        KeyCase{UsageA, U'a', false, 'A'}, KeyCase{UsageZ, U'z', false, 'Z'},
        KeyCase{UsageQ, U'a', false, 'A'}, KeyCase{UsageA, U'\u0444', false, 'A'},
        // Digits by position, whatever the layout types there.
        KeyCase{Usage1, U'&', false, '1'}, KeyCase{Usage0, U'0', false, '0'},
        KeyCase{UsageEnter, U'\r', false, PlatformVK_RETURN},
        KeyCase{UsageEscape, 0x1B, false, PlatformVK_ESCAPE},
        KeyCase{UsageMinus, U'-', false, PlatformVK_OEM_MINUS},
        KeyCase{UsageSemicolon, U';', false, PlatformVK_OEM_1},
        KeyCase{UsageIsoBackslash, U'<', false, PlatformVK_OEM_102},
        // Function keys at both ends of both blocks.
        KeyCase{UsageF1, 0, false, PlatformVK_F1}, KeyCase{UsageF12, 0, false, PlatformVK_F12},
        KeyCase{UsageF13, 0, false, PlatformVK_F13}, KeyCase{UsageF24, 0, false, PlatformVK_F24},
        KeyCase{UsagePageUp, 0, false, PlatformVK_PRIOR}, KeyCase{UsageUp, 0, false, PlatformVK_UP},
        // The keypad types digits with Num Lock and moves without it.
        KeyCase{UsageKeypad1, 0, true, PlatformVK_NUMPAD1}, KeyCase{UsageKeypad1, 0, false, PlatformVK_END},
        KeyCase{UsageKeypad9, 0, true, PlatformVK_NUMPAD9}, KeyCase{UsageKeypad9, 0, false, PlatformVK_PRIOR},
        KeyCase{UsageKeypad0, 0, true, PlatformVK_NUMPAD0},
        KeyCase{UsageKeypad0, 0, false, PlatformVK_INSERT},
        KeyCase{UsageKeypadDecimal, 0, true, PlatformVK_DECIMAL},
        KeyCase{UsageKeypadDecimal, 0, false, PlatformVK_DELETE},
        KeyCase{UsageKeypadEnter, U'\r', true, PlatformVK_RETURN},
        // Modifiers are side-neutral, the system keys keep their side.
        KeyCase{UsageLeftShift, 0, false, PlatformVK_SHIFT},
        KeyCase{UsageLeftControl, 0, false, PlatformVK_CONTROL},
        KeyCase{UsageRightAlt, 0, false, PlatformVK_MENU}, KeyCase{UsageLeftGui, 0, false, PlatformVK_LWIN},
        // Keys without a code.
        KeyCase{UsagePower, 0, false, 0}, KeyCase{0, 0, false, 0}));

// A key with the modifiers held beside it, and whether it counts as a system key.
struct SystemKeyCase
{
    uint32_t virtualKey;
    bool alt;
    bool control;
    bool system;
};

class PlatformSDLKeyMapSystemKeys : public testing::TestWithParam<SystemKeyCase>
{
};

TEST_P(PlatformSDLKeyMapSystemKeys, ShouldTellWhichKeysGoOutAsSystemKeys)
{
    const SystemKeyCase& key = GetParam();
    EXPECT_EQ(key.system, PlatformIsSystemKey(key.virtualKey, key.alt, key.control));
}

// Alt makes a system key of 'A' and F4, but Control held as well takes that away, as 'Q' shows;
// Windows treats AltGr as that pair, and it types ordinary characters. F10 and the Alt key itself
// need no modifier flag, while F9 stays ordinary. Control alone also stops the Alt key from being
// a system key.
INSTANTIATE_TEST_SUITE_P(Keys, PlatformSDLKeyMapSystemKeys,
                         testing::Values(SystemKeyCase{'A', false, false, false},
                                         SystemKeyCase{'A', true, false, true},
                                         SystemKeyCase{PlatformVK_F4, true, false, true},
                                         SystemKeyCase{'Q', true, true, false},
                                         SystemKeyCase{PlatformVK_F10, false, false, true},
                                         SystemKeyCase{PlatformVK_MENU, false, false, true},
                                         SystemKeyCase{PlatformVK_MENU, false, true, false},
                                         SystemKeyCase{PlatformVK_F9, false, false, false}));

struct ControlCharacterCase
{
    uint32_t virtualKey;
    bool alt;
    bool control;
    // 0 means that the key gives no control character.
    char32_t character;
};

class PlatformSDLKeyMapControlCharacters : public testing::TestWithParam<ControlCharacterCase>
{
};

TEST_P(PlatformSDLKeyMapControlCharacters, ShouldGiveTheCharacterThatTheTextDoesNotCarry)
{
    const ControlCharacterCase& key = GetParam();
    EXPECT_EQ(key.character, PlatformControlCharacterForKey(key.virtualKey, key.alt, key.control));
}

// Control with a letter gives the letter's code less 0x40: 'A' is 0x41 and gives 0x01, 'Z' is 0x5A
// and gives 0x1A. The digit '5' has no such character, and a plain 'A' gives 0. Return gives 0x0D
// alone but nothing with Alt held.
INSTANTIATE_TEST_SUITE_P(Keys, PlatformSDLKeyMapControlCharacters,
                         testing::Values(ControlCharacterCase{PlatformVK_BACK, false, false, 0x08},
                                         ControlCharacterCase{PlatformVK_TAB, false, false, 0x09},
                                         ControlCharacterCase{PlatformVK_RETURN, false, false, 0x0D},
                                         ControlCharacterCase{PlatformVK_ESCAPE, false, false, 0x1B},
                                         ControlCharacterCase{'A', false, true, 0x01},
                                         ControlCharacterCase{'Z', false, true, 0x1A},
                                         ControlCharacterCase{'A', false, false, 0},
                                         ControlCharacterCase{'5', false, true, 0},
                                         ControlCharacterCase{PlatformVK_RETURN, true, false, 0},
                                         ControlCharacterCase{PlatformVK_F1, false, false, 0}));
