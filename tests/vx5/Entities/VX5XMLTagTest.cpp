// Tests of VX5XMLTag: the tag state machine (names, kinds, attributes, faults) and the look-ups.
#include "vx5/Entities/VX5XMLTag.h"

#include "vx5/types/VX5ValueKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct TagCase
{
    const char* text;
    uint32_t result;
    const char* name;
    bool endTag;
    bool emptyElement;
    // The attributes parsed, as name=value separated by ';'.
    const char* attributes;
};

std::string AttributesOf(const VX5XMLTag& tag)
{
    std::string text;
    for (const VX5ConfigAttribute& attribute : tag.GetAttributes())
        text += attribute.name + "=" + attribute.value + ";";
    return text;
}

class VX5XMLTagParse : public ::testing::TestWithParam<TagCase>
{
};

TEST_P(VX5XMLTagParse, ShouldReadNameKindAndAttributes)
{
    const TagCase& c = GetParam();
    VX5XMLTag tag;
    EXPECT_EQ(tag.Parse(c.text, static_cast<uint32_t>(std::string(c.text).size())), c.result);
    EXPECT_EQ(tag.GetName(), c.name);
    EXPECT_EQ(tag.IsEndTag(), c.endTag);
    EXPECT_EQ(tag.IsEmptyElement(), c.emptyElement);
    EXPECT_EQ(AttributesOf(tag), c.attributes);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, VX5XMLTagParse,
    ::testing::Values(
        TagCase{"<Shader>", 1, "shader", false, false, ""},
        TagCase{"</Shader>", 1, "shader", true, false, ""}, TagCase{"<a/>", 1, "a", false, true, ""},
        TagCase{"<a />", 1, "a", false, true, ""}, TagCase{"< a>", 1, "a", false, false, ""},
        TagCase{"<ns:tag_1>", 1, "ns:tag_1", false, false, ""},
        TagCase{"<?xml version=\"1.0\"?>", 1, "", false, true, ""},
        TagCase{"<!DOCTYPE x>", 1, "", false, true, ""},
        TagCase{"<x type=\"float\" numvals='3'>", 1, "x", false, false, "type=float;numvals=3;"},
        TagCase{"<x Type = \"A b\">", 1, "x", false, false, "Type=A b;"},
        TagCase{"<x a=1.5 b=-2/>", 1, "x", false, true, "a=1.5;b=-2;"},
        TagCase{"<x a=\"q\"/>", 1, "x", false, true, "a=q;"},
        TagCase{"<x a=' b'>", 1, "x", false, false, "a=b;"},
        TagCase{"<x a=\"1\"b=\"2\">", 1, "x", false, false, "a=1;b=2;"},
        TagCase{"<x a='say \"hi\"'>", 1, "x", false, false, "a=say \"hi\";"},
        TagCase{"<x=5>", 1, "x", false, false, "x=5;"},
        TagCase{"<x a=#ff0000>", 1, "x", false, false, "a=#ff0000;"},
        // Faults keep what was parsed before them.
        TagCase{"<x a=1 b>", 0, "x", false, false, "a=1;"}, TagCase{"<x a=b\"c\">", 0, "x", false, false, ""},
        TagCase{"<x a=b;c>", 0, "x", false, false, ""}, TagCase{"<x a%=1>", 0, "x", false, false, ""},
        TagCase{"</x/>", 0, "x", true, false, ""}, TagCase{"<>", 0, "", false, false, ""},
        TagCase{"<a.b>", 0, "", false, false, ""}, TagCase{"x<a>", 0, "", false, false, ""},
        // A value still open at the end of the text is not kept.
        TagCase{"<x a=\"open>", 1, "x", false, false, ""}));

TEST(VX5XMLTag, ShouldGiveNamesOfTheTableTheirIds)
{
    const std::string text =
        "<name type=\"int\" encoding=\"base64\" numvals=\"2\" Type=\"x\" id=\"7\" other=\"1\">";
    VX5XMLTag tag(text.c_str(), static_cast<uint32_t>(text.size()));
    EXPECT_EQ(tag.GetNameId(), VX5ConfigAttribute::IdName);
    ASSERT_EQ(tag.GetAttributes().size(), 6u);
    const uint32_t expected[] = {1, 2, 3, 0, 5, 0};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(tag.GetAttributes()[i].id, expected[i]) << i;
    EXPECT_EQ(tag.GetAttributeById(VX5ConfigAttribute::IdType), "int");
    // By name the first of either case matches.
    EXPECT_EQ(tag.GetAttribute("TYPE"), "int");
    EXPECT_EQ(tag.GetAttribute("missing"), "");
    EXPECT_EQ(tag.GetAttributeById(VX5ConfigAttribute::IdName), "");
}

TEST(VX5XMLTag, ShouldConvertAttributeValues)
{
    const std::string text = "<x numvals=\"0x10\" scale=\"2.5\">";
    VX5XMLTag tag(text.c_str(), static_cast<uint32_t>(text.size()));
    int32_t count = 0;
    EXPECT_EQ(tag.GetAttributeValueById(VX5ConfigAttribute::IdNumVals, &count, VX5ValueKindInt), 1u);
    EXPECT_EQ(count, 16);
    float scale = 0;
    EXPECT_EQ(tag.GetAttributeValue("Scale", &scale, VX5ValueKindFloat), 1u);
    EXPECT_FLOAT_EQ(scale, 2.5f);
    EXPECT_EQ(tag.GetAttributeValue("absent", &scale, VX5ValueKindFloat), 0u);
    EXPECT_FLOAT_EQ(scale, 2.5f);
}

TEST(VX5XMLTag, ShouldRefuseANullTextWithALength)
{
    VX5XMLTag tag;
    EXPECT_EQ(tag.Parse(nullptr, 4), 0u);
    EXPECT_EQ(tag.Parse(nullptr, 0), 1u);
}

TEST(VX5XMLTagNames, ShouldMapTheAttributeTableBothWays)
{
    const char* names[] = {"unknown", "type", "encoding", "numvals", "name", "id"};
    for (uint32_t id = 0; id < 6; ++id)
    {
        EXPECT_EQ(VX5ConfigAttribute::NameFromId(id), names[id]);
        EXPECT_EQ(VX5ConfigAttribute::IdFromName(names[id]), id);
    }
    EXPECT_EQ(VX5ConfigAttribute::NameFromId(6), "");
    EXPECT_EQ(VX5ConfigAttribute::IdFromName("Type"), 0u);
}
} // namespace
