// Tests of the image texts that stand for mouse buttons, mouse axes and keys in binding descriptions.
#include "game/app/RMBindingImages.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace
{
// Turns the list into a map by key code and reports duplicates on the way. emplace keeps the first
// entry and returns false for a second one with the same code. The check is an EXPECT because the
// fatal ASSERT forms can't be used in a function that returns a value.
std::map<uint32_t, std::string> KeyImagesByCode()
{
    std::map<uint32_t, std::string> images;
    for (const RMKeyImage& image : RMKeyImages())
        EXPECT_TRUE(images.emplace(image.key, image.image).second) << "key " << image.key << " twice";
    return images;
}

// A key code and the exact image text expected for it.
struct KeyCase
{
    // A Windows virtual-key code. Letters and digits have the codes of their upper-case ASCII
    // characters, so 0x41 is A and 0x39 is 9, and the function keys run from 0x70 for F1 to 0x7B
    // for F12.
    uint32_t key;
    const char* image;
};

// Letters and digits at both ends, and the named keys whose codes or spellings are easy to get
// wrong.
const KeyCase KeyCases[] = {
    {0x41, "<img src='BindingKeyA'/>"},           {0x5A, "<img src='BindingKeyZ'/>"},
    {0x30, "<img src='BindingKey0'/>"},           {0x39, "<img src='BindingKey9'/>"},
    {0x20, "<img src='BindingKeySpace'/>"},       {0x1B, "<img src='BindingKeyEscape'/>"},
    {0x70, "<img src='BindingKeyF1'/>"},          {0x7B, "<img src='BindingKeyF12'/>"},
    {0x13, "<img src='BindingKeyPause'/>"},       {0x11, "<img src='BindingKeyCtrl'/>"},
    {0xC0, "<img src='BindingKeyTilde'/>"},       {0xBD, "<img src='BindingKeyMinus'/>"},
    {0xBB, "<img src='BindingKeyEquals'/>"},      {0x10, "<img src='BindingKeyShift'/>"},
    {0xDB, "<img src='BindingKeyLeftBracket'/>"}, {0xDD, "<img src='BindingKeyRightBracket'/>"},
    {0xDC, "<img src='BindingKeyBackSlash'/>"},   {0x12, "<img src='BindingKeyAlt'/>"},
    {0xBA, "<img src='BindingKeySemiColon'/>"},   {0xDE, "<img src='BindingKeyApostrophe'/>"},
    {0x0D, "<img src='BindingKeyEnter'/>"},       {0xBC, "<img src='BindingKeyComma'/>"},
    {0xBE, "<img src='BindingKeyPeriod'/>"},      {0xBF, "<img src='BindingKeySlash'/>"},
    {0x2D, "<img src='BindingKeyIns'/>"},         {0x2E, "<img src='BindingKeyDel'/>"},
    {0x24, "<img src='BindingKeyHome'/>"},        {0x23, "<img src='BindingKeyEnd'/>"},
    {0x21, "<img src='BindingKeyPgUp'/>"},        {0x22, "<img src='BindingKeyPgDn'/>"},
    {0x26, "<img src='BindingKeyUp'/>"},          {0x25, "<img src='BindingKeyLeft'/>"},
    {0x28, "<img src='BindingKeyDown'/>"},        {0x27, "<img src='BindingKeyRight'/>"},
    {0x09, "<img src='BindingKeyTab'/>"},         {0x61, "<img src='BindingKeyNumPad1'/>"},
    {0x65, "<img src='BindingKeyNumPad5'/>"},     {0x69, "<img src='BindingKeyNumPad9'/>"},
    {0x08, "<img src='BindingKeyBackspace'/>"},
};

class RMBindingImagesKeys : public testing::TestWithParam<KeyCase>
{
};

TEST_P(RMBindingImagesKeys, ShouldShowTheKeyByItsImage)
{
    // Built anew for each parameter, so a duplicate in the list makes every key case fail and not
    // only the one concerned.
    const std::map<uint32_t, std::string> images = KeyImagesByCode();
    const auto found = images.find(GetParam().key);
    // Fatal, because the next line would otherwise dereference the end iterator for a key that is
    // not registered.
    ASSERT_NE(images.end(), found) << "key " << GetParam().key;
    // The map holds std::string, so this compares the characters and not two pointers.
    EXPECT_EQ(GetParam().image, found->second);
}

// Without a name generator the cases are numbered from 0 in table order; the key code in the
// failure message tells which key it was.
INSTANTIATE_TEST_SUITE_P(Keys, RMBindingImagesKeys, testing::ValuesIn(KeyCases));

TEST(RMBindingImages, ShouldRegisterEveryLetterDigitAndNamedKeyOnce)
{
    // 26 letters, 10 digits, Space, Escape, 12 function keys and 37 further named keys.
    EXPECT_EQ(87u, KeyImagesByCode().size());
    // Both sizes are needed. The map drops repeated codes while the list counts each entry, so 87
    // in both means that no code occurs twice.
    EXPECT_EQ(87u, RMKeyImages().size());
}

TEST(RMBindingImages, ShouldShowTheFiveMouseButtonsInOrder)
{
    const char* const expected[] = {"<img src='BindingMouseLeft'/>", "<img src='BindingMouseRight'/>",
                                    "<img src='BindingMouseMiddle'/>", "<img src='BindingMouseBack'/>",
                                    "<img src='BindingMouseForward'/>"};
    // Fatal, so that the indexing in the loop stays inside the list.
    ASSERT_EQ(5u, RMMouseButtonImages().size());
    for (uint32_t button = 0; button < 5; ++button)
    {
        // The position equals the button number: entry 0 is button 0, the left one, and entry 4 is
        // button 4, forward. Reordering the list breaks this.
        EXPECT_EQ(button, RMMouseButtonImages()[button].button);
        EXPECT_STREQ(expected[button], RMMouseButtonImages()[button].image);
    }
}

TEST(RMBindingImages, ShouldShowTheWheelAndEveryMouseAxisDirection)
{
    // Keyed by axis and direction together, since either alone repeats: three axes with two
    // directions each make the six entries.
    std::map<std::pair<RMBindingAxis, uint32_t>, std::string> images;
    for (const RMMouseAxisImage& image : RMMouseAxisImages())
        EXPECT_TRUE(images.emplace(std::make_pair(image.axis, image.direction), image.image).second);
    ASSERT_EQ(6u, images.size());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // A pair that is missing from the map would be created with an empty text by the index
    // operator and so fail the comparison. Direction 0 is up or left, 1 is down or right.
    EXPECT_EQ("<img src='BindingMouseScrollUp'/>", (images[{RMBindingAxis::Z, 0}]));
    EXPECT_EQ("<img src='BindingMouseScrollDown'/>", (images[{RMBindingAxis::Z, 1}]));
    EXPECT_EQ("<img src='BindingMouseAxisUp'/>", (images[{RMBindingAxis::Y, 0}]));
    EXPECT_EQ("<img src='BindingMouseAxisDown'/>", (images[{RMBindingAxis::Y, 1}]));
    EXPECT_EQ("<img src='BindingMouseAxisLeft'/>", (images[{RMBindingAxis::X, 0}]));
    EXPECT_EQ("<img src='BindingMouseAxisRight'/>", (images[{RMBindingAxis::X, 1}]));
}

TEST(RMBindingImages, ShouldShowSetsOfDirectionsAndKeysAsOneImage)
{
    // The sets are read by position below, so their order is part of what is tested.
    ASSERT_EQ(3u, RMMouseAxisSetImages().size());
    const RMMouseAxisSetImage& xy = RMMouseAxisSetImages()[0];
    EXPECT_STREQ("<img src='BindingMouseXY'/>", xy.image);
    // Collected in a std::set so that the order of the directions within the entry does not
    // matter.
    std::set<std::pair<RMBindingAxis, uint32_t>> directions;
    for (const RMAxisDirection& d : xy.directions)
        directions.insert({d.axis, d.direction});
    EXPECT_EQ(
        (std::set<std::pair<RMBindingAxis, uint32_t>>{
            {RMBindingAxis::X, 0}, {RMBindingAxis::X, 1}, {RMBindingAxis::Y, 0}, {RMBindingAxis::Y, 1}}),
        directions);
    // The second and third sets have different sizes, two and four directions, yet share one image
    // text, so the image alone does not identify a set.
    EXPECT_EQ(2u, RMMouseAxisSetImages()[1].directions.size());
    EXPECT_STREQ("<img src='BindingMouseZ'/>", RMMouseAxisSetImages()[1].image);
    EXPECT_EQ(4u, RMMouseAxisSetImages()[2].directions.size());
    EXPECT_STREQ("<img src='BindingMouseZ'/>", RMMouseAxisSetImages()[2].image);

    ASSERT_EQ(1u, RMKeySetImages().size());
    EXPECT_STREQ("<img src='BindingWASD'/>", RMKeySetImages()[0].image);
    // Compared as a set, so the keys may be listed in any order. The character literals equal the
    // key codes of these letters.
    EXPECT_EQ((std::set<uint32_t>{'W', 'A', 'S', 'D'}),
              std::set<uint32_t>(RMKeySetImages()[0].keys.begin(), RMKeySetImages()[0].keys.end()));
    EXPECT_STREQ("<img src='BindingX2'/>", RMDoubleInputImage());
}
} // namespace
