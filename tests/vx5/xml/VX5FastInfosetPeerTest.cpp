// Interoperability of the Fast Infoset primitives with the independent Java implementation run as a peer.
#include "vx5/xml/VX5FastInfosetPrimitives.h"

#include "support/FastInfosetPeer.h"
#include "support/FastInfosetSamples.h"
#include "support/TestPaths.h"
#include "vx5/VX5BitStream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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
