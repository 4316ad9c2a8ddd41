// Tests of the Fast Infoset reader: round trips, name and value tables, typed values, refused features and
// hostile documents.
#include "vx5/xml/VX5FastInfosetReader.h"

#include "support/FastInfosetSamples.h"
#include "support/FastInfosetTrees.h"
#include "support/ScopedXMLMessages.h"
#include "support/TempFolder.h"
#include "support/UnseekableSource.h"
#include "support/XMLRandomTree.h"
#include "support/XMLTreeCompare.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLListTypeT.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Reads Fast Infoset documents from two sources and checks the resulting tree or failure.
// Round-trip tests let FastInfosetWrite make the document from a tree, while the others spell it
// out bit by bit and pass it through Document, which puts the header in front. Good results are
// mostly compared by SameTree; failures pass through ReadCatching, which turns an exception into a
// Caught. The bit strings for the root and the attribute are joined into kRefusedCases during
// start-up, so they must stay defined above that table.
const std::string kHeader("\xE0\x00\x00\x01\x00", 5);

// A document: the header, then the given bits completed to an octet.
std::string Document(const std::string& bits)
{
    // Spaces in the bit strings only group the fields for the eye. The header's explicit length of
    // 5 matters because its second octet is zero: without the length, the string would end after
    // one octet.
    return kHeader + FastInfosetOctetsOfBits(bits);
}

// The start of <a ...> with attributes: the literal name "a", then the attributes follow.
const std::string kRootWithAttributes = "0 1 1111 00  0 0000000 01100001 ";
// The start of <a> without attributes: its content follows on the next octet.
const std::string kRoot = "0 0 1111 00  0 0000000 01100001 ";
// An attribute named x, literal, up to its value.
const std::string kAttributeX = "0 11110 00  0 0000000 01111000 ";

// What one read attempt came to. The defaults describe a read that threw nothing, so a test must
// look at raised before it trusts the other two.
struct Caught
{
    bool raised = false;
    // False for a plain VX5Exception as well as for no exception at all.
    bool xmlException = false;
    std::wstring message;
};

// The tree that was read is dropped, as only the failure is of interest here. An exception of
// neither caught kind leaves this function and fails the calling test.
Caught ReadCatching(const std::string& document)
{
    Caught caught;
    try
    {
        FastInfosetRead(document);
    }
    catch (const VX5XMLException& error)
    {
        // This handler must stay ahead of the one for VX5Exception: a broader handler placed first
        // would also take any derived exception, and xmlException would then be false.
        caught = {true, true, error.GetMessage()};
    }
    catch (const VX5Exception& error)
    {
        caught = {true, false, error.GetMessage()};
    }
    return caught;
}

// One document and the exact text it must be refused with. The reader reports the first thing it
// objects to, so whatever stands before the intended fault in a row has to be acceptable.
struct RefusedCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits only, as GoogleTest requires.
    const char* name;
    std::string document;
    std::wstring message;
};

