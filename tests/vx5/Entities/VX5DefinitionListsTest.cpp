// Tests of the checked definition list readers: a list must hold the values its count asks for.
#include "vx5/Entities/VX5DefinitionLists.h"

#include "support/ThrownMessage.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5App.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Each test parses a small XML text into a nameless root and asks a list reader for the child with
// the given name. The readers answer true and fill the vector, answer false when there is no such
// child, or throw when the list is too short.
class VX5DefinitionLists : public testing::Test
{
protected:
    std::unique_ptr<VX5ConfigNode> Node(const std::string& xml)
    {
        return VX5ConfigNode::FromXMLText(&app, xml);
    }

    // Owner of the parsed nodes. As a fixture member it outlives the nodes, which are locals of
    // the tests.
    VX5App app;
};

TEST_F(VX5DefinitionLists, ShouldReadTheLeadingValuesOfALongEnoughList)
{
    auto node = Node(R"(<values type="stringlist">1, 2.5, 3, 4</values>)");
    std::vector<float> out;
    // Asks for 3 of the 4 values; the surplus one is ignored and is no error.
    ASSERT_TRUE(VX5ReadFloatList(*node, "values", 3, out));
    EXPECT_EQ((std::vector<float>{1, 2.5f, 3}), out);
}

TEST_F(VX5DefinitionLists, ShouldLeaveTheOutputAloneWithoutTheKey)
{
    auto node = Node("<other>1</other>");
    // Holds a value beforehand, so that clearing the vector would be noticed as well as filling
    // it.
    std::vector<float> out{7};
    EXPECT_FALSE(VX5ReadFloatList(*node, "values", 1, out));
    EXPECT_EQ((std::vector<float>{7}), out);
}

TEST_F(VX5DefinitionLists, ShouldRefuseAListShorterThanItsCount)
{
    auto node = Node(R"(<values type="stringlist">1, 2</values>)");
    std::vector<float> out;
    EXPECT_EQ(L"Error loading definition. \"values\" holds 2 values, 3 wanted.",
              ThrownMessage([&] { VX5ReadFloatList(*node, "values", 3, out); }));
    // 4294967296 is one more than 32 bits can hold. Cut to 32 bits it would be 0, and a list of 2
    // values would then pass as long enough.
    EXPECT_EQ(L"Error loading definition. \"values\" holds 2 values, 4294967296 wanted.",
              ThrownMessage([&] { VX5ReadFloatList(*node, "values", 4294967296u, out); }))
        << "a huge count from a file makes nothing";
}

TEST_F(VX5DefinitionLists, ShouldReadIndicesAsUnsignedSixteenBitValues)
{
    // 65535 is the largest value of 16 unsigned bits; a signed reading would not give it back.
    auto node = Node(R"(<indices type="stringlist">0, 1, 65535</indices>)");
    std::vector<uint16_t> out;
    ASSERT_TRUE(VX5ReadIndexList(*node, "indices", 3, out));
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 65535}), out);
    EXPECT_NE(L"(nothing thrown)", ThrownMessage([&] { VX5ReadIndexList(*node, "indices", 4, out); }));
}
} // namespace
