// Tests of the Fast Infoset writer and its value tables: exact octets, vocabulary reuse, terminators, empty
// values and full tables.
#include "vx5/xml/VX5FastInfosetWriter.h"

#include "support/FastInfosetSamples.h"
#include "support/FastInfosetTrees.h"
#include "support/XMLTreeCompare.h"
#include "vx5/VX5BitStream.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/FIValueTable.h"
#include "vx5/xml/VX5FastInfosetPrimitives.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLListTypeT.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string kHeader("\xE0\x00\x00\x01\x00", 5);

std::string Octets(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// What one value node is written as, alone in its table.
struct ValueCase
{
    const char* name;
    std::function<VX5XMLDataAny*()> make;
    // The value's octets as the only attribute value (from the first bit).
    std::string asAttribute;
};

const ValueCase kValueCases[] = {
    // 0, add 1, 00 UTF-8, the length 2 on the fifth bit (0 001), then the octets.
    {"Text", [] { return new VX5XMLCData(L"hi"); }, Octets({0x41, 'h', 'i'})},
    // The empty text is entry 0: bit 1 and the zero code 1111111.
    {"EmptyText", [] { return new VX5XMLCData(L""); }, Octets({0xFF})},
    // 0, add 1, 11 algorithm, the algorithm index minus 1 in 8 bits, the octet count on the fifth bit.
    {"Short", [] { return new VX5XMLShort(-2); }, Octets({0x70, 0x21, 0xFF, 0xFE})},
    {"Int", [] { return new VX5XMLInt(5); }, Octets({0x70, 0x33, 0x00, 0x00, 0x00, 0x05})},
    {"Long", [] { return new VX5XMLLong(1); }, Octets({0x70, 0x47, 0, 0, 0, 0, 0, 0, 0, 0x01})},
    {"BoolTrue", [] { return new VX5XMLBool(true); }, Octets({0x70, 0x50, 0x38})},
    {"BoolFalse", [] { return new VX5XMLBool(false); }, Octets({0x70, 0x50, 0x30})},
    {"Float", [] { return new VX5XMLFloat(1.5f); }, Octets({0x70, 0x63, 0x3F, 0xC0, 0x00, 0x00})},
    {"NegativeZeroFloat", [] { return new VX5XMLFloat(-0.0f); },
     Octets({0x70, 0x63, 0x80, 0x00, 0x00, 0x00})},
    {"Double", [] { return new VX5XMLDouble(0.5); }, Octets({0x70, 0x77, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0})},
    {"ShortList",
     [] {
         return new VX5XMLShortList({1, 2});
     },
     Octets({0x70, 0x23, 0x00, 0x01, 0x00, 0x02})},
    {"IntList",
     [] {
         return new VX5XMLIntList({1, -1});
     },
     Octets({0x70, 0x37, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF, 0xFF})},
    // 16 octets take the 1000 form on the fifth bit: 1000 and 16 - 9 in 8 bits.
    {"LongList",
     [] {
         return new VX5XMLLongList({2, -2});
     },
     Octets({0x70, 0x48, 0x07, 0, 0, 0, 0, 0, 0, 0, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE})},
    {"FloatList",
     [] {
         return new VX5XMLFloatList({1.5f, 2.0f});
     },
     Octets({0x70, 0x67, 0x3F, 0xC0, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00})},
    {"DoubleList",
     [] {
         return new VX5XMLDoubleList({0.5, 0.25});
     },
     Octets({0x70, 0x78, 0x07, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0, 0x3F, 0xD0, 0, 0, 0, 0, 0, 0})},
    // Three items: the unused count 1, the items 101, one unused bit.
    {"BoolList",
     [] {
         return new VX5XMLBoolList({true, false, true});
     },
     Octets({0x70, 0x50, 0x1A})},
    // Nine items need two octets: unused count 3, the items, three unused bits.
    {"LongerBoolList",
     [] {
         return new VX5XMLBoolList({true, true, false, false, true, true, true, true, true});
     },
     Octets({0x70, 0x51, 0x3C, 0xF8})},
    // A boolean list without items is one octet: the unused count 4 and nothing else.
    {"EmptyBoolList", [] { return new VX5XMLBoolList(); }, Octets({0x70, 0x50, 0x40})},
    // Other lists without items have no octets to carry: they go out as the empty text, index 0.
    {"EmptyIntList", [] { return new VX5XMLIntList(); }, Octets({0xFF})},
    {"EmptyDoubleList", [] { return new VX5XMLDoubleList(); }, Octets({0xFF})},
};

class FIValueAsAttribute : public testing::TestWithParam<ValueCase>
{
};

std::string WrittenBy(const std::function<void(VX5BitStream&)>& write)
{
    std::stringbuf buffer;
    VX5BitStream bits;
    bits.InitOverBuffer(&buffer, true);
    write(bits);
    bits.FlushByte();
    return buffer.str();
}
} // namespace