// Lengths and indexes are stored reduced. On the seventh bit, 0 and one bit give 1 or 2 octets,
// and 10 with eight bits gives that number plus 3, so 10 00000011 announces 6 octets, which
// four-octet ints cannot fill evenly. Index bits hold the entry less one: 0 000001 asks for entry
// 2. In the last row the first chunk fills entry 1, so asking for entry 2 is one too far. Nine
// unused bits would fit into the 12 that follow the count, yet are refused too.
const RefusedCase kRefusedCases[] = {
    {"OtherSignature", std::string("\xE1\x00\x00\x01\x00", 5) + FastInfosetOctetsOfBits(kRoot + "1111 1111"),
     L"Fast Infoset document does not start with bit-pattern 1110000000000000"},
    {"Version2", std::string("\xE0\x00\x00\x02\x00", 5) + FastInfosetOctetsOfBits(kRoot + "1111 1111"),
     L"Fast Infoset document is not a version 1 document"},
    {"PaddingBitSet", std::string("\xE0\x00\x00\x01\x80", 5) + FastInfosetOctetsOfBits(kRoot + "1111 1111"),
     L"Expected padding bit after version number"},
    {"OptionalComponents",
     std::string("\xE0\x00\x00\x01\x01", 5) + FastInfosetOctetsOfBits(kRoot + "1111 1111"),
     L"Fast Infoset document specifies optional parameters"},
    {"ItemBeforeTheRoot", Document("1110 0001 " + kRoot + "1111 1111"),
     L"Fast Infoset document specifies processing instruction, comment, or document type declaration.  These "
     L"features are not yet supported."},
    {"NamespaceAttributes", Document("0 0 1110 00  1111 1111"),
     L"Namespace attributes are not currently supported for Fast Infoset documents."},
    {"ElementPrefix", Document("0 0 1111 10  0 0000000 01100001 1111 1111"),
     L"Prefixes are not currently supported for Fast Infoset documents."},
    {"ElementNamespace", Document("0 0 1111 01  0 0000000 01100001 1111 1111"),
     L"Namespaces are not currently supported for Fast Infoset documents."},
    {"AttributeIdentificationBit", Document(kRootWithAttributes + "1 0000000  1111 1111"),
     L"Expected identification bit of 0 when reading attribute"},
    {"AttributePrefix", Document(kRootWithAttributes + "0 11110 10  0 0000000 01111000  1 1111111 1111 1111"),
     L"Attribute specified prefix component, which isn't currently supported"},
    {"AttributeNamespace",
     Document(kRootWithAttributes + "0 11110 01  0 0000000 01111000  1 1111111 1111 1111"),
     L"Attribute specified namespace-name component, which isn't currently supported"},
    {"Utf16Chunk", Document(kRoot + "10 0 1 01 00 01100001 1111 1111"),
     L"We do not currently support UTF-16 or restricted alphabets. (C.19.3)"},
    {"RestrictedAlphabetAttribute",
     Document(kRootWithAttributes + kAttributeX + "0 1 10 0000 01100001 1111 1111 1111"),
     L"We do not currently support UTF-16 or restricted alphabets. (C.19.3)"},
    // Algorithm 1 (hexadecimal) is outside the subset.
    {"UnknownAlgorithm", Document(kRoot + "10 0 1 11 00000000 00  00000000 1111 1111"),
     L"Unknown encoding algorithm. (Section 10)"},
    {"ShortsOfThreeOctets",
     Document(kRoot + "10 0 1 11 00000010 10 00000000  00000000 00000000 00000000 1111 1111"),
     L"Size of shorts must be divisible by 2."},
    {"IntsOfSixOctets",
     Document(kRoot + "10 0 1 11 00000011 10 00000011" + std::string(6 * 8, '0') + " 1111 1111"),
     L"Size of ints must be divisible by 4."},
    {"LongsOfFourOctets",
     Document(kRoot + "10 0 1 11 00000100 10 00000001" + std::string(4 * 8, '0') + " 1111 1111"),
     L"Size of longs must be divisible by 8."},
    {"FloatsOfTwoOctets", Document(kRoot + "10 0 1 11 00000110 01  00000000 00000000 1111 1111"),
     L"Size of floats must be divisible by 4."},
    {"DoublesOfTwelveOctets",
     Document(kRoot + "10 0 1 11 00000111 10 00001001" + std::string(12 * 8, '0') + " 1111 1111"),
     L"Size of doubles must be divisible by 8."},
    {"ProcessingInstructionChild", Document(kRoot + "1110 0001 1111 1111"),
     L"Processing instructions currently aren't supported by our Fast Infoset implementation"},
    {"EntityReferenceChild", Document(kRoot + "1100 1000 1111 1111"),
     L"Unexpanded entity references currently aren't supported by our Fast Infoset implementation"},
    {"CommentChild", Document(kRoot + "1110 0010 1111 1111"),
     L"Comments currently aren't supported by our Fast Infoset implementation"},
    {"UnknownChild", Document(kRoot + "1101 0000 1111 1111"),
     L"Unknown component found in Fast Infoset document"},
    {"DocumentTerminator", Document(kRoot + "1111 0000"),
     L"Fast Infoset document was expected to end with the bit pattern 1111."},
    // A boolean value of one octet has four bits after its unused count: 5 to 7 unused cannot be.
    {"BooleanWithFiveUnusedBits", Document(kRoot + "10 0 1 11 00000101 00  0101 0000 1111 1111"),
     L"Invalid count of unused bits in a boolean value. (Section 10)"},
    {"BooleanWithNineUnusedBits", Document(kRoot + "10 0 1 11 00000101 01  1001 0000 00000000 1111 1111"),
     L"Invalid count of unused bits in a boolean value. (Section 10)"},
    // Indexes must name entries their tables have.
    {"ElementNameIndexOutsideItsTable", Document("0 0 0 00000 1111 1111"),
     L"Fast Infoset document refers to entry 1 of its element-name table, which holds entries up to 0."},
    {"LocalNameIndexOutsideItsTable", Document("0 0 1111 00  1 0 000000 1111 1111"),
     L"Fast Infoset document refers to entry 1 of its local-name table, which holds entries up to 0."},
    {"AttributeNameIndexOutsideItsTable", Document(kRootWithAttributes + "0 0 000001  1 1111111 1111 1111"),
     L"Fast Infoset document refers to entry 2 of its attribute-name table, which holds entries up to 0."},
    {"AttributeValueIndexOutsideItsTable",
     Document(kRootWithAttributes + kAttributeX + "1 0 000000 1111 1111 1111"),
     L"Fast Infoset document refers to entry 1 of its attribute-value table, which holds entries up to 0."},
    {"ChunkIndexOutsideItsTable", Document(kRoot + "10 0 1 00 0 0 01100001  10 1 0 0001 1111 1111"),
     L"Fast Infoset document refers to entry 2 of its content-chunk table, which holds entries up to 1."},
};

