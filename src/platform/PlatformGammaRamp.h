// PlatformGammaRamp: the levels through which the window shows the back buffer's red, green and blue.
#pragma once

#include <array>
#include <cstdint>

/*
 Three channels of 256 16-bit levels: a texel channel of value i is shown at the level of entry i,
 0 black and 65535 full. The identity ramp shows every value as it is (entry i is i x 257).
*/
struct PlatformGammaRamp
{
    static constexpr uint32_t Entries = 256;
    using Channel = std::array<uint16_t, Entries>;

    Channel red{};
    Channel green{};
    Channel blue{};

    static PlatformGammaRamp Identity()
    {
        PlatformGammaRamp ramp;
        for (uint32_t i = 0; i < Entries; ++i)
            ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<uint16_t>(i * 257u);
        return ramp;
    }
    bool IsIdentity() const { return *this == Identity(); }
    // The 8-bit value the channel shows a texel value at (the level's upper byte).
    static uint8_t Shown(const Channel& channel, uint8_t value) { return static_cast<uint8_t>(channel[value] >> 8); }

    bool operator==(const PlatformGammaRamp&) const = default;
};
