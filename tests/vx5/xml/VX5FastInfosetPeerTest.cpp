// Interoperability of the Fast Infoset primitives, reader and writer with the independent Java implementation
// run as a peer.
#include "vx5/xml/VX5FastInfosetPrimitives.h"

#include "support/FastInfosetPeer.h"
#include "support/FastInfosetSamples.h"
#include "support/FastInfosetTrees.h"
#include "support/TestPaths.h"
#include "support/XMLRandomTree.h"
#include "support/XMLTreeCompare.h"
#include "vx5/VX5BitStream.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Hex(const std::string& octets)
{
    std::ostringstream out;
    for (unsigned char c : octets)
        out << "0123456789ABCDEF"[c >> 4] << "0123456789ABCDEF"[c & 15] << ' ';
    return out.str();
}

// The corpus of XML documents of our own, with what their root element is.
struct CorpusDocument
{
    const char* file;
    std::wstring root;
    bool rootHasAttributes;
};

const CorpusDocument kCorpus[] = {
    {"root-only.xml", L"a", false},      {"settings.xml", L"settings", true},
    {"scenario.xml", L"scenario", true}, {"catalogue.xml", L"catalogue", false},
    {"text.xml", L"journal", false},
};

// The corpus's typed texts ("#int:1 2", as the peer's encoder takes them) as the typed values the
// peer encodes them as: one item gives the single kind, any other count the list kind.
template <class Single, class List, class T>
VX5XMLDataAny* TypedValue(const std::vector<std::string>& items, T (*parse)(const std::string&))
{
    std::vector<T> values;
    for (const std::string& item : items)
        values.push_back(parse(item));
    if (values.size() == 1)
        return new Single(values.front());
    return new List(values);
}

VX5XMLDataAny* TypedFromText(VX5XMLDataAny* value)
{
    const VX5XMLCData* data = value->AsCData();
    if (!data || data->text.empty() || data->text[0] != L'#')
        return value;
    const std::string text = VX5ToNarrow(data->text.Copy());
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return value;
    const std::string kind = text.substr(1, colon - 1);
    std::vector<std::string> items;
    std::istringstream words(text.substr(colon + 1));
    for (std::string item; words >> item;)
        items.push_back(item);
    VX5XMLDataAny* typed = nullptr;
    if (kind == "short")
        typed = TypedValue<VX5XMLShort, VX5XMLShortList, int16_t>(
            items, [](const std::string& t) { return static_cast<int16_t>(std::stoi(t)); });
    else if (kind == "int")
        typed = TypedValue<VX5XMLInt, VX5XMLIntList, int32_t>(items, [](const std::string& t)
                                                              { return static_cast<int32_t>(std::stol(t)); });
    else if (kind == "long")
        typed = TypedValue<VX5XMLLong, VX5XMLLongList, int64_t>(
            items, [](const std::string& t) { return static_cast<int64_t>(std::stoll(t)); });
    else if (kind == "float")
        typed = TypedValue<VX5XMLFloat, VX5XMLFloatList, float>(items, [](const std::string& t)
                                                                { return std::strtof(t.c_str(), nullptr); });
    else if (kind == "double")
        typed = TypedValue<VX5XMLDouble, VX5XMLDoubleList, double>(
            items, [](const std::string& t) { return std::strtod(t.c_str(), nullptr); });
    else if (kind == "boolean")
        typed = TypedValue<VX5XMLBool, VX5XMLBoolList, bool>(items, [](const std::string& t)
                                                             { return t == "true"; });
    if (!typed)
        return value;
    delete value;
    return typed;
}