// Empty because the row reaches the test body through GetParam; the class only ties the row type
// to the suite.
class FIRefusedDocument : public testing::TestWithParam<RefusedCase>
{
};

// A chunk holding a boolean value of items written with the given unused count.
std::string BooleanChunkDocument(const std::string& itemBits, uint32_t unused)
{
    // Writes unused as four bits, highest first, so 2 becomes 0010. The items and the unused bits
    // must together make four bits to fill the single octet announced: items 10 with 2 unused give
    // 0010 1000.
    std::string countBits;
    for (int i = 3; i >= 0; --i)
        countBits += ((unused >> i) & 1) ? '1' : '0';
    // One octet: the length 1 on the seventh bit is 0 0.
    return Document(kRoot + "10 0 1 11 00000101 00 " + countBits + itemBits + std::string(unused, '0') +
                    " 1111 1111");
}
} // namespace

// Two checks are made because they see different things: the trees are compared as nodes, then the
// second writing is compared octet by octet.
TEST(VX5FastInfosetReader, TreeOfEveryKindShouldReadBackEqual)
{
    const std::unique_ptr<VX5XMLTree> tree = FastInfosetTreeOfEveryKind();
    const std::string document = FastInfosetWrite(*tree);
    const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(document);
    EXPECT_TRUE(SameTree(*tree, *read));
    // The documents hold octets that do not print, so they are compared as hex to keep a mismatch
    // readable.
    EXPECT_EQ(FastInfosetHex(document), FastInfosetHex(FastInfosetWrite(*read)))
        << "and writes the same document";
}

TEST(VX5FastInfosetReader, RandomTreesShouldReadBackAsWrittenWithOnlyTheKnownChanges)
{
    // Every node kind, every character (the zero character and lone surrogate values included).
    VX5Random random(20240612);
    // The fixed seed gives the same sequence of trees on each run, so the number printed with a
    // failure is enough to find its tree again.
    for (int32_t i = 0; i < 300; ++i)
    {
        const std::unique_ptr<VX5XMLTree> tree = XMLRandomTree(random, XMLRandomTreeShape());
        const std::string document = FastInfosetWrite(*tree);
        const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(document);
        // The tree is not compared with itself as written but with the form
        // XMLTreeAsReadFromFastInfoset gives it, since some nodes do change: a list of one item,
        // for example, returns as a single value.
        ASSERT_TRUE(SameTree(*XMLTreeAsReadFromFastInfoset(*tree), *read)) << "tree " << i;
        // What was read no longer changes on the way: it writes a document that reads back to itself.
        const std::string again = FastInfosetWrite(*read);
        // The comparison starts from the second document, not the first, because the first was
        // written from a tree that may still hold nodes the reader changes.
        EXPECT_EQ(FastInfosetHex(again), FastInfosetHex(FastInfosetWrite(*FastInfosetRead(again))))
            << "tree " << i;
    }
}

