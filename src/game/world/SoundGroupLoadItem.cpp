// SoundGroupLoadItem: caching the groups' sounds.
#include "game/world/SoundGroupLoadItem.h"

#include "game/app/RMApp.h"
#include "game/sound/RMSoundDesigner.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5SoundManager.h"

#include <string>

int32_t SoundGroupLoadItem::Step(float* progress)
{
    const RMSoundDesigner* designer = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr;
    VX5SoundManager* sounds = m_application != nullptr ? m_application->GetSoundManager() : nullptr;
    size_t cached = 0;
    if (designer != nullptr && sounds != nullptr)
        for (auto it = designer->GetSoundGroups().begin(); it != designer->GetSoundGroups().end(); ++it)
            for (const std::string& path : it->GetSounds())
            {
                // Reading the duration caches the sound and waits for it.
                sounds->GetSoundDuration(path);
                ++cached;
            }
    VX5WriteLog("Sound groups: " + std::to_string(cached) + " sounds cached.");
    m_done = true;
    if (progress != nullptr)
        *progress = 1.0f;
    return 1;
}
