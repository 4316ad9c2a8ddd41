// Tests of the graphics devices' gamma ramp: the identity ramp of a new device, the ramp kept through a
// reset, and the frame shown through it (the headless device's memory, the OpenGL device's window).
#include "platform/PlatformGLGraphicsDevice.h"
#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "platform/PlatformHeadlessWindow.h"
#include "platform/PlatformSDLWindow.h"
#include "support/GLDeviceOnDisplay.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{
// Each channel's level i: 65535 - i x 257 for red (inverted), i x 128 for green (half), full for blue.
PlatformGammaRamp MixedRamp()
{
    // The levels fit 16 bits with nothing wrapping: at the top entry, 255, red is 65535 - 65535 =
    // 0 and green is 255 x 128 = 32640. The three channels follow different curves, so a mix-up of
    // channels shows in the pixels.
    PlatformGammaRamp ramp;
    for (uint32_t i = 0; i < PlatformGammaRamp::Entries; ++i)
    {
        ramp.red[i] = static_cast<uint16_t>(65535u - i * 257u);
        ramp.green[i] = static_cast<uint16_t>(i * 128u);
        ramp.blue[i] = 65535;
    }
    return ramp;
}

// A colour of the clear (0xAARRGGBB) and the pixel the mixed ramp shows it as.
struct ShownCase
{
    uint32_t colour;
    PlatformRGBA shown;
};

// Each shown value is the high byte of its ramp entry. For 0xFF20C040, red 0x20 is entry 32, 65535
// - 8224 = 57311 = 0xDFDF, shown as 0xDF; green 0xC0 is entry 192, 24576 = 0x6000, shown as 0x60.
// White's green is 32640 = 0x7F80, shown as 0x7F. Blue is 0xFF even for black, as the blue ramp
// ignores its input. The order of the cases matters: a test below reads the back buffer after the
// last one.
const ShownCase ShownCases[] = {
    {0xFF000000u, PlatformRGBA{0xFF, 0x00, 0xFF, 0xFF}},
    {0xFFFFFFFFu, PlatformRGBA{0x00, 0x7F, 0xFF, 0xFF}},
    {0xFF20C040u, PlatformRGBA{0xDF, 0x60, 0xFF, 0xFF}},
};

class PlatformHeadlessGammaRampTest : public testing::Test
{
protected:
    // The device is created on the window, so the window must exist first. A fatal failure here
    // makes GoogleTest skip the test body, so the tests can use the device without a null check.
    void SetUp() override
    {
        PlatformWindowParams windowParams;
        windowParams.width = 8;
        windowParams.height = 4;
        ASSERT_TRUE(window.Create(windowParams));
        ASSERT_EQ(PlatformResultOk, PlatformHeadlessGraphicsDevice::Create(window, PlatformPresentParams(), device));
    }

    // Clears, presents and reads the front buffer back, because the ramp applies to what is shown
    // and not to what is drawn. The checks are EXPECT and not ASSERT since the method returns a
    // value, and GoogleTest's fatal assertions need a void function. The pixel (3, 2) lies inside
    // the 8 x 4 window, and the clear fills the whole target with one colour.
    PlatformRGBA Shown(uint32_t colour)
    {
        EXPECT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, colour, 1.0f, 0));
        EXPECT_EQ(PlatformResultOk, device->Present());
        PlatformImage front;
        EXPECT_EQ(PlatformResultOk, device->GetFrontBufferData(front));
        return front.GetPixel(3, 2);
    }

    // Declared before the device so that it is destroyed after it: members go in reverse order of
    // declaration.
    PlatformHeadlessWindow window;
    std::unique_ptr<PlatformHeadlessGraphicsDevice> device;
};
} // namespace

TEST(PlatformGammaRampIdentityTest, ShouldShowEveryValueAsItIs)
{
    const PlatformGammaRamp identity = PlatformGammaRamp::Identity();
    EXPECT_TRUE(identity.IsIdentity());
    for (uint32_t value : {0u, 1u, 128u, 255u})
    {
        // The identity spreads 8 bits over 16 by multiplying by 257: 128 becomes 32896 = 0x8080
        // and 255 becomes exactly 65535, so both ends of the range are reached.
        EXPECT_EQ(identity.red[value], value * 257u);
        EXPECT_EQ(PlatformGammaRamp::Shown(identity.green, static_cast<uint8_t>(value)), value);
    }
    EXPECT_FALSE(MixedRamp().IsIdentity());
}

