// Tests of the graphics adapter report: its states, device look-up and shader version numbers.
#include "vx5/VX5DisplayCaps.h"

#include <gtest/gtest.h>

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
