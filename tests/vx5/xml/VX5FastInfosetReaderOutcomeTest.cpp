// Tests that the Fast Infoset reader keeps giving, for thousands of documents damaged in every way one
// bit or one cut can damage them, the very outcome recorded beside the tests: the tree read, or the kind
// and message of the failure together with the part of the tree read before it.
#include "support/FastInfosetTrees.h"
#include "support/TestPaths.h"
#include "support/XMLRandomTree.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::filesystem::path kOutcomesPath = TestDataDir() / "fastinfoset" / "reader-outcomes.txt";
// Outcomes hashed together per line of the record, so that a change points near its cause.
constexpr size_t kCasesPerLine = 64;
// The hash of the golden document's outcome.
constexpr uint64_t kGoldenOutcomeHash = 0x13c8ac90aad079e7;

uint64_t Fnv1a(const std::string& text, uint64_t hash = 14695981039346656037ull)
{
    for (const char c : text)
        hash = (hash ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return hash;
}

// What reading document gives: the tree, or the failure and what was read before it.
std::string Outcome(const std::string& document)
{
    std::istringstream in(document, std::ios::binary);
    VX5XMLTree tree;
    std::string failure = "read";
    try
    {
        tree.ReadFastInfoset(in);
    }
    catch (const VX5XMLException& error)
    {
        failure = "xml:" + VX5ToNarrow(error.GetMessage());
    }
    catch (const VX5Exception& error)
    {
        failure = "vx5:" + VX5ToNarrow(error.GetMessage());
    }
    catch (const std::exception& error)
    {
        failure = std::string("std:") + error.what();
    }
    return failure + "\n" + FastInfosetDumpOf(tree);
}

// Each document whole, cut after every octet, and with every one of its bits flipped in turn.
std::vector<std::string> Cases(const std::vector<std::string>& documents)
{
    std::vector<std::string> cases;
    for (const std::string& document : documents)
    {
        cases.push_back(document);
        for (size_t size = 0; size < document.size(); ++size)
            cases.push_back(document.substr(0, size));
        for (size_t bit = 0; bit < document.size() * 8; ++bit)
        {
            std::string flipped = document;
            flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (0x80 >> (bit % 8)));
            cases.push_back(std::move(flipped));
        }
    }
    return cases;
}

std::vector<std::string> Documents()
{
    std::vector<std::string> documents{FastInfosetWrite(*FastInfosetTreeOfEveryKind())};
    VX5Random random(20261219);
    for (int32_t i = 0; i < 2; ++i)
        documents.push_back(FastInfosetWrite(*XMLRandomTree(random, XMLRandomTreeShape())));
    return documents;
}

// One line per group of cases: its first case's number and the hash of the group's outcomes.
std::vector<std::string> OutcomeLines()
{
    const std::vector<std::string> cases = Cases(Documents());
    std::vector<std::string> lines;
    for (size_t first = 0; first < cases.size(); first += kCasesPerLine)
    {
        uint64_t hash = Fnv1a("");
        for (size_t i = first; i < cases.size() && i < first + kCasesPerLine; ++i)
            hash = Fnv1a(Outcome(cases[i]), hash);
        std::ostringstream line;
        line << first << ' ' << std::hex << hash;
        lines.push_back(line.str());
    }
    return lines;
}
} // namespace

TEST(VX5FastInfosetReader, DamagedDocumentsShouldGiveTheRecordedOutcomes)
{
    const std::vector<std::string> lines = OutcomeLines();
    // Recording anew is for a deliberate change of behaviour only.
    if (const char* record = std::getenv("QUENDRAL_RECORD_READER_OUTCOMES"); record && *record == '1')
    {
        std::ofstream out(kOutcomesPath, std::ios::binary);
        for (const std::string& line : lines)
            out << line << '\n';
    }
    std::ifstream in(kOutcomesPath, std::ios::binary);
    ASSERT_TRUE(in) << kOutcomesPath;
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);)
        recorded.push_back(line);
    ASSERT_EQ(recorded.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(recorded[i], lines[i]) << "cases from " << i * kCasesPerLine;
}

TEST(VX5FastInfosetReader, GoldenDocumentShouldGiveItsRecordedTree)
{
    std::ifstream in(TestDataDir() / "fastinfoset" / "every-table.fi", std::ios::binary);
    const std::string document((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(document.empty());
    // The outcome of the document that fills every table past each of its index forms.
    const std::string outcome = Outcome(document);
    EXPECT_EQ(0u, outcome.rfind("read\n", 0));
    EXPECT_EQ(kGoldenOutcomeHash, Fnv1a(outcome)) << std::hex << Fnv1a(outcome);
}
