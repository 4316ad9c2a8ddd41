// SoundGroupLoadItem: caching each group's minimum, one group a step.
#include "game/world/SoundGroupLoadItem.h"

#include "game/app/RMApp.h"
#include "game/sound/RMSoundDesigner.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <iterator>
#include <string>

// Caches the sound groups one per call, with m_workCounter as the index of the next group, and
// hands each to CacheMinimum. Sounds that fail are remembered by id in m_givenUp, which all groups
// share, so a later group holding the same sound skips it. m_done is set only here, so one call is
// needed even when there is nothing to cache.
int32_t SoundGroupLoadItem::Step(float* progress)
{
    RMSoundDesigner* designer = m_application != nullptr ? m_application->GetSoundDesigner() : nullptr;
    const bool ready = designer != nullptr && m_application->GetSoundManager() != nullptr;
    const size_t groups = ready ? designer->GetSoundGroups().size() : 0;
    if (m_workCounter < groups)
    {
        auto it = designer->GetSoundGroups().begin();
        std::advance(it, m_workCounter);
        CacheMinimum(**it);
        ++m_workCounter;
        VX5WriteLog("Sound groups: " + std::to_string(m_workCounter) + " / " + std::to_string(groups) + " cached.");
    }
    // With three groups the counter reaches 3 on the third call, which therefore both caches the
    // last group and finishes the item.
    m_done = m_workCounter >= groups;
    if (progress != nullptr)
        *progress = groups == 0 ? 1.0f : static_cast<float>(m_workCounter) / static_cast<float>(groups);
    return 1;
}

void SoundGroupLoadItem::CacheMinimum(RMSoundGroup& group)
{
    VX5SoundManager* sounds = m_application->GetSoundManager();
    // Each turn either marks one sound as cached or adds it to m_givenUp, so the search below
    // never picks the same sound twice.
    while (!group.IsStreamOnly() && group.GetCachedCount() < group.GetMinToCache())
    {
        const SoundGroupEntry* next = nullptr;
        for (const SoundGroupEntry& entry : group.GetSounds())
            if (!entry.cached && !m_givenUp.contains(entry.soundId))
            {
                next = &entry;
                break;
            }
        // Every sound left was given up on: the group plays with what it has.
        if (next == nullptr)
            break;
        const uint32_t id = next->soundId;
        VX5Sound* sound = sounds->GetSoundByIndex(id, true);
        if (sound == nullptr)
            VX5_THROW(VX5Exception, L"Error caching sound group. Could not find next uncached sound.");
        std::string error;
        // A sound that is already cached needs no try and goes straight to being marked in this
        // group.
        for (uint32_t tries = 0; tries < MaxTries && !sound->IsCached(); ++tries)
        {
            try
            {
                sound->Cache();
            }
            catch (const VX5Exception& failure)
            {
                // Only the last failure's text is kept; if no try raised anything, the log falls
                // back on the sound's own cache error.
                error = VX5ToNarrow(failure.GetMessage());
            }
        }
        if (sound->IsCached())
            group.MarkCached(id);
        else
        {
            m_givenUp.insert(id);
            VX5WriteLog("Sound group '" + group.GetName() + "': " + next->file + " could not be cached (" +
                        (error.empty() ? sound->GetCacheError() : error) + "); it is left out.");
        }
    }
    group.Normalize();
}