std::unique_ptr<VX5XMLTree> WithTypedTexts(const VX5XMLTree& tree)
{
    auto typed = std::make_unique<VX5XMLTree>(tree.GetName().c_str());
    for (const auto& [name, value] : tree.GetAttributes())
        typed->SetAttribute(name, TypedFromText(value->Clone()));
    for (const VX5XMLElement* child : tree.GetChildren())
    {
        if (const VX5XMLTree* element = child->AsTree())
            typed->AddChild(WithTypedTexts(*element).release());
        else if (const VX5XMLDataAny* value = child->AsDataAny())
            typed->AddChild(TypedFromText(value->Clone()));
    }
    return typed;
}

// Whether a typed item line of ours ("#float:3fc00000 80000000") holds the values that the peer's
// text line ("\"1.5 -0.0") spells.
bool SameValuesAsText(const std::string& typed, const std::string& text)
{
    if (typed.empty() || typed[0] != '#' || text.empty() || text[0] != '"')
        return false;
    const size_t colon = typed.find(':');
    const std::string kind = typed.substr(1, colon - 1);
    std::istringstream ours(typed.substr(colon + 1));
    std::istringstream theirs(text.substr(1));
    std::string item, spelled;
    while (ours >> item)
    {
        if (!(theirs >> spelled))
            return false;
        if (kind == "float")
        {
            const float value = std::bit_cast<float>(static_cast<uint32_t>(std::stoul(item, nullptr, 16)));
            const float read = std::strtof(spelled.c_str(), nullptr);
            if (std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(read) &&
                !(value != value && read != read))
                return false;
        }
        else if (kind == "double")
        {
            const double value = std::bit_cast<double>(static_cast<uint64_t>(std::stoull(item, nullptr, 16)));
            const double read = std::strtod(spelled.c_str(), nullptr);
            if (std::bit_cast<uint64_t>(value) != std::bit_cast<uint64_t>(read) &&
                !(value != value && read != read))
                return false;
        }
        else if (item != spelled)
            return false;
    }
    return !(theirs >> spelled);
}

// Our listing of a tree against the peer's listing of our document of it, line by line: equal
// lines, or, for a typed value met before in the same table (attribute values or chunks), the
// same value as text.
testing::AssertionResult SameItemsAsThePeer(const std::string& ours, const std::string& theirs)
{
    std::istringstream oursIn(ours), theirsIn(theirs);
    std::set<std::string> attributeValues, chunks;
    std::string a, b;
    for (int line = 1;; ++line)
    {
        const bool moreOurs = static_cast<bool>(std::getline(oursIn, a));
        const bool moreTheirs = static_cast<bool>(std::getline(theirsIn, b));
        if (!moreOurs && !moreTheirs)
            return testing::AssertionSuccess();
        const size_t equals = a.find('=');
        const bool attribute = !a.empty() && a[0] == '@' && equals != std::string::npos;
        const std::string value = attribute ? a.substr(equals + 1) : a;
        std::set<std::string>& seen = attribute ? attributeValues : chunks;
        const bool repeat = seen.count(value) != 0;
        seen.insert(value);
        if (a == b)
            continue;
        const bool sameName = !attribute || b.compare(0, equals + 1, a, 0, equals + 1) == 0;
        if (repeat && sameName && SameValuesAsText(value, attribute ? b.substr(equals + 1) : b))
            continue;
        return testing::AssertionFailure()
               << "line " << line << ": ours " << a << "\n  the peer's " << b << "\n  ours in full:\n"
               << ours << "\n  the peer's in full:\n"
               << theirs;
    }
}

// Values on the edges of what the writer changes on the way: empty and one-item lists, empty
// texts, extreme and special floating values. (No empty boolean list: the peer refuses its octet.)
std::unique_ptr<VX5XMLTree> TreeOfEdgeValues()
{
    return std::make_unique<VX5XMLTree>(
        L"edges", new VX5XMLAttribute(L"empty", new VX5XMLCData(L"")),
        new VX5XMLAttribute(L"noInts", new VX5XMLIntList()),
        new VX5XMLAttribute(L"oneShort", new VX5XMLShortList({-1})),
        new VX5XMLAttribute(L"nan", new VX5XMLFloat(std::numeric_limits<float>::quiet_NaN())),
        new VX5XMLCData(L""), new VX5XMLDoubleList(), new VX5XMLBoolList({true}),
        new VX5XMLLongList({7}), new VX5XMLDouble(-0.0),
        new VX5XMLDoubleList(
            {std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::infinity()}),
        new VX5XMLTree(L"e", new VX5XMLCData(L""), nullptr), nullptr);
}

