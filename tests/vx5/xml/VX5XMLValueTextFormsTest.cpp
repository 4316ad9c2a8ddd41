// Tests of the written text forms of typed values against stored texts: floats and doubles of every
// magnitude (ties, powers of two, subnormals, infinities, NaNs), every list kind, and whole trees of
// typed values in both markup forms, byte for byte.
#include "support/XMLTreeCompare.h"
#include "support/TestPaths.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5LexicalCast.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
// One stored line: "f" or "d", the value's bits in hexadecimal, its text.
struct StoredText
{
    // Decides whether the bits are read as a double or as a float. Any kind word other than "d"
    // leaves it false, so such a line counts as a float.
    bool isDouble = false;
    // A float uses only the low 32 bits, a double all 64.
    uint64_t bits = 0;
    std::string text;
};

// Reads the stored lines by whitespace, so a text can hold no spaces. A file that cannot be opened
// gives an empty list rather than an error.
std::vector<StoredText> StoredTexts()
{
    std::ifstream in(TestDataDir() / "xml" / "value-texts.txt");
    std::vector<StoredText> texts;
    std::string kind;
    StoredText entry;
    // The hexadecimal base affects only the bits, since the other two fields are strings. Reading
    // ends at the first line that does not parse, and the entries before it are kept.
    while (in >> kind >> std::hex >> entry.bits >> entry.text)
    {
        entry.isDouble = kind == "d";
        texts.push_back(entry);
    }
    return texts;
}

