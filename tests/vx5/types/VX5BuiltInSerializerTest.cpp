// Tests of the value serializers: built-in numbers and bool, strings, enumerations, vectors and
// XML element members.
#include "vx5/types/VX5Serialize.h"

#include "support/ScopedEngineMessages.h"
#include "support/XMLTreeCompare.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLListTypeT.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace
{
enum class Shade : int32_t
{
    Light = 0,
    Dark = 1,
    Pale = 2,
    // Deliberately absent from the name table below. Tests use it as a value that cannot be
    // written and as a starting value that no successful read can produce.
    Unnamed = 9,
};

// Takes the value by copy because Bind needs a modifiable object to refer to. Errors from ToText
// pass on to the caller.
template <class T> std::wstring TextOf(T value)
{
    std::wstring text;
    VX5Serializer<T>().Bind(value)->ToText(text);
    return text;
}

// The value read from text, or nothing when the read raises the lexical error.
template <class T> std::optional<T> ReadText(const std::wstring& text)
{
    // Value-initialized, so the bound object has a defined content before the read; it is returned
    // only if FromText completes.
    T value{};
    try
    {
        VX5Serializer<T>().Bind(value)->FromText(text);
    }
    catch (const std::bad_cast& e)
    {
        // Checks the message so that a different bad_cast is noticed. The check does not stop the
        // function, which still returns an empty result.
        EXPECT_STREQ("Bad lexical cast.", e.what());
        return std::nullopt;
    }
    return value;
}

// Turns the VX5Exception thrown by the action into its message, so that a test can compare it in
// one expression. An action that throws nothing yields a text that matches no expected message.
std::wstring ErrorOf(const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const VX5Exception& e)
    {
        return e.GetMessage();
    }
    return L"(no error)";
}
} // namespace

template <> class VX5BoundSerializer<Shade> : public VX5BoundSerializerEnum<Shade>
{
public:
    // The order of the pairs matters, since the later entry wins in both directions. Pale is
    // written as pallid and Dark as white, while reading white gives Dark because its entry
    // follows the one for Light. Earlier names such as pale can still be read.
    VX5BoundSerializer(Shade* object, std::unique_ptr<VX5Serializer<Shade>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{Shade::Light, "light"},
                                  {Shade::Dark, "dark"},
                                  {Shade::Pale, "pale"},
                                  {Shade::Pale, "pallid"},
                                  {Shade::Light, "white"},
                                  {Shade::Dark, "white"}})
    {
    }
};

TEST(VX5BuiltInSerializer, ShouldWriteTheTextFormOfEachKind)
{
    EXPECT_EQ(L"-17", TextOf(int32_t{-17}));
    // The largest signed and unsigned 32-bit values show that neither is cut or given the wrong
    // sign in text.
    EXPECT_EQ(L"2147483647", TextOf(int32_t{2147483647}));
    EXPECT_EQ(L"4294967295", TextOf(uint32_t{4294967295u}));
    // The nearest float to 0.1 is slightly larger, but the text must be the short form and not the
    // digits of that stored value.
    EXPECT_EQ(L"0.1", TextOf(0.1f));
    EXPECT_EQ(L"1.5", TextOf(1.5f));
    // Floats are written so that they read back exactly.
    EXPECT_EQ(L"1234567", TextOf(1234567.0f));
    EXPECT_EQ(L"0.1", TextOf(0.1));
    EXPECT_EQ(L"true", TextOf(true));
    EXPECT_EQ(L"false", TextOf(false));
    // Covers values without an exact binary form, a negative one with a small exponent, and one
    // close to the largest float. Equality is exact, with no tolerance.
    for (const float value : {0.1f, 1.0f / 3.0f, 1234567.0f, -2.5e-7f, 3.4e38f})
        EXPECT_EQ(value, ReadText<float>(TextOf(value)));
    for (const double value : {0.1, 1.0 / 3.0, 1e300})
        EXPECT_EQ(value, ReadText<double>(TextOf(value)));
}