// Writes the literal-name start of an element: bit 0, the attributes bit, 1111, no prefix, no namespace.
void PutElementStart(VX5BitStream& bits, bool hasAttributes, const std::wstring& name, FILocalNameMap& names)
{
    bits.WriteBit(false);
    bits.WriteBit(hasAttributes);
    bits.WriteBitField(FITerminator, FITerminatorBits);
    bits.WriteBitField(0x0, 2);
    FIPutIdentifyingStringOrIndex(bits, name, names);
}

// Writes the literal-name start of an attribute: bit 0, 11110, no prefix, no namespace.
void PutAttributeName(VX5BitStream& bits, const std::wstring& name, FILocalNameMap& names)
{
    bits.WriteBit(false);
    bits.WriteBitField(0x78, 7);
    FIPutIdentifyingStringOrIndex(bits, name, names);
}
} // namespace

TEST(FastInfosetPeer, DocumentsOfThePeerShouldStartWithTheHeaderAndTheLiteralRootName)
{
    if (!FastInfosetPeerAvailable())
        GTEST_SKIP() << FastInfosetPeerMissingReason();
    const FastInfosetPeerScratch scratch;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> files;
    for (const CorpusDocument& document : kCorpus)
        files.emplace_back(TestDataDir() / "fastinfoset" / document.file,
                           scratch.Path() / (std::string(document.file) + ".fi"));
    FastInfosetPeerEncodeFiles(files);

    for (size_t i = 0; i < files.size(); ++i)
    {
        const CorpusDocument& document = kCorpus[i];
        SCOPED_TRACE(document.file);
        std::stringbuf source(ReadFile(files[i].second));
        VX5BitStream bits(&source, true);
        ASSERT_NO_THROW(FIGetDocumentHeader(bits)) << Hex(source.str().substr(0, 8));
        EXPECT_FALSE(bits.ReadBit()) << "the root element, not a comment or a processing instruction";
        EXPECT_EQ(document.rootHasAttributes, bits.ReadBit());
        EXPECT_EQ(FITerminator, bits.PeekBits(4)) << "a literal qualified name";
        bits.SkipBits(4);
        EXPECT_EQ(0, bits.ReadBits8(2)) << "neither prefix nor namespace";
        std::wstring name;
        EXPECT_EQ(std::nullopt, FIGetIdentifyingStringOrIndex(bits, name));
        EXPECT_EQ(document.root, name);
    }
}

TEST(FastInfosetPeer, PeerShouldWriteTheRootOnlyTextAsTheNineOctetSample)
{
    if (!FastInfosetPeerAvailable())
        GTEST_SKIP() << FastInfosetPeerMissingReason();
    EXPECT_EQ(Hex(kFastInfosetRootOnlyDocument), Hex(FastInfosetPeerEncode(kFastInfosetRootOnlyText)));
}

TEST(FastInfosetPeer, PeerShouldReadTheNineOctetSample)
{
    if (!FastInfosetPeerAvailable())
        GTEST_SKIP() << FastInfosetPeerMissingReason();
    EXPECT_EQ(kFastInfosetRootOnlyText, FastInfosetPeerDecode(kFastInfosetRootOnlyDocument));
}

