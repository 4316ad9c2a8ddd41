// RMScenarioChildren: the filing by name answers what a walk of the root's children answers.
#include "game/world/RMScenarioChildren.h"

#include "game/world/RMScenarioDocument.h"
#include "vx5/types/VX5XMLChildIterator.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace
{
// Names that differ by case and by a prefix, so that only an exact match files a child under a name.
constexpr std::array<const wchar_t*, 5> Names = {L"difficulty", L"Difficulty", L"city", L"cityx", L"time"};
constexpr std::array<const char*, 5> NarrowNames = {"difficulty", "Difficulty", "city", "cityx", "time"};

// A root of count children drawn from the names, each holding its place as its value, with character data
// between some of them.
std::string RandomDocument(std::mt19937& random, uint32_t count)
{
    std::string text = "<scenario>";
    for (uint32_t k = 0; k < count; ++k)
    {
        const char* name = NarrowNames[random() % NarrowNames.size()];
        if (random() % 4 == 0)
            text += "note";
        text += std::string("<") + name + ">" + std::to_string(k) + "</" + name + ">";
    }
    return text + "</scenario>";
}

std::vector<const VX5XMLTree*> Walk(const VX5XMLTree& root, const wchar_t* name)
{
    std::vector<const VX5XMLTree*> found;
    for (VX5XMLChildIterator child(root, name); !child.AtEnd(); child.Next())
        found.push_back(&child.Current());
    return found;
}

uint32_t ValueOf(const wchar_t* name, const VX5XMLTree& element)
{
    uint32_t value = 0;
    RMScenarioDocument::LoadValue(name, value, 7u, element);
    return value;
}
} // namespace

class RMScenarioChildrenTest : public testing::TestWithParam<uint32_t>
{
};

TEST_P(RMScenarioChildrenTest, FilesAsTheWalkFinds)
{
    std::mt19937 random(GetParam());
    for (uint32_t round = 0; round < 20; ++round)
    {
        const VX5XMLTree root(RandomDocument(random, random() % 40), false);
        const RMScenarioChildren children(root);
        for (const wchar_t* name : Names)
        {
            const std::vector<const VX5XMLTree*> walked = Walk(root, name);
            EXPECT_EQ(walked, children.All(name));
            EXPECT_EQ(walked.empty() ? nullptr : walked.back(), children.Last(name));
        }
        EXPECT_TRUE(children.All(L"absent").empty());
        EXPECT_EQ(nullptr, children.Last(L"absent"));
    }
}

TEST_P(RMScenarioChildrenTest, CopiedKeysReadAsFromTheRoot)
{
    std::mt19937 random(GetParam());
    const std::array<const wchar_t*, 2> copied = {L"difficulty", L"time"};
    for (uint32_t round = 0; round < 20; ++round)
    {
        const VX5XMLTree root(RandomDocument(random, random() % 40), false);
        const auto copy = RMScenarioChildren(root).CopyNamed(copied);
        EXPECT_EQ(root.GetName(), copy->GetName());
        for (const wchar_t* name : copied)
        {
            EXPECT_EQ(ValueOf(name, root), ValueOf(name, *copy)) << round;
            EXPECT_EQ(Walk(root, name).size(), Walk(*copy, name).size());
        }
        EXPECT_TRUE(Walk(*copy, L"city").empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RMScenarioChildrenTest, testing::Values(1u, 2u, 3u, 42u));
