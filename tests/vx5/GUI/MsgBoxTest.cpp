// Tests of MsgBox: the flag names written in their order, read in any order, and refused when unknown.
#include "vx5/GUI/MsgBox.h"

#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <string>

TEST(MsgBox, ShouldWriteTheFlagNamesInTheirOrder)
{
    const struct
    {
        MsgBox value;
        std::wstring text;
    } cases[] = {
        {MsgBox::None, L""},
        {MsgBox::OK, L"OK"},
        {MsgBox::No | MsgBox::Yes, L"Yes|No"},
        {MsgBox::Modal | MsgBox::Close | MsgBox::Next | MsgBox::Cancel | MsgBox::OK | MsgBox::No |
             MsgBox::Yes,
         L"Yes|No|OK|Cancel|Next|Close|Modal"},
        {static_cast<MsgBox>(32), L""},
        {static_cast<MsgBox>(32 | 2), L"Cancel"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, MsgBoxToText(c.value)) << static_cast<int>(c.value);
}

TEST(MsgBox, ShouldReadFlagNamesInAnyOrderAndRepeated)
{
    const struct
    {
        std::wstring text;
        MsgBox value;
    } cases[] = {
        {L"Yes", MsgBox::Yes},
        {L"Modal|OK", MsgBox::OK | MsgBox::Modal},
        {L"No|No", MsgBox::No},
        {L"Close|Next|Cancel|OK|No|Yes|Modal", static_cast<MsgBox>(255 - 32)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, MsgBoxFromText(c.text)) << c.text.size();
}

TEST(MsgBox, ShouldRefuseNamesThatAreNotFlagsExactly)
{
    for (const std::wstring text : {L"yes", L"", L"Yes|", L"|No", L"Yes|Maybe", L"Yes No", L" OK"})
    {
        try
        {
            MsgBoxFromText(text);
            ADD_FAILURE() << text.size();
        }
        catch (const VX5Exception& exception)
        {
            EXPECT_EQ(0u, exception.GetMessage().rfind(
                              L"Attempted to load MsgBox variable, but found unrecognized value '", 0));
        }
    }
    try
    {
        MsgBoxFromText(L"Yes|Maybe");
    }
    catch (const VX5Exception& exception)
    {
        EXPECT_EQ(L"Attempted to load MsgBox variable, but found unrecognized value 'Maybe'.",
                  exception.GetMessage());
    }
}

TEST(MsgBox, ShouldTravelAsCharacterDataAndAsAParameterWord)
{
    MsgBox value = MsgBox::Yes | MsgBox::Cancel;
    VX5XMLTree element;
    VX5Serializer<MsgBox>().Bind(value)->SaveChild(L"answer", element);
    MsgBox loaded = MsgBox::None;
    VX5Serializer<MsgBox>().Bind(loaded)->LoadChildren(L"answer", element);
    EXPECT_EQ(value, loaded);
    std::wstring line;
    VX5Serializer<MsgBox>().Bind(value)->AppendParam(line);
    EXPECT_EQ(L" Yes|Cancel", line);
}
