// PlatformSoundTypes: the amplitude of a volume in hundredths of a decibel.
#include "platform/PlatformSoundTypes.h"

#include <cmath>

float PlatformSoundAmplitude(int32_t volume)
{
    if (volume <= PlatformSoundVolumeMin)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(volume) / 2000.0));
}