TEST(VX5BuiltInSerializer, ShouldReadWholeNumberTextsAfterLeadingWhiteSpace)
{
    EXPECT_EQ(12, ReadText<int32_t>(L"12"));
    EXPECT_EQ(12, ReadText<int32_t>(L"  \t12"));
    // Written as a subtraction because 2147483648 does not fit in a 32-bit int, so the lowest
    // value cannot be spelled as one negated int literal.
    EXPECT_EQ(-2147483647 - 1, ReadText<int32_t>(L"-2147483648"));
    // White space is skipped before the number but not after it: the whole remaining text has to
    // belong to the number. The same rule refuses 1.5 for an integer and 0.5x for a float.
    EXPECT_EQ(std::nullopt, ReadText<int32_t>(L"12 "));
    EXPECT_EQ(std::nullopt, ReadText<int32_t>(L""));
    EXPECT_EQ(std::nullopt, ReadText<int32_t>(L"abc"));
    EXPECT_EQ(std::nullopt, ReadText<int32_t>(L"1.5"));
    // One above the largest int32_t is refused and not wrapped to a negative number; the unsigned
    // limit below behaves alike.
    EXPECT_EQ(std::nullopt, ReadText<int32_t>(L"2147483648"));
    EXPECT_EQ(4294967295u, ReadText<uint32_t>(L"4294967295"));
    EXPECT_EQ(std::nullopt, ReadText<uint32_t>(L"4294967296"));
    EXPECT_EQ(1000.0f, ReadText<float>(L"1e3"));
    EXPECT_EQ(-0.25f, ReadText<float>(L" -0.25"));
    EXPECT_EQ(std::nullopt, ReadText<float>(L"0.5x"));
    EXPECT_EQ(0.1, ReadText<double>(L"0.1"));
}

TEST(VX5BuiltInSerializer, ShouldReadTheBoolWordsInAnyLetterCase)
{
    for (const wchar_t* text : {L"1", L"true", L"TRUE", L"On", L"on"})
        EXPECT_EQ(true, ReadText<bool>(text)) << text;
    // The result is an optional, and an empty one does not equal false, so a refused text cannot
    // pass here as a false value.
    for (const wchar_t* text : {L"0", L"false", L"False", L"OFF"})
        EXPECT_EQ(false, ReadText<bool>(text)) << text;
    // Unlike numbers, bool texts allow no white space at all, not even in front, and 2 does not
    // count as true.
    for (const wchar_t* text : {L"yes", L" true", L"true ", L"", L"2"})
        EXPECT_EQ(std::nullopt, ReadText<bool>(text)) << text;
}

TEST(VX5BuiltInSerializer, ShouldWriteTypedValueNodes)
{
    int32_t i = -3;
    // Integer nodes are signed, so this value, with all 32 bits set, is stored as 4294967295 -
    // 4294967296 = -1. ToText, by contrast, gives the unsigned digits.
    uint32_t u = 4294967295u;
    float f = 0.1f;
    double d = 2.5;
    bool b = true;
    VX5XMLTree element(L"e");
    VX5Serializer<int32_t>().Bind(i)->SaveChild(L"i", element);
    VX5Serializer<uint32_t>().Bind(u)->SaveChild(L"u", element);
    VX5Serializer<float>().Bind(f)->SaveChild(L"f", element);
    VX5Serializer<double>().Bind(d)->SaveChild(L"d", element);
    VX5Serializer<bool>().Bind(b)->SaveChild(L"b", element);
    // Saved last but expected as an attribute of the element, so it does not take a place among
    // the children.
    VX5Serializer<uint32_t>().Bind(u)->SaveAttribute(L"u", element);
    const VX5XMLTree expected(
        L"e", new VX5XMLAttribute(L"u", new VX5XMLInt(-1)), new VX5XMLTree(L"i", new VX5XMLInt(-3)),
        new VX5XMLTree(L"u", new VX5XMLInt(-1)), new VX5XMLTree(L"f", new VX5XMLFloat(0.1f)),
        new VX5XMLTree(L"d", new VX5XMLDouble(2.5)), new VX5XMLTree(L"b", new VX5XMLBool(true)));
    EXPECT_TRUE(SameTree(expected, element));
    EXPECT_EQ("<e u='-1'><i>-3</i><u>-1</u><f>0.1</f><d>2.5</d><b>true</b></e>", XMLMarkup(element));

    // Reading the node's -1 into an unsigned member restores 4294967295, so the signed form in the
    // document loses nothing.
    uint32_t back = 0;
    VX5Serializer<uint32_t>().Bind(back)->LoadChildren(L"u", element);
    EXPECT_EQ(4294967295u, back);
    // Cleared, so that the attribute load has to produce the value itself.
    back = 0;
    VX5Serializer<uint32_t>().Bind(back)->LoadAttribute(L"u", element);
    EXPECT_EQ(4294967295u, back);
}

