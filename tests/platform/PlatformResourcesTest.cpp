// Tests of PlatformResources: the blocks built into the program, and overriding, hiding and restoring.
#include "platform/PlatformResources.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Looks up resource blocks by name and type, first as built into the program and then with
// overrides and hidden entries laid over them. The tests pass text through two small converters,
// since the lookup hands back a view of bytes. The overrides are state outside the fixture, so
// clearing them after a test keeps one test from changing what the next one finds.
std::string Text(std::span<const uint8_t> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The view borrows the string's characters and ends with the string. A temporary passed in a call
// is gone in the next statement, so the override test also relies on the override keeping its own
// bytes.
std::span<const uint8_t> Bytes(const std::string& text)
{
    return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

class PlatformResourcesTest : public testing::Test
{
protected:
    void TearDown() override { PlatformClearResourceOverrides(); }
};

TEST_F(PlatformResourcesTest, ShouldFindTheGameDefinitionBuiltIntoTheProgram)
{
    std::span<const uint8_t> found;
    ASSERT_TRUE(PlatformFindResource("__GDF_XML", "DATA", found));
    const std::string text = Text(found);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<GameDefinition gameID=\"{"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(PlatformResourcesTest, ShouldMatchNameAndTypeExactly)
{
    // Starts non-empty, so the check below shows that a failed lookup empties the view.
    std::span<const uint8_t> found = Bytes("x");
    EXPECT_FALSE(PlatformFindResource("__gdf_xml", "DATA", found));
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(PlatformFindResource("__GDF_XML", "TEXT", found));
    EXPECT_FALSE(PlatformFindResource("", "", found));
}

TEST_F(PlatformResourcesTest, ShouldOverrideHideAndRestoreBlocks)
{
    std::span<const uint8_t> found;
    ASSERT_TRUE(PlatformFindResource("__GDF_XML", "DATA", found));
    const std::string builtIn = Text(found);

    PlatformOverrideResource("__GDF_XML", "DATA", Bytes("<other/>"));
    ASSERT_TRUE(PlatformFindResource("__GDF_XML", "DATA", found));
    EXPECT_EQ(Text(found), "<other/>");

    // An empty block still counts as found: the return value tells presence, not the size.
    PlatformOverrideResource("NEW", "DATA", {});
    ASSERT_TRUE(PlatformFindResource("NEW", "DATA", found));
    EXPECT_TRUE(found.empty());

    PlatformHideResource("__GDF_XML", "DATA");
    EXPECT_FALSE(PlatformFindResource("__GDF_XML", "DATA", found));

    PlatformClearResourceOverrides();
    ASSERT_TRUE(PlatformFindResource("__GDF_XML", "DATA", found));
    EXPECT_EQ(Text(found), builtIn);
    EXPECT_FALSE(PlatformFindResource("NEW", "DATA", found));
}
// The window icon is the first block of its type; hiding it lets the next one, or none, count.
TEST_F(PlatformResourcesTest, ShouldNameTheFirstBlockOfAType)
{
    std::string name = "x";
    ASSERT_TRUE(PlatformFirstResourceName("GROUP_ICON", name));
    EXPECT_EQ("QUENDRAL", name);
    std::span<const uint8_t> icon;
    ASSERT_TRUE(PlatformFindResource(name, "GROUP_ICON", icon));
    EXPECT_EQ(Text(icon.first(4)), "\x89PNG");

    PlatformOverrideResource("SPARE", "GROUP_ICON", Bytes("picture"));
    ASSERT_TRUE(PlatformFirstResourceName("GROUP_ICON", name));
    EXPECT_EQ("QUENDRAL", name);
    PlatformHideResource("QUENDRAL", "GROUP_ICON");
    ASSERT_TRUE(PlatformFirstResourceName("GROUP_ICON", name));
    EXPECT_EQ("SPARE", name);
    // With both blocks hidden the type has no first name, and the failed call empties the old
    // "SPARE".
    PlatformHideResource("SPARE", "GROUP_ICON");
    EXPECT_FALSE(PlatformFirstResourceName("GROUP_ICON", name));
    EXPECT_TRUE(name.empty());
    EXPECT_FALSE(PlatformFirstResourceName("NO_SUCH_TYPE", name));
}
} // namespace