// Five octets of header, three for the element as in kRoot, and one octet 1111 1111, whose halves
// end the element and the document, make the nine.
TEST(VX5FastInfosetReader, NineOctetDocumentShouldReadAsTheRootAlone)
{
    const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(kFastInfosetRootOnlyDocument);
    EXPECT_TRUE(SameTree(VX5XMLTree(L"a"), *read));
    EXPECT_TRUE(read->GetAttributes().empty());
    EXPECT_TRUE(read->GetChildren().empty());
}

TEST(VX5FastInfosetReader, ReadShouldClearTheTreeAndStopAfterTheDocumentTerminator)
{
    // Starts with an attribute and a child so that anything left over from before the read would
    // make the comparison fail. The list of nodes ends with nullptr.
    VX5XMLTree tree(L"old", new VX5XMLAttribute(L"k", new VX5XMLCData(L"v")), new VX5XMLTree(L"child"),
                    nullptr);
    std::istringstream in(kFastInfosetRootOnlyDocument + "trailing", std::ios::binary);
    tree.ReadFastInfoset(in);
    EXPECT_TRUE(SameTree(VX5XMLTree(L"a"), tree));
    // The position must be just after the terminator, with the trailing text unread, so that a
    // caller can go on from there. A failed stream would report -1 and not pass either.
    EXPECT_EQ(static_cast<std::streamoff>(kFastInfosetRootOnlyDocument.size()),
              static_cast<std::streamoff>(in.tellg()));
}

// When an element ends, reading goes on in its parent. Here the element being filled has a parent
// of its own, so a missing parent cannot serve as the sign that the root is done; the reader has
// to know where it began.
TEST(VX5FastInfosetReader, ReadIntoAnElementThatHasAParentShouldStopAtThatElement)
{
    VX5XMLTree outer(L"outer");
    auto* inner = new VX5XMLTree;
    outer.AddChild(inner);
    // The child makes the reader go down one level and come back up to the starting element before
    // it stops.
    const VX5XMLTree expected(L"r", new VX5XMLTree(L"c"), nullptr);
    std::istringstream in(FastInfosetWrite(expected), std::ios::binary);
    inner->ReadFastInfoset(in);
    EXPECT_TRUE(SameTree(expected, *inner));
    EXPECT_EQ(&outer, inner->GetParent());
}

// The item count is not stored but follows from the length, so two octets of shorts are one item,
// and one item is read as a single value. Both attributes and chunks are tried, since each has its
// own encoding of values.
TEST(VX5FastInfosetReader, OneItemListsShouldComeBackAsSingleValues)
{
    const VX5XMLTree tree(L"r", new VX5XMLAttribute(L"s", new VX5XMLShortList({-3})),
                          new VX5XMLAttribute(L"b", new VX5XMLBoolList({true})), new VX5XMLShortList({7}),
                          new VX5XMLIntList({8}), new VX5XMLLongList({9}), new VX5XMLFloatList({1.25f}),
                          new VX5XMLDoubleList({2.5}), new VX5XMLBoolList({false}), nullptr);
    const VX5XMLTree expected(L"r", new VX5XMLAttribute(L"s", new VX5XMLShort(-3)),
                              new VX5XMLAttribute(L"b", new VX5XMLBool(true)), new VX5XMLShort(7),
                              new VX5XMLInt(8), new VX5XMLLong(9), new VX5XMLFloat(1.25f),
                              new VX5XMLDouble(2.5), new VX5XMLBool(false), nullptr);
    const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(FastInfosetWrite(tree));
    EXPECT_TRUE(SameTree(expected, *read));
}