TEST(VX5BuiltInSerializer, ShouldReadCharacterDataAsTypedNodesRead)
{
    // A document read from text holds character data where the writer put typed nodes.
    const VX5XMLTree element(
        L"e", new VX5XMLAttribute(L"f", new VX5XMLCData(L"0.1")),
        new VX5XMLTree(L"u", new VX5XMLCData(L"-1")), new VX5XMLTree(L"i", new VX5XMLCData(L"42")),
        new VX5XMLTree(L"b", new VX5XMLCData(L"TRUE")), new VX5XMLTree(L"d", new VX5XMLCData(L"1e-3")));
    // The starting values all differ from the expected ones, so a load that did nothing would be
    // seen.
    uint32_t u = 0;
    int32_t i = 0;
    bool b = false;
    float f = 0;
    double d = 0;
    VX5Serializer<uint32_t>().Bind(u)->LoadChildren(L"u", element);
    VX5Serializer<int32_t>().Bind(i)->LoadChildren(L"i", element);
    VX5Serializer<bool>().Bind(b)->LoadChildren(L"b", element);
    VX5Serializer<float>().Bind(f)->LoadAttribute(L"f", element);
    VX5Serializer<double>().Bind(d)->LoadChildren(L"d", element);
    // The text -1 is accepted for an unsigned member and gives the same value as an integer node
    // holding -1.
    EXPECT_EQ(4294967295u, u);
    EXPECT_EQ(42, i);
    EXPECT_TRUE(b);
    EXPECT_EQ(0.1f, f);
    EXPECT_EQ(1e-3, d);

    // An integer node read as a float, and an empty element leaving the value alone.
    VX5Serializer<float>().Bind(f)->LoadFrom(VX5XMLTree(L"x", new VX5XMLInt(3)));
    EXPECT_EQ(3.0f, f);
    // An element without a value node leaves the 3 from the previous load in place; it is not
    // reset to 0.
    VX5Serializer<float>().Bind(f)->LoadFrom(VX5XMLTree(L"x"));
    EXPECT_EQ(3.0f, f);
}

// long, unsigned long and short are the C++ spellings of members that documents hold as 32-bit
// integers; the tests name them as such on purpose.
TEST(VX5BuiltInSerializer, ShouldCarryLongUnsignedLongAndShortAs32BitIntegers)
{
    long l = -5;
    // The largest value that fits in 32 unsigned bits. It is stored as -1, just like a uint32_t.
    unsigned long ul = 4294967295ul;
    // A short is widened to the 32-bit node on saving and narrowed again on loading.
    short s = -300;
    VX5XMLTree element(L"e");
    VX5Serializer<long>().Bind(l)->SaveChild(L"l", element);
    VX5Serializer<unsigned long>().Bind(ul)->SaveChild(L"ul", element);
    VX5Serializer<short>().Bind(s)->SaveChild(L"s", element);
    VX5Serializer<long>().Bind(l)->SaveAttribute(L"l", element);
    const VX5XMLTree expected(
        L"e", new VX5XMLAttribute(L"l", new VX5XMLInt(-5)), new VX5XMLTree(L"l", new VX5XMLInt(-5)),
        new VX5XMLTree(L"ul", new VX5XMLInt(-1)), new VX5XMLTree(L"s", new VX5XMLInt(-300)));
    EXPECT_TRUE(SameTree(expected, element));

    long lBack = 0;
    unsigned long ulBack = 0;
    short sBack = 0;
    // The attribute gets a variable of its own, so the child load cannot supply the value checked
    // for it.
    long lAttribute = 0;
    VX5Serializer<long>().Bind(lBack)->LoadChildren(L"l", element);
    VX5Serializer<unsigned long>().Bind(ulBack)->LoadChildren(L"ul", element);
    VX5Serializer<short>().Bind(sBack)->LoadChildren(L"s", element);
    VX5Serializer<long>().Bind(lAttribute)->LoadAttribute(L"l", element);
    EXPECT_EQ(-5, lBack);
    EXPECT_EQ(4294967295ul, ulBack);
    EXPECT_EQ(-300, sBack);
    EXPECT_EQ(-5, lAttribute);

    // The braces make the argument a long, so that TextOf uses the serializer for long and not the
    // one for int32_t.
    EXPECT_EQ(L"-2147483648", TextOf(long{-2147483647 - 1}));
    EXPECT_EQ(L"4294967295", TextOf(4294967295ul));
    EXPECT_EQ(L"-300", TextOf(short{-300}));
    EXPECT_EQ(-2147483647 - 1, ReadText<long>(L"-2147483648"));
    // Text for a long is held to the 32-bit range even where long itself is wider, and one above
    // the limit raises the lexical error.
    EXPECT_EQ(std::nullopt, ReadText<long>(L"2147483648"));
    EXPECT_EQ(4294967295ul, ReadText<unsigned long>(L" 4294967295"));
    EXPECT_EQ(std::nullopt, ReadText<unsigned long>(L"4294967296"));
    // The lowest short is still accepted; the out-of-range cases below go one step further.
    EXPECT_EQ(-32768, ReadText<short>(L"-32768"));
}