TEST(VX5FastInfosetWriter, RootOnlyTreeShouldBeWrittenAsTheNineOctetDocument)
{
    const VX5XMLTree tree(L"a");
    EXPECT_EQ(FastInfosetHex(kFastInfosetRootOnlyDocument), FastInfosetHex(FastInfosetWrite(tree)));
}

TEST_P(FIValueAsAttribute, ShouldBeWrittenWithItsExactOctets)
{
    const ValueCase& value = GetParam();
    // <a x=value/>: 7C for the element with attributes, 00 61 for "a", 78 for a literal attribute
    // name, 00 78 for "x", the value, then the attributes' and the element's terminators (FF) and
    // the document's, completed with zeros (F0).
    const VX5XMLTree tree(L"a", new VX5XMLAttribute(L"x", value.make()), nullptr);
    const std::string expected =
        kHeader + Octets({0x7C, 0x00, 'a', 0x78, 0x00, 'x'}) + value.asAttribute + Octets({0xFF, 0xF0});
    EXPECT_EQ(FastInfosetHex(expected), FastInfosetHex(FastInfosetWrite(tree)));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FIValueAsAttribute, testing::ValuesIn(kValueCases),
                         [](const testing::TestParamInfo<ValueCase>& info) { return info.param.name; });

TEST(VX5FastInfosetWriter, CharacterChunksShouldStartOnTheThirdBit)
{
    // <a>5 "5"</a>: 3C 00 61, then the chunk bits 10 and the literal from the third bit: 0, add 1,
    // 11, the index 4 - 1 from the seventh bit, the length 4 from the seventh bit (10, 4 - 3 in 8
    // bits), the octets; then 10, 0, add 1, 00 UTF-8, the length 1 on the seventh bit (0 0), "5".
    const VX5XMLTree tree(L"a", new VX5XMLInt(5), new VX5XMLCData(L"5"), nullptr);
    const std::string expected =
        kHeader + Octets({0x3C, 0x00, 'a', 0x9C, 0x0E, 0x01, 0, 0, 0, 5, 0x90, '5', 0xFF});
    EXPECT_EQ(FastInfosetHex(expected), FastInfosetHex(FastInfosetWrite(tree)));
}

TEST(VX5FastInfosetWriter, RepeatedNamesAndValuesShouldBeWrittenLiterallyOnceThenByIndex)
{
    // <r><e a="v"/><e a="v"/></r>. The local names get 1 (r), 2 (e) and 3 (a); the value "v" 1.
    // The second e: 7C, the name by index (bit 1, 0, 2 - 1 in 6 bits: 81), 78, the attribute name
    // by index (82), the value by index (bit 1, 0, 1 - 1 in 6 bits: 80).
    const VX5XMLTree tree(
        L"r", new VX5XMLTree(L"e", new VX5XMLAttribute(L"a", new VX5XMLCData(L"v")), nullptr),
        new VX5XMLTree(L"e", new VX5XMLAttribute(L"a", new VX5XMLCData(L"v")), nullptr), nullptr);
    const std::string expected = kHeader + Octets({0x3C, 0x00, 'r', 0x7C, 0x00, 'e', 0x78, 0x00, 'a', 0x40,
                                                   'v', 0xFF, 0x7C, 0x81, 0x78, 0x82, 0x80, 0xFF, 0xFF});
    EXPECT_EQ(FastInfosetHex(expected), FastInfosetHex(FastInfosetWrite(tree)));
}