TEST(VX5FastInfosetReader, ListsLongerThanOneReadAheadShouldComeBackWholeFromEitherSource)
{
    // Past the 64 KB taken ahead of what has arrived, for items of every width.
    std::vector<int16_t> shorts(40000);
    // The longs take 72000 octets and the shorts 80000, while the 8193 doubles take 65544, just
    // one item more than 64 KB.
    std::vector<int64_t> longs(9000);
    std::vector<double> doubles(8193);
    // The product wraps around in 16 bits: item 5 is 39595, stored as -25941. Neighbouring items
    // differ, so a block lost, repeated or out of place shows up.
    for (size_t i = 0; i < shorts.size(); ++i)
        shorts[i] = static_cast<int16_t>(i * 7919);
    // From item 3, which is -3000000021, the values no longer fit 32 bits, so the upper half of
    // each item is tested as well.
    for (size_t i = 0; i < longs.size(); ++i)
        longs[i] = static_cast<int64_t>(i) * -1000000007;
    for (size_t i = 0; i < doubles.size(); ++i)
        doubles[i] = static_cast<double>(i) / 3.0;
    const VX5XMLTree tree(L"r", new VX5XMLShortList(shorts), new VX5XMLLongList(longs),
                          new VX5XMLDoubleList(doubles), nullptr);
    const std::string document = FastInfosetWrite(tree);
    EXPECT_TRUE(SameTree(tree, *FastInfosetRead(document)));
    // The same document again from a source that cannot tell how much is left, where the announced
    // length cannot be checked against the input beforehand.
    UnseekableSource buffer(document);
    std::istream in(&buffer);
    VX5XMLTree read;
    read.ReadFastInfoset(in);
    EXPECT_TRUE(SameTree(tree, read));
}

// The lengths a chunk can announce begin at 1, so empty text has no chunk to stand in and vanishes
// from the content. An attribute has a form for the empty value and keeps it.
TEST(VX5FastInfosetReader, EmptyTextShouldComeBackAsAnEmptyAttributeAndNoChild)
{
    const VX5XMLTree tree(L"r", new VX5XMLAttribute(L"e", new VX5XMLCData(L"")), new VX5XMLCData(L""),
                          new VX5XMLTree(L"c", new VX5XMLCData(L""), nullptr), nullptr);
    const VX5XMLTree expected(L"r", new VX5XMLAttribute(L"e", new VX5XMLCData(L"")), new VX5XMLTree(L"c"),
                              nullptr);
    const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(FastInfosetWrite(tree));
    EXPECT_TRUE(SameTree(expected, *read));
    ASSERT_NE(nullptr, read->GetAttribute(L"e"));
    // The attribute must hold a text node that is empty, not lack a value.
    EXPECT_NE(nullptr, read->GetAttribute(L"e")->AsCData());
}

// Comparing with == would not do here: -0.0 equals 0.0, and a NaN equals nothing, itself included.
// The bits are therefore compared as integers.
TEST(VX5FastInfosetReader, FloatingValuesShouldComeBackBitForBit)
{
    // A quiet NaN whose low bits, 0x1234, are a payload; a reader that put a standard NaN in its
    // place would lose them.
    const float nan = std::bit_cast<float>(0x7FC01234u);
    const VX5XMLTree tree(L"r", new VX5XMLFloat(-0.0f), new VX5XMLDouble(-0.0), new VX5XMLFloat(nan),
                          new VX5XMLFloatList({-0.0f, nan}), nullptr);
    const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(FastInfosetWrite(tree));
    std::vector<VX5XMLElement*> children(read->GetChildren().begin(), read->GetChildren().end());
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(4u, children.size());
    ASSERT_NE(nullptr, children[0]->AsFloat());
    EXPECT_EQ(0x80000000u, std::bit_cast<uint32_t>(children[0]->AsFloat()->value));
    ASSERT_NE(nullptr, children[1]->AsDouble());
    EXPECT_EQ(0x8000000000000000ull, std::bit_cast<uint64_t>(children[1]->AsDouble()->value));
    ASSERT_NE(nullptr, children[2]->AsFloat());
    EXPECT_EQ(0x7FC01234u, std::bit_cast<uint32_t>(children[2]->AsFloat()->value));
    ASSERT_NE(nullptr, children[3]->AsFloatList());
    // The second item, so that the NaN is also checked when it is not at the start of its value.
    EXPECT_EQ(0x7FC01234u, std::bit_cast<uint32_t>(children[3]->AsFloatList()->items[1]));
}

