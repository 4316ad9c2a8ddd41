// Tests of the settings' view of the graphics adapter report: its states, device look-up, shader version
// numbers and taking it from an enumerated report.
#include "vx5/VX5DisplayCaps.h"

#include "platform/PlatformHeadlessGraphicsSystem.h"
#include "vx5/VX5Caps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace
{
using HeadlessAdapter = PlatformHeadlessGraphicsSystem::Adapter;

// The report of the adapters, enumerated.
VX5Caps Enumerated(std::vector<HeadlessAdapter> adapters)
{
    // The system lives only as long as this function, while the callers read the report
    // afterwards. The report must therefore keep its own values and not go back to the system.
    const PlatformHeadlessGraphicsSystem system(std::move(adapters));
    VX5Caps report;
    report.Enumerate(&system);
    return report;
}
} // namespace

TEST(VX5DisplayCaps, ShouldStartNotReadAndRecordAReadOrAFailure)
{
    // A fresh object is neither read nor failed, which lets a caller tell "not tried yet" from
    // "tried in vain".
    VX5DisplayCaps caps;
    EXPECT_FALSE(caps.IsRead());
    EXPECT_FALSE(caps.HasFailed());
    EXPECT_TRUE(caps.GetAdapters().empty());

    VX5DisplayCaps::Adapter adapter;
    adapter.vendorId = 0x1002;
    adapter.modes.push_back({1920, 1080});
    caps.SetRead({adapter});
    EXPECT_TRUE(caps.IsRead());
    EXPECT_FALSE(caps.HasFailed());
    ASSERT_EQ(1u, caps.GetAdapters().size());

    // Taken before the failure is recorded below, so that it can show the copy has an adapter list
    // of its own.
    const VX5DisplayCaps copy = caps;
    EXPECT_EQ(0x1002u, copy.GetAdapters().front().vendorId);
    EXPECT_EQ(1080u, copy.GetAdapters().front().modes.front().height);

    // A failure counts as a read as well: IsRead tells that an attempt was made, and HasFailed how
    // it ended. The adapters of the earlier successful read are dropped.
    caps.SetFailed();
    EXPECT_TRUE(caps.IsRead());
    EXPECT_TRUE(caps.HasFailed());
    EXPECT_TRUE(caps.GetAdapters().empty());
    EXPECT_EQ(1u, copy.GetAdapters().size());
}

TEST(VX5DisplayCaps, ShouldFindADeviceByTypeAndOrderShaderVersionsAsNumbers)
{
    VX5DisplayCaps::Adapter adapter;
    EXPECT_EQ(nullptr, adapter.FindDevice(VX5DisplayCaps::HALDeviceType));
    // A device of another type is put first, so the look-up has to go by type and can't simply
    // answer the first entry.
    adapter.devices.push_back({2, {1, 1}, {1, 4}, 64});
    adapter.devices.push_back({VX5DisplayCaps::HALDeviceType, {3, 0}, {2, 0}, 256});
    const VX5DisplayCaps::DeviceCaps* hal = adapter.FindDevice(VX5DisplayCaps::HALDeviceType);
    ASSERT_NE(nullptr, hal);
    EXPECT_EQ(256u, hal->videoMemory);
    EXPECT_EQ(nullptr, adapter.FindDevice(3));

    using Version = VX5DisplayCaps::ShaderVersion;
    // The major number fills the upper 16 bits and the minor number the lower 16, so 3.0 becomes
    // 0x00030000.
    EXPECT_EQ(0x00030000u, (Version{3, 0}.AsNumber()));
    // 1.4 gives 0x00010004 and 2.0 gives 0x00020000, so the major number decides before the minor
    // one does.
    EXPECT_LT((Version{1, 4}.AsNumber()), (Version{2, 0}.AsNumber()));
    EXPECT_LT((Version{2, 0}.AsNumber()), (Version{2, 1}.AsNumber()));
}