// One operation on a value its 32-bit form (or short itself) cannot hold, and the error it gives.
struct OutOfRangeCase
{
    // Shown on failure, because the generated test name holds just the index of the case.
    const char* label;
    // Creates its own value and element, so the cases share no state and can run in any order.
    std::function<void()> operation;
    // The complete expected message, including the refused value and the width in bits.
    const wchar_t* message;
};

// Adds nothing to the base class; it gives the parameterized suite its name and parameter type.
class VX5BuiltInSerializerOutOfRange : public testing::TestWithParam<OutOfRangeCase>
{
};

TEST_P(VX5BuiltInSerializerOutOfRange, ShouldRefuseAValueOutsideItsWidthInsteadOfCuttingIt)
{
    // The left side is a pointer and the right side a std::wstring, so their texts are compared
    // and not addresses.
    EXPECT_EQ(GetParam().message, ErrorOf(GetParam().operation)) << GetParam().label;
}

INSTANTIATE_TEST_SUITE_P(
    Operations, VX5BuiltInSerializerOutOfRange,
    testing::Values(OutOfRangeCase{"long above 32 bits saved",
                                   []
                                   {
                                       // This is 2 to the power 32, which needs a 64-bit long. Its
                                       // low 32 bits are all zero, so cutting it would silently
                                       // save 0.
                                       long value = 4294967296l;
                                       VX5XMLTree element(L"e");
                                       VX5Serializer<long>().Bind(value)->SaveChild(L"v", element);
                                   },
                                   L"The value 4294967296 does not fit in 32 bits."},
                    OutOfRangeCase{"long below 32 bits as an attribute",
                                   []
                                   {
                                       // One below the lowest 32-bit value; keeping just the low
                                       // 32 bits would turn it into 2147483647.
                                       long value = -2147483649l;
                                       VX5XMLTree element(L"e");
                                       VX5Serializer<long>().Bind(value)->SaveAttribute(L"v", element);
                                   },
                                   L"The value -2147483649 does not fit in 32 bits."},
                    OutOfRangeCase{"unsigned long above 32 bits as text",
                                   []
                                   {
                                       // Shows that ToText checks the width too, although text
                                       // could hold the larger number.
                                       unsigned long value = 4294967296ul;
                                       std::wstring text;
                                       VX5Serializer<unsigned long>().Bind(value)->ToText(text);
                                   },
                                   L"The value 4294967296 does not fit in 32 bits."},
                    OutOfRangeCase{"short loaded from a larger node",
                                   []
                                   {
                                       // The node holds 70000 without trouble, but the member
                                       // cannot. Cutting to 16 bits would give 70000 - 65536 =
                                       // 4464.
                                       short value = 0;
                                       VX5Serializer<short>().Bind(value)->LoadFrom(
                                           VX5XMLTree(L"e", new VX5XMLInt(70000)));
                                   },
                                   L"The value 70000 does not fit in 16 bits."},
                    OutOfRangeCase{"short read from a larger text",
                                   []
                                   {
                                       // The text is a valid 32-bit number, so it is refused for
                                       // its width with a VX5Exception and not with the lexical
                                       // error. Cut to 16 bits it would become 32767.
                                       short value = 0;
                                       VX5Serializer<short>().Bind(value)->FromText(L"-32769");
                                   },
                                   L"The value -32769 does not fit in 16 bits."}),
    [](const testing::TestParamInfo<OutOfRangeCase>& info) { return "Case" + std::to_string(info.index); });

