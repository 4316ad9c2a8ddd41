// VX5SoundActionBase: the clock reading shared by the sound actions.
#include "vx5/Sound/VX5SoundActionBase.h"

#include "vx5/VX5SoundManager.h"

// Reads the sound clock and cuts the frame time to whole milliseconds, the two values that the
// actions compare with their time; clock stays untouched when the answer is false.
bool VX5SoundActionBase::Clock(uint32_t& clock) const
{
    const VX5SoundManager* manager = VX5SoundManager::GetInstance();
    if (m_handle == nullptr || manager == nullptr)
        return false;
    clock = manager->GetTime();
    return true;
}

uint32_t VX5SoundActionBase::WholeMilliseconds(float frameTime)
{
    // Written as a negation so that NaN also gives 0.
    if (!(frameTime > 0.0f))
        return 0;
    if (frameTime >= 4294967295.0f)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(frameTime);
}
