// Tests of the graphics adapter report: its states, device look-up, shader version numbers and reading it
// from the hardware detection.
#include "vx5/VX5DisplayCaps.h"

#include "platform/PlatformHeadlessGraphicsHardware.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(VX5DisplayCaps, ShouldStartNotReadAndRecordAReadOrAFailure)
{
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

    const VX5DisplayCaps copy = caps;
    EXPECT_EQ(0x1002u, copy.GetAdapters().front().vendorId);
    EXPECT_EQ(1080u, copy.GetAdapters().front().modes.front().height);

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
    adapter.devices.push_back({2, {1, 1}, {1, 4}, 64});
    adapter.devices.push_back({VX5DisplayCaps::HALDeviceType, {3, 0}, {2, 0}, 256});
    const VX5DisplayCaps::DeviceCaps* hal = adapter.FindDevice(VX5DisplayCaps::HALDeviceType);
    ASSERT_NE(nullptr, hal);
    EXPECT_EQ(256u, hal->videoMemory);
    EXPECT_EQ(nullptr, adapter.FindDevice(3));

    using Version = VX5DisplayCaps::ShaderVersion;
    EXPECT_EQ(0x00030000u, (Version{3, 0}.AsNumber()));
    EXPECT_LT((Version{1, 4}.AsNumber()), (Version{2, 0}.AsNumber()));
    EXPECT_LT((Version{2, 0}.AsNumber()), (Version{2, 1}.AsNumber()));
}

TEST(VX5DisplayCaps, ShouldReadTheFakeAdapterWithItsHardwareDevice)
{
    PlatformHeadlessGraphicsHardware hardware;
    VX5DisplayCaps caps;
    caps.Read(hardware);
    EXPECT_TRUE(caps.IsRead());
    EXPECT_FALSE(caps.HasFailed());
    ASSERT_EQ(1u, caps.GetAdapters().size());
    const VX5DisplayCaps::Adapter& adapter = caps.GetAdapters().front();
    EXPECT_EQ(0x1234u, adapter.vendorId);
    EXPECT_EQ(0x1111u, adapter.deviceId);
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
        PlatformGraphicsAdapterInfo info = PlatformHeadlessGraphicsHardware::FakeAdapter();
        info.videoMemoryBytes = c.bytes;
        PlatformHeadlessGraphicsHardware hardware(info, 800, 600);
        VX5DisplayCaps caps;
        caps.Read(hardware);
        ASSERT_EQ(1u, caps.GetAdapters().size());
        ASSERT_EQ(1u, caps.GetAdapters().front().devices.size());
        EXPECT_EQ(c.figure, caps.GetAdapters().front().devices.front().videoMemory) << c.bytes;
    }
}

TEST(VX5DisplayCaps, ShouldGiveAnAdapterWithoutAccelerationNoHardwareDeviceAndRecordAnUnreadableOne)
{
    PlatformGraphicsAdapterInfo info = PlatformHeadlessGraphicsHardware::FakeAdapter();
    info.accelerated = false;
    PlatformHeadlessGraphicsHardware software(info, 800, 600);
    VX5DisplayCaps caps;
    caps.Read(software);
    ASSERT_EQ(1u, caps.GetAdapters().size());
    EXPECT_TRUE(caps.GetAdapters().front().devices.empty());
    EXPECT_EQ(8u, caps.GetAdapters().front().modes.size());

    PlatformHeadlessGraphicsHardware unreadable;
    unreadable.SetReadable(false);
    caps.Read(unreadable);
    EXPECT_TRUE(caps.IsRead());
    EXPECT_TRUE(caps.HasFailed());
    EXPECT_TRUE(caps.GetAdapters().empty());
}
