// Tests of the scan codes of the real window's keys and the virtual keys the scan codes stand for.
#include "platform/PlatformScanCodes.h"
#include "platform/PlatformVirtualKeys.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
struct UsageCase
{
    const char* key;
    uint32_t usage;
    uint32_t scanCode;
    uint32_t virtualKey;
};

class PlatformScanCodesKeys : public testing::TestWithParam<UsageCase>
{
};

TEST_P(PlatformScanCodesKeys, ShouldGiveTheScanCodeAndTheVirtualKeyOfTheKey)
{
    EXPECT_EQ(GetParam().scanCode, PlatformScanCodeForUsage(GetParam().usage));
    EXPECT_EQ(GetParam().virtualKey, PlatformVirtualKeyForScanCode(GetParam().scanCode));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformScanCodesKeys,
                         testing::Values(UsageCase{"none", 0, 0, 0}, UsageCase{"A", 4, 0x1E, 'A'},
                                         UsageCase{"Z", 29, 0x2C, 'Z'}, UsageCase{"1", 30, 0x02, '1'},
                                         UsageCase{"0", 39, 0x0B, '0'}, UsageCase{"Escape", 41, 0x01, PlatformVK_ESCAPE},
                                         UsageCase{"F10", 67, 0x44, PlatformVK_F10},
                                         UsageCase{"F11", 68, 0x57, PlatformVK_F11},
                                         UsageCase{"F13", 104, 0, 0},
                                         // The extended navigation keys have codes but no key of the mapping.
                                         UsageCase{"Up", 82, 0xC8, 0}, UsageCase{"Home", 74, 0xC7, 0},
                                         // Keypad digits give their navigation keys.
                                         UsageCase{"keypad 7", 95, 0x47, PlatformVK_HOME},
                                         UsageCase{"keypad Enter", 88, 0x9C, PlatformVK_RETURN},
                                         UsageCase{"left Shift", 225, 0x2A, PlatformVK_LSHIFT},
                                         UsageCase{"right Ctrl", 228, 0x9D, PlatformVK_RCONTROL},
                                         UsageCase{"right Alt", 230, 0xB8, PlatformVK_RMENU},
                                         UsageCase{"right GUI", 231, 0xDC, PlatformVK_RWIN},
                                         UsageCase{"past the modifiers", 232, 0, 0}));

TEST(PlatformScanCodes, ShouldGiveEachKeyItsOwnScanCodeSaveTheTwoBackslashPositions)
{
    // The US backslash and the non-US hash key sit at one position and share their code.
    std::set<uint32_t> seen;
    for (uint32_t usage = 0; usage < 256; ++usage)
    {
        const uint32_t code = PlatformScanCodeForUsage(usage);
        if (code == 0 || usage == 50)
            continue;
        EXPECT_TRUE(seen.insert(code).second) << "usage " << usage;
    }
    EXPECT_EQ(PlatformScanCodeForUsage(49), PlatformScanCodeForUsage(50));
}
} // namespace