// Binary mode keeps line ends as they are stored, which the byte for byte comparisons depend on. A
// missing file reads as an empty string and so shows up as a mismatch.
std::string ReadFile(const std::string& name)
{
    std::ifstream in(TestDataDir() / "xml" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// std::bit_cast needs source and target of one size, hence the cast to 32 bits first. Taking the
// value from its bits, not from its text, keeps the sign of zero and the payload of a NaN, and
// leaves the text free to be the expected result.
float FloatOf(const StoredText& entry)
{
    return std::bit_cast<float>(static_cast<uint32_t>(entry.bits));
}

double DoubleOf(const StoredText& entry)
{
    return std::bit_cast<double>(entry.bits);
}

// The node of the stored value and its text as the value's own text form.
std::unique_ptr<VX5XMLDataAny> NodeOf(const StoredText& entry)
{
    // Each call makes a new node, so a caller can release one into each place of a tree that needs
    // it.
    if (entry.isDouble)
        return std::make_unique<VX5XMLDouble>(DoubleOf(entry));
    return std::make_unique<VX5XMLFloat>(FloatOf(entry));
}

// Gets the text without a node, to check the conversion by itself. Each branch passes its own
// type: 0.1f widened to a double is about 0.10000000149011612, a different value from the double
// 0.1, so a float must not pass through the double overload.
std::wstring RoundTripTextOf(const StoredText& entry)
{
    return entry.isDouble ? VX5RoundTripText(DoubleOf(entry)) : VX5RoundTripText(FloatOf(entry));
}

// Compares each stored text with three results: the node's own text, the plain conversion, and the
// markup written for an element that holds the value as attribute and as child. A difference in
// just one of them shows which path is at fault.
TEST(VX5XMLValueTextForms, FloatingValuesShouldKeepTheirStoredTexts)
{
    const std::vector<StoredText> texts = StoredTexts();
    // Without this check an unopened or cut-off file would leave the loop with little or nothing
    // to compare, and the test would pass.
    ASSERT_GT(texts.size(), 20000u);
    for (const StoredText& entry : texts)
    {
        const std::unique_ptr<VX5XMLDataAny> node = NodeOf(entry);
        // The assertion stops at the first mismatch instead of reporting thousands, and prints the
        // value's bits so the entry can be found in the stored file.
        ASSERT_EQ(entry.text, VX5ToNarrow(*node->GetText())) << std::hex << entry.bits;
        ASSERT_EQ(entry.text, VX5ToNarrow(RoundTripTextOf(entry))) << std::hex << entry.bits;
        // The attribute and the child each get their own node, handed over by release(). The null
        // pointer ends the list of the element's parts.
        VX5XMLTree element(L"v", NodeOf(entry).release(), new VX5XMLAttribute(L"a", NodeOf(entry).release()),
                           nullptr);
        ASSERT_EQ("<v a='" + entry.text + "'>" + entry.text + "</v>", XMLMarkup(element)) << std::hex << entry.bits;
    }
}

// Joins all the stored floats into one list and all the doubles into another, then expects the
// list text to be the single texts with one space between them. This ties the list conversion to
// the same stored texts as the single values.
TEST(VX5XMLValueTextForms, FloatingListsShouldJoinTheStoredTextsWithSpaces)
{
    std::vector<float> floats;
    std::vector<double> doubles;
    std::string floatText;
    std::string doubleText;
    for (const StoredText& entry : StoredTexts())
    {
        // Floats and doubles may be mixed in the file; each kind collects its text and its values
        // in the same order, so the two stay in step.
        std::string& text = entry.isDouble ? doubleText : floatText;
        // The space goes before every item but the first, so the expected text has none at its
        // end.
        if (!text.empty())
            text += ' ';
        text += entry.text;
        if (entry.isDouble)
            doubles.push_back(DoubleOf(entry));
        else
            floats.push_back(FloatOf(entry));
    }
    const VX5XMLFloatList floatList(floats);
    const VX5XMLDoubleList doubleList(doubles);
    EXPECT_EQ(floatText, VX5ToNarrow(*floatList.GetText()));
    EXPECT_EQ(doubleText, VX5ToNarrow(*doubleList.GetText()));
    // The two lists are local objects, so the element gets clones of its own and the locals remain
    // usable.
    VX5XMLTree element(L"lists", new VX5XMLAttribute(L"f", floatList.Clone()), doubleList.Clone(), nullptr);
    EXPECT_EQ("<lists f='" + floatText + "'>" + doubleText + "</lists>", XMLMarkup(element));
}

// A tree with a node of every typed kind, as child and as attribute, with the values at the ends
// of each range, beside character data.
std::unique_ptr<VX5XMLTree> TypedDocument()
{
    constexpr float floatInfinity = std::numeric_limits<float>::infinity();
    constexpr double doubleInfinity = std::numeric_limits<double>::infinity();
    // Both signs of NaN appear in the tree for each floating type, so the stored files fix the
    // text of a negated NaN too.
    const float floatNaN = std::numeric_limits<float>::quiet_NaN();
    const double doubleNaN = std::numeric_limits<double>::quiet_NaN();
    // Several values sit on limits of their type. 2097152.25f is 2^21 + 0.25, and floats of that
    // size are exactly 0.25 apart; 1e-45f rounds to the smallest subnormal; 10000000000 does not
    // fit in 32 bits. The empty lists cover an attribute and an element whose value has no items.
    // Any change to a value or to the order of the parts needs both stored files changed with it.
    return std::make_unique<VX5XMLTree>(
        L"typed", new VX5XMLAttribute(L"short", new VX5XMLShort(-32768)),
        new VX5XMLAttribute(L"int", new VX5XMLInt(std::numeric_limits<int32_t>::min())),
        new VX5XMLAttribute(L"long", new VX5XMLLong(std::numeric_limits<int64_t>::min())),
        new VX5XMLAttribute(L"float", new VX5XMLFloat(-0.0f)),
        new VX5XMLAttribute(L"double", new VX5XMLDouble(-doubleInfinity)),
        new VX5XMLAttribute(L"bool", new VX5XMLBool(false)),
        new VX5XMLAttribute(L"floats", new VX5XMLFloatList({0.1f, -floatNaN, 1e-45f, 3e38f})),
        new VX5XMLAttribute(L"empty", new VX5XMLIntList()),
        new VX5XMLTree(L"short", new VX5XMLShort(32767), nullptr),
        new VX5XMLTree(L"int", new VX5XMLInt(std::numeric_limits<int32_t>::max()), nullptr),
        new VX5XMLTree(L"long", new VX5XMLLong(std::numeric_limits<int64_t>::max()), nullptr),
        new VX5XMLTree(L"float", new VX5XMLFloat(floatNaN), nullptr),
        new VX5XMLTree(L"float", new VX5XMLFloat(floatInfinity), nullptr),
        new VX5XMLTree(L"float", new VX5XMLFloat(2097152.25f), nullptr),
        new VX5XMLTree(L"double", new VX5XMLDouble(-doubleNaN), nullptr),
        new VX5XMLTree(L"double", new VX5XMLDouble(1e-300), nullptr),
        new VX5XMLTree(L"double", new VX5XMLDouble(123456.5), nullptr),
        new VX5XMLTree(L"bool", new VX5XMLBool(true), nullptr),
        new VX5XMLTree(L"shorts", new VX5XMLShortList({-32768, 0, 32767}), nullptr),
        new VX5XMLTree(L"ints", new VX5XMLIntList({-1, 0, 1}), nullptr),
        new VX5XMLTree(L"longs", new VX5XMLLongList({std::numeric_limits<int64_t>::min(), 10000000000}), nullptr),
        new VX5XMLTree(L"floats", new VX5XMLFloatList({1e6f, 100000.0f, 0.00001f, -floatInfinity}), nullptr),
        new VX5XMLTree(L"doubles", new VX5XMLDoubleList({0.1, 1.0 / 3.0, doubleInfinity, -0.0}), nullptr),
        new VX5XMLTree(L"bools", new VX5XMLBoolList({true, false, true}), nullptr),
        new VX5XMLTree(L"empty", new VX5XMLDoubleList(), nullptr),
        new VX5XMLTree(L"mixed", new VX5XMLCData(L"a <\u00E9>\t"), new VX5XMLInt(7), new VX5XMLFloatList({0.5f}),
                       new VX5XMLTree(L"inner", new VX5XMLAttribute(L"b", new VX5XMLCData(L"'\n'")), nullptr),
                       new VX5XMLBool(false), nullptr),
        nullptr);
}

TEST(VX5XMLValueTextForms, TreesOfTypedValuesShouldWriteTheStoredBytes)
{
    // One tree serves both forms, so the two stored files hold the same values and differ only in
    // how the markup is laid out.
    const std::unique_ptr<VX5XMLTree> document = TypedDocument();
    EXPECT_EQ(ReadFile("typed-values-compact.xml"), XMLMarkup(*document));
    EXPECT_EQ(ReadFile("typed-values-indented.xml"), XMLIndentedText(*document));
}
// Lists long enough that their items are written in many batches and run past the writer's block,
// as child and as attribute value: the same text as the list's own text form.
struct LongListCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // characters googletest accepts there.
    const char* what;
    // A plain function pointer lets the instances of one template for different list types stand
    // in the same table. The caller takes over the node it returns.
    VX5XMLDataAny* (*make)(size_t count);
};

// Fills a list with values that depend only on the index, so every run sees the same items, and
// whose texts differ in length, so item ends fall at changing positions.
template <class List> VX5XMLDataAny* MakeLongList(size_t count)
{
    auto* list = new List();
    for (size_t i = 0; i < count; ++i)
    {
        using Item = typename decltype(list->items)::value_type;
        // Booleans run true, false, false and repeat. Floating items start at 0.1 and -1234.467.
        // Whole numbers start at 3, -7916, -15835; for shorts the narrowing wraps, so item 5,
        // -39592, becomes 25944.
        if constexpr (std::is_same_v<Item, bool>)
            list->items.push_back(i % 3 == 0);
        else if constexpr (std::is_floating_point_v<Item>)
            list->items.push_back(static_cast<Item>(static_cast<double>(i) * -1234.567 + 0.1));
        else
            list->items.push_back(static_cast<Item>(static_cast<int64_t>(i) * -7919 + 3));
    }
    return list;
}

class VX5XMLValueTextFormsLongList : public ::testing::TestWithParam<LongListCase>
{
};

TEST_P(VX5XMLValueTextFormsLongList, ShouldWriteEveryItemAcrossBatchesAndBlocks)
{
    // The counts lie just below, at and just above 64, then one above twice 64, where a batch
    // could lose or repeat an item or a space. The last is there for its length.
    for (const size_t count : {size_t{63}, size_t{64}, size_t{65}, size_t{129}, size_t{5000}})
    {
        VX5XMLDataAny* const list = GetParam().make(count);
        const std::string text = VX5ToNarrow(*list->GetText());
        // Checks the test's own premise in both directions: only the 5000 items may pass 16384
        // octets. Even the booleans do, with 1667 times "true", 3333 times "false" and 4999
        // spaces, 28332 octets in all.
        ASSERT_EQ(count == 5000, text.size() > 16384) << "the longest list should run past the block";
        // The attribute takes a clone and the list itself becomes the child, so the list is not
        // deleted here.
        const VX5XMLTree element(L"l", new VX5XMLAttribute(L"a", list->Clone()), list, nullptr);
        EXPECT_EQ("<l a='" + text + "'>" + text + "</l>", XMLMarkup(element)) << count << " items";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, VX5XMLValueTextFormsLongList,
                         ::testing::Values(LongListCase{"Shorts", MakeLongList<VX5XMLShortList>},
                                           LongListCase{"Ints", MakeLongList<VX5XMLIntList>},
                                           LongListCase{"Longs", MakeLongList<VX5XMLLongList>},
                                           LongListCase{"Floats", MakeLongList<VX5XMLFloatList>},
                                           LongListCase{"Doubles", MakeLongList<VX5XMLDoubleList>},
                                           LongListCase{"Bools", MakeLongList<VX5XMLBoolList>}),
                         [](const ::testing::TestParamInfo<LongListCase>& info)
                         { return std::string(info.param.what); });

// Single values beside each other: each form is written alone, with nothing of the room the
// writer reserved for it after its end ("true" is followed by no octet of "false").
TEST(VX5XMLValueTextForms, SingleValuesShouldWriteOnlyTheirOwnOctets)
{
    // The children follow each other with no separator, and short texts come right after longer
    // ones, such as 7 after "false". An octet left over from a longer form would therefore appear
    // in the result.
    const VX5XMLTree element(L"v", new VX5XMLAttribute(L"a", new VX5XMLBool(true)),
                             new VX5XMLAttribute(L"b", new VX5XMLBool(false)), new VX5XMLBool(true),
                             new VX5XMLInt(-5), new VX5XMLBool(false), new VX5XMLShort(7),
                             new VX5XMLBool(true), new VX5XMLLong(-9), nullptr);
    EXPECT_EQ("<v a='true' b='false'>true-5false7true-9</v>", XMLMarkup(element));
}
} // namespace
