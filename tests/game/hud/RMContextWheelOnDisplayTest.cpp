// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the context wheel of the game scene on the sample layout's sprite groups, read back.
// The open wheel with eight entries shows each entry's icon in its direction, the current one at full blue
// and a refused one dark, and each segment's frame beside its icon in the frame sheet's colour for its
// kind (plain, current, refused, the cancel slot); the hint ring's dots start together down-right and
// end lit in the seven directions whose entries may be given, dark where the entry is refused; half a
// second after a choice among several only the chosen icon is left of the picture.
#include "game/RMSampleCommandTypes.h"
#include "game/hud/RMContextWheel.h"
#include "game/hud/RMHudOnDisplay.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace
{
constexpr int32_t Width = 800;
constexpr int32_t Height = 600;

// The entries by direction with the icon cells the sample gives their commands; "rescue" (left) is
// refused, "stop" (right) is the default and so the current entry, the cancel slot is down-right.
struct Entry
{
    const char* type;
    uint32_t icon;
};
constexpr std::array<Entry, RMContextWheel::EntryCount> Entries{{
    {"attack", 6},
    {"move", 0},
    {"stop", 3},
    {"cancel", 41},
    {"siege", 9},
    {"capture", 10},
    {"rescue", 12},
    {"bribe", 13},
}};
constexpr uint32_t Current = 2;
constexpr uint32_t Refused = 6;
constexpr int32_t RefusedCode = 51;

// The wheel's centre, in scene heights, with room for the whole wheel around it.
const VX5Vector Centre(0.5f, 0.5f);

// The frame sheet's segment colours (tools/images/make-sample-textures.py).
const PlatformRGBA FramePlain = OpaqueRGB(60, 160, 60);
const PlatformRGBA FrameCurrent = OpaqueRGB(240, 220, 60);
const PlatformRGBA FrameRefused = OpaqueRGB(160, 40, 40);
const PlatformRGBA FrameCancel = OpaqueRGB(120, 120, 120);

// The middle of an icon of the cell as the wheel tints it: red only while it may be given, no green,
// half the blue plus half again for the current entry.
PlatformRGBA TintedIcon(uint32_t cell, bool allowed, bool current)
{
    const PlatformRGBA icon = PortraitColour(cell, 1.0f);
    const float blue = (current ? 0.5f : 0.0f) + (allowed ? 0.5f : 0.0f);
    return OpaqueRGB(allowed ? icon.r : 0, 0, static_cast<uint8_t>(static_cast<float>(icon.b) * blue + 0.5f));
}

class RMContextWheelOnDisplay : public RMHudOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!SetUpHud(Width, Height))
            return;
        RMLoadSampleCommandTypes(*App());
        m_scene->GetContextWheel().Init();
        std::array<ContextCommandRecord, RMContextWheel::EntryCount> records;
        for (uint32_t index = 0; index < RMContextWheel::EntryCount; ++index)
        {
            records[index].commandType = Entries[index].type;
            records[index].error = index == Refused ? RefusedCode : 0;
        }
        Wheel().SetCommands(records.data(), Current, VX5PtrListIterTypes::tracked_iterator<RMCmdObject>(),
                            VX5Vector(40.0f, 60.0f));
    }
    void TearDown() override { DestroyHud(); }

    RMContextWheel& Wheel() const { return m_scene->GetContextWheel(); }

    // The pixel at a point of the scene, in scene heights.
    PlatformRGBA At(const PlatformImage& image, const VX5Vector& point) const
    {
        return image.GetPixel(static_cast<uint32_t>(Pixel(point.x)), static_cast<uint32_t>(Pixel(point.y)));
    }
    // The point at that distance from the centre in the entry's direction, moved across it by `side`
    // (to the direction's clockwise side on the screen).
    static VX5Vector Along(uint32_t index, float distance, float side = 0.0f)
    {
        const VX5Vector& direction = RMContextWheel::Directions[index];
        return Centre + direction * distance + VX5Vector(-direction.y, direction.x) * side;
    }
};

TEST_F(RMContextWheelOnDisplay, ShouldDrawEachEntrysIconAndFrameInItsDirection)
{
    Wheel().Open(Centre);
    Wheel().Update(16.0f);
    ASSERT_EQ(RMContextWheel::StateOpen, Wheel().GetState());
    ASSERT_EQ(Current, Wheel().GetCurrentIndex());
    const PlatformImage image = Frame();

    for (uint32_t index = 0; index < RMContextWheel::EntryCount; ++index)
    {
        const std::string entry = std::string("entry ") + std::to_string(index) + " " + Entries[index].type;
        // The icon's middle, 0.0875 out.
        ExpectPixelNear(TintedIcon(Entries[index].icon, index != Refused, index == Current),
                        At(image, Along(index, 0.0875f)), entry + ": its icon");
        // The segment's frame, whose sprite has its middle 0.059375 out, shows beside the icon, within
        // the segment's 45 degrees and inside the wheel's outer ring.
        const PlatformRGBA frame = index == Current                       ? FrameCurrent
                                   : index == Refused                     ? FrameRefused
                                   : index == RMContextWheel::CancelEntry ? FrameCancel
                                                                          : FramePlain;
        ExpectPixelNear(frame, At(image, Along(index, 0.095f, 0.03f)), entry + ": its frame");
        ExpectPixelNear(frame, At(image, Along(index, 0.095f, -0.03f)),
                        entry + ": its frame, the other side");
    }
}