TEST(VX5StringSerializer, ShouldKeepWideTextsAndCarryNarrowTextsAsUTF8)
{
    // The last two bytes are the UTF-8 form of U+00E9, so five narrow characters become four wide
    // ones.
    std::string narrow = "caf\xc3\xa9";
    EXPECT_EQ(L"caf\u00e9", TextOf(narrow));
    std::string back;
    // The opposite direction: three wide characters become five bytes, as each accented letter
    // takes two.
    VX5Serializer<std::string>().Bind(back)->FromText(L"\u00e9t\u00e9");
    EXPECT_EQ("\xc3\xa9t\xc3\xa9", back);

    std::wstring wide = L"two words";
    VX5XMLTree element(L"e");
    VX5Serializer<std::wstring>().Bind(wide)->SaveAttribute(L"w", element);
    VX5Serializer<std::string>().Bind(narrow)->SaveChild(L"n", element);
    // Both strings end up as the same kind of character data; the UTF-8 bytes are decoded before
    // they reach the tree.
    EXPECT_TRUE(SameTree(VX5XMLTree(L"e", new VX5XMLAttribute(L"w", new VX5XMLCData(L"two words")),
                                    new VX5XMLTree(L"n", new VX5XMLCData(L"caf\u00e9"))),
                         element));
}

TEST(VX5BoundSerializerEnum, ShouldWriteAndReadValuesByTheirNames)
{
    Shade shade = Shade::Pale;
    EXPECT_EQ(L"pallid", TextOf(shade)) << "a value registered twice writes its later name";
    shade = Shade::Dark;
    EXPECT_EQ(L"white", TextOf(shade)) << "a name registered twice keeps its later value";

    // All four names are read, including pale, which is no longer written. White gives Dark,
    // although Light was registered under that name first.
    for (const auto& [text, value] : {std::pair{L"light", Shade::Light}, std::pair{L"pale", Shade::Pale},
                                      std::pair{L"pallid", Shade::Pale}, std::pair{L"white", Shade::Dark}})
    {
        // Starts from a value outside the table, so a read that left it alone would fail the
        // comparison.
        Shade read = Shade::Unnamed;
        VX5Serializer<Shade>().Bind(read)->FromText(text);
        EXPECT_EQ(value, read) << text;
    }

    VX5XMLTree element(L"e");
    VX5Serializer<Shade>().Bind(shade)->SaveChild(L"shade", element);
    VX5Serializer<Shade>().Bind(shade)->SaveAttribute(L"s", element);
    // The tree holds the name as character data and not the number behind the enumerator.
    EXPECT_TRUE(SameTree(VX5XMLTree(L"e", new VX5XMLAttribute(L"s", new VX5XMLCData(L"white")),
                                    new VX5XMLTree(L"shade", new VX5XMLCData(L"white"))),
                         element));
}

TEST(VX5BoundSerializerEnum, ShouldRefuseValuesAndNamesOutsideItsTables)
{
    // Provides templates for the two errors, whose placeholders are filled with the number or the
    // name refused. The object has to stay alive until the last message below is built.
    const ScopedEngineMessages messages("%%NAME=EnumNotFoundNum\n%%STRING=no name for %NUM%\n"
                                        "%%NAME=EnumNotFoundString\n%%STRING=no value named '%NAME%'\n");
    Shade shade = Shade::Unnamed;
    VX5XMLTree element(L"e");
    EXPECT_EQ(L"no name for 9",
              ErrorOf([&] { VX5Serializer<Shade>().Bind(shade)->SaveChild(L"s", element); }));
    // Names are matched with exact letter case: light is registered, Light is not.
    EXPECT_EQ(L"no value named 'Light'",
              ErrorOf([&] { VX5Serializer<Shade>().Bind(shade)->FromText(L"Light"); }));
    EXPECT_EQ(L"no value named 'dim'",
              ErrorOf([&] { VX5Serializer<Shade>().Bind(shade)->FromText(L"dim"); }));
    // Two refused reads have gone through this object, and neither may have changed it.
    EXPECT_EQ(Shade::Unnamed, shade);
}

