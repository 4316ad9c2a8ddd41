// Tests of the bound serializers of the integer point and the millisecond time.
#include "vx5/types/VX5Serialize.h"

#include "support/XMLTreeCompare.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
// Returns the markup of the whole root element "e", so a test also sees the name and nesting of
// the child written under the key.
template <class T> std::string SavedChild(T value, const wchar_t* key)
{
    VX5XMLTree element(L"e");
    VX5Serializer<T>().Bind(value)->SaveChild(key, element);
    return XMLMarkup(element);
}

// The value passed in is the state before loading. Whatever the markup doesn't supply shows up
// unchanged in the returned copy, which is how tests tell kept fields from loaded ones.
template <class T> T LoadedChildren(T value, const char* markup, const wchar_t* key)
{
    const VX5XMLTree element(markup, false);
    VX5Serializer<T>().Bind(value)->LoadChildren(key, element);
    return value;
}
} // namespace

TEST(VX5PointSerializer, ShouldWriteBothCoordinatesAsChildElements)
{
    const struct
    {
        VX5Point point;
        const char* markup;
    } cases[] = {
        {VX5Point(0, 0), "<e><p><x>0</x><y>0</y></p></e>"},
        {VX5Point(1920, 1080), "<e><p><x>1920</x><y>1080</y></p></e>"},
        {VX5Point(-32, INT32_MIN), "<e><p><x>-32</x><y>-2147483648</y></p></e>"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.markup, SavedChild(c.point, L"p"));
        // Starts from (7, 7), a point in none of the cases, so both coordinates must really come
        // from the markup.
        EXPECT_EQ(c.point, LoadedChildren(VX5Point(7, 7), c.markup, L"p"));
    }
}

// Each child found is applied in turn over the present value. With <p> given twice, the first sets
// x to 1 and the second only y to 4, so the result is (1, 4) and not (7, 4).
TEST(VX5PointSerializer, ShouldKeepACoordinateWithoutItsChildAndLetTheLastChildWin)
{
    const struct
    {
        const char* markup;
        VX5Point expected;
    } cases[] = {
        {"<e><p><x>5</x></p></e>", VX5Point(5, 7)},
        {"<e><p/></e>", VX5Point(7, 7)},
        {"<e><p><x>1</x><x>2</x><y>3</y></p></e>", VX5Point(2, 3)},
        {"<e><p><x>1</x></p><p><y>4</y></p></e>", VX5Point(1, 4)},
        {"<e><q><x>1</x></q></e>", VX5Point(7, 7)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, LoadedChildren(VX5Point(7, 7), c.markup, L"p")) << c.markup;
}

TEST(VX5PointSerializer, ShouldRefuseACoordinateThatIsNoNumber)
{
    EXPECT_ANY_THROW(LoadedChildren(VX5Point(), "<e><p><x>wide</x></p></e>", L"p"));
}

TEST(VX5MsecTimeSerializer, ShouldWriteAndReadTheNumberOfMilliseconds)
{
    // The largest value needs all 32 bits and would fail if the time passed through a signed
    // integer.
    for (uint32_t milliseconds : {0u, 250u, 4294967295u})
    {
        const std::string markup = SavedChild(VX5MsecTime(milliseconds), L"t");
        EXPECT_EQ(VX5MsecTime(milliseconds), LoadedChildren(VX5MsecTime(1), markup.c_str(), L"t")) << markup;
    }
    EXPECT_EQ("<e><t>250</t></e>", SavedChild(VX5MsecTime(250), L"t"));
    EXPECT_EQ(VX5MsecTime(400), LoadedChildren(VX5MsecTime(1), "<e><t>400</t></e>", L"t"));
    // An element without text isn't read as 0; the earlier time stays.
    EXPECT_EQ(VX5MsecTime(1), LoadedChildren(VX5MsecTime(1), "<e><t/></e>", L"t"));

    VX5MsecTime time(125);
    std::wstring text;
    VX5Serializer<VX5MsecTime>().Bind(time)->ToText(text);
    EXPECT_EQ(L"125", text);
    VX5Serializer<VX5MsecTime>().Bind(time)->FromText(L"3000");
    EXPECT_EQ(VX5MsecTime(3000), time);
    // The whole text has to be a number. A reader that accepted the leading digits would take "3s"
    // as 3.
    EXPECT_ANY_THROW(VX5Serializer<VX5MsecTime>().Bind(time)->FromText(L"3s"));
}
