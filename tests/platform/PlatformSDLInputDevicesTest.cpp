// Tests of the SDL controller source with SDL's virtual joysticks: plugging in and out, buttons, axes, hats.
#include "platform/PlatformSDLInputDevices.h"
#include "platform/PlatformSDLVirtualController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Kind = PlatformInputDeviceEvent::Kind;

// Each test gets a fresh source and one virtual controller. Members are destroyed in reverse
// order, so the controller goes before the source that watches it.
class PlatformSDLInputDevicesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(devices.IsAvailable());
        // Two axes, three buttons and one hat; the 3 comes back as buttonCount in the Added event.
        controller = std::make_unique<PlatformSDLVirtualController>(2, 3, 1);
        ASSERT_TRUE(controller->IsAttached()) << controller->GetErrorText();
    }

    std::vector<PlatformInputDeviceEvent> Poll()
    {
        // A new list for each call, so a test sees just the events of that poll.
        std::vector<PlatformInputDeviceEvent> events;
        devices.Poll(events);
        return events;
    }

    PlatformSDLInputDevices devices;
    std::unique_ptr<PlatformSDLVirtualController> controller;
};

TEST_F(PlatformSDLInputDevicesTest, ShouldReportAPluggedInControllerAndItsChanges)
{
    const auto added = Poll();
    ASSERT_EQ(1u, added.size());
    EXPECT_EQ(Kind::Added, added[0].kind);
    EXPECT_EQ(3u, added[0].buttonCount);
    // The controller is announced once; a poll without changes gives nothing.
    EXPECT_TRUE(Poll().empty());

    controller->SetButton(1, true);
    controller->SetAxis(0, 20000);
    controller->SetHat(0, 4500);
    // One poll gathers all three changes, with the button first, then the axis, then the hat.
    const auto changes = Poll();
    ASSERT_EQ(3u, changes.size());
    EXPECT_EQ(Kind::Button, changes[0].kind);
    EXPECT_EQ(1u, changes[0].index);
    EXPECT_EQ(1, changes[0].value);
    EXPECT_EQ(Kind::Axis, changes[1].kind);
    EXPECT_EQ(20000, changes[1].value);
    EXPECT_EQ(Kind::Hat, changes[2].kind);
    EXPECT_EQ(4500, changes[2].value);
    EXPECT_EQ(added[0].device, changes[0].device);
}

TEST_F(PlatformSDLInputDevicesTest, ShouldReportAnUnpluggedControllerOnceAndADisabledOneNoMore)
{
    const auto added = Poll();
    ASSERT_EQ(1u, added.size());
    // Disabling silences the button change below, but the later unplugging is still reported,
    // under the same device id.
    devices.Disable(added[0].device);
    controller->SetButton(0, true);
    EXPECT_TRUE(Poll().empty());
    controller->Detach();
    const auto removed = Poll();
    ASSERT_EQ(1u, removed.size());
    EXPECT_EQ(Kind::Removed, removed[0].kind);
    EXPECT_EQ(added[0].device, removed[0].device);
    EXPECT_TRUE(Poll().empty());
}
} // namespace