TEST_F(PlatformHeadlessGammaRampTest, ShouldStartWithTheIdentityAndKeepTheRampItIsGivenThroughAReset)
{
    EXPECT_TRUE(device->GetGammaRamp().IsIdentity());
    // The log is compared as a whole below, so calls logged before this point must be dropped
    // first.
    device->GetCallLog().Clear();
    ASSERT_EQ(PlatformResultOk, device->SetGammaRamp(MixedRamp()));
    EXPECT_EQ(device->GetCallLog().GetTexts(), std::vector<std::string>{"SetGammaRamp"});
    EXPECT_EQ(device->GetGammaRamp(), MixedRamp());
    ASSERT_EQ(PlatformResultOk, device->Reset(PlatformPresentParams()));
    EXPECT_EQ(device->GetGammaRamp(), MixedRamp());
}

TEST_F(PlatformHeadlessGammaRampTest, ShouldKeepTheRampItHadWhenAFailureIsForced)
{
    // The forced result must stop the ramp from being stored as well as be returned; the identity
    // check after the call covers that half.
    device->GetCallLog().Force(PlatformGraphicsCall::SetGammaRamp, PlatformResultInvalidCall);
    EXPECT_EQ(PlatformResultInvalidCall, device->SetGammaRamp(MixedRamp()));
    EXPECT_TRUE(device->GetGammaRamp().IsIdentity());
}

TEST_F(PlatformHeadlessGammaRampTest, ShouldShowTheFrameThroughTheRampAndLeaveTheBackBufferAlone)
{
    // A baseline under the identity, taken before the ramp is set, so that the later differences
    // come from the ramp alone.
    EXPECT_EQ(Shown(0xFF20C040u), (PlatformRGBA{0x20, 0xC0, 0x40, 0xFF}));
    ASSERT_EQ(PlatformResultOk, device->SetGammaRamp(MixedRamp()));
    for (const ShownCase& c : ShownCases)
        EXPECT_EQ(Shown(c.colour), c.shown) << std::hex << c.colour;
    PlatformImage back;
    // The last shown case cleared to 0xFF20C040, so that is what the back buffer must still hold.
    // Had the ramp been written into the buffer, this pixel would be 0xDF, 0x60, 0xFF.
    ASSERT_EQ(PlatformResultOk, device->ReadSurface(device->GetBackBuffer(), back));
    EXPECT_EQ(back.GetPixel(3, 2), (PlatformRGBA{0x20, 0xC0, 0x40, 0xFF}));
    ASSERT_EQ(PlatformResultOk, device->SetGammaRamp(PlatformGammaRamp::Identity()));
    EXPECT_EQ(Shown(0xFF20C040u), (PlatformRGBA{0x20, 0xC0, 0x40, 0xFF}));
}

namespace
{
class PlatformGLGammaRampOnDisplay : public GLDeviceOnDisplay
{
protected:
    // The size of 32 x 24 leaves the pixel (10, 10) that Shown reads well inside the image.
    PlatformGLGammaRampOnDisplay() : GLDeviceOnDisplay(32, 24) {}

    // Takes the same steps as the headless fixture's method, so both devices are held to the same
    // table of expected pixels.
    PlatformRGBA Shown(uint32_t colour)
    {
        EXPECT_EQ(PlatformResultOk, device->Clear(PlatformClearTarget, colour, 1.0f, 0));
        EXPECT_EQ(PlatformResultOk, device->Present());
        PlatformImage front;
        EXPECT_EQ(PlatformResultOk, device->GetFrontBufferData(front));
        return front.GetPixel(10, 10);
    }
};
} // namespace

TEST_F(PlatformGLGammaRampOnDisplay, ShouldShowTheFrameThroughTheDevicesOwnRamp)
{
    EXPECT_TRUE(device->GetGammaRamp().IsIdentity());
    EXPECT_EQ(Shown(0xFF20C040u), OpaqueRGB(0x20, 0xC0, 0x40));
    ASSERT_EQ(PlatformResultOk, device->SetGammaRamp(MixedRamp()));
    EXPECT_EQ(device->GetGammaRamp(), MixedRamp());
    for (const ShownCase& c : ShownCases)
        EXPECT_EQ(Shown(c.colour), c.shown) << std::hex << c.colour;
    // Drawing goes on as before: the frame after a clear of another colour shows that colour.
    ASSERT_EQ(PlatformResultOk, device->SetGammaRamp(PlatformGammaRamp::Identity()));
    // This colour differs from the last one shown, so a frame left over from the loop could not
    // pass for the new one.
    EXPECT_EQ(Shown(0xFF102030u), OpaqueRGB(0x10, 0x20, 0x30));
}