TEST_F(RMContextWheelOnDisplay, ShouldSweepTheHintRingsSevenDotsFromDownRightToTheirDirections)
{
    // Dots of the sample icon sheet's cell (1, 3), tinted like the lit entries, at 0.8 over black.
    const PlatformRGBA lit = PortraitColour(25, 1.0f);
    const PlatformRGBA dot = OpaqueRGB(static_cast<uint8_t>(lit.r * 0.8f + 0.5f), 0,
                                       static_cast<uint8_t>(lit.b * 0.5f * 0.8f + 0.5f));
    constexpr float Radius = 0.0375f;
    constexpr std::array<uint32_t, 7> Order{2, 1, 0, 7, 6, 5, 4};

    // At the start every dot stands down-right, the seven laid over each other nearly opaque.
    Wheel().Show(Centre);
    Wheel().Update(0.0f);
    const PlatformImage start = Frame();
    const VX5Vector downRight = Centre + VX5Vector(0.70710678f, 0.70710678f) * Radius;
    const PlatformRGBA stacked = At(start, downRight);
    EXPECT_TRUE(IsPixelNear(stacked, OpaqueRGB(lit.r, 0, static_cast<uint8_t>(lit.b * 0.5f + 0.5f)), 4))
        << "the dots at the start: " << int(stacked.r) << " " << int(stacked.g) << " " << int(stacked.b);
    for (uint32_t k = 0; k < Order.size(); ++k)
        EXPECT_FALSE(IsLit(At(start, Along(Order[k], Radius)))) << "no dot yet in direction " << Order[k];

    // Half a second on, each dot has reached its direction: lit where the entry may be given, dark over
    // the black for the refused one.
    Wheel().Update(500.0f);
    Wheel().Update(0.0f);
    const PlatformImage end = Frame();
    for (uint32_t k = 0; k < Order.size(); ++k)
    {
        const float angle = static_cast<float>(k) * std::numbers::pi_v<float> / 4.0f;
        const VX5Vector point = Centre + VX5Vector(std::cos(angle), -std::sin(angle)) * Radius;
        if (Order[k] == Refused)
            EXPECT_FALSE(IsLit(At(end, point))) << "the refused entry's dot, direction " << Order[k];
        else
            ExpectPixelNear(dot, At(end, point), "the dot of direction " + std::to_string(Order[k]));
    }
    EXPECT_FALSE(IsLit(At(end, downRight))) << "no dot is left down-right";
}

TEST_F(RMContextWheelOnDisplay, ShouldLeaveOnlyTheChosenIconHalfASecondAfterAChoice)
{
    Wheel().Open(Centre);
    Wheel().Update(16.0f);
    Wheel().Release(RMContextWheel::Mode::None);
    ASSERT_EQ(RMContextWheel::StateClosed, Wheel().GetState());

    // A quarter of a second on, the chosen icon is whole and the rest of the picture at half.
    Wheel().Update(250.0f);
    const PlatformImage quarter = Frame();
    ExpectPixelNear(TintedIcon(Entries[Current].icon, true, true), At(quarter, Along(Current, 0.0875f)),
                    "the chosen icon after 0.25 s");
    // Another icon at half over its frame at half over black; the blending rounds each channel
    // either way.
    const PlatformRGBA icon = TintedIcon(Entries[0].icon, true, false);
    const auto blend = [](uint8_t over, uint8_t under) {
        return static_cast<uint8_t>(0.5f * static_cast<float>(over) + 0.25f * static_cast<float>(under) +
                                    0.5f);
    };
    const PlatformRGBA expected =
        OpaqueRGB(blend(icon.r, FramePlain.r), blend(icon.g, FramePlain.g), blend(icon.b, FramePlain.b));
    const PlatformRGBA other = At(quarter, Along(0, 0.0875f));
    EXPECT_TRUE(IsPixelNear(other, expected, 3))
        << "another icon after 0.25 s: " << int(other.r) << " " << int(other.g) << " " << int(other.b);

    // At half a second the rest is gone, frames and all; the chosen icon stays whole.
    Wheel().Update(250.0f);
    const PlatformImage half = Frame();
    ExpectPixelNear(TintedIcon(Entries[Current].icon, true, true), At(half, Along(Current, 0.0875f)),
                    "the chosen icon after 0.5 s");
    for (uint32_t index = 0; index < RMContextWheel::EntryCount; ++index)
    {
        if (index != Current)
            EXPECT_FALSE(IsLit(At(half, Along(index, 0.0875f)))) << "the icon of entry " << index;
        EXPECT_FALSE(IsLit(At(half, Along(index, 0.095f, 0.03f)))) << "the frame of entry " << index;
    }
}
} // namespace

TEST(RMContextWheelOnVirtualDisplay, ShouldPassTheWheelDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the wheel's drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The context wheel is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMContextWheelOnDisplay.*"));
}
