// RMSettings: the volumes as gains by channel, for the option pages.
#include "game/app/RMSettings.h"

#include "vx5/VX5SoundManager.h"

#include <algorithm>
#include <array>

namespace
{
// The members in channel order.
std::array<float RMSettings::*, RMSettings::VolumeChannels> Channels()
{
    return {&RMSettings::masterVolume, &RMSettings::atmosVolume, &RMSettings::effectsVolume,
            &RMSettings::guiVolume,    &RMSettings::musicVolume, &RMSettings::cutsceneVolume};
}
} // namespace

float RMSettings::GetVolumeGain(int32_t channel) const
{
    if (channel < 0 || channel >= VolumeChannels)
        return 0.0f;
    return std::clamp(GainFromDecibels(this->*Channels()[static_cast<size_t>(channel)]), 0.0f, 1.0f);
}

void RMSettings::SetVolumeGain(int32_t channel, float gain)
{
    if (channel < 0 || channel >= VolumeChannels)
        return;
    this->*Channels()[static_cast<size_t>(channel)] = DecibelsFromGain(gain);
}