// Four bits follow the count in the octet, and the items are those left after the unused ones:
// with a count of 1, the bits 0110 give three items, 0, 1 and 1. All four unused gives an empty
// list, which is still a node of its own, unlike empty text.
TEST(VX5FastInfosetReader, BooleanValuesShouldHaveTheItemsTheirUnusedCountLeaves)
{
    struct
    {
        std::string items;
        uint32_t unused;
        std::vector<bool> expected;
    } const cases[] = {
        {"", 4, {}},
        {"10", 2, {true, false}},
        {"011", 1, {false, true, true}},
        {"1101", 0, {true, true, false, true}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.items);
        const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(BooleanChunkDocument(c.items, c.unused));
        ASSERT_EQ(1u, read->GetChildren().size());
        const VX5XMLBoolList* list = read->GetChildren().front()->AsBoolList();
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(c.expected, list->items);
    }
    // One item, written 0011 1000, is kept out of the table above because it comes back as
    // VX5XMLBool and not as a list.
    const std::unique_ptr<VX5XMLTree> single = FastInfosetRead(BooleanChunkDocument("1", 3));
    ASSERT_NE(nullptr, single->GetChildren().front()->AsBool());
    EXPECT_TRUE(single->GetChildren().front()->AsBool()->value);
}

// The index bits hold the entry less one, so 00010 means element name 3. That entry exists only
// because a literal qualified name adds one even when an equal name is already there; names given
// by index add none. Where attributes and element end together, 1111 1111 fills the octet, while a
// lone end is padded to 1111 0000, as the next item starts on a new octet.
TEST(VX5FastInfosetReader, NamesGivenAsNameTableIndexesShouldReadTheNamesRecordedForThem)
{
    // <r> literal (element names: 1 r; local names: 1 r), <x> literal (2 x; 2 x), <r> as a literal
    // qualified name with the local name by index (3 r), then an element by element-name index 3
    // and one by 2, the last with an attribute y literal (attribute names: 1 y), then one with
    // the attribute by attribute-name index 1.
    const std::string document = Document("0 0 1111 00  0 0000000 01110010 " // <r>
                                          "0 0 1111 00  0 0000000 01111000 " // <x>
                                          "1111 0000 "                       // </x>
                                          "0 0 1111 00  1 0 000000 "         // <r>, local name 1
                                          "1111 0000 "                       // </r>
                                          "0 0 0 00010 "                     // element-name 3
                                          "1111 0000 "                       //
                                          "0 1 0 00001 "                    // element-name 2, with attributes
                                          "0 11110 00  0 0000000 01111001 " // y (local name 3)
                                          "0 1 00 0 000 01110110 "          // "v"
                                          "1111 1111 "              // end of attributes, end of element
                                          "0 1 0 00001 "            // element-name 2
                                          "0 0 000000  1 0 000000 " // attribute-name 1, value index 1
                                          "1111 1111 "              // end of attributes, end of element
                                          "1111 1111");             // </r>, end of document
    // The third child comes from element name 3 and the last two from element name 2. Both
    // attributes are y="v", the second built from the tables alone.
    const VX5XMLTree expected(L"r", new VX5XMLTree(L"x"), new VX5XMLTree(L"r"), new VX5XMLTree(L"r"),
                              new VX5XMLTree(L"x", new VX5XMLAttribute(L"y", new VX5XMLCData(L"v")), nullptr),
                              new VX5XMLTree(L"x", new VX5XMLAttribute(L"y", new VX5XMLCData(L"v")), nullptr),
                              nullptr);
    const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(document);
    EXPECT_TRUE(SameTree(expected, *read));
}