// The one form where the two implementations part: the boolean algorithm's octet for no items
// (unused count 4), which our reader takes as an empty list and the reference decoder refuses
// ("should be < 4"). Every other boolean list of ours reads in the peer as the same items.
TEST(FastInfosetPeer, PeerShouldRefuseTheOctetOfAnEmptyBoolListAndReadEveryOtherLength)
{
    if (!FastInfosetPeerAvailable())
        GTEST_SKIP() << FastInfosetPeerMissingReason();
    auto document = [](VX5XMLBoolList* list)
    {
        const VX5XMLTree tree(L"r", list, nullptr);
        std::ostringstream out(std::ios::binary);
        tree.WriteFastInfoset(out);
        return out.str();
    };
    const FastInfosetPeerRun run = [&]
    {
        const FastInfosetPeerScratch scratch;
        const std::filesystem::path path = scratch.Path() / "empty.fi";
        std::ofstream(path, std::ios::binary) << document(new VX5XMLBoolList());
        return RunFastInfosetPeer({"decode", path.string(), (scratch.Path() / "empty.xml").string()});
    }();
    EXPECT_FALSE(run.succeeded);
    EXPECT_NE(std::string::npos, run.output.find("unused bits")) << run.output;
    EXPECT_EQ("<r>#boolean:true</r>", FastInfosetPeerDecode(document(new VX5XMLBoolList({true}))));
    EXPECT_EQ("<r>#boolean:true false true false</r>",
              FastInfosetPeerDecode(document(new VX5XMLBoolList({true, false, true, false}))));
}

TEST(FastInfosetPeer, PeerShouldReadNamesValuesAndIndexesWrittenWithThePrimitives)
{
    if (!FastInfosetPeerAvailable())
        GTEST_SKIP() << FastInfosetPeerMissingReason();
    std::stringbuf buffer;
    VX5BitStream bits;
    bits.InitOverBuffer(&buffer, true);
    FILocalNameMap names = FINewLocalNameMap();

    FIPutDocumentHeader(bits);
    PutElementStart(bits, true, L"s", names);
    PutAttributeName(bits, L"e", names);
    FIPutNonIdentifyingIndex(bits, 0); // the empty value
    PutAttributeName(bits, L"i", names);
    FIPutNonIdentifyingAlgorithmHeader(bits, FIAlgorithm::Int, 4, true); // attribute value 1
    bits.WriteBits32(5, 32);
    PutAttributeName(bits, L"t", names);
    FIPutNonIdentifyingText(bits, L"5", true); // attribute value 2
    bits.WriteBitField(FITerminator, FITerminatorBits);
    bits.WriteBitField(0x0, 4); // children start on an octet

    bits.WriteBitField(0x2, 2);                                            // a character chunk
    FIPutNonIdentifyingAlgorithmHeader(bits, FIAlgorithm::Float, 8, true); // chunk 1
    bits.WriteBits32(0x3FC00000, 32);                                      // 1.5
    bits.WriteBits32(0x40000000, 32);                                      // 2
    PutElementStart(bits, true, L"s", names);                              // the name again, now by index
    PutAttributeName(bits, L"t", names);
    FIPutNonIdentifyingIndex(bits, 2); // "5" again
    bits.WriteBitField(FITerminator, FITerminatorBits);
    bits.WriteBitField(FITerminator, FITerminatorBits); // the inner element ends
    bits.WriteBitField(0x2, 2);
    FIPutNonIdentifyingText(bits, L"x\u00E9", true); // chunk 2
    bits.WriteBitField(0x2, 2);
    FIPutNonIdentifyingIndex(bits, 2); // chunk 2 again
    bits.WriteBitField(0x2, 2);
    FIPutNonIdentifyingAlgorithmHeader(bits, FIAlgorithm::Boolean, FIBooleanOctetCount(3), false);
    bits.WriteBitField(static_cast<uint8_t>(FIBooleanUnusedBits(3)), 4);
    bits.WriteBit(true);
    bits.WriteBit(false);
    bits.WriteBit(true);
    bits.WriteBit(false);                               // the unused bit
    bits.WriteBitField(FITerminator, FITerminatorBits); // the root ends
    bits.WriteBitField(FITerminator, FITerminatorBits); // the document ends
    bits.FlushByte();

    EXPECT_EQ(
        "<s e=\"\" i=\"#int:5\" t=\"5\">#float:1.5 2.0<s t=\"5\"/>x\u00E9x\u00E9#boolean:true false true</s>",
        FastInfosetPeerDecode(buffer.str()))
        << Hex(buffer.str());
}