TEST(VX5FastInfosetWriter, TextAndNumberOfTheSameFormShouldGetTwoIndexes)
{
    // Attributes in name order: a="5" (index 1), b=int 5 (index 2), c="5" (by index 1), d=int 5 (by 2).
    const VX5XMLTree tree(L"r", new VX5XMLAttribute(L"a", new VX5XMLCData(L"5")),
                          new VX5XMLAttribute(L"b", new VX5XMLInt(5)),
                          new VX5XMLAttribute(L"c", new VX5XMLCData(L"5")),
                          new VX5XMLAttribute(L"d", new VX5XMLInt(5)), nullptr);
    const std::string expected =
        kHeader + Octets({0x7C, 0x00, 'r', 0x78, 0x00, 'a', 0x40, '5',  0x78, 0x00, 'b',  0x70, 0x33, 0,
                          0,    0,    5,   0x78, 0x00, 'c', 0x80, 0x78, 0x00, 'd',  0x81, 0xFF, 0xF0});
    EXPECT_EQ(FastInfosetHex(expected), FastInfosetHex(FastInfosetWrite(tree)));
}

TEST(VX5FastInfosetWriter, AttributeValuesAndChunksShouldHaveTablesOfTheirOwn)
{
    // The chunk "v" is new to the chunk table although the attribute table holds it: literal again.
    const VX5XMLTree tree(L"r", new VX5XMLAttribute(L"a", new VX5XMLCData(L"v")), new VX5XMLCData(L"v"),
                          new VX5XMLCData(L"v"), nullptr);
    // After the attributes' terminator, four padding bits; the second chunk is index 1 on the
    // fourth bit (10, bit 1, 0 and 1 - 1 in 4 bits: A0).
    const std::string expected =
        kHeader + Octets({0x7C, 0x00, 'r', 0x78, 0x00, 'a', 0x40, 'v', 0xF0, 0x90, 'v', 0xA0, 0xFF});
    EXPECT_EQ(FastInfosetHex(expected), FastInfosetHex(FastInfosetWrite(tree)));
}

TEST(VX5FastInfosetWriter, EmptyTextChildShouldNotBeWritten)
{
    const VX5XMLTree tree(L"a", new VX5XMLCData(L""), nullptr);
    EXPECT_EQ(FastInfosetHex(kFastInfosetRootOnlyDocument), FastInfosetHex(FastInfosetWrite(tree)));
}

TEST(VX5FastInfosetWriter, AttributeCarrierAmongTheChildrenShouldWriteNothing)
{
    VX5XMLTree tree(L"a");
    tree.AddChild(new VX5XMLAttribute(L"x", new VX5XMLCData(L"y")));
    EXPECT_EQ(FastInfosetHex(kFastInfosetRootOnlyDocument), FastInfosetHex(FastInfosetWrite(tree)));
}

