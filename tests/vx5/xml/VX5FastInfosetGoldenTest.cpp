// Tests that the Fast Infoset writer keeps writing, octet for octet, the document stored beside the tests
// for a tree that fills every table past each of its index forms, and that the reader reads it back.
#include "support/FastInfosetTrees.h"
#include "support/TestPaths.h"
#include "support/XMLTreeCompare.h"
#include "vx5/xml/VX5XMLAttribute.h"
#include "vx5/xml/VX5XMLBasicType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLListTypeT.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace
{
const std::filesystem::path kGoldenPath = TestDataDir() / "fastinfoset" / "every-table.fi";

VX5XMLAttribute* Attribute(const std::wstring& name, VX5XMLDataAny* value)
{
    return new VX5XMLAttribute(name.c_str(), value);
}

// One element of the golden tree. Its name comes from 80 (past the 64 short local-name indexes);
// its attribute values and chunks fill both value tables past 8256 entries with every kind of
// value, while repeated ones are written by indexes of every width.
VX5XMLTree* Item(int32_t i)
{
    const std::wstring name = L"n" + std::to_wstring(i % 80);
    auto* item = new VX5XMLTree(name.c_str(), Attribute(L"i", new VX5XMLInt(i)),
                                Attribute(L"j", new VX5XMLInt(i / 2)), nullptr);
    switch (i % 8)
    {
    case 0:
        item->SetAttribute(L"t", new VX5XMLCData(L"text " + std::to_wstring(i % 300)));
        item->AddChild(new VX5XMLCData(L"chunk " + std::to_wstring(i / 3)));
        break;
    case 1:
        item->SetAttribute(L"s", new VX5XMLShort(static_cast<int16_t>(i % 700 - 350)));
        item->AddChild(new VX5XMLLong(int64_t{i} * 1000003));
        break;
    case 2:
        item->SetAttribute(L"f", new VX5XMLFloat(static_cast<float>(i % 90) * 0.5f));
        item->AddChild(new VX5XMLDouble(i * 0.125));
        break;
    case 3:
        item->SetAttribute(L"b", new VX5XMLBool(i % 3 == 0));
        item->AddChild(new VX5XMLIntList({i, i % 5, -i}));
        break;
    case 4:
        item->SetAttribute(L"l", new VX5XMLFloatList({1.0f, static_cast<float>(i % 40)}));
        item->AddChild(new VX5XMLShortList({static_cast<int16_t>(i % 30), 7}));
        break;
    case 5:
        item->SetAttribute(L"d", new VX5XMLDoubleList({0.5, i % 60 * 0.25}));
        item->AddChild(new VX5XMLLongList({int64_t{i} << 33, 1}));
        break;
    case 6:
        item->SetAttribute(L"q", new VX5XMLBoolList({i % 2 == 0, true, i % 3 == 0}));
        item->AddChild(new VX5XMLBoolList({i % 4 == 0, false, true, true, false, i % 5 == 0, true, false, true}));
        break;
    default:
        item->AddChild(new VX5XMLTree(L"inner", new VX5XMLInt(i % 2500), nullptr));
        item->AddChild(new VX5XMLCData(L"\u00e9t\u00e9 " + std::to_wstring(i % 40)));
        break;
    }
    return item;
}

std::unique_ptr<VX5XMLTree> GoldenTree()
{
    auto root = std::make_unique<VX5XMLTree>(L"golden", Attribute(L"name", new VX5XMLCData(L"every table")),
                                             nullptr);
    root->AddChild(FastInfosetTreeOfEveryKind().release());
    for (int32_t i = 0; i < 9000; ++i)
        root->AddChild(Item(i));
    return root;
}

std::string GoldenOctets()
{
    std::ifstream in(kGoldenPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST(VX5FastInfosetGolden, WriterShouldWriteTheStoredOctets)
{
    const std::string written = FastInfosetWrite(*GoldenTree());
    const std::string stored = GoldenOctets();
    ASSERT_FALSE(stored.empty()) << kGoldenPath;
    ASSERT_EQ(stored.size(), written.size());
    EXPECT_TRUE(stored == written);
}

TEST(VX5FastInfosetGolden, ReaderShouldReadTheStoredOctetsBackAsTheTree)
{
    const std::unique_ptr<VX5XMLTree> read = FastInfosetRead(GoldenOctets());
    EXPECT_TRUE(SameTree(*GoldenTree(), *read));
}