TEST(FastInfosetPeer, FailedRunShouldReportThePeersMessage)
{
    if (!FastInfosetPeerAvailable())
        GTEST_SKIP() << FastInfosetPeerMissingReason();
    const FastInfosetPeerScratch scratch;
    const FastInfosetPeerRun run = RunFastInfosetPeer(
        {"decode", (scratch.Path() / "missing.fi").string(), (scratch.Path() / "out.xml").string()});
    EXPECT_FALSE(run.succeeded);
    EXPECT_NE(std::string::npos, run.output.find("FiPeer:")) << run.output;
}

// Our writer gives a typed value that occurs again as the index of its first occurrence. The
// peer's vocabulary tables hold character strings, as the format has it, so the peer reads such
// a repeat as the text of the value ("1.5 -0.0"): the same value, without its kind. Our reader
// gives the typed value back.
TEST(FastInfosetPeer, DocumentsOfOurWriterShouldReadInThePeerAsTheSameItems)
{
    if (!FastInfosetPeerAvailable())
        GTEST_SKIP() << FastInfosetPeerMissingReason();
    std::vector<std::unique_ptr<VX5XMLTree>> trees;
    trees.push_back(std::make_unique<VX5XMLTree>(L"a"));
    trees.push_back(FastInfosetTreeOfEveryKind());
    trees.push_back(TreeOfEdgeValues());
    // Random trees of every node kind, with the characters and names any XML processor takes.
    VX5Random random(20240611);
    XMLRandomTreeShape shape;
    shape.strictXML = true;
    for (int i = 0; i < 40; ++i)
        trees.push_back(XMLRandomTree(random, shape));
    std::vector<std::string> documents;
    for (const auto& tree : trees)
        documents.push_back(FastInfosetWrite(*tree));

    const std::vector<std::string> dumps = FastInfosetPeerDump(documents);
    ASSERT_EQ(trees.size(), dumps.size());
    for (size_t i = 0; i < trees.size(); ++i)
    {
        SCOPED_TRACE(XMLMarkup(*trees[i]));
        EXPECT_TRUE(
            SameItemsAsThePeer(FastInfosetDumpOf(*XMLTreeAsReadFromFastInfoset(*trees[i])), dumps[i]));
    }
}

TEST(FastInfosetPeer, CorpusDocumentsOfThePeerShouldReadAsTheSameItemsAndTheSameTree)
{
    if (!FastInfosetPeerAvailable())
        GTEST_SKIP() << FastInfosetPeerMissingReason();
    const FastInfosetPeerScratch scratch;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> files;
    for (const CorpusDocument& document : kCorpus)
        files.emplace_back(TestDataDir() / "fastinfoset" / document.file,
                           scratch.Path() / (std::string(document.file) + ".fi"));
    FastInfosetPeerEncodeFiles(files);
    std::vector<std::string> documents;
    for (const auto& [text, encoded] : files)
        documents.push_back(ReadFile(encoded));
    const std::vector<std::string> dumps = FastInfosetPeerDump(documents);

    for (size_t i = 0; i < files.size(); ++i)
    {
        SCOPED_TRACE(kCorpus[i].file);
        const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(documents[i]);
        EXPECT_EQ(dumps[i], FastInfosetDumpOf(*read));
        // The tree the text reader makes of the corpus file, its typed texts as typed values.
        VX5XMLTree text;
        std::ifstream in(files[i].first, std::ios::binary);
        text.ReadStream(in);
        EXPECT_TRUE(SameTree(*WithTypedTexts(text), *read));
    }
}