TEST(VX5DisplayCaps, ShouldReadTheFakeAdapterWithItsHardwareDevice)
{
    VX5DisplayCaps caps;
    caps.Read(Enumerated({PlatformHeadlessGraphicsSystem::FixedAdapter()}));
    EXPECT_TRUE(caps.IsRead());
    EXPECT_FALSE(caps.HasFailed());
    ASSERT_EQ(1u, caps.GetAdapters().size());
    const VX5DisplayCaps::Adapter& adapter = caps.GetAdapters().front();
    EXPECT_EQ(0x1234u, adapter.vendorId);
    EXPECT_EQ(0x1111u, adapter.deviceId);
    // The fixed adapter offers eight sizes, from 640 wide at the front to 1080 high at the back.
    // Other tests in this suite count on the same eight.
    ASSERT_EQ(8u, adapter.modes.size());
    EXPECT_EQ(640u, adapter.modes.front().width);
    EXPECT_EQ(1080u, adapter.modes.back().height);
    ASSERT_EQ(1u, adapter.devices.size());
    const VX5DisplayCaps::DeviceCaps* hal = adapter.FindDevice(VX5DisplayCaps::HALDeviceType);
    ASSERT_NE(nullptr, hal);
    EXPECT_EQ((VX5DisplayCaps::ShaderVersion{3, 0}), hal->pixelShaderVersion);
    EXPECT_EQ((VX5DisplayCaps::ShaderVersion{3, 0}), hal->vertexShaderVersion);
    EXPECT_EQ(256u, hal->videoMemory);
}

TEST(VX5DisplayCaps, ShouldReadVideoMemoryInMebibytesAndTellWhenItIsUnknown)
{
    // Bytes are divided by 1024 * 1024 and rounded down, so one byte short of 128 MiB reads as
    // 127. A count of -1 means unknown, which is kept apart from a real 0. The last row is 2^42
    // MiB, too much for 32 bits, and is held one below the mark for unknown so that the two can't
    // be confused.
    const struct
    {
        int64_t bytes;
        uint32_t figure;
    } cases[] = {
        {-1, VX5DisplayCaps::UnknownVideoMemory},
        {0, 0},
        {128 * 1024 * 1024 - 1, 127},
        {128 * 1024 * 1024, 128},
        {int64_t{1} << 62, VX5DisplayCaps::UnknownVideoMemory - 1},
    };
    for (const auto& c : cases)
    {
        HeadlessAdapter adapter = PlatformHeadlessGraphicsSystem::FixedAdapter();
        adapter.identifier.dedicatedVideoMemory = c.bytes;
        VX5DisplayCaps caps;
        caps.Read(Enumerated({adapter}));
        ASSERT_EQ(1u, caps.GetAdapters().size());
        ASSERT_EQ(1u, caps.GetAdapters().front().devices.size());
        EXPECT_EQ(c.figure, caps.GetAdapters().front().devices.front().videoMemory) << c.bytes;
    }
}

TEST(VX5DisplayCaps, ShouldGiveAnAdapterWithoutAccelerationNoHardwareDeviceAndRecordAnUnreadableOne)
{
    HeadlessAdapter software = PlatformHeadlessGraphicsSystem::FixedAdapter();
    // Only the hardware device goes away for a software renderer. The adapter and its eight
    // display modes are still reported.
    software.identifier.softwareRenderer = true;
    VX5DisplayCaps caps;
    caps.Read(Enumerated({software}));
    ASSERT_EQ(1u, caps.GetAdapters().size());
    EXPECT_TRUE(caps.GetAdapters().front().devices.empty());
    EXPECT_EQ(8u, caps.GetAdapters().front().modes.size());

    HeadlessAdapter unreadable = PlatformHeadlessGraphicsSystem::FixedAdapter();
    unreadable.identifierReadable = false;
    // The same object is read again after a success, so the empty list also shows that the earlier
    // adapter was let go.
    caps.Read(Enumerated({unreadable}));
    EXPECT_TRUE(caps.IsRead());
    EXPECT_TRUE(caps.HasFailed());
    EXPECT_TRUE(caps.GetAdapters().empty());
}

namespace
{
// One report that can't be used, with the name that becomes part of the test's name.
struct FailedReadCase
{
    const char* name;
    // False hands over a default-made report, and the row's adapters are then not looked at.
    bool enumerated;
    std::vector<HeadlessAdapter> adapters;
};

HeadlessAdapter UnreadableAdapter()
{
    HeadlessAdapter adapter = PlatformHeadlessGraphicsSystem::FixedAdapter();
    adapter.identifierReadable = false;
    return adapter;
}

// The three ways to fail: no enumeration, no adapter, and an unreadable first adapter. In the last
// row a readable adapter follows, but it does not stand in for the primary one.
const FailedReadCase FailedReadCases[] = {
    {"ANeverEnumeratedReport", false, {PlatformHeadlessGraphicsSystem::FixedAdapter()}},
    {"AReportWithoutAdapters", true, {}},
    {"APrimaryAdapterThatCouldNotBeRead",
     true,
     {UnreadableAdapter(), PlatformHeadlessGraphicsSystem::FixedAdapter()}},
};

class VX5DisplayCapsFailedRead : public testing::TestWithParam<FailedReadCase>
{
};
} // namespace