TEST(VX5FastInfosetWriter, TerminatorsShouldShareOctetsAndPadOnlyWhereAChildWouldStartOnTheFifthBit)
{
    // <r><c/></r>: c's terminator and r's fill one octet; the document's then starts one: FF F0.
    const VX5XMLTree nested(L"r", new VX5XMLTree(L"c"), nullptr);
    EXPECT_EQ(FastInfosetHex(kHeader + Octets({0x3C, 0x00, 'r', 0x3C, 0x00, 'c', 0xFF, 0xF0})),
              FastInfosetHex(FastInfosetWrite(nested)));
    // <r><c/><d/></r>: after c's terminator on the first half, four padding bits before d.
    const VX5XMLTree siblings(L"r", new VX5XMLTree(L"c"), new VX5XMLTree(L"d"), nullptr);
    EXPECT_EQ(FastInfosetHex(kHeader +
                             Octets({0x3C, 0x00, 'r', 0x3C, 0x00, 'c', 0xF0, 0x3C, 0x00, 'd', 0xFF, 0xF0})),
              FastInfosetHex(FastInfosetWrite(siblings)));
}

TEST(VX5FastInfosetWriter, LongLocalNameShouldTakeTheWideLengthFormAndReadBack)
{
    const std::wstring name(600, L'n');
    const VX5XMLTree tree(name.c_str());
    const std::string document = FastInfosetWrite(tree);
    // 3C, then bit 0 and 1100000, the count minus 321 in 32 bits, the octets.
    EXPECT_EQ(FastInfosetHex(kHeader + Octets({0x3C, 0x60, 0x00, 0x00, 0x01, 0x17})),
              FastInfosetHex(document.substr(0, 11)));
    EXPECT_EQ(name, FastInfosetRead(document)->GetName());
}

TEST(VX5FastInfosetWriter, EmptyListsShouldBeWrittenCompletelyAndReadBackAsTheirEmptyText)
{
    // As with text documents: an empty attribute value, and no child.
    const VX5XMLTree tree(L"r", new VX5XMLAttribute(L"s", new VX5XMLShortList()), new VX5XMLLongList(),
                          new VX5XMLTree(L"c", new VX5XMLIntList(), nullptr), nullptr);
    const VX5XMLTree expected(L"r", new VX5XMLAttribute(L"s", new VX5XMLCData(L"")), new VX5XMLTree(L"c"),
                              nullptr);
    EXPECT_TRUE(SameTree(expected, *FastInfosetRead(FastInfosetWrite(tree))));
}

TEST(VX5FastInfosetWriter, EmptyBoolListShouldBeWrittenAsOneOctetAndReadBackAsAnEmptyBoolList)
{
    const VX5XMLTree tree(L"r", new VX5XMLAttribute(L"f", new VX5XMLBoolList()), new VX5XMLBoolList(), nullptr);
    // r with attributes; f; the value 0, add, algorithm 6, one octet: 0100 0000; then the chunk 10,
    // not an index, add, algorithm 6 from the fifth bit, one octet 0100 0000; the terminators.
    EXPECT_EQ(FastInfosetHex(kHeader + Octets({0x7C, 0x00, 'r', 0x78, 0x00, 'f', 0x70, 0x50, 0x40, 0xF0, 0x9C,
                                               0x14, 0x40, 0xFF})),
              FastInfosetHex(FastInfosetWrite(tree)));
    const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(FastInfosetWrite(tree));
    EXPECT_TRUE(SameTree(tree, *read));
    ASSERT_EQ(1u, read->GetChildren().size());
    const VX5XMLBoolList* child = read->GetChildren().front()->AsBoolList();
    ASSERT_NE(nullptr, child);
    EXPECT_TRUE(child->items.empty());
}

TEST(VX5FastInfosetWriter, ListWithoutItemsShouldBeRefusedAsACharacterChunk)
{
    const VX5XMLIntList empty;
    FIValueTable table;
    std::stringbuf buffer;
    VX5BitStream bits;
    bits.InitOverBuffer(&buffer, true);
    bits.WriteBitField(0x2, 2);
    EXPECT_THROW(empty.WriteFastInfosetValue(bits, table), VX5XMLException);
}