// The second list equals the first and is given as an index to it. The reader has to make a new
// node for it, as a node shared by both places would be one child listed twice.
TEST(VX5FastInfosetReader, ValueGivenByIndexShouldBeASeparateEqualNode)
{
    const VX5XMLTree tree(L"r", new VX5XMLIntList({1, 2}), new VX5XMLIntList({1, 2}), nullptr);
    const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(FastInfosetWrite(tree));
    ASSERT_EQ(2u, read->GetChildren().size());
    VX5XMLElement* first = read->GetChildren().front();
    VX5XMLElement* second = read->GetChildren().back();
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->Equals(*second));
    EXPECT_EQ(read.get(), second->GetParent());
}

// The value table gets "1" as entry 1 and "2" as entry 2, although the tree keeps only the second
// under x. The table must therefore not depend on the node in the tree, which is gone from there
// by the time b asks for entry 1.
TEST(VX5FastInfosetReader, AttributeNamedTwiceShouldKeepTheLaterValueAndTheTableTheEarlier)
{
    // <a x="1" x="2"><b y=(value 1)/></a>: the replaced value stays what index 1 refers to.
    const std::string document = Document(kRootWithAttributes + kAttributeX + "0 1 00 0 000 00110001 " +
                                          kAttributeX + "0 1 00 0 000 00110010 " +
                                          "1111 0000 "
                                          "0 1 1111 00  0 0000000 01100010 "
                                          "0 11110 00  0 0000000 01111001  1 0 000000 "
                                          "1111 1111 1111 1111");
    const VX5XMLTree expected(L"a", new VX5XMLAttribute(L"x", new VX5XMLCData(L"2")),
                              new VX5XMLTree(L"b", new VX5XMLAttribute(L"y", new VX5XMLCData(L"1")), nullptr),
                              nullptr);
    const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(document);
    EXPECT_TRUE(SameTree(expected, *read));
}

TEST_P(FIRefusedDocument, ShouldFailWithItsMessage)
{
    // The full text is compared, so changing a message in the reader, or the order of its checks,
    // means changing the row too.
    const Caught caught = ReadCatching(GetParam().document);
    ASSERT_TRUE(caught.raised);
    EXPECT_TRUE(caught.xmlException);
    EXPECT_EQ(GetParam().message, caught.message);
}

