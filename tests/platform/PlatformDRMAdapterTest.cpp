// Tests of reading the primary graphics card from a DRM folder laid out as the kernel lays it out.
#include "platform/PlatformDRMAdapter.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// Files below the DRM folder (path, content); a path ending in "/" is a folder.
using Layout = std::vector<std::pair<std::string, std::string>>;

// Builds small imitations of the kernel's DRM folder and checks which card
// PlatformReadPrimaryDRMAdapter picks and what it reads about it. Each row lists the files to
// write into a fresh TempFolder and the result expected from them. As the folder is passed in, the
// outcome does not depend on the graphics card of the machine.
struct DRMCase
{
    const char* name;
    Layout layout;
    bool found;
    uint32_t vendorId;
    uint32_t deviceId;
    // -1 stands for unknown, which keeps it apart from a real amount of 0 bytes.
    int64_t videoMemoryBytes;
};

// A card marked 1 in boot_vga wins over a lower number; without such a mark the lowest number
// wins. Ids need the 0x prefix and must fit four hex digits, so "1002" and "0x12345" both read as
// 0. Unreadable values do not make the card itself disappear: found stays true.
const DRMCase DRMCases[] = {
    {"NoCard", {{"version", "drm 1.1.0\n"}}, false, 0, 0, -1},
    {"OneAMDCardWithItsMemory",
     {{"card0/device/vendor", "0x1002\n"},
      {"card0/device/device", "0x73bf\n"},
      {"card0/device/mem_info_vram_total", "17163091968\n"}},
     true,
     0x1002,
     0x73BF,
     17163091968},
    {"ACardWhoseDriverDoesNotTellItsMemory",
     {{"card0/device/vendor", "0x8086\n"}, {"card0/device/device", "0x46a6\n"}},
     true,
     0x8086,
     0x46A6,
     -1},
    {"TheLowestNumberWithoutABootDisplay",
     {{"card2/device/vendor", "0x10de\n"},
      {"card1/device/vendor", "0x8086\n"},
      {"card10/device/vendor", "0x1002\n"}},
     true,
     0x8086,
     0,
     -1},
    {"TheBootDisplayBeforeALowerNumber",
     {{"card0/device/vendor", "0x8086\n"},
      {"card0/device/boot_vga", "0\n"},
      {"card1/device/vendor", "0x10de\n"},
      {"card1/device/boot_vga", "1\n"}},
     true,
     0x10DE,
     0,
     -1},
    {"ConnectorsAndRenderNodesAreNoCards",
     {{"card0-HDMI-A-1/device/vendor", "0x10de\n"},
      {"renderD128/device/vendor", "0x10de\n"},
      {"cardX/device/vendor", "0x10de\n"},
      {"card3/device/vendor", "0x1002\n"}},
     true,
     0x1002,
     0,
     -1},
    {"ACardWithoutADeviceFolderIsSkipped",
     {{"card0/dev", "226:0\n"}, {"card1/device/vendor", "0x1af4\n"}},
     true,
     0x1AF4,
     0,
     -1},
    {"MalformedIdsAndMemoryReadAsUnknown",
     {{"card0/device/vendor", "1002\n"},
      {"card0/device/device", "0x12345\n"},
      {"card0/device/mem_info_vram_total", "lots\n"}},
     true,
     0,
     0,
     -1},
    {"ANonPCICardHasNoIds", {{"card0/device/uevent", "DRIVER=vc4-drm\n"}}, true, 0, 0, -1},
};

class PlatformDRMAdapterTest : public testing::TestWithParam<DRMCase>
{
};
} // namespace

TEST_P(PlatformDRMAdapterTest, ShouldReadThePrimaryCard)
{
    const TempFolder folder;
    for (const auto& [path, content] : GetParam().layout)
        folder.Write(path, content);
    // Reads everything below the given folder, so a row's paths begin at the card's name.
    const PlatformDRMAdapter adapter = PlatformReadPrimaryDRMAdapter(folder.Path());
    EXPECT_EQ(GetParam().found, adapter.found);
    EXPECT_EQ(GetParam().vendorId, adapter.vendorId);
    EXPECT_EQ(GetParam().deviceId, adapter.deviceId);
    EXPECT_EQ(GetParam().videoMemoryBytes, adapter.videoMemoryBytes);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlatformDRMAdapterTest, testing::ValuesIn(DRMCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformDRMAdapter, AFolderThatDoesNotExistShouldGiveNoCard)
{
    const TempFolder folder;
    // A missing folder must give the same answer as one without cards, not an exception.
    const PlatformDRMAdapter adapter = PlatformReadPrimaryDRMAdapter(folder.Path() / "missing");
    EXPECT_FALSE(adapter.found);
    EXPECT_EQ(-1, adapter.videoMemoryBytes);
}