TEST(VX5FastInfosetWriter, WriteShouldRefuseToStartAValueAnywhereButTheFirstOrThirdBit)
{
    for (uint32_t lead : {1u, 3u, 4u, 7u})
    {
        SCOPED_TRACE(lead);
        FIValueTable table;
        std::stringbuf buffer;
        VX5BitStream bits;
        bits.InitOverBuffer(&buffer, true);
        bits.WriteBitField(0, lead);
        try
        {
            VX5XMLInt(1).WriteFastInfosetValue(bits, table);
            FAIL() << "written from bit " << lead;
        }
        catch (const VX5XMLException& error)
        {
            EXPECT_EQ(L"Expected to be writing to the first or third bit before encoding a non-identifying "
                      L"string or "
                      L"index.  (C.14.2, C.15.2)",
                      error.GetMessage());
        }
        EXPECT_EQ(1u, table.GetNextIndex()) << "nothing recorded";
    }
}

TEST(FIValueTable, FullTableShouldWriteLiteralsWithoutAddingThem)
{
    const VX5XMLInt one(1), two(2), three(3);
    const VX5XMLBool yes(true);
    const VX5XMLCData text(L"t");
    const VX5XMLIntList list({1, 2});
    FIValueTable table(2);
    // 0, add bit, 11, ...: the add bit is the second bit of the first octet (0x70 or 0x30).
    const auto firstOctet = [&](const VX5XMLDataAny& value)
    {
        return static_cast<unsigned char>(
            WrittenBy([&](VX5BitStream& bits) { value.WriteFastInfosetValue(bits, table); })[0]);
    };
    EXPECT_EQ(0x70, firstOctet(one));
    EXPECT_EQ(0x70, firstOctet(two));
    EXPECT_EQ(3u, table.GetNextIndex());
    EXPECT_EQ(0x30, firstOctet(three)) << "no room: literal without the add-to-table bit";
    EXPECT_EQ(0x30, firstOctet(three)) << "still not in the table";
    EXPECT_EQ(0x81, firstOctet(two)) << "values added before keep their index";
    EXPECT_EQ(0x30, firstOctet(yes));
    EXPECT_EQ(0x00, firstOctet(text));
    EXPECT_EQ(0x30, firstOctet(list));
    EXPECT_EQ(3u, table.GetNextIndex());
}

TEST(FIValueTable, FloatingValuesShouldBeToldApartByTheirBits)
{
    // The table refers to the nodes it has written, so they outlive it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const VX5XMLFloat zero(0.0f), negativeZero(-0.0f), aNaN(nan), sameNaN(nan);
    const VX5XMLFloatList zeros({0.0f, -0.0f}), swapped({-0.0f, 0.0f}), zerosAgain({0.0f, -0.0f});
    FIValueTable table;
    const auto written = [&](const VX5XMLDataAny& value) {
        return FastInfosetHex(
            WrittenBy([&](VX5BitStream& bits) { value.WriteFastInfosetValue(bits, table); }));
    };
    EXPECT_EQ("70 63 00 00 00 00", written(zero));
    EXPECT_EQ("70 63 80 00 00 00", written(negativeZero)) << "not the index of 0";
    EXPECT_EQ("70 63 7F C0 00 00", written(aNaN));
    EXPECT_EQ("82", written(sameNaN)) << "a NaN is found again by its bits";
    EXPECT_EQ("70 67 00 00 00 00 80 00 00 00", written(zeros));
    EXPECT_EQ("70 67 80 00 00 00 00 00 00 00", written(swapped));
    EXPECT_EQ("83", written(zerosAgain));
}

namespace
{
// Texts of every UTF-8 length, alone and among runs of ASCII of every length around the
// encoder's four-character steps, and one long enough to be measured before it is encoded.
std::wstring MixedText(size_t asciiRun, wchar_t other)
{
    std::wstring text;
    for (size_t i = 0; i < 3; ++i)
    {
        text.append(asciiRun, static_cast<wchar_t>(L'a' + i));
        text += other;
    }
    return text + std::wstring(asciiRun, L'z');
}
} // namespace

