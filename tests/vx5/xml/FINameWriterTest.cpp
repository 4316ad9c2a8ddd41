// Tests of FINameWriter: the same octets as the identifying-string encoder with one local-name
// map, for every width of index, for names with and without octets of their own, and the refusal
// off the first bit.
#include "vx5/xml/FINameWriter.h"

#include "vx5/VX5BitStream.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5FastInfosetPrimitives.h"
#include "vx5/xml/VX5XMLException.h"
#include "vx5/xml/VX5XMLName.h"
#include "vx5/xml/VX5XMLNodeArena.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
// Names new and met again, the empty one among them, enough of them for indexes of one, two and
// three octets.
std::vector<VX5XMLName> Owned(const std::vector<std::wstring>& texts)
{
    std::vector<VX5XMLName> names;
    for (const std::wstring& text : texts)
        names.emplace_back(text);
    return names;
}

std::vector<VX5XMLName> SomeNames()
{
    std::vector<VX5XMLName> names = Owned({L"unit", L"", L"id", L"unit", L"w\u00E4gen", L"\u5175", L"id"});
    for (int32_t i = 0; i < 9000; ++i)
    {
        names.emplace_back(L"n" + std::to_wstring(i));
        names.emplace_back(L"n" + std::to_wstring(i / 2));
    }
    names.emplace_back(L"");
    names.emplace_back(L"unit");
    return names;
}

std::vector<const VX5XMLName*> InOrder(const std::vector<VX5XMLName>& names)
{
    std::vector<const VX5XMLName*> order;
    for (const VX5XMLName& name : names)
        order.push_back(&name);
    return order;
}

// The names' octets from the identifying-string encoder with one local-name map.
std::string ReferenceOctets(const std::vector<const VX5XMLName*>& order)
{
    std::stringbuf octets;
    VX5BitStream bits;
    bits.InitOverBuffer(&octets, true);
    FILocalNameMap map = FINewLocalNameMap();
    for (const VX5XMLName* name : order)
        FIPutIdentifyingStringOrIndex(bits, name->GetText(), map);
    bits.FlushByte();
    return octets.str();
}

// The names' octets from one FINameWriter, written in blocks.
std::string WriterOctets(const std::vector<const VX5XMLName*>& order)
{
    std::stringbuf octets;
    VX5BitStream bits;
    bits.InitOverBufferInBlocks(&octets, true);
    FINameWriter writer;
    for (const VX5XMLName* name : order)
        writer.Put(bits, *name);
    bits.FlushByte();
    return octets.str();
}
} // namespace

TEST(FINameWriter, ShouldWriteTheOctetsOfTheIdentifyingStringEncoderWithOneMap)
{
    const std::vector<VX5XMLName> names = SomeNames();
    const std::vector<const VX5XMLName*> order = InOrder(names);
    const std::string written = WriterOctets(order);
    EXPECT_TRUE(ReferenceOctets(order) == written);
    EXPECT_GT(written.size(), 9000u * 3u);
}

TEST(FINameWriter, NamesMetAgainAtTheSameAddressShouldBeWrittenAsTheirTextsAre)
{
    // The same text objects again and again, in an order that makes their addresses share and
    // evict entries of the cache of recent names, with copies at other addresses among them.
    const std::vector<VX5XMLName> texts = SomeNames();
    std::vector<const VX5XMLName*> order;
    for (size_t round = 0; round < 3; ++round)
    {
        for (size_t i = 0; i < texts.size(); i += 1 + round)
            order.push_back(&texts[(i * 7919) % texts.size()]);
    }
    const std::vector<VX5XMLName> copies(texts.begin(), texts.begin() + 100);
    for (const VX5XMLName& copy : copies)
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
        writer.Put(bits, VX5XMLName(L"a"));
        FAIL() << "written from the second bit";
    }
    catch (const VX5XMLException& error)
    {
        EXPECT_EQ(L"Expected to be writing to the first bit of an octet when writing an identifying string or index.",
                  error.GetMessage());
    }
    // "a" is still new: on the first bit it goes out literally (0, length 1, 'a').
    bits.WriteBitField(0, 7);
    writer.Put(bits, VX5XMLName(L"a"));
    bits.FlushByte();
    EXPECT_EQ(std::string("\x00\x00\x61", 3), buffer.str());
}

TEST(FINameWriter, RepeatedSequencesOfNamesShouldBeWrittenAsTheirTextsAreWhereverTheyChange)
{
    // The names of a repeated structure, met at the same addresses and as copies, whose order
    // changes now and then, so that the name that followed a name last time is sometimes the
    // next one and sometimes not.
    const std::vector<VX5XMLName> structure =
        Owned({L"unit", L"alive", L"hp", L"id", L"position", L"orders", L""});
    std::vector<VX5XMLName> copies;
    for (int32_t round = 0; round < 50; ++round)
        copies.insert(copies.end(), structure.begin(), structure.end());
    std::vector<const VX5XMLName*> order;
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
    std::vector<VX5XMLName> names;
    for (uint32_t i = 0; i < FIMaxIndex + 40; ++i)
        names.emplace_back(std::to_wstring(i));
    std::vector<const VX5XMLName*> order = InOrder(names);
    for (int32_t round = 0; round < 3; ++round)
    {
        for (const uint32_t i : {5u, FIMaxIndex + 20, 6u, FIMaxIndex - 2, FIMaxIndex + 21, 5u})
            order.push_back(&names[i]);
    }
    EXPECT_TRUE(ReferenceOctets(order) == WriterOctets(order));
}

TEST(FINameWriter, NamesWithoutOctetsShouldBeWrittenAsTheirTextsAreAmongNamesWithThem)
{
    // Surrogates and values past U+10FFFF have no octets of their own; the encoder still writes
    // them. The same texts shared with an arena's records and with plain texts, and owned.
    VX5XMLNodeArena arena;
    const std::wstring plain = L"plain";
    const std::vector<std::wstring> texts{L"a\xD800", L"\xDFFFb", std::wstring(1, static_cast<wchar_t>(0x110000)),
                                          L"a", L"\xD800", L"", L"plain", L"b"};
    std::vector<VX5XMLName> names = Owned(texts);
    for (const std::wstring& text : texts)
        names.push_back(VX5XMLName::Shared(VX5XMLNodeArena::RecordOf(arena.Intern(text))));
    names.push_back(VX5XMLName::Shared(plain));
    for (const std::wstring& text : texts)
        names.emplace_back(text);
    EXPECT_FALSE(names[0].GetOctets().data());
    EXPECT_TRUE(ReferenceOctets(InOrder(names)) == WriterOctets(InOrder(names)));
}

TEST(FINameWriter, ANameTheEncoderRefusesShouldRaiseTheEncodersError)
{
    const VX5XMLName name(std::wstring(1, static_cast<wchar_t>(0x200000)));
    std::stringbuf buffer;
    VX5BitStream bits;
    bits.InitOverBuffer(&buffer, true);
    FINameWriter writer;
    EXPECT_THROW(writer.Put(bits, name), VX5UnicodeException);
    FILocalNameMap map = FINewLocalNameMap();
    EXPECT_THROW(FIPutIdentifyingStringOrIndex(bits, name.GetText(), map), VX5UnicodeException);
}