INSTANTIATE_TEST_SUITE_P(Refused, FIRefusedDocument, testing::ValuesIn(kRefusedCases),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// Takes each shorter beginning of the document, from none of its octets to all but the last. Only
// the fact of a failure is checked, since its kind and text depend on where the cut falls.
TEST(VX5FastInfosetReader, DocumentCutOffAnywhereShouldFail)
{
    const std::string document = FastInfosetWrite(*FastInfosetTreeOfEveryKind());
    for (size_t size = 0; size < document.size(); ++size)
    {
        const Caught caught = ReadCatching(document.substr(0, size));
        EXPECT_TRUE(caught.raised) << "cut after " << size << " of " << document.size() << " octets";
    }
}

// The input ends on a whole octet, just where the first item of b's content or its end should be.
// No field is cut in half, so the reader has to notice the end when it asks for the next bits.
TEST(VX5FastInfosetReader, DocumentCutOffRightAfterAnElementHeaderShouldFail)
{
    const Caught caught = ReadCatching(Document(kRoot + "0 0 1111 00  0 0000000 01100010"));
    ASSERT_TRUE(caught.raised);
    EXPECT_EQ(L"Can not read past the end of the bit stream", caught.message);
}

TEST(VX5FastInfosetReader, LengthBeyondTheRemainingInputShouldFailBeforeAnythingIsAllocated)
{
    // A chunk announcing 2^31 + 259 octets (the 32-bit form on the seventh bit), with two present.
    const std::string document =
        Document(kRoot + "10 0 1 00 11 10000000 00000000 00000000 00000000 01100001 01100001");
    // This source can be measured, so the announced length is compared with the two octets left
    // and refused at once.
    const Caught caught = ReadCatching(document);
    ASSERT_TRUE(caught.raised);
    EXPECT_EQ(L"The bit stream's source ends before the octets it announces", caught.message);
    // From a source whose size is unknown the read fails where the input ends.
    UnseekableSource buffer(document);
    std::istream in(&buffer);
    VX5XMLTree tree;
    // Any VX5Exception will do here, but not std::bad_alloc, which an attempt to reserve the whole
    // announced length could raise.
    EXPECT_THROW(tree.ReadFastInfoset(in), VX5Exception);
}

TEST(VX5FastInfosetReader, UnseekableSourceShouldReadAWholeDocumentAndRefuseACutOne)
{
    const std::unique_ptr<VX5XMLTree> expected = FastInfosetTreeOfEveryKind();
    const std::string document = FastInfosetWrite(*expected);
    UnseekableSource whole(document);
    std::istream wholeIn(&whole);
    VX5XMLTree tree;
    tree.ReadFastInfoset(wholeIn);
    EXPECT_TRUE(SameTree(*expected, tree));
    // Only the final octet is missing, the one that holds the document's terminator, so nearly
    // everything has been read when the failure comes.
    UnseekableSource cut(document.substr(0, document.size() - 1));
    std::istream cutIn(&cut);
    // The tree still holds the first document when this read starts.
    EXPECT_THROW(tree.ReadFastInfoset(cutIn), VX5Exception);
}

// The octets 11000011 10101001 together are one valid character. A decoder that looked past the
// announced single octet would take both, find 1111 1111 next and accept the document.
TEST(VX5FastInfosetReader, TextWhoseLastCharacterRunsPastItsLengthShouldFail)
{
    // One octet announced, holding the first of a two-octet sequence; the second follows outside.
    const Caught caught = ReadCatching(Document(kRoot + "10 0 1 00 0 0 11000011 10101001 1111 1111"));
    EXPECT_TRUE(caught.raised);
    EXPECT_FALSE(caught.xmlException) << "the UTF-8 decoder's own error";
}

// Neither LoadFile nor ReadStream is told the format, so both have to recognise Fast Infoset from
// the content.
TEST(VX5FastInfosetReader, DocumentShouldLoadFromAFileAndFromAStreamBehindAHeader)
{
    // Sets the wording of the error for the length of the test, so that the prefix checked at the
    // end is known exactly.
    const ScopedXMLMessages messages("%%NAME=XMLErrorInFile\n%%STRING=in %FILE%: %ERROR%\n");
    const std::unique_ptr<VX5XMLTree> expected = FastInfosetTreeOfEveryKind();
    const std::string document = FastInfosetWrite(*expected);
    const TempFolder folder;
    folder.Write("saved.fi", document);
    VX5XMLTree loaded;
    loaded.LoadFile((folder.Path() / "saved.fi").wstring());
    EXPECT_TRUE(SameTree(*expected, loaded));

    // As in a saved game: a header first, the document, then whatever follows it.
    std::istringstream in("HEADER" + document + "after", std::ios::binary);
    // Skips the six characters of HEADER; ReadStream has to begin at the current position and not
    // at the start of the stream.
    in.seekg(6);
    VX5XMLTree streamed;
    streamed.ReadStream(in);
    EXPECT_TRUE(SameTree(*expected, streamed));
    std::string rest;
    in >> rest;
    // Holds only if the reader left the stream usable and exactly behind the document.
    EXPECT_EQ("after", rest);

    // A document cut short fails, named after its file.
    folder.Write("cut.fi", document.substr(0, document.size() / 2));
    const std::wstring cut = (folder.Path() / "cut.fi").wstring();
    try
    {
        // Other exception kinds are not caught below and would fail the test: whatever goes wrong
        // inside the document, LoadFile must report it as a VX5XMLException that names the file.
        VX5XMLTree tree;
        tree.LoadFile(cut);
        FAIL() << "a cut document was read";
    }
    catch (const VX5XMLException& error)
    {
        const std::wstring prefix = L"in " + cut + L": ";
        EXPECT_EQ(prefix, error.GetMessage().substr(0, prefix.size()));
        // Something must follow the prefix, which shows that the reason for the failure was put in
        // after the file's name.
        EXPECT_GT(error.GetMessage().size(), prefix.size());
    }
}