TEST(FIValueTable, TextsShouldBeWrittenAsTheirWholeUTF8WhateverTheirCharacters)
{
    std::vector<std::wstring> texts;
    for (const wchar_t other : {L'\u007F', L'\u00E9', L'\u07FF', L'\u0800', L'\uFFFF', L'\U00010000',
                                static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x1FFFFF)})
    {
        for (size_t run = 0; run <= 9; ++run)
            texts.push_back(MixedText(run, other));
    }
    texts.push_back(std::wstring(70000, L'x') + L"\u00E9\u5175" + std::wstring(5, L'y'));
    texts.push_back(std::wstring(70000, L'\u5175'));
    for (const std::wstring& text : texts)
    {
        SCOPED_TRACE(text.size());
        FIValueTable table;
        const VX5XMLCData value(text);
        const std::string literal =
            WrittenBy([&](VX5BitStream& bits) { value.WriteFastInfosetValue(bits, table); });
        EXPECT_EQ(WrittenBy([&](VX5BitStream& bits) { FIPutNonIdentifyingText(bits, text, true); }), literal);
        EXPECT_EQ("80", FastInfosetHex(WrittenBy([&](VX5BitStream& bits)
                                                 { VX5XMLCData(text).WriteFastInfosetValue(bits, table); })));
    }
}

TEST(FIValueTable, TextWithACharacterNoUTF8SequenceHoldsShouldBeRefusedEveryTimeAndRecordNothing)
{
    FIValueTable table;
    const VX5XMLCData value(std::wstring(L"ab") + static_cast<wchar_t>(0x200000));
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        std::stringbuf buffer;
        VX5BitStream bits;
        bits.InitOverBuffer(&buffer, true);
        EXPECT_THROW(value.WriteFastInfosetValue(bits, table), VX5UnicodeException);
        bits.FlushByte();
        EXPECT_EQ("", buffer.str()) << "nothing of the value is written";
    }
    EXPECT_EQ(1u, table.GetNextIndex());
}

TEST(VX5FastInfosetWriter, DocumentWithMoreDistinctValuesThanATableHoldsShouldReadBack)
{
    // One more distinct chunk than the 2^20 indexes, each written twice: the ones past the limit
    // are written literally both times, and every index written names what the reader has.
    constexpr int32_t kDistinct = (1 << 20) + 3;
    VX5XMLTree tree(L"r");
    for (int32_t i = 0; i < kDistinct; ++i)
        tree.AddChild(new VX5XMLInt(i));
    for (int32_t i = kDistinct - 10; i < kDistinct; ++i)
        tree.AddChild(new VX5XMLInt(i));
    const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(FastInfosetWrite(tree));
    EXPECT_TRUE(SameTree(tree, *read));
}

namespace
{
// The size and hash of the large mixed document as the writer has always written it.
constexpr size_t kPinnedLargeMixedOctets = 5506057;
constexpr uint64_t kPinnedLargeMixedHash = 2137269231739302424ull;

// 64-bit FNV-1a of octets: a large document's octets pinned in a test without storing them.
uint64_t OctetsHash(const std::string& octets)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : octets)
        hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001B3ull;
    return hash;
}

