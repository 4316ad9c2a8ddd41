// Tests of FINameWriter: the same octets as the identifying-string encoder with one local-name
// map, for every width of index, and the refusal off the first bit.
#include "vx5/xml/FINameWriter.h"

#include "vx5/VX5BitStream.h"
#include "vx5/xml/VX5FastInfosetPrimitives.h"
#include "vx5/xml/VX5XMLException.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Names new and met again, the empty one among them, enough of them for indexes of one, two and
// three octets.
std::vector<std::wstring> SomeNames()
{
    std::vector<std::wstring> names{L"unit", L"", L"id", L"unit", L"w\u00E4gen", L"\u5175", L"id"};
    for (int32_t i = 0; i < 9000; ++i)
    {
        names.push_back(L"n" + std::to_wstring(i));
        names.push_back(L"n" + std::to_wstring(i / 2));
    }
    names.push_back(L"");
    names.push_back(L"unit");
    return names;
}

// The names' octets from the identifying-string encoder with one local-name map.
std::string ReferenceOctets(const std::vector<const std::wstring*>& order)
{
    std::stringbuf octets;
    VX5BitStream bits;
    bits.InitOverBuffer(&octets, true);
    FILocalNameMap map = FINewLocalNameMap();
    for (const std::wstring* name : order)
        FIPutIdentifyingStringOrIndex(bits, *name, map);
    bits.FlushByte();
    return octets.str();
}

// The names' octets from one FINameWriter, written in blocks.
std::string WriterOctets(const std::vector<const std::wstring*>& order)
{
    std::stringbuf octets;
    VX5BitStream bits;
    bits.InitOverBufferInBlocks(&octets, true);
    FINameWriter writer;
    for (const std::wstring* name : order)
        writer.Put(bits, *name);
    bits.FlushByte();
    return octets.str();
}
} // namespace

TEST(FINameWriter, ShouldWriteTheOctetsOfTheIdentifyingStringEncoderWithOneMap)
{
    const std::vector<std::wstring> names = SomeNames();
    std::vector<const std::wstring*> order;
    for (const std::wstring& name : names)
        order.push_back(&name);
    const std::string written = WriterOctets(order);
    EXPECT_TRUE(ReferenceOctets(order) == written);
    EXPECT_GT(written.size(), 9000u * 3u);
}

TEST(FINameWriter, NamesMetAgainAtTheSameAddressShouldBeWrittenAsTheirTextsAre)
{
    // The same text objects again and again, in an order that makes their addresses share and
    // evict entries of the cache of recent names, with copies at other addresses among them.
    const std::vector<std::wstring> texts = SomeNames();
    std::vector<const std::wstring*> order;
    for (size_t round = 0; round < 3; ++round)
    {
        for (size_t i = 0; i < texts.size(); i += 1 + round)
            order.push_back(&texts[(i * 7919) % texts.size()]);
    }
    const std::vector<std::wstring> copies(texts.begin(), texts.begin() + 100);
    for (const std::wstring& copy : copies)
        order.push_back(&copy);
    EXPECT_TRUE(ReferenceOctets(order) == WriterOctets(order));
}

TEST(FINameWriter, ShouldRefuseAnyBitButTheFirstAndRecordNothing)
{
    FINameWriter writer;
    std::stringbuf buffer;
    VX5BitStream bits;
    bits.InitOverBuffer(&buffer, true);
    bits.WriteBit(false);
    try
    {
        writer.Put(bits, L"a");
        FAIL() << "written from the second bit";
    }
    catch (const VX5XMLException& error)
    {
        EXPECT_EQ(L"Expected to be writing to the first bit of an octet when writing an identifying string or index.",
                  error.GetMessage());
    }
    // "a" is still new: on the first bit it goes out literally (0, length 1, 'a').
    bits.WriteBitField(0, 7);
    writer.Put(bits, L"a");
    bits.FlushByte();
    EXPECT_EQ(std::string("\x00\x00\x61", 3), buffer.str());
}

TEST(FINameWriter, RepeatedSequencesOfNamesShouldBeWrittenAsTheirTextsAreWhereverTheyChange)
{
    // The names of a repeated structure, met at the same addresses and as copies, whose order
    // changes now and then, so that the name that followed a name last time is sometimes the
    // next one and sometimes not.
    const std::vector<std::wstring> structure{L"unit", L"alive", L"hp", L"id", L"position", L"orders", L""};
    std::vector<std::wstring> copies;
    for (int32_t round = 0; round < 50; ++round)
        copies.insert(copies.end(), structure.begin(), structure.end());
    std::vector<const std::wstring*> order;
    for (size_t i = 0; i < copies.size(); ++i)
    {
        order.push_back(i % 3 == 0 ? &structure[i % structure.size()] : &copies[i]);
        if (i % 11 == 0)
            order.push_back(&structure[(i * 5) % structure.size()]);
    }
    EXPECT_TRUE(ReferenceOctets(order) == WriterOctets(order));
}

TEST(FINameWriter, NamesBeyondAFullTableShouldStayLiteralAndTheNamesBeforeKeepTheirIndexes)
{
    // More names than indexes, then names of the full table and names it had no room for, in
    // sequences met before.
    std::vector<std::wstring> names;
    for (uint32_t i = 0; i < FIMaxIndex + 40; ++i)
        names.push_back(std::to_wstring(i));
    std::vector<const std::wstring*> order;
    for (const std::wstring& name : names)
        order.push_back(&name);
    for (int32_t round = 0; round < 3; ++round)
    {
        for (const uint32_t i : {5u, FIMaxIndex + 20, 6u, FIMaxIndex - 2, FIMaxIndex + 21, 5u})
            order.push_back(&names[i]);
    }
    EXPECT_TRUE(ReferenceOctets(order) == WriterOctets(order));
}