TEST_P(VX5DisplayCapsFailedRead, ShouldRecordAFailedReadWithoutAdapters)
{
    // Whatever the cause, Read raises nothing: the failure is recorded in the object and has to be
    // asked for.
    const VX5Caps report = GetParam().enumerated ? Enumerated(GetParam().adapters) : VX5Caps{};
    VX5DisplayCaps caps;
    caps.Read(report);
    EXPECT_TRUE(caps.IsRead());
    EXPECT_TRUE(caps.HasFailed());
    EXPECT_TRUE(caps.GetAdapters().empty());
}

// GoogleTest builds the test names from these strings, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Reports, VX5DisplayCapsFailedRead, testing::ValuesIn(FailedReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VX5DisplayCaps, ShouldTakeThePrimaryAdaptersSizesOnceInTheReportsOrder)
{
    HeadlessAdapter primary = PlatformHeadlessGraphicsSystem::FixedAdapter();
    // Five modes hold three sizes. 1280 by 720 occurs three times, differing in refresh rate or
    // format, and must be taken once.
    primary.modes = {{1280, 720, 60, PlatformFormat::X8R8G8B8},
                     {1280, 720, 144, PlatformFormat::X8R8G8B8},
                     {800, 600, 60, PlatformFormat::R5G6B5},
                     {1920, 1080, 60, PlatformFormat::X8R8G8B8},
                     {1280, 720, 60, PlatformFormat::R5G6B5}};
    // The second adapter differs in its vendor id, so the checks below can tell which of the two
    // was taken.
    HeadlessAdapter second = PlatformHeadlessGraphicsSystem::FixedAdapter();
    second.identifier.vendorId = 0x10DE;
    const VX5Caps report = Enumerated({primary, second});
    VX5DisplayCaps caps;
    caps.Read(report);
    ASSERT_EQ(1u, caps.GetAdapters().size());
    const VX5DisplayCaps::Adapter& adapter = caps.GetAdapters().front();
    EXPECT_EQ(0x1234u, adapter.vendorId);
    // The desktop format's modes come first in the report, the 16-bit ones after them.
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {{1280, 720}, {1920, 1080}, {800, 600}};
    std::vector<std::pair<uint32_t, uint32_t>> sizes;
    // The modes are flattened into pairs so that sizes and order are checked in one comparison.
    // 800 by 600 comes last although it is third in the list above.
    for (const VX5DisplayCaps::DisplayMode& mode : adapter.modes)
        sizes.emplace_back(mode.width, mode.height);
    EXPECT_EQ(expected, sizes);
}

TEST(VX5DisplayCaps, ShouldTakeTheShaderModelsOfTheReportsHardwareDeviceAndNoOtherDevice)
{
    HeadlessAdapter adapter = PlatformHeadlessGraphicsSystem::FixedAdapter();
    // The pixel and vertex versions are set to different numbers, so mixing them up would show.
    adapter.deviceCaps[PlatformDeviceTypeHAL].pixelShaderVersion = PlatformPixelShaderVersion(2, 0);
    adapter.deviceCaps[PlatformDeviceTypeHAL].vertexShaderVersion = PlatformVertexShaderVersion(1, 1);
    // A second kind of device is added to the report, and the expected device count still stays at
    // one.
    adapter.deviceCaps[PlatformDeviceTypeRef] = PlatformStandardGraphicsCaps();
    VX5DisplayCaps caps;
    caps.Read(Enumerated({adapter}));
    ASSERT_EQ(1u, caps.GetAdapters().size());
    ASSERT_EQ(1u, caps.GetAdapters().front().devices.size());
    const VX5DisplayCaps::DeviceCaps& hal = caps.GetAdapters().front().devices.front();
    EXPECT_EQ(VX5DisplayCaps::HALDeviceType, hal.deviceType);
    EXPECT_EQ((VX5DisplayCaps::ShaderVersion{2, 0}), hal.pixelShaderVersion);
    EXPECT_EQ((VX5DisplayCaps::ShaderVersion{1, 1}), hal.vertexShaderVersion);

    // A reference rasteriser alone is no hardware device.
    adapter.deviceCaps.erase(PlatformDeviceTypeHAL);
    // With the hardware entry gone, the adapter is still read without failure. An empty device
    // list is a valid answer and not an error.
    caps.Read(Enumerated({adapter}));
    ASSERT_EQ(1u, caps.GetAdapters().size());
    EXPECT_FALSE(caps.HasFailed());
    EXPECT_TRUE(caps.GetAdapters().front().devices.empty());
}