// Elements, attributes and chunks of every kind, names and values repeated and distinct, enough
// of them that every width of the index encodings is written (attribute values past index 8256,
// chunks past 526368) and the document spans many of the writer's blocks.
std::unique_ptr<VX5XMLTree> LargeMixedTree()
{
    auto tree = std::make_unique<VX5XMLTree>(L"scenario", new VX5XMLAttribute(L"name", new VX5XMLCData(L"Pinned")),
                                             nullptr);
    static const wchar_t* const kKinds[] = {L"pikeman", L"archer", L"knight", L"scout", L"w\u00E4gen", L"\u5175"};
    for (int32_t i = 0; i < 12000; ++i)
    {
        const float x = static_cast<float>(i % 700) * 1.5f;
        tree->AddChild(new VX5XMLTree(
            i % 3 == 0 ? L"unit" : L"building", new VX5XMLAttribute(L"id", new VX5XMLInt(i)),
            new VX5XMLAttribute(L"kind", new VX5XMLCData(kKinds[i % 6])),
            new VX5XMLAttribute(L"tag", new VX5XMLCData(L"t" + std::to_wstring(i % 9000))),
            new VX5XMLAttribute(L"hp", new VX5XMLShort(static_cast<int16_t>(i % 100))),
            new VX5XMLAttribute(L"alive", new VX5XMLBool(i % 7 != 0)),
            new VX5XMLAttribute(L"mass", new VX5XMLDouble(i * 0.25)),
            new VX5XMLAttribute(L"none", new VX5XMLIntList()),
            new VX5XMLTree(L"position", new VX5XMLFloatList({x, -x, 0.0f}), nullptr),
            new VX5XMLTree(L"orders", new VX5XMLCData(L"move to waypoint " + std::to_wstring(i % 500)),
                           new VX5XMLCData(L""), new VX5XMLLong(int64_t{i} << 33), nullptr),
            new VX5XMLTree(L"inventory", new VX5XMLIntList({i % 10, i, -i}), new VX5XMLShortList({1, 2}),
                           new VX5XMLLongList({int64_t{i}}), nullptr),
            new VX5XMLTree(L"path", new VX5XMLDoubleList({x * 0.5, i * 0.001}), new VX5XMLFloat(x), nullptr),
            new VX5XMLTree(L"flags", new VX5XMLBoolList({i % 2 == 0, true, false}), new VX5XMLBoolList(),
                           new VX5XMLBool(i % 3 == 0), nullptr),
            new VX5XMLTree(L"", nullptr), nullptr));
    }
    auto* counts = new VX5XMLTree(L"counts");
    for (int32_t i = 0; i < 560000; ++i)
        counts->AddChild(new VX5XMLInt(i));
    for (int32_t i = 0; i < 560000; i += 997)
        counts->AddChild(new VX5XMLInt(i));
    tree->AddChild(counts);
    return tree;
}
} // namespace

TEST(VX5FastInfosetWriter, LargeMixedDocumentShouldKeepItsPinnedOctets)
{
    const std::string written = FastInfosetWrite(*LargeMixedTree());
    EXPECT_EQ(kPinnedLargeMixedOctets, written.size());
    EXPECT_EQ(kPinnedLargeMixedHash, OctetsHash(written));
}

namespace
{
// Keeps what it is given up to its room, then refuses every octet.
class LimitedDestination : public std::streambuf
{
public:
    explicit LimitedDestination(size_t room) : m_room(room) {}
    const std::string& Kept() const { return m_kept; }

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()) || m_kept.size() == m_room)
            return traits_type::eof();
        m_kept += traits_type::to_char_type(c);
        return c;
    }

private:
    size_t m_room;
    std::string m_kept;
};
} // namespace

TEST(VX5FastInfosetWriter, RefusingDestinationShouldStopTheWriteWithItsFailureAndKeepAPrefix)
{
    VX5XMLTree tree(L"r");
    for (int32_t i = 0; i < 40000; ++i)
        tree.AddChild(new VX5XMLTree(L"e", new VX5XMLAttribute(L"v", new VX5XMLInt(i)), nullptr));
    const std::string whole = FastInfosetWrite(tree);
    ASSERT_GT(whole.size(), 200000u);
    for (const size_t room : {size_t{0}, size_t{3}, size_t{70000}, whole.size() - 1})
    {
        SCOPED_TRACE(room);
        LimitedDestination destination(room);
        std::ostream out(&destination);
        try
        {
            tree.WriteFastInfoset(out);
            FAIL() << "the write was taken for complete";
        }
        catch (const VX5Exception& error)
        {
            EXPECT_EQ(L"Could not write to the bit stream's destination", error.GetMessage());
        }
        EXPECT_EQ(whole.substr(0, room), destination.Kept());
    }
}
