// Tests of the development command "setgamma": the ramp a factor gives, the ramp set on the display's
// graphics device and the frame shown through it, its read errors and write-back, and its answer without a
// display.
#include "RMScriptCommandTestSupport.h"

#include "game/app/RMApp.h"
#include "game/scripting/RMScriptSetGamma.h"

#include "platform/PlatformHeadlessGraphicsDevice.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5UTF8Strings.h"

#include "support/HeadlessApplication.h"
#include "support/ThrownMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{
// A factor and the 16-bit levels its ramp holds at the indices 0, 1, 64, 127, 128 and 255.
struct RampCase
{
    float factor;
    std::vector<uint16_t> levels;
};

const std::vector<uint32_t> RampIndices{0, 1, 64, 127, 128, 255};

class RMScriptSetGammaRampTest : public testing::TestWithParam<RampCase>
{
};

TEST_P(RMScriptSetGammaRampTest, ShouldHoldEachLevelTo0To255AndWidenItTo16Bits)
{
    const PlatformGammaRamp ramp = RMScriptSetGamma::Ramp(GetParam().factor);
    std::vector<uint16_t> levels;
    for (uint32_t index : RampIndices)
        levels.push_back(ramp.red[index]);
    EXPECT_EQ(levels, GetParam().levels);
    EXPECT_EQ(ramp.green, ramp.red);
    EXPECT_EQ(ramp.blue, ramp.red);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RMScriptSetGammaRampTest,
    testing::Values(
        // 0 and a negative factor: black; 1: the identity; 2: full from index 128 on.
        RampCase{0.0f, {0, 0, 0, 0, 0, 0}}, RampCase{-1.0f, {0, 0, 0, 0, 0, 0}},
        RampCase{1.0f, {0, 257, 64 * 257, 127 * 257, 128 * 257, 65535}},
        RampCase{2.0f, {0, 2 * 257, 128 * 257, 254 * 257, 65535, 65535}},
        // Levels are floored: 0.5 gives 0 at 1, 63.5 -> 63 at 127.
        RampCase{0.5f, {0, 0, 32 * 257, 63 * 257, 64 * 257, 127 * 257}},
        RampCase{1e30f, {0, 65535, 65535, 65535, 65535, 65535}},
        RampCase{std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 0, 0, 0}}));

TEST(RMScriptSetGammaIdentityTest, ShouldGiveTheIdentityRampForFactorOne)
{
    EXPECT_TRUE(RMScriptSetGamma::Ramp(1.0f).IsIdentity());
}

// The patch-grid game's application with a headless display of 8 x 4 pixels.
class RMScriptSetGammaTest : public RMScriptCommandFixture
{
protected:
    RMScriptSetGammaTest() { AttachHeadlessDisplay(*App(), 8, 4); }

    PlatformHeadlessGraphicsDevice& Device() const
    {
        return static_cast<PlatformHeadlessGraphicsDevice&>(*App()->GetDisplay()->GetDevice());
    }
};

TEST_F(RMScriptSetGammaTest, ShouldSetTheRampOfTheFactorOnTheDisplaysDevice)
{
    for (float factor : {2.0f, 0.5f, -1.0f, 1.0f})
    {
        const std::wstring line = L"setgamma " + std::to_wstring(factor);
        ASSERT_EQ(Run(line), VX5ScriptCommand::Done) << factor;
        EXPECT_EQ(Device().GetGammaRamp(), RMScriptSetGamma::Ramp(factor)) << factor;
    }
}

TEST_F(RMScriptSetGammaTest, ShouldShowTheNextFrameThroughTheRamp)
{
    ASSERT_EQ(Run(L"setgamma 2"), VX5ScriptCommand::Done);
    ASSERT_EQ(PlatformResultOk, Device().Clear(PlatformClearTarget, 0xFF204080u, 1.0f, 0));
    ASSERT_EQ(PlatformResultOk, Device().Present());
    PlatformImage front;
    ASSERT_EQ(PlatformResultOk, Device().GetFrontBufferData(front));
    EXPECT_EQ(front.GetPixel(1, 1), (PlatformRGBA{0x40, 0x80, 0xFF, 0xFF}));
}

TEST_F(RMScriptSetGammaTest, ShouldAnswerCannotActAndKeepTheRampWhenTheDeviceRefusesIt)
{
    Device().GetCallLog().Force(PlatformGraphicsCall::SetGammaRamp, PlatformResultInvalidCall);
    EXPECT_EQ(Run(L"setgamma 2"), VX5ScriptCommand::CannotAct);
    EXPECT_TRUE(Device().GetGammaRamp().IsIdentity());
}

TEST_F(RMScriptSetGammaTest, ShouldWriteBackTheFactorAndRefuseALineWithoutOne)
{
    for (const wchar_t* line : {L"setgamma 2", L"setgamma 0.5", L"setgamma -1"})
    {
        EXPECT_EQ(RoundTrip(line), line);
        EXPECT_FALSE(Parse(line)->IsAllowedInSavedGame()) << VX5ToNarrow(line);
    }
    EXPECT_EQ(ThrownMessage([this] { Parse(L"setgamma"); }), L"Unexpected end of parameters.");
    EXPECT_EQ(ThrownMessage([this] { Parse(L"setgamma bright"); }), L"Bad lexical cast.");
}

// Nothing to set in a program without a display, and the command says so; it needs no game.
TEST(RMScriptSetGammaWithoutDisplayTest, ShouldAnswerCannotActWithoutADisplay)
{
    RMApp application(nullptr);
    VX5Script script(&application.GetScriptManager(), L"test");
    EXPECT_EQ(application.GetScriptManager().ParseCommand(L"setgamma 1")->Execute(0.0f, 0.0f, script),
              VX5ScriptCommand::CannotAct);
}
} // namespace