TEST(VX5VectorSerializer, ShouldSaveAFloatListAndReadAListWordsOrCoordinateChildren)
{
    VX5Vector point(1.5f, -2.0f);
    VX5Vector3D position(1.0f, 2.0f, 0.25f);
    VX5XMLTree element(L"e");
    VX5Serializer<VX5Vector>().Bind(point)->SaveChild(L"p", element);
    VX5Serializer<VX5Vector3D>().Bind(position)->SaveChild(L"q", element);
    // The coordinates are saved as one list node per vector and not as a child per coordinate.
    EXPECT_TRUE(SameTree(VX5XMLTree(L"e", new VX5XMLTree(L"p", new VX5XMLFloatList({1.5f, -2.0f})),
                                    new VX5XMLTree(L"q", new VX5XMLFloatList({1.0f, 2.0f, 0.25f}))),
                         element));
    // Whole coordinates appear without a decimal point, so -2.0f becomes -2, and a single space
    // separates the numbers.
    EXPECT_EQ("<e><p>1.5 -2</p><q>1 2 0.25</q></e>", XMLMarkup(element));

    VX5Vector read;
    VX5Serializer<VX5Vector>().Bind(read)->LoadChildren(L"p", element);
    EXPECT_EQ(point, read);
    VX5Vector3D read3;
    // Character data is split into words, one for each coordinate, which covers documents read
    // from text.
    VX5Serializer<VX5Vector3D>().Bind(read3)->LoadFrom(VX5XMLTree(L"q", new VX5XMLCData(L"3 4 5")));
    EXPECT_EQ(VX5Vector3D(3.0f, 4.0f, 5.0f), read3);

    // Coordinate children, one of them missing.
    VX5Vector partial(7.0f, 8.0f);
    // The x child replaces 7 with -1. With no y child, 8 is kept, and the z child has no place in
    // a vector of two coordinates and is ignored.
    VX5Serializer<VX5Vector>().Bind(partial)->LoadFrom(VX5XMLTree(
        L"p", new VX5XMLTree(L"x", new VX5XMLCData(L"-1")), new VX5XMLTree(L"z", new VX5XMLCData(L"9"))));
    EXPECT_EQ(VX5Vector(-1.0f, 8.0f), partial);

    // Although the list is printed as text in the markup, the vector serializer offers no text
    // form, so it cannot be saved as an attribute.
    EXPECT_EQ(L"Could not serialize",
              ErrorOf([&] { VX5Serializer<VX5Vector>().Bind(point)->SaveAttribute(L"a", element); }));
}

TEST(VX5XMLTreeSerializer, ShouldCopyAMemberElementUnderTheChildsName)
{
    // The name inner is not kept: the saved copy is called settings, while its attribute and child
    // are carried over unchanged.
    VX5XMLTree member(L"inner", new VX5XMLAttribute(L"k", new VX5XMLCData(L"v")), new VX5XMLTree(L"leaf"));
    VX5XMLTree element(L"e");
    VX5Serializer<VX5XMLTree>().Bind(member)->SaveChild(L"settings", element);
    EXPECT_TRUE(SameTree(
        VX5XMLTree(L"e", new VX5XMLTree(L"settings", new VX5XMLAttribute(L"k", new VX5XMLCData(L"v")),
                                        new VX5XMLTree(L"leaf"))),
        element));

    // A second element of the same name, so that loading has two candidates and the later one must
    // prevail.
    element.AddChild(new VX5XMLTree(L"settings", new VX5XMLCData(L"last")));
    VX5XMLTree loaded;
    VX5Serializer<VX5XMLTree>().Bind(loaded)->LoadChildren(L"settings", element);
    // The loaded tree takes the name of the child and holds nothing of the first settings element,
    // so neither k nor leaf remains: a load replaces the member and does not merge into it.
    EXPECT_TRUE(SameTree(VX5XMLTree(L"settings", new VX5XMLCData(L"last")), loaded));
}
