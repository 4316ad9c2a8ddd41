// Tests of VX5ShortcutKey: the words of its text, the refusal of an empty one, and the order of strokes.
#include "vx5/VX5ShortcutKey.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Pins down how a shortcut key turns text into either a key code or a list of words, and how keys
// compare. Text enters through SetText or the serializer's FromText and comes back normalised from
// GetText. A lone known key name is held as its code, while the other texts here stay as words
// with code 0. Equality and ordering work on that stored form, so differently spaced texts meet as
// one map key.
TEST(VX5ShortcutKey, ShouldKeepTheWordsOfItsTextAndWriteThemWithOneBlank)
{
    const struct
    {
        std::wstring text;
        std::wstring written;
        size_t words;
    } cases[] = {
        {L"f1", L"f1", 1},
        {L" \tctrl  shift\tf1 ", L"ctrl shift f1", 3},
    };
    for (const auto& c : cases)
    {
        // Starts with a code, so that the zero expected below proves SetText clears it when the
        // new text is made of words.
        VX5ShortcutKey key(17);
        key.SetText(c.text);
        EXPECT_EQ(c.written, key.GetText());
        EXPECT_EQ(c.words, key.GetWords().size());
        EXPECT_EQ(0u, key.GetKeyCode());
    }
}

TEST(VX5ShortcutKey, ShouldRefuseATextWithoutWordsAndStayAsItWas)
{
    VX5ShortcutKey key;
    key.SetText(L"alt x");
    for (const std::wstring text : {L"", L"  ", L"\t \t"})
    {
        try
        {
            key.SetText(text);
            ADD_FAILURE() << text.size();
        }
        catch (const VX5Exception& exception)
        {
            EXPECT_EQ(L"No keycode specified!", exception.GetMessage());
        }
        EXPECT_EQ(L"alt x", key.GetText());
    }
}

TEST(VX5ShortcutKey, ShouldOrderStrokesByCodeThenWords)
{
    VX5ShortcutKey a;
    a.SetText(L"a");
    VX5ShortcutKey b;
    b.SetText(L"b");
    VX5ShortcutKey spaced;
    spaced.SetText(L"  a ");
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(a == spaced);
    EXPECT_TRUE(VX5ShortcutKey(65) < VX5ShortcutKey(66));
    // A key made of words has code 0, so it sorts before even the lowest real code.
    EXPECT_TRUE(a < VX5ShortcutKey(1));
    EXPECT_EQ(L"VK_A", VX5ShortcutKey(65).GetText());
    std::map<VX5ShortcutKey, int> map{{a, 1}, {b, 2}, {VX5ShortcutKey(65), 3}};
    // Equal to a, so this overwrites the 1 stored there and adds no fourth entry.
    map[spaced] = 4;
    EXPECT_EQ(3u, map.size());
    EXPECT_EQ(4, map[a]);
}

TEST(VX5ShortcutKey, ShouldTravelByItsText)
{
    VX5ShortcutKey key;
    key.SetText(L"ctrl f1");
    std::wstring text;
    VX5Serializer<VX5ShortcutKey>().Bind(key)->ToText(text);
    EXPECT_EQ(L"ctrl f1", text);
    VX5ShortcutKey read;
    VX5Serializer<VX5ShortcutKey>().Bind(read)->FromText(L"ctrl  f1");
    EXPECT_TRUE(read == key);
}

TEST(VX5ShortcutKey, ShouldBeTheKeyOfAOneNameTextAndWriteItByItsName)
{
    const struct
    {
        std::wstring text;
        uint32_t code;
        std::wstring written;
    } cases[] = {
        {L"VK_F5", 116, L"VK_F5"},
        {L" VK_A ", 65, L"VK_A"},
        {L"VK_HANGUL", 21, L"VK_KANA"},
    };
    for (const auto& c : cases)
    {
        VX5ShortcutKey key;
        key.SetText(c.text);
        EXPECT_EQ(c.code, key.GetKeyCode()) << c.text;
        // The name is found again from the code, so of two names sharing code 21 only one is ever
        // written: VK_HANGUL comes back as VK_KANA.
        EXPECT_EQ(c.written, key.GetText()) << c.text;
        EXPECT_TRUE(key == VX5ShortcutKey(c.code)) << c.text;
    }
    VX5ShortcutKey foreign;
    foreign.SetText(L"VK_\u00e9\u00e9");
    EXPECT_EQ(0u, foreign.GetKeyCode());
}
